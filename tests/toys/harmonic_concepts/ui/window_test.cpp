// The harmonic concepts window's wiring: channel controls to the displays,
// labels and surface; the even-harmonics and cursor check boxes; the preset
// buttons; the cursor drag; Copy; the advice button; re-opening after the
// close box.
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "shell/copied_to_clipboard.h"
#include "app/ui/program_fixture.h"
#include "widgets/knob.h"
#include "widgets/seven_segment_display.h"
#include "widgets/slider.h"
#include "toys/harmonic_concepts/ui/harmonic_concepts_window.h"

namespace klarion {
namespace {

const QString kHarmonicConceptsWindow = QStringLiteral("frmHarmonicConcepts");

template <class T>
T* child(QWidget* w, const char* name, int k) {
  return w->findChild<T*>(QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(k));
}

class HcWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    w = uitest::OpenFresh<HarmonicConceptsWindow>(kHarmonicConceptsWindow);
    ASSERT_NE(w, nullptr);
    bind();
  }
  void TearDown() override {
    uitest::ReleaseAndHideAll();
  }

  void bind() {
    graphs = w->graphs();
    ASSERT_NE(graphs->record(), nullptr);
    for (int k = 0; k < hc::kChannels; ++k) {
      knob[k] = child<Knob>(w, "knobHarmonic", k);
      amplitude[k] = child<Slider>(w, "sldrAmplitude", k);
      phase[k] = child<Slider>(w, "sldrPhase", k);
      order[k] = child<SevenSegmentDisplay>(w, "sevsegHarmonic", k);
      fundamental[k] = child<QLabel>(w, "lblFundamental", k);
      phaseLabel[k] = child<QLabel>(w, "lblPhase", k);
      preset[k] = child<QPushButton>(w, "cmdPreSet", k);
      ASSERT_TRUE(knob[k] && amplitude[k] && phase[k] && order[k] && fundamental[k] && phaseLabel[k] && preset[k]);
    }
    chkEvens = w->findChild<QCheckBox*>(QStringLiteral("chkEvens"));
    chkShowCursor = w->findChild<QCheckBox*>(QStringLiteral("chkShowCursor"));
    ASSERT_TRUE(chkEvens && chkShowCursor);
  }

  bool has(const std::string& text) const {
    const auto t = graphs->record()->texts();
    return std::find(t.begin(), t.end(), text) != t.end();
  }
  QString shown(int k) const { return order[k]->displayText().trimmed(); }
  hc::HarmonicConcepts& toy() { return w->toy(); }

  HarmonicConceptsWindow* w = nullptr;
  Surface* graphs = nullptr;
  std::array<Knob*, hc::kChannels> knob{};
  std::array<Slider*, hc::kChannels> amplitude{}, phase{};
  std::array<SevenSegmentDisplay*, hc::kChannels> order{};
  std::array<QLabel*, hc::kChannels> fundamental{}, phaseLabel{};
  std::array<QPushButton*, hc::kPresetCount> preset{};
  QCheckBox* chkEvens = nullptr;
  QCheckBox* chkShowCursor = nullptr;
};

TEST_F(HcWindowTest, ChannelControlsReachDisplaysLabelsAndGraph) {
  EXPECT_EQ(w->windowTitle(), QStringLiteral("Harmonics Concept Klarion 2.0.2"));
  for (int k = 0; k < hc::kChannels; ++k) {
    EXPECT_EQ(shown(k), QString::number(2 * k + 1));
    EXPECT_EQ(fundamental[k]->isVisible(), k == 0);
    EXPECT_EQ(phaseLabel[k]->text(), QStringLiteral("Phase angle"));
  }
  EXPECT_TRUE(has("Fundamental"));
  EXPECT_TRUE(has("9th harmonic"));

  knob[3]->setPosition(10.6);
  EXPECT_EQ(shown(3), QStringLiteral("23"));
  EXPECT_TRUE(has("23rd harmonic"));
  knob[0]->setPosition(1);
  EXPECT_FALSE(fundamental[0]->isVisible());
  EXPECT_TRUE(has("3rd harmonic"));

  phase[1]->setPosition(0.3);
  EXPECT_EQ(phaseLabel[1]->text(), QString::fromUtf8("Phase angle  +17\u00BA"));

  for (Slider* a : amplitude) a->setPosition(0);
  const auto texts = graphs->record()->texts();
  EXPECT_EQ(std::count(texts.begin(), texts.end(), std::string("0")), 6);
}

TEST_F(HcWindowTest, EvenHarmonicsBoxTurnsChannelsEven) {
  knob[1]->setPosition(0);
  chkEvens->click();
  EXPECT_TRUE(toy().EvenHarmonics);
  EXPECT_EQ(shown(0), QStringLiteral("1"));
  EXPECT_EQ(shown(1), QStringLiteral("0"));
  EXPECT_EQ(shown(2), QStringLiteral("4"));
  EXPECT_TRUE(has("DC"));
  chkEvens->click();
  EXPECT_FALSE(toy().EvenHarmonics);
  EXPECT_EQ(shown(1), QStringLiteral("1"));
  EXPECT_TRUE(fundamental[1]->isVisible());
}

TEST_F(HcWindowTest, PresetButtonsLoadTheirWaveforms) {
  chkEvens->click();
  ASSERT_TRUE(toy().EvenHarmonics);
  QTest::mouseClick(preset[1], Qt::LeftButton);
  EXPECT_FALSE(chkEvens->isChecked());
  EXPECT_FALSE(toy().EvenHarmonics);
  const char* bridge[hc::kChannels] = {"1", "5", "7", "11", "13"};
  for (int k = 0; k < hc::kChannels; ++k) EXPECT_EQ(shown(k), QLatin1String(bridge[k]));
  EXPECT_EQ(phaseLabel[0]->text(), QString::fromUtf8("Phase angle  +147\u00BA"));
  EXPECT_EQ(phaseLabel[1]->text(), QString::fromUtf8("Phase angle  -178\u00BA"));
  EXPECT_DOUBLE_EQ(amplitude[4]->position(), 0.032);

  // The phase-control current stays disabled: a click changes nothing.
  EXPECT_FALSE(preset[2]->isEnabled());
  QTest::mouseClick(preset[2], Qt::LeftButton);
  EXPECT_EQ(shown(3), QStringLiteral("11"));

  QTest::mouseClick(preset[0], Qt::LeftButton);
  EXPECT_EQ(phaseLabel[1]->text(), QString::fromUtf8("Phase angle  -180\u00BA"));
  EXPECT_EQ(toy().wave.CursorIndex, 55);
}

TEST_F(HcWindowTest, PresetsInQuickSuccessionWhileTheTimerAnimates) {
  IndexWindow* index = Windows::index();
  for (int round = 0; round < 3; ++round) {
    for (int i : {0, 1, 3, 4}) {
      QTest::mouseClick(preset[i], Qt::LeftButton);
      index->MasterTick();
    }
  }
  const char* notched[hc::kChannels] = {"1", "5", "7", "11", "17"};
  for (int k = 0; k < hc::kChannels; ++k) EXPECT_EQ(shown(k), QLatin1String(notched[k]));
  EXPECT_TRUE(has("17th harmonic"));
}

TEST_F(HcWindowTest, ShowCursorBoxAndCursorDrag) {
  EXPECT_EQ(graphs->record()->circles().size(), 6u);
  chkShowCursor->click();
  EXPECT_TRUE(graphs->record()->circles().empty());
  chkShowCursor->click();
  EXPECT_EQ(graphs->record()->circles().size(), 6u);

  const float gw = toy().wave.GraphWidth;
  QTest::mousePress(graphs, Qt::LeftButton, Qt::NoModifier, QPoint(int(std::lround(55 * gw / 256 / 15)), 300));
  ASSERT_TRUE(toy().wave.CursorDragging);
  QTest::mouseMove(graphs, QPoint(300, 300));
  QTest::mouseRelease(graphs, Qt::LeftButton, Qt::NoModifier, QPoint(300, 300));
  EXPECT_EQ(toy().wave.CursorIndex, int(std::nearbyint(300 * 15 * 256.0 / gw)));
  EXPECT_FALSE(toy().wave.CursorDragging);
}

TEST_F(HcWindowTest, CopyLeavesTheGraphOnTheClipboardAndTheTextsInArial) {
  QClipboard* cb = QApplication::clipboard();
  cb->clear();
  CopiedToClipboard* banner = Windows::copiedToClipboard();
  banner->hide();
  QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("cmdCopy")), Qt::LeftButton);
  const QImage copied = cb->image();
  ASSERT_FALSE(copied.isNull());
  EXPECT_EQ(copied.size(), graphs->image().size());
  EXPECT_TRUE(banner->isVisible());
  for (const DrawOp& t : graphs->record()->textOps()) EXPECT_EQ(t.font.name, "Arial") << t.text;
}

TEST_F(HcWindowTest, AdviceButtonShowsTheToysAdvice) {
  auto* advice = w->findChild<QPushButton*>(QStringLiteral("cmdAdvice"));
  ASSERT_NE(advice, nullptr);
  EXPECT_EQ(advice->parentWidget(), w);
  QTest::mouseClick(advice, Qt::LeftButton);
  Form* shownAdvice = Windows::existing(QStringLiteral("frmAdviceEnglishHarmonicConcepts"));
  ASSERT_NE(shownAdvice, nullptr);
  EXPECT_TRUE(shownAdvice->isVisible());
}

TEST_F(HcWindowTest, ReopenedWindowKeepsEvenHarmonicsButUnticksTheBox) {
  chkEvens->click();
  knob[2]->setPosition(7);
  phase[2]->setPosition(1);
  toy().wave.CursorIndex = 200;
  uitest::Discard(kHarmonicConceptsWindow);
  w = Windows::get<HarmonicConceptsWindow>(kHarmonicConceptsWindow);
  ASSERT_NE(uitest::ShowAndWait(kHarmonicConceptsWindow), nullptr);
  bind();
  EXPECT_FALSE(chkEvens->isChecked());
  EXPECT_TRUE(toy().EvenHarmonics);
  EXPECT_EQ(shown(1), QStringLiteral("2"));  // knob 1 still counts even
  EXPECT_DOUBLE_EQ(knob[2]->position(), 2);
  EXPECT_DOUBLE_EQ(phase[2]->position(), 0);
  EXPECT_EQ(phaseLabel[2]->text(), QStringLiteral("Phase angle"));
  EXPECT_EQ(toy().wave.CursorIndex, 55);
  EXPECT_TRUE(chkShowCursor->isChecked());
  chkEvens->click();
  chkEvens->click();
  EXPECT_FALSE(toy().EvenHarmonics);
}

}  // namespace
}  // namespace klarion
