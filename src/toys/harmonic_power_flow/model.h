#pragma once
// Harmonic power flow toy: its state (which outlives the window), the redraw
// of pctGraphs from the computed flow, the displays, the cursor and Copy.
#include <string>

#include "plot/canvas.h"
#include "plot/waveform.h"
#include "toys/harmonic_power_flow/flow.h"

namespace klarion::hpf {

// What the toy needs of its window.
class Host {
 public:
  virtual ~Host() = default;
  virtual Inputs inputs() const = 0;  // knobVolts, knobCurrent, knobHarmonic, sldrPhase(1)
  virtual bool showCursor() const = 0;  // chkShowCursor
  virtual void setFundamentalVisible(bool visible) = 0;  // lblFundamental
  virtual void setMeterHarmonic(double v) = 0;
  virtual void setMeterRMSVolts(double v) = 0;
  virtual void setMeterRMSAmps(double v) = 0;
  virtual void setMeterVoltAmps(double v) = 0;
  virtual double meterVoltAmps() const = 0;
  virtual void setMeterWatts(double v, Colour segments) = 0;
  virtual double meterWatts() const = 0;
  virtual void setMeterPowerFactor(double v) = 0;
  virtual void clearClipboard() = 0;
  virtual void putGraphsOnClipboard() = 0;
  virtual void showCopiedBanner() = 0;
};

struct Phrases {
  std::string volts = "Volts", amps = "Amps", watts = "Watts",
              positiveWatts = "Positive Watts = ", negativeWatts = "Negative Watts = ",
              totalWatts = "Total Watts = ";
};

inline constexpr float kGraphsWidth = 8715, kGraphsHeight = 7875;
inline constexpr const char* kWatermark = "Dorvan's Harmonics Power Flow Klarion";

class HarmonicPowerFlow {
 public:
  void attach(Host* host, Canvas* graphs);
  void detach() { attach(nullptr, nullptr); }

  // Load step: cursor at 160, then a redraw.
  void Load();
  void DrawWaveforms();
  void TimerTick() { DrawWaveforms(); }

  void GraphsMouseDown(float x, float y);
  void GraphsMouseMove(float x, float y);
  void GraphsMouseUp(float x, float y);
  void Copy();

  Flow flow;  // the last redraw's numbers
  SweepCursorState wave;
  Phrases phrases;
  std::string fontName = "MS Shell Dlg";
  int fontCharset = 0;

 private:
  Host* host_ = nullptr;
  Canvas* graphs_ = nullptr;
};

// Draws the computed flow onto the surface: panels, titles, traces with the
// sweep, the cursor and the watts summary. Advances the sweep.
void DrawScene(Canvas& c, const Flow& f, SweepCursorState& wave, bool showCursor,
               const Phrases& phrases);

}  // namespace klarion::hpf
