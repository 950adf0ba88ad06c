#pragma once
// The source impedance toy as its window sees it: the controls it reads, the
// redraw that recomputes the model and paints the surface, and Copy.
#include "plot/canvas.h"
#include "plot/phrases.h"
#include "plot/toy.h"
#include "plot/toy_host.h"
#include "toys/source_impedance/model.h"
#include "toys/source_impedance/scene.h"

namespace klarion::si {

struct Controls {
  SwitchPort* optThreePhase = nullptr;
  SwitchPort* chkResonance = nullptr;
  ControlPort* sldrResistiveImpedance = nullptr;
  ControlPort* sldrInductiveImpedance = nullptr;
  ControlPort* sldrResonantFrequency = nullptr;
  ControlPort* knobQ = nullptr;
  ControlPort* knobLoad = nullptr;
};

// The toy's state. It outlives its window: the sweep and the stored phrases
// keep their values when a closed window is created again.
class SourceImpedance : public Toy {
 public:
  void attach(ToyHost* host, const Controls& controls, Canvas* graphs);
  void detach() override;

  // Load step: resonance off, then a redraw.
  void Load() override;
  // The control positions as the model's inputs.
  Inputs ReadInputs() const;
  // Recomputes the model from the controls and repaints the whole surface.
  void Redraw();
  void TimerTick() override { Redraw(); }
  void Copy() override;
  // The load knob, the load type and the resonance box show on the next tick;
  // settings show at once.
  void ApplySettings(const std::map<std::string, double>&) override { Redraw(); }
  // The graph takes the new phrases and font at its next redraw.
  void Translate(const LanguageFont& f) override {
    TranslatePhrases(phrases);
    font = f;
  }

  Result result;
  SweepCursorState scene = NoCursor();
  Phrases phrases;
  LanguageFont font;

 private:
  ToyHost* host_ = nullptr;
  Controls ctl_;
  Canvas* graphs_ = nullptr;
};

}  // namespace klarion::si
