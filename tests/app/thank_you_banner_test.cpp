#include "app/thank_you_banner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace klarion {
namespace {

// An index window 12000 x 8000 twips at (1500, 900).
constexpr TwipsRect kIndex{1500, 900, 12000, 8000};

// Ticks until the banner has grown; returns how many it took.
int growFully(ThankYouBanner& b, const TwipsRect& index) {
  int ticks = 0;
  while (b.Growing && ticks < 1000) {
    EXPECT_TRUE(b.Tick(index));
    ++ticks;
  }
  return ticks;
}

TEST(ThankYouBanner, StartsAtTheIndexWindowsTopWithNoSize) {
  ThankYouBanner b;
  b.Shrinking = true;
  b.window = {1, 2, 300, 400};
  b.Start(kIndex);
  EXPECT_EQ(b.PosX, 2300);
  EXPECT_EQ(b.PosY, 900);
  EXPECT_EQ(b.StepX, 100);
  EXPECT_EQ(b.StepY, 20);
  EXPECT_EQ(b.window.width, 0);
  EXPECT_EQ(b.window.height, 0);
  EXPECT_TRUE(b.Growing);
  EXPECT_FALSE(b.Moving);
  EXPECT_FALSE(b.Shrinking);
}

TEST(ThankYouBanner, DoesNothingBeforeItIsStarted) {
  ThankYouBanner b;
  b.window = {10, 20, 30, 40};
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(b.Tick(kIndex));
  EXPECT_EQ(b.window.left, 10);
  EXPECT_EQ(b.window.width, 30);
}

TEST(ThankYouBanner, GrowsInPlaceThenStartsMoving) {
  ThankYouBanner b;
  b.Start(kIndex);
  ASSERT_TRUE(b.Tick(kIndex));
  // 0 + 6000 * 0.05 + 5 and 0 + 1000 * 0.05 + 1.
  EXPECT_FLOAT_EQ(b.window.width, 305);
  EXPECT_FLOAT_EQ(b.window.height, 51);
  EXPECT_EQ(b.window.left, 2300);
  EXPECT_EQ(b.window.top, 900);
  ASSERT_TRUE(b.Tick(kIndex));
  EXPECT_FLOAT_EQ(b.window.width, 305 + (6000 - 305) * 0.05f + 5);

  const int ticks = growFully(b, kIndex);
  EXPECT_GT(ticks, 10);
  EXPECT_GE(b.window.width, 6000);
  EXPECT_GE(b.window.height, 1000);
  EXPECT_TRUE(b.Moving);
  // The tick that ends the growth already moves: placed at (PosX, PosY), then stepped.
  EXPECT_EQ(b.window.left, 2300);
  EXPECT_EQ(b.PosX, 2400);
  EXPECT_EQ(b.PosY, 920);
}

TEST(ThankYouBanner, BouncesBetweenTheIndexWindowsEdgesWhileDropping) {
  ThankYouBanner b;
  b.Start(kIndex);
  growFully(b, kIndex);
  const float width = b.window.width;
  const float height = b.window.height;
  float lastLeft = b.window.left;
  float lastTop = b.window.top;
  bool reversedRight = false, reversedLeft = false;
  while (b.Moving) {
    ASSERT_TRUE(b.Tick(kIndex));
    if (!b.Moving) break;
    EXPECT_FLOAT_EQ(b.window.top - lastTop, 20);
    EXPECT_FLOAT_EQ(std::abs(b.window.left - lastLeft), 100);
    // Placed within the index window's edges, give or take the step that bounces.
    EXPECT_GE(b.window.left, kIndex.left - 100);
    EXPECT_LE(b.window.left + width, kIndex.left + kIndex.width + 100);
    if (b.window.left < lastLeft) reversedRight = true;
    if (reversedRight && b.window.left > lastLeft) reversedLeft = true;
    lastLeft = b.window.left;
    lastTop = b.window.top;
  }
  EXPECT_TRUE(reversedRight);
  EXPECT_TRUE(reversedLeft);
  // It stops moving once its next place would pass the index window's
  // bottom, and starts shrinking in the same tick.
  EXPECT_TRUE(b.Shrinking);
  EXPECT_GT(b.PosY + height, kIndex.top + kIndex.height);
  EXPECT_LE(lastTop + 20 + height, kIndex.top + kIndex.height + 20);
  EXPECT_FLOAT_EQ(b.window.height, height * 0.9f);
}

TEST(ThankYouBanner, ShrinksTowardsItsCentreThenKeepsAskingToHide) {
  ThankYouBanner b;
  b.Start(kIndex);
  b.Growing = false;
  b.Shrinking = true;
  b.window = {3000, 2000, 6000, 1000};
  ASSERT_TRUE(b.Tick(kIndex));
  EXPECT_FLOAT_EQ(b.window.left, 3300);
  EXPECT_FLOAT_EQ(b.window.top, 2050);
  EXPECT_FLOAT_EQ(b.window.width, 5400);
  EXPECT_FLOAT_EQ(b.window.height, 900);
  int ticks = 1;
  while (b.Tick(kIndex)) {
    ASSERT_LT(++ticks, 1000);
    EXPECT_NEAR(b.window.left + b.window.width / 2, 6000, 0.01);
    EXPECT_NEAR(b.window.top + b.window.height / 2, 2500, 0.01);
  }
  EXPECT_LE(std::min(b.window.width, b.window.height), 20);
  EXPECT_FALSE(b.Tick(kIndex));
  EXPECT_FALSE(b.Tick(kIndex));
  b.Start(kIndex);
  EXPECT_TRUE(b.Tick(kIndex));
}

TEST(ThankYouBanner, FollowsTheIndexWindowWhenItMoves) {
  ThankYouBanner b;
  b.Start(kIndex);
  growFully(b, kIndex);
  const TwipsRect moved{20000, 5000, 12000, 8000};
  // Far right of the moved window's left edge: it turns back at once.
  ASSERT_TRUE(b.Tick(moved));
  EXPECT_EQ(b.StepX, -100);
  const float height = b.window.height;
  while (b.Moving) ASSERT_TRUE(b.Tick(moved));
  // It drops to the moved window's bottom, not the old one's.
  EXPECT_GT(b.PosY + height, moved.top + moved.height);
  EXPECT_LE(b.PosY + height, moved.top + moved.height + 20);
}

TEST(ThankYouBanner, FinishesWhereverTheIndexWindowIs) {
  const struct {
    const char* where;
    TwipsRect index;
  } cases[] = {
      {"off-screen above and left", {-60000, -60000, 12000, 8000}},
      {"minimised to a small bar", {-32000, -32000, 2400, 450}},
      {"narrower than the banner", {0, 0, 3000, 8000}},
      {"no size at all", {500, 500, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.where);
    ThankYouBanner b;
    b.Start(c.index);
    int ticks = 0;
    while (b.Tick(c.index)) ASSERT_LT(++ticks, 5000);
    EXPECT_FALSE(b.Growing || b.Moving);
  }
}

}  // namespace
}  // namespace klarion
