#include "plot/trail.h"

#include <gtest/gtest.h>

namespace klarion {
namespace {

struct AgeCase {
  int age;
  int width;      // with default width 2
  int lightened;  // channel value of grey (100, 100, 100) after TrailColor
};

// One colour channel of 100 gives a distinct result for every factor.
constexpr AgeCase kAges[] = {
    {-1, 2, 100},   {-200, 2, 100}, {0, 10, 240},   {1, 6, 233},    {7, 6, 233},
    {8, 5, 224},    {13, 5, 224},   {14, 4, 217},   {24, 4, 217},   {25, 3, 204},
    {37, 3, 204},   {38, 2, 178},   {49, 2, 178},   {50, 2, 164},   {64, 2, 164},
    {65, 2, 136},   {79, 2, 136},   {80, 2, 121},   {99, 2, 121},   {100, 2, 100},
    {599, 2, 100},  {600, 2, 108},  {1000, 2, 108},
};

TEST(Trail, WidthAndColourFollowTheAgeBehindTheHead) {
  const Colour grey100 = rgb(100, 100, 100);
  for (const AgeCase& c : kAges) {
    // Place the sample so that the sweep stays a valid 16-bit index.
    const std::int16_t sample = c.age >= 0 ? 1 : 300;
    const auto sweep = static_cast<std::int16_t>(sample + c.age);
    SCOPED_TRACE(c.age);
    EXPECT_EQ(TrailWidth(sample, sweep, 2), c.width);
    EXPECT_EQ(TrailColor(sample, sweep, grey100), rgb(c.lightened, c.lightened, c.lightened));
  }
}

TEST(Trail, DefaultWidthIsPassedThrough) {
  EXPECT_EQ(TrailWidth(10, 48, 7), 7);  // age 38
  EXPECT_EQ(TrailWidth(10, 5, 1), 1);   // ahead of the head
  EXPECT_EQ(TrailWidth(10, 47, 7), 3);  // age 37 ignores the default
}

TEST(Trail, LightenColor) {
  EXPECT_EQ(LightenColor(colours::white, 10), colours::white);
  EXPECT_EQ(LightenColor(colours::white, 1.05f), colours::white);
  EXPECT_EQ(LightenColor(colours::black, 10), rgb(230, 230, 230));
  EXPECT_EQ(LightenColor(colours::green, 10), rgb(230, 255, 230));
  // Channels stay apart: orange (255, 153, 51) at factor 2.
  EXPECT_EQ(LightenColor(colours::orange, 2), rgb(255, 204, 153));
  EXPECT_EQ(TrailColor(50, 50, colours::green), rgb(230, 255, 230));
}

}  // namespace
}  // namespace klarion
