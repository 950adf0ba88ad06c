#pragma once
// Trace persistence: the bright, wide head of the sweep and its fading tail.
#include <cstdint>

#include "plot/colour.h"

namespace klarion {

std::int16_t TrailWidth(std::int16_t sampleIndex, std::int16_t sweepIndex, std::int16_t defaultWidth);
Colour TrailColor(std::int16_t sampleIndex, std::int16_t sweepIndex, Colour colour);
Colour LightenColor(Colour colour, float factor);

}  // namespace klarion
