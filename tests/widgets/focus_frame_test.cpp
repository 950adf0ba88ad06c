// The knob and the slider show a focus frame only when the keyboard brought
// the focus: Tab or Shift+Tab draws it, a mouse press does not, and a window
// that loses and regains activation keeps what the focus had.
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include "widgets/knob.h"
#include "widgets/slider.h"

namespace klarion {
namespace {

class FocusFrameTest : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    before = new QPushButton(QStringLiteral("before"), &window);
    before->setGeometry(0, 0, 80, 24);
    if (GetParam()) {
      control = new Knob(&window);
      control->setGeometry(0, 30, 120, 120);
    } else {
      control = new Slider(Qt::Horizontal, &window);
      control->setGeometry(0, 30, 200, 40);
    }
    control->setLimits(0, 1);
    control->setPosition(0.5);
    window.resize(220, 160);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    before->setFocus();
    unfocused = control->grab().toImage();
  }
  QImage shown() const { return control->grab().toImage(); }

  QWidget window;
  QPushButton* before = nullptr;
  PositionControl* control = nullptr;
  QImage unfocused;
};

TEST_P(FocusFrameTest, TabShowsTheFrameAMousePressDoesNot) {
  QTest::keyClick(before, Qt::Key_Tab);
  ASSERT_TRUE(control->hasFocus());
  EXPECT_TRUE(control->showsFocusFrame());
  EXPECT_NE(shown(), unfocused);

  // Away and back by Shift+Tab: the frame again.
  QTest::keyClick(control, Qt::Key_Tab);
  ASSERT_FALSE(control->hasFocus());
  EXPECT_EQ(shown(), unfocused);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
  ASSERT_TRUE(control->hasFocus());
  EXPECT_NE(shown(), unfocused);

  // Keys that move the control keep the frame.
  QTest::keyClick(control, Qt::Key_Home);
  EXPECT_TRUE(control->showsFocusFrame());

  // The window deactivated and activated again: still the keyboard's focus.
  QFocusEvent out(QEvent::FocusOut, Qt::ActiveWindowFocusReason), in(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
  QCoreApplication::sendEvent(control, &out);
  QCoreApplication::sendEvent(control, &in);
  EXPECT_TRUE(control->showsFocusFrame());
}

TEST_P(FocusFrameTest, AMousePressFocusesWithoutTheFrame) {
  if (GetParam()) {
    // A press on the knob only focuses it (the slider's would move it).
    QTest::mouseClick(control, Qt::LeftButton, Qt::NoModifier, QPoint(60, 60));
  } else {
    control->setFocus(Qt::MouseFocusReason);
  }
  ASSERT_TRUE(control->hasFocus());
  EXPECT_FALSE(control->showsFocusFrame());
  EXPECT_EQ(shown(), unfocused);
}

INSTANTIATE_TEST_SUITE_P(KnobAndSlider, FocusFrameTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Knob" : "Slider"; });

}  // namespace
}  // namespace klarion
