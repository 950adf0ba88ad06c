#pragma once
// The graph surface of the voltage sag toy: a circuit diagram of the supply
// with its present values, and the four waveform graphs of the last run with
// the fading sweep.
#include <cstdint>
#include <span>
#include <string>

#include "plot/canvas.h"
#include "plot/phrases.h"
#include "toys/voltage_sag/supply.h"

namespace klarion::sag {

inline constexpr float kGraphsWidth = 8145, kGraphsHeight = 8355;
// The surface's place in the window; the drawing is offset by it.
inline constexpr float kGraphsLeft = 120, kGraphsTop = 300;
inline constexpr float kDiagramUnit = 400;
inline constexpr std::int16_t kFirstDrawnSample = 480, kLastSweep = 1124;
inline constexpr const char* kCaption = "Dorvan's Voltage Sag/Dip Klarion";

inline constexpr Colour kDiagramGrey = rgb(192, 192, 192);
inline constexpr Colour kCyan = rgb(0, 255, 255);

// Texts the surface draws, stored translated when the language is applied.
// The diagram puts a blank in front of the units "Watts)" and "ohms".
struct Phrases {
  std::string voltageRegulator, efficiency, load, watts, ohms, volts, amps, voltsCapacitor,
      voltsRegulated, zeroVolts;
  Phrases() { SetEnglish(*this); }
  static std::span<const Phrase<Phrases>> table();
};

// The diagram element drawn thick and white while its slider is held.
struct Highlights {
  bool sourceImpedance = false, capacitor = false, regulator = false, load = false;
};

struct GraphScene {
  const SupplyTraces* traces = nullptr;
  SupplyParameters supply;
  Highlights highlights;
  bool forClipboard = false;
  const Phrases* phrases = nullptr;
  std::string fontName = "MS Shell Dlg";
  int fontCharset = 0;
};

// Drawing primitives of the diagram.
void DrawArc(Canvas& c, float cx, float cy, float radius, double a1, double a2, int points,
             Colour colour, int width);
void DrawDot(Canvas& c, float x, float y);
void DrawDiode(Canvas& c, float u, float v, float y);
void DrawSineSymbol(Canvas& c, float x, float y, float size, Colour colour, int width);

// Sweep head: +6 per animation step, back to 480 when outside 480 .. 1124.
void AdvanceSagSweep(std::int16_t& sweep);

// The whole surface: diagram, then the graphs with the sweep head at `sweep`.
void DrawGraphs(Canvas& c, const GraphScene& in, std::int16_t sweep);

}  // namespace klarion::sag
