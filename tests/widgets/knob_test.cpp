// Mouse on the knob: a press only focuses it; a drag turns it by the angle the
// pointer turns around the centre, over 270 degrees from the lower left (minimum)
// clockwise to the lower right (maximum). Tick labels stay inside the widget.
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include "widgets/knob.h"

namespace klarion {
namespace {

class KnobMouseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    knob.resize(100, 100);  // centre (50, 50)
    knob.setLimits(0, 1.2);
    knob.setPosition(0.6);  // pointer straight up
    knob.show();
    knob.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&knob));
  }
  Knob knob;
};

TEST_F(KnobMouseTest, AClickOnlyFocuses) {
  QSignalSpy changed(&knob, &Knob::positionChanged);
  QSignalSpy pressed(&knob, &Knob::mousePressedOnControl);
  QSignalSpy released(&knob, &Knob::mouseReleasedOnControl);
  // Clicks a few pixels apart, on either side and at the ends, with a little jitter.
  for (QPoint at : {QPoint(10, 50), QPoint(12, 48), QPoint(90, 90), QPoint(10, 90), QPoint(50, 10)}) {
    QTest::mousePress(&knob, Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseMove(&knob, at + QPoint(1, 1));
    QTest::mouseRelease(&knob, Qt::LeftButton, Qt::NoModifier, at + QPoint(1, 1));
  }
  EXPECT_DOUBLE_EQ(knob.position(), 0.6);
  EXPECT_EQ(changed.count(), 0);
  EXPECT_EQ(pressed.count(), 5);
  EXPECT_EQ(released.count(), 5);
  EXPECT_TRUE(knob.hasFocus());
}

TEST_F(KnobMouseTest, DragTurnsByThePointersAngle) {
  // Grabbed on the left, a quarter turn clockwise to the top: +90 of 270 degrees,
  // from where the knob was, not from where the press was.
  QTest::mousePress(&knob, Qt::LeftButton, Qt::NoModifier, QPoint(10, 50));
  QTest::mouseMove(&knob, QPoint(50, 10));
  EXPECT_NEAR(knob.position(), 0.6 + 1.2 * 90 / 270, 1e-9);
  QTest::mouseMove(&knob, QPoint(10, 50));  // back: where it started
  EXPECT_NEAR(knob.position(), 0.6, 1e-9);
  QTest::mouseMove(&knob, QPoint(50, 90));  // a quarter turn counterclockwise
  EXPECT_NEAR(knob.position(), 0.6 - 1.2 * 90 / 270, 1e-9);
  QTest::mouseRelease(&knob, Qt::LeftButton, Qt::NoModifier, QPoint(50, 90));
  EXPECT_NEAR(knob.position(), 0.6 - 1.2 * 90 / 270, 1e-9);
}

TEST_F(KnobMouseTest, DragStopsAtTheEnds) {
  QTest::mousePress(&knob, Qt::LeftButton, Qt::NoModifier, QPoint(50, 10));
  for (QPoint at : {QPoint(90, 50), QPoint(50, 90), QPoint(10, 50), QPoint(50, 10)})  // a full turn clockwise
    QTest::mouseMove(&knob, at);
  EXPECT_DOUBLE_EQ(knob.position(), 1.2);
  QTest::mouseMove(&knob, QPoint(10, 50));  // turning back moves it down at once
  EXPECT_NEAR(knob.position(), 1.2 - 1.2 * 90 / 270, 1e-9);
  for (QPoint at : {QPoint(50, 90), QPoint(90, 50), QPoint(50, 10), QPoint(10, 50)})
    QTest::mouseMove(&knob, at);
  EXPECT_DOUBLE_EQ(knob.position(), 0.0);
  QTest::mouseRelease(&knob, Qt::LeftButton, Qt::NoModifier, QPoint(10, 50));
}

struct LabelCase {
  int width, height;
  bool texts;  // the texts 0, 3, 6, 9, 12 rather than the values
};

class KnobLabelTest : public ::testing::TestWithParam<LabelCase> {};

// Every label lies inside the widget and apart from the others.
TEST_P(KnobLabelTest, LabelsFitTheBox) {
  const LabelCase& k = GetParam();
  Knob knob;
  knob.resize(k.width, k.height);
  if (k.texts) {
    knob.setLimits(0, 1.2);
    knob.setTickLabelTexts({"0", "3", "6", "9", "12"});
  } else {
    knob.setLimits(-1.2, 1.2);
    knob.setTicks(5, 4, true);
    knob.setLabelDecimals(1);
  }
  EXPECT_EQ(knob.majorTicks(), 5);
  const QList<QRectF> labels = knob.tickLabelRects();
  ASSERT_EQ(labels.size(), 5);
  const QRectF box(0, 0, k.width, k.height);
  for (int i = 0; i < labels.size(); ++i) {
    EXPECT_TRUE(box.contains(labels[i])) << "label " << i;
    EXPECT_GE(labels[i].height(), 4.0) << "label " << i;
    for (int j = i + 1; j < labels.size(); ++j) EXPECT_FALSE(labels[i].intersects(labels[j])) << i << " " << j;
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, KnobLabelTest,
                         ::testing::Values(LabelCase{57, 49, true},  // the harmonic knobs
                                           LabelCase{65, 61, true}, LabelCase{73, 69, false},
                                           LabelCase{120, 80, false}));

TEST(KnobLabelTest, TooSmallForLabelsShowsTicksOnly) {
  Knob knob;
  knob.resize(18, 18);
  knob.setTickLabelTexts({"0", "3", "6", "9", "12"});
  EXPECT_TRUE(knob.tickLabelRects().isEmpty());
  knob.resize(60, 60);
  knob.setLimits(0, 12);
  knob.setTickLabelTexts({});  // back to the values 0 ... 12, still labelled
  EXPECT_TRUE(knob.tickLabels());
  EXPECT_EQ(knob.tickLabelRects().size(), 5);
  knob.setTicks(5, 4, false);
  EXPECT_TRUE(knob.tickLabelRects().isEmpty());
}

}  // namespace
}  // namespace klarion
