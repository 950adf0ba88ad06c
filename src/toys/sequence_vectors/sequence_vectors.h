#pragma once
// The sequence vectors toy: model and view state, the events of its window
// and its redraws. The window only wires controls to these methods.
#include <array>
#include <string>

#include "plot/canvas.h"
#include "toys/sequence_vectors/model.h"
#include "toys/sequence_vectors/scene.h"

namespace klarion::seqv {

enum class Slider { PositiveMagnitude, NegativeMagnitude, NegativeAngle, ZeroMagnitude, ZeroAngle };
inline constexpr int kSliders = 5;

// The sequence a slider belongs to.
Seq SequenceOf(Slider s);
inline bool IsMagnitude(Slider s) {
  return s == Slider::PositiveMagnitude || s == Slider::NegativeMagnitude || s == Slider::ZeroMagnitude;
}

// What the toy needs of its window. Setting a slider raises its change
// notification during the call when the position changes; the window
// forwards it to OnSliderChanged.
class Host {
 public:
  virtual ~Host() = default;
  virtual double slider(Slider s) const = 0;
  virtual void setSlider(Slider s, double position) = 0;
  virtual bool reverseOrderSelected() const = 0;  // optReverseOrder
  virtual bool showNeutralChecked() const = 0;    // chkShowSumOfSums
  virtual void setGoCaption(const std::string& utf8) = 0;
  virtual void setShowHideCaption(const std::string& utf8) = 0;
  virtual void clearClipboard() = 0;
  virtual void putPictureOnClipboard() = 0;
  virtual void showCopiedBanner() = 0;
};

inline constexpr float kGrabReach = 100;  // twips around a tip, and the edge band

// The toy's state; it outlives its window, and Load() starts it over.
class SequenceVectors {
 public:
  void attach(Host* host, Canvas* picture);
  void detach() { attach(nullptr, nullptr); }

  void Load();
  void TimerTick();
  void DrawVectors();

  void OnGoClicked();
  void OnShowHideClicked();
  void OnShowNeutralClicked() { DrawVectors(); }
  void ApplyExample(Example e);
  void OnSliderChanged(Slider s);
  void OnSliderMouseDown(Slider s);
  void OnSliderMouseUp(Slider s);
  // Sets the two toggle captions from the state in the stored phrases.
  void RefreshCaptions();

  // Grabbing a phase tip: the tip under (x, y), tested A, B, C; -1 for none.
  // Tips can be grabbed only while paused with the vector sum shown.
  int HitTest(float x, float y) const;
  void PictureMouseDown(float x, float y);
  // Drags the grabbed tip when the pointer is clear of the edge band,
  // otherwise highlights the diagram under the pointer.
  void PictureMouseMove(float x, float y);
  void PictureMouseUp() { grabbed = -1; }
  void PictureLostFocus() { grabbed = -1; }
  void Copy();

  // Sets the model from the current tips, writes the sliders without
  // feeding them back, and redraws.
  void AnalyseTips();

  Model model;
  View view;
  int grabbed = -1;
  bool analysing = false;
  std::array<Point, 3> tips{};

  Phrases phrases;
  std::string fontName = "MS Shell Dlg";
  int fontCharset = 0;

 private:
  float width() const;
  float height() const;
  Host* host_ = nullptr;
  Canvas* picture_ = nullptr;
};

}  // namespace klarion::seqv
