#include "toys/source_impedance/model.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

#include "base/numeric.h"

namespace klarion::si {

namespace {

constexpr Harmonic kThreePhase[] = {
    {1, 169, 31},    {3, 4.6f, 15},    {5, 133, -32},   {7, 100, -150},  {9, 2.7f, -127},
    {11, 39.9f, 160}, {13, 16.9f, 66},  {15, 1.4f, 136}, {17, 15.1f, 100}, {19, 13.9f, -2},
    {21, 1.2f, 40},  {23, 6.5f, -29},  {25, 3.8f, -82}, {27, 1.2f, -71},  {29, 5.7f, -98},
    {31, 4.3f, 166}, {33, 0.8f, -171}, {35, 2, 166},
};

constexpr Harmonic kOnePhase[] = {
    {1, 109, 0},    {3, 77, -141},  {5, 96, -305},  {7, 83, -108}, {9, 61, -264},  {11, 61, -416},
    {13, 49, -225}, {15, 29, -22},  {17, 26, 192},  {19, 19, 15},  {21, 4, -148},  {23, 4, -243},
    {25, 2, -145},  {27, 7, -64},   {29, 4, 91},    {31, 3, -10},  {33, 5, -178},
};

// fr plus an offset, rounded half to even and kept inside the array.
int resonanceIndex(double fr, int offset) {
  const int i = roundToInt16(fr + offset);
  return std::clamp(i, 0, kImpedanceSize - 1);
}

void addAt(ImpedanceCurve& Z, int i, double amount) { Z[i] = single(Z[i] + amount); }

double rowSine(const Harmonic& h, int s) {
  return std::sin(h.order * (s / 256.0) * kFullTurn * 2 + h.phaseDegrees * kFullTurn / 360);
}

// The sines of a built-in spectrum at every sample depend on nothing the user
// sets, so they are computed once: row r, sample s at [r * 257 + s].
struct SineTable {
  std::vector<double> v;
  explicit SineTable(std::span<const Harmonic> rows) : v(rows.size() * (kPoints + 1)) {
    for (std::size_t r = 0; r < rows.size(); ++r)
      for (int s = 1; s <= kPoints; ++s) v[r * (kPoints + 1) + s] = rowSine(rows[r], s);
  }
};

const double* builtInSines(std::span<const Harmonic> spectrum) {
  if (spectrum.data() == std::data(kThreePhase) && spectrum.size() == std::size(kThreePhase)) {
    static const SineTable t(kThreePhase);
    return t.v.data();
  }
  if (spectrum.data() == std::data(kOnePhase) && spectrum.size() == std::size(kOnePhase)) {
    static const SineTable t(kOnePhase);
    return t.v.data();
  }
  return nullptr;
}

}  // namespace

std::span<const Harmonic> Spectrum(LoadType load) {
  if (load == LoadType::OnePhase) return kOnePhase;
  return kThreePhase;
}

void BuildImpedance(const Inputs& in, ImpedanceCurve& Z) {
  Z.fill(0);
  for (int i = 1; i <= kPoints; ++i)
    Z[i] = single(in.resistive + in.inductive * ((i - 1) / 256.0 * 60 * 50) / 3000);

  if (in.resonance) {
    const float q = single(in.q * 0.0007);
    const double fr = in.resonantFrequency;
    const auto& P = kResonanceShape;
    for (int j = 1; j <= 11; ++j) {
      addAt(Z, resonanceIndex(fr, j), 10.0 * q * P[j]);
      if (j < 11) addAt(Z, resonanceIndex(fr, j + 11), 10.0 * q * P[11 - j]);
      addAt(Z, resonanceIndex(fr, j + 22), -5.0 * q * P[j]);
      if (j < 11) addAt(Z, resonanceIndex(fr, j + 33), -5.0 * q * P[11 - j]);
    }
  }

  for (int i = 1; i <= kPoints; ++i)
    if (Z[i] < 0.001) Z[i] = kImpedanceFloor;
}

void ComputeWaveforms(std::span<const Harmonic> spectrum, double loadSize, const ImpedanceCurve& Z,
                      Waveforms& out) {
  static const Samples kSource = [] {
    Samples v{};
    for (int s = 1; s <= kPoints; ++s) v[s] = single(std::sin(s / 256.0 * kFullTurn * 2));
    return v;
  }();
  const double* sines = builtInSines(spectrum);
  out.I[0] = out.Vs[0] = out.V[0] = 0;
  for (int s = 1; s <= kPoints; ++s) {
    float current = 0;
    const float source = kSource[s];
    float voltage = source;
    for (std::size_t r = 0; r < spectrum.size(); ++r) {
      const Harmonic& h = spectrum[r];
      const double sine = sines ? sines[r * (kPoints + 1) + s] : rowSine(h, s);
      current = single(current + loadSize * h.magnitude * sine);
      const int zi = std::min(10 * h.order, kImpedanceSize - 1);
      voltage = single(voltage - current / 10000.0 * Z[zi]);
    }
    out.I[s] = current;
    out.Vs[s] = source;
    out.V[s] = voltage;
  }
}

void Compute(const Inputs& in, Result& out) {
  BuildImpedance(in, out.Z);
  ComputeWaveforms(Spectrum(in.load), in.loadSize, out.Z, out.wave);
}

}  // namespace klarion::si
