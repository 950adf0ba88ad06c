#pragma once
// Harmonic power flow toy: its state (which outlives the window), the redraw
// of pctGraphs from the computed flow, the displays, the cursor and Copy.
#include <array>
#include <span>
#include <string>

#include "plot/canvas.h"
#include "plot/phrases.h"
#include "plot/toy.h"
#include "plot/toy_host.h"
#include "plot/waveform.h"
#include "toys/harmonic_power_flow/flow.h"

namespace klarion::hpf {

// The window's controls as the toy sees them.
struct Controls {
  ControlPort* knobVolts = nullptr;
  ControlPort* knobCurrent = nullptr;
  ControlPort* knobHarmonic = nullptr;
  ControlPort* sldrPhase = nullptr;  // sldrPhase(1)
  SwitchPort* chkShowCursor = nullptr;
  DisplayPort* meterRMSVolts = nullptr;
  DisplayPort* meterRMSAmps = nullptr;
  DisplayPort* meterHarmonic = nullptr;
  DisplayPort* meterWatts = nullptr;
  DisplayPort* meterVoltAmps = nullptr;
  DisplayPort* MeterPowerFactor = nullptr;
  TextPort* lblFundamental = nullptr;  // shown only at order 1
};

// Texts the toy draws itself, stored (translated) when the language is applied.
struct Phrases {
  std::string volts, amps, watts, positiveWatts, negativeWatts, totalWatts;
  Phrases() { SetEnglish(*this); }
  static std::span<const Phrase<Phrases>> table();
};

inline constexpr float kGraphsWidth = 8715, kGraphsHeight = 7875;
inline constexpr const char* kWatermark = "Dorvan's Harmonics Power Flow Klarion";

// Draws the computed flow onto the surface: panels, titles, traces with the
// sweep, the cursor when shown and the watts summary. Advances the sweep.
void DrawScene(Canvas& c, const Flow& f, SweepCursorState& wave, bool showCursor, const Phrases& phrases);

// The toy's state. It outlives its window: a re-created window runs Load()
// again, and what Load() does not set (the sweep) keeps its value.
class HarmonicPowerFlow : public Toy {
 public:
  void attach(ToyHost* host, const Controls& controls, Canvas* graphs);
  void detach() override { attach(nullptr, {}, nullptr); }

  // Load step: lets pending events run, then the cursor at 160 and a redraw.
  void Load() override;
  // Recomputes the cycle from the controls, redraws pctGraphs and sets the displays.
  void DrawWaveforms();
  void TimerTick() override { DrawWaveforms(); }
  void Copy() override;
  std::vector<settings::Entry> Settings() const override { return {CursorSetting(wave, "pctGraphs")}; }
  void ApplySettings(const std::map<std::string, double>& values) override {
    if (TakeCursorSetting(wave, values, "pctGraphs")) DrawWaveforms();
  }
  void Translate(const LanguageFont& f) override {
    TranslatePhrases(phrases);
    font = f;
  }
  // Lets pending events run; the graph follows at the next animation step.
  void LanguageChanged() override {
    if (host_) host_->yield();
  }

  Flow flow;  // the numbers of the last redraw
  // What the watts and volt-amps displays were given, from which the power factor follows.
  double displayedWatts = 0, displayedVoltAmps = 0;
  SweepCursorState wave;
  Phrases phrases;
  LanguageFont font;
  CursorHandle cursor{wave};

 private:
  ToyHost* host_ = nullptr;
  Controls ctl_;
  Canvas* graphs_ = nullptr;
};

}  // namespace klarion::hpf
