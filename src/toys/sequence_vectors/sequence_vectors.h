#pragma once
// The sequence vectors toy: model and view state, the events of its window
// and its redraws. The window only wires controls to these methods.
#include <array>
#include <string>

#include "plot/canvas.h"
#include "plot/drag.h"
#include "plot/phrases.h"
#include "plot/toy.h"
#include "plot/toy_host.h"
#include "toys/sequence_vectors/model.h"
#include "toys/sequence_vectors/scene.h"

namespace klarion::seqv {

enum class SliderId { PositiveMagnitude, NegativeMagnitude, NegativeAngle, ZeroMagnitude, ZeroAngle };
inline constexpr int kSliders = 5;

// The sequence a slider belongs to.
Seq SequenceOf(SliderId s);
inline bool IsMagnitude(SliderId s) {
  return s == SliderId::PositiveMagnitude || s == SliderId::NegativeMagnitude || s == SliderId::ZeroMagnitude;
}

// The window's controls as the toy sees them. Setting a slider raises its
// change notification during the call when the position changes; the window
// forwards it to OnSliderChanged.
struct Controls {
  // knobPositiveAmplitude, knobNegativeAmplitude, sldrNegativeAngle,
  // knobZeroAmplitude, sldrZeroAngle, in the order of SliderId.
  std::array<ControlPort*, kSliders> sliders{};
  SwitchPort* optReverseOrder = nullptr;
  SwitchPort* chkShowSumOfSums = nullptr;
  TextPort* cmdGo = nullptr;
  TextPort* cmdShowHideSum = nullptr;
};

inline constexpr float kGrabReach = 100;  // twips around a tip, and the edge band

// The toy's state; it outlives its window, and Load() starts it over.
class SequenceVectors : public Toy {
 public:
  void attach(ToyHost* host, const Controls& controls, Canvas* picture);
  void detach() override { attach(nullptr, {}, nullptr); }

  void Load() override;
  void TimerTick() override;
  void Translate(const LanguageFont& f) override {
    TranslatePhrases(phrases);
    font = f;
  }
  // The toggle captions and the picture in the new language.
  void LanguageChanged() override {
    RefreshCaptions();
    DrawVectors();
  }
  void DrawVectors();

  void OnGoClicked();
  void OnShowHideClicked();
  void OnShowNeutralClicked() { DrawVectors(); }
  void ApplyExample(Example e);
  void OnSliderChanged(SliderId s);
  void OnSliderMouseDown(SliderId s);
  void OnSliderMouseUp(SliderId s);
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
  void Copy() override;
  // Paused state, the sum shown, and the vectors as drawn (a drag sets them
  // apart from the sliders).
  std::vector<settings::Entry> Settings() const override;
  void ApplySettings(const std::map<std::string, double>& values) override;

  // Sets the model from the current tips, writes the sliders without
  // feeding them back, and redraws.
  void AnalyseTips();

  // Picture1's mouse: a press grabs a tip, every move drags or hovers (the
  // toy redraws as it needs), the release or a focus loss ends the grab.
  class TipHandle : public DragHandle {
   public:
    explicit TipHandle(SequenceVectors& t) : t_(t) {}
    bool grab(float x, float y) override {
      t_.PictureMouseDown(x, y);
      return t_.grabbed >= 0;
    }
    bool dragTo(float x, float y) override {
      t_.PictureMouseMove(x, y);
      return false;
    }
    void release() override { t_.PictureMouseUp(); }
    bool dragging() const override { return t_.grabbed >= 0; }
    // The three phase tips while they can be grabbed; a nudge moves exactly the one named.
    std::vector<GrabPoint> grabPoints() const override;
    bool nudge(int i, float dx, float dy) override;

   private:
    SequenceVectors& t_;
  };
  TipHandle tipHandle{*this};

  Model model;
  View view;
  int grabbed = -1;
  bool analysing = false;
  std::array<Point, 3> tips{};

  Phrases phrases;
  LanguageFont font;

 private:
  float width() const;
  float height() const;
  ControlPort* slider(SliderId s) const { return c_.sliders[static_cast<int>(s)]; }
  void setSlider(SliderId s, double v);
  ToyHost* host_ = nullptr;
  Controls c_;
  Canvas* picture_ = nullptr;
};

}  // namespace klarion::seqv
