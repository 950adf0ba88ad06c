#include "toys/source_impedance/toy.h"

namespace klarion::si {

void SourceImpedance::attach(ToyHost* host, const Controls& controls, Canvas* graphs) {
  host_ = host;
  ctl_ = controls;
  graphs_ = graphs;
}

void SourceImpedance::detach() { attach(nullptr, {}, nullptr); }

void SourceImpedance::Load() {
  if (ctl_.chkResonance) ctl_.chkResonance->setChecked(false);
  Redraw();
}

Inputs SourceImpedance::ReadInputs() const {
  Inputs in;
  auto pos = [](ControlPort* p, double fallback) { return p ? p->position() : fallback; };
  in.load = (!ctl_.optThreePhase || ctl_.optThreePhase->checked()) ? LoadType::ThreePhase : LoadType::OnePhase;
  in.resonance = ctl_.chkResonance && ctl_.chkResonance->checked();
  in.resistive = pos(ctl_.sldrResistiveImpedance, in.resistive);
  in.inductive = pos(ctl_.sldrInductiveImpedance, in.inductive);
  in.resonantFrequency = pos(ctl_.sldrResonantFrequency, in.resonantFrequency);
  in.q = pos(ctl_.knobQ, in.q);
  in.loadSize = pos(ctl_.knobLoad, in.loadSize);
  return in;
}

void SourceImpedance::Redraw() {
  if (!graphs_) return;
  font.applyTo(*graphs_);
  const Inputs in = ReadInputs();
  Compute(in, result);
  DrawGraphs(*graphs_, result, in.resonance, scene, phrases);
}

void SourceImpedance::Copy() {
  if (!host_ || !graphs_) return;
  CopyWithWatermark(*host_, *graphs_, scene.ForClipboard, [this] { Redraw(); });
}

}  // namespace klarion::si
