#include "toys/harmonic_sequence/harmonic_sequence.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "plot/recording_canvas.h"
#include "toys/fake_host.h"

namespace klarion::hseq {
namespace {

class HarmonicSequenceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    knob.changed = [this] {
      log.push_back("knob");
      toy.OnKnobChanged();
    };
    host.onClipboard = [this](const Canvas&) {
      clipboardTexts = graphs.record.texts();
      clipboardBoxes = graphs.record.boxes().size();
    };
    toy.attach(&host, {&knob, &sevseg, &cursor, &order}, &graphs);
    toy.Load();
  }
  const RecordingBackend& g() const { return graphs.record; }
  bool hasText(const std::string& t) const {
    const auto texts = g().texts();
    return std::find(texts.begin(), texts.end(), t) != texts.end();
  }
  const DrawOp* text(const std::string& t) const {
    for (const DrawOp& op : g().ops())
      if (op.kind == DrawOp::Kind::Text && op.text == t) return &op;
    return nullptr;
  }
  // The white full-height cursor line, if drawn.
  const DrawOp* cursorLine() const {
    for (const DrawOp& op : g().ops())
      if (op.kind == DrawOp::Kind::Line && op.colour == colours::white && op.x1 == op.x2) return &op;
    return nullptr;
  }

  RecordingCanvas graphs{kGraphsWidth, kGraphsHeight};
  fakes::FakeToyHost host;
  fakes::FakeControl knob{1, 12, 2};  // design position before the load step
  fakes::FakeDisplay sevseg;
  fakes::FakeSwitch cursor{false};
  fakes::FakeSwitch order{false};
  std::vector<std::string> log;
  std::vector<std::string> clipboardTexts;
  std::size_t clipboardBoxes = 0;
  HarmonicSequence toy;
  const Layout l = Layout::ForSurface(kGraphsWidth, kGraphsHeight);
};

TEST_F(HarmonicSequenceTest, LoadOpensOnTheSeventhHarmonicWithTheCursorHidden) {
  EXPECT_EQ(knob, 3);
  EXPECT_EQ(log.front(), "knob");
  EXPECT_EQ(sevseg.value, 7);
  EXPECT_EQ(toy.HarmonicOrder, 7);
  EXPECT_EQ(toy.sequence, Sequence::Positive);
  EXPECT_EQ(toy.wave.CursorIndex, 40);
  EXPECT_EQ(cursorLine(), nullptr);

  // Two black panels with grey centre lines and grey bold titles.
  ASSERT_EQ(g().boxes().size(), 2u);
  EXPECT_NEAR(g().boxes()[1].y1, l.lower.top, 1e-3);
  const DrawOp* upper = text("3-phase fundamental");
  const DrawOp* lower = text("3-phase balanced harmonics");
  ASSERT_TRUE(upper && lower);
  EXPECT_EQ(upper->colour, colours::grey);
  EXPECT_TRUE(upper->font.bold);
  EXPECT_EQ(upper->font.size, 12);
  EXPECT_NEAR(lower->x1, l.g.left + 0.01 * l.g.gw, 1e-2);
  EXPECT_NEAR(lower->y1, l.lower.top + 0.01 * l.g.ph, 1e-2);

  // 2 centre lines + 6 traces of 255 segments.
  EXPECT_EQ(g().lineCount(), 2u + 6 * 255);

  const DrawOp* label = text("Positive sequence harmonic");
  ASSERT_TRUE(label);
  EXPECT_EQ(label->colour, colours::white);
  EXPECT_NEAR(label->x1, 0.05 * kGraphsWidth, 1e-2);
  EXPECT_NEAR(label->y1, 0.55 * kGraphsHeight, 1e-2);
  int orders = 0;
  for (const DrawOp& op : g().textOps())
    if (op.text == "Red - Yellow - Blue") {
      ++orders;
      EXPECT_EQ(op.font.size, 8);
    }
  EXPECT_EQ(orders, 2);
}

TEST_F(HarmonicSequenceTest, SequenceLabelsFollowTheKnob) {
  knob.setPosition(2);  // 5th
  EXPECT_TRUE(hasText("Negative sequence harmonic"));
  EXPECT_TRUE(hasText("Red - Blue - Yellow"));
  EXPECT_TRUE(hasText("Red - Yellow - Blue"));
  EXPECT_EQ(sevseg.value, 5);

  knob.setPosition(1);  // 3rd
  EXPECT_TRUE(hasText("Zero sequence harmonic"));
  EXPECT_FALSE(hasText("Red - Blue - Yellow"));
  const DrawOp* upperOrder = text("Red - Yellow - Blue");
  ASSERT_TRUE(upperOrder);
  EXPECT_NEAR(upperOrder->y1, 0.02 * kGraphsHeight, 1e-2);
  int orders = 0;
  for (const std::string& t : g().texts()) orders += t.rfind("Red", 0) == 0;
  EXPECT_EQ(orders, 1);
}

TEST_F(HarmonicSequenceTest, TracesUseTheSweepHeadWithTheShortTail) {
  toy.rotation.SweepIndex = 100;
  toy.RedrawGraphs();
  const auto lines = g().lines();
  // After the two centre lines come the traces one after the other, 255
  // segments each: upper A, B, C, then lower A, B, C.
  auto seg = [&](int endSample, int trace) { return lines.at(2 + 255 * trace + (endSample - 2)); };
  EXPECT_EQ(seg(100, 0).width, 10);
  EXPECT_EQ(seg(100, 0).colour, rgb(255, 230, 230));
  EXPECT_EQ(seg(100, 4).width, 10);
  EXPECT_EQ(seg(97, 2).width, 6);
  EXPECT_EQ(seg(96, 2).width, 5);
  EXPECT_EQ(seg(82, 1).width, 3);
  EXPECT_EQ(seg(81, 1).width, 4);  // upper default
  EXPECT_EQ(seg(81, 1).colour, colours::yellow);
  EXPECT_EQ(seg(81, 4).width, 2);  // lower default
  EXPECT_EQ(seg(101, 3).width, 2);  // ahead of the head
  EXPECT_EQ(seg(101, 3).colour, colours::red);
  // The segments run from sample to sample.
  EXPECT_NEAR(seg(2, 0).x1, l.g.sampleX(1), 1e-3);
  EXPECT_NEAR(seg(2, 0).x2, l.g.sampleX(2), 1e-3);
}

TEST_F(HarmonicSequenceTest, CursorIsOneWhiteLineAndCanBeGrabbedWhileHidden) {
  // Hidden: a press at sample 42 still grabs it and moves it.
  const float gw = l.g.gw;
  EXPECT_TRUE(toy.cursor.grab(42.0f * gw / 256, 10));
  EXPECT_TRUE(toy.wave.CursorDragging);
  EXPECT_TRUE(toy.cursor.dragTo(99.6f * gw / 256, 10));
  toy.RedrawGraphs();
  EXPECT_EQ(toy.wave.CursorIndex, 100);
  EXPECT_EQ(cursorLine(), nullptr);
  toy.cursor.dragTo(-500, 10);
  EXPECT_EQ(toy.wave.CursorIndex, 1);
  toy.cursor.dragTo(gw * 2, 10);
  EXPECT_EQ(toy.wave.CursorIndex, 256);
  toy.cursor.release();
  EXPECT_FALSE(toy.wave.CursorDragging);
  EXPECT_FALSE(toy.cursor.dragTo(0, 10));
  EXPECT_EQ(toy.wave.CursorIndex, 256);

  // A press more than 5 samples away does not grab.
  EXPECT_FALSE(toy.cursor.grab(250.9f * gw / 256, 10));

  cursor.setChecked(true);
  toy.OnShowCursorClicked();
  const DrawOp* line = cursorLine();
  ASSERT_TRUE(line);
  EXPECT_FLOAT_EQ(line->x1, l.g.sampleX(256));
  EXPECT_FLOAT_EQ(toy.wave.CursorX[0], l.g.sampleX(256));
  EXPECT_FLOAT_EQ(line->y1, l.upper.top);
  EXPECT_FLOAT_EQ(line->y2, l.lower.bottom);
  EXPECT_EQ(line->width, 2);
  EXPECT_TRUE(g().circles().empty());  // no marker
}

TEST_F(HarmonicSequenceTest, TickAddsTheInsetAndAControlRedrawClearsIt) {
  toy.TimerTick();
  EXPECT_EQ(g().boxes().size(), 3u);  // two panels and the inset square
  const DrawOp inset = g().boxes().back();
  EXPECT_NEAR(inset.x1, l.insetX - 1.1 * l.r, 0.01);
  EXPECT_NEAR(inset.y2, l.insetY + 1.1 * l.r, 0.01);
  EXPECT_EQ(g().lineCount(), 2u + 6 * 255 + 12);
  EXPECT_EQ(toy.rotation.SweepIndex, 1);

  knob.setPosition(4);
  EXPECT_EQ(g().boxes().size(), 2u);
  EXPECT_EQ(sevseg.value, 9);
  toy.TimerTick();
  EXPECT_EQ(g().boxes().size(), 3u);
  // Zero sequence: the inset's harmonic set fans 0.05 rad.
  EXPECT_EQ(toy.HarmonicStep, -0.1125f);
}

TEST_F(HarmonicSequenceTest, CopyHoldsPanelsWatermarkAndInsetThenRedrawsWithout) {
  const float phiBefore = toy.rotation.FundamentalAngle;
  host.name(graphs, "graphs");
  toy.Copy();
  EXPECT_EQ(host.log, (std::vector<std::string>{"clear", "graphs", "banner"}));
  EXPECT_NE(std::find(clipboardTexts.begin(), clipboardTexts.end(), "Dorvan's Harmonic Sequence Klarion"),
            clipboardTexts.end());
  EXPECT_EQ(clipboardBoxes, 3u);
  EXPECT_FALSE(hasText("Dorvan's Harmonic Sequence Klarion"));
  EXPECT_EQ(g().boxes().size(), 3u);
  // Two steps of the rotation.
  EXPECT_FLOAT_EQ(toy.rotation.FundamentalAngle, static_cast<float>(phiBefore - 0.025 + 6.28318));
  // The watermark's font stays for the rest of that redraw only.
  EXPECT_EQ(text("3-phase fundamental")->font.name, "MS Shell Dlg");
}

}  // namespace
}  // namespace klarion::hseq
