#pragma once
// A fake window for the harmonic concepts toy: fifteen channel controls that
// clamp to their limits and notify the toy on a change, the check boxes, the
// displays and labels, and the clipboard calls in order.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "plot/recording_canvas.h"
#include "toys/harmonic_concepts/model.h"

namespace klarion::hc::hctest {

class FakeHost : public Host {
 public:
  HarmonicConcepts* toy = nullptr;
  RecordingCanvas* graphs = nullptr;

  Channels ch = InitialChannels();
  bool cursorShown = true, evens = false, key = true;
  std::array<double, kChannels> sevseg{-1, -1, -1, -1, -1};
  std::array<bool, kChannels> fundamentalVisible{};
  std::array<std::string, kChannels> phaseLabel{"Phase angle", "Phase angle", "Phase angle",
                                                 "Phase angle", "Phase angle"};
  std::vector<std::string> log;  // notifications and clipboard calls in order
  std::vector<std::string> clipboardTexts;

  Channel channel(int k) const override { return ch[k]; }
  void setKnobHarmonic(int k, double v) override {
    if (set(ch[k].knob, v, 0, 12)) {
      log.push_back("knob" + std::to_string(k));
      toy->OnKnobChanged(k);
    }
  }
  void setSldrAmplitude(int k, double v) override {
    if (set(ch[k].amplitude, v, 0, 1)) {
      log.push_back("amplitude" + std::to_string(k));
      toy->OnAmplitudeChanged(k);
    }
  }
  void setSldrPhase(int k, double v) override {
    if (set(ch[k].phase, v, -3.14159, 3.14159)) {
      log.push_back("phase" + std::to_string(k));
      toy->OnPhaseChanged(k);
    }
  }
  bool showCursor() const override { return cursorShown; }
  bool evensTicked() const override { return evens; }
  void setEvensTicked(bool t) override {
    evens = t;
    log.push_back(t ? "tick" : "untick");
  }
  void setSevsegHarmonic(int k, double v) override { sevseg[k] = v; }
  void setFundamentalVisible(int k, bool v) override { fundamentalVisible[k] = v; }
  void setPhaseLabel(int k, const std::string& t) override { phaseLabel[k] = t; }
  bool keyLanguage() const override { return key; }
  void clearClipboard() override { log.push_back("clear"); }
  void putGraphsOnClipboard() override {
    log.push_back("graphs");
    if (graphs) clipboardTexts = graphs->record.texts();
  }
  void showCopiedBanner() override { log.push_back("banner"); }

  // The user clicks chkEvens.
  void clickEvens() {
    evens = !evens;
    toy->OnEvensClicked();
  }

 private:
  static bool set(double& field, double v, double lo, double hi) {
    v = std::clamp(v, lo, hi);
    if (v == field) return false;
    field = v;
    return true;
  }
};

class HcTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host.toy = &toy;
    host.graphs = &graphs;
    toy.attach(&host, &graphs);
    toy.Load();
  }

  const RecordingBackend& g() const { return graphs.record; }

  static const DrawOp* findText(const RecordingBackend& r, const std::string& prefix) {
    for (const DrawOp& op : r.ops())
      if (op.kind == DrawOp::Kind::Text && op.text.rfind(prefix, 0) == 0) return &op;
    return nullptr;
  }

  // Trace segment ending at sample i of panel p: after six centre lines the
  // loop draws one line per panel for each of the samples 2..256.
  DrawOp segmentTo(int p, int i) const { return g().lines().at(6 + (i - 2) * kPanels + p); }

  RecordingCanvas graphs{kGraphsWidth, kGraphsHeight};
  FakeHost host;
  HarmonicConcepts toy;
};

}  // namespace klarion::hc::hctest
