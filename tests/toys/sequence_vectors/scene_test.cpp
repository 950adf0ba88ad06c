#include "toys/sequence_vectors/scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "plot/recording_canvas.h"
#include "plot/shapes.h"

namespace klarion::seqv {
namespace {

double len(const Segment& s) { return std::hypot(s.b.x - s.a.x, s.b.y - s.a.y); }

TEST(SequenceVectorsScene, ArrowHeadsAreSweptBackWithAMinimumLength) {
  struct Case {
    float L, head;
  };
  // 853.5 (slider 1.0) and 1280 (1.5) keep the 70-twip minimum; above 1400 it is 5 %.
  const Case cases[] = {{0, 70}, {853.5f, 70}, {1280, 70}, {1400, 70}, {2000, 100}};
  for (const Case& t : cases) {
    SCOPED_TRACE(t.L);
    const auto segs = ArrowSegments(100, 200, t.L, 0.3f);
    EXPECT_NEAR(len(segs[0]), t.L, 1e-3);
    for (int i = 1; i < 5; ++i) EXPECT_NEAR(len(segs[i]), t.head, 1e-3);
    // Both barbs start at the tip and the outer segments continue from the inner ones.
    EXPECT_EQ(segs[1].a, segs[0].b);
    EXPECT_EQ(segs[3].a, segs[0].b);
    EXPECT_EQ(segs[2].a, segs[1].b);
    EXPECT_EQ(segs[4].a, segs[3].b);
  }
  // Pointing right: the barbs run back to the left, mirrored about the shaft,
  // the outer segment bent further away from it.
  const auto s = ArrowSegments(0, 0, 1000, 0);
  EXPECT_LT(s[1].b.x, 1000);
  EXPECT_NEAR(s[1].b.y, -s[3].b.y, 1e-3);
  EXPECT_NEAR(s[1].b.y, 70 * std::sin(kPi / 20), 1e-3);
  EXPECT_NEAR(s[2].b.y - s[1].b.y, 70 * std::sin(kPi / 7), 1e-3);
}

TEST(SequenceVectorsScene, WaveformIs97SegmentsOfTheVerticalProjection) {
  RecordingCanvas c(kPictureWidth, kPictureHeight);
  const float alpha = 0.9f, L = 853.5f;
  DrawWaveform(c, 1000, 3000, WrapToFullTurn(-alpha), colours::yellow, L / 363, 150);
  const auto lines = c.record.lines();
  ASSERT_EQ(lines.size(), 97u);
  EXPECT_EQ(lines[0].width, 2);
  EXPECT_EQ(lines[0].colour, colours::yellow);
  EXPECT_FLOAT_EQ(lines[0].x1, 1000);
  EXPECT_NEAR(lines[96].x2, 1000 + 150 * 97 * kWaveStep, 1e-2);  // 9.52 g wide
  // Starts on the same side as the vector's tip: y0 + g L / 363 sin(alpha).
  EXPECT_NEAR(lines[0].y1, 3000 + 150 * L / 363 * std::sin(alpha), 1e-2);
  float top = 1e9, bottom = -1e9;
  for (const DrawOp& op : lines) {
    top = std::min({top, op.y1, op.y2});
    bottom = std::max({bottom, op.y1, op.y2});
  }
  EXPECT_NEAR((bottom - top) / 2, 352.7, 0.5);  // within the frame's 375
}

TEST(SequenceVectorsScene, WrapToFullTurn) {
  EXPECT_NEAR(WrapToFullTurn(-1), kTurn - 1, 1e-6);
  EXPECT_NEAR(WrapToFullTurn(7), 7 - kTurn, 1e-6);
  EXPECT_NEAR(WrapToFullTurn(-13), 3 * kTurn - 13, 1e-5);
  EXPECT_FLOAT_EQ(WrapToFullTurn(6.2831855f), 6.2831855f);
  EXPECT_FLOAT_EQ(WrapToFullTurn(0), 0);
}

TEST(SequenceVectorsScene, CircleIsA20GonWithAZeroLengthFirstSegment) {
  RecordingCanvas c(kPictureWidth, kPictureHeight);
  DrawCircle(c, 500, 600, 910, colours::grey, 2);
  const auto lines = c.record.lines();
  ASSERT_EQ(lines.size(), 21u);
  EXPECT_FLOAT_EQ(lines[0].x1, lines[0].x2);
  EXPECT_FLOAT_EQ(lines[0].y1, lines[0].y2);
  EXPECT_FLOAT_EQ(lines[0].x1, 1410);
  for (std::size_t i = 1; i < lines.size(); ++i) {
    EXPECT_NEAR(std::hypot(lines[i].x2 - 500, lines[i].y2 - 600), 910, 0.01);
    EXPECT_NEAR(std::hypot(lines[i].x2 - lines[i].x1, lines[i].y2 - lines[i].y1),
                2 * 910 * std::sin(kPi / 20), 0.05);
  }
  EXPECT_NEAR(lines[20].x2, 1410, 0.01);
  EXPECT_EQ(lines[5].width, 2);
}

class SceneTest : public ::testing::Test {
 protected:
  SceneTest() {
    m.L1 = 682.8f;
    m.L2 = 170.7f;
    m.L0 = 170.7f;
    m.delta2 = 0.44879895f;
    m.delta0 = 0.224399475f;
  }
  void draw() { DrawVectors(c, m, v, p, tips); }
  std::vector<std::string> texts() const { return c.record.texts(); }
  bool has(const std::string& t) const {
    const auto all = texts();
    return std::find(all.begin(), all.end(), t) != all.end();
  }
  int countText(const std::string& t) const {
    const auto all = texts();
    return static_cast<int>(std::count(all.begin(), all.end(), t));
  }
  const DrawOp* text(const std::string& t) const {
    for (const DrawOp& op : c.record.ops())
      if (op.kind == DrawOp::Kind::Text && op.text == t) return &op;
    return nullptr;
  }
  int linesOfWidth(int w) const {
    int n = 0;
    for (const DrawOp& op : c.record.lines()) n += op.width == w;
    return n;
  }

  RecordingCanvas c{kPictureWidth, kPictureHeight};
  Model m;
  View v;
  Phrases p;
  std::array<Point, 3> tips{};
};

TEST_F(SceneTest, RotatingPictureHasNoGrabCirclesOrLabels) {
  draw();
  // Per diagram: 3 arrows of 5 lines, 3 waves of 97, circle (21) and frame (4).
  // Vector sum: 9 components and 3 phase arrows, 3 waves, circle, frame.
  EXPECT_EQ(c.record.lineCount(), 3u * (3 * 5 + 3 * 97 + 21 + 4) + 12 * 5 + 3 * 97 + 21 + 4);
  EXPECT_FALSE(has("Grab me!"));
  EXPECT_EQ(c.record.refreshCount, 1);
  EXPECT_EQ(c.record.clearCount, 1);
  for (const char* t : {"Positive sequence", "Red - Yellow - Blue", "Negative sequence",
                        "Red - Blue - Yellow", "Zero sequence", "Vector sum"})
    EXPECT_TRUE(has(t)) << t;
  const DrawOp* neg = text("Negative sequence");
  EXPECT_FLOAT_EQ(neg->x1, 0.5f * kPictureWidth - 1350);
  EXPECT_FLOAT_EQ(neg->y1, 0.3f * kPictureHeight - 1900);
  EXPECT_EQ(neg->font.size, 11);
  EXPECT_EQ(neg->colour, colours::grey);
  EXPECT_EQ(text("Red - Blue - Yellow")->font.size, 9);
  EXPECT_EQ(text("Vector sum")->font.size, 16);
  // Tips recorded from the vector sum.
  const PhaseSet set = SynthesizePhases(m, Concept::ReverseOrder, DiagramCentres(c.width(), c.height())[3]);
  EXPECT_EQ(tips, set.tip);
  EXPECT_EQ(linesOfWidth(6), 15);  // three phase arrows
}

TEST_F(SceneTest, PausedPictureMarksTheTipsWithHintOrValues) {
  v.paused = true;
  draw();
  EXPECT_EQ(countText("Grab me!"), 3);
  const DrawOp* hint = text("Grab me!");
  EXPECT_FLOAT_EQ(hint->x1, tips[0].x + 70);
  EXPECT_FLOAT_EQ(hint->y1, tips[0].y);
  EXPECT_FALSE(hint->font.bold);
  EXPECT_EQ(hint->font.size, 8);
  int white = 0;
  for (const DrawOp& op : c.record.lines()) white += op.colour == colours::white && op.width == 1;
  EXPECT_EQ(white, 3 * 21);

  v.grabHint = false;
  m = {};
  m.L1 = 853.5f;
  draw();
  EXPECT_TRUE(has("  0.94, 0 deg"));
  EXPECT_TRUE(has("  0.94, 240 deg"));
  EXPECT_TRUE(has("  0.94, 120 deg"));
}

TEST_F(SceneTest, HighlightedSequenceIsWhiteAndWider) {
  v.highlight[Negative] = true;
  draw();
  EXPECT_EQ(text("Negative sequence")->colour, colours::white);
  EXPECT_EQ(text("Red - Blue - Yellow")->colour, colours::white);
  EXPECT_EQ(text("Positive sequence")->colour, colours::grey);
  EXPECT_EQ(linesOfWidth(4), 15);  // the negative diagram's arrows
  int whiteComponents = 0;
  for (const DrawOp& op : c.record.lines()) whiteComponents += op.width == 3 && op.colour == colours::white;
  EXPECT_EQ(whiteComponents, 15);  // the negative component of each phase in the sum
}

TEST_F(SceneTest, NeutralWatermarkAndHiddenSum) {
  v.showNeutral = true;
  v.copyMode = true;
  draw();
  const DrawOp* mark = text("Dorvan's Sequence Vector Klarion");
  ASSERT_TRUE(mark);
  EXPECT_EQ(mark->colour, colours::watermarkGrey);
  EXPECT_EQ(mark->font.size, 18);
  EXPECT_FLOAT_EQ(mark->y1, 0.5f * kPictureHeight);
  const DrawOp* n = text("Fundamental neutral");
  ASSERT_TRUE(n);
  const Point ctr = DiagramCentres(c.width(), c.height())[3];
  const Neutral neutral = FundamentalNeutral(tips, ctr);
  EXPECT_NEAR(n->x1, ctr.x + neutral.length * std::cos(neutral.angle) + 70, 0.01);
  EXPECT_EQ(linesOfWidth(6), 20);  // three phases and the neutral

  v.showSum = false;
  tips = {};
  draw();
  EXPECT_FALSE(has("Vector sum"));
  EXPECT_FALSE(has("Fundamental neutral"));
  EXPECT_EQ(tips[0], Point{});  // left as they were
}

TEST_F(SceneTest, ZeroLengthVectorsStillGetHeads) {
  m = {};
  v.paused = true;
  v.grabHint = false;
  draw();
  // Every arrow still has its four barb segments of 70 twips.
  int barbs = 0;
  for (const DrawOp& op : c.record.lines())
    if (std::abs(std::hypot(op.x2 - op.x1, op.y2 - op.y1) - 70) < 0.01) ++barbs;
  EXPECT_EQ(barbs, 4 * (9 + 9 + 3));
  EXPECT_EQ(countText("  0.00, 270 deg"), 3);  // zero length counts as straight down
}

}  // namespace
}  // namespace klarion::seqv
