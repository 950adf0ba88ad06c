#include "toys/harmonic_sequence/harmonic_sequence.h"

#include <cmath>

namespace klarion::hseq {

void HarmonicSequence::attach(Host* host, Canvas* graphs) {
  host_ = host;
  graphs_ = graphs;
}

void HarmonicSequence::Load() {
  if (!host_) return;
  wave.ForClipboard = false;
  wave.CursorIndex = 40;
  wave.CursorDragging = false;
  host_->setKnobHarmonic(3);
  RedrawGraphs();
}

void HarmonicSequence::TimerTick() {
  RedrawGraphs();
  StepVectors();
}

void HarmonicSequence::updateOrder() {
  HarmonicOrder = HarmonicOrderFromKnob(host_->knobHarmonic());
  host_->setSevsegHarmonic(HarmonicOrder);
  sequence = SequenceOf(HarmonicOrder);
  HarmonicStep = HarmonicStepFor(HarmonicOrder);
}

void HarmonicSequence::RedrawGraphs() {
  if (!host_ || !graphs_) return;
  Canvas& c = *graphs_;
  c.font.name = fontName;
  c.font.charset = fontCharset;
  updateOrder();
  const Layout l = Layout::ForSurface(c.width(), c.height());
  wave.GraphWidth = l.g.gw;
  const Traces t = ComputeTraces(l, HarmonicOrder, sequence);
  GraphsView v;
  v.order = HarmonicOrder;
  v.sequence = sequence;
  v.sweepIndex = rotation.SweepIndex;
  v.cursorIndex = wave.CursorIndex;
  v.showCursor = host_->showCursor();
  v.forClipboard = wave.ForClipboard;
  DrawGraphs(c, l, t, v, phrases, wave.CursorX[0]);
}

void HarmonicSequence::StepVectors() {
  if (!host_ || !graphs_) return;
  const bool reverseOrder = host_->reverseOrder();
  StepRotation(rotation, HarmonicStep, sequence, reverseOrder);
  const Layout l = Layout::ForSurface(graphs_->width(), graphs_->height());
  DrawInset(*graphs_, l, ComputeInset(l, rotation, sequence, reverseOrder));
}

bool HarmonicSequence::CursorHitTest(float x) const {
  if (wave.GraphWidth <= 0) return false;
  return std::abs(wave.CursorIndex - static_cast<double>(x) * kSamples / wave.GraphWidth) < 5;
}

void HarmonicSequence::GraphsMouseDown(float x, float /*y*/) { CursorMouseDown(wave, x); }

void HarmonicSequence::GraphsMouseMove(float x, float /*y*/) {
  if (CursorMouseMove(wave, x)) RedrawGraphs();
}

void HarmonicSequence::GraphsMouseUp(float /*x*/, float /*y*/) { CursorMouseUp(wave); }

void HarmonicSequence::Copy() {
  if (!host_ || !graphs_) return;
  host_->clearClipboard();
  wave.ForClipboard = true;
  RedrawGraphs();
  StepVectors();
  host_->putGraphsOnClipboard();
  wave.ForClipboard = false;
  RedrawGraphs();
  StepVectors();
  host_->showCopiedBanner();
}

}  // namespace klarion::hseq
