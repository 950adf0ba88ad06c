#include "toys/sequence_vectors/model.h"

#include <gtest/gtest.h>

#include <cmath>

namespace klarion::seqv {
namespace {

constexpr float S = 853.5f;
const Point c{4267.5f, 5638.5f};

Model fromExample(Example e) {
  const ExampleSetting s = SettingOf(e);
  Model m;
  m.L1 = static_cast<float>(s.positive * S);
  m.L2 = static_cast<float>(s.negative * S);
  m.L0 = static_cast<float>(s.zero * S);
  m.delta2 = static_cast<float>(s.negativeAngle);
  m.delta0 = static_cast<float>(s.zeroAngle);
  m.theta = static_cast<float>(s.theta);
  return m;
}

double degreesOf(double displayAngle) { return displayAngle * 180 / kPi; }

TEST(SequenceVectorsModel, ComponentAnglesOfBothConcepts) {
  Model m;
  m.theta = 0.5f;
  m.delta2 = 0.2f;
  m.delta0 = -0.3f;
  const ComponentAngles order = AnglesFor(m, Concept::ReverseOrder, 0);
  const ComponentAngles rotate = AnglesFor(m, Concept::ReverseRotate, 1.5);
  const double k = kTurn / 3;
  EXPECT_FLOAT_EQ(order.positive[1], static_cast<float>(0.5 + k));
  EXPECT_FLOAT_EQ(order.positive[2], static_cast<float>(0.5 + 2 * k));
  // Reverse order: the negative set runs A, C, B and turns with theta.
  EXPECT_FLOAT_EQ(order.negative[0], 0.7f);
  EXPECT_FLOAT_EQ(order.negative[1], static_cast<float>(0.7 + 2 * k));
  EXPECT_FLOAT_EQ(order.negative[2], static_cast<float>(0.7 + k));
  // Reverse rotate: A, B, C, turning against theta.
  EXPECT_FLOAT_EQ(rotate.negative[0], static_cast<float>(kTurn - 0.5 + 0.2));
  EXPECT_FLOAT_EQ(rotate.negative[1], static_cast<float>(kTurn - 0.5 + 0.2 + k));
  // Zero set: fanned 3.6 degrees in the sum, (2 - z) * 1.8 degrees in its own diagram.
  EXPECT_NEAR(degreesOf(order.zero[1] - order.zero[0]), 3.6, 1e-4);
  EXPECT_NEAR(degreesOf(order.zero[0] - order.zero[2]), 3.6, 1e-4);
  EXPECT_NEAR(degreesOf(order.zeroDiagram[1] - order.zeroDiagram[0]), 3.6, 1e-4);
  EXPECT_NEAR(degreesOf(rotate.zeroDiagram[1] - rotate.zeroDiagram[0]), 0.9, 1e-4);
  EXPECT_FLOAT_EQ(order.zero[0], 0.2f);
}

TEST(SequenceVectorsModel, BalancedExampleGivesAStarWithItsLabels) {
  const Model m = fromExample(Example::Balanced);
  const PhaseSet p = SynthesizePhases(m, Concept::ReverseOrder, c);
  EXPECT_FLOAT_EQ(p.tip[0].x, c.x + S);
  EXPECT_FLOAT_EQ(p.tip[0].y, c.y);
  const double expectedDeg[3] = {0, 120, 240};   // display angles
  const char* labels[3] = {"0", "240", "120"};  // counterclockwise degrees
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    EXPECT_NEAR(p.R[k], S, 1e-3);
    EXPECT_NEAR(std::remainder(degreesOf(p.phi[k]) - expectedDeg[k], 360.0), 0, 1e-4);
    EXPECT_NEAR(LabelMagnitude(p.R[k]), 0.943, 1e-3);
    EXPECT_EQ(std::to_string(static_cast<int>(std::lround(LabelDegrees(p.phi[k])))), labels[k]);
  }
  // The chain passes through each component: here only the positive one has length.
  EXPECT_EQ(p.chain[1][1], p.tip[1]);
}

TEST(SequenceVectorsModel, PhaseToPhaseExample) {
  const Model m = fromExample(Example::PhaseToPhase);
  const PhaseSet p = SynthesizePhases(m, Concept::ReverseOrder, c);
  EXPECT_NEAR(p.R[0], 0, 0.01);
  EXPECT_NEAR(p.R[1], 739.1, 0.1);  // sqrt(3) x 426.75
  EXPECT_NEAR(p.R[2], 739.1, 0.1);
  EXPECT_NEAR(LabelMagnitude(p.R[1]), 0.82, 0.005);
  EXPECT_LT(p.tip[1].x, c.x - 739);  // B points left
  EXPECT_GT(p.tip[2].x, c.x + 739);  // C points right
  EXPECT_NEAR(p.tip[1].y, c.y, 0.01);
  EXPECT_TRUE(std::isfinite(p.phi[0]));
  // A (nearly) zero phase still has an angle within pi/2 .. 5pi/2.
  EXPECT_GE(p.phi[0], kPi / 2 - 1e-6);
  EXPECT_LE(p.phi[0], 5 * kPi / 2 + 1e-6);
}

TEST(SequenceVectorsModel, ConceptChangesOnlyTheNegativeComponents) {
  Model m = fromExample(Example::Unbalanced);
  m.L2 = 0;
  m.theta = 1.1f;
  const PhaseSet a = SynthesizePhases(m, Concept::ReverseOrder, c);
  const PhaseSet b = SynthesizePhases(m, Concept::ReverseRotate, c);
  for (int k = 0; k < 3; ++k) EXPECT_EQ(a.tip[k], b.tip[k]);
  m.L0 = 0;
  const PhaseSet star = SynthesizePhases(m, Concept::ReverseRotate, c);
  for (int k = 0; k < 3; ++k) EXPECT_NEAR(star.R[k], m.L1, 1e-3);
}

TEST(SequenceVectorsModel, PhaseAngleCoversVerticalAndBothSides) {
  struct Case {
    double dx, dy, tolerance, expected;
  };
  const Case cases[] = {
      {0, 10, 0.001, 5 * kPi / 2},          // down
      {0, 0, 0.001, 5 * kPi / 2},           // zero length counts as down
      {0.0009, -10, 0.001, 3 * kPi / 2},    // up, within the tolerance
      {0.0009, -10, 0.0001, std::atan(-10 / 0.0009) + 2 * kPi},  // phase C's finer tolerance
      {10, 0, 0.001, 2 * kPi},
      {-10, 0, 0.001, kPi},
      {-10, -10, 0.001, kPi + kPi / 4},
      {10, 10, 0.001, 2 * kPi + kPi / 4},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(testing::Message() << t.dx << ", " << t.dy);
    EXPECT_NEAR(PhaseAngle(t.dx, t.dy, t.tolerance), t.expected, 1e-5);
  }
}

TEST(SequenceVectorsModel, LabelDegreesGrowCounterclockwise) {
  struct Case {
    double phi, degrees;
  };
  const Case cases[] = {{2 * kPi, 0}, {kPi, 180}, {kPi / 2, 270}, {3 * kPi / 2, 90},
                        {5 * kPi / 2, 270}, {-kPi / 2, 90}, {2 * kPi + 0.01, 359.427}};
  for (const Case& t : cases) {
    SCOPED_TRACE(t.phi);
    EXPECT_NEAR(LabelDegrees(static_cast<float>(t.phi)), t.degrees, 0.01);
  }
  EXPECT_NEAR(LabelMagnitude(905), 1.0, 1e-6);
}

TEST(SequenceVectorsModel, FundamentalNeutralOpposesThePhaseSum) {
  const Model m = fromExample(Example::Unbalanced);
  const PhaseSet p = SynthesizePhases(m, Concept::ReverseOrder, c);
  double sx = 0, sy = 0;
  for (const Point& t : p.tip) {
    sx += t.x - c.x;
    sy += t.y - c.y;
  }
  const Neutral n = FundamentalNeutral(p.tip, c);
  EXPECT_NEAR(n.length, std::hypot(sx, sy), 0.01);
  EXPECT_GT(n.length, 100);  // three zero-sequence components of 170.7 nearly in line
  EXPECT_NEAR(n.length * std::cos(n.angle), -sx, 0.05);
  EXPECT_NEAR(n.length * std::sin(n.angle), -sy, 0.05);

  const PhaseSet balanced = SynthesizePhases(fromExample(Example::Balanced), Concept::ReverseOrder, c);
  EXPECT_NEAR(FundamentalNeutral(balanced.tip, c).length, 0, 0.01);
  // Straight down and straight up sums.
  const Neutral down = FundamentalNeutral({Point{c.x, c.y + 30}, c, c}, c);
  EXPECT_NEAR(down.angle, 3 * kPi / 2, 1e-6);  // points up
  const Neutral up = FundamentalNeutral({Point{c.x, c.y - 30}, c, c}, c);
  EXPECT_NEAR(up.angle, kPi / 2, 1e-6);
}

TEST(SequenceVectorsModel, AnalysisOfABalancedPositiveSet) {
  for (const double theta : {0.0, 0.7, -2.5, 3.0}) {
    SCOPED_TRACE(theta);
    const double L = 700;
    std::array<Point, 3> tips;
    for (int k = 0; k < 3; ++k) tips[k] = Advance(c, L, theta + k * kTurn / 3);
    const Analysis a = SequencesFromPhases(tips, c);
    EXPECT_NEAR(a.L1, L, 0.01);
    EXPECT_NEAR(a.L2, 0, 0.01);
    EXPECT_NEAR(a.L0, 0, 0.01);
    EXPECT_NEAR(a.theta, theta, 1e-4);
  }
}

TEST(SequenceVectorsModel, AnalysisRecoversASynthesisedSet) {
  // Without a zero sequence the reverse-order synthesis is undone exactly.
  Model m;
  m.L1 = 600;
  m.L2 = 250;
  m.delta2 = -1.2f;
  m.theta = 0.4f;
  const PhaseSet p = SynthesizePhases(m, Concept::ReverseOrder, c);
  const Analysis a = SequencesFromPhases(p.tip, c);
  EXPECT_NEAR(a.L1, 600, 0.02);
  EXPECT_NEAR(a.L2, 250, 0.02);
  EXPECT_NEAR(a.L0, 0, 0.02);
  EXPECT_NEAR(a.delta2, -1.2, 1e-4);
  EXPECT_NEAR(a.theta, 0.4, 1e-4);

  // A zero sequence comes back within the 3.6 degree fan it is drawn with.
  m.L0 = 300;
  m.delta0 = 2.0f;
  const Analysis z = SequencesFromPhases(SynthesizePhases(m, Concept::ReverseOrder, c).tip, c);
  EXPECT_NEAR(z.L0, 300 * (1 + 2 * std::cos(kTurn / 100)) / 3, 0.05);
  EXPECT_NEAR(z.delta0, 2.0, 0.02);  // the fan leaks a little into the positive sum
}

TEST(SequenceVectorsModel, AnalysisOfTipsOnTheCentreIsAllZero) {
  const Analysis a = SequencesFromPhases({c, c, c}, c);
  for (const float v : {a.L1, a.L2, a.L0}) EXPECT_EQ(v, 0);
  for (const float v : {a.delta2, a.delta0, a.theta}) EXPECT_TRUE(std::isfinite(v));
}

TEST(SequenceVectorsModel, RotationStaysWithinOneTurn) {
  Model m;
  Rotate(m);
  EXPECT_FLOAT_EQ(m.theta, kStep);
  for (int n = 0; n < 100000; ++n) {
    Rotate(m);
    ASSERT_GE(m.theta, -6.2831855f);
    ASSERT_LE(m.theta, 6.2831855f);
  }
  // 217 ticks make one turn.
  EXPECT_NEAR(217 * kStep, -kTurn, 1e-5);
  Model up;
  up.theta = 6.3f;
  up.step = 0.01f;
  Rotate(up);
  EXPECT_NEAR(up.theta, 6.31 - kTurn, 1e-5);
}

TEST(SequenceVectorsModel, Examples) {
  const ExampleSetting u = SettingOf(Example::Unbalanced);
  EXPECT_EQ(u.positive, 0.8);
  EXPECT_NEAR(u.negativeAngle, kPi / 7, 1e-8);
  EXPECT_NEAR(u.zeroAngle, kPi / 14, 1e-8);
  const ExampleSetting p = SettingOf(Example::PhaseToPhase);
  EXPECT_NEAR(p.theta, kPi / 2, 1e-7);
  EXPECT_EQ(p.negative, 0.5);
  EXPECT_FLOAT_EQ(MagnitudeScale(kPictureWidth), 853.5f);
}

}  // namespace
}  // namespace klarion::seqv
