#include "toys/harmonic_sequence/model.h"

#include <cmath>

#include "base/numeric.h"
#include "plot/trail.h"

namespace klarion::hseq {

std::int16_t HarmonicOrderFromKnob(double position) {
  return roundToInt16(2 * std::floor(position + 0.5) + 1);
}

Sequence SequenceOf(int order) {
  if (order % 3 == 0) return Sequence::Zero;
  if ((order + 2) % 3 == 0) return Sequence::Positive;
  return Sequence::Negative;
}

float HarmonicStepFor(int order) {
  const double step = 0.0125 * order;
  return single(SequenceOf(order) == Sequence::Negative ? step : -step);
}

namespace {
int age(std::int16_t sampleIndex, std::int16_t sweepIndex) {
  return static_cast<int>(sweepIndex) - static_cast<int>(sampleIndex);
}
}  // namespace

std::int16_t SequenceTrailWidth(std::int16_t sampleIndex, std::int16_t sweepIndex,
                                std::int16_t defaultWidth) {
  const int d = age(sampleIndex, sweepIndex);
  if (d == 0) return 10;
  if (d >= 1 && d <= 3) return 6;
  if (d >= 4 && d <= 6) return 5;
  if (d >= 7 && d <= 11) return 4;
  if (d >= 12 && d <= 18) return 3;
  return defaultWidth;
}

Colour SequenceTrailColor(std::int16_t sampleIndex, std::int16_t sweepIndex, Colour colour) {
  const int d = age(sampleIndex, sweepIndex);
  if (d < 0 || d > 18) return colour;
  const float f = d == 0 ? 10.0f : d <= 3 ? 7.0f : d <= 6 ? 5.0f : d <= 11 ? 3.0f : 1.5f;
  return LightenColor(colour, f);
}

Layout Layout::ForSurface(float W, float H) {
  Layout l;
  const float ph = single(0.95 * 0.25 * H);
  l.g = PanelGeometry::forSurface(W, H, ph);
  l.upper.top = single(0.05 * ph);
  l.upper.bottom = single(1.05 * ph);
  l.lower.top = single(1.2 * ph);
  l.lower.bottom = single(2.2 * ph);
  l.insetX = single(0.7 * W);
  l.insetY = single(0.75 * H);
  l.r = single(0.15 * W);
  return l;
}

Traces ComputeTraces(const Layout& l, int order, Sequence seq) {
  Traces t;
  const double ph = l.g.ph;
  const double o = seq == Sequence::Zero ? static_cast<double>(single(0.03 * ph)) : 0.0;
  const double upperMid = l.upper.mid(), lowerMid = l.lower.mid();
  for (int k = 0; k < 3; ++k) {
    const double shift = kFullTurn * k / 3;
    for (int i = 1; i <= kSamples; ++i) {
      const double a = kFullTurn * i / 256 - shift;
      t.upper[k][i] = single(upperMid - 0.7 * (ph / 2) * std::sin(a));
      t.lower[k][i] = single(lowerMid - 0.4 * (ph / 2) * std::sin(order * a) + k * o);
    }
  }
  return t;
}

namespace {
// Keeps a display angle within one turn after a step.
float wrapTurn(float a) {
  if (static_cast<double>(a) > kFullTurn) return single(a - kFullTurn);
  if (a < 0) return single(a + kFullTurn);
  return a;
}
}  // namespace

void StepRotation(Rotation& r, float harmonicStep, Sequence seq, bool reverseOrder) {
  r.FundamentalAngle = wrapTurn(single(r.FundamentalAngle - 0.0125));
  r.SweepIndex = roundToInt16(256 - r.FundamentalAngle / kFullTurn * 256);
  const bool backwards = seq == Sequence::Negative && reverseOrder;
  r.HarmonicAngle = wrapTurn(single(backwards ? r.HarmonicAngle - static_cast<double>(harmonicStep)
                                              : r.HarmonicAngle + static_cast<double>(harmonicStep)));
}

namespace {
Stroke along(const Layout& l, double angle, double from, double to, Colour colour, int width) {
  const double c = std::cos(angle), s = std::sin(angle);
  return {single(l.insetX + from * c), single(l.insetY + from * s), single(l.insetX + to * c),
          single(l.insetY + to * s), colour, width};
}
}  // namespace

Inset ComputeInset(const Layout& l, const Rotation& r, Sequence seq, bool reverseOrder) {
  Inset in;
  const double radius = l.r;
  const double phi = r.FundamentalAngle;
  for (int k = 0; k < 3; ++k) {
    // 6.28318 / 3 and 12.56636 / 3 for phases B and C.
    const double a = phi + kFullTurn * k / 3;
    in.fundamental[k] = along(l, a, 0, radius, kPhaseColours[k], 4);
    in.fundamentalTips[k] = along(l, a, 0.95 * radius, radius, kPhaseColours[k], 8);
  }
  const double u = seq == Sequence::Zero ? 0.05 : kFullTurn / 3;
  const bool swapped = seq == Sequence::Negative && reverseOrder;
  const Colour harmonicColours[3] = {colours::red, swapped ? colours::blue : colours::yellow,
                                     swapped ? colours::yellow : colours::blue};
  for (int k = 0; k < 3; ++k) {
    const double a = r.HarmonicAngle + k * u;
    in.harmonic[k] = along(l, a, 0, 0.6 * radius, harmonicColours[k], 2);
    in.harmonicTips[k] = along(l, a, 0.57 * radius, 0.6 * radius, harmonicColours[k], 4);
  }
  return in;
}

}  // namespace klarion::hseq
