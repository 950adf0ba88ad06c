/*
 * Covers the sweeping waveform's helpers. AdvanceSweep steps a 16-bit sweep index, and
 * CursorMouseDown, CursorMouseMove and CursorMouseUp drag the sample cursor held in a
 * SweepCursorState. The Draw functions record their lines, boxes, circles and texts on a canvas. A
 * RecordingCanvas also keeps the boxes of printed text, which PlaceLabel and DrawCursorMarker
 * consult so that readouts avoid text already there. A Canvas over BlockMetrics gives fixed text
 * sizes so that overlaps can be checked exactly.
 */
#include "plot/waveform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "plot/recording_canvas.h"
#include "plot/shapes.h"

namespace klarion {
namespace {

// From 0 through 353 the index grows by 3, so 353 reaches 356; anything above 353 or below 0, both
// 16-bit extremes included, restarts at 1.
TEST(Sweep, AdvancesByThreeAndRestartsAtOne) {
  const struct {
    int from, to;
  } cases[] = {{0, 3},   {3, 6},   {353, 356}, {354, 1},   {355, 1},    {356, 1},
               {1, 4},   {-10, 1}, {-3, 1},    {-32768, 1}, {32767, 1}};
  for (const auto& c : cases) {
    std::int16_t s = static_cast<std::int16_t>(c.from);
    AdvanceSweep(s);
    EXPECT_EQ(s, c.to) << "from " << c.from;
  }
}

// From 0, 118 steps reach 354 before the restart; from 1 they reach 355, so once at 1 the sweep
// cycles through 1, 4, ..., 355.
TEST(Sweep, CyclesThroughOneToThreeFiftyFive) {
  std::int16_t s = 0;
  for (int k = 0; k < 118; ++k) AdvanceSweep(s);
  EXPECT_EQ(s, 354);
  AdvanceSweep(s);
  EXPECT_EQ(s, 1);
  for (int k = 0; k < 118; ++k) AdvanceSweep(s);
  EXPECT_EQ(s, 355);
  AdvanceSweep(s);
  EXPECT_EQ(s, 1);
}

class CursorDrag : public ::testing::Test {
 protected:
  void SetUp() override {
    // At one sample every 10 twips, at() turns a sample number into its x, so the cursor at 160
    // sits at 1600.
    s.GraphWidth = 2560;  // one sample every 10 twips
    s.CursorIndex = 160;
  }
  static float at(double sample) { return static_cast<float>(sample * 10); }
  SweepCursorState s;
};

TEST_F(CursorDrag, PressWithinFiveSamplesStartsADrag) {
  const struct {
    double sample;
    bool drags;
  } cases[] = {{160, true}, {164.9, true}, {155.1, true}, {165, false}, {155, false}, {0, false}};
  for (const auto& c : cases) {
    s.CursorDragging = false;
    CursorMouseDown(s, at(c.sample));
    EXPECT_EQ(s.CursorDragging, c.drags) << "press at sample " << c.sample;
  }
  s.CursorDragging = false;
  CursorMouseDown(s, std::numeric_limits<float>::quiet_NaN());
  EXPECT_FALSE(s.CursorDragging);
}

TEST_F(CursorDrag, MoveLimitsAndRoundsHalvesToEven) {
  const float inf = std::numeric_limits<float>::infinity();
  const struct {
    float x;
    int index;
  } cases[] = {{at(100.5), 100}, {at(101.5), 102}, {at(37.4), 37}, {-500, 1},  {0, 1},
               {at(0.6), 1},     {1e9f, 256},      {at(256.4), 256}, {inf, 256}, {-inf, 1}};
  CursorMouseDown(s, at(160));
  ASSERT_TRUE(s.CursorDragging);
  for (const auto& c : cases) {
    EXPECT_TRUE(CursorMouseMove(s, c.x));
    EXPECT_EQ(s.CursorIndex, c.index) << "x " << c.x;
  }
  // A position that is not a number redraws but leaves the cursor in range.
  EXPECT_TRUE(CursorMouseMove(s, std::numeric_limits<float>::quiet_NaN()));
  EXPECT_EQ(s.CursorIndex, 1);
}

// Moves report false and leave the index alone until a press starts a drag, and again once the
// button is released.
TEST_F(CursorDrag, MoveWithoutDragAndAfterReleaseDoesNothing) {
  EXPECT_FALSE(CursorMouseMove(s, at(100)));
  EXPECT_EQ(s.CursorIndex, 160);
  CursorMouseDown(s, at(158));
  CursorMouseUp(s);
  EXPECT_FALSE(s.CursorDragging);
  EXPECT_FALSE(CursorMouseMove(s, at(100)));
  EXPECT_EQ(s.CursorIndex, 160);
}

struct Segment {
  float x1, y1, x2, y2;
};

// Compares recorded lines in order, each coordinate within 1e-3; the counts must match first, so a
// missing line stops the comparison.
void expectSegments(const std::vector<DrawOp>& lines, const std::vector<Segment>& want) {
  ASSERT_EQ(lines.size(), want.size());
  for (std::size_t k = 0; k < want.size(); ++k) {
    SCOPED_TRACE(k);
    EXPECT_NEAR(lines[k].x1, want[k].x1, 1e-3);
    EXPECT_NEAR(lines[k].y1, want[k].y1, 1e-3);
    EXPECT_NEAR(lines[k].x2, want[k].x2, 1e-3);
    EXPECT_NEAR(lines[k].y2, want[k].y2, 1e-3);
  }
}

TEST(PanelFrame, BoxAndCentreLineTakeTheirOwnWidthsWhenGiven) {
  RecordingCanvas c(1000, 1000);
  const PanelGeometry g = PanelGeometry::forSurface(1000, 1000, 100);
  c.drawWidth = 3;
  // Without widths, the box and the centre line both take the canvas draw width; given 2 and 1,
  // the box is filled in the given colour and the centre line is grey at 250, midway between 200
  // and 300.
  DrawPanelFrame(c, g, {10, 110}, rgb(0, 64, 128));
  DrawPanelFrame(c, g, {200, 300}, rgb(0, 64, 128), 2, 1);
  const auto boxes = c.record.boxes();
  const auto lines = c.record.lines();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].width, 3);
  EXPECT_EQ(lines[0].width, 3);
  EXPECT_EQ(boxes[1].width, 2);
  EXPECT_EQ(boxes[1].colour, rgb(0, 64, 128));
  EXPECT_TRUE(boxes[1].filled);
  EXPECT_EQ(lines[1].width, 1);
  EXPECT_EQ(lines[1].colour, colours::grey);
  EXPECT_FLOAT_EQ(lines[1].y1, 250);
  // The frame leaves the canvas draw width at 1, the last width it used, rather than restoring 3.
  EXPECT_EQ(c.drawWidth, 1);
}

TEST(CursorConnectors, ArrowsAndOperatorSigns) {
  RecordingCanvas c(8715, 7875);
  c.foreColour = colours::magenta;
  c.drawWidth = 7;
  SweepCursorState s;
  s.CursorX = {500, 500, 500, 500};
  s.CursorY = {100, 700, 1500, 1900};
  const float ph = 400;  // 0.1 ph = 40, 0.02 ph = 8, ph/20 = 20, ph/50 = 8
  const Connector signs[] = {Connector::Cross, Connector::Equals, Connector::Plus};
  // Four cursors give three gaps, each joined with the sign listed for it: Cross, Equals, Plus.
  DrawCursorConnectors(c, s, 4, ph, signs);

  // Each gap keeps 0.1 ph clear of both cursors and of its midpoint m, so the first gap's shafts
  // run 140 .. 360 and 440 .. 660. The head's two strokes end 0.1 ph higher and 0.02 ph to either
  // side, at (492, 620) and (508, 620). The cross spans m ± 20, and the equals bars sit at m ± 8.
  expectSegments(c.record.lines(),
                 {// panel 0 to 1: a = 100, b = 700, m = 400
                  {500, 140, 500, 360}, {500, 440, 500, 660},
                  {500, 660, 492, 620}, {500, 660, 508, 620},
                  {480, 380, 520, 420}, {520, 380, 480, 420},
                  // panel 1 to 2: a = 700, b = 1500, m = 1100
                  {500, 740, 500, 1060}, {500, 1140, 500, 1460},
                  {500, 1460, 492, 1420}, {500, 1460, 508, 1420},
                  {480, 1092, 520, 1092}, {480, 1108, 520, 1108},
                  // panel 2 to 3: a = 1500, b = 1900, m = 1700
                  {500, 1540, 500, 1660}, {500, 1740, 500, 1860},
                  {500, 1860, 492, 1820}, {500, 1860, 508, 1820},
                  {500, 1680, 500, 1720}, {480, 1700, 520, 1700}});
  // Every stroke is drawn at width 2, whatever the canvas draw width of 7.
  for (const DrawOp& op : c.record.lines()) {
    EXPECT_EQ(op.width, 2);
    EXPECT_EQ(op.colour, colours::magenta);  // the fore colour left by the readouts
  }
}

TEST(CursorMarker, ReadoutHangsBelowForNegativeValuesAndSitsAboveOtherwise) {
  // The last field, dx, is the readout's offset to the left of the point: the text starts at x -
  // 100.
  const ReadoutFormat fmt{0.5f, "V+###", "V-###", "V  0", 100};
  const float gw = 8000, ph = 1000, x = 3000, y = 2000;
  const struct {
    float value;
    const char* text;
    float textY;
  } cases[] = {{-229.8f, "V-230", y}, {283.4f, "V+283", y - 100}, {0.5f, "V  0", y - 100},
               {-0.5f, "V  0", y - 100}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.value);
    RecordingCanvas c(8715, 7875);
    c.drawWidth = 6;
    // Negative values hang with their top at the point's y, and the others sit ph / 10 = 100 above
    // it; -0.5 shows the zero pattern and sits above, like a positive value.
    DrawCursorMarker(c, x, y, k.value, fmt, gw, ph);
    const auto circles = c.record.circles();
    ASSERT_EQ(circles.size(), 1u);
    EXPECT_EQ(circles[0].colour, colours::green);
    EXPECT_EQ(circles[0].width, 6);
    EXPECT_FLOAT_EQ(circles[0].x2, gw / 100);
    const auto texts = c.record.textOps();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, k.text);
    EXPECT_FLOAT_EQ(texts[0].x1, x - 100);
    EXPECT_FLOAT_EQ(texts[0].y1, k.textY);
    EXPECT_EQ(texts[0].colour, colours::white);
    EXPECT_TRUE(texts[0].font.bold);
    EXPECT_EQ(texts[0].font.size, 14);
  }
}

// Recording with metrics of the test's own: every character 100 twips wide,
// every text 200 twips tall, so that the boxes below are known exactly.
class BlockMetrics : public RecordingBackend {
 public:
  float lineHeight(const Font&) override { return 200; }
  TextExtent textExtent(std::string_view utf8, const Font&) override {
    return {100.0f * static_cast<float>(utf8.size()), 200};
  }
};

// meets uses strict comparisons, so boxes that only share an edge do not meet.
struct Box {
  float left, top, right, bottom;
  bool meets(const Box& o) const { return left < o.right && o.left < right && top < o.bottom && o.top < bottom; }
};

// Mirrors BlockMetrics: 100 twips wide for each byte and 200 tall, from the text's top-left
// corner.
Box boxOf(const DrawOp& t) { return {t.x1, t.y1, t.x1 + 100.0f * static_cast<float>(t.text.size()), t.y1 + 200}; }

TEST(PlaceLabel, StaysUnlessItMeetsATextOrTheEdge) {
  // A 300 x 200 label whose own place is left of a point at x = 1000.
  const TextExtent size{300, 200};
  // With the label at y 1000 .. 1200, a title over 900 .. 1100 pushes it down to 1100, while one
  // over 1150 .. 1350 lifts it until its bottom meets 1150, at y 950.
  const struct {
    const char* what;
    Box printed;              // a text already on the 4000 x 3000 surface
    LabelPlace own;
    bool otherSideFirst;
    LabelPlace expected;
  } cases[] = {
      {"nothing in the way", {2000, 0, 2500, 200}, {600, 1000}, false, {600, 1000}},
      {"a title over its top edge: just below it", {0, 900, 2000, 1100}, {600, 1000}, false, {600, 1100}},
      {"a title over its bottom edge: just above it", {0, 1150, 2000, 1350}, {600, 1000}, false, {600, 950}},
      {"the same with the other side first: mirrored", {0, 1150, 900, 1350}, {600, 1000}, true, {1100, 1000}},
      {"a tall text beside it: mirrored, the nearest clear place", {500, 0, 950, 3000}, {600, 1000}, false,
       {1100, 1000}},
      {"past the left edge: mirrored onto the surface", {3000, 0, 3500, 200}, {-250, 1000}, false, {250, 1000}},
      {"past the top edge: the one place on it is below the title", {0, -50, 4000, 150}, {600, -100}, false,
       {600, 150}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    RecordingCanvas c(4000, 3000);
    c.printed.push_back({k.printed.left, k.printed.top, k.printed.right, k.printed.bottom});
    // The point the label is beside: 100 twips right of the label's own place.
    const float pointX = k.own.x + size.width + 100;
    const LabelPlace at = PlaceLabel(c, pointX, k.own, size, 1000, k.otherSideFirst);
    EXPECT_FLOAT_EQ(at.x, k.expected.x);
    EXPECT_FLOAT_EQ(at.y, k.expected.y);
  }
}

TEST(PlaceLabel, KeepsItsOwnPlaceWhenEveryOtherMeetsAText) {
  RecordingCanvas c(4000, 3000);
  c.printed.push_back({0, 0, 4000, 3000});  // one text over the whole surface
  const LabelPlace at = PlaceLabel(c, 1000, {600, 1000}, {300, 200}, 1000);
  EXPECT_FLOAT_EQ(at.x, 600);
  EXPECT_FLOAT_EQ(at.y, 1000);
}

TEST(CursorMarker, ReadoutKeepsClearOfThePanelTitleAndTheSurfaceEdges) {
  // A panel 1000 twips tall from y = 100 with its title at its top left, as
  // the toys print them; the cursor at the panel's left end, over the title,
  // beside it and at the right end.
  const float W = 6000, H = 3000, gw = 0.98f * W, ph = 1000;
  // dx is gw / 10 = 588, so a readout at x = 1500 starts at 912; the title printed below covers x
  // 294 .. 1394 and y 110 .. 310.
  const ReadoutFormat fmt{0.5f, "+###", "-###", "0", gw / 10};
  const struct {
    const char* what;
    float x, y, value;
    bool moved;  // leaves its own place, x - dx and ph / 10 above the point
  } cases[] = {
      {"left end", 60, 400, 40, true},
      {"over the title", 1500, 350, 45, true},
      {"under the title: its own place", 1500, 700, 10, false},
      {"negative under the title: its own place", 1500, 450, -10, false},
      {"clear of the title to the right", 4000, 350, 45, false},
      {"right end", W - 60, 350, 45, false},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    BlockMetrics metrics;
    Canvas c(W, H, &metrics);
    c.font.size = 12;
    PrintAt(c, 0.05f * gw, 110, "Fundamental");  // 1100 x 200
    DrawCursorMarker(c, k.x, k.y, k.value, fmt, gw, ph);
    const auto texts = metrics.textOps();
    ASSERT_EQ(texts.size(), 2u);
    const Box title = boxOf(texts[0]), readout = boxOf(texts[1]);
    EXPECT_FALSE(readout.meets(title));
    EXPECT_GE(readout.left, 0);
    EXPECT_LE(readout.right, W);
    // A readout of 45 at y 350 would own y 250, meeting the title, so it moves; at y 700 its own
    // place at 600 is clear. At the left end it moves because 60 - 588 is off the surface.
    const float ownY = k.value < 0 ? k.y : k.y - ph / 10;
    EXPECT_EQ(texts[1].x1 != k.x - fmt.dx || texts[1].y1 != ownY, k.moved);
    // Beside its point, on one side or the other, and near its own height.
    EXPECT_TRUE(readout.right <= k.x || readout.left >= k.x);
    EXPECT_LE(std::abs(texts[1].y1 - ownY), ph / 2);
  }
}

TEST(CursorMarker, LaterReadoutsKeepClearOfEarlierOnesAndOfAReservedSummary) {
  BlockMetrics metrics;
  Canvas c(8715, 7875, &metrics);
  const float gw = 0.98f * 8715, ph = 1600;
  const std::string positive = "Positive Watts = ", negative = "Negative Watts = ", total = "Total Watts = ";
  const WattsSummary summary{positive, negative, total, 0, 451, -451};
  const float summaryX[3] = {435, 2614, 4357};
  // Reserving the summary first lets the readouts, drawn before the summary itself, keep clear of
  // its place.
  ReserveWattsSummary(c, summary, 6694, summaryX);
  // Two readouts whose own places coincide, on the summary's first line.
  const ReadoutFormat fmt = VoltsAmpsWattsReadout(2, gw);
  // Identical markers, so the second must find a place other than the first's.
  DrawCursorMarker(c, 2000, 6600, -451, fmt, gw, ph);
  DrawCursorMarker(c, 2000, 6600, -451, fmt, gw, ph);
  DrawWattsSummary(c, summary, 6694, summaryX);
  const auto texts = metrics.textOps();
  ASSERT_EQ(texts.size(), 5u);
  for (std::size_t i = 0; i < texts.size(); ++i)
    for (std::size_t j = i + 1; j < texts.size(); ++j)
      EXPECT_FALSE(boxOf(texts[i]).meets(boxOf(texts[j]))) << texts[i].text << " / " << texts[j].text;
}

TEST(Watermark, IsNoTextToKeepClearOf) {
  RecordingCanvas c(6000, 6000);
  c.font.size = 12;
  PrintAt(c, 100, 100, "Volts");
  // The watermark leaves the printed list as it was, so labels may be placed over it.
  DrawWatermark(c, "A faint title over the middle of the picture");
  ASSERT_EQ(c.printed.size(), 1u);
  EXPECT_FLOAT_EQ(c.printed[0].left, 100);
}

TEST(DrawTraces, ATraceWithItsOwnXRangeSitsBesideTheSharedGeometry) {
  RecordingCanvas c(9000, 6000);
  const PanelGeometry g = PanelGeometry::forSurface(9000, 6000, 1000);
  // Sized kSamples + 1 for traces read from index 1 through kSamples, as the first line ending at
  // sampleX(2) shows.
  std::vector<float> y(kSamples + 1, 500.0f);
  Trace traces[2];
  traces[0].y = traces[1].y = y.data();
  traces[0].marker = traces[1].marker = false;
  // Only the second trace has its own x range; the first falls back on the panel geometry.
  traces[1].xLeft = 180;
  traces[1].xWidth = 2340;
  SweepCursorState s;
  s.CursorIndex = 0;  // no cursor
  DrawTraces(c, g, traces, 2, s, 1000);
  const auto lines = c.record.lines();
  ASSERT_EQ(lines.size(), 2u * (kSamples - 1));
  EXPECT_FLOAT_EQ(lines[0].x2, g.sampleX(2));
  // The second trace's sample k lies at xLeft + xWidth * k / 256, so its last sample reaches 180 +
  // 2340.
  EXPECT_FLOAT_EQ(lines[1].x1, 180 + 2340 * 1 / 256.0f);
  EXPECT_FLOAT_EQ(lines.back().x2, 180 + 2340);
  EXPECT_TRUE(c.record.circles().empty());
}

}  // namespace
}  // namespace klarion
