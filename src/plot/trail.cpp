#include "plot/trail.h"

#include <cmath>

namespace klarion {

std::int16_t TrailWidth(std::int16_t sampleIndex, std::int16_t sweepIndex, std::int16_t defaultWidth) {
  const int d = static_cast<int>(sweepIndex) - static_cast<int>(sampleIndex);
  if (d == 0) return 10;
  if (d >= 1 && d <= 7) return 6;
  if (d >= 8 && d <= 13) return 5;
  if (d >= 14 && d <= 24) return 4;
  if (d >= 25 && d <= 37) return 3;
  return defaultWidth;
}

Colour TrailColor(std::int16_t sampleIndex, std::int16_t sweepIndex, Colour colour) {
  const int d = static_cast<int>(sweepIndex) - static_cast<int>(sampleIndex);
  float f;
  if (d < 0 || (d >= 100 && d <= 599)) return colour;
  if (d == 0) f = 10.0f;
  else if (d <= 7) f = 7.0f;
  else if (d <= 13) f = 5.0f;
  else if (d <= 24) f = 4.0f;
  else if (d <= 37) f = 3.0f;
  else if (d <= 49) f = 2.0f;
  else if (d <= 64) f = 1.7f;
  else if (d <= 79) f = 1.3f;
  else if (d <= 99) f = 1.15f;
  else f = 1.05f;  // 600 or more
  return LightenColor(colour, f);
}

Colour LightenColor(Colour colour, float factor) {
  const double k = 1.0 / static_cast<double>(factor);
  auto lighten = [k](int c) {
    const double x = k * (255 - c);
    // floor; a plain conversion where it agrees (x >= 0), as it is for every trail factor.
    return 255 - (x >= 0 ? static_cast<int>(x) : static_cast<int>(std::floor(x)));
  };
  return rgb(lighten(redOf(colour)), lighten(greenOf(colour)), lighten(blueOf(colour)));
}

}  // namespace klarion
