#include "toys/harmonic_concepts/model.h"

#include <gtest/gtest.h>

#include "fixture.h"
#include "i18n/languages.h"
#include "plot/trail.h"

namespace klarion::hc::hctest {
namespace {

constexpr double kPh = 0.82 * 8355 / 6;
constexpr double kGw = 0.98 * 6885, kLeft = 0.01 * 6885;
double top(int p) { return 0.18 * kPh * (p + 1) + kPh * p; }
double mid(int p) { return top(p) + kPh / 2; }
double sampleX(int i) { return kLeft + i / 256.0 * kGw; }

TEST_F(HcTest, LoadShowsTheFirstFiveOddOrders) {
  EXPECT_EQ(toy.wave.CursorIndex, 55);
  const char* labels[kChannels] = {"Fundamental", "3rd harmonic", "5th harmonic", "7th harmonic",
                                   "9th harmonic"};
  for (int k = 0; k < kChannels; ++k) {
    EXPECT_EQ(host.order[k].value, 2 * k + 1);
    EXPECT_EQ(host.fundamental[k].visible, k == 0);
    const DrawOp* label = findText(g(), labels[k]);
    ASSERT_TRUE(label) << labels[k];
    EXPECT_NEAR(label->x1, kLeft + 0.05 * kGw, 1e-2);
    EXPECT_NEAR(label->y1, top(k) + 0.01 * kPh, 1e-2);
    EXPECT_EQ(label->colour, colours::grey);
    EXPECT_EQ(label->font.size, 12);
  }
  const DrawOp* sum = findText(g(), "Sum of above sine waves");
  ASSERT_TRUE(sum);
  EXPECT_NEAR(sum->y1, top(5) + 0.01 * kPh, 1e-2);
}

TEST_F(HcTest, SixPanelsWithGapsAndDimBorders) {
  const auto boxes = g().boxes();
  ASSERT_EQ(boxes.size(), 6u);
  const auto lines = g().lines();
  for (int p = 0; p < kPanels; ++p) {
    SCOPED_TRACE(p);
    EXPECT_NEAR(boxes[p].y1, top(p), 1e-2);
    EXPECT_NEAR(boxes[p].y2, top(p) + kPh, 1e-2);
    EXPECT_NEAR(boxes[p].x1, kLeft, 1e-2);
    EXPECT_NEAR(boxes[p].x2, kLeft + kGw, 1e-2);
    EXPECT_EQ(boxes[p].colour, kPanelBorder);
    EXPECT_EQ(boxes[p].width, 2);
    EXPECT_TRUE(boxes[p].filled);
    EXPECT_EQ(boxes[p].fill, colours::black);
    EXPECT_EQ(lines[p].colour, colours::grey);
    EXPECT_EQ(lines[p].width, 1);
    EXPECT_NEAR(lines[p].y1, mid(p), 1e-2);
  }
  // An amplitude of 1 fills half a panel: the fundamental's peak at sample 64.
  host.amplitude[0].setPosition(1);
  EXPECT_NEAR(segmentTo(0, 64).y2, mid(0) - kPh / 2, 1e-2);
  EXPECT_NEAR(segmentTo(0, 64).x2, sampleX(64), 1e-2);
}

TEST_F(HcTest, ChannelHeadsAreLightenedTwiceTheSumOnceAndWider) {
  toy.wave.SweepIndex = 97;
  toy.TimerTick();  // head at sample 100
  ASSERT_EQ(toy.wave.SweepIndex, 100);
  const Colour twiceAtHead = LightenColor(LightenColor(colours::green, 10), 10);
  const struct { int p, i, width; Colour colour; } cases[] = {
      {0, 100, 10, twiceAtHead},
      {4, 100, 10, twiceAtHead},
      {5, 100, 10, LightenColor(colours::yellow, 10)},
      {2, 60, 2, LightenColor(LightenColor(colours::green, 2), 2)},  // age 40
      {5, 60, 4, LightenColor(colours::yellow, 2)},
      {3, 101, 2, colours::green},  // ahead of the head
      {5, 101, 4, colours::yellow},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "panel " << c.p << " sample " << c.i);
    EXPECT_EQ(segmentTo(c.p, c.i).width, c.width);
    EXPECT_EQ(segmentTo(c.p, c.i).colour, c.colour);
  }
}

TEST_F(HcTest, CursorReadoutsArePlusSignsAndAnEquals) {
  const auto circles = g().circles();
  ASSERT_EQ(circles.size(), 6u);
  for (int p = 0; p < kPanels; ++p) {
    const float v = toy.waves.value[p][55];
    EXPECT_NEAR(toy.wave.CursorY[p], mid(p) - v / 100 * kPh / 2, 1e-2);
    EXPECT_NEAR(circles[p].x1, sampleX(55), 1e-2);
  }
  const auto texts = g().texts();
  // After the six labels, one readout per panel, with dx = gw / 10.
  const std::vector<std::string> readouts(texts.begin() + 6, texts.end());
  EXPECT_EQ(readouts, (std::vector<std::string>{"+49", "-12", "+4", "0", "-2", "+39"}));
  EXPECT_NEAR(findText(g(), "-12")->x1, sampleX(55) - kGw / 10, 1e-2);
  EXPECT_NEAR(findText(g(), "-12")->y1, toy.wave.CursorY[1], 1e-2);
  // "+49" would start ph/10 above its point, on the line of the panel's
  // title: it sits lower, between the title's top and its point, still dx
  // left of the point.
  const DrawOp* above = findText(g(), "+49");
  EXPECT_NEAR(above->x1, sampleX(55) - kGw / 10, 1e-2);
  EXPECT_GT(above->y1, toy.wave.CursorY[0] - kPh / 10);
  EXPECT_GT(above->y1, findText(g(), "Fundamental")->y1);
  EXPECT_LE(above->y1, toy.wave.CursorY[0]);

  // Five gaps of six lines: four plus signs, then an equals sign.
  const auto lines = g().lines();
  ASSERT_EQ(lines.size(), 6u + 6 * 255 + 30);
  const std::vector<DrawOp> c(lines.end() - 30, lines.end());
  for (int gap = 0; gap < 4; ++gap) {
    EXPECT_EQ(c[6 * gap + 4].x1, c[6 * gap + 4].x2) << gap;  // vertical bar of a plus
    EXPECT_EQ(c[6 * gap + 5].y1, c[6 * gap + 5].y2) << gap;
  }
  EXPECT_EQ(c[28].y1, c[28].y2);
  EXPECT_EQ(c[29].y1, c[29].y2);
  EXPECT_NEAR(c[29].y1 - c[28].y1, 2 * kPh / 50, 1e-2);

  // Zero amplitudes: every trace on its centre line and readouts of 0.
  for (auto& a : host.amplitude) a.setPosition(0);
  for (int p = 0; p < kPanels; ++p) EXPECT_NEAR(segmentTo(p, 200).y2, mid(p), 1e-2);
  const auto zero = g().texts();
  EXPECT_EQ(std::vector<std::string>(zero.begin() + 6, zero.end()), std::vector<std::string>(6, "0"));
}

TEST_F(HcTest, HiddenCursorKeepsItsIndex) {
  host.showCursor.setChecked(false);
  EXPECT_TRUE(g().circles().empty());
  EXPECT_EQ(g().lines().size(), 6u + 6 * 255);
  EXPECT_EQ(g().texts().size(), 6u);
  EXPECT_EQ(toy.wave.CursorIndex, 55);
}

TEST_F(HcTest, EvenHarmonicsGiveDcAndEvenOrders) {
  host.knob[1].setPosition(0);
  host.amplitude[1].setPosition(0.4);
  host.knob[2].setPosition(1);
  host.clickEvens();
  EXPECT_TRUE(toy.EvenHarmonics);
  EXPECT_EQ(host.order[0].value, 1);
  EXPECT_EQ(host.order[1].value, 0);
  EXPECT_EQ(host.order[2].value, 2);
  EXPECT_EQ(host.order[3].value, 6);
  EXPECT_TRUE(findText(g(), "DC"));
  EXPECT_TRUE(findText(g(), "2nd harmonic"));
  EXPECT_TRUE(findText(g(), "Fundamental"));
  for (int i : {2, 128, 256}) EXPECT_NEAR(segmentTo(1, i).y2, mid(1) - 0.4 * kPh / 2, 1e-2);

  host.clickEvens();
  EXPECT_EQ(host.order[1].value, 1);
  EXPECT_TRUE(host.fundamental[1].visible);
}

TEST_F(HcTest, OtherLanguagesPutTheNumberBeforeTheWord) {
  // Any language but the key language; the key language again afterwards.
  struct OtherLanguage {
    OtherLanguage() { i18n::State().CurrentLanguage = 1; }
    ~OtherLanguage() { i18n::State().CurrentLanguage = 0; }
  } other;
  toy.phrases.harmonic = "Harmonische";
  toy.phrases.fundamental = "Grundschwingung";
  toy.phrases.sum = "Summe";
  toy.DrawHarmonics();
  EXPECT_TRUE(findText(g(), "Grundschwingung"));
  EXPECT_TRUE(findText(g(), "3 Harmonische"));
  EXPECT_TRUE(findText(g(), "9 Harmonische"));
  EXPECT_TRUE(findText(g(), "Summe"));
}

TEST_F(HcTest, PhaseSliderRewritesItsLabel) {
  host.phase[2].setPosition(0.3);
  EXPECT_EQ(host.phaseLabel[2].text, "Phase angle  +17\u00BA");
  EXPECT_EQ(host.phaseLabel[1].text, "Phase angle");
}

TEST_F(HcTest, PresetsLoadTheirTablesControlByControl) {
  host.clickEvens();
  host.log.clear();
  const int clears = g().clearCount;
  toy.PresetClicked(0);  // triangle wave
  EXPECT_FALSE(host.evens.checked());
  EXPECT_FALSE(toy.EvenHarmonics);
  ASSERT_FALSE(host.log.empty());
  EXPECT_EQ(host.log.front(), "untick");
  // Channel 0 keeps knob 0 and phase 0; every other change notifies in table order.
  EXPECT_EQ(host.log, (std::vector<std::string>{"untick", "amplitude0", "amplitude1", "phase1",
                                                "amplitude2", "amplitude3", "phase3", "amplitude4"}));
  EXPECT_EQ(g().clearCount, clears + 1 + 7 + 1);
  for (int k = 0; k < kChannels; ++k) EXPECT_EQ(host.order[k].value, 2 * k + 1);
  EXPECT_EQ(host.phase[1].position(), -3.14159);
  EXPECT_EQ(host.phaseLabel[1].text, "Phase angle  -180\u00BA");
  EXPECT_EQ(host.phaseLabel[3].text, "Phase angle  +180\u00BA");
  EXPECT_EQ(toy.wave.CursorIndex, 55);

  toy.PresetClicked(1);
  const int bridge[kChannels] = {1, 5, 7, 11, 13};
  for (int k = 0; k < kChannels; ++k) EXPECT_EQ(host.order[k].value, bridge[k]);
  EXPECT_EQ(host.phaseLabel[0].text, "Phase angle  +147\u00BA");
  EXPECT_TRUE(findText(g(), "11th harmonic"));

  toy.PresetClicked(3);  // flat-top: channels 3 and 4 silent but set
  EXPECT_EQ(host.order[3].value, 7);
  EXPECT_EQ(host.order[4].value, 9);
  EXPECT_EQ(host.phase[4].position(), 0);
  EXPECT_EQ(host.phaseLabel[4].text, "Phase angle  0\u00BA");
  for (int i : {2, 100, 256}) EXPECT_NEAR(segmentTo(4, i).y2, mid(4), 1e-2);

  toy.PresetClicked(4);
  EXPECT_EQ(host.order[4].value, 17);
  EXPECT_TRUE(findText(g(), "17th harmonic"));
}

TEST_F(HcTest, DisabledAndUnknownPresetsOnlyRedraw) {
  for (int index : {2, -1, 5, 32767}) {
    const int clears = g().clearCount;
    const double before = host.amplitude[3];
    host.log.clear();
    toy.PresetClicked(index);
    EXPECT_EQ(g().clearCount, clears + 1) << index;
    EXPECT_TRUE(host.log.empty()) << index;
    EXPECT_EQ(host.amplitude[3].position(), before);
  }
}

TEST_F(HcTest, FullScaleInPhaseRunsOverTheNeighbouringPanels) {
  for (int k = 0; k < kChannels; ++k) {
    host.knob[k].setPosition(0);
    host.amplitude[k].setPosition(1);
  }
  EXPECT_NEAR(segmentTo(5, 64).y2, mid(5) - 5 * kPh / 2, 1e-2);
  EXPECT_NEAR(segmentTo(5, 192).y2, mid(5) + 5 * kPh / 2, 1e-2);
  EXPECT_EQ(toy.waves.value[kSumPanel][64], 500);
}

TEST_F(HcTest, CopyLeavesTheSurfaceInArial) {
  EXPECT_NE(findText(g(), "Fundamental")->font.name, "Arial");
  toy.Copy();
  EXPECT_EQ(host.log, (std::vector<std::string>{"clear", "graphs", "banner"}));
  ASSERT_GE(host.clipboardTexts.size(), 1u);
  EXPECT_EQ(host.clipboardTexts.front(), kWatermark);
  EXPECT_FALSE(findText(g(), kWatermark));
  EXPECT_EQ(findText(g(), "Fundamental")->font.name, "Arial");
  toy.TimerTick();
  EXPECT_EQ(findText(g(), "Sum of above sine waves")->font.name, "Arial");
}

TEST_F(HcTest, ReloadKeepsEvenHarmonicsAndTheSweep) {
  host.clickEvens();
  toy.wave.CursorIndex = 200;
  toy.wave.SweepIndex = 40;
  // A re-created window: every control at its design position, chkEvens unticked.
  FakeHost fresh;
  RecordingCanvas surface(kGraphsWidth, kGraphsHeight);
  fresh.bind(toy, surface);
  toy.Load();
  EXPECT_EQ(toy.wave.CursorIndex, 55);
  EXPECT_EQ(toy.wave.SweepIndex, 43);
  EXPECT_TRUE(toy.EvenHarmonics);
  EXPECT_FALSE(fresh.evens.checked());
  EXPECT_EQ(fresh.order[1].value, 2);  // knob 1 in even mode
  fresh.clickEvens();
  fresh.clickEvens();
  EXPECT_FALSE(toy.EvenHarmonics);
  EXPECT_EQ(fresh.order[1].value, 3);
}

}  // namespace
}  // namespace klarion::hc::hctest
