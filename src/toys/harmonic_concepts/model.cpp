#include "toys/harmonic_concepts/model.h"

#include "plot/number_pattern.h"
#include "plot/numeric.h"
#include "plot/trail.h"

namespace klarion::hc {

namespace {
constexpr Connector kSigns[kPanels - 1] = {Connector::Plus, Connector::Plus, Connector::Plus,
                                           Connector::Plus, Connector::Equals};
}  // namespace

void DrawScene(Canvas& c, const Waves& w, SweepCursorState& wave, bool showCursor,
               const SceneTexts& texts) {
  c.clear();
  AdvanceSweep(wave.SweepIndex);

  const float W = c.width(), H = c.height();
  const float ph = single(0.82 * H / 6);
  const PanelGeometry g = PanelGeometry::forSurface(W, H, ph);
  wave.GraphWidth = g.gw;
  PanelBox box[kPanels];
  for (int p = 0; p < kPanels; ++p) {
    box[p].top = single(0.18 * ph * (p + 1) + static_cast<double>(ph) * p);
    box[p].bottom = box[p].top + ph;
    c.drawWidth = 2;
    c.fillColour = colours::black;
    c.fillSolid = true;
    c.box(g.left, box[p].top, g.right, box[p].bottom, kPanelBorder);
    c.drawWidth = 1;
    c.line(g.left, box[p].mid(), g.right, box[p].mid(), colours::grey);
  }

  if (wave.ForClipboard) DrawWatermark(c, kWatermark);

  for (int p = 0; p < kPanels; ++p) {
    c.currentX = single(g.left + 0.05 * g.gw);
    c.currentY = single(box[p].top + 0.01 * ph);
    c.foreColour = colours::grey;
    c.font.size = 12;
    c.print(p < kChannels ? texts.channel[p] : texts.sum);
  }

  const std::int16_t sweep = wave.SweepIndex;
  const float dx = g.gw / 10;
  float prevX[kPanels] = {}, prevY[kPanels] = {};
  for (int i = 1; i <= kSamples; ++i) {
    const float x = g.sampleX(i);
    const auto si = static_cast<std::int16_t>(i);
    for (int p = 0; p < kPanels; ++p) {
      const float v = w.value[p][i];
      const float y = single(box[p].top + ph / 2.0 - (v / 100.0) * (ph / 2.0));
      const bool sum = p == kSumPanel;
      c.drawWidth = TrailWidth(si, sweep, sum ? 4 : 2);
      const Colour colour = sum ? TrailColor(si, sweep, colours::yellow)
                                : TrailColor(si, sweep, TrailColor(si, sweep, colours::green));
      if (i > 1) c.line(prevX[p], prevY[p], x, y, colour);
      if (showCursor && i == wave.CursorIndex) {
        wave.CursorX[p] = x;
        wave.CursorY[p] = y;
        DrawCursorMarker(c, x, y, v, {0.5f, "+###", "-###", FormatNumber(v, "0"), dx}, g.gw, ph);
      }
      prevX[p] = x;
      prevY[p] = y;
    }
  }

  if (showCursor && wave.CursorIndex >= 1 && wave.CursorIndex <= kSamples)
    DrawCursorConnectors(c, wave, kPanels, ph, kSigns);
  c.refresh();
}

void HarmonicConcepts::attach(Host* host, Canvas* graphs) {
  host_ = host;
  graphs_ = graphs;
}

void HarmonicConcepts::Load() {
  wave.CursorIndex = 55;
  DrawHarmonics();
}

void HarmonicConcepts::DrawHarmonics() {
  if (!host_ || !graphs_) return;
  Channels ch;
  for (int k = 0; k < kChannels; ++k) ch[k] = host_->channel(k);
  waves = ComputeWaves(ch, EvenHarmonics);

  SceneTexts texts;
  const bool key = host_->keyLanguage();
  for (int k = 0; k < kChannels; ++k) {
    const std::int16_t n = waves.order[k];
    host_->setSevsegHarmonic(k, n);
    host_->setFundamentalVisible(k, n == 1);
    texts.channel[k] = OrderLabel(n, key, phrases);
  }
  texts.sum = phrases.sum;
  DrawScene(*graphs_, waves, wave, host_->showCursor(), texts);
}

void HarmonicConcepts::OnKnobChanged(int) { DrawHarmonics(); }
void HarmonicConcepts::OnAmplitudeChanged(int) { DrawHarmonics(); }

void HarmonicConcepts::OnPhaseChanged(int k) {
  if (host_) host_->setPhaseLabel(k, PhaseLabel(host_->channel(k).phase));
  DrawHarmonics();
}

void HarmonicConcepts::OnEvensClicked() {
  if (host_) EvenHarmonics = host_->evensTicked();
  DrawHarmonics();
}

void HarmonicConcepts::PresetClicked(int index) {
  if (!host_) return;
  if (host_->evensTicked()) {
    host_->setEvensTicked(false);
    OnEvensClicked();
  }
  if (const Preset* preset = PresetFor(index)) {
    for (int k = 0; k < kChannels; ++k) {
      host_->setKnobHarmonic(k, (*preset)[k].knob);
      host_->setSldrAmplitude(k, (*preset)[k].amplitude);
      host_->setSldrPhase(k, PresetRadians((*preset)[k].degrees));
    }
  }
  DrawHarmonics();
}

void HarmonicConcepts::GraphsMouseDown(float x, float /*y*/) { CursorMouseDown(wave, x); }

void HarmonicConcepts::GraphsMouseMove(float x, float /*y*/) {
  if (CursorMouseMove(wave, x)) DrawHarmonics();
}

void HarmonicConcepts::GraphsMouseUp(float /*x*/, float /*y*/) { CursorMouseUp(wave); }

void HarmonicConcepts::Copy() {
  if (!host_ || !graphs_) return;
  host_->clearClipboard();
  wave.ForClipboard = true;
  DrawHarmonics();
  host_->putGraphsOnClipboard();
  wave.ForClipboard = false;
  DrawHarmonics();
  host_->showCopiedBanner();
}

}  // namespace klarion::hc
