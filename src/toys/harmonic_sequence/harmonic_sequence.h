#pragma once
// The harmonic sequencing toy: its state, its events and its redraws. The
// window only wires controls to these methods.
#include "plot/canvas.h"
#include "plot/phrases.h"
#include "plot/toy.h"
#include "plot/toy_host.h"
#include "plot/waveform.h"
#include "toys/harmonic_sequence/model.h"
#include "toys/harmonic_sequence/scene.h"

namespace klarion::hseq {

// The window's controls as the toy sees them. Setting the knob raises its
// change notification during the call; the window forwards it to OnKnobChanged.
struct Controls {
  ControlPort* knobHarmonic = nullptr;  // knobHarmonic(2)
  DisplayPort* sevsegHarmonic = nullptr;  // sevsegHarmonic(2)
  SwitchPort* chkShowCursor = nullptr;
  SwitchPort* optReverseOrder = nullptr;
};

// The toy's state; it outlives its window. Load() resets what the load step
// sets; the rotation and the sweep carry on.
class HarmonicSequence : public Toy {
 public:
  void attach(ToyHost* host, const Controls& controls, Canvas* graphs);
  void detach() override { attach(nullptr, {}, nullptr); }

  void Load() override;
  void TimerTick() override;
  void Translate(const LanguageFont& f) override {
    TranslatePhrases(phrases);
    font = f;
  }
  void LanguageChanged() override { RedrawGraphs(); }
  // The two panels and their texts; clears the inset until the next step.
  void RedrawGraphs();
  // Advances the rotation and draws the vector inset.
  void StepVectors();

  void OnKnobChanged() { RedrawGraphs(); }
  void OnShowCursorClicked() { RedrawGraphs(); }
  void Copy() override;
  std::vector<settings::Entry> Settings() const override { return {CursorSetting(wave, "pctGraphs")}; }
  void ApplySettings(const std::map<std::string, double>& values) override {
    if (TakeCursorSetting(wave, values, "pctGraphs")) RedrawGraphs();
  }

  std::int16_t HarmonicOrder = 7;
  Sequence sequence = Sequence::Positive;
  float HarmonicStep = HarmonicStepFor(7);
  Rotation rotation;
  SweepCursorState wave{.CursorIndex = 40};
  // The cursor on pctGraphs: grabbed within 5 samples, shown or not; a drag redraws the graphs.
  CursorHandle cursor{wave};

  Phrases phrases;
  LanguageFont font;

 private:
  bool ready() const { return host_ && graphs_ && c_.knobHarmonic; }
  void updateOrder();
  ToyHost* host_ = nullptr;
  Controls c_;
  Canvas* graphs_ = nullptr;
};

}  // namespace klarion::hseq
