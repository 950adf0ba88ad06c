#include "toys/voltage_sag/vectors.h"

#include <algorithm>
#include <cmath>

#include "plot/calculations.h"
#include "plot/number_pattern.h"
#include "base/numeric.h"
#include "plot/shapes.h"

namespace klarion::sag {

namespace {

constexpr float kTickInner = 750;
constexpr Colour kPhaseColours[3] = {colours::red, colours::yellow, colours::blue};
constexpr float kLabelX = 0.6f;
constexpr float kLabelY[3] = {0.01f, 0.08f, 0.15f};

// Barbs at (ex, ey) of an arrow of the given length and angle.
void drawBarbs(Canvas& c, float ex, float ey, float length, float angle) {
  const double h = std::max(0.05 * length, 70.0);
  for (int side : {-1, 1}) {
    const double a = angle + kHalfTurn + side * kHalfTurn / 20;
    const float p1x = single(ex + h * std::cos(a)), p1y = single(ey + h * std::sin(a));
    c.line(ex, ey, p1x, p1y);
    const double b = angle + kHalfTurn + side * kHalfTurn / 7;
    c.line(p1x, p1y, single(p1x + h * std::cos(b)), single(p1y + h * std::sin(b)));
  }
}

}  // namespace

VectorLook LookFor(bool dipEnabled) {
  if (dipEnabled)
    return {colours::black, {colours::red, colours::yellow, colours::blue}, rgb(192, 192, 192),
            rgb(96, 96, 96)};
  return {rgb(192, 192, 192), {rgb(255, 128, 128), rgb(255, 255, 128), rgb(128, 128, 255)},
          colours::white, colours::white};
}

float ScreenAngle(float x, float y, float cx, float cy) {
  float a;
  if (std::fabs(single(static_cast<double>(x) - cx)) < 0.001f) {
    a = y > cy ? single(kQuarterTurn) : -single(kQuarterTurn);
  } else {
    double r = std::atan((static_cast<double>(y) - cy) / (static_cast<double>(x) - cx));
    if (x < cx) r += kHalfTurn;
    a = single(r);
  }
  return Calculations::NormalizeAngle(a);
}

void DrawVector(Canvas& c, float x, float y, float length, float angle, Colour colour, int width) {
  c.drawWidth = width;
  c.foreColour = colour;
  const float ex = single(x + length * std::cos(static_cast<double>(angle)));
  const float ey = single(y + length * std::sin(static_cast<double>(angle)));
  c.line(x, y, ex, ey);
  drawBarbs(c, ex, ey, length, angle);
}

void DrawVectorFromTo(Canvas& c, float x1, float y1, float x2, float y2, Colour colour, int width) {
  c.drawWidth = width;
  c.foreColour = colour;
  const float angle = ScreenAngle(x2, y2, x1, y1);
  const float length = single(std::hypot(static_cast<double>(x2) - x1, static_cast<double>(y2) - y1));
  c.line(x1, y1, x2, y2);
  drawBarbs(c, x2, y2, length, angle);
}

std::string PhasorLabel(const Phasor& p) {
  return FormatNumber(p.magnitude, "0.00") + " , " +
         FormatNumber(-static_cast<double>(p.angle) * 360 / kFullTurn, "000");
}

void DrawVectorPicture(Canvas& c, const VectorPicture& in, std::array<Point, 3>& tips) {
  c.font.name = in.fontName;
  c.font.charset = in.fontCharset;
  c.backColour = in.look.background;
  c.clear();
  const float cx = single(c.width() / 2.0), cy = single(c.height() / 2.0);
  const Colour ref = in.look.reference;

  Point rim[3];
  for (int k = 0; k < 3; ++k) {
    const double a = k * kFullTurn / 3;
    rim[k] = {single(cx + kUnitLength * std::cos(a)), single(cy - kUnitLength * std::sin(a))};
    c.line(rim[k].x, rim[k].y, single(cx + kTickInner * std::cos(a)),
           single(cy - kTickInner * std::sin(a)), ref);
  }
  DrawCircle(c, cx, cy, kUnitLength, ref, 1);
  for (int k = 0; k < 3; ++k) c.line(rim[k].x, rim[k].y, rim[(k + 1) % 3].x, rim[(k + 1) % 3].y, ref);

  const int drawn = in.threePhase ? 3 : 1;
  const int shaft = in.phaseToPhase ? 1 : 2;
  for (int p = 0; p < drawn; ++p) {
    const Phasor& ph = in.dip->phasors[p];
    const double len = static_cast<double>(ph.magnitude) * kUnitLength;
    tips[p] = {single(cx + len * std::cos(static_cast<double>(ph.angle))),
               single(cy + len * std::sin(static_cast<double>(ph.angle)))};
    const Colour colour = in.look.phasor[p];
    DrawVector(c, cx, cy, single(len), ph.angle, colour, shaft);
    DrawCircle(c, tips[p].x, tips[p].y, kGrabDistance, in.look.tips, 1);

    // Labels 0.07 of the height apart would share part of their boxes: each
    // starts no higher than the one above it ends.
    const float lx = single(kLabelX * c.width());
    float ly = single(kLabelY[p] * c.height());
    if (p > 0 && !c.printed.empty()) ly = std::max(ly, c.printed.back().bottom);
    c.foreColour = colour;
    c.font.name = "Arial";
    c.font.size = 7;
    c.currentX = lx;
    c.currentY = ly;
    c.print(PhasorLabel(ph));
    const bool negative = -static_cast<double>(ph.angle) * 360 / kFullTurn < 0;
    DrawCircle(c, lx + (negative ? 725 : 675), ly + 30, 20, colour, 1);
  }

  if (in.threePhase && in.phaseToPhase) {
    for (int p = 0; p < 3; ++p) {
      const Point& from = tips[p];
      const Point& to = tips[(p + 1) % 3];
      DrawVectorFromTo(c, from.x, from.y, to.x, to.y, kPhaseColours[p], 2);
    }
  }
  c.refresh();
}

bool PhasorDrag::hitTest(float x, float y, const std::array<Point, 3>& tips, int drawnPhasors) {
  bool any = false;
  for (int p = 0; p < drawnPhasors && p < 3; ++p) {
    const double d = std::hypot(static_cast<double>(x) - tips[p].x, static_cast<double>(y) - tips[p].y);
    if (d < kGrabDistance) {
      grabbed_[p] = true;
      any = true;
    }
  }
  return any;
}

Point PhasorDrag::ClampPointer(float x, float y, float width, float height) {
  auto clamp = [](float v, float side) {
    if (v > single(0.9 * side)) return single(0.95 * side);
    if (v < single(0.1 * side)) return single(0.05 * side);
    return v;
  };
  return {clamp(x, width), clamp(y, height)};
}

bool PhasorDrag::dragTo(Phase phase, Point pointer, int drawnPhasors, std::array<Point, 3>& tips,
                        DipDefinition& dip) const {
  if (!grabbed_[phase] || phase >= drawnPhasors) return false;
  tips[phase] = pointer;
  const float c = kVectorsSize / 2;
  const float magnitude =
      single(std::hypot(static_cast<double>(pointer.x) - c, static_cast<double>(pointer.y) - c) / kUnitLength);
  SetPhasor(dip, phase, magnitude, ScreenAngle(pointer.x, pointer.y, c, c));
  return true;
}

}  // namespace klarion::sag
