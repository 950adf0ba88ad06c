// The harmonic power flow window's wiring: controls to the toy and back to
// the displays, the label and the surface; the cursor check box and drag;
// Copy, the advice button and re-opening after the close box.
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "shell/copied_to_clipboard.h"
#include "app/ui/program_fixture.h"
#include "widgets/knob.h"
#include "widgets/seven_segment_display.h"
#include "widgets/slider.h"
#include "toys/harmonic_power_flow/ui/harmonic_power_flow_window.h"

namespace klarion {
namespace {

const QString kHarmonicPowerFlowWindow = QStringLiteral("frmHarmonicPowerFlow");

class HpfWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    w = uitest::OpenFresh<HarmonicPowerFlowWindow>(kHarmonicPowerFlowWindow);
    ASSERT_NE(w, nullptr);
    bind();
  }
  void TearDown() override {
    uitest::ReleaseAndHideAll();
  }

  void bind() {
    graphs = w->graphs();
    knobHarmonic = w->findChild<Knob*>(QStringLiteral("knobHarmonic"));
    knobCurrent = w->findChild<Knob*>(QStringLiteral("knobCurrent"));
    sldrPhase = w->findChild<Slider*>(QStringLiteral("sldrPhase(1)"));
    meterHarmonic = w->findChild<SevenSegmentDisplay*>(QStringLiteral("meterHarmonic"));
    meterWatts = w->findChild<SevenSegmentDisplay*>(QStringLiteral("meterWatts"));
    meterPowerFactor = w->findChild<SevenSegmentDisplay*>(QStringLiteral("MeterPowerFactor"));
    meterRMSAmps = w->findChild<SevenSegmentDisplay*>(QStringLiteral("meterRMSAmps"));
    lblFundamental = w->findChild<QLabel*>(QStringLiteral("lblFundamental"));
    chkShowCursor = w->findChild<QCheckBox*>(QStringLiteral("chkShowCursor"));
    ASSERT_TRUE(graphs && knobHarmonic && knobCurrent && sldrPhase && meterHarmonic && meterWatts &&
                meterPowerFactor && meterRMSAmps && lblFundamental && chkShowCursor);
    ASSERT_NE(graphs->record(), nullptr);
  }

  bool has(const std::string& text) const {
    const auto t = graphs->record()->texts();
    return std::find(t.begin(), t.end(), text) != t.end();
  }
  hpf::HarmonicPowerFlow& toy() { return w->toy(); }

  HarmonicPowerFlowWindow* w = nullptr;
  Surface* graphs = nullptr;
  Knob* knobHarmonic = nullptr;
  Knob* knobCurrent = nullptr;
  Slider* sldrPhase = nullptr;
  SevenSegmentDisplay *meterHarmonic = nullptr, *meterWatts = nullptr, *meterPowerFactor = nullptr,
                      *meterRMSAmps = nullptr;
  QLabel* lblFundamental = nullptr;
  QCheckBox* chkShowCursor = nullptr;
};

TEST_F(HpfWindowTest, ControlsReachTheDisplaysTheLabelAndTheGraph) {
  EXPECT_EQ(w->windowTitle(), QStringLiteral("Harmonic Power Flow Klarion  2.0.3"));
  EXPECT_EQ(meterHarmonic->displayText().trimmed(), QStringLiteral("3"));
  EXPECT_FALSE(lblFundamental->isVisible());
  EXPECT_EQ(meterRMSAmps->displayText().trimmed(), QStringLiteral("1.24"));
  EXPECT_TRUE(has("Total Watts = 0W"));

  knobHarmonic->setPosition(0.99);
  EXPECT_EQ(meterHarmonic->displayText().trimmed(), QStringLiteral("1"));
  EXPECT_TRUE(lblFundamental->isVisible());
  EXPECT_EQ(meterWatts->displayText().trimmed(), QStringLiteral("284"));
  EXPECT_EQ(meterWatts->segmentColor(), QColor(0, 255, 0));
  EXPECT_EQ(meterPowerFactor->displayText().trimmed(), QStringLiteral("1.00"));
  EXPECT_TRUE(has("Total Watts = 284W"));

  sldrPhase->setPosition(3.14159);
  EXPECT_EQ(meterWatts->segmentColor(), QColor(255, 0, 0));
  EXPECT_NEAR(meterPowerFactor->value(), -1, 1e-6);
  EXPECT_TRUE(meterPowerFactor->displayText().startsWith(QLatin1Char('-')));

  knobCurrent->setPosition(0);
  EXPECT_EQ(meterPowerFactor->value(), 0);
  EXPECT_TRUE(has("A0.00"));
}

TEST_F(HpfWindowTest, ShowCursorBoxHidesTheCursorWhichStillDrags) {
  EXPECT_EQ(graphs->record()->circles().size(), 3u);
  chkShowCursor->click();
  EXPECT_TRUE(graphs->record()->circles().empty());

  const float gw = toy().wave.GraphWidth;
  const QPoint at(int(std::lround(160 * gw / 256 / 15)), 200);
  QTest::mousePress(graphs, Qt::LeftButton, Qt::NoModifier, at);
  ASSERT_TRUE(toy().wave.CursorDragging);
  QTest::mouseMove(graphs, QPoint(100, 200));
  QTest::mouseRelease(graphs, Qt::LeftButton, Qt::NoModifier, QPoint(100, 200));
  EXPECT_EQ(toy().wave.CursorIndex, int(std::nearbyint(100 * 15 * 256.0 / gw)));

  chkShowCursor->click();
  EXPECT_EQ(graphs->record()->circles().size(), 3u);
  EXPECT_NEAR(toy().wave.CursorX[0], 0.01 * 8715 + toy().wave.CursorIndex / 256.0 * gw, 0.5);
}

TEST_F(HpfWindowTest, CopyAndDoubleClickPutTheGraphOnTheClipboard) {
  for (const bool viaButton : {true, false}) {
    SCOPED_TRACE(viaButton ? "cmdCopy" : "double-click");
    QClipboard* cb = QApplication::clipboard();
    cb->clear();
    CopiedToClipboard* banner = Windows::copiedToClipboard();
    banner->hide();
    if (viaButton) QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("cmdCopy")), Qt::LeftButton);
    else QTest::mouseDClick(graphs, Qt::LeftButton, Qt::NoModifier, QPoint(40, 480));
    const QImage copied = cb->image();
    ASSERT_FALSE(copied.isNull());
    EXPECT_EQ(copied.size(), graphs->image().size());
    EXPECT_NE(copied, graphs->image());  // the watermark is only in the copy
    EXPECT_FALSE(toy().wave.ForClipboard);
    EXPECT_TRUE(banner->isVisible());
  }
}

TEST_F(HpfWindowTest, AdviceButtonShowsTheToysAdvice) {
  auto* advice = w->findChild<QPushButton*>(QStringLiteral("cmdAdvice"));
  ASSERT_NE(advice, nullptr);
  EXPECT_EQ(advice->parentWidget(), graphs);
  QTest::mouseClick(advice, Qt::LeftButton);
  Form* shown = Windows::existing(QStringLiteral("frmAdviceEnglishHarmonicPowerFlow"));
  ASSERT_NE(shown, nullptr);
  EXPECT_TRUE(shown->isVisible());
}

TEST_F(HpfWindowTest, ReopenedWindowStartsFromTheLoadValuesButKeepsTheSweep) {
  knobHarmonic->setPosition(12);
  knobCurrent->setPosition(0.4);
  chkShowCursor->click();
  toy().wave.CursorIndex = 20;
  toy().wave.SweepIndex = 100;
  uitest::Discard(kHarmonicPowerFlowWindow);
  w = Windows::get<HarmonicPowerFlowWindow>(kHarmonicPowerFlowWindow);
  ASSERT_NE(uitest::ShowAndWait(kHarmonicPowerFlowWindow), nullptr);
  bind();
  EXPECT_DOUBLE_EQ(knobHarmonic->position(), 1.0);
  EXPECT_DOUBLE_EQ(knobCurrent->position(), 1.0);
  EXPECT_TRUE(chkShowCursor->isChecked());
  EXPECT_EQ(toy().wave.CursorIndex, 160);
  // The sweep carries on from where it was.
  EXPECT_GT(toy().wave.SweepIndex, 100);
  EXPECT_LT(toy().wave.SweepIndex, 130);
  EXPECT_EQ(meterHarmonic->displayText().trimmed(), QStringLiteral("3"));
  EXPECT_EQ(w->findChild<QLabel*>(QStringLiteral("lblPhase(0)"))->text(), QStringLiteral("Amps - harmonic order"));
}

}  // namespace
}  // namespace klarion
