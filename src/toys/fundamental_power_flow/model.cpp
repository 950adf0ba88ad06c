#include "toys/fundamental_power_flow/model.h"

#include <cmath>

#include "plot/number_pattern.h"
#include "base/numeric.h"

namespace klarion::fpf {

namespace {

constexpr int kPanels = 3;
constexpr std::int16_t kDefaultWidth = 2;
constexpr Connector kSigns[kPanels - 1] = {Connector::Cross, Connector::Equals};

}  // namespace

std::span<const Phrase<Phrases>> Phrases::table() {
  static const Phrase<Phrases> t[] = {{&Phrases::volts, "Volts"},
          {&Phrases::amps, "Amps"},
          {&Phrases::watts, "Watts"},
          {&Phrases::var, "VAR"},
          {&Phrases::voltAmps, "Volt-Amps"},
          {&Phrases::powerFactor, "Power Factor"},
          {&Phrases::powerTriangle, "Power Triangle"},
          {&Phrases::grabMe, "Grab me!"},
          {&Phrases::ampsPhaseAngle, "Amps phase angle = "},
          {&Phrases::cosineOf, "The cosine of "},
          {&Phrases::degrees, "degrees."},
          {&Phrases::positiveWatts, "Positive Watts = "},
          {&Phrases::negativeWatts, "Negative Watts = "},
          {&Phrases::totalWatts, "Total Watts = "}};
  return t;
}

Cycle ComputeCycle(double kv, double ki, double phi) {
  Cycle r;
  for (int i = 1; i <= kSamples; ++i) {
    const double theta = (i / 256.0) * 2 * kHalfTurn;
    r.VoltSamples[i] = single(kv * 100 * 3.25 * std::sin(theta));
    r.AmpSamples[i] = single(ki * 100 * 0.7 * std::sin(theta - phi));
    r.WattSamples[i] = single(static_cast<double>(r.AmpSamples[i]) * r.VoltSamples[i] * 0.025);
  }
  for (int i = 1; i <= kSamples; ++i) {
    const float v = r.VoltSamples[i];
    r.SumVoltsSquared = single(r.SumVoltsSquared + static_cast<double>(v) * v);
    const float a = single(0.025 * r.AmpSamples[i]);
    r.AmpReadout[i] = a;
    r.SumAmpsSquared = single(r.SumAmpsSquared + static_cast<double>(a) * a);
    const float w = r.WattSamples[i];
    if (w >= 0) r.PositiveWatts = single(r.PositiveWatts + static_cast<double>(w));
    else r.NegativeWatts = single(r.NegativeWatts - static_cast<double>(w));
  }
  r.Vrms = std::sqrt(r.SumVoltsSquared / 256.0);
  r.Irms = std::sqrt(r.SumAmpsSquared / 256.0);
  r.VoltAmps = single(r.Irms * r.Vrms);
  r.PositiveWatts = single(r.PositiveWatts / 256.0);
  r.NegativeWatts = single(r.NegativeWatts / 256.0);
  r.TotalWatts = single(static_cast<double>(r.PositiveWatts) - r.NegativeWatts);
  return r;
}

void FundamentalPowerFlow::attach(ToyHost* host, const Controls& controls, Canvas* graphs, Canvas* triangle) {
  host_ = host;
  ctl_ = controls;
  graphs_ = graphs;
  triangle_ = triangle;
}

void FundamentalPowerFlow::detach() { attach(nullptr, {}, nullptr, nullptr); }

void FundamentalPowerFlow::Load() {
  if (!host_) return;
  wave.CursorIndex = 160;
  wave.CursorDragging = false;
  TriangleDragging = false;
  ctl_.sldrPhase->setPosition(0.3);
  ctl_.knobCurrent->setPosition(0.8);
  GrabMeHint = true;
  Recalculate();
}

void FundamentalPowerFlow::OnControlChanged() {
  if (!TriangleDragging) Recalculate();
}

void FundamentalPowerFlow::Recalculate() {
  if (!host_) return;
  Busy = true;
  cycle = ComputeCycle(ctl_.knobVolts->position(), ctl_.knobCurrent->position(), ctl_.sldrPhase->position());
  Busy = false;
  DrawWaveforms();
  DrawPowerTriangle();
}

void FundamentalPowerFlow::DrawWaveforms() {
  if (!host_ || !graphs_) return;
  Canvas& c = *graphs_;
  font.applyTo(c);
  if (triangle_) font.applyTo(*triangle_);
  if (Busy) return;

  c.clear();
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

  const double phi = ctl_.sldrPhase->position();
  const float deg = single(phi * 360 / kFullTurn);
  const float cosine = single(std::cos(phi));
  const std::string degText = FormatNumber(deg, "##0");
  ctl_.lblRelativeAngle->setText(phrases.ampsPhaseAngle + degText + " " + phrases.degrees);
  ctl_.lblCosine->setText(phrases.cosineOf + degText + " = " + FormatNumber(cosine, " 0.00") + ".");

  // Plotted points of the three panels.
  const double voltScale = 0.7 / 3.25;
  const double mid[kPanels] = {box[0].mid(), box[1].mid(), box[2].mid()};
  const double half[kPanels] = {box[0].half(), box[1].half(), box[2].half()};
  std::array<float, kSamples + 1> y[kPanels];
  std::array<Colour, kSamples + 1> wattColours;
  for (int i = 1; i <= kSamples; ++i) {
    y[0][i] = single(mid[0] - half[0] * (cycle.VoltSamples[i] / 100.0) * voltScale);
    y[1][i] = single(mid[1] - half[1] * cycle.AmpSamples[i] / 100.0);
    y[2][i] = single(mid[2] - half[2] * (cycle.WattSamples[i] / 100.0) * voltScale);
    wattColours[i] = cycle.WattSamples[i] >= 0 ? colours::green : colours::red;
  }
  Trace traces[kPanels];
  traces[0] = {y[0].data(), cycle.VoltSamples.data(), colours::white};
  traces[1] = {y[1].data(), cycle.AmpReadout.data(), colours::yellow};
  traces[2] = {y[2].data(), cycle.WattSamples.data(), colours::green, wattColours.data()};
  for (int p = 0; p < kPanels; ++p) {
    traces[p].width = kDefaultWidth;
    traces[p].readout = VoltsAmpsWattsReadout(p, g.gw);
  }
  const WattsSummary summary{phrases.positiveWatts, phrases.negativeWatts, phrases.totalWatts,
                             cycle.PositiveWatts,   cycle.NegativeWatts,   cycle.TotalWatts};
  const float summaryY = single(0.85 * H);
  const float summaryX[3] = {single(0.05 * W), single(0.3 * W), single(0.5 * W)};
  ReserveWattsSummary(c, summary, summaryY, summaryX);
  DrawTraces(c, g, traces, kPanels, wave, ph);

  ctl_.meterRMSVolts->setValue(cycle.Vrms);
  ctl_.meterRMSAmps->setValue(cycle.Irms);

  c.drawWidth = 2;
  if (wave.CursorIndex >= 1 && wave.CursorIndex <= kSamples)
    DrawCursorConnectors(c, wave, kPanels, ph, kSigns);

  DrawWattsSummary(c, summary, summaryY, summaryX);

  c.refresh();
}

void FundamentalPowerFlow::Copy() {
  if (!host_ || !graphs_) return;
  CopyWithWatermark(*host_, *graphs_, wave.ForClipboard, [this] { Recalculate(); });
}

}  // namespace klarion::fpf
