#include "toys/sequence_vectors/model.h"

#include <cmath>

#include "plot/calculations.h"
#include "base/numeric.h"

namespace klarion::seqv {

using Calculations::AngleFromTo;
using Calculations::NormalizeAngle;

ComponentAngles AnglesFor(const Model& m, Concept negativeConcept, double z) {
  ComponentAngles a;
  const double theta = m.theta;
  a.positive = {m.theta, single(theta + kThird), single(theta + 2 * kThird)};
  if (negativeConcept == Concept::ReverseOrder) {
    const float nu = single(static_cast<double>(m.delta2) + theta);
    a.negative = {nu, single(nu + 2 * kThird), single(nu + kThird)};
  } else {
    const float nu = single(kTurn - theta + m.delta2);
    a.negative = {nu, single(nu + kThird), single(nu + 2 * kThird)};
  }
  const float zeta = single(static_cast<double>(m.delta0) + theta);
  a.zero = {zeta, single(zeta + kTurn / 100), single(zeta - kTurn / 100)};
  const double fan = (2 - z) * kTurn / 200;
  a.zeroDiagram = {zeta, single(zeta + fan), single(zeta - fan)};
  return a;
}

Point Advance(Point p, double L, double a) {
  return {single(p.x + L * std::cos(a)), single(p.y + L * std::sin(a))};
}

float PhaseAngle(double dx, double dy, double tolerance) {
  if (std::abs(dx) < tolerance) return single(dy >= 0 ? 3 * kPi / 2 + kPi : kPi / 2 + kPi);
  double a = std::atan(dy / dx) + kPi;
  if (dx > 0) a += kPi;
  return single(a);
}

PhaseSet SynthesizePhases(const Model& m, Concept negativeConcept, Point c) {
  const ComponentAngles a = AnglesFor(m, negativeConcept, 0);
  PhaseSet s;
  for (int k = 0; k < 3; ++k) {
    auto& ch = s.chain[k];
    ch[0] = c;
    ch[1] = Advance(ch[0], m.L1, a.positive[k]);
    ch[2] = Advance(ch[1], m.L2, a.negative[k]);
    ch[3] = Advance(ch[2], m.L0, a.zero[k]);
    s.tip[k] = ch[3];
    const double dx = static_cast<double>(ch[3].x) - c.x, dy = static_cast<double>(ch[3].y) - c.y;
    s.R[k] = single(std::sqrt(dx * dx + dy * dy));
    s.phi[k] = PhaseAngle(dx, dy, k == 2 ? 0.0001 : 0.001);
  }
  return s;
}

Neutral FundamentalNeutral(const std::array<Point, 3>& tips, Point c) {
  float sx = 0, sy = 0;
  for (const Point& t : tips) {
    sx = single(static_cast<double>(sx) + (static_cast<double>(t.x) - c.x));
    sy = single(static_cast<double>(sy) + (static_cast<double>(t.y) - c.y));
  }
  Neutral n;
  n.length = single(std::sqrt(static_cast<double>(sx) * sx + static_cast<double>(sy) * sy));
  // The angle of the sum without its last half turn points the opposite way.
  if (std::abs(sx) < 0.0001) {
    n.angle = single(sy >= 0 ? 3 * kPi / 2 : kPi / 2);
  } else {
    double a = std::atan(static_cast<double>(sy) / sx);
    if (sx > 0) a += kPi;
    n.angle = single(a);
  }
  return n;
}

float LabelMagnitude(float R) { return single(2.0 * R / 1810); }

float LabelDegrees(float phi) {
  double d = single(phi / kTurn * 360);
  // A phase angle is finite and within a few turns; anything else shows 0.
  if (!std::isfinite(d) || std::abs(d) > 1e6) return 0;
  while (d < 0) d = single(d + 360);
  while (d > 359.999) d = single(d - 360);
  if (d > 0) d = single(360 - d);
  return single(d);
}

namespace {
struct Polar {
  float r, a;  // counterclockwise angle
};
struct Sum {
  float magnitude, angle;  // angle as a display angle
};
Sum PolarSum(const Polar (&terms)[3]) {
  double x = 0, y = 0;
  for (const Polar& t : terms) {
    x += t.r * std::cos(static_cast<double>(t.a));
    y += t.r * std::sin(static_cast<double>(t.a));
  }
  const float X = single(x), Y = single(y);
  return {single(std::sqrt(static_cast<double>(X) * X + static_cast<double>(Y) * Y)),
          AngleFromTo(0, 0, X, Y)};
}
}  // namespace

Analysis SequencesFromPhases(const std::array<Point, 3>& tips, Point c) {
  float r[3], a[3];
  for (int k = 0; k < 3; ++k) {
    const double dx = static_cast<double>(tips[k].x) - c.x, dy = static_cast<double>(tips[k].y) - c.y;
    r[k] = single(std::sqrt(dx * dx + dy * dy));
    a[k] = AngleFromTo(c.x, c.y, tips[k].x, tips[k].y);
  }
  const float b1 = NormalizeAngle(single(a[1] + kThird));
  const float b2 = NormalizeAngle(single(b1 + kThird));
  const float g1 = NormalizeAngle(single(a[2] + kThird));
  const float g2 = NormalizeAngle(single(g1 + kThird));
  const Sum p1 = PolarSum({{r[0], a[0]}, {r[1], b1}, {r[2], g2}});
  const Sum p2 = PolarSum({{r[0], a[0]}, {r[1], b2}, {r[2], g1}});
  const Sum p0 = PolarSum({{r[0], a[0]}, {r[1], a[1]}, {r[2], a[2]}});
  Analysis out;
  out.L1 = single(p1.magnitude / 3.0);
  out.L2 = single(p2.magnitude / 3.0);
  out.L0 = single(p0.magnitude / 3.0);
  const float theta1 = NormalizeAngle(p1.angle);
  out.delta2 = NormalizeAngle(single(static_cast<double>(p2.angle) - theta1));
  out.delta0 = NormalizeAngle(single(static_cast<double>(p0.angle) - theta1));
  out.theta = theta1;
  return out;
}

void Rotate(Model& m) {
  m.theta = single(static_cast<double>(m.theta) + m.step);
  if (m.theta > 6.2831855f) m.theta = single(m.theta - kTurn);
  else if (m.theta < -6.2831855f) m.theta = single(m.theta + kTurn);
}

ExampleSetting SettingOf(Example e) {
  switch (e) {
    case Example::Balanced: return {1.0, 0, 0, 0, 0, 0};
    case Example::Unbalanced: return {0.8, 0, 0.2, 0.44879895, 0.2, 0.224399475};
    case Example::PhaseToPhase: return {0.5, 1.5707964, 0.5, 3.14159265, 0, 0};
  }
  return {};
}

}  // namespace klarion::seqv
