#include "toys/harmonic_power_flow/model.h"

#include "plot/number_pattern.h"
#include "base/numeric.h"
#include "plot/shapes.h"

namespace klarion::hpf {

namespace {

constexpr int kPanels = 3;
constexpr Connector kSigns[kPanels - 1] = {Connector::Cross, Connector::Equals};

}  // namespace

std::span<const Phrase<Phrases>> Phrases::table() {
  static const Phrase<Phrases> t[] = {{&Phrases::volts, "Volts"},
                                      {&Phrases::amps, "Amps"},
                                      {&Phrases::watts, "Watts"},
                                      {&Phrases::positiveWatts, "Positive Watts = "},
                                      {&Phrases::negativeWatts, "Negative Watts = "},
                                      {&Phrases::totalWatts, "Total Watts = "}};
  return t;
}

void DrawScene(Canvas& c, const Flow& f, SweepCursorState& wave, bool showCursor, const Phrases& phrases) {
  AdvanceSweep(wave.SweepIndex);
  c.clear();

  const float W = c.width(), H = c.height();
  const float ph = single(H * 0.95 * 0.65 / 3);
  const PanelGeometry g = PanelGeometry::forSurface(W, H, ph);
  wave.GraphWidth = g.gw;
  const PanelBox box[kPanels] = {{single(0.05 * ph), single(1.05 * ph)},
                                 {single(1.2 * ph), single(2.2 * ph)},
                                 {single(2.55 * ph), single(4.05 * ph)}};
  for (const PanelBox& b : box) DrawPanelFrame(c, g, b, colours::black);

  if (wave.ForClipboard) DrawWatermark(c, kWatermark);

  const std::string* titles[kPanels] = {&phrases.volts, &phrases.amps, &phrases.watts};
  for (int p = 0; p < kPanels; ++p) {
    c.foreColour = colours::grey;
    c.font.size = 12;
    c.font.bold = true;
    PrintAt(c, single(g.left + 0.01 * g.gw), single(box[p].top + 0.01 * ph), *titles[p]);
  }

  // Plotted points: volts and watts scaled so that 325 V fills 70 % of half a panel.
  const double voltScale = 0.7 / 3.25;
  std::array<float, kSamples + 1> y[kPanels];
  std::array<Colour, kSamples + 1> wattColours;
  for (int i = 1; i <= kSamples; ++i) {
    y[0][i] = single(box[0].mid() - box[0].half() * (f.volts[i] / 100.0) * voltScale);
    y[1][i] = single(box[1].mid() - box[1].half() * f.current[i] / 100.0);
    y[2][i] = single(box[2].mid() - box[2].half() * (f.watts[i] / 100.0) * voltScale);
    wattColours[i] = f.watts[i] >= 0 ? colours::green : colours::red;
  }
  Trace traces[kPanels] = {{y[0].data(), f.volts.data(), colours::white},
                           {y[1].data(), f.amps.data(), colours::yellow},
                           {y[2].data(), f.watts.data(), colours::green, wattColours.data()}};
  for (int p = 0; p < kPanels; ++p) {
    traces[p].readout = VoltsAmpsWattsReadout(p, g.gw);
    traces[p].marker = showCursor;
  }
  DrawTraces(c, g, traces, kPanels, wave, ph);

  if (showCursor && wave.CursorIndex >= 1 && wave.CursorIndex <= kSamples) {
    c.drawWidth = 2;
    DrawCursorConnectors(c, wave, kPanels, ph, kSigns);
  }

  DrawWattsSummary(c,
                   {phrases.positiveWatts, phrases.negativeWatts, phrases.totalWatts, f.PositiveWatts,
                    f.NegativeWatts, f.TotalWatts},
                   single(0.75 * H), {single(0.05 * W), single(0.35 * W), single(0.6 * W)});
  c.refresh();
}

void HarmonicPowerFlow::attach(ToyHost* host, const Controls& controls, Canvas* graphs) {
  host_ = host;
  ctl_ = controls;
  graphs_ = graphs;
}

void HarmonicPowerFlow::Load() {
  if (host_) host_->yield();
  wave.CursorIndex = 160;
  wave.CursorDragging = false;
  DrawWaveforms();
}

void HarmonicPowerFlow::DrawWaveforms() {
  if (!host_ || !graphs_) return;
  Canvas& c = *graphs_;
  font.applyTo(c);

  flow = ComputeFlow({ctl_.knobVolts->position(), ctl_.knobCurrent->position(), ctl_.knobHarmonic->position(),
                      ctl_.sldrPhase->position()});
  ctl_.lblFundamental->setVisible(flow.order == 1);
  ctl_.meterHarmonic->setValue(flow.order);
  DrawScene(c, flow, wave, ctl_.chkShowCursor->checked(), phrases);

  ctl_.meterRMSVolts->setValue(flow.Vrms);
  ctl_.meterRMSAmps->setValue(flow.Irms);
  displayedVoltAmps = flow.VoltAmps;
  ctl_.meterVoltAmps->setValue(displayedVoltAmps);
  displayedWatts = flow.TotalWatts;
  ctl_.meterWatts->setValue(displayedWatts);
  ctl_.meterWatts->setColour(flow.TotalWatts >= 0 ? colours::green : colours::red);
  ctl_.MeterPowerFactor->setValue(PowerFactor(displayedWatts, displayedVoltAmps));
}

void HarmonicPowerFlow::Copy() {
  if (!host_ || !graphs_) return;
  CopyWithWatermark(*host_, *graphs_, wave.ForClipboard, [this] { DrawWaveforms(); });
}

}  // namespace klarion::hpf
