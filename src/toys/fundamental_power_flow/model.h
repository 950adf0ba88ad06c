#pragma once
// Fundamental power flow: volts, amps and instantaneous watts of one cycle,
// their RMS values and mean powers, and the power triangle. Everything the
// window shows is computed and drawn here; the window only wires controls.
#include <array>
#include <span>
#include <cstdint>
#include <string>

#include "plot/canvas.h"
#include "plot/phrases.h"
#include "plot/toy_host.h"
#include "plot/waveform.h"

namespace klarion::fpf {

// The window's controls as the toy sees them. Setting a control position
// raises its change notification during the call, as the real controls do;
// the window forwards that notification to FundamentalPowerFlow::OnControlChanged.
struct Controls {
  ControlPort* knobVolts = nullptr;
  ControlPort* knobCurrent = nullptr;
  ControlPort* sldrPhase = nullptr;  // sldrPhase(1)
  DisplayPort* meterRMSVolts = nullptr;
  DisplayPort* meterRMSAmps = nullptr;
  TextPort* lblRelativeAngle = nullptr;
  TextPort* lblCosine = nullptr;
};

// Texts the toy draws itself, stored (translated) when the language is applied.
struct Phrases {
  std::string volts, amps, watts, var, voltAmps, powerFactor, powerTriangle, grabMe, ampsPhaseAngle,
      cosineOf, degrees, positiveWatts, negativeWatts, totalWatts;
  Phrases() { SetEnglish(*this); }
  static std::span<const Phrase<Phrases>> table();
};

// The numbers of one cycle at the given control positions: samples (index
// 1..256, element 0 unused), sums, RMS values and mean powers.
struct Cycle {
  std::array<float, kSamples + 1> VoltSamples{};
  std::array<float, kSamples + 1> AmpSamples{};
  std::array<float, kSamples + 1> WattSamples{};
  std::array<float, kSamples + 1> AmpReadout{};  // the amps panel's values (0.025 of the samples)
  float SumVoltsSquared = 0;
  float SumAmpsSquared = 0;
  float PositiveWatts = 0;
  float NegativeWatts = 0;
  float TotalWatts = 0;
  float VoltAmps = 0;
  double Vrms = 0;
  double Irms = 0;
};
Cycle ComputeCycle(double knobVolts, double knobCurrent, double phase);

inline constexpr float kGraphsWidth = 8715, kGraphsHeight = 7875;
inline constexpr float kTriangleSize = 2892;
inline constexpr const char* kWatermark = "Dorvan's Fundamental Power Flow Klarion";

// The toy's state. It outlives its window: a re-created window runs Load()
// again, and what Load() does not set (the sweep) keeps its value.
class FundamentalPowerFlow {
 public:
  void attach(ToyHost* host, const Controls& controls, Canvas* graphs, Canvas* triangle);
  void detach();

  // Load step: cursor, flags and control positions, then Recalculate.
  void Load();
  // Fills the sample arrays from the controls and redraws both surfaces.
  void Recalculate();
  void DrawWaveforms();
  void DrawPowerTriangle();
  void TimerTick() { DrawWaveforms(); }
  // Position change of knobVolts, knobCurrent or sldrPhase(1).
  void OnControlChanged();

  // pctGraphs mouse (x, y in twips of the surface) and Copy.
  void GraphsMouseDown(float x, float y);
  void GraphsMouseMove(float x, float y);
  void GraphsMouseUp(float x, float y);
  void Copy();

  // pctTriangle mouse; leftHeld tells whether the left button is down during a move.
  void TriangleMouseDown(float x, float y);
  void TriangleMouseMove(bool leftHeld, float x, float y);
  void TriangleMouseUp(bool leftButton, float x, float y);
  void TriangleDoubleClick();

  // The numbers of the last Recalculate (samples index 1..256).
  Cycle cycle;

  SweepCursorState wave;
  bool Busy = false;
  bool TriangleDragging = false;
  bool GrabMeHint = false;
  float TriangleOriginX = 0, TriangleOriginY = 0;
  float TriangleTipX = 0, TriangleTipY = 0;

  Phrases phrases;
  LanguageFont font;
  CursorHandle cursor{wave};

 private:
  ToyHost* host_ = nullptr;
  Controls ctl_;
  Canvas* graphs_ = nullptr;
  Canvas* triangle_ = nullptr;
};

}  // namespace klarion::fpf
