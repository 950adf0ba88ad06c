#pragma once
// The harmonic sequencing toy: its state, its events and its redraws. The
// window only wires controls to these methods.
#include <string>

#include "plot/canvas.h"
#include "plot/waveform.h"
#include "toys/harmonic_sequence/model.h"
#include "toys/harmonic_sequence/scene.h"

namespace klarion::hseq {

// What the toy needs of its window. Setting the knob raises its change
// notification during the call; the window forwards it to OnKnobChanged.
class Host {
 public:
  virtual ~Host() = default;
  virtual double knobHarmonic() const = 0;
  virtual void setKnobHarmonic(double v) = 0;
  virtual void setSevsegHarmonic(double v) = 0;
  virtual bool showCursor() const = 0;    // chkShowCursor ticked
  virtual bool reverseOrder() const = 0;  // optReverseOrder selected
  virtual void clearClipboard() = 0;
  virtual void putGraphsOnClipboard() = 0;
  virtual void showCopiedBanner() = 0;
};

// The toy's state; it outlives its window. Load() resets what the load step
// sets; the rotation and the sweep carry on.
class HarmonicSequence {
 public:
  void attach(Host* host, Canvas* graphs);
  void detach() { attach(nullptr, nullptr); }

  void Load();
  void TimerTick();
  void RedrawGraphs();
  void StepVectors();

  void OnKnobChanged() { RedrawGraphs(); }
  void OnShowCursorClicked() { RedrawGraphs(); }

  // Cursor on pctGraphs: a press within 5 samples grabs it (shown or not).
  bool CursorHitTest(float x) const;
  void GraphsMouseDown(float x, float y);
  void GraphsMouseMove(float x, float y);
  void GraphsMouseUp(float x, float y);
  void Copy();

  std::int16_t HarmonicOrder = 7;
  Sequence sequence = Sequence::Positive;
  float HarmonicStep = HarmonicStepFor(7);
  Rotation rotation;
  SweepCursorState wave{.CursorIndex = 40};

  Phrases phrases;
  std::string fontName = "MS Shell Dlg";
  int fontCharset = 0;

 private:
  void updateOrder();
  Host* host_ = nullptr;
  Canvas* graphs_ = nullptr;
};

}  // namespace klarion::hseq
