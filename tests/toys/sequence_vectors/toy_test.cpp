#include "toys/sequence_vectors/sequence_vectors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "plot/recording_canvas.h"
#include "toys/fake_host.h"

namespace klarion::seqv {
namespace {

class SequenceVectorsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int i = 0; i < kSliders; ++i) {
      sliders[i].changed = [this, i] { toy.OnSliderChanged(static_cast<SliderId>(i)); };
      controls.sliders[i] = &sliders[i];
    }
    host.onClipboard = [this](const Canvas&) { clipboardTexts = pic.record.texts(); };
    toy.attach(&host, controls, &pic);
    toy.Load();
  }
  double pos(int i) const { return sliders[i]; }
  bool has(const std::string& t) const {
    const auto all = pic.record.texts();
    return std::find(all.begin(), all.end(), t) != all.end();
  }
  void pause() {
    toy.OnGoClicked();
    ASSERT_TRUE(toy.view.paused);
  }

  RecordingCanvas pic{kPictureWidth, kPictureHeight};
  fakes::FakeToyHost host;
  fakes::FakeControl sliders[kSliders] = {{0, 1.5, 0}, {0, 1.5, 0}, {-3.14159, 3.14159, 0}, {0, 1.5, 0},
                                          {-3.14159, 3.14159, 0}};
  fakes::FakeSwitch reverseOrder{true}, neutral{false};
  fakes::FakeText go, showHide;
  Controls controls{{}, &reverseOrder, &neutral, &go, &showHide};
  std::vector<std::string> clipboardTexts;
  SequenceVectors toy;
  const std::array<Point, 4> centres = DiagramCentres(kPictureWidth, kPictureHeight);
  const float S = 853.5f;
};

TEST_F(SequenceVectorsTest, LoadRotatesShowsTheSumAndAppliesTheUnbalancedExample) {
  EXPECT_FALSE(toy.view.paused);
  EXPECT_TRUE(toy.view.showSum);
  EXPECT_TRUE(toy.view.grabHint);
  EXPECT_EQ(go.text, "Pause");
  EXPECT_EQ(showHide.text, "Hide Vector Sum");
  EXPECT_EQ(pos(0), 0.8);
  EXPECT_EQ(pos(2), 0.44879895);
  EXPECT_FLOAT_EQ(toy.model.L1, 0.8f * S);
  EXPECT_FLOAT_EQ(toy.model.L2, 0.2f * S);
  EXPECT_FLOAT_EQ(toy.model.L0, 0.2f * S);
  EXPECT_FLOAT_EQ(toy.model.delta0, 0.224399475f);
  EXPECT_EQ(toy.model.theta, 0);
  EXPECT_TRUE(has("Vector sum"));
}

TEST_F(SequenceVectorsTest, TicksRotateOnlyWhileRunning) {
  const int clears = pic.record.clearCount;
  toy.TimerTick();
  EXPECT_FLOAT_EQ(toy.model.theta, kStep);
  EXPECT_EQ(pic.record.clearCount, clears + 1);
  pause();
  EXPECT_EQ(go.text, "Rotate");
  const int paused = pic.record.clearCount;
  for (int n = 0; n < 10; ++n) toy.TimerTick();
  EXPECT_FLOAT_EQ(toy.model.theta, kStep);
  EXPECT_EQ(pic.record.clearCount, paused);
  EXPECT_TRUE(has("Grab me!"));
}

TEST_F(SequenceVectorsTest, SlidersExamplesAndToggles) {
  sliders[1].setPosition(1.2);
  EXPECT_FLOAT_EQ(toy.model.L2, static_cast<float>(1.2 * S));
  sliders[4].setPosition(-1);
  EXPECT_FLOAT_EQ(toy.model.delta0, -1);

  toy.ApplyExample(Example::PhaseToPhase);
  EXPECT_FLOAT_EQ(toy.model.theta, 1.5707964f);
  EXPECT_FLOAT_EQ(toy.model.L1, 0.5f * S);
  EXPECT_FLOAT_EQ(toy.model.L0, 0);
  EXPECT_EQ(pos(2), 3.14159);  // the slider holds its limit
  EXPECT_FLOAT_EQ(toy.model.delta2, 3.14159265f);

  toy.OnShowHideClicked();
  EXPECT_EQ(showHide.text, "Show Vector Sum");
  EXPECT_FALSE(has("Vector sum"));
  // After a language change the captions follow the state in the new language.
  toy.phrases.rotate = "Girar";
  toy.phrases.showSum = "Mostrar suma";
  toy.OnGoClicked();
  toy.RefreshCaptions();
  EXPECT_EQ(go.text, "Girar");
  EXPECT_EQ(showHide.text, "Mostrar suma");
}

TEST_F(SequenceVectorsTest, SliderPressHighlightsItsSequence) {
  toy.OnSliderMouseDown(SliderId::ZeroAngle);
  EXPECT_TRUE(toy.view.highlight[Zero]);
  toy.OnSliderMouseUp(SliderId::ZeroAngle);
  EXPECT_FALSE(toy.view.highlight[Zero]);
  toy.OnSliderMouseDown(SliderId::NegativeAngle);
  EXPECT_TRUE(toy.view.highlight[Negative]);
  EXPECT_FALSE(toy.view.highlight[Positive]);
}

TEST_F(SequenceVectorsTest, HoverHighlightsWithinItsRadius) {
  struct Case {
    float dx;
    int seq;
    bool on;
  };
  const Case cases[] = {{999, Positive, true},  {1001, Positive, false}, {899, Negative, true},
                        {901, Negative, false}, {899, Zero, true},       {901, Zero, false}};
  for (const Case& t : cases) {
    SCOPED_TRACE(testing::Message() << t.seq << " " << t.dx);
    toy.PictureMouseMove(centres[t.seq].x, centres[t.seq].y + t.dx);
    EXPECT_EQ(toy.view.highlight[t.seq], t.on);
  }
  // A redraw only when a highlight changes.
  toy.PictureMouseMove(centres[Positive].x, centres[Positive].y);
  const int clears = pic.record.clearCount;
  toy.PictureMouseMove(centres[Positive].x + 10, centres[Positive].y);
  EXPECT_EQ(pic.record.clearCount, clears);
}

TEST_F(SequenceVectorsTest, TipsAreGrabbedOnlyWhilePausedAInOrder) {
  const Point a = toy.tips[0];
  toy.PictureMouseDown(a.x, a.y);
  EXPECT_EQ(toy.grabbed, -1);
  pause();
  // Put B close to A: A still wins.
  toy.tips[1] = {toy.tips[0].x + 50, toy.tips[0].y + 50};
  toy.PictureMouseDown(toy.tips[0].x + 30, toy.tips[0].y + 30);
  EXPECT_EQ(toy.grabbed, 0);
  EXPECT_FALSE(toy.view.grabHint);
  toy.PictureMouseUp();
  toy.PictureMouseDown(toy.tips[0].x + 100, toy.tips[0].y);  // 100 is not within reach
  EXPECT_EQ(toy.grabbed, 1);
  toy.PictureLostFocus();
  EXPECT_EQ(toy.grabbed, -1);
  // With the vector sum hidden there is nothing to grab.
  toy.OnShowHideClicked();
  toy.PictureMouseDown(toy.tips[2].x, toy.tips[2].y);
  EXPECT_EQ(toy.grabbed, -1);
}

TEST_F(SequenceVectorsTest, DragAnalysesTheTipsAndHoldsTheOthers) {
  pause();
  toy.PictureMouseDown(toy.tips[1].x, toy.tips[1].y);
  ASSERT_EQ(toy.grabbed, 1);
  const Point heldA = toy.tips[0], heldC = toy.tips[2];
  const Point to{centres[3].x - 300, centres[3].y + 500};
  toy.PictureMouseMove(to.x, to.y);
  EXPECT_EQ(toy.tips[0], heldA);
  EXPECT_EQ(toy.tips[2], heldC);
  // The dragged tip is where the redraw put it: close to the pointer.
  EXPECT_NEAR(toy.tips[1].x, to.x, 15);
  EXPECT_NEAR(toy.tips[1].y, to.y, 15);
  const Analysis a = SequencesFromPhases({heldA, to, heldC}, centres[3]);
  EXPECT_FLOAT_EQ(toy.model.L1, a.L1);
  EXPECT_FLOAT_EQ(toy.model.theta, a.theta);
  // The sliders show the analysis without feeding it back.
  EXPECT_NEAR(pos(0), a.L1 / S, 1e-6);
  EXPECT_NEAR(pos(2), a.delta2, 1e-6);
  EXPECT_FALSE(toy.analysing);
  EXPECT_FALSE(has("Grab me!"));
}

TEST_F(SequenceVectorsTest, DragBeyondTheSliderRangeKeepsTheLength) {
  pause();
  const Point c = centres[3];
  for (int k = 0; k < 3; ++k) {
    toy.PictureMouseDown(toy.tips[k].x, toy.tips[k].y);
    ASSERT_EQ(toy.grabbed, k);
    toy.PictureMouseMove(static_cast<float>(c.x + 1500 * std::cos(k * kTurn / 3)),
                         static_cast<float>(c.y + 1500 * std::sin(k * kTurn / 3)));
    toy.PictureMouseUp();
  }
  EXPECT_NEAR(toy.model.L1, 1500, 20);
  EXPECT_EQ(pos(0), 1.5);  // the slider stops at its top
  // Another slider moved by the user leaves the long positive set alone.
  sliders[3].setPosition(0.3);
  EXPECT_NEAR(toy.model.L1, 1500, 20);
}

TEST_F(SequenceVectorsTest, EdgeBandHoversInsteadOfDragging) {
  pause();
  toy.PictureMouseDown(toy.tips[0].x, toy.tips[0].y);
  const Point before = toy.tips[0];
  const float L1 = toy.model.L1;
  for (const Point p : {Point{100, 4000}, Point{kPictureWidth - 100, 4000}, Point{4000, 100},
                        Point{4000, kPictureHeight - 50}}) {
    toy.PictureMouseMove(p.x, p.y);
    EXPECT_EQ(toy.tips[0], before);
    EXPECT_EQ(toy.model.L1, L1);
  }
  EXPECT_EQ(toy.grabbed, 0);  // still held: moving back inside drags again
  toy.PictureMouseMove(101, 4000);
  EXPECT_NE(toy.model.L1, L1);
}

TEST_F(SequenceVectorsTest, ThreeTipsOnTheCentre) {
  pause();
  const Point c = centres[3];
  for (int k = 0; k < 3; ++k) {
    toy.PictureMouseDown(toy.tips[k].x, toy.tips[k].y);
    ASSERT_EQ(toy.grabbed, k);
    toy.PictureMouseMove(c.x, c.y);
    toy.PictureMouseUp();
  }
  // The fanned zero sequence leaves a few twips where the first tips were redrawn.
  EXPECT_LT(toy.model.L1, 10);
  EXPECT_LT(toy.model.L2, 10);
  EXPECT_LT(toy.model.L0, 10);
  for (const DrawOp& op : pic.record.lines()) ASSERT_TRUE(std::isfinite(op.x2) && std::isfinite(op.y2));
  int labels = 0;
  for (const std::string& t : pic.record.texts()) labels += t.rfind("  0.0", 0) == 0;
  EXPECT_EQ(labels, 3);
}

TEST_F(SequenceVectorsTest, CopyDrawsTheWatermarkForTheClipboardOnly) {
  host.name(pic, "picture");
  toy.Copy();
  EXPECT_EQ(host.log, (std::vector<std::string>{"clear", "picture", "banner"}));
  EXPECT_NE(std::find(clipboardTexts.begin(), clipboardTexts.end(),
                      "Dorvan's Sequence Vector Klarion"),
            clipboardTexts.end());
  EXPECT_FALSE(has("Dorvan's Sequence Vector Klarion"));
}

TEST_F(SequenceVectorsTest, ConceptAndNeutralAreReadAtRedraw) {
  reverseOrder.setChecked(false);
  neutral.setChecked(true);
  toy.OnShowNeutralClicked();
  EXPECT_EQ(toy.view.negativeConcept, Concept::ReverseRotate);
  EXPECT_TRUE(has("Fundamental neutral"));
}

}  // namespace
}  // namespace klarion::seqv
