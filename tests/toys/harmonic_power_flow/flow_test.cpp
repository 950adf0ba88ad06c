#include "toys/harmonic_power_flow/flow.h"

#include <gtest/gtest.h>

#include <cmath>

#include "plot/number_pattern.h"

namespace klarion::hpf {
namespace {

TEST(HarmonicPowerFlowNumbers, LoadSettingsCarryNoNetPower) {
  const Flow f = ComputeFlow({});
  EXPECT_EQ(f.order, 3);
  EXPECT_NEAR(f.Vrms, 229.8, 0.05);
  EXPECT_EQ(FormatNumber(f.Irms, "0.00"), "1.24");
  EXPECT_EQ(FormatNumber(f.VoltAmps, "##0"), "284");
  EXPECT_EQ(FormatNumber(f.PositiveWatts, "##0"), "118");
  EXPECT_EQ(FormatNumber(f.NegativeWatts, "##0"), "118");
  EXPECT_EQ(FormatNumber(f.TotalWatts, "##0"), "0");
  EXPECT_FLOAT_EQ(f.TotalWatts, f.PositiveWatts - f.NegativeWatts);
  EXPECT_EQ(FormatNumber(PowerFactor(f.TotalWatts, f.VoltAmps), "0.00"), "0.00");
  // Samples: amps are 1/40 of the current units, watts their product with volts.
  EXPECT_FLOAT_EQ(f.amps[77], 0.025f * f.current[77]);
  EXPECT_NEAR(f.watts[77], f.current[77] * f.volts[77] * 0.025, 1e-3);
  EXPECT_NEAR(f.volts[64], 325, 0.01);  // a quarter cycle
}

TEST(HarmonicPowerFlowNumbers, KnobJustBelowOneGivesAFundamentalInPhase) {
  Inputs in;
  in.h = 0.99;
  const Flow f = ComputeFlow(in);
  EXPECT_EQ(f.order, 1);
  EXPECT_EQ(f.NegativeWatts, 0);
  EXPECT_EQ(FormatNumber(f.TotalWatts, "##0"), "284");
  EXPECT_NEAR(f.TotalWatts, f.VoltAmps, 0.05);
  EXPECT_EQ(FormatNumber(PowerFactor(f.TotalWatts, f.VoltAmps), "0.00"), "1.00");
}

TEST(HarmonicPowerFlowNumbers, OrderIsTwiceTheKnobRoundedDownPlusOne) {
  const struct { double knob; int order; } cases[] = {
      {0, 1}, {0.99, 1}, {1.0, 3}, {1.5, 3}, {2.999, 5}, {23.99, 47}, {24, 49}};
  for (const auto& c : cases) EXPECT_EQ(HarmonicOrder(c.knob), c.order) << c.knob;
}

TEST(HarmonicPowerFlowNumbers, OddHarmonicsCancelOverTheCycleWhateverThePhase) {
  for (double h : {1.0, 2.0, 7.5, 24.0}) {
    for (double phi : {-3.14159, -1.0, 0.0, 0.3, 1.5708, 3.14159}) {
      Inputs in;
      in.h = h;
      in.phi = phi;
      const Flow f = ComputeFlow(in);
      EXPECT_NEAR(f.TotalWatts, 0, 0.01) << h << " " << phi;
      EXPECT_GT(f.PositiveWatts, 10) << h << " " << phi;
      EXPECT_NEAR(f.Irms, 1.2374, 1e-3);  // the order does not change the RMS current
    }
  }
}

TEST(HarmonicPowerFlowNumbers, NoCurrentGivesNoVoltAmpsAndAZeroPowerFactor) {
  Inputs in;
  in.ki = 0;
  const Flow f = ComputeFlow(in);
  EXPECT_EQ(f.VoltAmps, 0);
  EXPECT_EQ(f.PositiveWatts, 0);
  EXPECT_EQ(f.NegativeWatts, 0);
  EXPECT_EQ(PowerFactor(f.TotalWatts, f.VoltAmps), 0);
}

TEST(HarmonicPowerFlowNumbers, PowerFactorNeedsMoreThanHalfAVoltAmp) {
  EXPECT_EQ(PowerFactor(0.4, 0.5), 0);
  EXPECT_DOUBLE_EQ(PowerFactor(0.4, 0.51), 0.4 / 0.51);
  EXPECT_DOUBLE_EQ(PowerFactor(-284, 284), -1);
}

}  // namespace
}  // namespace klarion::hpf
