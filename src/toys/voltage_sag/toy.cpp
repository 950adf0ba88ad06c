#include "toys/voltage_sag/toy.h"

#include "base/numeric.h"

namespace klarion::sag {

namespace {

constexpr Colour kSilver = rgb(192, 192, 192);

void check(SwitchPort* s, bool on) {
  if (s) s->setChecked(on);
}
void enable(WidgetPort* w, bool on) {
  if (w) w->setEnabled(on);
}
void show(WidgetPort* w, bool on) {
  if (w) w->setVisible(on);
}

// Marks the toy as setting its own controls for the scope.
class SettingControls {
 public:
  explicit SettingControls(bool& flag) : flag_(flag), was_(flag) { flag_ = true; }
  ~SettingControls() { flag_ = was_; }
  SettingControls(const SettingControls&) = delete;
  SettingControls& operator=(const SettingControls&) = delete;

 private:
  bool& flag_;
  bool was_;
};

}  // namespace

void VoltageSagToy::attach(ToyHost* host, const Controls& controls, Canvas* graphs, Canvas* vectors) {
  host_ = host;
  c_ = controls;
  graphs_ = graphs;
  vectors_ = vectors;
}

ControlPort* VoltageSagToy::slider(Slider s) const {
  switch (s) {
    case Slider::SourceImpedance: return c_.sldrSourceImpedance;
    case Slider::Capacitor: return c_.sldrCapacitor;
    case Slider::RegulatorEfficiency: return c_.sldrRegulatorEfficiency;
    case Slider::Load: return c_.sldrLoad;
    case Slider::Depth: return c_.sldrDepth;
    case Slider::Duration: return c_.sldrDuration;
  }
  return nullptr;
}

double VoltageSagToy::position(Slider s) const {
  const ControlPort* p = slider(s);
  if (p) return p->position();
  const SupplyParameters d;
  switch (s) {
    case Slider::SourceImpedance: return d.sourceImpedance;
    case Slider::Capacitor: return 15;
    case Slider::RegulatorEfficiency: return d.efficiency;
    case Slider::Load: return d.load;
    case Slider::Depth: return dip.depth;
    case Slider::Duration: return dip.duration;
  }
  return 0;
}

void VoltageSagToy::Load() {
  if (!host_) return;
  highlights = {};
  drag.release();
  supply = SupplyType::SinglePhase;
  check(c_.optThreePhase, false);
  check(c_.optSinglePhase, true);
  DefaultValues();
}

void VoltageSagToy::DefaultValues() {
  if (!host_) return;
  {
    // Each slider's change still takes its effect (an efficiency change lights the regulator).
    SettingControls setting(settingControls_);
    auto set = [this](Slider s, double v) {
      if (ControlPort* p = slider(s)) p->setPosition(v);
    };
    set(Slider::SourceImpedance, 0.5);
    set(Slider::Capacitor, 15);
    set(Slider::RegulatorEfficiency, 85);
    set(Slider::Load, 1000);
    capacitance = CapacitanceFromPosition(15);

    dip.enabled = true;
    check(c_.chkVoltageSag, true);
    applyLook(true);

    SetDipType(dip, DipType::SinglePhase, position(Slider::Depth));
    showDipType();
    showIecSelection();

    set(Slider::Depth, 0.7);
    set(Slider::Duration, 2.0);
    enable(c_.widgets.sldrDepth, true);
    enable(c_.widgets.sldrDuration, true);

    phaseToPhaseVectors = false;
    check(c_.chkPhasetoPhaseVectors, false);
    applySupplyType(SupplyType::SinglePhase);

    ResetDipPhasors(dip, position(Slider::Depth));
  }
  Recalculate();
}

SupplyParameters VoltageSagToy::Parameters() const {
  SupplyParameters p;
  p.supply = supply;
  p.capacitance = capacitance;
  p.sourceImpedance = position(Slider::SourceImpedance);
  p.efficiency = position(Slider::RegulatorEfficiency);
  p.load = position(Slider::Load);
  return p;
}

void VoltageSagToy::Recalculate() {
  RunSimulation();
  DrawVectors();
}

void VoltageSagToy::DrawVectors() {
  if (!host_ || !vectors_) return;
  VectorPicture in;
  in.dip = &dip;
  in.threePhase = supply == SupplyType::ThreePhase;
  in.phaseToPhase = phaseToPhaseVectors;
  in.look = LookFor(dip.enabled);
  in.fontName = font.name;
  in.fontCharset = font.charset;
  DrawVectorPicture(*vectors_, in, tips);
  host_->yield();
}

void VoltageSagToy::applySupplyTypeRules() {
  double load = position(Slider::Load);
  const bool wasSingle = dip.type == DipType::SinglePhase;
  const SupplyTypeRules r = ApplySupplyTypeRules(supply, dip, load);
  if (supply == SupplyType::ThreePhase) {
    if (c_.sldrLoad) {
      SettingControls setting(settingControls_);
      c_.sldrLoad->setLimits(kLoadMin, r.loadMax);
    }
    if (r.multiPhaseDipTypes) {
      enable(c_.widgets.optPhaseToPhaseSag, true);
      enable(c_.widgets.optThreePhaseSag, true);
    }
    return;
  }
  if (!wasSingle) {
    showDipType();
    showIecSelection();
  }
  enable(c_.widgets.optPhaseToPhaseSag, false);
  enable(c_.widgets.optThreePhaseSag, false);
  if (c_.sldrLoad) {
    // The load the rules allow; its change notification needs no second run.
    SettingControls setting(settingControls_);
    if (r.loadLimited) c_.sldrLoad->setPosition(load);
    c_.sldrLoad->setLimits(kLoadMin, r.loadMax);
  }
}

void VoltageSagToy::RunSimulation() {
  if (!host_) return;
  dip.depth = position(Slider::Depth);
  dip.duration = position(Slider::Duration);
  applySupplyTypeRules();
  RunSupplySimulation(Parameters(), dip, traces);
}

void VoltageSagToy::DrawGraphSurface() {
  if (!host_ || !graphs_) return;
  GraphScene scene;
  scene.traces = &traces;
  scene.supply = Parameters();
  scene.highlights = highlights;
  scene.forClipboard = forClipboard;
  scene.phrases = &phrases;
  scene.fontName = font.name;
  scene.fontCharset = font.charset;
  DrawGraphs(*graphs_, scene, sweep);
}

void VoltageSagToy::TimerTick() {
  if (!host_) return;
  AdvanceSagSweep(sweep);
  DrawGraphSurface();
  host_->yield();
}

void VoltageSagToy::applyLook(bool dipEnabled) {
  const Colour pointer = dipEnabled ? colours::red : kSilver;
  enable(c_.widgets.sldrDepth, dipEnabled);
  enable(c_.widgets.sldrDuration, dipEnabled);
  if (c_.sldrDepth) c_.sldrDepth->setIndicatorColour(pointer);
  if (c_.sldrDuration) c_.sldrDuration->setIndicatorColour(pointer);
  for (WidgetPort* w : {c_.widgets.Label4, c_.widgets.Label5, c_.widgets.optSinglePhaseSag,
                        c_.widgets.optPhaseToPhaseSag, c_.widgets.optThreePhaseSag})
    enable(w, dipEnabled);
}

void VoltageSagToy::setIecEnabled(bool enabled) {
  iecEnabled = enabled;
  enable(c_.widgets.frmIEC, enabled);
  for (WidgetPort* w : c_.widgets.optIEC) enable(w, enabled);
  ClearIecFigures(dip);
  showIecSelection();
  show(c_.widgets.pctDoNot, enabled);
  show(c_.widgets.pctDoNotFaded, !enabled);
}

void VoltageSagToy::showIecSelection() {
  for (int n = 1; n <= 4; ++n) check(c_.optIEC[n - 1], dip.iecFigure == n);
}

void VoltageSagToy::showDipType() {
  check(c_.optSinglePhaseSag, dip.type == DipType::SinglePhase);
  check(c_.optPhaseToPhaseSag, dip.type == DipType::PhaseToPhase);
  check(c_.optThreePhaseSag, dip.type == DipType::ThreePhase);
}

void VoltageSagToy::OnVoltageSagClicked(bool ticked) {
  if (!host_) return;
  dip.enabled = ticked;
  check(c_.chkVoltageSag, ticked);
  applyLook(ticked);
  Recalculate();
}

void VoltageSagToy::OnSupplyType(SupplyType type) {
  if (!host_) return;
  applySupplyType(type);
  Recalculate();
}

void VoltageSagToy::applySupplyType(SupplyType type) {
  supply = type;
  const bool three = type == SupplyType::ThreePhase;
  check(c_.optThreePhase, three);
  check(c_.optSinglePhase, !three);
  setIecEnabled(three);
  if (!three) {
    phaseToPhaseVectors = false;
    check(c_.chkPhasetoPhaseVectors, false);
  }
  phaseToPhaseVectorsEnabled = three;
  enable(c_.widgets.chkPhasetoPhaseVectors, three);
}

void VoltageSagToy::OnDipType(DipType type) {
  if (!host_) return;
  SetDipType(dip, type, position(Slider::Depth));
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
    check(c_.chkPhasetoPhaseVectors, false);
  }
  Recalculate();
}

void VoltageSagToy::OnPhaseToPhaseVectorsClicked(bool ticked) {
  if (!host_) return;
  phaseToPhaseVectors = ticked;
  check(c_.chkPhasetoPhaseVectors, ticked);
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
  takeSlider(s);
  if (!settingControls_) Recalculate();
}

void VoltageSagToy::takeSlider(Slider s) {
  switch (s) {
    case Slider::Depth:
      SetDipDepth(dip, position(Slider::Depth));
      showIecSelection();
      break;
    case Slider::Capacitor: capacitance = CapacitanceFromPosition(position(s)); break;
    case Slider::RegulatorEfficiency: highlights.regulator = true; break;
    default: break;
  }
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

bool VoltageSagToy::VectorsMouseDown(float x, float y) {
  if (!host_) return false;
  if (!drag.hitTest(x, y, tips, drawnPhasors())) return false;
  ClearIecFigures(dip);
  showIecSelection();
  return true;
}

void VoltageSagToy::VectorsMouseMove(bool leftHeld, float x, float y) {
  if (!host_ || !vectors_ || !leftHeld || !drag.any()) return;
  const Point p = PhasorDrag::ClampPointer(x, y, vectors_->width(), vectors_->height());
  for (Phase ph : {PhaseA, PhaseB, PhaseC}) drag.dragTo(ph, p, drawnPhasors(), tips, dip);
  Recalculate();
}

void VoltageSagToy::VectorsMouseUp(bool leftButton, float x, float y) {
  VectorsMouseMove(leftButton, x, y);
  drag.release();
}

std::vector<GrabPoint> VoltageSagToy::PhasorHandle::grabPoints() const {
  if (!toy_.host_ || !toy_.vectors_) return {};
  std::vector<GrabPoint> out;
  for (int p = 0; p < toy_.drawnPhasors(); ++p) {
    const Point& t = toy_.tips[static_cast<std::size_t>(p)];
    out.push_back({t.x, t.y, t.x, t.y});
  }
  return out;
}

bool VoltageSagToy::PhasorHandle::dragTo(float x, float y) {
  toy_.VectorsMouseMove(true, x, y);
  return false;  // the toy has redrawn and rerun already
}

void VoltageSagToy::VectorsDoubleClick() {
  if (!host_ || !vectors_) return;
  host_->clearClipboard();
  host_->putOnClipboard(*vectors_);
  host_->showCopiedBanner();
}

void VoltageSagToy::Copy() {
  if (!host_ || !graphs_) return;
  host_->clearClipboard();
  forClipboard = true;
  Recalculate();
  AdvanceSagSweep(sweep);
  DrawGraphSurface();
  host_->putOnClipboard(*graphs_);
  forClipboard = false;
  Recalculate();
  host_->showCopiedBanner();
}

namespace {
constexpr const char* kPhaseNames[] = {"A", "B", "C"};
constexpr double kMaxMagnitude = 2, kMaxAngle = 12.6;
}  // namespace

std::vector<settings::Entry> VoltageSagToy::Settings() const {
  std::vector<settings::Entry> out;
  for (int p = 0; p < 3; ++p) {
    const std::string phase = kPhaseNames[p];
    out.push_back({{"pctVectors.magnitude" + phase, 0, kMaxMagnitude, settings::Kind::Single},
                   dip.phasors[p].magnitude});
    out.push_back({{"pctVectors.angle" + phase, -kMaxAngle, kMaxAngle, settings::Kind::Single}, dip.phasors[p].angle});
  }
  return out;
}

void VoltageSagToy::ApplySettings(const std::map<std::string, double>& values) {
  if (!host_) return;
  for (int p = 0; p < 3; ++p) {
    const std::string phase = kPhaseNames[p];
    Phasor ph = dip.phasors[p];
    if (auto it = values.find("pctVectors.magnitude" + phase); it != values.end()) ph.magnitude = single(it->second);
    if (auto it = values.find("pctVectors.angle" + phase); it != values.end()) ph.angle = single(it->second);
    SetPhasor(dip, static_cast<Phase>(p), ph.magnitude, ph.angle);
  }
  showIecSelection();
  Recalculate();
}

}  // namespace klarion::sag
