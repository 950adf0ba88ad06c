#pragma once
// The harmonic power flow window: its controls, the waveform surface and
// their wiring to the toy.
#include "toys/harmonic_power_flow/model.h"
#include "toys/ui/toy_window.h"

namespace klarion {

class HarmonicPowerFlowWindow : public ToyWindow {
  Q_OBJECT
 public:
  HarmonicPowerFlowWindow();

  hpf::HarmonicPowerFlow& toy() { return toy_; }
  Surface* graphs() { return pctGraphs_; }

 protected:
  void focusInEvent(QFocusEvent* e) override;
  void captionsApplied() override;

 private:
  hpf::HarmonicPowerFlow& toy_;
  Surface* pctGraphs_;
  QCheckBox* chkShowCursor_;
};

}  // namespace klarion
