#pragma once
// The sequence vectors window: magnitude and angle sliders, the toggles,
// examples and concept options, the drawing surface and their wiring to the toy.
#include "toys/sequence_vectors/sequence_vectors.h"
#include "toys/ui/toy_window.h"

namespace klarion {

class SequenceVectorsWindow : public ToyWindow {
  Q_OBJECT
 public:
  SequenceVectorsWindow();

  seqv::SequenceVectors& toy() { return toy_; }
  Surface* picture() { return picture1_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  seqv::SequenceVectors& toy_;
  Surface* picture1_;
};

}  // namespace klarion
