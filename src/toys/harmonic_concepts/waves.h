#pragma once
// Harmonic concepts numbers: five sine channels of chosen order, amplitude and
// phase, and their sum, over one cycle; the channel labels and phase labels.
// Pure: no canvas, no controls.
#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "plot/phrases.h"
#include "plot/waveform.h"

namespace klarion::hc {

inline constexpr int kChannels = 5;
inline constexpr int kPanels = kChannels + 1;  // the five channels and their sum
inline constexpr int kSumPanel = kChannels;

struct Channel {
  double knob = 0;       // knobHarmonic(k), 0..12
  double amplitude = 0;  // sldrAmplitude(k), 0..1
  double phase = 0;      // sldrPhase(k), radians
};
using Channels = std::array<Channel, kChannels>;

// The channel controls' design positions.
Channels InitialChannels();

// Order of channel k: odd 1..25, or even 0..24 for channels 1 to 4 while even
// harmonics are on (0 is a constant level).
std::int16_t ChannelOrder(int k, double knob, bool evenHarmonics);

struct Waves {
  std::array<std::int16_t, kChannels> order{};
  // value[p][i]: channel p (p < 5) or the sum (p = 5) at sample i = 1..256.
  std::array<std::array<float, kSamples + 1>, kPanels> value{};
};

Waves ComputeWaves(const Channels& channels, bool evenHarmonics);

// Texts the toy draws itself, stored (translated) when the language is applied.
struct Phrases {
  std::string fundamental, harmonic, ordinal, sum, dc;
  Phrases() { SetEnglish(*this); }
  static std::span<const Phrase<Phrases>> table();
};

// Panel label of a channel: "Fundamental", "DC", "3rd harmonic"; in any
// language other than the key language the number is formatted with the
// translated pattern "## " (a blank after the number unless translated).
std::string OrderLabel(std::int16_t order, bool keyLanguage, const Phrases& phrases);

// The phase label after its slider moved: "Phase angle  +17º" (not translated).
std::string PhaseLabel(double phi);

// A preset waveform: five rows of knob, amplitude and phase in whole degrees.
struct PresetRow {
  double knob;
  double amplitude;
  int degrees;
};
using Preset = std::array<PresetRow, kChannels>;

inline constexpr int kPresetCount = 5;
// The preset of a button index, or nullptr for the disabled button and any
// index outside 0..4.
const Preset* PresetFor(int index);
// Degrees as the phase sliders take them: degrees / 360 * 2 * 3.14159.
double PresetRadians(int degrees);

}  // namespace klarion::hc
