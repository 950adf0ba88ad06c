#pragma once
// The fundamental power flow window: its controls, the two drawing surfaces
// and their wiring to the toy.
#include "toys/fundamental_power_flow/model.h"
#include "toys/ui/toy_window.h"

namespace klarion {

class FundamentalPowerFlowWindow : public ToyWindow {
  Q_OBJECT
 public:
  FundamentalPowerFlowWindow();

  fpf::FundamentalPowerFlow& toy() { return toy_; }
  Surface* graphs() { return pctGraphs_; }
  Surface* triangle() { return pctTriangle_; }

 private:
  fpf::FundamentalPowerFlow& toy_;
  Surface* pctGraphs_;
  Surface* pctTriangle_;
};

}  // namespace klarion
