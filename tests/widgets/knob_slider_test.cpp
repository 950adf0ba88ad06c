// Behaviour shared by the knob and the slider: position, notifications, limits,
// keys, wheel and the disabled state.
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>
#include <cmath>
#include <gtest/gtest.h>

#include "widgets/knob.h"
#include "widgets/slider.h"

namespace klarion {
namespace {

template <typename Control>
class PositionControlTest : public ::testing::Test {
 protected:
  // Each typed test gets a new control of the given type, shown, with limits 0 to 1.2, arrow step
  // 0.1, page step 0.5 and position 0; the key and wheel expectations below follow from these
  // values.
  void SetUp() override {
    c.resize(120, 120);
    c.setLimits(0, 1.2);
    c.setArrowStep(0.1);
    c.setPageStep(0.5);
    c.setPosition(0);
    c.show();
  }
  Control c;
};

using Controls = ::testing::Types<Knob, Slider>;
// Every TYPED_TEST below runs once with Knob and once with Slider as TypeParam.
TYPED_TEST_SUITE(PositionControlTest, Controls);

TYPED_TEST(PositionControlTest, ProgrammaticSetNotifiesDuringTheCall) {
  auto& c = this->c;
  double seen = -1;
  int calls = 0;
  // The handler reads position() itself, so the test checks that the new value is already stored
  // when positionChanged is emitted.
  QObject::connect(&c, &TypeParam::positionChanged, [&] {
    seen = c.position();
    ++calls;
  });
  c.setPosition(0.7);
  EXPECT_EQ(calls, 1);  // the handler has run when setPosition returns
  EXPECT_DOUBLE_EQ(seen, 0.7);
  c.setPosition(0.7);  // unchanged: no notification
  EXPECT_EQ(calls, 1);
  c.setPosition(std::nan(""));  // ignored
  EXPECT_EQ(calls, 1);
  EXPECT_DOUBLE_EQ(c.position(), 0.7);
}

TYPED_TEST(PositionControlTest, ClampsToTheLimits) {
  auto& c = this->c;
  QSignalSpy spy(&c, &TypeParam::positionChanged);
  c.setPosition(1.9);
  EXPECT_DOUBLE_EQ(c.position(), 1.2);
  c.setPosition(5);  // already held at the maximum: nothing changes
  c.setPosition(-3);
  EXPECT_DOUBLE_EQ(c.position(), 0.0);
  // Two changes: 1.9 clamps to 1.2, 5 clamps to the same 1.2 and does not count, and -3 clamps to
  // 0.
  EXPECT_EQ(spy.count(), 2);

  c.setPosition(1.0);
  c.setLimits(0, 0.5);  // the limits re-clamp the position and notify
  EXPECT_DOUBLE_EQ(c.position(), 0.5);
  c.setPositionMin(0.6);
  EXPECT_DOUBLE_EQ(c.position(), 0.6);
  EXPECT_DOUBLE_EQ(c.positionMax(), 0.6);
  c.setPositionMax(2);
  EXPECT_DOUBLE_EQ(c.position(), 0.6);
  // Three more changes: the set to 1.0, the clamp to 0.5, and the raise to 0.6 when the minimum
  // passes the position; that new minimum also lifts the maximum to 0.6, and widening the maximum
  // to 2 leaves the position alone.
  EXPECT_EQ(spy.count(), 5);
}

TYPED_TEST(PositionControlTest, KeysStepAndStopAtTheLimits) {
  auto& c = this->c;
  QSignalSpy spy(&c, &TypeParam::positionChanged);
  // Up and Right both add the arrow step, so three presses from 0 reach 0.3.
  QTest::keyClick(&c, Qt::Key_Up);
  QTest::keyClick(&c, Qt::Key_Right);
  QTest::keyClick(&c, Qt::Key_Up);
  EXPECT_DOUBLE_EQ(c.position(), 0.3);
  QTest::keyClick(&c, Qt::Key_Down);
  EXPECT_DOUBLE_EQ(c.position(), 0.2);
  // PageUp adds the page step: 0.2 becomes 0.7, then 1.2, which is exactly the maximum.
  QTest::keyClick(&c, Qt::Key_PageUp);
  EXPECT_DOUBLE_EQ(c.position(), 0.7);
  QTest::keyClick(&c, Qt::Key_PageUp);
  EXPECT_DOUBLE_EQ(c.position(), 1.2);
  const int before = spy.count();
  QTest::keyClick(&c, Qt::Key_Up);  // at the limit: no change, no notification
  QTest::keyClick(&c, Qt::Key_End);
  EXPECT_EQ(spy.count(), before);
  QTest::keyClick(&c, Qt::Key_Home);
  EXPECT_DOUBLE_EQ(c.position(), 0.0);
  // Left and PageDown at the minimum leave the position at 0.
  QTest::keyClick(&c, Qt::Key_Left);
  QTest::keyClick(&c, Qt::Key_PageDown);
  EXPECT_DOUBLE_EQ(c.position(), 0.0);
  for (int i = 0; i < 10; ++i) QTest::keyClick(&c, Qt::Key_Up);
  EXPECT_EQ(c.position(), 1.0);  // ten steps of 0.1 land on 1.0 exactly
}

TYPED_TEST(PositionControlTest, WheelStepsByTheArrowStep) {
  auto& c = this->c;
  const QPointF at(60, 60);
  // An angle delta of 240 is two wheel notches of 120, so two arrow steps take 0 to 0.2; the -120
  // event below is one step back to 0.1.
  QWheelEvent up(at, c.mapToGlobal(at), QPoint(), QPoint(0, 240), Qt::NoButton, Qt::NoModifier,
                 Qt::NoScrollPhase, false);
  QApplication::sendEvent(&c, &up);
  EXPECT_DOUBLE_EQ(c.position(), 0.2);
  QWheelEvent down(at, c.mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                   Qt::NoScrollPhase, false);
  QApplication::sendEvent(&c, &down);
  EXPECT_DOUBLE_EQ(c.position(), 0.1);
}

TYPED_TEST(PositionControlTest, TakesFocusOnClick) {
  // StrongFocus lets the control take focus both by Tab and by a click.
  EXPECT_EQ(this->c.focusPolicy(), Qt::StrongFocus);
}

TYPED_TEST(PositionControlTest, DisabledIgnoresInput) {
  auto& c = this->c;
  c.setPosition(0.6);
  c.setEnabled(false);
  QSignalSpy changed(&c, &TypeParam::positionChanged);
  QSignalSpy pressed(&c, &TypeParam::mousePressedOnControl);
  QTest::keyClick(&c, Qt::Key_Up);
  QTest::keyClick(&c, Qt::Key_Home);
  // A press, move and release across the control would drag an enabled one; disabled, it must move
  // nothing and emit neither signal.
  QTest::mousePress(&c, Qt::LeftButton, Qt::NoModifier, QPoint(10, 100));
  QTest::mouseMove(&c, QPoint(110, 100));
  QTest::mouseRelease(&c, Qt::LeftButton, Qt::NoModifier, QPoint(110, 100));
  EXPECT_DOUBLE_EQ(c.position(), 0.6);
  EXPECT_EQ(changed.count(), 0);
  EXPECT_EQ(pressed.count(), 0);
  c.setPosition(0.8);  // the program still sets it
  EXPECT_EQ(changed.count(), 1);
}

}  // namespace
}  // namespace klarion
