#pragma once
// Fundamental power flow: volts, amps and instantaneous watts of one cycle,
// their RMS values and mean powers, and the power triangle. Everything the
// window shows is computed and drawn here; the window only wires controls.
#include <array>
#include <span>
#include <cstdint>
#include <string>

#include "plot/canvas.h"
#include "plot/drag.h"
#include "plot/phrases.h"
#include "plot/toy.h"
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
class FundamentalPowerFlow : public Toy {
 public:
  FundamentalPowerFlow() : triangleHandle(*this) {}
  FundamentalPowerFlow(const FundamentalPowerFlow&) = delete;
  FundamentalPowerFlow& operator=(const FundamentalPowerFlow&) = delete;

  void attach(ToyHost* host, const Controls& controls, Canvas* graphs, Canvas* triangle);
  void detach() override;

  // Load step: cursor, flags and control positions, then Recalculate.
  void Load() override;
  // Fills the sample arrays from the controls and redraws both surfaces.
  void Recalculate();
  void DrawWaveforms();
  void DrawPowerTriangle();
  void TimerTick() override { DrawWaveforms(); }
  void Translate(const LanguageFont& f) override {
    TranslatePhrases(phrases);
    font = f;
  }
  void LanguageChanged() override { Recalculate(); }
  // Position change of knobVolts, knobCurrent or sldrPhase(1).
  void OnControlChanged();

  // The graphs with the watermark onto the clipboard.
  void Copy() override;
  // The triangle as shown onto the clipboard (a double click on it).
  void TriangleDoubleClick();
  std::vector<settings::Entry> Settings() const override { return {CursorSetting(wave, "pctGraphs")}; }
  void ApplySettings(const std::map<std::string, double>& values) override {
    if (TakeCursorSetting(wave, values, "pctGraphs")) Recalculate();
  }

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

  // The triangle's tip (x, y in twips of pctTriangle): a press near it grabs
  // it; each move sets the knobs and the slider from the pointer (when
  // grabbed) and recalculates; the toy redraws itself.
  class TriangleHandle : public DragHandle {
   public:
    explicit TriangleHandle(FundamentalPowerFlow& toy) : toy_(toy) {}
    bool grab(float x, float y) override;
    bool dragTo(float x, float y) override;
    void release() override { toy_.TriangleDragging = false; }
    bool dragging() const override { return toy_.TriangleDragging; }
    std::vector<GrabPoint> grabPoints() const override;

   private:
    FundamentalPowerFlow& toy_;
  } triangleHandle;

 private:
  bool grabTriangle(float x, float y);
  void dragTriangle(float x, float y);

  ToyHost* host_ = nullptr;
  Controls ctl_;
  Canvas* graphs_ = nullptr;
  Canvas* triangle_ = nullptr;
};

}  // namespace klarion::fpf
