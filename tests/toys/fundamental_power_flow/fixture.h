#pragma once
// A fake window for the fundamental power flow toy: controls that clamp to
// their limits and notify the toy on a change, clipboard and display calls
// recorded in order, and recording surfaces of the window's sizes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "plot/recording_canvas.h"
#include "toys/fake_host.h"
#include "toys/fundamental_power_flow/model.h"

namespace klarion::fpf::fpftest {

// The toy's controls on the shared fake, at their positions before the load step.
struct FakeHost : fakes::FakeToyHost {
  fakes::FakeControl kv{0, 1.2, 1.0}, ki{0, 1.2, 0.5}, phase{-3.14159, 3.14159, 0.0};
  fakes::FakeDisplay rmsVolts, rmsAmps;
  fakes::FakeText angleText, cosineText;
  // The graphs picture at the moment it went to the clipboard.
  std::vector<std::string> clipboardTexts;
  int refreshesAtClipboard = -1;

  Controls controls() { return {&kv, &ki, &phase, &rmsVolts, &rmsAmps, &angleText, &cosineText}; }
  void bind(FundamentalPowerFlow& toy, RecordingCanvas& graphs, RecordingCanvas& triangle) {
    for (fakes::FakeControl* c : {&kv, &ki, &phase}) c->changed = [&toy] { toy.OnControlChanged(); };
    name(graphs, "graphs");
    name(triangle, "triangle");
    onClipboard = [this, &graphs](const Canvas& c) {
      if (&c != &graphs) return;
      clipboardTexts = graphs.record.texts();
      refreshesAtClipboard = graphs.record.refreshCount;
    };
    toy.attach(this, controls(), &graphs, &triangle);
  }
};

class FpfTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host.bind(toy, graphs, triangle);
    toy.Load();
  }

  const RecordingBackend& g() const { return graphs.record; }
  const RecordingBackend& t() const { return triangle.record; }

  // Trace segment j (ending at sample j + 2) of panel p in the last waveform
  // redraw: after the three centre lines the sample loop draws one line per
  // panel for each of the samples 2..256.
  std::vector<DrawOp> traceSegments(int panel) const {
    const auto lines = g().lines();
    std::vector<DrawOp> out;
    for (int j = 0; j < kSamples - 1; ++j) out.push_back(lines.at(3 + 3 * j + panel));
    return out;
  }

  static const DrawOp* findText(const RecordingBackend& r, const std::string& prefix) { return r.findText(prefix); }

  RecordingCanvas graphs{kGraphsWidth, kGraphsHeight};
  RecordingCanvas triangle{kTriangleSize, kTriangleSize};
  FakeHost host;
  FundamentalPowerFlow toy;
};

}  // namespace klarion::fpf::fpftest
