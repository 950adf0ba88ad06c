#pragma once
// The vector picture of the dip phasors: reference circle, ticks and
// triangle, one arrow per phasor with its tip circle and label, the optional
// phase-to-phase vectors, and the drag of phasor tips.
#include <array>
#include <string>

#include "plot/canvas.h"
#include "toys/voltage_sag/supply.h"

namespace klarion::sag {

inline constexpr float kVectorsSize = 2112;     // pctVectors, square
inline constexpr float kUnitLength = 900;       // twips per per-unit magnitude
inline constexpr float kGrabDistance = 75;      // twips from a tip

struct Point {
  float x = 0;
  float y = 0;
};

// Colours of the picture in the dip-enabled and dip-disabled looks.
struct VectorLook {
  Colour background;
  std::array<Colour, 3> phasor;
  Colour tips;
  Colour reference;
};
VectorLook LookFor(bool dipEnabled);

// Angle of (x, y) about (cx, cy) on the y-down screen, growing clockwise,
// within -3.14159 .. +3.14159.
float ScreenAngle(float x, float y, float cx, float cy);

// An arrow of the given length and screen angle from (x, y), with two hooked barbs.
void DrawVector(Canvas& c, float x, float y, float length, float angle, Colour colour, int width);
void DrawVectorFromTo(Canvas& c, float x1, float y1, float x2, float y2, Colour colour, int width);

// "0.70 , 000": magnitude and the angle in degrees as the picture labels it (-angle).
std::string PhasorLabel(const Phasor& p);

struct VectorPicture {
  const DipDefinition* dip = nullptr;
  bool threePhase = false;
  bool phaseToPhase = false;  // chkPhasetoPhaseVectors ticked
  VectorLook look = LookFor(true);
  std::string fontName = "MS Shell Dlg";
  int fontCharset = 0;
};

// Draws the whole picture and stores where each drawn tip lies (B and C keep
// their last positions while only A is drawn).
void DrawVectorPicture(Canvas& c, const VectorPicture& in, std::array<Point, 3>& tips);

// Grabbing and dragging phasor tips: hit test on press, drag to the pointer,
// release. Only drawn phasors (A, or all three with a three-phase supply) take part.
class PhasorDrag {
 public:
  // Grabs every drawn phasor whose tip is within 75 twips; true when any was grabbed.
  bool hitTest(float x, float y, const std::array<Point, 3>& tips, int drawnPhasors);
  // The pointer clamped to the picture: beyond 0.9 of a side it jumps to 0.95,
  // below 0.1 to 0.05.
  static Point ClampPointer(float x, float y, float width, float height);
  // Moves phasor `phase` to the clamped pointer when it is grabbed and drawn;
  // true when it moved.
  bool dragTo(Phase phase, Point pointer, int drawnPhasors, std::array<Point, 3>& tips,
              DipDefinition& dip) const;
  void release() { grabbed_ = {}; }
  bool grabbed(Phase p) const { return grabbed_[p]; }
  bool any() const { return grabbed_[0] || grabbed_[1] || grabbed_[2]; }

 private:
  std::array<bool, 3> grabbed_{};
};

}  // namespace klarion::sag
