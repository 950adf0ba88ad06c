// Mouse on the slider: horizontal minimum at the left, vertical minimum at the bottom.
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include "widgets/slider.h"

namespace klarion {
namespace {

TEST(SliderMouseTest, HorizontalDragToTheRightRaisesThePosition) {
  Slider s(Qt::Horizontal);
  s.resize(200, 30);
  s.setLimits(-3.14159, 3.14159);
  s.setTicks(5, 0, true, 2);
  s.show();
  s.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&s));
  QSignalSpy pressed(&s, &Slider::mousePressedOnControl);
  QSignalSpy released(&s, &Slider::mouseReleasedOnControl);
  QTest::mousePress(&s, Qt::LeftButton, Qt::NoModifier, QPoint(40, 8));
  const double atPress = s.position();
  EXPECT_LT(atPress, -1.0);  // a press on the track moves the pointer there
  EXPECT_EQ(pressed.count(), 1);
  QTest::mouseMove(&s, QPoint(120, 8));
  EXPECT_GT(s.position(), atPress);
  QTest::mouseMove(&s, QPoint(400, 8));  // far beyond the end: held at the maximum
  EXPECT_DOUBLE_EQ(s.position(), 3.14159);
  QTest::mouseRelease(&s, Qt::LeftButton, Qt::NoModifier, QPoint(400, 8));
  EXPECT_EQ(released.count(), 1);
  EXPECT_TRUE(s.hasFocus());
}

TEST(SliderMouseTest, GrabbingThePointerDoesNotMakeItJump) {
  Slider s(Qt::Horizontal);
  s.resize(200, 30);
  s.setLimits(0, 10);
  s.show();
  QTest::mouseClick(&s, Qt::LeftButton, Qt::NoModifier, QPoint(100, 8));  // pointer to the middle
  const double middle = s.position();
  QTest::mousePress(&s, Qt::LeftButton, Qt::NoModifier, QPoint(102, 8));  // on the pointer, off centre
  EXPECT_DOUBLE_EQ(s.position(), middle);
  QTest::mouseRelease(&s, Qt::LeftButton, Qt::NoModifier, QPoint(102, 8));
}

TEST(SliderMouseTest, VerticalDragUpRaisesThePosition) {
  Slider s(Qt::Vertical);
  s.resize(40, 160);
  s.setLimits(0, 1.5);
  s.setTicks(4, 1, true, 1);
  s.show();
  QTest::mousePress(&s, Qt::LeftButton, Qt::NoModifier, QPoint(10, 120));
  const double low = s.position();
  EXPECT_LT(low, 0.75);
  QTest::mouseMove(&s, QPoint(10, 40));
  EXPECT_GT(s.position(), 0.75);
  QTest::mouseMove(&s, QPoint(10, 500));  // below the bottom: the minimum
  EXPECT_DOUBLE_EQ(s.position(), 0.0);
  QTest::mouseRelease(&s, Qt::LeftButton, Qt::NoModifier, QPoint(10, 500));
}

// Labelled major ticks fit inside the slider's box, down to the 13 px of the
// phase slider of the fundamental toy; a custom text list replaces the values.
struct SliderLabelCase {
  Qt::Orientation orientation;
  int width, height;
};

class SliderLabelTest : public ::testing::TestWithParam<SliderLabelCase> {};

TEST_P(SliderLabelTest, FiveLabelsInsideTheBox) {
  const SliderLabelCase& k = GetParam();
  Slider s(k.orientation);
  s.resize(k.width, k.height);
  s.setLimits(-3.14159, 3.14159);
  s.setTicks(5, 0, true, 2);
  const QList<QRectF> labels = s.tickLabelRects();
  ASSERT_EQ(labels.size(), 5);
  const QRectF box(0, 0, k.width, k.height);
  for (int i = 0; i < labels.size(); ++i) {
    EXPECT_TRUE(box.contains(labels[i])) << "label " << i;
    for (int j = i + 1; j < labels.size(); ++j) EXPECT_FALSE(labels[i].intersects(labels[j])) << i << " " << j;
  }
  s.setTickLabelTexts({"-180", "-90", "0", "90", "180"});
  EXPECT_EQ(s.tickLabelRects().size(), 5);
}

INSTANTIATE_TEST_SUITE_P(Sizes, SliderLabelTest,
                         ::testing::Values(SliderLabelCase{Qt::Horizontal, 169, 13},  // 2532 x 192 twips
                                           SliderLabelCase{Qt::Horizontal, 200, 34},
                                           SliderLabelCase{Qt::Vertical, 40, 160}));

// A narrow vertical slider (the flicker amplitude's 29 px) takes smaller labels
// rather than shrink its pointer to a dot: at least 9 px stay beside the marks.
TEST(SliderLabelTest, NarrowVerticalSliderKeepsRoomForItsPointer) {
  Slider s(Qt::Vertical);
  s.resize(29, 141);
  s.setLimits(0, 100);
  s.setTicks(6, 1, true, 0);
  EXPECT_EQ(s.tickLabelRects().size(), 6);
  const QRect marks = s.marksRect();
  EXPECT_GE(s.width() - marks.width(), 9) << "marks " << marks.x() << "+" << marks.width();
}

TEST(SliderLabelTest, TooThinForLabelsShowsTicksOnly) {
  Slider s(Qt::Horizontal);
  s.resize(169, 9);
  s.setTicks(5, 0, true, 2);
  EXPECT_TRUE(s.tickLabelRects().isEmpty());
}

}  // namespace
}  // namespace klarion
