/*
 * Draws the harmonic concepts scene and carries out the toy's responses. Every handler, preset,
 * timer tick and copy ends in DrawHarmonics, the single redraw path. DrawHarmonics reads the five
 * channels' order, amplitude and phase, computes the waves, updates the order displays and
 * fundamental labels, and builds the panel texts. It then hands them to DrawScene, which lays out
 * the six panels and draws the traces, readouts and cursor connectors. DrawHarmonics does nothing
 * until attach has supplied a host and a canvas.
 */
#include "toys/harmonic_concepts/model.h"

#include "i18n/languages.h"
#include "plot/number_pattern.h"
#include "base/numeric.h"
#include "plot/shapes.h"

namespace klarion::hc {

namespace {
// One connector between each pair of neighbouring panels: plus between the channels, equals before
// the sum.
constexpr Connector kSigns[kPanels - 1] = {Connector::Plus, Connector::Plus, Connector::Plus, Connector::Plus,
                                           Connector::Equals};
// The sum trace is drawn twice as wide as a channel trace.
constexpr std::int16_t kChannelWidth = 2, kSumWidth = 4;
}  // namespace

void DrawScene(Canvas& c, const Waves& w, SweepCursorState& wave, bool showCursor, const SceneTexts& texts) {
  c.clear();
  // The sweep moves on every redraw, so each timer tick advances it.
  AdvanceSweep(wave.SweepIndex);

  const float W = c.width(), H = c.height();
  // Six panels plus gaps of 0.18 × ph each. The last panel's bottom is 6 × 0.18ph + 6ph = 7.08ph ≈
  // 0.97 H, leaving a small margin below.
  const float ph = single(0.82 * H / 6);
  const PanelGeometry g = PanelGeometry::forSurface(W, H, ph);
  wave.GraphWidth = g.gw;
  PanelBox box[kPanels];
  for (int p = 0; p < kPanels; ++p) {
    box[p].top = single(0.18 * ph * (p + 1) + static_cast<double>(ph) * p);
    box[p].bottom = box[p].top + ph;
    DrawPanelFrame(c, g, box[p], kPanelBorder, 2, 1);
  }

  // The watermark appears only while the scene is drawn for the clipboard.
  if (wave.ForClipboard) DrawWatermark(c, kWatermark);

  for (int p = 0; p < kPanels; ++p) {
    c.foreColour = colours::grey;
    c.font.size = 12;
    PrintAt(c, single(g.left + 0.05 * g.gw), single(box[p].top + 0.01 * ph),
            p < kChannels ? texts.channel[p] : texts.sum);
  }

  // An amplitude of 1 (a value of 100) fills half a panel.
  std::array<std::array<float, kSamples + 1>, kPanels> y;
  // Samples run from 1 to kSamples, and index 0 is not drawn. A value of 100 maps to the panel's
  // top, 0 to its middle and -100 to its bottom.
  for (int p = 0; p < kPanels; ++p)
    for (int i = 1; i <= kSamples; ++i)
      y[p][i] = single(box[p].top + ph / 2.0 - (w.value[p][i] / 100.0) * (ph / 2.0));

  // With the cursor outside 1..kSamples, every readout shows 0 and no connectors are drawn.
  const bool atSample = wave.CursorIndex >= 1 && wave.CursorIndex <= kSamples;
  Trace traces[kPanels];
  for (int p = 0; p < kPanels; ++p) {
    Trace& t = traces[p];
    t.y = y[p].data();
    t.value = w.value[p].data();
    const bool sum = p == kSumPanel;
    t.colour = sum ? colours::yellow : colours::green;
    t.width = sum ? kSumWidth : kChannelWidth;
    t.trailPasses = sum ? 1 : 2;  // the channels' heads are whiter than the sum's
    t.marker = showCursor;
    // Between the thresholds the readout is the value itself, rounded.
    const float atCursor = atSample ? w.value[p][wave.CursorIndex] : 0.0f;
    t.readout = {0.5f, "+###", "-###", FormatNumber(atCursor, "0"), g.gw / 10};
  }
  DrawTraces(c, g, traces, kPanels, wave, ph);

  if (showCursor && atSample) DrawCursorConnectors(c, wave, kPanels, ph, kSigns);
  c.refresh();
}

void HarmonicConcepts::attach(ToyHost* host, const Controls& controls, Canvas* graphs) {
  host_ = host;
  ctl_ = controls;
  graphs_ = graphs;
}

void HarmonicConcepts::Load() {
  // Load puts the cursor back at sample 55 before the first redraw.
  wave.CursorIndex = 55;
  DrawHarmonics();
}

void HarmonicConcepts::DrawHarmonics() {
  if (!host_ || !graphs_) return;
  Channels ch;
  for (int k = 0; k < kChannels; ++k)
    ch[k] = {ctl_.knobHarmonic[k]->position(), ctl_.sldrAmplitude[k]->position(), ctl_.sldrPhase[k]->position()};
  waves = ComputeWaves(ch, EvenHarmonics);

  SceneTexts texts;
  const bool keyLanguage = i18n::State().CurrentLanguage == 0;
  for (int k = 0; k < kChannels; ++k) {
    const std::int16_t n = waves.order[k];
    ctl_.sevsegHarmonic[k]->setValue(n);
    // The "( fundamental )" label is visible only when the channel's order is 1.
    ctl_.lblFundamental[k]->setVisible(n == 1);
    texts.channel[k] = OrderLabel(n, keyLanguage, phrases);
  }
  texts.sum = phrases.sum;
  DrawScene(*graphs_, waves, wave, ctl_.chkShowCursor->checked(), texts);
}

void HarmonicConcepts::OnKnobChanged(int) { DrawHarmonics(); }
void HarmonicConcepts::OnAmplitudeChanged(int) { DrawHarmonics(); }

void HarmonicConcepts::OnPhaseChanged(int k) {
  if (!host_ || k < 0 || k >= kChannels) return;
  ctl_.lblPhase[k]->setText(PhaseLabel(ctl_.sldrPhase[k]->position()));
  DrawHarmonics();
}

void HarmonicConcepts::OnEvensChanged() {
  if (!host_) return;
  EvenHarmonics = ctl_.chkEvens->checked();
  DrawHarmonics();
}

void HarmonicConcepts::PresetClicked(int index) {
  if (!host_) return;
  // Unticking notifies, which turns even harmonics off and redraws.
  if (ctl_.chkEvens->checked()) ctl_.chkEvens->setChecked(false);
  // An index with no preset leaves the controls as they are but still redraws. Each setPosition
  // raises its notification and redraws, so a preset causes fifteen redraws before the last one.
  if (const Preset* preset = PresetFor(index)) {
    for (int k = 0; k < kChannels; ++k) {
      ctl_.knobHarmonic[k]->setPosition((*preset)[k].knob);
      ctl_.sldrAmplitude[k]->setPosition((*preset)[k].amplitude);
      ctl_.sldrPhase[k]->setPosition(PresetRadians((*preset)[k].degrees));
    }
  }
  DrawHarmonics();
}

void HarmonicConcepts::Copy() {
  if (!host_ || !graphs_) return;
  // The clipboard flag is set around a redraw so that the copy carries the watermark.
  CopyWithWatermark(*host_, *graphs_, wave.ForClipboard, [this] { DrawHarmonics(); });
}

}  // namespace klarion::hc
