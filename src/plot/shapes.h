#pragma once
// Small drawing helpers shared by the toys.
#include <cstddef>
#include <string>
#include <string_view>

#include "plot/canvas.h"

namespace klarion {

// A circle drawn as a closed polygon of `segments` sides from angle 0 in
// steps of 6.28318 / segments (float), the first vertex repeated at the end.
// Leaves the draw width and the fore colour set.
void DrawCircle(Canvas& c, float cx, float cy, float radius, Colour colour, int width, int segments = 20);

// Adds one blank at each end until the text is at least minLength characters
// long (characters are UTF-8 code points).
std::string PadWithBlanks(std::string_view utf8, std::size_t minLength);

// Prints a text at (x, y).
void PrintAt(Canvas& c, float x, float y, std::string_view utf8);

}  // namespace klarion
