// The voltage sag window's wiring: controls to the toy and back, the slider
// highlights, the phasor drag through real mouse events, both copies and a
// reopened window starting from the defaults.
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "app/ui/program_fixture.h"
#include "widgets/slider.h"
#include "toys/voltage_sag/ui/voltage_sag_window.h"

namespace klarion {
namespace {

const QString kVoltageSagWindow = QStringLiteral("frmVoltageSagEffects");

// Converts a position in the toy's twip coordinates to widget pixels at 15 twips per pixel,
// rounding to nearest: (1056, 1506) becomes 1056/15 = 70.4 → 70 and 1506/15 = 100.4 → 100.
QPoint pixelOf(double xTwips, double yTwips) {
  return QPoint(int(std::lround(xTwips / 15.0)), int(std::lround(yTwips / 15.0)));
}

class SagWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    w = uitest::OpenFresh<VoltageSagWindow>(kVoltageSagWindow);
    ASSERT_NE(w, nullptr);
    // Each test starts with an empty clipboard, so an image found there afterwards was put there
    // by that test's own click.
    QApplication::clipboard()->clear();
  }
  void TearDown() override {
    uitest::ReleaseAndHideAll();
  }
  template <class T>
  T* child(const char* name) {
    // A missing control adds a failure naming it and returns nullptr, so a lookup on its own
    // serves as a presence check.
    T* c = w->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(c, nullptr) << name;
    return c;
  }
  static bool has(const Surface* s, const std::string& text) {
    // Matches whole strings only, among the texts recorded by the surface's drawing.
    const auto t = s->record()->texts();
    return std::find(t.begin(), t.end(), text) != t.end();
  }
  sag::VoltageSagToy& toy() { return w->toy(); }

  VoltageSagWindow* w = nullptr;
};

// Filling the graph surface of a new window, or after a language refresh,
// leaves the sweep where it is; each animation step moves it once.
TEST_F(SagWindowTest, OnlyTheAnimationStepMovesTheSweep) {
  // Lets pending events run first, so the captured sweep already reflects the window's first
  // drawing.
  QApplication::processEvents();
  const std::int16_t before = toy().sweep;
  // Asks the graph surface to fill itself and refreshes the language; neither step may move the
  // sweep.
  emit w->graphs()->needsRedraw();
  w->UpdateLanguagesOnThisForm();
  EXPECT_EQ(toy().sweep, before);
  w->TimerTick();
  std::int16_t expected = before;
  // The expected value comes from the same advance routine applied to a copy, so the step size is
  // not written out here.
  sag::AdvanceSagSweep(expected);
  EXPECT_EQ(toy().sweep, expected);
}

TEST_F(SagWindowTest, LoadShowsTheDefaultsOnEveryNamedControl) {
  for (const char* name : {"lblVoltageSagKlarion", "Label1", "Label2", "Label3", "Label4", "Label5", "Label6",
                           "Label7", "Label8", "pctDoNot", "pctDoNotFaded"})
    child<QLabel>(name);
  for (const char* name : {"frmHarmonicsControls", "Frame2", "Frame3", "frmIEC"}) child<QGroupBox>(name);
  for (const char* name : {"cmdDefault", "cmdCopy", "cmdAdvice"}) child<QPushButton>(name);
  EXPECT_EQ(w->windowTitle(), QStringLiteral("Voltage Sag Effects  3.0.3"));
  EXPECT_TRUE(child<QRadioButton>("optSinglePhase")->isChecked());
  EXPECT_FALSE(child<QRadioButton>("optThreePhase")->isChecked());
  EXPECT_TRUE(child<QCheckBox>("chkVoltageSag")->isChecked());
  EXPECT_TRUE(child<QRadioButton>("optSinglePhaseSag")->isChecked());
  EXPECT_FALSE(child<QRadioButton>("optThreePhaseSag")->isEnabled());
  EXPECT_FALSE(child<QGroupBox>("frmIEC")->isEnabled());
  // The Qt names carry the figure number 1 to 4; the toy's optIEC array is indexed from 0.
  EXPECT_EQ(child<QRadioButton>("optIEC(3)")->text(), QStringLiteral("Fig 3c"));
  EXPECT_FALSE(child<QLabel>("pctDoNot")->isVisible());
  EXPECT_TRUE(child<QLabel>("pctDoNotFaded")->isVisible());
  EXPECT_FALSE(child<QCheckBox>("chkPhasetoPhaseVectors")->isEnabled());
  EXPECT_EQ(child<Slider>("sldrDepth")->position(), 0.7);
  EXPECT_EQ(child<Slider>("sldrLoad")->positionMax(), 1000);
  EXPECT_TRUE(has(w->vectors(), "0.70 , 000"));
  // The efficiency caption appears on the graphs only once a timer tick has drawn them.
  w->TimerTick();
  EXPECT_TRUE(has(w->graphs(), "(efficiency = 85%)"));
  EXPECT_NEAR(toy().traces.Pin, 1176.47, 0.01);
}

TEST_F(SagWindowTest, ClicksReachTheToy) {
  QTest::mouseClick(child<QRadioButton>("optThreePhase"), Qt::LeftButton);
  EXPECT_EQ(toy().supply, sag::SupplyType::ThreePhase);
  EXPECT_TRUE(child<QRadioButton>("optThreePhase")->isChecked());
  EXPECT_FALSE(child<QRadioButton>("optSinglePhase")->isChecked());
  EXPECT_TRUE(child<QGroupBox>("frmIEC")->isEnabled());
  EXPECT_TRUE(child<QLabel>("pctDoNot")->isVisible());
  EXPECT_EQ(child<Slider>("sldrLoad")->positionMax(), 5000);
  EXPECT_TRUE(has(w->vectors(), "1.00 , -120"));

  // Clicking optIEC(3) gives iecFigure 3, so the names match the figure numbers; the next click
  // moves the check from (3) to (2).
  QTest::mouseClick(child<QRadioButton>("optIEC(3)"), Qt::LeftButton);
  EXPECT_EQ(toy().dip.iecFigure, 3);
  QTest::mouseClick(child<QRadioButton>("optIEC(2)"), Qt::LeftButton);
  EXPECT_FALSE(child<QRadioButton>("optIEC(3)")->isChecked());
  EXPECT_TRUE(child<QRadioButton>("optIEC(2)")->isChecked());

  // Choosing the three-phase dip clears the IEC figure selection.
  QTest::mouseClick(child<QRadioButton>("optThreePhaseSag"), Qt::LeftButton);
  EXPECT_EQ(toy().dip.type, sag::DipType::ThreePhase);
  EXPECT_FALSE(child<QRadioButton>("optSinglePhaseSag")->isChecked());
  EXPECT_FALSE(child<QRadioButton>("optIEC(2)")->isChecked());

  QTest::mouseClick(child<QCheckBox>("chkPhasetoPhaseVectors"), Qt::LeftButton);
  EXPECT_TRUE(toy().phaseToPhaseVectors);

  // The dip starts ticked, so one click unticks it; that greys the pointer indicators of the dip
  // sliders to 192 grey.
  QTest::mouseClick(child<QCheckBox>("chkVoltageSag"), Qt::LeftButton);
  EXPECT_FALSE(toy().dip.enabled);
  EXPECT_FALSE(child<Slider>("sldrDepth")->isEnabled());
  EXPECT_FALSE(child<QLabel>("Label4")->isEnabled());
  EXPECT_EQ(child<Slider>("sldrDuration")->pointerIndicatorColor(), QColor(192, 192, 192));

  // Capacitor position 18 maps to 4700; the toy tests show 15 mapping to 1000 and 20 to 10000.
  child<Slider>("sldrCapacitor")->setPosition(18);
  EXPECT_FLOAT_EQ(toy().capacitance, 4700);
  // 3000 is allowed while the supply is three phase; switching to single phase cuts the load back
  // to that supply's maximum of 1000.
  child<Slider>("sldrLoad")->setPosition(3000);
  QTest::mouseClick(child<QRadioButton>("optSinglePhase"), Qt::LeftButton);
  EXPECT_EQ(child<Slider>("sldrLoad")->position(), 1000);
  EXPECT_EQ(toy().dip.type, sag::DipType::SinglePhase);

  QTest::mouseClick(child<QPushButton>("cmdDefault"), Qt::LeftButton);
  EXPECT_TRUE(toy().dip.enabled);
  EXPECT_FLOAT_EQ(toy().capacitance, 1000);
  EXPECT_TRUE(child<Slider>("sldrDepth")->isEnabled());
}

TEST_F(SagWindowTest, HoldingASupplySliderHighlightsItsElement) {
  Slider* capacitor = child<Slider>("sldrCapacitor");
  // Pressing on the slider track turns the capacitor highlight on for as long as the button is
  // held.
  QTest::mousePress(capacitor, Qt::LeftButton, Qt::NoModifier, QPoint(capacitor->width() / 2, 5));
  EXPECT_TRUE(toy().highlights.capacitor);
  // A tick while the highlight is on must still draw the graphs; the check only requires that some
  // text was drawn.
  w->TimerTick();
  EXPECT_EQ(w->graphs()->record()->textOps().size() > 0, true);
  QTest::mouseRelease(capacitor, Qt::LeftButton, Qt::NoModifier, QPoint(capacitor->width() / 2, 5));
  EXPECT_FALSE(toy().highlights.capacitor);
  // Whatever position the press moved the slider to, the capacitance follows the slider's final
  // position.
  EXPECT_FLOAT_EQ(toy().capacitance, sag::CapacitanceFromPosition(capacitor->position()));
}

TEST_F(SagWindowTest, DraggingPhasorAThroughTheMouse) {
  Surface* v = w->vectors();
  const sag::Point tip = toy().tips[sag::PhaseA];
  // Pressing on phasor A's tip, converted to pixels, grabs that phasor.
  QTest::mousePress(v, Qt::LeftButton, Qt::NoModifier, pixelOf(tip.x, tip.y));
  EXPECT_TRUE(toy().drag.grabbed(sag::PhaseA));
  QTest::mouseMove(v, pixelOf(1056, 1506));
  // In the toy's own test this point gives exactly 0.5 and π/2; rounding to pixels (70, 100 →
  // 1050, 1500 twips) shifts it a little, hence the tolerances.
  EXPECT_NEAR(toy().dip.phasors[sag::PhaseA].magnitude, 0.5, 0.02);
  EXPECT_NEAR(toy().dip.phasors[sag::PhaseA].angle, 1.570795, 0.05);
  QTest::mouseRelease(v, Qt::LeftButton, Qt::NoModifier, pixelOf(1056, 1506));
  EXPECT_FALSE(toy().drag.any());
  EXPECT_TRUE(has(v, sag::PhasorLabel(toy().dip.phasors[sag::PhaseA])));
  // That rounding leaves the label at either -091 or -090.
  EXPECT_TRUE(has(v, "0.49 , -091") || has(v, "0.49 , -090"));
}

TEST_F(SagWindowTest, CopiesAndTheDoubleClicks) {
  QTest::mouseClick(child<QPushButton>("cmdCopy"), Qt::LeftButton);
  // cmdCopy leaves the graphs image on the clipboard and clears the forClipboard flag afterwards.
  QImage graphs = QApplication::clipboard()->image();
  EXPECT_FALSE(graphs.isNull());
  EXPECT_FALSE(toy().forClipboard);

  QApplication::clipboard()->clear();
  QTest::mouseDClick(w->vectors(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
  const QImage vectors = QApplication::clipboard()->image();
  ASSERT_FALSE(vectors.isNull());
  // Double-clicking the vectors copies the vector picture, which is narrower than the graphs.
  EXPECT_LT(vectors.width(), graphs.width());

  QApplication::clipboard()->clear();
  QTest::mouseDClick(w->graphs(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
  // Double-clicking the graphs copies an image the same size as the one cmdCopy produced.
  EXPECT_EQ(QApplication::clipboard()->image().size(), graphs.size());
}

TEST_F(SagWindowTest, AReopenedWindowStartsFromTheDefaults) {
  QTest::mouseClick(child<QRadioButton>("optThreePhase"), Qt::LeftButton);
  child<Slider>("sldrDuration")->setPosition(5);
  uitest::Discard(kVoltageSagWindow);
  // The window is fetched again after being discarded; w is reassigned so that child() and toy()
  // address the new window.
  w = Windows::get<VoltageSagWindow>(kVoltageSagWindow);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(toy().supply, sag::SupplyType::SinglePhase);
  EXPECT_EQ(child<Slider>("sldrDuration")->position(), 2.0);
  EXPECT_EQ(toy().traces.nDip, 128);
}

}  // namespace
}  // namespace klarion
