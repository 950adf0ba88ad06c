/*
 * Tests the power triangle drawn on the square triangle surface of side S, and the tip drag that
 * drives the controls. The origin sits at (S/2, 1.05·S/2), and the tip lies 1000·kv·ki/1.2 twips
 * from it at the phase angle, measured upwards from the watts axis. Dragging the tip sets the
 * phase from the pointer's angle and ki from its distance, and kv takes over once ki reaches 1.2.
 * Further tests cover text layout, the twenty-sided grab ring, padding with blanks counted by
 * characters, extreme pointer positions and copying the triangle.
 */
#include "plot/shapes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "fixture.h"
#include "plot/calculations.h"

namespace klarion::fpf::fpftest {
namespace {

constexpr float S = kTriangleSize;
constexpr float kOx = S / 2;
constexpr float kOy = static_cast<float>(S / 2 * 1.05);

// Counts recorded lines of one colour, which is how the magenta and blue legs are detected.
int countLines(const RecordingBackend& r, Colour colour) {
  int n = 0;
  for (const DrawOp& l : r.lines()) n += l.colour == colour;
  return n;
}

// At load kv is 1 and ki 0.8, so the tip is 1000 × 0.8 / 1.2 ≈ 666.67 from the origin; dy is taken
// upwards, giving a positive angle.
TEST_F(FpfTest, TriangleAtLoad) {
  EXPECT_EQ(toy.TriangleOriginX, kOx);
  EXPECT_EQ(toy.TriangleOriginY, kOy);
  const float dx = toy.TriangleTipX - kOx, dy = kOy - toy.TriangleTipY;
  EXPECT_NEAR(std::hypot(dx, dy), 666.67, 0.05);
  EXPECT_NEAR(std::atan2(dy, dx), 0.3, 1e-5);  // above the axis

  // Lines 0.05 S apart go lower where the line above would share part of
  // its box with them; the power factor phrase rises clear of "VAR-".
  Font arial7;
  arial7.size = 7;
  const float line7 = RecordingBackend().lineHeight(arial7);
  // Each text line goes at its nominal y unless that would overlap the line above, in which case
  // it drops to one 7-point line height below that line.
  const float watts = std::max(0.15f * S, 0.1f * S + line7), var = std::max(0.2f * S, watts + line7);
  // The power factor phrase is placed at 0.83 S but rises to end just above "VAR-" at kOy + 1020,
  // and the assertion shows that this case applies here.
  const float varMinus = kOy + 1020, phrase = std::min(0.83f * S, varMinus - line7);
  ASSERT_GT(0.83f * S + line7, varMinus);  // at 0.83 S it would reach into "VAR-"
  const struct {
    const char* text;
    Colour colour;
    float x, y, size;
    bool bold;
  } texts[] = {
      {"228 Volt-Amps", colours::orange, 0.03f * S, 0.1f * S, 7, true},
      {"217 Watts", colours::blue, 0.03f * S, watts, 7, true},
      {"67 VAR", colours::magenta, 0.03f * S, var, 7, true},
      {"    Power Factor    ", colours::grey, kOx + 20, phrase, 7, true},
      {"0.96", colours::grey, kOx + 450, std::max(0.88f * S, phrase + line7), 7, true},
      {"      Power Triangle      ", colours::grey, 0.15f * S, 0.01f * S, 9, true},
      {"Watts+", colours::grey, kOx + 700, kOy, 6, false},
      {"Watts-", colours::grey, kOx - 1000, kOy, 6, false},
      {"VAR+", colours::grey, kOx - 150, kOy - 1140, 6, false},
      {"VAR-", colours::grey, kOx - 150, kOy + 1020, 6, false},
      {"    Grab me!    ", colours::grey, toy.TriangleTipX - 0.1f * S, toy.TriangleTipY - 0.09f * S, 7, false},
  };
  // Load values: 227.5 VA rounds to 228, watts are 217, and VAR is 227.5 × sin 0.3 ≈ 67.2, shown
  // as 67; the hint sits 0.1 S left of the tip and 0.09 S above it.
  for (const auto& e : texts) {
    SCOPED_TRACE(e.text);
    const DrawOp* op = findText(t(), e.text);
    ASSERT_TRUE(op);
    EXPECT_EQ(op->text, e.text);
    EXPECT_EQ(op->colour, e.colour);
    EXPECT_NEAR(op->x1, e.x, 0.01);
    EXPECT_NEAR(op->y1, e.y, 0.01);
    EXPECT_EQ(op->font.name, "Arial");
    EXPECT_EQ(op->font.size, e.size);
    EXPECT_EQ(op->font.bold, e.bold);
  }

  // Legs: the VAR leg down from the tip, then the watts leg back to the origin.
  const auto lines = t().lines();
  // Two axes, the two legs, the 21-line grab ring and the orange vector drawn last make 26 lines.
  ASSERT_EQ(lines.size(), 2u + 2 + 21 + 1);
  const DrawOp varLeg = lines[2], wattsLeg = lines[3], vector = lines.back();
  EXPECT_EQ(varLeg.colour, colours::magenta);
  EXPECT_FLOAT_EQ(varLeg.x1, toy.TriangleTipX);
  EXPECT_FLOAT_EQ(varLeg.y2, kOy);
  EXPECT_EQ(wattsLeg.colour, colours::blue);
  EXPECT_FLOAT_EQ(wattsLeg.x2, kOx);
  EXPECT_EQ(vector.colour, colours::orange);
  EXPECT_EQ(vector.width, 2);
  EXPECT_FLOAT_EQ(vector.x2, toy.TriangleTipX);
  EXPECT_FLOAT_EQ(vector.y2, toy.TriangleTipY);
  // Every triangle clear is matched by a refresh, and drawing yields to the host at least once.
  EXPECT_EQ(t().refreshCount, t().clearCount);
  EXPECT_GT(host.yields, 0);
}

TEST(PowerTriangle, GrabRingIsATwentySidedPolygon) {
  RecordingCanvas c(S, S);
  // The ring starts at angle zero, at (cx + r, cy), with a zero-length line to itself, and twenty
  // chords follow.
  DrawCircle(c, 1000, 500, 75, colours::grey, 1);
  const auto lines = c.record.lines();
  ASSERT_EQ(lines.size(), 21u);  // the first from the start point to itself
  EXPECT_NEAR(lines[0].x1, 1075, 1e-3);
  EXPECT_NEAR(lines[0].x2, 1075, 1e-3);
  for (std::size_t k = 1; k < lines.size(); ++k) {
    EXPECT_NEAR(std::hypot(lines[k].x2 - 1000, lines[k].y2 - 500), 75, 1e-3);
    EXPECT_FLOAT_EQ(lines[k].x1, lines[k - 1].x2);
    EXPECT_EQ(lines[k].width, 1);
    EXPECT_EQ(lines[k].colour, colours::grey);
  }
  // The last vertex is just short of a full turn: back at the start point.
  EXPECT_NEAR(lines.back().x2, 1075, 1e-2);
  EXPECT_NEAR(lines.back().y2, 500, 1e-2);
  EXPECT_EQ(c.foreColour, colours::grey);
}

TEST(PowerTriangle, PaddingAddsBlanksInPairsCountingCharacters) {
  const struct {
    const char* in;
    std::size_t min;
    const char* out;
  } cases[] = {
      {"Grab me!", 15, "    Grab me!    "},
      {"Power Factor", 20, "    Power Factor    "},
      {"Power Triangle", 25, "      Power Triangle      "},
      {"abc", 3, "abc"},
      {"abcdef", 3, "abcdef"},
      {"", 2, "  "},
      {"Größe", 7, " Größe "},  // five characters, seven bytes
      {"Мощность", 10, " Мощность "},
  };
  // Blanks go on both sides at once until the character count reaches min: "Grab me!" has 8
  // characters, so four pairs give 16 ≥ 15. UTF-8 text is counted by characters, so "Größe" needs
  // one pair to reach 7.
  for (const auto& c : cases) EXPECT_EQ(PadWithBlanks(c.in, c.min), c.out) << c.in;
}

TEST_F(FpfTest, TriangleEdgeReadings) {
  // At phase 0 the tip lies on the watts axis: no legs, 0 VAR and a power factor of 1.00. With ki
  // at 0 the tip falls on the origin and the power factor reads 0.00.
  host.phase.setPosition(0);
  EXPECT_FLOAT_EQ(toy.TriangleTipY, kOy);
  EXPECT_EQ(countLines(t(), colours::magenta) + countLines(t(), colours::blue), 0);
  EXPECT_EQ(findText(t(), "0 VAR")->text, "0 VAR");
  EXPECT_TRUE(findText(t(), "1.00"));

  host.ki.setPosition(0);
  EXPECT_TRUE(findText(t(), "0.00"));
  EXPECT_TRUE(findText(t(), "0 Volt-Amps"));
  EXPECT_FLOAT_EQ(toy.TriangleTipX, kOx);
}

TEST_F(FpfTest, GrabbingTheTip) {
  const float px = toy.TriangleTipX, py = toy.TriangleTipY;
  DragHandle& tip = toy.triangleHandle;
  // 75 twips or more from the tip starts nothing, but a (left-held) move still redraws.
  for (const auto& [dx, dy] : {std::pair{75.0f, 0.0f}, {0.0f, -80.0f}, {60.0f, 50.0f}}) {
    EXPECT_FALSE(tip.grab(px + dx, py + dy));
    EXPECT_FALSE(tip.dragging());
    EXPECT_TRUE(toy.GrabMeHint);
  }
  const int clears = t().clearCount, graphClears = g().clearCount;
  // A move without a grab returns false, yet the toy redraws both surfaces itself and leaves the
  // phase as it was.
  EXPECT_FALSE(tip.dragTo(kOx, kOy - 300));  // the toy has redrawn itself
  EXPECT_EQ(t().clearCount, clears + 1);
  EXPECT_EQ(g().clearCount, graphClears + 1);
  EXPECT_EQ(host.phase, 0.3);

  // At about 70.7 twips away the press is inside the radius, so the grab succeeds and turns the
  // hint off.
  EXPECT_TRUE(tip.grab(px + 50, py - 50));
  EXPECT_TRUE(tip.dragging());
  EXPECT_FALSE(toy.GrabMeHint);
  tip.dragTo(px + 50, py - 50);
  EXPECT_FALSE(findText(t(), "    Grab me!"));
  // The three control changes of a drag step cause a single redraw.
  EXPECT_EQ(t().clearCount, clears + 2);
}

TEST_F(FpfTest, DraggingTheTipSetsTheControls) {
  const struct {
    float x, y;
    double phase, kv, ki;
  } cases[] = {
      {kOx + 300, kOy - 400, std::atan2(400.0, 300.0), 1.0, 0.6},
      {kOx - 500, kOy + 200, std::atan2(-200.0, -500.0), 1.0, 1.2 * std::hypot(500, 200) / 1000},
      {kOx, kOy - 1100, 1.570795, 1.1, 1.2},  // above the origin; beyond the current range
      {kOx, kOy + 400, -1.570795, 1.0, 0.48},
  };
  toy.triangleHandle.grab(toy.TriangleTipX, toy.TriangleTipY);
  ASSERT_TRUE(toy.TriangleDragging);
  // Worked: (300, 400 up) is 500 away, so ki = 1.2 × 500 / 1000 = 0.6. A point 1100 straight up
  // needs kv·ki = 1.32, so ki stops at 1.2 and kv becomes 1.1.
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
    toy.triangleHandle.dragTo(c.x, c.y);
    EXPECT_NEAR(host.phase, c.phase, 1e-5);
    // The phase matches Calculations::AngleFromTo from the origin to the pointer, to float
    // precision.
    EXPECT_FLOAT_EQ(static_cast<float>(host.phase), Calculations::AngleFromTo(kOx, kOy, c.x, c.y));
    EXPECT_NEAR(host.kv, c.kv, 1e-5);
    EXPECT_NEAR(host.ki, c.ki, 1e-5);
    // The tip lands under the pointer.
    EXPECT_NEAR(toy.TriangleTipX, c.x, 0.1);
    EXPECT_NEAR(toy.TriangleTipY, c.y, 0.1);
  }
}

TEST_F(FpfTest, DragOntoTheNegativeSideGivesMostlyNegativePower) {
  toy.triangleHandle.grab(toy.TriangleTipX, toy.TriangleTipY);
  // A tip left of the VAR axis puts the phase beyond π/2, so most of each cycle's power is
  // negative and the triangle shows a minus sign.
  toy.triangleHandle.dragTo(kOx - 600, kOy - 150);
  EXPECT_GT(std::abs(host.phase), 1.5708);
  EXPECT_GT(toy.cycle.NegativeWatts, 10 * toy.cycle.PositiveWatts);
  EXPECT_LT(toy.cycle.TotalWatts, 0);
  EXPECT_EQ(findText(g(), "Total")->colour, colours::red);
  EXPECT_TRUE(findText(t(), "-"));
}

TEST_F(FpfTest, FarDragHoldsTheVoltageKnobAtItsLimit) {
  toy.triangleHandle.grab(toy.TriangleTipX, toy.TriangleTipY);
  // Pointer far outside: limited to 0.95 of the width and 0.05 of the height.
  toy.triangleHandle.dragTo(1e9f, -1e9f);
  EXPECT_EQ(host.ki, 1.2);
  EXPECT_EQ(host.kv, 1.2);
  EXPECT_NEAR(host.phase, Calculations::AngleFromTo(kOx, kOy, 0.95f * S, 0.05f * S), 1e-6);
  EXPECT_TRUE(std::isfinite(toy.cycle.TotalWatts) && std::isfinite(toy.cycle.VoltAmps));
  EXPECT_TRUE(std::isfinite(host.rmsVolts) && std::isfinite(host.rmsAmps));
  EXPECT_NEAR(host.rmsVolts, 1.2 * 229.81, 0.05);
  // The tip follows the knobs as they are, short of the pointer.
  EXPECT_NEAR(std::hypot(toy.TriangleTipX - kOx, toy.TriangleTipY - kOy), 1200, 0.1);
}

TEST_F(FpfTest, MouseUpAppliesThePositionAndEndsTheDrag) {
  toy.triangleHandle.grab(toy.TriangleTipX, toy.TriangleTipY);
  // A point on the watts axis 500 away gives phase 0 and ki 0.6; after release, control changes
  // redraw again and moves no longer set the controls.
  toy.triangleHandle.dragTo(kOx + 500, kOy);  // a left release is a last move
  toy.triangleHandle.release();
  EXPECT_FALSE(toy.TriangleDragging);
  EXPECT_EQ(host.phase, 0);
  EXPECT_NEAR(host.ki, 0.6, 1e-6);
  // Control changes recalculate again once the drag is over.
  const int clears = t().clearCount;
  host.kv.setPosition(0.5);
  EXPECT_EQ(t().clearCount, clears + 1);
  toy.triangleHandle.dragTo(kOx + 200, kOy);
  EXPECT_NEAR(host.ki, 0.6, 1e-6);
}

TEST_F(FpfTest, TriangleSurvivesAnyPointerPosition) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  // NaN, infinite, huge, off-surface and origin points each go through a grab, two moves and a
  // release, and the controls, the tip and the watts must stay finite.
  const std::pair<float, float> points[] = {{nan, 100}, {100, nan}, {-inf, inf}, {-1e30f, 1e30f},
                                            {-50, -50}, {kOx, kOy}};
  for (const auto& [x, y] : points) {
    toy.triangleHandle.grab(toy.TriangleTipX, toy.TriangleTipY);
    toy.triangleHandle.dragTo(x, y);
    toy.triangleHandle.dragTo(x, y);  // a left release is a last move
    toy.triangleHandle.release();
    SCOPED_TRACE(testing::Message() << x << ", " << y);
    EXPECT_FALSE(toy.TriangleDragging);
    EXPECT_TRUE(std::isfinite(host.phase) && std::isfinite(host.kv) && std::isfinite(host.ki));
    EXPECT_TRUE(std::isfinite(toy.TriangleTipX) && std::isfinite(toy.TriangleTipY));
    EXPECT_TRUE(std::isfinite(toy.cycle.TotalWatts));
  }
  // A press at NaN grabs nothing.
  toy.triangleHandle.grab(nan, nan);
  EXPECT_FALSE(toy.TriangleDragging);
}

TEST_F(FpfTest, DoubleClickCopiesTheTriangleAsItIs) {
  const int clears = t().clearCount, graphClears = g().clearCount;
  // The triangle is copied as drawn: the log shows clear, triangle and banner, and neither screen
  // surface is cleared.
  toy.TriangleDoubleClick();
  EXPECT_EQ(host.log, (std::vector<std::string>{"clear", "triangle", "banner"}));
  EXPECT_EQ(t().clearCount, clears);
  EXPECT_EQ(g().clearCount, graphClears);
}

}  // namespace
}  // namespace klarion::fpf::fpftest
