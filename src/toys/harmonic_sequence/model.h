#pragma once
// Harmonic sequencing: the numbers behind the two three-phase panels and the
// rotating vector inset. Pure functions of the knob position, the concept
// option and the rotation state; nothing here draws.
#include <array>
#include <cstdint>

#include "plot/colour.h"
#include "plot/waveform.h"

namespace klarion::hseq {

enum class Sequence { Positive, Negative, Zero };

inline constexpr float kGraphsWidth = 9105, kGraphsHeight = 8055;

// Odd harmonic order 3..25 from the knob position 1..12 (halves round up).
std::int16_t HarmonicOrderFromKnob(double position);
Sequence SequenceOf(int order);
// Harmonic rotation per tick: against the fundamental's sense for a
// negative-sequence order, with it otherwise.
float HarmonicStepFor(int order);

// Trace persistence with a short tail of 18 samples behind the head.
std::int16_t SequenceTrailWidth(std::int16_t sampleIndex, std::int16_t sweepIndex,
                                std::int16_t defaultWidth);
Colour SequenceTrailColor(std::int16_t sampleIndex, std::int16_t sweepIndex, Colour colour);

inline constexpr Colour kPhaseColours[3] = {colours::red, colours::yellow, colours::blue};

// Panels, inset centre and radius of a surface of W x H twips.
struct Layout {
  PanelGeometry g;
  PanelBox upper, lower;
  float insetX = 0, insetY = 0, r = 0;
  static Layout ForSurface(float W, float H);
};

// The y of every sample of the three fundamental and three harmonic traces
// (index 1..256; element 0 unused). A zero-sequence set is stepped apart by
// 0.03 ph per phase so the three identical traces stay visible.
struct Traces {
  std::array<std::array<float, kSamples + 1>, 3> upper{};
  std::array<std::array<float, kSamples + 1>, 3> lower{};
};
Traces ComputeTraces(const Layout& l, int order, Sequence seq);

// Rotation of the inset, also the source of the sweep head.
struct Rotation {
  float FundamentalAngle = 0;  // display angle of fundamental phase A
  float HarmonicAngle = 0;     // display angle of harmonic phase A
  std::int16_t SweepIndex = 0;
};
// One tick: the fundamental turns 0.0125 rad counterclockwise on the screen,
// the sweep head follows it, and the harmonic set turns by its step.
void StepRotation(Rotation& r, float harmonicStep, Sequence seq, bool reverseOrder);

struct Stroke {
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  Colour colour = 0;
  int width = 1;
};
// Shafts then tips of the three fundamental vectors, then of the three
// harmonic vectors, in drawing order.
struct Inset {
  std::array<Stroke, 3> fundamental, fundamentalTips, harmonic, harmonicTips;
};
Inset ComputeInset(const Layout& l, const Rotation& r, Sequence seq, bool reverseOrder);

}  // namespace klarion::hseq
