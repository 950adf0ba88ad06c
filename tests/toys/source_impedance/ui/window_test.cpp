// The source impedance window's wiring: design values at load, the controls
// that redraw at once and those read at the next step, the resonance check
// box, Copy and the banner, the advice button and a closed window's reload.
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>

#include "shell/copied_to_clipboard.h"
#include "app/ui/program_fixture.h"
#include "widgets/knob.h"
#include "widgets/slider.h"
#include "toys/source_impedance/ui/source_impedance_window.h"

namespace klarion {
namespace {

const QString kSourceImpedanceWindow = QStringLiteral("frmHarmonicsImpedance");

class SourceImpedanceWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    w = uitest::OpenFresh<SourceImpedanceWindow>(kSourceImpedanceWindow);
    ASSERT_NE(w, nullptr);
    graphs = w->graphs();
    ASSERT_NE(graphs->record(), nullptr);
  }
  void TearDown() override { uitest::HideAll(); }

  template <class T>
  T* find(const char* name) {
    T* c = w->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(c, nullptr) << name;
    return c;
  }
  std::size_t redLines() const {
    const auto lines = graphs->record()->lines();
    return std::count_if(lines.begin(), lines.end(), [](const DrawOp& op) { return op.colour == colours::red; });
  }
  bool drawn(const std::string& text) const {
    const auto t = graphs->record()->texts();
    return std::find(t.begin(), t.end(), text) != t.end();
  }

  SourceImpedanceWindow* w = nullptr;
  Surface* graphs = nullptr;
};

TEST_F(SourceImpedanceWindowTest, LoadShowsTheDesignValuesWithTheResonanceOff) {
  EXPECT_EQ(w->windowTitle(), QStringLiteral("Source Impedance  Klarion  1.0.7"));
  EXPECT_TRUE(find<QRadioButton>("optThreePhase")->isChecked());
  EXPECT_EQ(find<Knob>("knobLoad")->position(), 1.0);
  EXPECT_EQ(find<Slider>("sldrResistiveImpedance")->position(), 0.3);
  EXPECT_EQ(find<Slider>("sldrInductiveImpedance")->position(), 0.4);
  EXPECT_EQ(find<Slider>("sldrResonantFrequency")->position(), 25);
  EXPECT_EQ(find<Knob>("knobQ")->position(), 0.7);
  EXPECT_FALSE(find<QCheckBox>("chkResonance")->isChecked());
  EXPECT_EQ(find<QGroupBox>("frmHarmonicsControls")->title(), QStringLiteral("Source Impedance"));
  EXPECT_EQ(find<QLabel>("lblQ")->text(), QStringLiteral("\"Q\""));
  for (const char* name : {"sldrResonantFrequency", "lblResonantFrequency", "knobQ", "lblQ"})
    EXPECT_FALSE(find<QWidget>(name)->isEnabled()) << name;
  EXPECT_EQ(find<Slider>("sldrResonantFrequency")->pointerIndicatorColor(), QColor(128, 128, 128));
  EXPECT_EQ(find<Knob>("knobQ")->indicatorColor(), QColor(128, 128, 128));
  EXPECT_EQ(redLines(), 255u);
  EXPECT_TRUE(drawn("23rd harmonic"));
  EXPECT_FLOAT_EQ(w->toy().result.Z[1], 0.3f);
}

TEST_F(SourceImpedanceWindowTest, ImpedanceControlsRedrawAtOnceLoadControlsAtTheNextStep) {
  for (const char* name : {"sldrResistiveImpedance", "sldrInductiveImpedance", "sldrResonantFrequency", "knobQ"}) {
    SCOPED_TRACE(name);
    const int sweep = w->toy().scene.SweepIndex;
    auto* c = find<PositionControl>(name);
    c->setPosition(c->position() == c->positionMax() ? c->positionMin() : c->positionMax());
    EXPECT_EQ(w->toy().scene.SweepIndex, sweep + 3);
  }
  EXPECT_FLOAT_EQ(w->toy().result.Z[1], 1.0f);  // R at its maximum

  const int sweep = w->toy().scene.SweepIndex;
  find<Knob>("knobLoad")->setPosition(0);
  find<QRadioButton>("optOnePhase")->click();
  EXPECT_EQ(w->toy().scene.SweepIndex, sweep);
  EXPECT_NE(w->toy().result.wave.I[20], 0);
  w->TimerTick();
  EXPECT_EQ(w->toy().scene.SweepIndex, sweep + 3);
  EXPECT_EQ(w->toy().result.wave.I[20], 0);
  EXPECT_EQ(w->toy().result.wave.V, w->toy().result.wave.Vs);
}

TEST_F(SourceImpedanceWindowTest, ResonanceEnablesAndColoursItsControlsAndShowsAtTheNextStep) {
  const std::size_t sketch = graphs->record()->lines().size();
  const int sweep = w->toy().scene.SweepIndex;
  QTest::mouseClick(find<QCheckBox>("chkResonance"), Qt::LeftButton);
  for (const char* name : {"sldrResonantFrequency", "lblResonantFrequency", "knobQ", "lblQ"})
    EXPECT_TRUE(find<QWidget>(name)->isEnabled()) << name;
  EXPECT_EQ(find<Slider>("sldrResonantFrequency")->pointerIndicatorColor(), QColor(255, 0, 0));
  EXPECT_EQ(find<Knob>("knobQ")->indicatorColor(), QColor(255, 0, 0));
  EXPECT_EQ(w->toy().scene.SweepIndex, sweep);  // no redraw
  w->TimerTick();
  EXPECT_GT(graphs->record()->lines().size(), sketch);  // the capacitor
  EXPECT_GT(w->toy().result.Z[36], 4.9f);

  QTest::mouseClick(find<QCheckBox>("chkResonance"), Qt::LeftButton);
  EXPECT_FALSE(find<Knob>("knobQ")->isEnabled());
  EXPECT_EQ(find<Knob>("knobQ")->indicatorColor(), QColor(128, 128, 128));
}

TEST_F(SourceImpedanceWindowTest, CopyButtonAndDoubleClickPutTheGraphOnTheClipboard) {
  for (const bool viaButton : {true, false}) {
    SCOPED_TRACE(viaButton ? "cmdCopy" : "double-click");
    QApplication::clipboard()->clear();
    CopiedToClipboard* banner = Windows::copiedToClipboard();
    banner->hide();
    const int sweep = w->toy().scene.SweepIndex;
    if (viaButton) QTest::mouseClick(find<QPushButton>("cmdCopy"), Qt::LeftButton);
    else QTest::mouseDClick(graphs, Qt::LeftButton, Qt::NoModifier, QPoint(40, 40));
    const QImage copied = QApplication::clipboard()->image();
    ASSERT_FALSE(copied.isNull());
    EXPECT_EQ(copied.size(), graphs->image().size());
    EXPECT_NE(copied, graphs->image());  // the watermark is only on the copy
    EXPECT_FALSE(drawn(si::kWatermark));
    EXPECT_EQ(w->toy().scene.SweepIndex, sweep + 6);
    EXPECT_TRUE(banner->isVisible());
  }
}

TEST_F(SourceImpedanceWindowTest, AdviceButtonShowsTheDistortionAdvice) {
  auto* advice = find<QPushButton>("cmdAdvice");
  EXPECT_EQ(advice->parentWidget(), graphs);
  QTest::mouseClick(advice, Qt::LeftButton);
  Form* shown = Windows::existing(QStringLiteral("frmAdviceEnglishDistortion"));
  ASSERT_NE(shown, nullptr);
  EXPECT_TRUE(shown->isVisible());
}

TEST_F(SourceImpedanceWindowTest, AClosedWindowReloadsItsControlsAndKeepsTheSweep) {
  find<QCheckBox>("chkResonance")->click();
  find<Slider>("sldrResistiveImpedance")->setPosition(0.9);
  const int sweep = w->toy().scene.SweepIndex;
  uitest::Discard(kSourceImpedanceWindow);
  w = Windows::get<SourceImpedanceWindow>(kSourceImpedanceWindow);
  EXPECT_EQ(w->findChild<Slider*>(QStringLiteral("sldrResistiveImpedance"))->position(), 0.3);
  EXPECT_FALSE(w->findChild<QCheckBox*>(QStringLiteral("chkResonance"))->isChecked());
  EXPECT_FALSE(w->findChild<Knob*>(QStringLiteral("knobQ"))->isEnabled());
  EXPECT_GT(w->toy().scene.SweepIndex, sweep);  // the load step redrew from where it was
}

}  // namespace
}  // namespace klarion
