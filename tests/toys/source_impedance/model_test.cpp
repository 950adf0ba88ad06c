#include "toys/source_impedance/model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace klarion::si {
namespace {

float defaultZ(double R, double X, int i) { return static_cast<float>(R + X * (i - 1) / 256.0); }

ImpedanceCurve build(const Inputs& in) {
  ImpedanceCurve Z;
  Z.fill(-99);  // every run starts from zero whatever the array held
  BuildImpedance(in, Z);
  return Z;
}

Inputs withResonance(double fr, double q) {
  Inputs in;
  in.resonance = true;
  in.resonantFrequency = fr;
  in.q = q;
  return in;
}

double maxDeviation(const Waveforms& w) {
  double m = 0;
  for (int s = 1; s <= kPoints; ++s) m = std::max(m, std::abs(double(w.V[s]) - w.Vs[s]));
  return m;
}

TEST(SourceImpedanceSpectrum, TablesAsTabled) {
  const auto three = Spectrum(LoadType::ThreePhase);
  const auto one = Spectrum(LoadType::OnePhase);
  ASSERT_EQ(three.size(), 18u);
  ASSERT_EQ(one.size(), 17u);
  for (std::size_t r = 0; r < three.size(); ++r) EXPECT_EQ(three[r].order, 2 * int(r) + 1);
  for (std::size_t r = 0; r < one.size(); ++r) EXPECT_EQ(one[r].order, 2 * int(r) + 1);
  EXPECT_EQ(three[0].magnitude, 169);
  EXPECT_EQ(three[0].phaseDegrees, 31);
  EXPECT_EQ(three[5].magnitude, 39.9f);
  EXPECT_EQ(three[17].phaseDegrees, 166);
  EXPECT_EQ(one[5].phaseDegrees, -416);
  EXPECT_EQ(one[16].magnitude, 5);
  EXPECT_EQ(one[16].phaseDegrees, -178);
  // The shape's fifth value is larger than its sixth.
  EXPECT_GT(kResonanceShape[5], kResonanceShape[6]);
  EXPECT_EQ(kResonanceShape[11], 1000);
}

TEST(SourceImpedanceCurve, DefaultsRiseLinearlyAndLeaveTheRestZero) {
  const ImpedanceCurve Z = build(Inputs{});
  EXPECT_EQ(Z[0], 0);
  EXPECT_EQ(Z[1], 0.3f);
  EXPECT_EQ(Z[10], defaultZ(0.3, 0.4, 10));
  EXPECT_NEAR(Z[10], 0.314, 1e-3);
  EXPECT_NEAR(Z[256], 0.698, 1e-3);
  for (int i = 2; i <= kPoints; ++i) ASSERT_GT(Z[i], Z[i - 1]) << i;
  for (int i = kPoints + 1; i < kImpedanceSize; ++i) ASSERT_EQ(Z[i], 0) << i;
}

TEST(SourceImpedanceCurve, FloorHoldsOnTheDisplayedRangeOnly) {
  Inputs in;
  in.resistive = 0;
  in.inductive = 0;
  ImpedanceCurve Z = build(in);
  for (int i = 1; i <= kPoints; ++i) ASSERT_EQ(Z[i], kImpedanceFloor) << i;
  EXPECT_EQ(Z[0], 0);
  EXPECT_EQ(Z[257], 0);

  // A deep dip is floored up to 256 and left negative beyond it.
  in = withResonance(220, 1.0);
  in.resistive = 0;
  in.inductive = 0;
  Z = build(in);
  for (int i = 1; i <= kPoints; ++i) ASSERT_GE(Z[i], kImpedanceFloor) << i;
  const float q = static_cast<float>(1.0 * 0.0007);
  EXPECT_EQ(Z[256], kImpedanceFloor);                              // fr + 3 + 33
  EXPECT_EQ(Z[260], static_cast<float>(-5.0 * q * kResonanceShape[4]));  // fr + 7 + 33
  EXPECT_EQ(Z[263], 0);  // the dip's last index, shape value 0
  EXPECT_EQ(Z[264], 0);
  EXPECT_EQ(Z[231], static_cast<float>(10.0 * q * 1000));  // the peak, 7 ohms at Q = 1
}

TEST(SourceImpedanceCurve, ResonancePeakThenDip) {
  const ImpedanceCurve base = build(Inputs{});
  const ImpedanceCurve Z = build(withResonance(25, 0.7));
  const float q = static_cast<float>(0.7 * 0.0007);
  EXPECT_FLOAT_EQ(q, 0.00049f);
  struct Case {
    int index;
    double added;
  };
  const Case cases[] = {
      {26, 0},                      // fr + 1: shape 0
      {29, 10.0 * q * 6.5},         // fr + 4
      {36, 10.0 * q * 1000},        // the top of the peak, 4.9
      {37, 10.0 * q * 525},         // fr + 1 + 11: falling
      {44, 10.0 * q * 1.3},         // fr + 8 + 11
      {46, 0},                      // fr + 10 + 11: shape 0
      {47, 0},                      // between peak and dip
      {51, -5.0 * q * 6.5},         // fr + 4 + 22
      {58, -5.0 * q * 1000},        // the bottom of the dip, -2.45
      {59, -5.0 * q * 525},         // fr + 1 + 33
      {66, -5.0 * q * 1.3},         // fr + 8 + 33
      {68, 0},                      // fr + 10 + 33: shape 0
      {69, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    const float expected = std::max(static_cast<float>(base[c.index] + c.added), kImpedanceFloor);
    EXPECT_EQ(Z[c.index], expected);
  }
  EXPECT_NEAR(Z[36] - base[36], 4.9, 1e-5);
  EXPECT_EQ(Z[58], kImpedanceFloor);
}

TEST(SourceImpedanceCurve, HalfwayResonanceIndexesRoundToEven) {
  // fr = 24.5: 25.5 and 26.5 both land on 26, 27.5 and 28.5 on 28, 29.5 and 30.5 on 30.
  const ImpedanceCurve base = build(Inputs{});
  const ImpedanceCurve Z = build(withResonance(24.5, 1.0));
  const float q = static_cast<float>(0.0007);
  const auto& P = kResonanceShape;
  EXPECT_EQ(Z[27], base[27]);
  EXPECT_EQ(Z[29], base[29]);
  EXPECT_EQ(Z[28], static_cast<float>(static_cast<float>(base[28] + 10.0 * q * P[3]) + 10.0 * q * P[4]));
  EXPECT_EQ(Z[30], static_cast<float>(static_cast<float>(base[30] + 10.0 * q * P[5]) + 10.0 * q * P[6]));
}

TEST(SourceImpedanceCurve, ExtremeControlsStayFinite) {
  for (double fr : {0.0, 0.5, 219.5, 220.0})
    for (double q : {0.1, 1.0})
      for (double r : {0.0, 1.0}) {
        Inputs in = withResonance(fr, q);
        in.resistive = r;
        in.inductive = r;
        in.loadSize = 1.5;
        in.load = LoadType::OnePhase;
        Result out;
        Compute(in, out);
        for (int i = 1; i <= kPoints; ++i) ASSERT_TRUE(std::isfinite(std::log(out.Z[i])));
        for (int s = 1; s <= kPoints; ++s) ASSERT_TRUE(std::isfinite(out.wave.V[s]));
      }
}

TEST(SourceImpedanceWaveforms, SourceIsTwoCyclesOfUnitSine) {
  Result out;
  Compute(Inputs{}, out);
  EXPECT_EQ(out.wave.Vs[64], static_cast<float>(std::sin(64 / 256.0 * 6.28318 * 2)));
  EXPECT_NEAR(out.wave.Vs[32], 1, 1e-5);
  EXPECT_NEAR(out.wave.Vs[96], -1, 1e-5);
  EXPECT_NEAR(out.wave.Vs[256], 0, 1e-4);
}

TEST(SourceImpedanceWaveforms, NoLoadOrNoImpedanceLeavesTheSourceVoltage) {
  for (LoadType load : {LoadType::ThreePhase, LoadType::OnePhase}) {
    Inputs in;
    in.load = load;
    in.loadSize = 0;
    Result out;
    Compute(in, out);
    for (int s = 1; s <= kPoints; ++s) {
      ASSERT_EQ(out.wave.I[s], 0);
      ASSERT_EQ(out.wave.V[s], out.wave.Vs[s]);
    }
    in.loadSize = 1.5;
    in.resistive = in.inductive = 0;
    Compute(in, out);
    EXPECT_LT(maxDeviation(out.wave), 0.001);
  }
}

TEST(SourceImpedanceWaveforms, EachDropUsesTheCurrentSummedSoFar) {
  const Harmonic rows[] = {{1, 100, 90}, {3, 50, 0}};
  ImpedanceCurve Z{};
  Z[10] = 1;
  Z[30] = 2;
  Waveforms w;
  ComputeWaveforms(rows, 1.0, Z, w);
  const int s = 20;
  const double t = s / 256.0;
  const float i1 = static_cast<float>(100 * std::sin(t * 6.28318 * 2 + 90 * 6.28318 / 360));
  const float i13 = static_cast<float>(i1 + 50 * std::sin(3 * t * 6.28318 * 2));
  float v = w.Vs[s];
  v = static_cast<float>(v - i1 / 10000.0 * 1);
  v = static_cast<float>(v - i13 / 10000.0 * 2);  // rows 1 and 3 across the third's impedance
  EXPECT_EQ(w.I[s], i13);
  EXPECT_EQ(w.V[s], v);
}

TEST(SourceImpedanceWaveforms, OrdersAbove25AddCurrentButNoDrop) {
  Result full;
  Compute(Inputs{}, full);
  const auto spectrum = Spectrum(LoadType::ThreePhase);
  const std::vector<Harmonic> upTo25(spectrum.begin(), spectrum.begin() + 13);
  Waveforms partial;
  ComputeWaveforms(upTo25, 1.0, full.Z, partial);
  for (int s = 1; s <= kPoints; ++s) ASSERT_EQ(partial.V[s], full.wave.V[s]) << s;
  EXPECT_NE(partial.I[10], full.wave.I[10]);
}

TEST(SourceImpedanceWaveforms, DefaultDistortionAndCurrentSize) {
  Inputs in;
  Result out;
  Compute(in, out);
  EXPECT_NEAR(maxDeviation(out.wave), 0.23, 0.02);
  in.load = LoadType::OnePhase;
  Compute(in, out);
  EXPECT_NEAR(maxDeviation(out.wave), 0.32, 0.02);
  float peak = 0;
  for (int s = 1; s <= kPoints; ++s) peak = std::max(peak, std::abs(out.wave.I[s]));
  EXPECT_GT(peak, 450);  // leaves its panel: 100 moves the trace 0.2154 of the half-height
}

}  // namespace
}  // namespace klarion::si
