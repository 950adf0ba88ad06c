#pragma once
// The source impedance and distortion window: load type, load size, the
// source impedance controls and the graph surface.
#include "toys/source_impedance/toy.h"
#include "toys/ui/toy_window.h"

namespace klarion {

class SourceImpedanceWindow : public ToyWindow {
  Q_OBJECT
 public:
  SourceImpedanceWindow();

  si::SourceImpedance& toy() { return toy_; }
  Surface* graphs() { return pctGraphs_; }

 protected:
  void captionsApplied() override;

 private:
  // chkResonance: enables the resonance controls and colours their indicators; no redraw.
  void ResonanceClicked();

  si::SourceImpedance& toy_;
  Surface* pctGraphs_;
  QRadioButton* optThreePhase_;
  QRadioButton* optOnePhase_;
  QCheckBox* chkResonance_;
  Slider* sldrResonantFrequency_;
  Knob* knobQ_;
  QLabel* lblResonantFrequency_;
  QLabel* lblQ_;
};

}  // namespace klarion
