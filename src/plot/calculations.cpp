#include "plot/calculations.h"

#include <cmath>
#include <limits>

#include "base/numeric.h"

namespace klarion::Calculations {

float AngleFromTo(float x1, float y1, float x2, float y2) {
  const float d = std::fabs(single(static_cast<double>(x1) - x2));
  float result;
  if (static_cast<double>(d) < 0.001) {
    result = y1 > y2 ? single(kQuarterTurn) : -single(kQuarterTurn);
  } else {
    double a = std::atan((static_cast<double>(y1) - y2) / (static_cast<double>(x2) - x1));
    if (x2 < x1) a += kHalfTurn;
    result = single(a);
  }
  return NormalizeAngle(result);
}

float NormalizeAngle(float a) {
  const float half = single(kHalfTurn);
  // Far outside one turn the stepwise loop would take ages or, once a step is
  // below the float spacing, never end: reduce by whole turns first.
  if (!std::isfinite(a)) return std::numeric_limits<float>::quiet_NaN();
  if (std::fabs(a) > 1000.0f) a = single(std::fmod(static_cast<double>(a), kFullTurn));
  while (a < -half) a = single(static_cast<double>(a) + kFullTurn);
  while (a > half) a = single(static_cast<double>(a) - kFullTurn);
  return a;
}

}  // namespace klarion::Calculations
