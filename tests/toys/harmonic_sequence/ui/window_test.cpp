// The harmonic sequencing window's wiring: the knob, the check box and the
// options to the toy and its display; the cursor drag through real mouse
// events; Copy with the banner; the advice button.
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "shell/copied_to_clipboard.h"
#include "app/ui/program_fixture.h"
#include "widgets/knob.h"
#include "widgets/seven_segment_display.h"
#include "toys/harmonic_sequence/ui/harmonic_sequence_window.h"

namespace klarion {
namespace {

const QString kHarmonicSequenceWindow = QStringLiteral("frmHarmonicSequence");

class HarmonicSequenceWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    w = uitest::OpenFresh<HarmonicSequenceWindow>(kHarmonicSequenceWindow);
    ASSERT_NE(w, nullptr);
    graphs = w->findChild<Surface*>(QStringLiteral("pctGraphs"));
    knob = w->findChild<Knob*>(QStringLiteral("knobHarmonic(2)"));
    sevseg = w->findChild<SevenSegmentDisplay*>(QStringLiteral("sevsegHarmonic(2)"));
    ASSERT_TRUE(graphs && knob && sevseg);
    ASSERT_NE(graphs->record(), nullptr);
  }
  void TearDown() override {
    uitest::ReleaseAndHideAll();
  }
  hseq::HarmonicSequence& toy() { return w->toy(); }
  bool drawn(const std::string& text) const {
    const auto t = graphs->record()->texts();
    return std::find(t.begin(), t.end(), text) != t.end();
  }
  template <class T>
  T* child(const char* name) {
    return w->findChild<T*>(QString::fromLatin1(name));
  }

  HarmonicSequenceWindow* w = nullptr;
  Surface* graphs = nullptr;
  Knob* knob = nullptr;
  SevenSegmentDisplay* sevseg = nullptr;
};

TEST_F(HarmonicSequenceWindowTest, LoadShowsTheSeventhHarmonicAndTheCaptions) {
  EXPECT_DOUBLE_EQ(knob->position(), 3);
  EXPECT_DOUBLE_EQ(sevseg->value(), 7);
  EXPECT_TRUE(drawn("Positive sequence harmonic"));
  EXPECT_EQ(w->windowTitle(), QStringLiteral("Harmonic Sequence Klarion  2.0.2"));
  EXPECT_EQ(child<QLabel>("Label8")->text(), QStringLiteral("Dorvan's  Harmonic Sequence Klarion"));
  EXPECT_EQ(child<QLabel>("lblHarm(2)")->text(), QStringLiteral("-- Harmonic order --"));
  EXPECT_FALSE(child<QCheckBox>("chkShowCursor")->isChecked());
  EXPECT_TRUE(child<QRadioButton>("optReverseRotate")->isChecked());
  EXPECT_EQ(toy().wave.CursorIndex, 40);
  for (const char* name : {"Frame1", "optReverseOrder", "cmdAdvice", "cmdCopy"})
    EXPECT_NE(w->findChild<QWidget*>(QString::fromLatin1(name)), nullptr) << name;
}

TEST_F(HarmonicSequenceWindowTest, KnobRedrawsWithTheNewOrderAndClearsTheInset) {
  w->TimerTick();
  EXPECT_EQ(graphs->record()->boxes().size(), 3u);
  QTest::keyClick(knob, Qt::Key_PageDown);  // 3 -> 2: the 5th harmonic
  EXPECT_DOUBLE_EQ(sevseg->value(), 5);
  EXPECT_TRUE(drawn("Negative sequence harmonic"));
  EXPECT_EQ(graphs->record()->boxes().size(), 2u);
}

TEST_F(HarmonicSequenceWindowTest, CheckBoxShowsTheCursorLine) {
  QTest::mouseClick(child<QCheckBox>("chkShowCursor"), Qt::LeftButton);
  bool line = false;
  for (const DrawOp& op : graphs->record()->lines())
    line |= op.colour == colours::white && op.x1 == op.x2 && op.width == 2;
  EXPECT_TRUE(line);
}

TEST_F(HarmonicSequenceWindowTest, OptionDecidesHowANegativeSequenceTurns) {
  knob->setPosition(2);
  toy().rotation.HarmonicAngle = 1.0f;
  w->TimerTick();
  EXPECT_GT(toy().rotation.HarmonicAngle, 1.0f);  // reverse rotation: clockwise
  QTest::mouseClick(child<QRadioButton>("optReverseOrder"), Qt::LeftButton);
  const float before = toy().rotation.HarmonicAngle;
  w->TimerTick();
  EXPECT_LT(toy().rotation.HarmonicAngle, before);
}

TEST_F(HarmonicSequenceWindowTest, HiddenCursorFollowsADrag) {
  const float x = toy().wave.CursorX[0];  // sample 40
  graphs->sendMouse(QEvent::MouseButtonPress, x, 2000);
  ASSERT_TRUE(toy().wave.CursorDragging);
  graphs->sendMouse(QEvent::MouseMove, 100, 2000);
  EXPECT_EQ(toy().wave.CursorIndex, 3);
  graphs->sendMouse(QEvent::MouseButtonRelease, 100, 2000);
  EXPECT_FALSE(toy().wave.CursorDragging);
}

TEST_F(HarmonicSequenceWindowTest, CopyPutsPanelsAndInsetOnTheClipboard) {
  QClipboard* cb = QApplication::clipboard();
  cb->clear();
  Windows::copiedToClipboard()->hide();
  QTest::mouseClick(child<QPushButton>("cmdCopy"), Qt::LeftButton);
  const QImage copied = cb->image();
  ASSERT_FALSE(copied.isNull());
  EXPECT_EQ(copied.size(), graphs->image().size());
  EXPECT_FALSE(toy().wave.ForClipboard);
  EXPECT_TRUE(Windows::copiedToClipboard()->isVisible());
  EXPECT_EQ(graphs->record()->boxes().size(), 3u);  // the inset stays after a copy
}

TEST_F(HarmonicSequenceWindowTest, AdviceButtonOpensTheTopic) {
  QTest::mouseClick(child<QPushButton>("cmdAdvice"), Qt::LeftButton);
  Form* advice = Windows::existing(QStringLiteral("frmAdviceEnglishHarmonicSequence"));
  ASSERT_NE(advice, nullptr);
  EXPECT_TRUE(advice->isVisible());
}

}  // namespace
}  // namespace klarion
