#pragma once
// A fake window for the harmonic power flow toy: controls clamp to their
// limits and redraw the toy on a change; displays and clipboard calls recorded.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "plot/recording_canvas.h"
#include "toys/harmonic_power_flow/model.h"

namespace klarion::hpf::hpftest {

class FakeHost : public Host {
 public:
  HarmonicPowerFlow* toy = nullptr;
  RecordingCanvas* graphs = nullptr;

  Inputs in;
  bool cursorShown = true;
  bool fundamentalVisible = true;
  double harmonic = -1, rmsVolts = -1, rmsAmps = -1, voltAmps = -1, watts = -1, powerFactor = -1;
  Colour wattsColour = 0;
  std::vector<std::string> log;
  std::vector<std::string> clipboardTexts;

  Inputs inputs() const override { return in; }
  bool showCursor() const override { return cursorShown; }
  void setFundamentalVisible(bool v) override { fundamentalVisible = v; }
  void setMeterHarmonic(double v) override { harmonic = v; }
  void setMeterRMSVolts(double v) override { rmsVolts = v; }
  void setMeterRMSAmps(double v) override { rmsAmps = v; }
  void setMeterVoltAmps(double v) override { voltAmps = v; }
  double meterVoltAmps() const override { return voltAmps; }
  void setMeterWatts(double v, Colour c) override {
    watts = v;
    wattsColour = c;
  }
  double meterWatts() const override { return watts; }
  void setMeterPowerFactor(double v) override { powerFactor = v; }
  void clearClipboard() override { log.push_back("clear"); }
  void putGraphsOnClipboard() override {
    log.push_back("graphs");
    if (graphs) clipboardTexts = graphs->record.texts();
  }
  void showCopiedBanner() override { log.push_back("banner"); }

  // A control moved by the user: clamped, and a redraw when it changed.
  void move(double Inputs::*field, double v, double lo, double hi) {
    v = std::clamp(v, lo, hi);
    if (in.*field == v) return;
    in.*field = v;
    toy->DrawWaveforms();
  }
  void knobHarmonic(double v) { move(&Inputs::h, v, 0, 24); }
  void knobCurrent(double v) { move(&Inputs::ki, v, 0, 1.2); }
  void sldrPhase(double v) { move(&Inputs::phi, v, -3.14159, 3.14159); }
};

class HpfTest : public ::testing::Test {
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

  RecordingCanvas graphs{kGraphsWidth, kGraphsHeight};
  FakeHost host;
  HarmonicPowerFlow toy;
};

}  // namespace klarion::hpf::hpftest
