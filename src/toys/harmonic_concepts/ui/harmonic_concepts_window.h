#pragma once
// The harmonic concepts window: five channel groups, the preset buttons, the
// check boxes, the waveform surface and their wiring to the toy.
#include <array>

#include "toys/harmonic_concepts/model.h"
#include "toys/ui/toy_window.h"

namespace klarion {

class HarmonicConceptsWindow : public ToyWindow {
  Q_OBJECT
 public:
  HarmonicConceptsWindow();

  hc::HarmonicConcepts& toy() { return toy_; }
  Surface* graphs() { return pctGraphs_; }

 protected:
  void captionsApplied() override;

 private:
  // A check box on the window whose caption wraps within its height.
  QCheckBox* addWrappingCheck(const char* name, int left, int top, int width, int height, const char* phrase);

  hc::HarmonicConcepts& toy_;
  Surface* pctGraphs_;
  QCheckBox* chkShowCursor_;
};

}  // namespace klarion
