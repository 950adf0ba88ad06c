#include "toys/sequence_vectors/sequence_vectors.h"

#include <cmath>

#include "plot/numeric.h"

namespace klarion::seqv {

Seq SequenceOf(Slider s) {
  switch (s) {
    case Slider::PositiveMagnitude: return Positive;
    case Slider::NegativeMagnitude:
    case Slider::NegativeAngle: return Negative;
    default: return Zero;
  }
}

void SequenceVectors::attach(Host* host, Canvas* picture) {
  host_ = host;
  picture_ = picture;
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
  if (!host_ || !picture_) return;
  Canvas& c = *picture_;
  c.font.name = fontName;
  c.font.charset = fontCharset;
  view.negativeConcept = host_->reverseOrderSelected() ? Concept::ReverseOrder : Concept::ReverseRotate;
  view.showNeutral = host_->showNeutralChecked();
  view.z = host_->slider(Slider::ZeroMagnitude);
  seqv::DrawVectors(c, model, view, phrases, tips);
}

void SequenceVectors::RefreshCaptions() {
  if (!host_) return;
  host_->setGoCaption(view.paused ? phrases.rotate : phrases.pause);
  host_->setShowHideCaption(view.showSum ? phrases.hideSum : phrases.showSum);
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
  if (host_) {
    host_->setSlider(Slider::PositiveMagnitude, s.positive);
    host_->setSlider(Slider::NegativeMagnitude, s.negative);
    host_->setSlider(Slider::NegativeAngle, s.negativeAngle);
    host_->setSlider(Slider::ZeroMagnitude, s.zero);
    host_->setSlider(Slider::ZeroAngle, s.zeroAngle);
  }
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

void SequenceVectors::OnSliderChanged(Slider s) {
  if (analysing || !host_) return;
  const double p = host_->slider(s);
  const double S = MagnitudeScale(width());
  switch (s) {
    case Slider::PositiveMagnitude: model.L1 = single(p * S); break;
    case Slider::NegativeMagnitude: model.L2 = single(p * S); break;
    case Slider::ZeroMagnitude: model.L0 = single(p * S); break;
    case Slider::NegativeAngle: model.delta2 = single(p); break;
    case Slider::ZeroAngle: model.delta0 = single(p); break;
  }
  DrawVectors();
}

void SequenceVectors::OnSliderMouseDown(Slider s) {
  view.highlight[SequenceOf(s)] = true;
  DrawVectors();
}

void SequenceVectors::OnSliderMouseUp(Slider s) {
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
  if (host_) {
    const double S = MagnitudeScale(width());
    host_->setSlider(Slider::PositiveMagnitude, a.L1 / S);
    host_->setSlider(Slider::NegativeMagnitude, a.L2 / S);
    host_->setSlider(Slider::ZeroMagnitude, a.L0 / S);
    host_->setSlider(Slider::NegativeAngle, a.delta2);
    host_->setSlider(Slider::ZeroAngle, a.delta0);
  }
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
  host_->clearClipboard();
  view.copyMode = true;
  DrawVectors();
  host_->putPictureOnClipboard();
  view.copyMode = false;
  DrawVectors();
  host_->showCopiedBanner();
}

}  // namespace klarion::seqv
