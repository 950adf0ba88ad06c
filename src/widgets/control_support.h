#pragma once
// Helpers shared by the knob and the slider: clamping, key-step round-off,
// wheel accumulation and the greyed look of disabled controls. Qt layer only.
#include <QColor>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

namespace klarion::controls_detail {

inline double clampTo(double v, double lo, double hi) { return std::min(std::max(v, lo), hi); }

// A key or wheel step adds a decimal step such as 0.1 to the position; ten of them
// should land on 1.0, not 0.9999999999999999. Rounds away binary noise below 1e-10.
inline double cleanStep(double v) {
  if (!(std::abs(v) < 1e5)) return v;
  return std::round(v * 1e10) / 1e10;
}

// Whole wheel notches (120 units each) of a wheel event, remembering the rest
// for high-resolution wheels and touch pads. Positive: away from the user / up.
inline int wheelNotches(const QWheelEvent* e, int& rest) {
  const QPoint d = e->angleDelta();
  rest += d.y() != 0 ? d.y() : d.x();
  const int notches = rest / 120;
  rest -= notches * 120;
  return notches;
}

// Colour of a disabled control: grey of the same lightness, lower contrast.
inline QColor greyed(const QColor& c) {
  const int l = qGray(c.rgb());
  const int g = 96 + l * 96 / 255;
  return QColor(g, g, g, c.alpha());
}

inline QColor withAlpha(QColor c, int alpha) {
  c.setAlpha(alpha);
  return c;
}

}  // namespace klarion::controls_detail
