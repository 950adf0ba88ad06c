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

 protected:
  // The load's range follows the supply type the values choose.
  void refineSettingSpecs(std::vector<settings::Spec>& specs,
                          const std::map<std::string, double>& values) const override;
  // The supply, its sliders, the dip with its box ticked, the dragged phasors,
  // a figure of the standard, then the box as the values have it.
  void applySettingValues(const std::map<std::string, double>& values) override;

 private:
  sag::VoltageSagToy& toy_;
  Surface* pctGraphs_;
  Surface* pctVectors_;
};

}  // namespace klarion
