#include "toys/flicker/strip.h"

#include <cmath>

#include "base/numeric.h"

namespace klarion::flicker {

namespace {

// Pst = 1 for regular rectangular voltage changes, as published with the
// flicker standards for 230 V and 120 V incandescent lamps.
constexpr PstPoint kPst[] = {
    {0.1f, 7.4f, 8.202f},     {0.2f, 4.58f, 5.232f},    {0.4f, 3.54f, 4.062f},
    {0.6f, 3.2f, 3.645f},     {1, 2.724f, 3.166f},      {2, 2.211f, 2.568f},
    {3, 1.95f, 2.25f},        {5, 1.64f, 1.899f},       {7, 1.459f, 1.695f},
    {10, 1.29f, 1.499f},      {22, 1.02f, 1.186f},      {39, 0.906f, 1.044f},
    {48, 0.87f, 1.0f},        {68, 0.81f, 0.939f},      {110, 0.725f, 0.841f},
    {176, 0.64f, 0.739f},     {273, 0.56f, 0.65f},      {375, 0.5f, 0.594f},
    {480, 0.48f, 0.559f},     {585, 0.42f, 0.501f},     {682, 0.37f, 0.445f},
    {796, 0.32f, 0.393f},     {1020, 0.28f, 0.35f},     {1055, 0.28f, 0.351f},
    {1200, 0.29f, 0.371f},    {1390, 0.34f, 0.438f},    {1620, 0.402f, 0.547f},
    {2400, 0.77f, 1.051f},    {2875, 1.04f, 1.49f},
};

constexpr Colour kGrid = rgb(56, 56, 56);
constexpr Colour kAxis = colours::grey;
constexpr Colour kLamp = rgb(255, 230, 120);
constexpr Colour kArrow = rgb(200, 200, 200);

void printAt(Canvas& c, float x, float y, const std::string& text) {
  c.currentX = x;
  c.currentY = y;
  c.print(text);
}

// Polyline through points on an ellipse arc (angles in radians, y up).
void arc(Canvas& c, float cx, float cy, float rx, float ry, double a1, double a2, int segments) {
  float px = single(cx + rx * std::cos(a1)), py = single(cy - ry * std::sin(a1));
  for (int k = 1; k <= segments; ++k) {
    const double a = a1 + (a2 - a1) * k / segments;
    const float x = single(cx + rx * std::cos(a)), y = single(cy - ry * std::sin(a));
    c.line(px, py, x, y);
    px = x;
    py = y;
  }
}

void arrow(Canvas& c, float x1, float x2, float y) {
  c.foreColour = kArrow;
  c.drawWidth = 3;
  c.line(x1, y, x2, y);
  c.line(x2, y, x2 - 150, y - 110);
  c.line(x2, y, x2 - 150, y + 110);
}

void lamp(Canvas& c, float cx, float cy) {
  const float r = 360;
  c.foreColour = kLamp;
  c.drawWidth = 2;
  // Bulb: most of a circle, its neck narrowing to the cap.
  arc(c, cx, cy, r, r, -0.95, kHalfTurn + 0.95, 36);
  const float neckY = cy + 560, capHalf = 170;
  c.line(single(cx + r * std::cos(-0.95)), single(cy - r * std::sin(-0.95)), cx + capHalf, neckY);
  c.line(single(cx - r * std::cos(-0.95)), single(cy - r * std::sin(-0.95)), cx - capHalf, neckY);
  // Filament on its two supports.
  c.line(cx - 90, neckY, cx - 90, cy + 40);
  c.line(cx + 90, neckY, cx + 90, cy + 40);
  float px = cx - 90, py = cy + 40;
  for (int k = 1; k <= 6; ++k) {
    const float x = cx - 90 + 30.0f * k, y = cy + ((k % 2) ? -40.0f : 40.0f);
    c.line(px, py, x, y);
    px = x;
    py = y;
  }
  // Screw cap.
  c.foreColour = colours::grey;
  for (int k = 0; k < 4; ++k) c.line(cx - capHalf, neckY + 60.0f * k, cx + capHalf, neckY + 60.0f * k + 30);
  c.line(cx - 90, neckY + 240, cx + 90, neckY + 240);
  // Rays.
  c.foreColour = kLamp;
  for (int k = 0; k < 7; ++k) {
    const double a = kHalfTurn * (0.0 + k / 6.0);
    c.line(single(cx + 470 * std::cos(a)), single(cy - 470 * std::sin(a)),
           single(cx + 620 * std::cos(a)), single(cy - 620 * std::sin(a)));
  }
}

// A circular lid through (cx - rx, cy) and (cx + rx, cy) bulging by h, upwards or downwards.
void lid(Canvas& c, float cx, float cy, float rx, float h, bool up) {
  const double R = (double(rx) * rx + double(h) * h) / (2.0 * h);
  const double a0 = std::acos(rx / R);
  const float centreY = single(up ? cy - h + R : cy + h - R);
  if (up) {
    arc(c, cx, centreY, single(R), single(R), a0, kHalfTurn - a0, 24);
  } else {
    arc(c, cx, centreY, single(R), single(R), -a0, -kHalfTurn + a0, 24);
  }
}

void eye(Canvas& c, float cx, float cy) {
  const float rx = 560, h = 330;
  c.foreColour = colours::white;
  c.drawWidth = 2;
  lid(c, cx, cy, rx, h, true);
  lid(c, cx, cy, rx, h * 0.8f, false);
  // Iris as close rings around a dark pupil, with a highlight.
  c.drawWidth = 3;
  for (float r = 110; r <= 230; r += 20) c.circle(cx, cy, r, kCurve120);
  c.drawWidth = 2;
  c.circle(cx - 50, cy - 50, 25, colours::white);
  // Lashes along the upper lid.
  const double R = (double(rx) * rx + double(h) * h) / (2.0 * h);
  const double centreY = cy - h + R;
  c.foreColour = colours::white;
  for (int k = 0; k < 5; ++k) {
    const double a = kHalfTurn / 2 + (k - 2) * 0.22;
    const float x = single(cx + R * std::cos(a)), y = single(centreY - R * std::sin(a));
    c.line(x, y, single(x + 130 * std::cos(a)), single(y - 130 * std::sin(a)));
  }
}

std::string rateText(double v) {
  if (v < 1) return "0.1";
  return std::to_string(static_cast<long>(std::lround(v)));
}

void graph(Canvas& c, const StripGraph& g, const StripPhrases& ph) {
  // Grid: every decade bright, the 2..9 steps faint.
  c.drawWidth = 1;
  for (double d = StripGraph::kMinRate; d < StripGraph::kMaxRate; d *= 10)
    for (int m = 2; m <= 9; ++m) c.line(g.x(d * m), g.top, g.x(d * m), g.bottom, kGrid);
  for (double d = StripGraph::kMinPercent; d < StripGraph::kMaxPercent; d *= 10)
    for (int m = 2; m <= 9; ++m) c.line(g.left, g.y(d * m), g.right, g.y(d * m), kGrid);
  c.fillSolid = false;
  c.box(g.left, g.top, g.right, g.bottom, kAxis);

  c.font.size = 8;
  c.font.bold = false;
  c.foreColour = colours::grey;
  for (double d = StripGraph::kMinRate; d <= StripGraph::kMaxRate * 1.001; d *= 10) {
    c.line(g.x(d), g.top, g.x(d), g.bottom, kAxis);
    const std::string t = rateText(d);
    printAt(c, single(g.x(d) - 45.0 * t.size()), g.bottom + 30, t);
  }
  const char* percents[] = {"0.1", "1", "10"};
  for (int k = 0; k < 3; ++k) {
    const double p = StripGraph::kMinPercent * std::pow(10, k);
    c.line(g.left, g.y(p), g.right, g.y(p), kAxis);
    const std::string t = percents[k];
    // Far enough left that the lowest one clears the first rate below the corner.
    printAt(c, single(g.left - 165 - 95.0 * t.size()), g.y(p) - 110, t);
  }
  c.foreColour = colours::grey;
  printAt(c, g.left - 560, g.top - 300, "\xCE\x94V/V (%)");  // ΔV/V
  printAt(c, g.left + 200, g.bottom + 280, ph.changesPerMinute);

  // The two curves.
  c.drawWidth = 3;
  const auto pts = PstCurve();
  for (std::size_t k = 1; k < pts.size(); ++k) {
    c.line(g.x(pts[k - 1].changesPerMinute), g.y(pts[k - 1].percent230), g.x(pts[k].changesPerMinute),
           g.y(pts[k].percent230), kCurve230);
    c.line(g.x(pts[k - 1].changesPerMinute), g.y(pts[k - 1].percent120), g.x(pts[k].changesPerMinute),
           g.y(pts[k].percent120), kCurve120);
  }

  // Title above the plot's right end, legend in the free upper middle of the plot.
  c.font.bold = true;
  c.font.size = 9;
  c.foreColour = colours::white;
  printAt(c, g.right - 700, g.top - 300, "Pst = 1");
  c.font.bold = false;
  c.font.size = 8;
  const float lx = g.x(3), ly = g.top + 60;
  c.drawWidth = 3;
  c.line(lx, ly + 110, lx + 220, ly + 110, kCurve230);
  c.line(lx, ly + 330, lx + 220, ly + 330, kCurve120);
  c.foreColour = kCurve230;
  printAt(c, lx + 300, ly, ph.lamp230);
  c.foreColour = kCurve120;
  printAt(c, lx + 300, ly + 220, ph.lamp120);
}

}  // namespace

std::span<const PstPoint> PstCurve() { return kPst; }

std::span<const Phrase<StripPhrases>> StripPhrases::table() {
  static const Phrase<StripPhrases> t[] = {
      {&StripPhrases::changesPerMinute, "Rectangular voltage changes per minute"},
      {&StripPhrases::lamp230, "230 V lamps"},
      {&StripPhrases::lamp120, "120 V lamps"},
  };
  return t;
}

float StripGraph::x(double rate) const {
  const double t = (std::log10(rate) - std::log10(kMinRate)) / (std::log10(kMaxRate) - std::log10(kMinRate));
  return single(left + t * (right - left));
}

float StripGraph::y(double percent) const {
  const double t =
      (std::log10(percent) - std::log10(kMinPercent)) / (std::log10(kMaxPercent) - std::log10(kMinPercent));
  return single(bottom - t * (bottom - top));
}

void DrawStrip(Canvas& c, const StripPhrases& phrases) {
  c.backColour = colours::black;
  c.clear();
  const float mid = 1150;
  lamp(c, 1000, mid - 150);
  arrow(c, 1750, 2150, mid);
  graph(c, StripGraph{}, phrases);
  arrow(c, 7500, 7900, mid);
  eye(c, 8650, mid);
  c.drawWidth = 1;
  c.refresh();
}

}  // namespace klarion::flicker
