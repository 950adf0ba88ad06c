#pragma once
// Harmonic concepts toy: its state (which outlives the window), the redraw of
// the six panels, the channel labels and displays, the presets, the cursor
// and Copy.
#include <array>
#include <span>
#include <string>

#include "plot/canvas.h"
#include "plot/phrases.h"
#include "plot/toy.h"
#include "plot/toy_host.h"
#include "plot/waveform.h"
#include "toys/harmonic_concepts/waves.h"

namespace klarion::hc {

// The window's controls as the toy sees them, channel k at index k. Setting a
// position or a check box raises its change notification during the call;
// the window forwards it to the toy's On... handlers.
struct Controls {
  std::array<ControlPort*, kChannels> knobHarmonic{};
  std::array<ControlPort*, kChannels> sldrAmplitude{};
  std::array<ControlPort*, kChannels> sldrPhase{};
  std::array<DisplayPort*, kChannels> sevsegHarmonic{};
  std::array<TextPort*, kChannels> lblFundamental{};  // shown only at order 1
  std::array<TextPort*, kChannels> lblPhase{};
  SwitchPort* chkShowCursor = nullptr;
  SwitchPort* chkEvens = nullptr;
};

inline constexpr float kGraphsWidth = 6885, kGraphsHeight = 8355;
inline constexpr const char* kWatermark = "Dorvan's  Harmonics Concept Klarion";
// Border of the six panel boxes: a dim blue that frames the panels without
// competing with the traces.
inline constexpr Colour kPanelBorder = rgb(0, 64, 128);

struct SceneTexts {
  std::array<std::string, kChannels> channel;  // panel labels of the five channels
  std::string sum;
};

// Draws the five channels and their sum with the sweep and, when shown, the
// cursor. Advances the sweep. The surface keeps its font name from one
// redraw to the next, so after the first copy its texts stay in the
// watermark's Arial.
void DrawScene(Canvas& c, const Waves& w, SweepCursorState& wave, bool showCursor, const SceneTexts& texts);

class HarmonicConcepts : public Toy {
 public:
  void attach(ToyHost* host, const Controls& controls, Canvas* graphs);
  void detach() override { attach(nullptr, {}, nullptr); }

  // Load step: cursor at 55, then a redraw.
  void Load() override;
  // Reads the fifteen channel controls, redraws pctGraphs and sets the displays and labels.
  void DrawHarmonics();
  void TimerTick() override { DrawHarmonics(); }
  // The graph takes the new phrases at its next redraw.
  void Translate(const LanguageFont&) override { TranslatePhrases(phrases); }

  void OnKnobChanged(int k);
  void OnAmplitudeChanged(int k);
  void OnPhaseChanged(int k);  // rewrites the channel's phase label, then redraws
  void OnEvensChanged();
  void OnShowCursorChanged() { DrawHarmonics(); }
  void PresetClicked(int index);
  void Copy() override;
  std::vector<settings::Entry> Settings() const override { return {CursorSetting(wave, "pctGraphs")}; }
  void ApplySettings(const std::map<std::string, double>& values) override {
    if (TakeCursorSetting(wave, values, "pctGraphs")) DrawHarmonics();
  }

  bool EvenHarmonics = false;
  Waves waves;  // the numbers of the last redraw
  SweepCursorState wave{.CursorIndex = 55};
  Phrases phrases;
  CursorHandle cursor{wave};

 private:
  ToyHost* host_ = nullptr;
  Controls ctl_;
  Canvas* graphs_ = nullptr;
};

}  // namespace klarion::hc
