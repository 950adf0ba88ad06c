#pragma once
// The voltage sag toy's behaviour: the handlers of every control, the default
// values, the phasor drag and the copies. Slider positions live in the
// window's controls; option buttons and check boxes are held here and shown
// by the window.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "plot/canvas.h"
#include "toys/voltage_sag/graphs.h"
#include "toys/voltage_sag/supply.h"
#include "toys/voltage_sag/vectors.h"

namespace klarion::sag {

enum class Slider { SourceImpedance, Capacitor, RegulatorEfficiency, Load, Depth, Duration };
const char* SliderName(Slider s);

// What the toy needs of its window. Setting a slider position raises its
// change notification during the call when the position changes, as the real
// controls do; the window forwards it to VoltageSagToy::OnSliderChanged.
class Host {
 public:
  virtual ~Host() = default;
  virtual double position(Slider s) const = 0;
  virtual void setPosition(Slider s, double v) = 0;
  virtual void setLimits(Slider s, double min, double max) = 0;
  virtual void setPointerColour(Slider s, Colour c) = 0;
  // Controls by object name: option buttons, check boxes, labels, frames, pictures.
  virtual void setChecked(std::string_view control, bool checked) = 0;
  virtual void setEnabled(std::string_view control, bool enabled) = 0;
  virtual void setVisible(std::string_view control, bool visible) = 0;
  virtual void clearClipboard() = 0;
  virtual void putGraphsOnClipboard() = 0;
  virtual void putVectorsOnClipboard() = 0;
  virtual void showCopiedBanner() = 0;
  virtual void yield() = 0;
};

inline constexpr const char* kTitle = "Voltage Sag Effects";
inline constexpr const char* kVersion = "3.0.3";
inline constexpr const char* kAdviceTopic = "Voltage Sag Effects";

// The toy's state; it outlives its window.
class VoltageSagToy {
 public:
  void attach(Host* host, Canvas* graphs, Canvas* vectors);
  void detach() { attach(nullptr, nullptr, nullptr); }

  void Load();
  void DefaultValues();
  void Recalculate();
  void DrawVectors();
  void RunSimulation();
  void TimerTick();

  // Event handlers.
  void OnSupplyType(SupplyType type);
  void OnVoltageSagClicked(bool ticked);
  void OnDipType(DipType type);
  void OnIecFigure(int n);
  void OnPhaseToPhaseVectorsClicked(bool ticked);
  void OnSliderChanged(Slider s);
  void OnSliderPressed(Slider s);
  void OnSliderReleased(Slider s);
  void VectorsMouseDown(float x, float y);
  void VectorsMouseMove(bool leftHeld, float x, float y);
  void VectorsMouseUp(bool leftButton, float x, float y);
  void VectorsDoubleClick();
  void Copy();

  // The parameters the next run uses, read from the controls.
  SupplyParameters Parameters() const;

  SupplyType supply = SupplyType::SinglePhase;
  DipDefinition dip = DefaultDip();
  float capacitance = 1000;
  bool phaseToPhaseVectors = false;
  bool phaseToPhaseVectorsEnabled = false;
  bool iecEnabled = false;
  Highlights highlights;
  bool forClipboard = false;
  std::int16_t sweep = 0;
  std::array<Point, 3> tips{};
  PhasorDrag drag;
  SupplyTraces traces;
  Phrases phrases;
  std::string fontName = "MS Shell Dlg";
  int fontCharset = 0;

 private:
  void applyLook(bool dipEnabled);
  void setIecEnabled(bool enabled);
  void showIecSelection();
  void showDipType();
  void applySupplyTypeRules();
  bool* highlightOf(Slider s);
  int drawnPhasors() const { return supply == SupplyType::ThreePhase ? 3 : 1; }

  Host* host_ = nullptr;
  Canvas* graphs_ = nullptr;
  Canvas* vectors_ = nullptr;
};

}  // namespace klarion::sag
