#include "toys/harmonic_power_flow/model.h"

#include "plot/number_pattern.h"
#include "plot/numeric.h"
#include "plot/trail.h"

namespace klarion::hpf {

namespace {

constexpr int kPanels = 3;
constexpr std::int16_t kDefaultWidth = 2;
constexpr Connector kSigns[kPanels - 1] = {Connector::Cross, Connector::Equals};

ReadoutFormat readoutFormat(int panel, float gw) {
  switch (panel) {
    case 0: return {0.5f, "V+###", "V-###", "V  0", gw / 8};
    case 1: return {0.0125f, "A+0.00", "A-0.00", "A0.00", single(1.3 * gw / 8)};
    default: return {0.5f, "W+###", "W-###", "W  0", gw / 8};
  }
}

}  // namespace

void DrawScene(Canvas& c, const Flow& f, SweepCursorState& wave, bool showCursor,
               const Phrases& phrases) {
  AdvanceSweep(wave.SweepIndex);
  c.clear();

  const float W = c.width(), H = c.height();
  const float ph = single(H * 0.95 * 0.65 / 3);
  const PanelGeometry g = PanelGeometry::forSurface(W, H, ph);
  wave.GraphWidth = g.gw;
  PanelBox box[kPanels];
  box[0] = {single(0.05 * ph), single(1.05 * ph)};
  box[1] = {single(1.2 * ph), single(2.2 * ph)};
  box[2] = {single(2.55 * ph), single(4.05 * ph)};
  for (const PanelBox& b : box) DrawPanelFrame(c, g, b, colours::black);

  if (wave.ForClipboard) DrawWatermark(c, kWatermark);

  const std::string* titles[kPanels] = {&phrases.volts, &phrases.amps, &phrases.watts};
  for (int p = 0; p < kPanels; ++p) {
    c.currentX = single(g.left + 0.01 * g.gw);
    c.currentY = single(box[p].top + 0.01 * ph);
    c.foreColour = colours::grey;
    c.font.size = 12;
    c.font.bold = true;
    c.print(*titles[p]);
  }

  const double voltScale = 0.7 / 3.25;
  const ReadoutFormat fmt[kPanels] = {readoutFormat(0, g.gw), readoutFormat(1, g.gw),
                                      readoutFormat(2, g.gw)};
  const std::int16_t sweep = wave.SweepIndex;
  float prevX[kPanels] = {}, prevY[kPanels] = {};
  for (int i = 1; i <= kSamples; ++i) {
    const float x = g.sampleX(i);
    const std::int16_t width = TrailWidth(static_cast<std::int16_t>(i), sweep, kDefaultWidth);
    for (int p = 0; p < kPanels; ++p) {
      float v, y;
      Colour base;
      if (p == 0) {
        v = f.volts[i];
        y = single(box[0].mid() - box[0].half() * (v / 100.0) * voltScale);
        base = colours::white;
      } else if (p == 1) {
        v = f.amps[i];
        y = single(box[1].mid() - box[1].half() * f.current[i] / 100.0);
        base = colours::yellow;
      } else {
        v = f.watts[i];
        y = single(box[2].mid() - box[2].half() * (v / 100.0) * voltScale);
        base = v >= 0 ? colours::green : colours::red;
      }
      c.drawWidth = width;
      if (i > 1) c.line(prevX[p], prevY[p], x, y, TrailColor(static_cast<std::int16_t>(i), sweep, base));
      if (showCursor && i == wave.CursorIndex) {
        wave.CursorX[p] = x;
        wave.CursorY[p] = y;
        DrawCursorMarker(c, x, y, v, fmt[p], g.gw, ph);
      }
      prevX[p] = x;
      prevY[p] = y;
    }
  }

  if (showCursor && wave.CursorIndex >= 1 && wave.CursorIndex <= kSamples) {
    c.drawWidth = 2;
    DrawCursorConnectors(c, wave, kPanels, ph, kSigns);
  }

  c.font.bold = true;
  c.font.size = 14;
  c.foreColour = colours::green;
  c.currentX = single(0.05 * W);
  c.currentY = single(0.75 * H);
  c.print(phrases.positiveWatts + FormatNumber(f.PositiveWatts, "##0") + "W");
  c.foreColour = colours::red;
  c.currentX = single(0.35 * W);
  c.print(phrases.negativeWatts + FormatNumber(f.NegativeWatts, "##0") + "W");
  c.font.size = 16;
  c.foreColour = f.TotalWatts >= 0 ? colours::green : colours::red;
  c.currentX = single(0.6 * W);
  c.print(phrases.totalWatts + FormatNumber(f.TotalWatts, "##0") + "W");
  c.refresh();
}

void HarmonicPowerFlow::attach(Host* host, Canvas* graphs) {
  host_ = host;
  graphs_ = graphs;
}

void HarmonicPowerFlow::Load() {
  wave.CursorIndex = 160;
  wave.CursorDragging = false;
  DrawWaveforms();
}

void HarmonicPowerFlow::DrawWaveforms() {
  if (!host_ || !graphs_) return;
  Canvas& c = *graphs_;
  c.font.name = fontName;
  c.font.charset = fontCharset;

  flow = ComputeFlow(host_->inputs());
  host_->setFundamentalVisible(flow.order == 1);
  host_->setMeterHarmonic(flow.order);
  DrawScene(c, flow, wave, host_->showCursor(), phrases);

  host_->setMeterRMSVolts(flow.Vrms);
  host_->setMeterRMSAmps(flow.Irms);
  host_->setMeterVoltAmps(flow.VoltAmps);
  host_->setMeterWatts(flow.TotalWatts, flow.TotalWatts >= 0 ? colours::green : colours::red);
  host_->setMeterPowerFactor(PowerFactor(host_->meterWatts(), host_->meterVoltAmps()));
}

void HarmonicPowerFlow::GraphsMouseDown(float x, float /*y*/) { CursorMouseDown(wave, x); }

void HarmonicPowerFlow::GraphsMouseMove(float x, float /*y*/) {
  if (CursorMouseMove(wave, x)) DrawWaveforms();
}

void HarmonicPowerFlow::GraphsMouseUp(float /*x*/, float /*y*/) { CursorMouseUp(wave); }

void HarmonicPowerFlow::Copy() {
  if (!host_ || !graphs_) return;
  host_->clearClipboard();
  wave.ForClipboard = true;
  DrawWaveforms();
  host_->putGraphsOnClipboard();
  wave.ForClipboard = false;
  DrawWaveforms();
  host_->showCopiedBanner();
}

}  // namespace klarion::hpf
