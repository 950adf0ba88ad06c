#pragma once
// Drawing helpers of the power triangle surface.
#include <cstddef>
#include <string>
#include <string_view>

#include "plot/canvas.h"

namespace klarion::fpf {

// A circle drawn as a closed 20-sided polygon (21 vertices, the first repeated).
void DrawCircle(Canvas& c, float cx, float cy, float radius, Colour colour, int width);

// Adds one blank at each end until the text is at least minLength characters
// long (characters are UTF-8 code points).
std::string PadWithBlanks(std::string_view utf8, std::size_t minLength);

}  // namespace klarion::fpf
