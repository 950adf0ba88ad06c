#pragma once
// The voltage sag effects window: supply and dip controls, the vector picture
// with its phasor drag, and the graph surface with the circuit diagram.
#include "toys/ui/toy_window.h"
#include "toys/voltage_sag/toy.h"

namespace klarion {

class VoltageSagWindow : public ToyWindow {
  Q_OBJECT
 public:
  VoltageSagWindow();

  sag::VoltageSagToy& toy() { return toy_; }
  Surface* graphs() { return pctGraphs_; }
  Surface* vectors() { return pctVectors_; }

 private:
  sag::VoltageSagToy& toy_;
  Surface* pctGraphs_;
  Surface* pctVectors_;
};

}  // namespace klarion
