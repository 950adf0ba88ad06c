#include "toys/harmonic_power_flow/model.h"

#include <gtest/gtest.h>

#include "fixture.h"
#include "plot/number_pattern.h"

namespace klarion::hpf::hpftest {
namespace {

constexpr float W = kGraphsWidth, H = kGraphsHeight;
constexpr double kPh = 7875 * 0.95 * 0.65 / 3;
constexpr double kGw = 0.98 * 8715, kLeft = 0.01 * 8715;

TEST_F(HpfTest, LoadShowsOrderThreeWithNoNetPower) {
  EXPECT_EQ(toy.wave.CursorIndex, 160);
  EXPECT_EQ(host.order.value, 3);
  EXPECT_FALSE(host.fundamental.visible);
  EXPECT_NEAR(host.rmsVolts.value, 229.8, 0.05);
  EXPECT_EQ(FormatNumber(host.rmsAmps.value, "0.00"), "1.24");
  EXPECT_EQ(FormatNumber(host.voltAmps.value, "###0"), "284");
  EXPECT_EQ(FormatNumber(host.watts.value, "##0"), "0");
  EXPECT_EQ(FormatNumber(host.powerFactor.value, "0.00"), "0.00");

  const DrawOp* pos = findText(g(), "Positive Watts = ");
  const DrawOp* neg = findText(g(), "Negative Watts = ");
  const DrawOp* tot = findText(g(), "Total Watts = ");
  ASSERT_TRUE(pos && neg && tot);
  EXPECT_EQ(pos->text, "Positive Watts = 118W");
  EXPECT_EQ(neg->text, "Negative Watts = 118W");
  EXPECT_EQ(tot->text, "Total Watts = 0W");
  const float line14 = RecordingBackend{}.lineHeight(pos->font);
  EXPECT_FLOAT_EQ(pos->x1, 0.05f * W);
  EXPECT_FLOAT_EQ(pos->y1, 0.75f * H);
  EXPECT_FLOAT_EQ(neg->x1, 0.35f * W);
  EXPECT_FLOAT_EQ(neg->y1, pos->y1 + line14);
  EXPECT_FLOAT_EQ(tot->x1, 0.6f * W);
  EXPECT_FLOAT_EQ(tot->y1, neg->y1 + line14);
  EXPECT_EQ(tot->font.size, 16);
  EXPECT_EQ(tot->colour, host.watts.colour);

  // Three panels, the watts panel one and a half high.
  const auto boxes = g().boxes();
  ASSERT_EQ(boxes.size(), 3u);
  const double tops[3] = {0.05 * kPh, 1.2 * kPh, 2.55 * kPh}, bottoms[3] = {1.05 * kPh, 2.2 * kPh, 4.05 * kPh};
  for (int p = 0; p < 3; ++p) {
    EXPECT_NEAR(boxes[p].y1, tops[p], 1e-2);
    EXPECT_NEAR(boxes[p].y2, bottoms[p], 1e-2);
    EXPECT_NEAR(boxes[p].x2 - boxes[p].x1, kGw, 1e-2);
    EXPECT_EQ(boxes[p].colour, colours::black);
  }
  // Cursor readouts at sample 160 and two connectors of six lines.
  for (const char* text : {"V-230", "A-1.24", "W+284"}) EXPECT_TRUE(findText(g(), text)) << text;
  EXPECT_EQ(g().circles().size(), 3u);
  EXPECT_EQ(g().lines().size(), 3u + 3 * 255 + 12);
}

TEST_F(HpfTest, FundamentalInPhaseCarriesAllTheVoltAmps) {
  host.harmonic.setPosition(0.99);
  EXPECT_EQ(host.order.value, 1);
  EXPECT_TRUE(host.fundamental.visible);
  EXPECT_EQ(FormatNumber(host.watts.value, "##0"), "284");
  EXPECT_EQ(host.watts.colour, colours::green);
  EXPECT_EQ(FormatNumber(host.powerFactor.value, "0.00"), "1.00");
  EXPECT_EQ(findText(g(), "Total")->text, "Total Watts = 284W");
  EXPECT_EQ(findText(g(), "Total")->colour, colours::green);

  host.phase.setPosition(3.14159);  // in antiphase the power flows back
  EXPECT_EQ(host.watts.colour, colours::red);
  EXPECT_EQ(findText(g(), "Total")->text, "Total Watts = -284W");
  EXPECT_EQ(findText(g(), "Total")->colour, colours::red);
  EXPECT_EQ(FormatNumber(host.powerFactor.value, "0.00"), "-1.00");

  host.harmonic.setPosition(24);
  EXPECT_EQ(host.order.value, 49);
  EXPECT_FALSE(host.fundamental.visible);
}

TEST_F(HpfTest, PowerFactorIsComputedFromTheDisplayedValues) {
  host.harmonic.setPosition(0);
  host.ki.setPosition(0);
  EXPECT_EQ(host.voltAmps.value, 0);
  EXPECT_EQ(host.powerFactor.value, 0);
  EXPECT_TRUE(findText(g(), "A0.00"));
  EXPECT_TRUE(findText(g(), "W  0"));
  host.ki.setPosition(0.001);  // 0.28 volt-amps: still no power factor
  EXPECT_LT(host.voltAmps.value, 0.5);
  EXPECT_EQ(host.powerFactor.value, 0);
  host.ki.setPosition(0.01);
  EXPECT_NEAR(host.powerFactor.value, host.watts.value / host.voltAmps.value, 1e-12);
}

TEST_F(HpfTest, HiddenCursorDrawsNoMarkersButStillDrags) {
  host.showCursor.setChecked(false);
  EXPECT_TRUE(g().circles().empty());
  EXPECT_EQ(g().lines().size(), 3u + 3 * 255);
  EXPECT_FALSE(findText(g(), "V-"));

  ASSERT_TRUE(toy.cursor.grab(static_cast<float>(158 * kGw / 256), 0));
  EXPECT_TRUE(toy.cursor.dragTo(static_cast<float>(40 * kGw / 256), 0));
  toy.cursor.release();
  EXPECT_EQ(toy.wave.CursorIndex, 40);
  host.showCursor.setChecked(true);
  EXPECT_NEAR(toy.wave.CursorX[0], kLeft + 40 / 256.0 * kGw, 1e-2);
}

TEST_F(HpfTest, CopyPutsTheWatermarkedPictureOnTheClipboard) {
  const std::int16_t sweep = toy.wave.SweepIndex;
  toy.Copy();
  EXPECT_EQ(host.log, (std::vector<std::string>{"clear", "graphs", "banner"}));
  ASSERT_FALSE(host.clipboardTexts.empty());
  EXPECT_EQ(host.clipboardTexts.front(), kWatermark);
  EXPECT_FALSE(findText(g(), kWatermark));
  EXPECT_EQ(toy.wave.SweepIndex, sweep + 6);
  // The surface takes the language font at every redraw, after the watermark too.
  EXPECT_EQ(findText(g(), "Volts")->font.name, toy.font.name);
}

TEST_F(HpfTest, ReloadKeepsTheSweepAndResetsTheCursor) {
  toy.wave.SweepIndex = 100;
  toy.wave.CursorIndex = 20;
  toy.Load();
  EXPECT_EQ(toy.wave.CursorIndex, 160);
  EXPECT_EQ(toy.wave.SweepIndex, 103);
}

}  // namespace
}  // namespace klarion::hpf::hpftest
