#pragma once
// The harmonic sequencing window: the knob, the cursor check box, the concept
// options, the drawing surface and their wiring to the toy.
#include "toys/harmonic_sequence/harmonic_sequence.h"
#include "toys/ui/toy_window.h"

namespace klarion {

class HarmonicSequenceWindow : public ToyWindow {
  Q_OBJECT
 public:
  HarmonicSequenceWindow();

  hseq::HarmonicSequence& toy() { return toy_; }
  Surface* graphs() { return pctGraphs_; }

 private:
  hseq::HarmonicSequence& toy_;
  Surface* pctGraphs_;
};

}  // namespace klarion
