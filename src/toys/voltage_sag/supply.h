#pragma once
// Voltage sag effects: the power supply (source, source impedance, diode
// rectifier, bulk capacitor, linear regulator, load), the dip defined as one
// phasor per phase, and the time-step simulation of one run.
#include <array>
#include <cstdint>

namespace klarion::sag {

inline constexpr int kSteps = 1024;          // 16 cycles of 64 steps
inline constexpr int kFirstDipStep = 578;    // 577.536 rounded
inline constexpr float kPeakVolts = 339.36f;
inline constexpr float kInitialCapacitorVolts = 485.5676f;
inline constexpr double kLoadMaxSinglePhase = 1000;
inline constexpr double kLoadMaxThreePhase = 5000;
inline constexpr double kLoadMin = 10;

enum class SupplyType { SinglePhase, ThreePhase };
enum class DipType { SinglePhase, PhaseToPhase, ThreePhase };
enum Phase { PhaseA = 0, PhaseB = 1, PhaseC = 2 };

// Magnitude in per unit; angle in radians, the phase offset of sin(h + angle).
struct Phasor {
  float magnitude = 1;
  float angle = 0;
};

// 2*pi/3 and one degree in the toy's decimal turn.
float ThirdTurn();
float Degrees(double deg);

struct SupplyParameters {
  SupplyType supply = SupplyType::SinglePhase;
  double sourceImpedance = 0.5;  // ohm
  float capacitance = 1000;      // uF
  double efficiency = 85;        // %
  double load = 1000;            // W
};

struct DipDefinition {
  bool enabled = true;
  DipType type = DipType::SinglePhase;
  double depth = 0.7;     // remaining voltage, per unit
  double duration = 2.0;  // cycles
  std::array<Phasor, 3> phasors{};
  int iecFigure = 0;  // 0: none, else 1..4
};

// The default parameters and dip, phasors included.
DipDefinition DefaultDip();

// Capacitance in uF of a capacitor slider position: E6-like steps per decade.
float CapacitanceFromPosition(double position);

// Dip definition rules. Each but ApplyIecFigure clears the figure selection.
void SetDipType(DipDefinition& dip, DipType type, double depth);
void SetDipDepth(DipDefinition& dip, double depth);
void ResetDipPhasors(DipDefinition& dip, double depth);
void SetPhasor(DipDefinition& dip, Phase phase, float magnitude, float angle);
// Loads figure n (1..4) of the standard's preset set; an n outside 1..4 does nothing.
void ApplyIecFigure(DipDefinition& dip, int n);
inline void ClearIecFigures(DipDefinition& dip) { dip.iecFigure = 0; }

// What the supply type asks of the window before every run.
struct SupplyTypeRules {
  double loadMax;              // the load slider's upper limit
  bool multiPhaseDipTypes;     // phase-to-phase and three-phase dip types available
  bool loadLimited;            // the load was lowered to the single-phase limit
  bool dipTypeChanged;         // the dip type was switched to single phase
};
// Applies the supply type's rules to the dip definition and the load.
SupplyTypeRules ApplySupplyTypeRules(SupplyType supply, DipDefinition& dip, double& load);

inline constexpr float RectifierResistance(SupplyType s) {
  return s == SupplyType::ThreePhase ? 3.0f : 6.0f;
}

struct SupplyTraces {
  using Trace = std::array<float, kSteps + 1>;
  Trace Va{}, Vb{}, Vc{}, Ia{}, Vcap{}, Vreg{};
  float Pin = 0;         // W drawn by the regulator
  std::int16_t nDip = 0;  // dipped steps of the run
};

// 300 V while the capacitor is above 360 V, else 60 V below it, never below 0.
float RegulatorOutput(float capacitorVolts);

// Fills indexes 1..1024 of every trace and index 0 of Vcap.
void RunSupplySimulation(const SupplyParameters& p, const DipDefinition& dip, SupplyTraces& out);

}  // namespace klarion::sag
