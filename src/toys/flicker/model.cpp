#include "toys/flicker/model.h"

#include <algorithm>
#include <cmath>

#include "base/numeric.h"

namespace klarion::flicker {

int GreyLevel(int depth, float phase) {
  const double g = std::floor(255 - (depth / 100.0) * (255 / 2.0) * (std::sin(phase) + 1));
  return static_cast<int>(std::clamp(g, 0.0, 255.0));
}

Step TimerTick(State& state, double depthPosition, double speedPosition) {
  // The sliders keep their positions inside these ranges; clamping here keeps
  // the divisor positive and the grey inside 0..255 whatever a caller passes.
  const double depth = std::isnan(depthPosition) ? 0 : std::clamp(depthPosition, 0.0, 100.0);
  const double speed =
      std::isnan(speedPosition) ? kDefaultSpeed : std::clamp(speedPosition, kMinSpeed, kMaxSpeed);
  Step step;
  step.depth = static_cast<int>(std::nearbyint(depth));
  state.FlickerPhase = single(state.FlickerPhase + kHalfTurn / (20 - speed));
  if (state.FlickerPhase > kPhaseWrap) state.FlickerPhase = 0;
  step.grey = GreyLevel(step.depth, state.FlickerPhase);
  step.colour = rgb(step.grey, step.grey, step.grey);
  return step;
}

double StepsPerSwing(double speedPosition) {
  return 2 * (20 - std::clamp(speedPosition, kMinSpeed, kMaxSpeed));
}

double SwingRateHz(double speedPosition, double tickPeriodSeconds) {
  if (!(tickPeriodSeconds > 0)) return 0;
  return 1 / (StepsPerSwing(speedPosition) * tickPeriodSeconds);
}

void TickPeriod::tick(double now) {
  if (haveLast_) {
    const double dt = now - last_;
    // A longer gap is a pause (window hidden, start-up); a much shorter one is
    // a step driven by hand (tests, the renderer), not the timer.
    if (dt >= 0.005 && dt < 0.25) period_ += (dt - period_) * 0.05;
  }
  last_ = now;
  haveLast_ = true;
}

void TickPeriod::reset() {
  period_ = nominal_;
  haveLast_ = false;
}

}  // namespace klarion::flicker
