#pragma once
// A fake window for the fundamental power flow toy: controls that clamp to
// their limits and notify the toy on a change, clipboard and display calls
// recorded in order, and recording surfaces of the window's sizes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "plot/recording_canvas.h"
#include "toys/fundamental_power_flow/model.h"

namespace klarion::fpf::fpftest {

class FakeHost : public Host {
 public:
  FundamentalPowerFlow* toy = nullptr;
  RecordingCanvas* graphs = nullptr;

  // The controls' positions before the load step.
  double kv = 1.0, ki = 0.5, phase = 0.0;
  double rmsVolts = -1, rmsAmps = -1;
  std::string angleText, cosineText;
  std::vector<std::string> log;  // clipboard, banner and yield calls in order
  // The graphs picture at the moment it went to the clipboard.
  std::vector<std::string> clipboardTexts;
  int refreshesAtClipboard = -1;

  double knobVolts() const override { return kv; }
  double knobCurrent() const override { return ki; }
  double sldrPhase() const override { return phase; }
  void setKnobVolts(double v) override { set(kv, v, 0, 1.2); }
  void setKnobCurrent(double v) override { set(ki, v, 0, 1.2); }
  void setSldrPhase(double v) override { set(phase, v, -3.14159, 3.14159); }
  void setMeterRMSVolts(double v) override { rmsVolts = v; }
  void setMeterRMSAmps(double v) override { rmsAmps = v; }
  void setRelativeAngleText(const std::string& t) override { angleText = t; }
  void setCosineText(const std::string& t) override { cosineText = t; }
  void clearClipboard() override { log.push_back("clear"); }
  void putGraphsOnClipboard() override {
    log.push_back("graphs");
    if (graphs) {
      clipboardTexts = graphs->record.texts();
      refreshesAtClipboard = graphs->record.refreshCount;
    }
  }
  void putTriangleOnClipboard() override { log.push_back("triangle"); }
  void showCopiedBanner() override { log.push_back("banner"); }
  void yield() override { ++yields; }
  int yields = 0;

 private:
  void set(double& field, double v, double lo, double hi) {
    v = std::clamp(v, lo, hi);
    if (v == field) return;
    field = v;
    if (toy) toy->OnControlChanged();
  }
};

class FpfTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host.toy = &toy;
    host.graphs = &graphs;
    toy.attach(&host, &graphs, &triangle);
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

  // The first text op of a surface whose text starts with the prefix.
  static const DrawOp* findText(const RecordingBackend& r, const std::string& prefix) {
    for (const DrawOp& op : r.ops())
      if (op.kind == DrawOp::Kind::Text && op.text.rfind(prefix, 0) == 0) return &op;
    return nullptr;
  }

  RecordingCanvas graphs{kGraphsWidth, kGraphsHeight};
  RecordingCanvas triangle{kTriangleSize, kTriangleSize};
  FakeHost host;
  FundamentalPowerFlow toy;
};

}  // namespace klarion::fpf::fpftest
