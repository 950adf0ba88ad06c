#include "toys/harmonic_concepts/waves.h"

#include <gtest/gtest.h>

#include <cmath>

namespace klarion::hc {
namespace {

TEST(HarmonicConceptsNumbers, OrdersFromTheKnobs) {
  const struct { int k; double knob; bool even; int order; } cases[] = {
      {0, 0, false, 1},  {1, 1, false, 3},   {2, 2.49, false, 5}, {2, 2.5, false, 7},
      {4, 12, false, 25}, {1, 0, true, 0},   {4, 0.49, true, 0},  {3, 12, true, 24},
      {0, 0, true, 1},   {0, 12, true, 25}, {2, 1, true, 2},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ChannelOrder(c.k, c.knob, c.even), c.order) << c.k << " " << c.knob << " " << c.even;
}

TEST(HarmonicConceptsNumbers, LoadPositionsGiveOddOrdersOneToNine) {
  const Waves w = ComputeWaves(InitialChannels(), false);
  const std::int16_t expected[kChannels] = {1, 3, 5, 7, 9};
  for (int k = 0; k < kChannels; ++k) EXPECT_EQ(w.order[k], expected[k]);
  // Sample 64 is a quarter cycle: sin(n * 90 degrees) is +1, -1, +1, -1, +1.
  EXPECT_NEAR(w.value[0][64], 50, 1e-3);
  EXPECT_NEAR(w.value[1][64], -15, 1e-3);
  EXPECT_NEAR(w.value[kSumPanel][64], 50 - 15 + 10 - 7 + 5, 1e-3);
  EXPECT_NEAR(w.value[0][256], 0, 1e-3);
}

TEST(HarmonicConceptsNumbers, SumAddsTheChannelsInOrder) {
  Channels ch = InitialChannels();
  ch[2].phase = 1.0;
  ch[4].knob = 7.3;
  const Waves w = ComputeWaves(ch, false);
  for (int i : {1, 55, 128, 200, 256}) {
    float s = 0;
    for (int k = 0; k < kChannels; ++k) s += w.value[k][i];
    EXPECT_FLOAT_EQ(w.value[kSumPanel][i], s) << i;
  }
  EXPECT_NEAR(w.value[2][256], 10 * std::sin(1.0), 1e-3);
}

TEST(HarmonicConceptsNumbers, OrderZeroIsAConstantLevel) {
  Channels ch = InitialChannels();
  ch[3].knob = 0;
  ch[3].amplitude = 0.4;
  const Waves w = ComputeWaves(ch, true);
  EXPECT_EQ(w.order[3], 0);
  EXPECT_EQ(w.order[0], 1);  // channel 0 stays odd
  for (int i : {1, 100, 256}) EXPECT_FLOAT_EQ(w.value[3][i], 40);
}

TEST(HarmonicConceptsNumbers, ZeroAmplitudesAndFullScaleInPhase) {
  Channels quiet = InitialChannels();
  for (Channel& c : quiet) c.amplitude = 0;
  const Waves z = ComputeWaves(quiet, false);
  for (int p = 0; p < kPanels; ++p)
    for (int i = 1; i <= kSamples; ++i) ASSERT_EQ(z.value[p][i], 0) << p << " " << i;

  // Five full-scale fundamentals in phase reach five half-panels.
  Channels loud{};
  for (Channel& c : loud) c = {0, 1, 0};
  const Waves w = ComputeWaves(loud, false);
  EXPECT_NEAR(w.value[kSumPanel][64], 500, 1e-3);
  EXPECT_NEAR(w.value[kSumPanel][192], -500, 1e-3);
}

TEST(HarmonicConceptsNumbers, OrderLabels) {
  const Phrases en;
  Phrases es;
  es.harmonic = "arm\u00F3nico";
  es.fundamental = "Fundamental";
  es.dc = "CC";
  const struct { int order; const char* key; const char* other; } cases[] = {
      {1, "Fundamental", "Fundamental"},
      {0, "DC", "CC"},
      {2, "2nd harmonic", "2 arm\u00F3nico"},
      {3, "3rd harmonic", "3 arm\u00F3nico"},
      {4, "4th harmonic", "4 arm\u00F3nico"},
      {5, "5th harmonic", "5 arm\u00F3nico"},
      {11, "11th harmonic", "11 arm\u00F3nico"},
      {12, "12th harmonic", "12 arm\u00F3nico"},
      {13, "13th harmonic", "13 arm\u00F3nico"},
      {21, "21st harmonic", "21 arm\u00F3nico"},
      {22, "22nd harmonic", "22 arm\u00F3nico"},
      {23, "23rd harmonic", "23 arm\u00F3nico"},
      {25, "25th harmonic", "25 arm\u00F3nico"},
  };
  Phrases de;
  de.harmonic = "Oberschwingung";
  de.ordinal = "##. ";
  for (const auto& c : cases) {
    EXPECT_EQ(OrderLabel(static_cast<std::int16_t>(c.order), true, en), c.key);
    EXPECT_EQ(OrderLabel(static_cast<std::int16_t>(c.order), false, es), c.other);
  }
  // A language with ordinal marks translates the number's pattern.
  EXPECT_EQ(OrderLabel(3, false, de), "3. Oberschwingung");
  EXPECT_EQ(OrderLabel(25, false, de), "25. Oberschwingung");
  EXPECT_EQ(OrderLabel(0, false, de), "DC");
}

TEST(HarmonicConceptsNumbers, PhaseLabels) {
  const struct { double phi; const char* text; } cases[] = {
      {0, "Phase angle  0\u00BA"},
      {0.3, "Phase angle  +17\u00BA"},
      {-0.3, "Phase angle  -17\u00BA"},
      {0.5 / 180 * 3.14159, "Phase angle  0\u00BA"},  // exactly half a degree
      {0.52 / 180 * 3.14159, "Phase angle  +1\u00BA"},
      {-0.52 / 180 * 3.14159, "Phase angle  -1\u00BA"},
      {3.14159, "Phase angle  +180\u00BA"},
      {-3.14159, "Phase angle  -180\u00BA"},
  };
  for (const auto& c : cases) EXPECT_EQ(PhaseLabel(c.phi), c.text) << c.phi;
}

TEST(HarmonicConceptsNumbers, PresetTables) {
  EXPECT_EQ(PresetFor(2), nullptr);
  EXPECT_EQ(PresetFor(-1), nullptr);
  EXPECT_EQ(PresetFor(5), nullptr);
  // Half turns are the phase sliders' limits exactly.
  EXPECT_EQ(PresetRadians(180), 3.14159);
  EXPECT_EQ(PresetRadians(-180), -3.14159);
  EXPECT_NEAR(PresetRadians(147), 2.56563, 1e-5);

  const struct { int index; int orders[kChannels]; } cases[] = {
      {0, {1, 3, 5, 7, 9}}, {1, {1, 5, 7, 11, 13}}, {3, {1, 3, 5, 7, 9}}, {4, {1, 5, 7, 11, 17}}};
  for (const auto& c : cases) {
    const Preset* p = PresetFor(c.index);
    ASSERT_NE(p, nullptr);
    for (int k = 0; k < kChannels; ++k)
      EXPECT_EQ(ChannelOrder(k, (*p)[k].knob, false), c.orders[k]) << c.index << " " << k;
  }
  EXPECT_EQ((*PresetFor(0))[1].degrees, -180);
  EXPECT_EQ((*PresetFor(1))[0].amplitude, 0.46);
  EXPECT_EQ((*PresetFor(3))[3].amplitude, 0);
  EXPECT_EQ((*PresetFor(4))[4].degrees, 104);
}

}  // namespace
}  // namespace klarion::hc
