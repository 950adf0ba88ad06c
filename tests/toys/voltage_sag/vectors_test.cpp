#include "toys/voltage_sag/vectors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "plot/recording_canvas.h"
#include "plot/shapes.h"

namespace klarion::sag {
namespace {

constexpr float kCentre = 1056;

const DrawOp* findText(const RecordingBackend& r, const std::string& text) {
  for (const DrawOp& op : r.ops())
    if (op.kind == DrawOp::Kind::Text && op.text == text) return &op;
  return nullptr;
}

// Lines of one circle as the shared routine draws it.
std::size_t circleLines() {
  RecordingCanvas c(100, 100);
  DrawCircle(c, 50, 50, 20, colours::white, 1);
  return c.record.lines().size();
}
const std::size_t kC = circleLines();

std::vector<DrawOp> linesOf(const RecordingBackend& r, Colour colour) {
  std::vector<DrawOp> out;
  for (const DrawOp& op : r.lines())
    if (op.colour == colour) out.push_back(op);
  return out;
}

TEST(SagVectors, ScreenAngleGrowsClockwise) {
  const struct { float x, y, want; } cases[] = {
      {2000, 1056, 0},          {1056, 2000, 1.570795f},  {1056, 100, -1.570795f},
      {100, 1056, 3.14159f},    {1056, 1056, -1.570795f}, {1056.0005f, 1500, 1.570795f},
      {2000, 2000, 0.785398f},  {100, 100, -2.356192f},   {100, 2012, 2.356192f}};
  for (const auto& c : cases)
    EXPECT_NEAR(ScreenAngle(c.x, c.y, kCentre, kCentre), c.want, 2e-6) << c.x << "," << c.y;
}

TEST(SagVectors, ArrowHasTwoHookedBarbs) {
  RecordingCanvas c(kVectorsSize, kVectorsSize);
  DrawVector(c, 100, 200, 1000, 0, colours::red, 2);
  const auto lines = c.record.lines();
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_FLOAT_EQ(lines[0].x2, 1100);
  EXPECT_FLOAT_EQ(lines[0].y2, 200);
  // Barb length 70 (5 % of 1000 is below the minimum); each barb bends away from the shaft.
  const double a = 3.14159 - 3.14159 / 20, b = 3.14159 - 3.14159 / 7;
  EXPECT_NEAR(lines[1].x2, 1100 + 70 * std::cos(a), 1e-3);
  EXPECT_NEAR(lines[1].y2, 200 + 70 * std::sin(3.14159 / 20), 1e-3);
  EXPECT_NEAR(lines[2].x2, lines[1].x2 + 70 * std::cos(b), 1e-3);
  EXPECT_NEAR(lines[2].y2, lines[1].y2 + 70 * std::sin(b), 1e-3);
  EXPECT_NEAR(lines[3].y2, 200 - 70 * std::sin(3.14159 / 20), 1e-3);
  EXPECT_NEAR(lines[4].y2, lines[3].y2 - 70 * std::sin(b), 1e-3);
  for (const DrawOp& l : lines) EXPECT_TRUE(l.colour == colours::red && l.width == 2);

  RecordingCanvas d(kVectorsSize, kVectorsSize);
  DrawVectorFromTo(d, 0, 0, 0, 2000, colours::blue, 1);  // straight down, 5 % barbs = 100
  const auto ft = d.record.lines();
  ASSERT_EQ(ft.size(), 5u);
  EXPECT_NEAR(ft[1].x1, 0, 1e-3);
  EXPECT_NEAR(ft[1].y1, 2000, 1e-3);
  EXPECT_NEAR(std::hypot(ft[1].x2 - ft[1].x1, ft[1].y2 - ft[1].y1), 100, 1e-2);
  EXPECT_LT(ft[1].y2, 2000);
}

struct Picture {
  DipDefinition dip = DefaultDip();
  VectorPicture in;
  RecordingCanvas c{kVectorsSize, kVectorsSize};
  std::array<Point, 3> tips{};
  const RecordingBackend& draw() {
    in.dip = &dip;
    DrawVectorPicture(c, in, tips);
    return c.record;
  }
};

TEST(SagVectors, SinglePhaseDrawsOnlyPhasorAWithItsLabel) {
  Picture p;
  const RecordingBackend& r = p.draw();
  EXPECT_EQ(r.background, colours::black);
  EXPECT_EQ(r.texts(), std::vector<std::string>{"0.70 , 000"});
  const DrawOp* label = findText(r, "0.70 , 000");
  EXPECT_FLOAT_EQ(label->x1, 0.6f * kVectorsSize);
  EXPECT_FLOAT_EQ(label->y1, 0.01f * kVectorsSize);
  EXPECT_EQ(label->colour, colours::red);
  EXPECT_EQ(label->font.name, "Arial");
  EXPECT_EQ(label->font.size, 7);
  EXPECT_NEAR(p.tips[PhaseA].x, kCentre + 630, 1e-3);
  EXPECT_NEAR(p.tips[PhaseA].y, kCentre, 1e-3);

  // Reference: 3 ticks, a 20-sided circle and a 3-sided triangle, dark grey.
  const auto ref = linesOf(r, rgb(96, 96, 96));
  ASSERT_EQ(ref.size(), 6 + kC);
  // The tick at 120 degrees runs from radius 900 to 750, above the centre (mathematical angle).
  EXPECT_NEAR(ref[1].y1, kCentre - 900 * std::sin(6.28318 / 3), 1e-2);
  EXPECT_NEAR(ref[1].y2, kCentre - 750 * std::sin(6.28318 / 3), 1e-2);
  EXPECT_NEAR(ref[1].x2, kCentre - 375, 1e-2);
  // Phasor A: shaft + 4 barb segments + 1 degree sign of 20 segments; its tip circle in silver.
  EXPECT_EQ(linesOf(r, colours::red).size(), 5 + kC);
  EXPECT_EQ(linesOf(r, rgb(192, 192, 192)).size(), kC);
  const auto red = linesOf(r, colours::red);
  EXPECT_EQ(red[0].width, 2);
  // Degree sign 675 twips right of the label start, 30 below its top, radius 20.
  EXPECT_NEAR(red[5].x1, 0.6 * kVectorsSize + 675 + 20, 1e-2);
  EXPECT_NEAR(red[5].y1, 0.01 * kVectorsSize + 30, 1e-2);
}

TEST(SagVectors, ThreePhaseLabelsAndPhaseToPhaseVectors) {
  Picture p;
  p.in.threePhase = true;
  const RecordingBackend& r = p.draw();
  EXPECT_EQ(r.texts(), (std::vector<std::string>{"0.70 , 000", "1.00 , -120", "1.00 , 120"}));
  // At 0.01, 0.08 and 0.15 of the height, or lower where the label above
  // would share part of its line box with it.
  Font arial7;
  arial7.size = 7;
  const float line = RecordingBackend().lineHeight(arial7);
  const DrawOp* a = findText(r, "0.70 , 000");
  const DrawOp* b = findText(r, "1.00 , -120");
  const DrawOp* c = findText(r, "1.00 , 120");
  EXPECT_FLOAT_EQ(a->y1, 0.01f * kVectorsSize);
  EXPECT_FLOAT_EQ(b->y1, std::max(0.08f * kVectorsSize, a->y1 + line));
  EXPECT_FLOAT_EQ(c->y1, std::max(0.15f * kVectorsSize, b->y1 + line));
  EXPECT_EQ(b->colour, colours::yellow);
  // A negative degree value moves the sign to 725 twips.
  const auto yellow = linesOf(r, colours::yellow);
  EXPECT_NEAR(yellow[5].x1, 0.6 * kVectorsSize + 725 + 20, 1e-2);
  EXPECT_NEAR(yellow[5].y1, b->y1 + 30, 1e-2);  // the sign stays with its label
  const auto blue = linesOf(r, colours::blue);
  EXPECT_NEAR(blue[5].x1, 0.6 * kVectorsSize + 675 + 20, 1e-2);
  EXPECT_NEAR(blue[5].y1, c->y1 + 30, 1e-2);
  // B at +120 degrees points down-left on the screen.
  EXPECT_NEAR(p.tips[PhaseB].x, kCentre - 450, 1e-2);
  EXPECT_NEAR(p.tips[PhaseB].y, kCentre + 900 * std::sin(6.28318 / 3), 1e-2);

  p.in.phaseToPhase = true;
  const RecordingBackend& r2 = p.draw();
  const auto red = linesOf(r2, colours::red);
  ASSERT_EQ(red.size(), 10 + kC);  // phasor, degree sign, then the A -> B vector
  EXPECT_EQ(red[0].width, 1);
  EXPECT_EQ(red[5 + kC].width, 2);
  EXPECT_NEAR(red[5 + kC].x1, p.tips[PhaseA].x, 1e-3);
  EXPECT_NEAR(red[5 + kC].x2, p.tips[PhaseB].x, 1e-3);
  EXPECT_NEAR(red[5 + kC].y2, p.tips[PhaseB].y, 1e-3);
  EXPECT_EQ(linesOf(r2, colours::blue).size(), 10 + kC);

  // Phase-to-phase vectors need a three-phase supply.
  p.in.threePhase = false;
  EXPECT_EQ(linesOf(p.draw(), colours::red).size(), 5 + kC);
}

TEST(SagVectors, DisabledLookIsSilverWithPalePhasors) {
  Picture p;
  p.in.threePhase = true;
  p.in.look = LookFor(false);
  const RecordingBackend& r = p.draw();
  EXPECT_EQ(r.background, rgb(192, 192, 192));
  EXPECT_EQ(linesOf(r, colours::white).size(), 6 + 4 * kC);  // reference + three tip circles
  EXPECT_EQ(linesOf(r, rgb(255, 128, 128)).size(), 5 + kC);
  EXPECT_EQ(linesOf(r, rgb(255, 255, 128)).size(), 5 + kC);
  EXPECT_EQ(linesOf(r, rgb(128, 128, 255)).size(), 5 + kC);
  EXPECT_EQ(findText(r, "1.00 , 120")->colour, rgb(128, 128, 255));
}

TEST(SagVectors, PressGrabsTipsWithin75Twips) {
  Picture p;
  p.in.threePhase = true;
  p.draw();
  const Point a = p.tips[PhaseA];
  PhasorDrag drag;
  EXPECT_FALSE(drag.hitTest(a.x + 80, a.y, p.tips, 3));
  EXPECT_FALSE(drag.hitTest(a.x, a.y - 75, p.tips, 3));
  EXPECT_TRUE(drag.hitTest(a.x + 74, a.y, p.tips, 3));
  EXPECT_TRUE(drag.grabbed(PhaseA));
  EXPECT_FALSE(drag.grabbed(PhaseB) || drag.grabbed(PhaseC));
  drag.release();
  EXPECT_FALSE(drag.any());

  // Overlapping tips are grabbed together and follow the pointer together.
  p.dip.phasors[PhaseB] = {0.72f, 0.02f};
  p.draw();
  EXPECT_TRUE(drag.hitTest(a.x + 10, a.y + 5, p.tips, 3));
  EXPECT_TRUE(drag.grabbed(PhaseA) && drag.grabbed(PhaseB));
  const Point to = PhasorDrag::ClampPointer(1056, 1506, kVectorsSize, kVectorsSize);
  for (Phase ph : {PhaseA, PhaseB, PhaseC}) drag.dragTo(ph, to, 3, p.tips, p.dip);
  EXPECT_FLOAT_EQ(p.dip.phasors[PhaseB].magnitude, 0.5f);
  EXPECT_FLOAT_EQ(p.dip.phasors[PhaseA].magnitude, 0.5f);
  EXPECT_FLOAT_EQ(p.dip.phasors[PhaseC].magnitude, 1.0f);
}

TEST(SagVectors, HiddenPhasorsCannotBeGrabbed) {
  // Only A is drawn with a single-phase supply; B and C keep their old tips.
  Picture p;
  p.in.threePhase = true;
  p.draw();
  const Point b = p.tips[PhaseB];
  PhasorDrag drag;
  EXPECT_FALSE(drag.hitTest(b.x, b.y, p.tips, 1));
  EXPECT_TRUE(drag.hitTest(b.x, b.y, p.tips, 3));
  // Switching to single phase mid-drag leaves B where it is.
  EXPECT_FALSE(drag.dragTo(PhaseB, {500, 500}, 1, p.tips, p.dip));
  EXPECT_FLOAT_EQ(p.dip.phasors[PhaseB].magnitude, 1.0f);
}

TEST(SagVectors, DragSetsMagnitudeAndAngleAndTheLabelFollows) {
  Picture p;
  p.dip.iecFigure = 2;
  p.draw();
  PhasorDrag drag;
  ASSERT_TRUE(drag.hitTest(p.tips[PhaseA].x, p.tips[PhaseA].y, p.tips, 1));
  EXPECT_TRUE(drag.dragTo(PhaseA, {kCentre, kCentre + 450}, 1, p.tips, p.dip));
  EXPECT_EQ(p.dip.iecFigure, 0);
  EXPECT_FLOAT_EQ(p.dip.phasors[PhaseA].magnitude, 0.5f);
  EXPECT_FLOAT_EQ(p.dip.phasors[PhaseA].angle, 1.570795f);
  const RecordingBackend& r = p.draw();
  EXPECT_EQ(r.texts(), std::vector<std::string>{"0.50 , -090"});
  EXPECT_NEAR(linesOf(r, colours::red)[5].x1, 0.6 * kVectorsSize + 725 + 20, 1e-2);
}

TEST(SagVectors, PointerClampJumpsToTheMargins) {
  const float W = kVectorsSize;
  const struct { float in, out; } cases[] = {{0.92f * W, 0.95f * W}, {0.08f * W, 0.05f * W},
                                             {0.5f * W, 0.5f * W},   {0.9f * W, 0.9f * W},
                                             {-500, 0.05f * W},      {5000, 0.95f * W}};
  for (const auto& c : cases) {
    const Point p = PhasorDrag::ClampPointer(c.in, c.in, W, W);
    EXPECT_FLOAT_EQ(p.x, c.out) << c.in;
    EXPECT_FLOAT_EQ(p.y, c.out) << c.in;
  }
  // The corner is about 1.5 per unit from the centre; the axis about 1.06.
  DipDefinition dip = DefaultDip();
  std::array<Point, 3> tips{};
  PhasorDrag drag;
  drag.hitTest(0, 0, tips, 1);
  drag.dragTo(PhaseA, PhasorDrag::ClampPointer(0, 0, W, W), 1, tips, dip);
  EXPECT_NEAR(dip.phasors[PhaseA].magnitude, std::sqrt(2.0) * 0.45 * W / 900, 1e-4);
  drag.dragTo(PhaseA, PhasorDrag::ClampPointer(W, kCentre, W, W), 1, tips, dip);
  EXPECT_NEAR(dip.phasors[PhaseA].magnitude, 1.056, 1e-4);
  EXPECT_FLOAT_EQ(dip.phasors[PhaseA].angle, 0);
}

}  // namespace
}  // namespace klarion::sag
