#pragma once
// The source impedance surface: circuit sketch, the logarithmic impedance
// curve and the current, load voltage and source voltage panels with the sweep.
#include <array>
#include <span>
#include <string>

#include "plot/canvas.h"
#include "plot/phrases.h"
#include "plot/waveform.h"
#include "toys/source_impedance/model.h"

namespace klarion::si {

inline constexpr float kGraphsWidth = 9165, kGraphsHeight = 8055;
// The surface's place in its window; the circuit sketch is offset by it.
inline constexpr float kGraphsLeft = 120, kGraphsTop = 300;
inline constexpr const char* kWatermark = "Dorvan's Harmonics Impedance Klarion";
inline constexpr Colour kCurrentBlue = rgb(160, 138, 255);

// Texts the surface draws, stored translated when the language is applied.
struct Phrases {
  std::string amps, volts, sourceImpedance, log, impedance, magnitude, inOhms, frequency, dc, harmonic23,
      load;
  Phrases() { SetEnglish(*this); }
  static std::span<const Phrase<Phrases>> table();
};

struct PanelRect {
  float left = 0, top = 0, right = 0, bottom = 0;
  float width() const { return right - left; }
  float height() const { return bottom - top; }
};

// Panel 0 load current, 1 impedance, 2 load voltage, 3 source voltage.
struct Layout {
  float c = 0;  // vertical unit
  std::array<PanelRect, 4> panel{};
  static Layout forSurface(float W, float H);
};

// The surface keeps its sweep and clipboard flag; it has no cursor.
inline SweepCursorState NoCursor() {
  SweepCursorState s;
  s.CursorIndex = 0;
  return s;
}

// y of impedance z on panel 1, never below the panel's bottom.
float ImpedanceY(const Layout& l, float z);
// x of curve point i (1..256) on panel 1.
float ImpedanceX(const Layout& l, int i);
// y of a waveform value u (current, or 450 times a voltage) on a panel.
float TraceY(const PanelRect& p, float u);

// Advances the sweep and paints the whole surface from the computed model.
void DrawGraphs(Canvas& c, const Result& model, bool resonance, SweepCursorState& state,
                const Phrases& phrases);

}  // namespace klarion::si
