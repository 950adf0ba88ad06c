#include "toys/voltage_sag/toy.h"

#include <string>

namespace klarion::sag {

namespace {

constexpr const char* kIecOptions[4] = {"optIEC(1)", "optIEC(2)", "optIEC(3)", "optIEC(4)"};
constexpr Colour kSilver = rgb(192, 192, 192);

}  // namespace

const char* SliderName(Slider s) {
  switch (s) {
    case Slider::SourceImpedance: return "sldrSourceImpedance";
    case Slider::Capacitor: return "sldrCapacitor";
    case Slider::RegulatorEfficiency: return "sldrRegulatorEfficiency";
    case Slider::Load: return "sldrLoad";
    case Slider::Depth: return "sldrDepth";
    case Slider::Duration: return "sldrDuration";
  }
  return "";
}

void VoltageSagToy::attach(Host* host, Canvas* graphs, Canvas* vectors) {
  host_ = host;
  graphs_ = graphs;
  vectors_ = vectors;
}

void VoltageSagToy::Load() {
  if (!host_) return;
  highlights = {};
  drag.release();
  supply = SupplyType::SinglePhase;
  host_->setChecked("optThreePhase", false);
  host_->setChecked("optSinglePhase", true);
  DefaultValues();
}

void VoltageSagToy::DefaultValues() {
  if (!host_) return;
  host_->setPosition(Slider::SourceImpedance, 0.5);
  host_->setPosition(Slider::Capacitor, 15);
  host_->setPosition(Slider::RegulatorEfficiency, 85);
  host_->setPosition(Slider::Load, 1000);
  capacitance = CapacitanceFromPosition(15);

  host_->setChecked("chkVoltageSag", true);
  OnVoltageSagClicked(true);

  dip.type = DipType::SinglePhase;
  showDipType();
  OnDipType(DipType::SinglePhase);

  host_->setPosition(Slider::Depth, 0.7);
  host_->setPosition(Slider::Duration, 2.0);
  host_->setEnabled(SliderName(Slider::Depth), true);
  host_->setEnabled(SliderName(Slider::Duration), true);

  supply = SupplyType::SinglePhase;
  host_->setChecked("optThreePhase", false);
  host_->setChecked("optSinglePhase", true);
  phaseToPhaseVectors = false;
  host_->setChecked("chkPhasetoPhaseVectors", false);
  OnSupplyType(SupplyType::SinglePhase);

  ResetDipPhasors(dip, host_->position(Slider::Depth));
  DrawVectors();
  Recalculate();
}

SupplyParameters VoltageSagToy::Parameters() const {
  SupplyParameters p;
  p.supply = supply;
  p.capacitance = capacitance;
  if (host_) {
    p.sourceImpedance = host_->position(Slider::SourceImpedance);
    p.efficiency = host_->position(Slider::RegulatorEfficiency);
    p.load = host_->position(Slider::Load);
  }
  return p;
}

void VoltageSagToy::Recalculate() {
  DrawVectors();
  RunSimulation();
}

void VoltageSagToy::DrawVectors() {
  if (!host_ || !vectors_) return;
  VectorPicture in;
  in.dip = &dip;
  in.threePhase = supply == SupplyType::ThreePhase;
  in.phaseToPhase = phaseToPhaseVectors;
  in.look = LookFor(dip.enabled);
  in.fontName = fontName;
  in.fontCharset = fontCharset;
  DrawVectorPicture(*vectors_, in, tips);
  host_->yield();
}

void VoltageSagToy::applySupplyTypeRules() {
  double load = host_->position(Slider::Load);
  const bool wasSingle = dip.type == DipType::SinglePhase;
  const SupplyTypeRules r = ApplySupplyTypeRules(supply, dip, load);
  if (supply == SupplyType::ThreePhase) {
    host_->setLimits(Slider::Load, kLoadMin, r.loadMax);
    if (r.multiPhaseDipTypes) {
      host_->setEnabled("optPhaseToPhaseSag", true);
      host_->setEnabled("optThreePhaseSag", true);
    }
    return;
  }
  if (!wasSingle) {
    showDipType();
    showIecSelection();
  }
  host_->setEnabled("optPhaseToPhaseSag", false);
  host_->setEnabled("optThreePhaseSag", false);
  if (r.loadLimited) host_->setPosition(Slider::Load, load);
  host_->setLimits(Slider::Load, kLoadMin, r.loadMax);
}

void VoltageSagToy::RunSimulation() {
  if (!host_) return;
  dip.depth = host_->position(Slider::Depth);
  dip.duration = host_->position(Slider::Duration);
  applySupplyTypeRules();
  RunSupplySimulation(Parameters(), dip, traces);
}

void VoltageSagToy::TimerTick() {
  if (!host_ || !graphs_) return;
  GraphScene scene;
  scene.traces = &traces;
  scene.supply = Parameters();
  scene.highlights = highlights;
  scene.forClipboard = forClipboard;
  scene.phrases = &phrases;
  scene.fontName = fontName;
  scene.fontCharset = fontCharset;
  DrawGraphs(*graphs_, scene, sweep);
  host_->yield();
}

void VoltageSagToy::applyLook(bool dipEnabled) {
  host_->setEnabled(SliderName(Slider::Depth), dipEnabled);
  host_->setEnabled(SliderName(Slider::Duration), dipEnabled);
  host_->setPointerColour(Slider::Depth, dipEnabled ? colours::red : kSilver);
  host_->setPointerColour(Slider::Duration, dipEnabled ? colours::red : kSilver);
  for (const char* name : {"Label4", "Label5", "optSinglePhaseSag", "optPhaseToPhaseSag",
                           "optThreePhaseSag"})
    host_->setEnabled(name, dipEnabled);
  DrawVectors();
}

void VoltageSagToy::setIecEnabled(bool enabled) {
  iecEnabled = enabled;
  host_->setEnabled("frmIEC", enabled);
  for (const char* name : kIecOptions) host_->setEnabled(name, enabled);
  ClearIecFigures(dip);
  showIecSelection();
  host_->setVisible("pctDoNot", enabled);
  host_->setVisible("pctDoNotFaded", !enabled);
}

void VoltageSagToy::showIecSelection() {
  for (int n = 1; n <= 4; ++n) host_->setChecked(kIecOptions[n - 1], dip.iecFigure == n);
}

void VoltageSagToy::showDipType() {
  host_->setChecked("optSinglePhaseSag", dip.type == DipType::SinglePhase);
  host_->setChecked("optPhaseToPhaseSag", dip.type == DipType::PhaseToPhase);
  host_->setChecked("optThreePhaseSag", dip.type == DipType::ThreePhase);
}

void VoltageSagToy::OnVoltageSagClicked(bool ticked) {
  if (!host_) return;
  dip.enabled = ticked;
  applyLook(ticked);
  Recalculate();
}

void VoltageSagToy::OnSupplyType(SupplyType type) {
  if (!host_) return;
  supply = type;
  const bool three = type == SupplyType::ThreePhase;
  host_->setChecked("optThreePhase", three);
  host_->setChecked("optSinglePhase", !three);
  Recalculate();
  DrawVectors();
  setIecEnabled(three);
  if (!three) {
    phaseToPhaseVectors = false;
    host_->setChecked("chkPhasetoPhaseVectors", false);
  }
  phaseToPhaseVectorsEnabled = three;
  host_->setEnabled("chkPhasetoPhaseVectors", three);
}

void VoltageSagToy::OnDipType(DipType type) {
  if (!host_) return;
  SetDipType(dip, type, host_->position(Slider::Depth));
  showDipType();
  showIecSelection();
  Recalculate();
}

void VoltageSagToy::OnIecFigure(int n) {
  if (!host_ || n < 1 || n > 4) return;
  ApplyIecFigure(dip, n);
  showIecSelection();
  if (n == 1) {
    phaseToPhaseVectors = false;
    host_->setChecked("chkPhasetoPhaseVectors", false);
  }
  Recalculate();
}

void VoltageSagToy::OnPhaseToPhaseVectorsClicked(bool ticked) {
  if (!host_) return;
  phaseToPhaseVectors = ticked;
  DrawVectors();
}

bool* VoltageSagToy::highlightOf(Slider s) {
  switch (s) {
    case Slider::SourceImpedance: return &highlights.sourceImpedance;
    case Slider::Capacitor: return &highlights.capacitor;
    case Slider::RegulatorEfficiency: return &highlights.regulator;
    case Slider::Load: return &highlights.load;
    default: return nullptr;
  }
}

void VoltageSagToy::OnSliderChanged(Slider s) {
  if (!host_) return;
  switch (s) {
    case Slider::Depth:
      SetDipDepth(dip, host_->position(Slider::Depth));
      showIecSelection();
      break;
    case Slider::Capacitor: capacitance = CapacitanceFromPosition(host_->position(s)); break;
    case Slider::RegulatorEfficiency: highlights.regulator = true; break;
    default: break;
  }
  Recalculate();
}

void VoltageSagToy::OnSliderPressed(Slider s) {
  bool* flag = highlightOf(s);
  if (!host_ || !flag) return;
  *flag = true;
  Recalculate();
}

void VoltageSagToy::OnSliderReleased(Slider s) {
  bool* flag = highlightOf(s);
  if (!host_ || !flag) return;
  *flag = false;
  Recalculate();
}

void VoltageSagToy::VectorsMouseDown(float x, float y) {
  if (!host_) return;
  if (drag.hitTest(x, y, tips, drawnPhasors())) {
    ClearIecFigures(dip);
    showIecSelection();
  }
}

void VoltageSagToy::VectorsMouseMove(bool leftHeld, float x, float y) {
  if (!host_ || !vectors_ || !leftHeld || !drag.any()) return;
  const Point p = PhasorDrag::ClampPointer(x, y, vectors_->width(), vectors_->height());
  for (Phase ph : {PhaseA, PhaseB, PhaseC}) {
    if (!drag.dragTo(ph, p, drawnPhasors(), tips, dip)) continue;
    DrawVectors();
    RunSimulation();
  }
  Recalculate();
}

void VoltageSagToy::VectorsMouseUp(bool leftButton, float x, float y) {
  VectorsMouseMove(leftButton, x, y);
  drag.release();
}

void VoltageSagToy::VectorsDoubleClick() {
  if (!host_) return;
  host_->clearClipboard();
  host_->putVectorsOnClipboard();
  host_->showCopiedBanner();
}

void VoltageSagToy::Copy() {
  if (!host_) return;
  host_->clearClipboard();
  forClipboard = true;
  Recalculate();
  TimerTick();
  host_->putGraphsOnClipboard();
  forClipboard = false;
  Recalculate();
  host_->showCopiedBanner();
}

}  // namespace klarion::sag
