/*
 * Simulates a rectifier, smoothing capacitor and regulator feeding a constant-power load, one step
 * at a time. It also edits the dip that may replace the phase voltages for part of the run.
 * SetDipType, SetDipDepth and SetPhasor change phasors and then call ClearIecFigures, while
 * ApplyIecFigure sets whole preset phasor sets. ApplySupplyTypeRules forces a single-phase dip and
 * caps the load when the supply is single phase. RunSupplySimulation reads the parameters and the
 * dip and fills SupplyTraces, each step discharging the capacitor through the load before any
 * charge from the lines.
 */
#include "toys/voltage_sag/supply.h"

#include <cmath>

#include "base/numeric.h"

namespace klarion::sag {

namespace {

constexpr float kRegulatedVolts = 300;
constexpr double kRegulatorDrop = 60;
constexpr double kRegulationLimit = 360;   // regulation holds above this
constexpr double kLowInputVolts = 100;     // at or below: fixed current
constexpr float kLowInputCurrent = 10;
constexpr double kConductionMargin = 4;    // three-phase bridge only
constexpr double kSinglePhaseFactor = 1.7;

// Evaluates to 0.0003125 with 64 steps per full turn, matching the angle step of kFullTurn * 16 /
// 1024 in the run.
float timeStep() { return single((1.0 / 50) * (16.0 / 1024)); }

enum class Pair { None, AB, AC, CB };

// Zero counts as positive.
float signOf(double v) { return v >= 0 ? 1.0f : -1.0f; }

}  // namespace

// Examples: 400 V gives 300, 200 V gives 140 and 50 V gives 0; at 360 both branches give 300.
float RegulatorOutput(float vcap) {
  const float reg = vcap > kRegulationLimit ? kRegulatedVolts : single(vcap - kRegulatorDrop);
  return reg < 0 ? 0.0f : reg;
}

float ThirdTurn() { return single(kFullTurn / 3); }
float Degrees(double deg) { return single(deg * kFullTurn / 360); }

DipDefinition DefaultDip() {
  DipDefinition dip;
  ResetDipPhasors(dip, dip.depth);
  return dip;
}

float CapacitanceFromPosition(double position) {
  static constexpr double kSteps[5] = {1, 2.2, 3.3, 4.7, 6.8};
  const double floored = std::floor(position);
  const int k = floored < 0 ? 0 : floored > 40 ? 40 : static_cast<int>(floored);
  return single(std::pow(10.0, k / 5) * kSteps[k % 5]);
}

// Phase A always takes the depth, phase B unless the type is SinglePhase, and phase C only for
// ThreePhase; angles are left as they are.
void SetDipType(DipDefinition& dip, DipType type, double depth) {
  const float d = single(depth);
  auto& ph = dip.phasors;
  dip.type = type;
  dip.depth = depth;
  ph[PhaseA].magnitude = d;
  ph[PhaseB].magnitude = type == DipType::SinglePhase ? 1.0f : d;
  ph[PhaseC].magnitude = type == DipType::ThreePhase ? d : 1.0f;
  ClearIecFigures(dip);
}

// Applies the same magnitude rule as SetDipType under the dip's current type.
void SetDipDepth(DipDefinition& dip, double depth) {
  const float d = single(depth);
  auto& ph = dip.phasors;
  dip.depth = depth;
  ph[PhaseA].magnitude = d;
  if (dip.type != DipType::SinglePhase) ph[PhaseB].magnitude = d;
  if (dip.type == DipType::ThreePhase) ph[PhaseC].magnitude = d;
  ClearIecFigures(dip);
}

// Restores the balanced angles and sets B and C to 1 whatever the type; it leaves the IEC figure
// and the type alone.
void ResetDipPhasors(DipDefinition& dip, double depth) {
  dip.phasors[PhaseA] = {single(depth), 0};
  dip.phasors[PhaseB] = {1, ThirdTurn()};
  dip.phasors[PhaseC] = {1, -ThirdTurn()};
}

void SetPhasor(DipDefinition& dip, Phase phase, float magnitude, float angle) {
  dip.phasors[phase] = {magnitude, angle};
  ClearIecFigures(dip);
}

// Only figures 1 to 4 are known; any other n leaves the dip unchanged, iecFigure included.
void ApplyIecFigure(DipDefinition& dip, int n) {
  auto& ph = dip.phasors;
  switch (n) {
    case 1: ph = {{{0.7f, 0}, {1, ThirdTurn()}, {1, -ThirdTurn()}}}; break;
    case 2: ph = {{{0.61f, Degrees(25)}, {1, ThirdTurn()}, {1, -ThirdTurn()}}}; break;
    case 3: ph = {{{0.79f, Degrees(10)}, {0.79f, Degrees(110)}, {1, -ThirdTurn()}}}; break;
    case 4: ph = {{{0.7f, 0}, {0.7f, ThirdTurn()}, {1, -ThirdTurn()}}}; break;
    default: return;
  }
  dip.iecFigure = n;
}

// Three phase only reports its limits. Single phase also forces the dip type to SinglePhase and
// clips load, flagging each change for the caller.
SupplyTypeRules ApplySupplyTypeRules(SupplyType supply, DipDefinition& dip, double& load) {
  SupplyTypeRules r{};
  if (supply == SupplyType::ThreePhase) {
    r.loadMax = kLoadMaxThreePhase;
    r.multiPhaseDipTypes = dip.enabled;
    return r;
  }
  r.loadMax = kLoadMaxSinglePhase;
  r.multiPhaseDipTypes = false;
  if (dip.type != DipType::SinglePhase) {
    SetDipType(dip, DipType::SinglePhase, dip.depth);
    r.dipTypeChanged = true;
  }
  if (load > kLoadMaxSinglePhase) {
    load = kLoadMaxSinglePhase;
    r.loadLimited = true;
  }
  return r;
}

void RunSupplySimulation(const SupplyParameters& p, const DipDefinition& dip, SupplyTraces& t) {
  // The duration counts full turns at 64 steps each, so 2.5 gives 160 dipped steps.
  std::int16_t nDip = dip.enabled ? roundToInt16(dip.duration * (1024.0 / 16)) : 0;
  t.nDip = nDip;
  // Only the current is cleared, because steps without conduction never write it.
  for (int i = 1; i <= kSteps; ++i) t.Ia[i] = 0;

  const double dt = timeStep();
  const double farads = static_cast<double>(p.capacitance) * 1e-6;
  const double rs = p.sourceImpedance;
  const bool threePhase = p.supply == SupplyType::ThreePhase;
  const double rint = RectifierResistance(p.supply);
  const Phasor& A = dip.phasors[PhaseA];
  const Phasor& B = dip.phasors[PhaseB];
  const Phasor& C = dip.phasors[PhaseC];

  t.Vcap[0] = kInitialCapacitorVolts;
  // Input power comes from load and efficiency in percent; for example, 300 W at 75 gives 400 W.
  t.Pin = single(p.load * (100.0 / p.efficiency));

  for (int i = 1; i <= kSteps; ++i) {
    const float h = single(i * kFullTurn * 16 / 1024);
    float va = single(kPeakVolts * std::sin(static_cast<double>(h)));
    float vb = single(kPeakVolts * std::sin(h + kFullTurn / 3));
    float vc = single(kPeakVolts * std::sin(h + 2 * kFullTurn / 3));
    // From kFirstDipStep, the dip phasors replace the balanced set until nDip steps are used up.
    if (dip.enabled && i >= kFirstDipStep && nDip > 0) {
      va = single(static_cast<double>(kPeakVolts) * A.magnitude * std::sin(static_cast<double>(h) + A.angle));
      vb = single(static_cast<double>(kPeakVolts) * B.magnitude * std::sin(static_cast<double>(h) + B.angle));
      vc = single(static_cast<double>(kPeakVolts) * C.magnitude * std::sin(static_cast<double>(h) + C.angle));
      --nDip;
    }
    t.Va[i] = va;
    t.Vb[i] = vb;
    t.Vc[i] = vc;

    // Discharge by the regulator and clamp, before any charge.
    const double prev = t.Vcap[i - 1];
    // Constant-power draw, I = Pin / V; for example, 400 W at 320 V is 1.25 A.
    const float current = prev > kLowInputVolts ? single(t.Pin / prev) : kLowInputCurrent;
    // With 1000 uF and the 0.0003125 s step, 1.25 A lowers the capacitor by about 0.39 V.
    float cap = single(prev - current / farads * dt);
    if (cap < 0) cap = 0;

    if (threePhase) {
      // The line pair with the largest voltage conducts; a tie keeps the pair found first.
      float x = 0;
      Pair pair = Pair::None;
      const float ab = single(static_cast<double>(va) - vb);
      // Comparisons are strict, so on a tie the pair found first keeps conducting.
      if (std::fabs(x) < std::fabs(ab)) { x = ab; pair = Pair::AB; }
      const float ac = single(static_cast<double>(va) - vc);
      if (std::fabs(x) < std::fabs(ac)) { x = ac; pair = Pair::AC; }
      const float cb = single(static_cast<double>(vc) - vb);
      if (std::fabs(x) < std::fabs(cb)) { x = cb; pair = Pair::CB; }
      float e = 0;
      // Charging needs the line-to-line magnitude to exceed the previous capacitor voltage by 4 V.
      // The current is the excess over that voltage divided by source plus rectifier resistance.
      if (std::fabs(x) > prev + kConductionMargin) {
        e = single((std::fabs(static_cast<double>(x)) - prev) / (rs + rint));
        cap = single(cap + e / farads * dt);
      }
      // Only pairs involving phase A show in Ia; a CB step leaves it at 0.
      if (pair == Pair::AB || pair == Pair::AC) t.Ia[i] = signOf(x) * e;
    } else {
      // Single phase scales the phase voltage by 1.7 and charges without a margin whenever the
      // result exceeds the previous capacitor voltage.
      const double seen = std::fabs(kSinglePhaseFactor * va);
      if (seen > prev) {
        const float e = single((seen - prev) / (rs + rint));
        cap = single(cap + e / farads * dt);
        t.Ia[i] = signOf(va) * e;
      }
    }
    t.Vcap[i] = cap;

    t.Vreg[i] = RegulatorOutput(cap);
  }
}

}  // namespace klarion::sag
