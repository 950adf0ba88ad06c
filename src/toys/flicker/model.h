#pragma once
// Flicker: a panel whose grey level swings sinusoidally with an adjustable
// depth and rate, one phase step per master-timer tick.
#include <cstdint>

#include "plot/colour.h"

namespace klarion::flicker {

inline constexpr double kDefaultDepth = 55;  // PercentageSlider, 0..100
inline constexpr double kDefaultSpeed = 12;  // SpeedSlider, 4..16
inline constexpr double kMinSpeed = 4, kMaxSpeed = 16;
// The phase restarts after three swings (the float nearest to 18.84954).
inline constexpr float kPhaseWrap = 18.84954f;

struct State {
  float FlickerPhase = 0;  // radians
};

struct Step {
  int depth = 0;     // the depth position rounded half to even
  int grey = 255;    // 0 black .. 255 white
  Colour colour = colours::white;
};

// One animation step: advances the phase by a half turn / (20 - speed) and
// returns the panel's grey for the depth and speed positions.
Step TimerTick(State& state, double depthPosition, double speedPosition);

// Grey level for a depth in percent at a phase.
int GreyLevel(int depth, float phase);

// Steps per full swing of the brightness and the resulting rate in hertz for a
// tick period in seconds.
double StepsPerSwing(double speedPosition);
double SwingRateHz(double speedPosition, double tickPeriodSeconds);

// Smoothed period of the timer that drives the steps, from the times of the
// ticks themselves; starts at the nominal period.
class TickPeriod {
 public:
  explicit TickPeriod(double nominalSeconds) : nominal_(nominalSeconds), period_(nominalSeconds) {}
  // Time of a tick in seconds on any monotonic clock.
  void tick(double nowSeconds);
  void reset();
  double seconds() const { return period_; }

 private:
  double nominal_;
  double period_;
  double last_ = 0;
  bool haveLast_ = false;
};

}  // namespace klarion::flicker
