// The flicker window and its warning: the index button shows the warning,
// Cancel and Continue; the panel's grey on each step; the sliders; the rate
// label; the picture strip; the advice button; a closed window's reload.
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>

#include "app/ui/program_fixture.h"
#include "widgets/slider.h"
#include "toys/flicker/ui/flicker_window.h"
#include "toys/flicker/ui/warning_window.h"

namespace klarion {
namespace {

const QString kFlicker = QStringLiteral("frmFlicker");
const QString kWarning = QStringLiteral("frmWarning");

class FlickerWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    uitest::StartOnce();
    uitest::Discard(kFlicker);
    uitest::Discard(kWarning);
    w = Windows::get<FlickerWindow>(kFlicker);
    ASSERT_NE(w, nullptr);
  }
  void TearDown() override { uitest::HideAll(); }

  Slider* slider(const char* name) { return w->findChild<Slider*>(QString::fromLatin1(name)); }
  QString rate() { return w->findChild<QLabel*>(QStringLiteral("lblFlickerRate"))->text(); }

  FlickerWindow* w = nullptr;
};

TEST_F(FlickerWindowTest, FlickerButtonShowsTheWarningCancelLeavesTheToyClosed) {
  QTest::mouseClick(Windows::index()->findChild<QPushButton*>(QStringLiteral("cmdFlicker")), Qt::LeftButton);
  Form* warning = Windows::existing(kWarning);
  ASSERT_TRUE(warning && warning->isVisible());
  EXPECT_EQ(warning->windowTitle(), QStringLiteral("Warning!"));
  EXPECT_EQ(warning->findChild<QLabel*>(QStringLiteral("lblWarningHeadline"))->text(),
            QStringLiteral("Epilepsy and Migraine"));
  EXPECT_FALSE(w->isVisible());
  QTest::mouseClick(warning->findChild<QPushButton*>(QStringLiteral("cmdCancel")), Qt::LeftButton);
  EXPECT_FALSE(warning->isVisible());
  EXPECT_FALSE(w->isVisible());
}

TEST_F(FlickerWindowTest, ContinueOrEnterShowsTheToyEvenWhenItIsOpen) {
  for (const bool viaEnter : {false, true}) {
    SCOPED_TRACE(viaEnter ? "Enter" : "Continue");
    Form* warning = uitest::ShowAndWait(kWarning);
    ASSERT_NE(warning, nullptr);
    if (viaEnter) QTest::keyClick(warning, Qt::Key_Return);
    else QTest::mouseClick(warning->findChild<QPushButton*>(QStringLiteral("cmdContinue")), Qt::LeftButton);
    EXPECT_FALSE(warning->isVisible());
    EXPECT_TRUE(w->isVisible());
  }
}

TEST_F(FlickerWindowTest, EachStepSetsThePanelGreyFromBothSliders) {
  EXPECT_EQ(w->windowTitle(), QStringLiteral("Flicker Klarion   1.0.0"));
  EXPECT_EQ(slider("PercentageSlider")->position(), 55);
  EXPECT_EQ(slider("SpeedSlider")->position(), 12);
  EXPECT_EQ(w->state().FlickerPhase, 0);
  EXPECT_EQ(w->panelGrey(), 255);

  flicker::State expected;
  for (int k = 0; k < 5; ++k) {
    w->TimerTick();
    EXPECT_EQ(w->panelGrey(), flicker::TimerTick(expected, 55, 12).grey);
  }
  slider("PercentageSlider")->setPosition(0);
  slider("SpeedSlider")->setPosition(16);
  w->TimerTick();
  EXPECT_EQ(w->panelGrey(), 255);
  EXPECT_FLOAT_EQ(w->state().FlickerPhase, expected.FlickerPhase + static_cast<float>(3.14159 / 4));
}

TEST_F(FlickerWindowTest, TheSwingRepaintsThePanelButNotTheAdviceButtonOnIt) {
  ASSERT_NE(uitest::ShowAndWait(kFlicker), nullptr);
  FlickerPanel* panel = w->panel();
  auto* advice = w->findChild<QPushButton*>(QStringLiteral("cmdAdvice"));
  ASSERT_TRUE(panel && advice);
  // The button sits on the panel's corner.
  ASSERT_TRUE(panel->geometry().intersects(advice->geometry()));
  // It is only its round picture: the panel shows at its corners.
  EXPECT_FALSE(advice->mask().contains(QPoint(0, 0)));
  EXPECT_TRUE(advice->mask().contains(advice->rect().center()));

  QCoreApplication::processEvents();
  uitest::PaintSpy onPanel(panel), onButton(advice);
  for (int k = 0; k < 4; ++k) {
    w->TimerTick();
    QCoreApplication::processEvents();
  }
  // On X11 the X server fills the panel from its window background.
  if (!panel->showsGreyAsBackground()) {
    EXPECT_GT(onPanel.paints, 0);
  }
  EXPECT_EQ(onButton.paints, 0);
  const QImage shown = w->grab(panel->geometry()).toImage();
  const QColor grey(w->panelGrey(), w->panelGrey(), w->panelGrey());
  EXPECT_EQ(shown.pixelColor(2, 2), grey);

  // A step that leaves the grey as it was paints nothing.
  slider("PercentageSlider")->setPosition(0);
  w->TimerTick();
  QCoreApplication::processEvents();
  const int before = onPanel.paints;
  w->TimerTick();
  QCoreApplication::processEvents();
  EXPECT_EQ(onPanel.paints, before);
}

TEST_F(FlickerWindowTest, OnX11ThePanelShowsTheGreyAsItsWindowBackgroundWithoutPainting) {
  if (QGuiApplication::platformName() != QLatin1String("xcb"))
    GTEST_SKIP() << "needs an X server: KLARION_TEST_PLATFORM=xcb xvfb-run";
  ASSERT_NE(uitest::ShowAndWait(kFlicker), nullptr);
  FlickerPanel* panel = w->panel();
  ASSERT_TRUE(panel->showsGreyAsBackground());
  ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
  QTest::qWait(50);
  uitest::PaintSpy onPanel(panel), onWindow(w);
  slider("PercentageSlider")->setPosition(80);
  for (int k = 0; k < 6; ++k) {
    w->TimerTick();
    QCoreApplication::processEvents();
  }
  EXPECT_EQ(onPanel.paints, 0);
  EXPECT_EQ(onWindow.paints, 0);
  // What the X server shows: the last grey, over the whole panel.
  QTest::qWait(50);
  const QImage shown = panel->screen()->grabWindow(panel->winId()).toImage();
  ASSERT_FALSE(shown.isNull());
  const QColor grey(w->panelGrey(), w->panelGrey(), w->panelGrey());
  EXPECT_NE(w->panelGrey(), 255);
  for (const QPoint at : {QPoint(1, 1), QPoint(shown.width() / 2, shown.height() / 2)})
    EXPECT_EQ(shown.pixelColor(at), grey) << at.x() << "," << at.y();
}

TEST_F(FlickerWindowTest, RateLabelFollowsTheSpeedSlider) {
  EXPECT_EQ(rate(), QStringLiteral("4.2 Hz"));  // 16 steps of 15 ms
  slider("SpeedSlider")->setPosition(16);
  EXPECT_EQ(rate(), QStringLiteral("8.3 Hz"));
  slider("SpeedSlider")->setPosition(4);
  EXPECT_EQ(rate(), QStringLiteral("2.1 Hz"));
}

TEST_F(FlickerWindowTest, PictureStripAndAdvice) {
  auto* strip = w->findChild<Surface*>(QStringLiteral("Picture2"));
  ASSERT_TRUE(strip && strip->record());
  const auto texts = strip->record()->texts();
  EXPECT_NE(std::find(texts.begin(), texts.end(), "230 V lamps"), texts.end());
  ASSERT_NE(uitest::ShowAndWait(kFlicker), nullptr);
  QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("cmdAdvice")), Qt::LeftButton);
  Form* shown = Windows::existing(QStringLiteral("frmAdviceEnglishFlicker"));
  ASSERT_NE(shown, nullptr);
  EXPECT_TRUE(shown->isVisible());
}

TEST_F(FlickerWindowTest, AClosedWindowStartsAgainFromItsLoadValues) {
  ASSERT_NE(uitest::ShowAndWait(kFlicker), nullptr);
  slider("PercentageSlider")->setPosition(90);
  w->TimerTick();
  uitest::Discard(kFlicker);
  w = Windows::get<FlickerWindow>(kFlicker);
  EXPECT_FALSE(w->isVisible());
  EXPECT_EQ(slider("PercentageSlider")->position(), 55);
  EXPECT_EQ(w->state().FlickerPhase, 0);
}

}  // namespace
}  // namespace klarion
