/*
 * Checks AngleFromTo, the angle in radians from one point to another, and NormalizeAngle, which
 * folds any angle into the half turn either side of zero, against tables of worked values; each
 * loop traces its inputs so that a failing row names itself.
 */
#include "plot/calculations.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace klarion {
namespace {

using Calculations::AngleFromTo;
using Calculations::NormalizeAngle;

struct AngleCase {
  float x1, y1, x2, y2;
  float angle;
};

// Angles run with y pointing down, as on screen: a point straight above (negative y) gives
// +1.570795, one straight below gives -1.570795, and coincident points come out like a point
// straight below.
constexpr AngleCase kAngles[] = {
    {0, 0, 0, 0, -1.570795f},  // coincident points
    {0, 0, 10, 0, 0},
    {0, 0, -10, 0, 3.14159f},
    {0, 0, 0, -10, 1.570795f},
    {0, 0, 0, 10, -1.570795f},
    {0, 0, 10, -10, 0.785398f},
    {0, 0, -10, -10, 2.356192f},
    {0, 0, -10, 10, -2.356192f},
    {5, 5, 5.0009f, 0, 1.570795f},  // offset below 0.001 counts as vertical
    {5, 5, 5.0009f, 10, -1.570795f},
};

TEST(Calculations, AngleFromTo) {
  for (const AngleCase& c : kAngles) {
    SCOPED_TRACE(testing::Message() << "(" << c.x1 << ", " << c.y1 << ") to (" << c.x2 << ", "
                                    << c.y2 << ")");
    EXPECT_NEAR(AngleFromTo(c.x1, c.y1, c.x2, c.y2), c.angle, 1e-5);
  }
}

TEST(Calculations, AngleFromToStaysInRangeNearTheNegativeXAxis) {
  // Just below the -x axis: the arctangent plus a half turn must wrap to the negative side.
  const float a = AngleFromTo(0, 0, -10, 0.001f);
  EXPECT_LT(a, 0);
  EXPECT_GE(a, -3.14159f);
}

// Outside the half turn whole turns of 6.28318 are removed: 7 becomes 0.71682, 10 loses two turns
// to reach -2.56636, and 3.1416, just past the bound 3.14159, becomes about -3.14158.
TEST(Calculations, NormalizeAngle) {
  const struct {
    float in, out;
  } cases[] = {{7, 0.71682f},          {-4, 2.28318f},      {10, -2.56636f},
               {3.14159f, 3.14159f},   {-3.14159f, -3.14159f}, {0, 0},
               {3.1416f, 3.1416f - 6.28318f}, {-3.1416f, -3.1416f + 6.28318f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_NEAR(NormalizeAngle(c.in), c.out, 1e-5);
  }
  // The half-turn bounds themselves come back bit for bit.
  EXPECT_EQ(NormalizeAngle(3.14159f), 3.14159f);
  EXPECT_EQ(NormalizeAngle(-3.14159f), -3.14159f);
}

// Very large inputs must still land inside the half turn, while infinity and NaN come back as NaN.
TEST(Calculations, NormalizeAngleEndsForHugeAndNonFiniteAngles) {
  for (float a : {1e6f, -1e6f, 1e30f, -3e38f}) {
    SCOPED_TRACE(a);
    const float r = NormalizeAngle(a);
    EXPECT_GE(r, -3.14159f);
    EXPECT_LE(r, 3.14159f);
  }
  EXPECT_TRUE(std::isnan(NormalizeAngle(std::numeric_limits<float>::infinity())));
  EXPECT_TRUE(std::isnan(NormalizeAngle(std::numeric_limits<float>::quiet_NaN())));
}

}  // namespace
}  // namespace klarion
