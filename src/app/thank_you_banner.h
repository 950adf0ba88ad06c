#pragma once
// The flight of the "Thank you!" banner, in twips: it grows at the index
// window's top edge, 800 twips in from its left, then drops 20 twips a step
// while it bounces 100 twips a step between the index window's left and
// right edges, and shrinks away towards its centre once its bottom passes
// the index window's bottom. The index window is read at every step, so the
// banner follows it when it moves.
namespace klarion {

struct TwipsRect {
  float left = 0;
  float top = 0;
  float width = 0;
  float height = 0;
};

class ThankYouBanner {
 public:
  // Each time the banner is shown: place it at the index window, size zero.
  void Start(const TwipsRect& index);
  // One timer step. Returns false when the banner is to be hidden (it has
  // shrunk away; it keeps saying so until the next Start).
  bool Tick(const TwipsRect& index);

  float PosX = 0;  // where the banner is placed next
  float PosY = 0;
  float StepX = 0;  // movement per step
  float StepY = 0;
  bool Growing = false;
  bool Moving = false;
  bool Shrinking = false;
  TwipsRect window;  // the banner's own left, top, width and height

  static constexpr float kFullWidth = 6000;
  static constexpr float kFullHeight = 1000;
};

}  // namespace klarion
