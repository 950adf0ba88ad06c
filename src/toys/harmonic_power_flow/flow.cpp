#include "toys/harmonic_power_flow/flow.h"

#include <algorithm>
#include <cmath>

#include "base/numeric.h"

namespace klarion::hpf {

std::int16_t HarmonicOrder(double knob) {
  if (std::isnan(knob)) knob = 0;
  return static_cast<std::int16_t>(2 * static_cast<int>(std::floor(std::clamp(knob, 0.0, 1e4))) + 1);
}

Flow ComputeFlow(const Inputs& in) {
  Flow f;
  f.order = HarmonicOrder(in.h);
  const double n = f.order;
  for (int i = 1; i <= kSamples; ++i) {
    const float theta = single((i / 256.0) * 2 * kHalfTurn);
    const float v = single(in.kv * 100 * 3.25 * std::sin(theta));
    const float c = single(in.ki * 100 * 0.7 * std::sin(n * theta - in.phi));
    const float w = single(static_cast<double>(c) * v * 0.025);
    const float a = single(0.025 * c);
    f.volts[i] = v;
    f.current[i] = c;
    f.amps[i] = a;
    f.watts[i] = w;
    f.SumVoltsSquared = single(f.SumVoltsSquared + static_cast<double>(v) * v);
    f.SumAmpsSquared = single(f.SumAmpsSquared + static_cast<double>(a) * a);
    if (w >= 0) f.PositiveWatts = single(f.PositiveWatts + static_cast<double>(w));
    else f.NegativeWatts = single(f.NegativeWatts - static_cast<double>(w));
  }
  f.PositiveWatts = single(f.PositiveWatts / 256.0);
  f.NegativeWatts = single(f.NegativeWatts / 256.0);
  f.TotalWatts = single(static_cast<double>(f.PositiveWatts) - f.NegativeWatts);
  f.Vrms = std::sqrt(f.SumVoltsSquared / 256.0);
  f.Irms = std::sqrt(f.SumAmpsSquared / 256.0);
  f.VoltAmps = f.Irms * f.Vrms;
  return f;
}

double PowerFactor(double displayedWatts, double displayedVoltAmps) {
  return displayedVoltAmps > 0.5 ? displayedWatts / displayedVoltAmps : 0.0;
}

}  // namespace klarion::hpf
