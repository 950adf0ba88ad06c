#pragma once
// Harmonic power flow numbers: one cycle of a fundamental voltage, a harmonic
// current and their instantaneous watts, with RMS values, mean powers and the
// power factor. Pure: no canvas, no controls.
#include <array>
#include <cstdint>

#include "plot/waveform.h"

namespace klarion::hpf {

// Control positions read at every redraw.
struct Inputs {
  double kv = 1.0;   // knobVolts, 0..1.2: peak volts = 325 kv
  double ki = 1.0;   // knobCurrent, 0..1.2: peak amps = 1.75 ki
  double h = 1.0;    // knobHarmonic, 0..24
  double phi = 0.0;  // sldrPhase(1), radians
};

// Odd order of the current: twice the knob position rounded down, plus one.
std::int16_t HarmonicOrder(double knob);

struct Flow {
  std::int16_t order = 1;
  // Index 1..256 (element 0 unused). Amps are in amperes (0.025 of the
  // current's internal 1/40 A units, which scale the amps panel).
  std::array<float, kSamples + 1> volts{};
  std::array<float, kSamples + 1> current{};  // 1/40 A units
  std::array<float, kSamples + 1> amps{};
  std::array<float, kSamples + 1> watts{};
  float SumVoltsSquared = 0;
  float SumAmpsSquared = 0;
  float PositiveWatts = 0;  // mean over the cycle
  float NegativeWatts = 0;  // mean over the cycle, non-negative
  float TotalWatts = 0;
  double Vrms = 0;
  double Irms = 0;
  double VoltAmps = 0;
};

Flow ComputeFlow(const Inputs& in);

// Power factor from the values the watts and volt-amps displays hold; 0 when
// the volt-amps are 0.5 or less.
double PowerFactor(double displayedWatts, double displayedVoltAmps);

}  // namespace klarion::hpf
