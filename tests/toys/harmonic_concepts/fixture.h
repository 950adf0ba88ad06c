#pragma once
// The harmonic concepts toy on the shared fakes: fifteen channel controls at
// their design positions that notify the toy on a change (logged in order),
// the two check boxes, the displays and labels, and a recording pctGraphs.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "plot/recording_canvas.h"
#include "toys/fake_host.h"
#include "toys/harmonic_concepts/model.h"

namespace klarion::hc::hctest {

struct FakeHost : fakes::FakeToyHost {
  std::array<fakes::FakeControl, kChannels> knob{{{0, 12, 0}, {0, 12, 1}, {0, 12, 2}, {0, 12, 3}, {0, 12, 4}}};
  std::array<fakes::FakeControl, kChannels> amplitude{
      {{0, 1, 0.5}, {0, 1, 0.15}, {0, 1, 0.1}, {0, 1, 0.07}, {0, 1, 0.05}}};
  std::array<fakes::FakeControl, kChannels> phase{{{-3.14159, 3.14159, 0},
                                                   {-3.14159, 3.14159, 0},
                                                   {-3.14159, 3.14159, 0},
                                                   {-3.14159, 3.14159, 0},
                                                   {-3.14159, 3.14159, 0}}};
  std::array<fakes::FakeDisplay, kChannels> order;
  std::array<fakes::FakeText, kChannels> fundamental, phaseLabel;
  fakes::FakeSwitch showCursor{true}, evens{false};
  std::vector<std::string> clipboardTexts;

  void bind(HarmonicConcepts& toy, RecordingCanvas& graphs) {
    Controls c;
    for (int k = 0; k < kChannels; ++k) {
      const std::string n = std::to_string(k);
      knob[k].changed = [this, &toy, k, n] { log.push_back("knob" + n), toy.OnKnobChanged(k); };
      amplitude[k].changed = [this, &toy, k, n] { log.push_back("amplitude" + n), toy.OnAmplitudeChanged(k); };
      phase[k].changed = [this, &toy, k, n] { log.push_back("phase" + n), toy.OnPhaseChanged(k); };
      phaseLabel[k].text = "Phase angle";
      c.knobHarmonic[k] = &knob[k];
      c.sldrAmplitude[k] = &amplitude[k];
      c.sldrPhase[k] = &phase[k];
      c.sevsegHarmonic[k] = &order[k];
      c.lblFundamental[k] = &fundamental[k];
      c.lblPhase[k] = &phaseLabel[k];
    }
    showCursor.changed = [&toy] { toy.OnShowCursorChanged(); };
    evens.changed = [this, &toy] { log.push_back(evens ? "tick" : "untick"), toy.OnEvensChanged(); };
    c.chkShowCursor = &showCursor;
    c.chkEvens = &evens;
    name(graphs, "graphs");
    onClipboard = [this, &graphs](const Canvas&) { clipboardTexts = graphs.record.texts(); };
    toy.attach(this, c, &graphs);
  }

  // The user clicks chkEvens.
  void clickEvens() { evens.setChecked(!evens); }
};

class HcTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host.bind(toy, graphs);
    toy.Load();
  }

  const RecordingBackend& g() const { return graphs.record; }


  static const DrawOp* findText(const RecordingBackend& r, const std::string& prefix) { return r.findText(prefix); }

  // Trace segment ending at sample i of panel p: after the six centre lines
  // the loop draws one line per panel for each of the samples 2..256.
  DrawOp segmentTo(int p, int i) const { return g().lines().at(6 + (i - 2) * kPanels + p); }

  RecordingCanvas graphs{kGraphsWidth, kGraphsHeight};
  FakeHost host;
  HarmonicConcepts toy;
};

}  // namespace klarion::hc::hctest
