#pragma once
// Source impedance and distortion: the load's harmonic spectrum, the source
// impedance against frequency (with an optional resonance) and the load
// current, source voltage and distorted load voltage over two cycles.
// Everything is recomputed from the control positions on every run.
#include <array>
#include <cstdint>
#include <span>

namespace klarion::si {

enum class LoadType { ThreePhase, OnePhase };

// One row of a load spectrum: harmonic order, magnitude and phase in degrees.
struct Harmonic {
  std::int16_t order;
  float magnitude;
  float phaseDegrees;
};

std::span<const Harmonic> Spectrum(LoadType load);

// Shape of the resonance peak, indexes 1..11 (element 0 unused).
inline constexpr std::array<float, 12> kResonanceShape = {0,  0,  0,   1.3f, 6.5f, 27,
                                                          19, 83, 181, 322,  525,  1000};

inline constexpr int kPoints = 256;       // used indexes 1..256
inline constexpr int kImpedanceSize = 513;  // room for indexes 0..512
inline constexpr float kImpedanceFloor = 0.001f;

// The control positions the model reads.
struct Inputs {
  LoadType load = LoadType::ThreePhase;
  double resistive = 0.3;  // R, 0..1
  double inductive = 0.4;  // X, 0..1
  bool resonance = false;
  double resonantFrequency = 25;  // an index into the impedance curve, 0..220
  double q = 0.7;                 // 0.1..1
  double loadSize = 1.0;          // k, 0..1.5
};

using ImpedanceCurve = std::array<float, kImpedanceSize>;
using Samples = std::array<float, kPoints + 1>;  // index 1..256

// Impedance magnitude at index i, standing for harmonic order i / 10. Indexes
// above 256 hold only what the resonance wrote there (normally 0).
void BuildImpedance(const Inputs& in, ImpedanceCurve& Z);

struct Waveforms {
  Samples I{};   // load current
  Samples Vs{};  // source voltage, amplitude 1
  Samples V{};   // voltage at the load
};

// Each row's voltage drop is taken with the current summed over the rows so
// far, across the impedance at ten times its order.
void ComputeWaveforms(std::span<const Harmonic> spectrum, double loadSize, const ImpedanceCurve& Z,
                      Waveforms& out);

struct Result {
  ImpedanceCurve Z{};
  Waveforms wave;
};

// Both steps from scratch, in order.
void Compute(const Inputs& in, Result& out);

}  // namespace klarion::si
