#pragma once
#include <cstdint>

namespace klarion {

// A 24-bit colour packed as red + 256*green + 65536*blue.
using Colour = std::uint32_t;

constexpr Colour rgb(int r, int g, int b) {
  return static_cast<Colour>(r) + 256u * static_cast<Colour>(g) + 65536u * static_cast<Colour>(b);
}
constexpr int redOf(Colour c) { return static_cast<int>(c % 256u); }
constexpr int greenOf(Colour c) { return static_cast<int>((c % 65536u) / 256u); }
constexpr int blueOf(Colour c) { return static_cast<int>((c % 16777216u) / 65536u); }

namespace colours {
inline constexpr Colour black = rgb(0, 0, 0);
inline constexpr Colour white = rgb(255, 255, 255);
inline constexpr Colour yellow = rgb(255, 255, 0);
inline constexpr Colour green = rgb(0, 255, 0);
inline constexpr Colour red = rgb(255, 0, 0);
inline constexpr Colour blue = rgb(0, 0, 255);
inline constexpr Colour magenta = rgb(255, 0, 255);
inline constexpr Colour grey = rgb(128, 128, 128);
inline constexpr Colour watermarkGrey = rgb(24, 24, 24);
inline constexpr Colour orange = rgb(255, 153, 51);
inline constexpr Colour bannerGreen = rgb(192, 255, 192);
}  // namespace colours

}  // namespace klarion
