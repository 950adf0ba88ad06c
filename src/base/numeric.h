#pragma once
// Arithmetic conventions shared by every toy: decimal turn constants, 32-bit
// storage with double intermediates, 16-bit indexes and the two rounding rules.
#include <cmath>
#include <cstdint>
#include <limits>

namespace klarion {

inline constexpr double kHalfTurn = 3.14159;     // never full-precision pi
inline constexpr double kFullTurn = 6.28318;
inline constexpr double kQuarterTurn = 1.570795;  // kHalfTurn / 2

// Store a double intermediate as a 32-bit float.
inline float single(double v) { return static_cast<float>(v); }

// Round half to even (the default floating-point rounding mode) into a 16-bit
// integer, saturating instead of overflowing.
inline std::int16_t roundToInt16(double v) {
  if (std::isnan(v)) return 0;
  const double r = std::nearbyint(v);
  if (r > std::numeric_limits<std::int16_t>::max()) return std::numeric_limits<std::int16_t>::max();
  if (r < std::numeric_limits<std::int16_t>::min()) return std::numeric_limits<std::int16_t>::min();
  return static_cast<std::int16_t>(r);
}

// Round half away from zero to a number of decimals (number patterns).
inline double roundHalfAway(double v, int decimals) {
  const double scale = std::pow(10.0, decimals);
  const double scaled = std::abs(v) * scale;
  // Nudge values like 1.235 stored as 1.23499999 so that they round as written.
  const double r = std::floor(scaled + 0.5 + 1e-9 * std::max(1.0, scaled));
  return std::copysign(r / scale, v);
}

}  // namespace klarion
