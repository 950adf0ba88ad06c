#include "toys/harmonic_concepts/waves.h"

#include <algorithm>
#include <cmath>

#include "plot/number_pattern.h"
#include "base/numeric.h"

namespace klarion::hc {

std::span<const Phrase<Phrases>> Phrases::table() {
  static const Phrase<Phrases> t[] = {{&Phrases::fundamental, "Fundamental"},
                                      {&Phrases::harmonic, "harmonic"},
                                      {&Phrases::ordinal, "## "},
                                      {&Phrases::sum, "Sum of above sine waves"},
                                      {&Phrases::dc, "DC"}};
  return t;
}

Channels InitialChannels() {
  return {{{0, 0.5, 0}, {1, 0.15, 0}, {2, 0.1, 0}, {3, 0.07, 0}, {4, 0.05, 0}}};
}

std::int16_t ChannelOrder(int k, double knob, bool evenHarmonics) {
  if (std::isnan(knob)) knob = 0;
  const int steps = static_cast<int>(std::floor(std::clamp(knob, 0.0, 1e4) + 0.5));
  const int e = (!evenHarmonics || k == 0) ? 1 : 0;
  return static_cast<std::int16_t>(2 * steps + e);
}

Waves ComputeWaves(const Channels& channels, bool evenHarmonics) {
  Waves w;
  auto& sum = w.value[kSumPanel];
  sum.fill(0.0f);
  for (int k = 0; k < kChannels; ++k) {
    const Channel& ch = channels[k];
    const std::int16_t n = ChannelOrder(k, ch.knob, evenHarmonics);
    w.order[k] = n;
    auto& v = w.value[k];
    for (int i = 1; i <= kSamples; ++i) {
      v[i] = n == 0 ? single(ch.amplitude * 100)
                    : single(ch.amplitude * 100 * std::sin(ch.phase + (i / 256.0) * n * 2 * kHalfTurn));
      sum[i] = single(static_cast<double>(sum[i]) + v[i]);
    }
  }
  return w;
}

std::string OrderLabel(std::int16_t order, bool keyLanguage, const Phrases& phrases) {
  if (order == 1) return phrases.fundamental;
  if (order == 0) return phrases.dc;
  // Other languages translate the number's pattern ("##. " for 3. Oberschwingung).
  const char* pattern = phrases.ordinal.c_str();
  if (keyLanguage) {
    switch (order) {
      case 21: pattern = "##st "; break;
      case 2:
      case 22: pattern = "##nd "; break;
      case 3:
      case 23: pattern = "##rd "; break;
      default: pattern = "##th "; break;
    }
  }
  return FormatNumber(order, pattern) + phrases.harmonic;
}

std::string PhaseLabel(double phi) {
  const float d = single(phi / kHalfTurn * 180);
  std::string text;
  if (d < -0.5f) text = FormatNumber(std::abs(d), "-##0") + "\u00BA";
  else if (d > 0.5f) text = FormatNumber(d, "+##0") + "\u00BA";
  else text = "0\u00BA";
  return "Phase angle  " + text;
}

namespace {
// Rows per preset: knob (order 2 knob + 1), amplitude, phase in degrees.
constexpr Preset kTriangle = {{{0, 0.7, 0}, {1, 0.077, -180}, {2, 0.028, 0}, {3, 0.014, 180}, {4, 0.009, 0}}};
constexpr Preset kBridge = {
    {{0, 0.46, 147}, {2, 0.22, -178}, {3, 0.065, -125}, {5, 0.045, -132}, {6, 0.032, -132}}};
constexpr Preset kFlatTop = {{{0, 0.7, 0}, {1, 0.063, 0}, {2, 0.001, 0}, {3, 0, 0}, {4, 0, 0}}};
constexpr Preset kNotched = {
    {{0, 0.572, 0}, {2, 0.044, 171}, {3, 0.022, -69}, {5, 0.035, -14}, {8, 0.021, 104}}};
}  // namespace

const Preset* PresetFor(int index) {
  switch (index) {
    case 0: return &kTriangle;
    case 1: return &kBridge;
    case 3: return &kFlatTop;
    case 4: return &kNotched;
    default: return nullptr;  // 2, the phase-control current, has no table
  }
}

double PresetRadians(int degrees) { return degrees / 360.0 * 2 * kHalfTurn; }

}  // namespace klarion::hc
