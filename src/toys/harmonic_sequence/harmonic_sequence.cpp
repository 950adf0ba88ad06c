#include "toys/harmonic_sequence/harmonic_sequence.h"

namespace klarion::hseq {

void HarmonicSequence::attach(ToyHost* host, const Controls& controls, Canvas* graphs) {
  host_ = host;
  c_ = controls;
  graphs_ = graphs;
}

void HarmonicSequence::Load() {
  if (!ready()) return;
  wave.ForClipboard = false;
  wave.CursorIndex = 40;
  wave.CursorDragging = false;
  c_.knobHarmonic->setPosition(3);
  RedrawGraphs();
}

void HarmonicSequence::TimerTick() {
  RedrawGraphs();
  StepVectors();
}

void HarmonicSequence::updateOrder() {
  HarmonicOrder = HarmonicOrderFromKnob(c_.knobHarmonic->position());
  if (c_.sevsegHarmonic) c_.sevsegHarmonic->setValue(HarmonicOrder);
  sequence = SequenceOf(HarmonicOrder);
  HarmonicStep = HarmonicStepFor(HarmonicOrder);
}

void HarmonicSequence::RedrawGraphs() {
  if (!ready()) return;
  Canvas& c = *graphs_;
  font.applyTo(c);
  updateOrder();
  const Layout l = Layout::ForSurface(c.width(), c.height());
  wave.GraphWidth = l.g.gw;
  wave.SweepIndex = rotation.SweepIndex;
  GraphsView v;
  v.sequence = sequence;
  v.showCursor = c_.chkShowCursor && c_.chkShowCursor->checked();
  v.forClipboard = wave.ForClipboard;
  DrawGraphs(c, l, ComputeTraces(l, HarmonicOrder, sequence), v, phrases, wave);
}

void HarmonicSequence::StepVectors() {
  if (!ready()) return;
  const bool reverseOrder = c_.optReverseOrder && c_.optReverseOrder->checked();
  StepRotation(rotation, HarmonicStep, sequence, reverseOrder);
  const Layout l = Layout::ForSurface(graphs_->width(), graphs_->height());
  DrawInset(*graphs_, l, ComputeInset(l, rotation, sequence, reverseOrder));
}

void HarmonicSequence::Copy() {
  if (!ready()) return;
  CopyWithWatermark(*host_, *graphs_, wave.ForClipboard, [this] {
    RedrawGraphs();
    StepVectors();
  });
}

}  // namespace klarion::hseq
