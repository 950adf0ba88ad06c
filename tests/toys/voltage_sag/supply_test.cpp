#include "toys/voltage_sag/supply.h"

#include <gtest/gtest.h>

#include <cmath>

namespace klarion::sag {
namespace {

double undisturbed(int i, double offset) {
  const float h = static_cast<float>(i * 6.28318 * 16 / 1024);
  return 339.36 * std::sin(h + offset);
}

struct SupplyRun {
  SupplyParameters p;
  DipDefinition dip = DefaultDip();
  SupplyTraces t;
  const SupplyTraces& go() {
    RunSupplySimulation(p, dip, t);
    return t;
  }
};

TEST(SagSupply, DefaultsDrawPinAndDipSteps578To705) {
  SupplyRun r;
  const SupplyTraces& t = r.go();
  EXPECT_NEAR(t.Pin, 1176.47, 0.01);
  EXPECT_EQ(t.nDip, 128);
  EXPECT_FLOAT_EQ(t.Vcap[0], 485.5676f);
  for (int i = 1; i <= kSteps; ++i) {
    const bool dipped = i >= 578 && i <= 705;
    EXPECT_NEAR(t.Va[i], (dipped ? 0.7 : 1.0) * undisturbed(i, 0), 2e-3) << i;
    // Single-phase dips leave B and C at nominal.
    EXPECT_NEAR(t.Vb[i], undisturbed(i, 2.094393), 2e-3) << i;
    EXPECT_NEAR(t.Vc[i], undisturbed(i, 4.188787), 2e-3) << i;
  }
  // Step 1 only discharges: 1176.47 W / 485.57 V for 312.5 us into 1000 uF.
  EXPECT_NEAR(t.Vcap[1], 485.5676 - 1176.4706 / 485.5676 / 1000e-6 * 0.0003125, 1e-3);
  EXPECT_EQ(t.Ia[1], 0.0f);
  // 1.7 x 0.7 x 339.36 V still recharges the capacitor above 360 V: the dip
  // lowers its ripple floor but the output stays regulated.
  float before = 1000, during = 1000;
  for (int i = 479; i < 578; ++i) before = std::min(before, t.Vcap[i]);
  for (int i = 578; i <= 705; ++i) during = std::min(during, t.Vcap[i]);
  EXPECT_LT(during, before - 20);
  for (int i = 479; i <= kSteps; ++i) ASSERT_EQ(t.Vreg[i], 300.0f) << i;
}

// Each step against an independent double-precision recurrence: discharge and
// clamp first, then charge, every comparison against the previous capacitor voltage.
TEST(SagSupply, StepsFollowDischargeThenChargeFromThePreviousVoltage) {
  for (SupplyType supply : {SupplyType::SinglePhase, SupplyType::ThreePhase}) {
    SCOPED_TRACE(static_cast<int>(supply));
    SupplyRun r;
    r.p.supply = supply;
    r.p.capacitance = 470;
    r.p.sourceImpedance = 0.3;
    const SupplyTraces& t = r.go();
    const double C = 470e-6, dt = 0.0003125, pin = 1000 * 100 / 85.0;
    const double rint = supply == SupplyType::ThreePhase ? 3 : 6;
    int conducting = 0;
    for (int i = 1; i <= kSteps; ++i) {
      const double prev = t.Vcap[i - 1];
      const double I = prev > 100 ? pin / prev : 10;
      double v = std::max(0.0, prev - I / C * dt);
      double e = 0, ia = 0;
      if (supply == SupplyType::SinglePhase) {
        const double seen = std::fabs(1.7 * t.Va[i]);
        if (seen > prev) e = (seen - prev) / (0.3 + rint), ia = t.Va[i] >= 0 ? e : -e;
      } else {
        const double ab = t.Va[i] - t.Vb[i], ac = t.Va[i] - t.Vc[i], cb = t.Vc[i] - t.Vb[i];
        double x = ab;
        bool lineA = true;
        if (std::fabs(ac) > std::fabs(x)) x = ac;
        if (std::fabs(cb) > std::fabs(x)) x = cb, lineA = false;
        if (std::fabs(x) > prev + 4) e = (std::fabs(x) - prev) / (0.3 + rint);
        if (lineA) ia = x >= 0 ? e : -e;
      }
      v += e / C * dt;
      conducting += e > 0;
      ASSERT_NEAR(t.Vcap[i], v, 2e-3) << i;
      ASSERT_NEAR(t.Ia[i], ia, 2e-3) << i;
      ASSERT_EQ(t.Vreg[i], RegulatorOutput(t.Vcap[i])) << i;
    }
    EXPECT_GT(conducting, 50);
  }
}

TEST(SagSupply, RegulatorOutput) {
  const struct { float vcap, out; } cases[] = {
      {485.0f, 300}, {360.5f, 300}, {360.0f, 300}, {359.0f, 299}, {100.0f, 40}, {60.0f, 0}, {12.0f, 0}, {0.0f, 0}};
  for (const auto& c : cases) EXPECT_EQ(RegulatorOutput(c.vcap), c.out) << c.vcap;
}

TEST(SagSupply, DipLengthFromDurationWithHalvesToEven) {
  const struct { double duration; bool enabled; int steps; } cases[] = {
      {2.0, true, 128}, {0.1, true, 6}, {6.0, true, 384}, {1.0078125, true, 64},  // 64.5 -> 64
      {1.0234375, true, 66},                                                    // 65.5 -> 66
      {2.0, false, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.duration);
    SupplyRun r;
    r.dip.enabled = c.enabled;
    r.dip.duration = c.duration;
    const SupplyTraces& t = r.go();
    EXPECT_EQ(t.nDip, c.steps);
    int dipped = 0, first = 0, last = 0;
    for (int i = 1; i <= kSteps; ++i) {
      if (std::fabs(t.Va[i] - undisturbed(i, 0)) > 1e-2) {
        ++dipped;
        if (!first) first = i;
        last = i;
      }
    }
    // Every dipped step differs from nominal (A is 0.7 of it) except at zero crossings.
    EXPECT_NEAR(dipped, c.steps, c.steps / 16 + 1);
    if (c.steps) {
      EXPECT_GE(first, 578);
      EXPECT_LE(last, 578 + c.steps - 1);
    }
  }
  SupplyRun longest;
  longest.dip.duration = 6;
  EXPECT_NEAR(longest.go().Va[961], 0.7 * undisturbed(961, 0), 2e-3);
  EXPECT_NEAR(longest.t.Va[962], undisturbed(962, 0), 2e-3);
}

TEST(SagSupply, PhasorsOnlyActDuringTheDip) {
  SupplyRun r;
  r.p.supply = SupplyType::ThreePhase;
  r.dip.phasors = {{{0.2f, 1.0f}, {1.1f, -2.0f}, {0.0f, 0.5f}}};
  const SupplyTraces& t = r.go();
  for (int i : {1, 300, 577, 706, 1024}) {
    EXPECT_NEAR(t.Va[i], undisturbed(i, 0), 2e-3);
    EXPECT_NEAR(t.Vb[i], undisturbed(i, 2.094393), 2e-3);
    EXPECT_NEAR(t.Vc[i], undisturbed(i, 4.188787), 2e-3);
  }
  for (int i : {578, 640, 705}) {
    EXPECT_NEAR(t.Va[i], 0.2 * undisturbed(i, 1.0), 2e-3);
    EXPECT_NEAR(t.Vb[i], 1.1 * undisturbed(i, -2.0), 2e-3);
    EXPECT_EQ(t.Vc[i], 0.0f);
  }
}

TEST(SagSupply, ThreePhaseDipToZeroStopsTheBridgeAndClampsTheCapacitor) {
  SupplyRun r;
  r.p = {SupplyType::ThreePhase, 0.1, CapacitanceFromPosition(11), 50, 5000};
  SetDipType(r.dip, DipType::ThreePhase, 0);
  r.dip.duration = 6;
  const SupplyTraces& t = r.go();
  EXPECT_FLOAT_EQ(t.Pin, 10000);
  bool reachedZero = false;
  for (int i = 578; i <= 961; ++i) {
    ASSERT_EQ(t.Va[i], 0.0f);
    ASSERT_EQ(t.Ia[i], 0.0f) << i;
    ASSERT_GE(t.Vcap[i], 0.0f) << i;
    ASSERT_LE(t.Vcap[i], t.Vcap[i - 1]) << i;
    reachedZero |= t.Vcap[i] == 0.0f;
    ASSERT_GE(t.Vreg[i], 0.0f);
  }
  EXPECT_TRUE(reachedZero);
  EXPECT_EQ(t.Vreg[961], 0.0f);
  // The bridge recovers after the dip, and every value stays finite.
  EXPECT_GT(t.Vcap[1024], 100.0f);
  for (int i = 0; i <= kSteps; ++i) ASSERT_TRUE(std::isfinite(t.Vcap[i]) && std::isfinite(t.Ia[i]));
}

TEST(SagSupply, ThreePhaseTiesKeepThePairFoundFirst) {
  // A = B = 0: A-B never conducts, and A-C ties with C-B at every step. The
  // strict comparison keeps A-C, so line A carries the current (C-B would leave it 0).
  SupplyRun r;
  r.p = {SupplyType::ThreePhase, 0.5, CapacitanceFromPosition(11), 50, 5000};
  r.dip.duration = 6;
  r.dip.phasors = {{{0, 0}, {0, 0}, {1.1f, 0}}};
  const SupplyTraces& t = r.go();
  int conducting = 0;
  for (int i = 578; i <= 961; ++i) {
    if (t.Ia[i] == 0) continue;
    ++conducting;
    EXPECT_EQ(t.Ia[i] > 0, t.Vc[i] < 0) << i;
  }
  EXPECT_GT(conducting, 20);
}

TEST(SagSupply, CapacitanceFromPosition) {
  const struct { double pos; float uF; } cases[] = {
      {11, 220}, {12, 330}, {13, 470}, {14, 680}, {14.99, 680}, {15, 1000}, {16, 2200},
      {17, 3300}, {18, 4700}, {19, 6800}, {19.5, 6800}, {20, 10000}};
  for (const auto& c : cases) EXPECT_FLOAT_EQ(CapacitanceFromPosition(c.pos), c.uF) << c.pos;
}

TEST(SagSupply, DipTypeAndDepthRules) {
  DipDefinition dip = DefaultDip();
  dip.iecFigure = 2;
  SetDipType(dip, DipType::PhaseToPhase, 0.5);
  EXPECT_EQ(dip.iecFigure, 0);
  EXPECT_FLOAT_EQ(dip.phasors[PhaseA].magnitude, 0.5f);
  EXPECT_FLOAT_EQ(dip.phasors[PhaseB].magnitude, 0.5f);
  EXPECT_FLOAT_EQ(dip.phasors[PhaseC].magnitude, 1.0f);
  dip.phasors[PhaseC].magnitude = 0.9f;
  SetDipDepth(dip, 0.3);
  EXPECT_FLOAT_EQ(dip.phasors[PhaseA].magnitude, 0.3f);
  EXPECT_FLOAT_EQ(dip.phasors[PhaseB].magnitude, 0.3f);
  EXPECT_FLOAT_EQ(dip.phasors[PhaseC].magnitude, 0.9f);

  SetDipType(dip, DipType::ThreePhase, 0.3);
  for (const Phasor& p : dip.phasors) EXPECT_FLOAT_EQ(p.magnitude, 0.3f);
  SetDipDepth(dip, 1.1);
  for (const Phasor& p : dip.phasors) EXPECT_FLOAT_EQ(p.magnitude, 1.1f);

  // Angles are never touched by type or depth.
  dip.phasors[PhaseB].angle = 0.25f;
  SetDipType(dip, DipType::SinglePhase, 0.6);
  EXPECT_FLOAT_EQ(dip.phasors[PhaseA].magnitude, 0.6f);
  EXPECT_FLOAT_EQ(dip.phasors[PhaseB].magnitude, 1.0f);
  EXPECT_FLOAT_EQ(dip.phasors[PhaseC].magnitude, 1.0f);
  EXPECT_FLOAT_EQ(dip.phasors[PhaseB].angle, 0.25f);
  dip.phasors[PhaseB].magnitude = 0.8f;
  SetDipDepth(dip, 0.0);
  EXPECT_FLOAT_EQ(dip.phasors[PhaseA].magnitude, 0.0f);
  EXPECT_FLOAT_EQ(dip.phasors[PhaseB].magnitude, 0.8f);

  ResetDipPhasors(dip, 0.4);
  EXPECT_FLOAT_EQ(dip.phasors[PhaseA].magnitude, 0.4f);
  EXPECT_FLOAT_EQ(dip.phasors[PhaseA].angle, 0.0f);
  EXPECT_NEAR(dip.phasors[PhaseB].angle, 2.094393, 1e-6);
  EXPECT_NEAR(dip.phasors[PhaseC].angle, -2.094393, 1e-6);
  EXPECT_FLOAT_EQ(dip.phasors[PhaseC].magnitude, 1.0f);

  dip.iecFigure = 3;
  SetPhasor(dip, PhaseC, 1.06f, -1.0f);
  EXPECT_EQ(dip.iecFigure, 0);
  EXPECT_FLOAT_EQ(dip.phasors[PhaseC].magnitude, 1.06f);
}

TEST(SagSupply, IecFiguresLoadAllThreePhasorsAndLeaveTheRest) {
  const double deg = 6.28318 / 360;
  const struct { int n; Phasor a, b, c; } figs[] = {
      {1, {0.7f, 0}, {1, 2.094393f}, {1, -2.094393f}},
      {2, {0.61f, float(25 * deg)}, {1, 2.094393f}, {1, -2.094393f}},
      {3, {0.79f, float(10 * deg)}, {0.79f, float(110 * deg)}, {1, -2.094393f}},
      {4, {0.7f, 0}, {0.7f, 2.094393f}, {1, -2.094393f}}};
  for (const auto& f : figs) {
    SCOPED_TRACE(f.n);
    DipDefinition dip = DefaultDip();
    SetDipType(dip, DipType::ThreePhase, 0.2);
    dip.duration = 3;
    ApplyIecFigure(dip, f.n);
    EXPECT_EQ(dip.iecFigure, f.n);
    EXPECT_EQ(dip.type, DipType::ThreePhase);
    EXPECT_EQ(dip.depth, 0.2);
    EXPECT_EQ(dip.duration, 3);
    const Phasor* want[3] = {&f.a, &f.b, &f.c};
    for (int p = 0; p < 3; ++p) {
      EXPECT_FLOAT_EQ(dip.phasors[p].magnitude, want[p]->magnitude) << p;
      EXPECT_NEAR(dip.phasors[p].angle, want[p]->angle, 1e-6) << p;
    }
  }
  DipDefinition dip = DefaultDip();
  ApplyIecFigure(dip, 5);
  EXPECT_EQ(dip.iecFigure, 0);
}

TEST(SagSupply, Figure3cLowersTheLineToLineVoltageToSeventyPercent) {
  SupplyRun r;
  r.p.supply = SupplyType::ThreePhase;
  ApplyIecFigure(r.dip, 3);
  const SupplyTraces& t = r.go();
  float peak = 0, nominal = 0;
  for (int i = 578; i <= 705; ++i) peak = std::max(peak, std::fabs(t.Va[i] - t.Vb[i]));
  for (int i = 100; i <= 227; ++i) nominal = std::max(nominal, std::fabs(t.Va[i] - t.Vb[i]));
  EXPECT_NEAR(peak / nominal, 0.70, 0.015);
}

TEST(SagSupply, SupplyTypeRules) {
  DipDefinition dip = DefaultDip();
  double load = 3000;
  SetDipType(dip, DipType::PhaseToPhase, 0.7);
  ApplyIecFigure(dip, 4);
  SupplyTypeRules r = ApplySupplyTypeRules(SupplyType::ThreePhase, dip, load);
  EXPECT_EQ(r.loadMax, 5000);
  EXPECT_TRUE(r.multiPhaseDipTypes);
  EXPECT_EQ(load, 3000);
  EXPECT_EQ(dip.iecFigure, 4);

  dip.enabled = false;
  EXPECT_FALSE(ApplySupplyTypeRules(SupplyType::ThreePhase, dip, load).multiPhaseDipTypes);
  dip.enabled = true;

  // Switching to single phase is a choice of dip type like the user's.
  r = ApplySupplyTypeRules(SupplyType::SinglePhase, dip, load);
  EXPECT_EQ(r.loadMax, 1000);
  EXPECT_FALSE(r.multiPhaseDipTypes);
  EXPECT_TRUE(r.loadLimited && r.dipTypeChanged);
  EXPECT_EQ(load, 1000);
  EXPECT_EQ(dip.type, DipType::SinglePhase);
  EXPECT_EQ(dip.iecFigure, 0);
  EXPECT_FLOAT_EQ(dip.phasors[PhaseB].magnitude, 1.0f);

  // Already single phase: a dragged magnitude survives the run.
  dip.phasors[PhaseA] = {0.42f, 0.3f};
  load = 800;
  r = ApplySupplyTypeRules(SupplyType::SinglePhase, dip, load);
  EXPECT_FALSE(r.loadLimited || r.dipTypeChanged);
  EXPECT_FLOAT_EQ(dip.phasors[PhaseA].magnitude, 0.42f);
  EXPECT_EQ(load, 800);
  EXPECT_EQ(RectifierResistance(SupplyType::SinglePhase), 6.0f);
  EXPECT_EQ(RectifierResistance(SupplyType::ThreePhase), 3.0f);
}

TEST(SagSupply, SliderEndsGiveFiniteTraces) {
  for (SupplyType supply : {SupplyType::SinglePhase, SupplyType::ThreePhase})
    for (double depth : {0.0, 1.1})
      for (double duration : {0.1, 6.0})
        for (double load : {10.0, 1000.0, 5000.0})
          for (double pos : {11.0, 20.0}) {
            SupplyRun r;
            r.p = {supply, 0.1, CapacitanceFromPosition(pos), 50, load};
            SetDipType(r.dip, DipType::ThreePhase, depth);
            r.dip.duration = duration;
            const SupplyTraces& t = r.go();
            for (int i = 0; i <= kSteps; ++i) {
              ASSERT_TRUE(std::isfinite(t.Vcap[i]) && t.Vcap[i] >= 0 && t.Vcap[i] < 1000) << i;
              ASSERT_TRUE(std::isfinite(t.Ia[i]) && std::fabs(t.Ia[i]) < 1000) << i;
              ASSERT_TRUE(t.Vreg[i] >= 0 && t.Vreg[i] <= 300) << i;
            }
          }
}

}  // namespace
}  // namespace klarion::sag
