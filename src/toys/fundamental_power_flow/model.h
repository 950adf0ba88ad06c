#pragma once
// Fundamental power flow: volts, amps and instantaneous watts of one cycle,
// their RMS values and mean powers, and the power triangle. Everything the
// window shows is computed and drawn here; the window only wires controls.
#include <array>
#include <cstdint>
#include <string>

#include "plot/canvas.h"
#include "plot/waveform.h"

namespace klarion::fpf {

// What the toy needs of its window. Setting a control position raises its
// change notification during the call, as the real controls do; the window
// forwards that notification to FundamentalPowerFlow::OnControlChanged.
class Host {
 public:
  virtual ~Host() = default;
  virtual double knobVolts() const = 0;
  virtual double knobCurrent() const = 0;
  virtual double sldrPhase() const = 0;
  virtual void setKnobVolts(double v) = 0;
  virtual void setKnobCurrent(double v) = 0;
  virtual void setSldrPhase(double v) = 0;
  virtual void setMeterRMSVolts(double v) = 0;
  virtual void setMeterRMSAmps(double v) = 0;
  virtual void setRelativeAngleText(const std::string& utf8) = 0;
  virtual void setCosineText(const std::string& utf8) = 0;
  virtual void clearClipboard() = 0;
  virtual void putGraphsOnClipboard() = 0;    // the pctGraphs image as it is now
  virtual void putTriangleOnClipboard() = 0;  // the pctTriangle image as it is now
  virtual void showCopiedBanner() = 0;
  virtual void yield() = 0;
};

// Texts the toy draws itself, stored (translated) when the language is applied.
struct Phrases {
  std::string volts = "Volts", amps = "Amps", watts = "Watts", var = "VAR",
              voltAmps = "Volt-Amps", powerFactor = "Power Factor",
              powerTriangle = "Power Triangle", grabMe = "Grab me!",
              ampsPhaseAngle = "Amps phase angle = ", cosineOf = "The cosine of ",
              degrees = "degrees.", positiveWatts = "Positive Watts = ",
              negativeWatts = "Negative Watts = ", totalWatts = "Total Watts = ";
};

inline constexpr float kGraphsWidth = 8715, kGraphsHeight = 7875;
inline constexpr float kTriangleSize = 2892;
inline constexpr const char* kWatermark = "Dorvan's Fundamental Power Flow Klarion";

// The toy's state. It outlives its window: a re-created window runs Load()
// again, and what Load() does not set (the sweep) keeps its value.
class FundamentalPowerFlow {
 public:
  void attach(Host* host, Canvas* graphs, Canvas* triangle);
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

  // Samples, index 1..256 (element 0 unused).
  std::array<float, kSamples + 1> VoltSamples{};
  std::array<float, kSamples + 1> AmpSamples{};
  std::array<float, kSamples + 1> WattSamples{};

  float SumVoltsSquared = 0;
  float SumAmpsSquared = 0;
  float PositiveWatts = 0;
  float NegativeWatts = 0;
  float TotalWatts = 0;
  float VoltAmps = 0;
  double Vrms = 0;
  double Irms = 0;

  SweepCursorState wave;
  bool Busy = false;
  bool TriangleDragging = false;
  bool GrabMeHint = false;
  float TriangleOriginX = 0, TriangleOriginY = 0;
  float TriangleTipX = 0, TriangleTipY = 0;

  Phrases phrases;
  std::string fontName = "MS Shell Dlg";
  int fontCharset = 0;

 private:
  Host* host_ = nullptr;
  Canvas* graphs_ = nullptr;
  Canvas* triangle_ = nullptr;
};

}  // namespace klarion::fpf
