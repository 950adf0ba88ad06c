#pragma once
// The voltage sag toy's behaviour: the handlers of every control, the default
// values, the phasor drag and the copies. Slider positions live in the
// window's controls; the supply type, the dip and the check boxes are held
// here and shown on the window's option buttons and check boxes. Each change
// takes its effect on the state, then one step reads the controls, computes
// the supply and draws the vector picture (Recalculate); the graph surface is
// drawn by the animation step.
#include <array>
#include <cstdint>
#include <string>

#include "plot/canvas.h"
#include "plot/drag.h"
#include "plot/phrases.h"
#include "plot/toy.h"
#include "plot/toy_host.h"
#include "toys/voltage_sag/graphs.h"
#include "toys/voltage_sag/supply.h"
#include "toys/voltage_sag/vectors.h"

namespace klarion::sag {

// The window's controls as the toy sees them. Setting a slider position
// raises its change notification during the call, as the real controls do;
// the window forwards it to VoltageSagToy::OnSliderChanged, which takes the
// change's effect but leaves the recalculation to the toy while the toy is
// setting the controls itself. The toy sets the option buttons and check
// boxes itself after each click.
struct Controls {
  ControlPort* sldrSourceImpedance = nullptr;
  ControlPort* sldrCapacitor = nullptr;
  ControlPort* sldrRegulatorEfficiency = nullptr;
  ControlPort* sldrLoad = nullptr;
  ControlPort* sldrDepth = nullptr;
  ControlPort* sldrDuration = nullptr;
  SwitchPort* optThreePhase = nullptr;
  SwitchPort* optSinglePhase = nullptr;
  SwitchPort* chkVoltageSag = nullptr;
  SwitchPort* optSinglePhaseSag = nullptr;
  SwitchPort* optPhaseToPhaseSag = nullptr;
  SwitchPort* optThreePhaseSag = nullptr;
  SwitchPort* chkPhasetoPhaseVectors = nullptr;
  std::array<SwitchPort*, 4> optIEC{};  // optIEC(1) .. optIEC(4)
  // Enabled states and visibility.
  struct {
    WidgetPort *sldrDepth = nullptr, *sldrDuration = nullptr, *Label4 = nullptr, *Label5 = nullptr,
               *optSinglePhaseSag = nullptr, *optPhaseToPhaseSag = nullptr, *optThreePhaseSag = nullptr,
               *chkPhasetoPhaseVectors = nullptr, *frmIEC = nullptr, *pctDoNot = nullptr,
               *pctDoNotFaded = nullptr;
    std::array<WidgetPort*, 4> optIEC{};
  } widgets;
};

enum class Slider { SourceImpedance, Capacitor, RegulatorEfficiency, Load, Depth, Duration };

inline constexpr const char* kTitle = "Voltage Sag Effects";
inline constexpr const char* kVersion = "3.0.3";
inline constexpr const char* kAdviceTopic = "Voltage Sag Effects";

// The toy's state; it outlives its window.
class VoltageSagToy : public Toy {
 public:
  VoltageSagToy() : phasorHandle(*this) {}
  VoltageSagToy(const VoltageSagToy&) = delete;
  VoltageSagToy& operator=(const VoltageSagToy&) = delete;

  void attach(ToyHost* host, const Controls& controls, Canvas* graphs, Canvas* vectors);
  void detach() override { attach(nullptr, {}, nullptr, nullptr); }

  void Load() override;
  void DefaultValues();
  // Reads the controls, computes the supply, draws the vector picture (and yields).
  void Recalculate();
  void DrawVectors();
  // Reads the dip sliders, applies the supply type's rules and runs the supply.
  void RunSimulation();
  // Moves the sweep on, redraws the graph surface, then yields.
  void TimerTick() override;
  // Redraws the graph surface with the sweep where it is.
  void DrawGraphSurface();
  void Translate(const LanguageFont& f) override {
    TranslatePhrases(phrases);
    font = f;
  }
  void LanguageChanged() override {
    DrawVectors();
    DrawGraphSurface();
  }

  // Event handlers.
  void OnSupplyType(SupplyType type);
  void OnVoltageSagClicked(bool ticked);
  void OnDipType(DipType type);
  void OnIecFigure(int n);
  void OnPhaseToPhaseVectorsClicked(bool ticked);
  void OnSliderChanged(Slider s);
  void OnSliderPressed(Slider s);
  void OnSliderReleased(Slider s);
  // pctVectors mouse, x and y in twips of the picture.
  bool VectorsMouseDown(float x, float y);
  void VectorsMouseMove(bool leftHeld, float x, float y);
  void VectorsMouseUp(bool leftButton, float x, float y);
  void VectorsDoubleClick();
  void Copy() override;
  // The dip's phasors as dragged; taking them clears a figure of the standard.
  std::vector<settings::Entry> Settings() const override;
  void ApplySettings(const std::map<std::string, double>& values) override;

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

  // The phasor tips as one grab/drag item: a press grabs every tip near it,
  // a move with the left button drags them, the release ends the drag.
  class PhasorHandle : public DragHandle {
   public:
    explicit PhasorHandle(VoltageSagToy& toy) : toy_(toy) {}
    bool grab(float x, float y) override { return toy_.VectorsMouseDown(x, y); }
    bool dragTo(float x, float y) override;
    void release() override { toy_.drag.release(); }
    bool dragging() const override { return toy_.drag.any(); }
    // The tips of the drawn phasors.
    std::vector<GrabPoint> grabPoints() const override;

   private:
    VoltageSagToy& toy_;
  } phasorHandle;
  SupplyTraces traces;
  Phrases phrases;
  LanguageFont font;

 private:
  // The effect of a slider's change on the state (no recalculation).
  void takeSlider(Slider s);
  // Supply type and what follows from it (no recalculation).
  void applySupplyType(SupplyType type);
  void applyLook(bool dipEnabled);
  void setIecEnabled(bool enabled);
  void showIecSelection();
  void showDipType();
  void applySupplyTypeRules();
  bool* highlightOf(Slider s);
  ControlPort* slider(Slider s) const;
  double position(Slider s) const;
  int drawnPhasors() const { return supply == SupplyType::ThreePhase ? 3 : 1; }

  ToyHost* host_ = nullptr;
  // The toy is setting its own controls: their notifications take their
  // effect only; the toy recalculates once afterwards.
  bool settingControls_ = false;
  Controls c_;
  Canvas* graphs_ = nullptr;
  Canvas* vectors_ = nullptr;
};

}  // namespace klarion::sag
