// Mouse on the knob: the pointer angle around the centre sets the position over
// 270 degrees from the lower left (minimum) clockwise to the lower right (maximum).
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include "plot/controls/knob.h"

namespace klarion {
namespace {

class KnobMouseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    knob.resize(100, 100);  // centre (50, 50)
    knob.setLimits(0, 1.2);
    knob.show();
    knob.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&knob));
  }
  Knob knob;
};

TEST_F(KnobMouseTest, DragClockwiseRaisesThePosition) {
  QSignalSpy pressed(&knob, &Knob::mousePressedOnControl);
  QSignalSpy released(&knob, &Knob::mouseReleasedOnControl);
  QTest::mousePress(&knob, Qt::LeftButton, Qt::NoModifier, QPoint(10, 50));  // left: 45 of 270 degrees
  EXPECT_NEAR(knob.position(), 1.2 * 45 / 270, 1e-9);
  EXPECT_EQ(pressed.count(), 1);
  QTest::mouseMove(&knob, QPoint(50, 10));  // top: half way
  EXPECT_NEAR(knob.position(), 0.6, 1e-9);
  QTest::mouseMove(&knob, QPoint(90, 50));  // right
  EXPECT_NEAR(knob.position(), 1.2 * 225 / 270, 1e-9);
  QTest::mouseRelease(&knob, Qt::LeftButton, Qt::NoModifier, QPoint(90, 50));
  EXPECT_EQ(released.count(), 1);
  EXPECT_EQ(pressed.count(), 1);
  EXPECT_TRUE(knob.hasFocus());
}

TEST_F(KnobMouseTest, EndsAtLowerLeftAndLowerRight) {
  QTest::mouseClick(&knob, Qt::LeftButton, Qt::NoModifier, QPoint(90, 90));
  EXPECT_DOUBLE_EQ(knob.position(), 1.2);
  QTest::mouseClick(&knob, Qt::LeftButton, Qt::NoModifier, QPoint(10, 90));
  EXPECT_DOUBLE_EQ(knob.position(), 0.0);
}

TEST_F(KnobMouseTest, DragPastTheMaximumHoldsIt) {
  QTest::mousePress(&knob, Qt::LeftButton, Qt::NoModifier, QPoint(90, 50));
  QTest::mouseMove(&knob, QPoint(85, 85));
  QTest::mouseMove(&knob, QPoint(50, 95));  // the dead zone at the bottom
  QTest::mouseMove(&knob, QPoint(15, 80));  // lower left: no jump to the minimum
  EXPECT_DOUBLE_EQ(knob.position(), 1.2);
  QTest::mouseMove(&knob, QPoint(90, 40));  // back on the maximum's side: follows again
  EXPECT_LT(knob.position(), 1.2);
  EXPECT_GT(knob.position(), 0.9);
  QTest::mouseRelease(&knob, Qt::LeftButton, Qt::NoModifier, QPoint(90, 40));
}

}  // namespace
}  // namespace klarion
