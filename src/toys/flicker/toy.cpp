#include "toys/flicker/toy.h"

#include <cstdio>

namespace klarion::flicker {

void FlickerToy::attach(ToyHost* host, const Controls& controls, Canvas* strip) {
  host_ = host;
  c_ = controls;
  strip_ = strip;
  // A new window's label shows nothing yet, at the nominal period.
  rateText_.clear();
  period_.reset();
}

void FlickerToy::Load() {
  if (!host_) return;
  state.FlickerPhase = 0;
  c_.depth->setPosition(kDefaultDepth);
  c_.speed->setPosition(kDefaultSpeed);
  period_.reset();
  start_ = std::chrono::steady_clock::now();
}

void FlickerToy::TimerTick() {
  if (!host_) return;
  if (start_) period_.tick(std::chrono::duration<double>(std::chrono::steady_clock::now() - *start_).count());
  const Step step = flicker::TimerTick(state, c_.depth->position(), c_.speed->position());
  c_.panel->setGrey(step.grey);
  showRate();
}

void FlickerToy::showRate() {
  if (!host_ || !c_.rate) return;
  const double hz = SwingRateHz(c_.speed->position(), period_.seconds());
  char text[32];
  std::snprintf(text, sizeof text, "%.1f Hz", hz);
  if (text == rateText_) return;
  rateText_ = text;
  c_.rate->setText(rateText_);
}

void FlickerToy::Translate(const LanguageFont& f) {
  TranslatePhrases(phrases);
  font = f;
}

void FlickerToy::LanguageChanged() {
  if (!host_ || !strip_) return;
  font.applyTo(*strip_);
  DrawStrip();
  showRate();
}

void FlickerToy::DrawStrip() {
  if (strip_) flicker::DrawStrip(*strip_, phrases);
}

}  // namespace klarion::flicker
