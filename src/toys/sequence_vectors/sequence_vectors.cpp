#include "toys/sequence_vectors/sequence_vectors.h"

#include <cmath>

#include "base/numeric.h"

namespace klarion::seqv {

Seq SequenceOf(SliderId s) {
  switch (s) {
    case SliderId::PositiveMagnitude: return Positive;
    case SliderId::NegativeMagnitude:
    case SliderId::NegativeAngle: return Negative;
    default: return Zero;
  }
}

void SequenceVectors::attach(ToyHost* host, const Controls& controls, Canvas* picture) {
  host_ = host;
  c_ = controls;
  picture_ = picture;
}

void SequenceVectors::setSlider(SliderId s, double v) {
  if (ControlPort* p = slider(s)) p->setPosition(v);
}

float SequenceVectors::width() const { return picture_ ? picture_->width() : kPictureWidth; }
float SequenceVectors::height() const { return picture_ ? picture_->height() : kPictureHeight; }

void SequenceVectors::Load() {
  model.step = kStep;
  view.highlight = {};
  grabbed = -1;
  analysing = false;
  view.copyMode = false;
  view.grabHint = true;
  view.paused = true;
  OnGoClicked();
  view.showSum = false;
  OnShowHideClicked();
  ApplyExample(Example::Unbalanced);
}

void SequenceVectors::TimerTick() {
  if (view.paused) return;
  Rotate(model);
  DrawVectors();
}

void SequenceVectors::DrawVectors() {
  if (!picture_) return;
  Canvas& c = *picture_;
  font.applyTo(c);
  const bool reverseOrder = !c_.optReverseOrder || c_.optReverseOrder->checked();
  view.negativeConcept = reverseOrder ? Concept::ReverseOrder : Concept::ReverseRotate;
  view.showNeutral = c_.chkShowSumOfSums && c_.chkShowSumOfSums->checked();
  view.z = slider(SliderId::ZeroMagnitude) ? slider(SliderId::ZeroMagnitude)->position() : 0;
  seqv::DrawVectors(c, model, view, phrases, tips);
}

void SequenceVectors::RefreshCaptions() {
  if (c_.cmdGo) c_.cmdGo->setText(view.paused ? phrases.rotate : phrases.pause);
  if (c_.cmdShowHideSum) c_.cmdShowHideSum->setText(view.showSum ? phrases.hideSum : phrases.showSum);
}

void SequenceVectors::OnGoClicked() {
  view.paused = !view.paused;
  RefreshCaptions();
  DrawVectors();
}

void SequenceVectors::OnShowHideClicked() {
  view.showSum = !view.showSum;
  RefreshCaptions();
  DrawVectors();
}

void SequenceVectors::ApplyExample(Example e) {
  const ExampleSetting s = SettingOf(e);
  setSlider(SliderId::PositiveMagnitude, s.positive);
  setSlider(SliderId::NegativeMagnitude, s.negative);
  setSlider(SliderId::NegativeAngle, s.negativeAngle);
  setSlider(SliderId::ZeroMagnitude, s.zero);
  setSlider(SliderId::ZeroAngle, s.zeroAngle);
  // A slider already at the example's position raises no notification, so
  // the model is set here too: the example always shows what it promises.
  const float S = MagnitudeScale(width());
  model.L1 = single(s.positive * S);
  model.L2 = single(s.negative * S);
  model.L0 = single(s.zero * S);
  model.delta2 = single(s.negativeAngle);
  model.delta0 = single(s.zeroAngle);
  model.theta = single(s.theta);
  DrawVectors();
}

void SequenceVectors::OnSliderChanged(SliderId s) {
  if (analysing || !slider(s)) return;
  const double p = slider(s)->position();
  const double S = MagnitudeScale(width());
  switch (s) {
    case SliderId::PositiveMagnitude: model.L1 = single(p * S); break;
    case SliderId::NegativeMagnitude: model.L2 = single(p * S); break;
    case SliderId::ZeroMagnitude: model.L0 = single(p * S); break;
    case SliderId::NegativeAngle: model.delta2 = single(p); break;
    case SliderId::ZeroAngle: model.delta0 = single(p); break;
  }
  DrawVectors();
}

void SequenceVectors::OnSliderMouseDown(SliderId s) {
  view.highlight[SequenceOf(s)] = true;
  DrawVectors();
}

void SequenceVectors::OnSliderMouseUp(SliderId s) {
  view.highlight[SequenceOf(s)] = false;
  DrawVectors();
}

int SequenceVectors::HitTest(float x, float y) const {
  if (!view.paused || !view.showSum) return -1;
  for (int k = 0; k < 3; ++k)
    if (std::abs(x - tips[k].x) < kGrabReach && std::abs(y - tips[k].y) < kGrabReach) return k;
  return -1;
}

void SequenceVectors::PictureMouseDown(float x, float y) {
  const int k = HitTest(x, y);
  if (k < 0) return;
  grabbed = k;
  view.grabHint = false;
}

std::vector<GrabPoint> SequenceVectors::TipHandle::grabPoints() const {
  if (!t_.host_ || !t_.picture_ || !t_.view.paused || !t_.view.showSum) return {};
  std::vector<GrabPoint> out;
  for (const Point& p : t_.tips) out.push_back({p.x, p.y, p.x, p.y});
  return out;
}

bool SequenceVectors::TipHandle::nudge(int i, float dx, float dy) {
  const std::vector<GrabPoint> points = grabPoints();
  if (i < 0 || i >= static_cast<int>(points.size()) || t_.grabbed >= 0) return false;
  t_.grabbed = i;
  t_.view.grabHint = false;
  t_.PictureMouseMove(points[static_cast<std::size_t>(i)].x + dx, points[static_cast<std::size_t>(i)].y + dy);
  t_.PictureMouseUp();
  return false;  // the toy has redrawn
}

void SequenceVectors::AnalyseTips() {
  const Point c = DiagramCentres(width(), height())[3];
  const Analysis a = SequencesFromPhases(tips, c);
  model.L1 = a.L1;
  model.L2 = a.L2;
  model.L0 = a.L0;
  model.delta2 = a.delta2;
  model.delta0 = a.delta0;
  model.theta = a.theta;
  analysing = true;
  const double S = MagnitudeScale(width());
  setSlider(SliderId::PositiveMagnitude, a.L1 / S);
  setSlider(SliderId::NegativeMagnitude, a.L2 / S);
  setSlider(SliderId::ZeroMagnitude, a.L0 / S);
  setSlider(SliderId::NegativeAngle, a.delta2);
  setSlider(SliderId::ZeroAngle, a.delta0);
  DrawVectors();
  analysing = false;
}

void SequenceVectors::PictureMouseMove(float x, float y) {
  const float W = width(), H = height();
  const bool inside = x > kGrabReach && x < W - kGrabReach && y > kGrabReach && y < H - kGrabReach;
  if (inside && grabbed >= 0) {
    tips[grabbed] = {x, y};
    const std::array<Point, 3> held = tips;
    AnalyseTips();
    // The other two tips stay where they were so that rounding cannot make them creep.
    for (int k = 0; k < 3; ++k)
      if (k != grabbed) tips[k] = held[k];
    return;
  }
  const auto centres = DiagramCentres(W, H);
  for (int s = 0; s < 3; ++s) {
    const double d = std::hypot(static_cast<double>(x) - centres[s].x, static_cast<double>(y) - centres[s].y);
    const bool on = d < (s == Positive ? 1000 : 900);
    if (on != view.highlight[s]) {
      view.highlight[s] = on;
      DrawVectors();
    }
  }
}

void SequenceVectors::Copy() {
  if (!host_ || !picture_) return;
  CopyWithWatermark(*host_, *picture_, view.copyMode, [this] { DrawVectors(); });
}

namespace {

struct ModelField {
  const char* name;
  float Model::*field;
  bool length;
};
constexpr ModelField kModelFields[] = {
    {"Picture1.positive", &Model::L1, true},       {"Picture1.negative", &Model::L2, true},
    {"Picture1.zero", &Model::L0, true},           {"Picture1.negativeAngle", &Model::delta2, false},
    {"Picture1.zeroAngle", &Model::delta0, false}, {"Picture1.angle", &Model::theta, false},
};

}  // namespace

std::vector<settings::Entry> SequenceVectors::Settings() const {
  std::vector<settings::Entry> out;
  out.push_back({{"cmdGo.paused", 0, 1, settings::Kind::Switch}, view.paused ? 1.0 : 0.0});
  out.push_back({{"cmdShowHideSum.shown", 0, 1, settings::Kind::Switch}, view.showSum ? 1.0 : 0.0});
  for (const ModelField& f : kModelFields) {
    const double limit = f.length ? 2 * kPictureWidth : 2 * kTurn;
    out.push_back({{f.name, f.length ? 0 : -limit, limit, settings::Kind::Single}, model.*f.field});
  }
  return out;
}

void SequenceVectors::ApplySettings(const std::map<std::string, double>& values) {
  // The buttons toggle, as a click on them does.
  if (auto it = values.find("cmdGo.paused"); it != values.end() && view.paused != (it->second != 0)) OnGoClicked();
  if (auto it = values.find("cmdShowHideSum.shown"); it != values.end() && view.showSum != (it->second != 0))
    OnShowHideClicked();
  for (const ModelField& f : kModelFields)
    if (auto it = values.find(f.name); it != values.end()) model.*f.field = single(it->second);
  DrawVectors();
}

}  // namespace klarion::seqv
