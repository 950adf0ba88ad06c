#pragma once
// The harmonic power flow toy on the shared fakes: controls at their design
// positions that redraw the toy on a change, and a recording pctGraphs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plot/recording_canvas.h"
#include "toys/fake_host.h"
#include "toys/harmonic_power_flow/model.h"

namespace klarion::hpf::hpftest {

struct FakeHost : fakes::FakeToyHost {
  fakes::FakeControl kv{0, 1.2, 1.0}, ki{0, 1.2, 1.0}, harmonic{0, 24, 1.0}, phase{-3.14159, 3.14159, 0};
  fakes::FakeSwitch showCursor{true};
  fakes::FakeDisplay rmsVolts, rmsAmps, order, watts, voltAmps, powerFactor;
  fakes::FakeText fundamental;
  std::vector<std::string> clipboardTexts;

  void bind(HarmonicPowerFlow& toy, RecordingCanvas& graphs) {
    for (fakes::FakeControl* c : {&kv, &ki, &harmonic, &phase}) c->changed = [&toy] { toy.DrawWaveforms(); };
    showCursor.changed = [&toy] { toy.DrawWaveforms(); };
    name(graphs, "graphs");
    onClipboard = [this, &graphs](const Canvas&) { clipboardTexts = graphs.record.texts(); };
    toy.attach(this,
               {&kv, &ki, &harmonic, &phase, &showCursor, &rmsVolts, &rmsAmps, &order, &watts, &voltAmps,
                &powerFactor, &fundamental},
               &graphs);
  }
};

class HpfTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host.bind(toy, graphs);
    toy.Load();
  }

  const RecordingBackend& g() const { return graphs.record; }


  static const DrawOp* findText(const RecordingBackend& r, const std::string& prefix) { return r.findText(prefix); }

  RecordingCanvas graphs{kGraphsWidth, kGraphsHeight};
  FakeHost host;
  HarmonicPowerFlow toy;
};

}  // namespace klarion::hpf::hpftest
