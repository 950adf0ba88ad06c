#include "toys/flicker/model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace klarion::flicker {
namespace {

TEST(FlickerModel, StepAdvancesThePhaseAndSetsTheGrey) {
  State st;
  const Step step = TimerTick(st, 55, 12);
  const float phase = static_cast<float>(3.14159 / 8);
  EXPECT_EQ(st.FlickerPhase, phase);
  EXPECT_EQ(step.depth, 55);
  const int g = static_cast<int>(std::floor(255 - 0.55 * 127.5 * (std::sin(phase) + 1)));
  EXPECT_EQ(step.grey, g);
  EXPECT_EQ(step.colour, rgb(g, g, g));
}

TEST(FlickerModel, DepthZeroStaysWhiteAtEveryRate) {
  for (double speed : {4.0, 9.3, 16.0}) {
    State st;
    for (int k = 0; k < 100; ++k) ASSERT_EQ(TimerTick(st, 0, speed).colour, colours::white);
  }
}

TEST(FlickerModel, FullDepthSwingsFromBlackToWhite) {
  State st;
  int lo = 255, hi = 0;
  for (int k = 0; k < 8; ++k) {  // one swing at the fastest rate
    const int g = TimerTick(st, 100, 16).grey;
    lo = std::min(lo, g);
    hi = std::max(hi, g);
  }
  EXPECT_EQ(lo, 0);
  EXPECT_GE(hi, 254);
}

TEST(FlickerModel, DepthRoundsHalfToEvenRateStaysUnrounded) {
  struct Case {
    double position;
    int depth;
  };
  for (const Case c : {Case{54.5, 54}, Case{55.5, 56}, Case{0.5, 0}, Case{99.6, 100}}) {
    State st;
    EXPECT_EQ(TimerTick(st, c.position, 12).depth, c.depth) << c.position;
  }
  State st;
  TimerTick(st, 55, 12.5);
  EXPECT_EQ(st.FlickerPhase, static_cast<float>(3.14159 / 7.5));
}

TEST(FlickerModel, PhaseWrapsOnlyAfterPassingSixHalfTurns) {
  State st;
  st.FlickerPhase = 18.6f;
  TimerTick(st, 55, 4);  // + 0.19634937: 18.796, not past the wrap
  EXPECT_GT(st.FlickerPhase, 18.7f);
  TimerTick(st, 55, 4);  // 18.993: past it
  EXPECT_EQ(st.FlickerPhase, 0);
  // At depth 100 the restart at phase 0 gives the mid grey.
  st.FlickerPhase = 18.84f;
  EXPECT_EQ(TimerTick(st, 100, 16).grey, 127);
}

TEST(FlickerModel, OutOfRangePositionsAreHeldToTheSliderLimits) {
  State st;
  const Step s = TimerTick(st, 250, 20);
  EXPECT_TRUE(std::isfinite(st.FlickerPhase));
  EXPECT_EQ(st.FlickerPhase, static_cast<float>(3.14159 / 4));
  EXPECT_GE(s.grey, 0);
  EXPECT_LE(s.grey, 255);
}

TEST(FlickerRate, FifteenMillisecondTicksGiveTwoToEightHertz) {
  EXPECT_EQ(StepsPerSwing(4), 32);
  EXPECT_EQ(StepsPerSwing(16), 8);
  EXPECT_NEAR(SwingRateHz(4, 0.015), 2.083, 1e-3);
  EXPECT_NEAR(SwingRateHz(16, 0.015), 8.333, 1e-3);
  EXPECT_NEAR(SwingRateHz(12, 0.010), 6.25, 1e-9);
  EXPECT_EQ(SwingRateHz(12, 0), 0);
}

TEST(FlickerRate, TickPeriodFollowsTheRealTicksAndIgnoresPauses) {
  TickPeriod p(0.015);
  EXPECT_EQ(p.seconds(), 0.015);
  double t = 100;
  for (int k = 0; k < 400; ++k) p.tick(t += 0.010);
  EXPECT_NEAR(p.seconds(), 0.010, 1e-6);
  p.tick(t += 5);  // hidden for five seconds
  EXPECT_NEAR(p.seconds(), 0.010, 1e-6);
  for (int k = 0; k < 50; ++k) p.tick(t += 1e-5);  // steps driven by hand
  EXPECT_NEAR(p.seconds(), 0.010, 1e-6);
  p.reset();
  EXPECT_EQ(p.seconds(), 0.015);
}

}  // namespace
}  // namespace klarion::flicker
