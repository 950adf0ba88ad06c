#include "toys/fundamental_power_flow/model.h"

#include <cmath>

#include "plot/number_pattern.h"
#include "plot/numeric.h"
#include "plot/trail.h"

namespace klarion::fpf {

namespace {

constexpr int kPanels = 3;
constexpr std::int16_t kDefaultWidth = 2;
constexpr Connector kSigns[kPanels - 1] = {Connector::Cross, Connector::Equals};

// Readout threshold, patterns and zero text of the volts, amps and watts panels;
// dx is filled in from the panel width of each redraw.
ReadoutFormat readoutFormat(int panel, float gw) {
  switch (panel) {
    case 0: return {0.5f, "V+###", "V-###", "V  0", gw / 8};
    case 1: return {0.0125f, "A+0.00", "A-0.00", "A0.00", single(1.3 * gw / 8)};
    default: return {0.5f, "W+###", "W-###", "W  0", gw / 8};
  }
}

}  // namespace

void FundamentalPowerFlow::attach(Host* host, Canvas* graphs, Canvas* triangle) {
  host_ = host;
  graphs_ = graphs;
  triangle_ = triangle;
}

void FundamentalPowerFlow::detach() { attach(nullptr, nullptr, nullptr); }

void FundamentalPowerFlow::Load() {
  if (!host_) return;
  wave.CursorIndex = 160;
  wave.CursorDragging = false;
  TriangleDragging = false;
  host_->setSldrPhase(0.3);
  host_->setKnobCurrent(0.8);
  GrabMeHint = true;
  Recalculate();
}

void FundamentalPowerFlow::OnControlChanged() {
  if (!TriangleDragging) Recalculate();
}

void FundamentalPowerFlow::Recalculate() {
  if (!host_) return;
  Busy = true;
  const double kv = host_->knobVolts();
  const double ki = host_->knobCurrent();
  const double phi = host_->sldrPhase();
  for (int i = 1; i <= kSamples; ++i) {
    const double theta = (i / 256.0) * 2 * kHalfTurn;
    VoltSamples[i] = single(kv * 100 * 3.25 * std::sin(theta));
    AmpSamples[i] = single(ki * 100 * 0.7 * std::sin(theta - phi));
    WattSamples[i] = single(static_cast<double>(AmpSamples[i]) * VoltSamples[i] * 0.025);
  }
  Busy = false;
  DrawWaveforms();
  DrawPowerTriangle();
}

void FundamentalPowerFlow::DrawWaveforms() {
  if (!host_ || !graphs_) return;
  Canvas& c = *graphs_;
  c.font.name = fontName;
  c.font.charset = fontCharset;
  if (triangle_) {
    triangle_->font.name = fontName;
    triangle_->font.charset = fontCharset;
  }
  if (Busy) return;

  c.clear();
  PositiveWatts = 0;
  NegativeWatts = 0;
  AdvanceSweep(wave.SweepIndex);

  const float W = c.width(), H = c.height();
  const float ph = single(H * 0.95 * 0.65 / 3);
  const PanelGeometry g = PanelGeometry::forSurface(W, H, ph);
  wave.GraphWidth = g.gw;
  PanelBox box[kPanels];
  box[0].top = single(0.05 * ph);
  box[0].bottom = box[0].top + ph;
  box[1].top = single(1.2 * ph);
  box[1].bottom = box[1].top + ph;
  box[2].top = single(2.55 * ph);
  box[2].bottom = single(box[2].top + 1.5 * ph);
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

  const double phi = host_->sldrPhase();
  const float deg = single(phi * 360 / kFullTurn);
  const float cosine = single(std::cos(phi));
  const std::string degText = FormatNumber(deg, "##0");
  host_->setRelativeAngleText(phrases.ampsPhaseAngle + degText + " " + phrases.degrees);
  host_->setCosineText(phrases.cosineOf + degText + " = " + FormatNumber(cosine, " 0.00") + ".");

  SumVoltsSquared = 0;
  SumAmpsSquared = 0;

  // Per-panel constants of the sample loop.
  const double voltScale = 0.7 / 3.25;
  const double mid[kPanels] = {box[0].mid(), box[1].mid(), box[2].mid()};
  const double half[kPanels] = {box[0].half(), box[1].half(), box[2].half()};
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
        v = VoltSamples[i];
        y = single(mid[0] - half[0] * (v / 100.0) * voltScale);
        base = colours::white;
        SumVoltsSquared = single(SumVoltsSquared + static_cast<double>(v) * v);
      } else if (p == 1) {
        v = single(0.025 * AmpSamples[i]);
        y = single(mid[1] - half[1] * AmpSamples[i] / 100.0);
        base = colours::yellow;
        SumAmpsSquared = single(SumAmpsSquared + static_cast<double>(v) * v);
      } else {
        v = WattSamples[i];
        y = single(mid[2] - half[2] * (v / 100.0) * voltScale);
        if (v >= 0) {
          base = colours::green;
          PositiveWatts = single(PositiveWatts + static_cast<double>(v));
        } else {
          base = colours::red;
          NegativeWatts = single(NegativeWatts - static_cast<double>(v));
        }
      }
      c.drawWidth = width;
      if (i > 1) c.line(prevX[p], prevY[p], x, y, TrailColor(static_cast<std::int16_t>(i), sweep, base));
      if (i == wave.CursorIndex) {
        wave.CursorX[p] = x;
        wave.CursorY[p] = y;
        DrawCursorMarker(c, x, y, v, fmt[p], g.gw, ph);
      }
      prevX[p] = x;
      prevY[p] = y;
    }
  }

  Vrms = std::sqrt(SumVoltsSquared / 256.0);
  Irms = std::sqrt(SumAmpsSquared / 256.0);
  host_->setMeterRMSVolts(Vrms);
  host_->setMeterRMSAmps(Irms);
  VoltAmps = single(Irms * Vrms);

  c.drawWidth = 2;
  if (wave.CursorIndex >= 1 && wave.CursorIndex <= kSamples)
    DrawCursorConnectors(c, wave, kPanels, ph, kSigns);

  PositiveWatts = single(PositiveWatts / 256.0);
  NegativeWatts = single(NegativeWatts / 256.0);

  const float total = single(static_cast<double>(PositiveWatts) - NegativeWatts);
  c.font.bold = true;
  c.font.size = 14;
  c.foreColour = colours::green;
  c.currentX = single(0.05 * W);
  c.currentY = single(0.85 * H);
  c.print(phrases.positiveWatts + FormatNumber(PositiveWatts, "##0") + "W");
  c.foreColour = colours::red;
  c.currentX = single(0.3 * W);
  c.print(phrases.negativeWatts + FormatNumber(NegativeWatts, "##0") + "W");
  c.foreColour = total >= 0 ? colours::green : colours::red;
  c.font.size = 16;
  c.currentX = single(0.5 * W);
  c.print(phrases.totalWatts + FormatNumber(total, "##0") + "W");
  TotalWatts = total;

  c.refresh();
}

void FundamentalPowerFlow::GraphsMouseDown(float x, float /*y*/) {
  if (!host_ || !graphs_) return;
  CursorMouseDown(wave, x);
}

void FundamentalPowerFlow::GraphsMouseMove(float x, float /*y*/) {
  if (!host_ || !graphs_) return;
  if (CursorMouseMove(wave, x)) Recalculate();
}

void FundamentalPowerFlow::GraphsMouseUp(float /*x*/, float /*y*/) { CursorMouseUp(wave); }

void FundamentalPowerFlow::Copy() {
  if (!host_ || !graphs_) return;
  host_->clearClipboard();
  wave.ForClipboard = true;
  Recalculate();
  host_->putGraphsOnClipboard();
  wave.ForClipboard = false;
  Recalculate();
  host_->showCopiedBanner();
}

}  // namespace klarion::fpf
