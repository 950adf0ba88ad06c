#include "toys/harmonic_sequence/model.h"

#include <gtest/gtest.h>

#include <cmath>

#include "plot/trail.h"

namespace klarion::hseq {
namespace {

TEST(HarmonicSequenceModel, KnobGivesOddOrdersAndTheirSequences) {
  struct Case {
    double knob;
    int order;
    Sequence seq;
  };
  const Case cases[] = {
      {1, 3, Sequence::Zero},       {1.4, 3, Sequence::Zero},      {1.5, 5, Sequence::Negative},
      {2.49, 5, Sequence::Negative}, {3, 7, Sequence::Positive},   {4, 9, Sequence::Zero},
      {5, 11, Sequence::Negative},  {6, 13, Sequence::Positive},   {7, 15, Sequence::Zero},
      {8, 17, Sequence::Negative},  {9, 19, Sequence::Positive},   {10, 21, Sequence::Zero},
      {11, 23, Sequence::Negative}, {12, 25, Sequence::Positive},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.knob);
    const int h = HarmonicOrderFromKnob(c.knob);
    EXPECT_EQ(h, c.order);
    EXPECT_EQ(SequenceOf(h), c.seq);
    const float step = HarmonicStepFor(h);
    EXPECT_FLOAT_EQ(std::abs(step), static_cast<float>(0.0125 * h));
    EXPECT_EQ(step > 0, c.seq == Sequence::Negative);
  }
}

TEST(HarmonicSequenceModel, ShortTailAgeBands) {
  struct Case {
    int age;
    int width;
    float factor;  // 0: colour unchanged
  };
  const Case cases[] = {{-1, 2, 0},  {0, 10, 10},  {1, 6, 7},   {3, 6, 7},   {4, 5, 5},
                        {6, 5, 5},   {7, 4, 3},    {11, 4, 3},  {12, 3, 1.5f}, {18, 3, 1.5f},
                        {19, 2, 0},  {200, 2, 0}};
  const std::int16_t sweep = 100;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.age);
    const auto i = static_cast<std::int16_t>(sweep - c.age);
    EXPECT_EQ(SequenceTrailWidth(i, sweep, 2), c.width);
    EXPECT_EQ(SequenceTrailColor(i, sweep, colours::blue),
              c.factor == 0 ? colours::blue : LightenColor(colours::blue, c.factor));
  }
  EXPECT_EQ(SequenceTrailColor(100, 100, colours::red), rgb(255, 230, 230));
}

TEST(HarmonicSequenceModel, LayoutOfTheSurface) {
  const Layout l = Layout::ForSurface(kGraphsWidth, kGraphsHeight);
  const double ph = 0.95 * 0.25 * 8055;
  EXPECT_NEAR(l.g.ph, ph, 1e-3);
  EXPECT_NEAR(l.upper.top, 0.05 * ph, 1e-3);
  EXPECT_NEAR(l.upper.bottom, 1.05 * ph, 1e-3);
  EXPECT_NEAR(l.lower.top, 1.2 * ph, 1e-3);
  EXPECT_NEAR(l.lower.bottom, 2.2 * ph, 1e-3);
  EXPECT_NEAR(l.g.left, 91.05, 1e-3);
  EXPECT_NEAR(l.g.gw, 8922.9, 1e-2);
  EXPECT_NEAR(l.insetX, 6373.5, 1e-3);
  EXPECT_NEAR(l.insetY, 6041.25, 1e-3);
  EXPECT_NEAR(l.r, 1365.75, 1e-3);
}

TEST(HarmonicSequenceModel, TracesOfFundamentalAndHarmonic) {
  const Layout l = Layout::ForSurface(kGraphsWidth, kGraphsHeight);
  const double ph = l.g.ph;
  const Traces t = ComputeTraces(l, 5, Sequence::Negative);
  // Phase A peaks a quarter cycle in (sample 64), 0.7 of the half height up.
  EXPECT_NEAR(t.upper[0][64], l.upper.mid() - 0.7 * ph / 2, 0.01);
  // Phase B lags a third of a cycle: its peak is 85.3 samples later.
  EXPECT_NEAR(t.upper[1][64 + 85], l.upper.mid() - 0.7 * ph / 2 * std::sin(6.28318 * (149 / 256.0 - 1 / 3.0)),
              0.01);
  // The harmonic at sample i uses h times the angle of the fundamental.
  for (int i : {1, 37, 128, 256})
    for (int k = 0; k < 3; ++k)
      EXPECT_NEAR(t.lower[k][i],
                  l.lower.mid() - 0.4 * ph / 2 * std::sin(5 * (6.28318 * i / 256 - 6.28318 * k / 3)),
                  0.01);

  // Zero sequence: three identical shapes stepped 0.03 ph apart.
  const Traces z = ComputeTraces(l, 9, Sequence::Zero);
  for (int i : {5, 100, 200}) {
    EXPECT_NEAR(z.lower[1][i] - z.lower[0][i], 0.03 * ph, 0.05);
    EXPECT_NEAR(z.lower[2][i] - z.lower[0][i], 0.06 * ph, 0.05);
  }
  // No offset otherwise.
  const Traces p = ComputeTraces(l, 7, Sequence::Positive);
  EXPECT_NEAR(p.lower[1][128], l.lower.mid() - 0.4 * ph / 2 * std::sin(7 * (6.28318 / 2 - 6.28318 / 3)), 0.01);
}

TEST(HarmonicSequenceModel, RotationDrivesTheSweepHeadAndWrapsWithinOneTurn) {
  Rotation r;
  StepRotation(r, HarmonicStepFor(7), Sequence::Positive, false);
  EXPECT_FLOAT_EQ(r.FundamentalAngle, static_cast<float>(6.28318 - 0.0125));
  EXPECT_EQ(r.SweepIndex, 1);  // 256 - 6.27068 / 6.28318 * 256 = 0.509
  EXPECT_FLOAT_EQ(r.HarmonicAngle, static_cast<float>(6.28318 - 7 * 0.0125));

  // Half a turn on, the head is in the middle of the panels.
  Rotation half;
  half.FundamentalAngle = 3.15409f;
  StepRotation(half, 0, Sequence::Positive, false);
  EXPECT_EQ(half.SweepIndex, 128);

  // Thousands of ticks stay within one turn and keep the head on the panels.
  for (int n = 0; n < 5000; ++n) {
    StepRotation(r, HarmonicStepFor(25), Sequence::Positive, false);
    ASSERT_GE(r.FundamentalAngle, 0);
    ASSERT_LE(r.FundamentalAngle, 6.28318f);
    ASSERT_GE(r.HarmonicAngle, 0);
    ASSERT_LE(r.HarmonicAngle, 6.28318f);
    ASSERT_GE(r.SweepIndex, 0);
    ASSERT_LE(r.SweepIndex, 256);
  }
}

TEST(HarmonicSequenceModel, NegativeSequenceTurnsBackwardsOnlyUnderReverseRotation) {
  const float step = HarmonicStepFor(5);
  Rotation wrong, right;
  wrong.HarmonicAngle = right.HarmonicAngle = 1.0f;
  StepRotation(wrong, step, Sequence::Negative, false);
  StepRotation(right, step, Sequence::Negative, true);
  EXPECT_FLOAT_EQ(wrong.HarmonicAngle, 1.0625f);  // clockwise on the screen
  EXPECT_FLOAT_EQ(right.HarmonicAngle, 0.9375f);  // counterclockwise, with the fundamental
  // The option does not touch positive or zero sequence.
  Rotation pos;
  pos.HarmonicAngle = 1.0f;
  StepRotation(pos, HarmonicStepFor(3), Sequence::Zero, true);
  EXPECT_FLOAT_EQ(pos.HarmonicAngle, 0.9625f);
}

TEST(HarmonicSequenceModel, InsetVectors) {
  const Layout l = Layout::ForSurface(kGraphsWidth, kGraphsHeight);
  Rotation r;
  r.FundamentalAngle = 0;
  r.HarmonicAngle = 0;

  auto angleOf = [&](const Stroke& s) { return std::atan2(s.y2 - l.insetY, s.x2 - l.insetX); };
  auto length = [&](const Stroke& s) { return std::hypot(s.x2 - s.x1, s.y2 - s.y1); };

  const Inset pos = ComputeInset(l, r, Sequence::Positive, true);
  const Colour rybc[3] = {colours::red, colours::yellow, colours::blue};
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(pos.fundamental[k].colour, rybc[k]);
    EXPECT_EQ(pos.fundamental[k].width, 4);
    EXPECT_NEAR(length(pos.fundamental[k]), l.r, 0.01);
    EXPECT_EQ(pos.fundamentalTips[k].width, 8);
    EXPECT_NEAR(length(pos.fundamentalTips[k]), 0.05 * l.r, 0.01);
    EXPECT_NEAR(pos.fundamentalTips[k].x1, l.insetX + 0.95 * l.r * std::cos(6.28318 * k / 3), 0.01);
    EXPECT_EQ(pos.harmonic[k].width, 2);
    EXPECT_NEAR(length(pos.harmonic[k]), 0.6 * l.r, 0.01);
    EXPECT_EQ(pos.harmonicTips[k].width, 4);
    EXPECT_NEAR(length(pos.harmonicTips[k]), 0.03 * l.r, 0.01);
    EXPECT_EQ(pos.harmonic[k].colour, rybc[k]);
    EXPECT_EQ(pos.harmonicTips[k].colour, rybc[k]);
  }
  // Display angle: phase B 120 degrees clockwise from A, i.e. down-left on the screen.
  EXPECT_NEAR(angleOf(pos.fundamental[1]), 6.28318 / 3, 1e-4);
  EXPECT_GT(pos.fundamental[1].y2, l.insetY);

  // Negative sequence in reverse order: second vector blue, third yellow.
  const Inset neg = ComputeInset(l, r, Sequence::Negative, true);
  EXPECT_EQ(neg.harmonic[1].colour, colours::blue);
  EXPECT_EQ(neg.harmonic[2].colour, colours::yellow);
  EXPECT_EQ(neg.harmonicTips[1].colour, colours::blue);
  const Inset negWrong = ComputeInset(l, r, Sequence::Negative, false);
  EXPECT_EQ(negWrong.harmonic[1].colour, colours::yellow);
  EXPECT_EQ(negWrong.harmonic[2].colour, colours::blue);

  // Zero sequence: fanned 0.05 rad apart.
  const Inset zero = ComputeInset(l, r, Sequence::Zero, true);
  EXPECT_NEAR(angleOf(zero.harmonic[1]), 0.05, 1e-4);
  EXPECT_NEAR(angleOf(zero.harmonic[2]), 0.10, 1e-4);
  EXPECT_EQ(zero.harmonic[1].colour, colours::yellow);
}

}  // namespace
}  // namespace klarion::hseq
