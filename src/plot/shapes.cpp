#include "plot/shapes.h"

#include <cmath>

#include "i18n/codepage.h"
#include "base/numeric.h"

namespace klarion {

void DrawCircle(Canvas& c, float cx, float cy, float radius, Colour colour, int width, int segments) {
  c.drawWidth = width;
  c.foreColour = colour;
  if (segments < 1) return;
  const float step = single(kFullTurn / segments);
  const float end = single(kFullTurn);
  float px = single(static_cast<double>(cx) + radius), py = cy;
  for (float a = 0; a <= end; a = single(static_cast<double>(a) + step)) {
    const float x = single(cx + radius * std::cos(static_cast<double>(a)));
    const float y = single(cy + radius * std::sin(static_cast<double>(a)));
    c.line(px, py, x, y);
    px = x;
    py = y;
  }
}

std::string PadWithBlanks(std::string_view utf8, std::size_t minLength) {
  std::string out(utf8);
  const std::size_t n = i18n::Utf8CharCount(utf8);
  if (n >= minLength) return out;
  const std::size_t each = (minLength - n + 1) / 2;
  out.insert(0, each, ' ');
  out.append(each, ' ');
  return out;
}

void PrintAt(Canvas& c, float x, float y, std::string_view utf8) {
  c.currentX = x;
  c.currentY = y;
  c.print(utf8);
}

}  // namespace klarion
