// Steps of the knob and the slider: derived from the limits unless set, the
// finer step under Shift, whole-number stepping, and a straight drag on a knob.
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include "widgets/knob.h"
#include "widgets/slider.h"

namespace klarion {
namespace {

using Stepping = PositionControl::Stepping;

TEST(PositionStepsTest, StepsFollowTheLimitsAsRoundNumbers) {
  struct Case {
    double min, max, arrow, page;
  } cases[] = {
      {0, 1.5, 0.02, 0.2},        // a magnitude: 0.03 and 0.15 rounded
      {-3.14159, 3.14159, 0.1, 0.5},  // an angle in radians
      {0, 1.2, 0.02, 0.1},
      {10, 5000, 100, 500},
      {10, 1000, 20, 100},
      {50, 99, 1, 5},
      {0, 220, 5, 20},
      {0, 100, 2, 10},
  };
  Slider s;
  for (const Case& c : cases) {
    s.setLimits(c.min, c.max);
    EXPECT_DOUBLE_EQ(s.arrowStep(), c.arrow) << c.min << ".." << c.max;
    EXPECT_DOUBLE_EQ(s.pageStep(), c.page) << c.min << ".." << c.max;
    EXPECT_DOUBLE_EQ(s.fineStep(), c.arrow / 10);
  }
  s.setArrowStep(0.25);  // a step set by the design wins; 0 returns to the limits'
  EXPECT_EQ(s.arrowStep(), 0.25);
  s.setArrowStep(0);
  EXPECT_DOUBLE_EQ(s.arrowStep(), 2);
}

TEST(PositionStepsTest, ShiftGivesTheFineStepOnKeysAndWheel) {
  Knob k;
  k.resize(80, 80);
  k.setLimits(0, 1.2);
  k.setPosition(0.5);
  QTest::keyClick(&k, Qt::Key_Up, Qt::ShiftModifier);
  EXPECT_DOUBLE_EQ(k.position(), 0.502);
  QTest::keyClick(&k, Qt::Key_Up);
  EXPECT_DOUBLE_EQ(k.position(), 0.522);
  QWheelEvent e(QPointF(40, 40), k.mapToGlobal(QPointF(40, 40)), QPoint(), QPoint(0, -240), Qt::NoButton,
                Qt::ShiftModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(&k, &e);
  EXPECT_DOUBLE_EQ(k.position(), 0.518);
}

TEST(PositionStepsTest, SteppedControlsRestMidStep) {
  Knob k;
  k.setLimits(0, 24);
  k.setStepping(Stepping::Floor);  // n covers n .. n + 1; 24 only at the end
  k.setPosition(1.0);              // set by the program: held exactly
  EXPECT_EQ(k.position(), 1.0);
  QTest::keyClick(&k, Qt::Key_Up);
  EXPECT_EQ(k.position(), 2.5);
  QTest::keyClick(&k, Qt::Key_End);
  EXPECT_EQ(k.position(), 24);
  QTest::keyClick(&k, Qt::Key_Down);
  EXPECT_EQ(k.position(), 23.5);
  QTest::keyClick(&k, Qt::Key_PageDown);  // a tenth of 24 steps: 2
  EXPECT_EQ(k.position(), 21.5);
  QTest::keyClick(&k, Qt::Key_Home);
  EXPECT_EQ(k.position(), 0.5);
  QTest::keyClick(&k, Qt::Key_Down);
  EXPECT_EQ(k.position(), 0.5);

  k.setLimits(1, 12);
  k.setStepping(Stepping::Nearest);  // n covers n - 0.5 .. n + 0.5
  k.setPosition(2.4);
  QTest::keyClick(&k, Qt::Key_Up);
  EXPECT_EQ(k.position(), 3);
  QTest::keyClick(&k, Qt::Key_PageUp);  // 11 steps: one
  EXPECT_EQ(k.position(), 4);
  EXPECT_EQ(k.restingPosition(11.6), 12);
  EXPECT_EQ(k.restingPosition(0), 1);
}

// A straight drag across a knob turns it, up or right for more; a drag around
// it turns it as far as the pointer turns.
TEST(PositionStepsTest, KnobFollowsAStraightDrag) {
  Knob k;
  k.resize(100, 100);
  k.setLimits(0, 1.2);
  k.setPosition(0.6);
  k.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&k));
  QTest::mousePress(&k, Qt::LeftButton, Qt::NoModifier, QPoint(50, 20));
  for (int y = 19; y >= 0; --y) QTest::mouseMove(&k, QPoint(50, y));
  const double up = k.position();
  EXPECT_GT(up, 0.6 + 0.05);
  for (int y = 1; y <= 40; ++y) QTest::mouseMove(&k, QPoint(50, y));
  EXPECT_LT(k.position(), 0.6);
  QTest::mouseRelease(&k, Qt::LeftButton, Qt::NoModifier, QPoint(50, 40));
}

}  // namespace
}  // namespace klarion
