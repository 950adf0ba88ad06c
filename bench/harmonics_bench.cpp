// Redraw costs of the harmonic toys, antialiased, at device pixel ratio 1 and
// 2: one animation step of the harmonic concepts surface (six panels) and of
// the harmonic power flow surface, each drawing into a QImage.
#include <benchmark/benchmark.h>

#include <array>

#include "render/qimage_canvas.h"
#include "toys/fake_host.h"
#include "toys/harmonic_concepts/model.h"
#include "toys/harmonic_power_flow/model.h"
#include "rig_tick.h"

using namespace klarion;

namespace {

struct ConceptsRig {
  explicit ConceptsRig(qreal dpr)
      : backend(hc::kGraphsWidth, hc::kGraphsHeight, dpr), graphs(hc::kGraphsWidth, hc::kGraphsHeight, &backend) {
    hc::Controls c;
    const hc::Channels initial = hc::InitialChannels();
    for (int k = 0; k < hc::kChannels; ++k) {
      knob[k] = initial[k].knob;
      amplitude[k] = initial[k].amplitude;
      c.knobHarmonic[k] = &knob[k];
      c.sldrAmplitude[k] = &amplitude[k];
      c.sldrPhase[k] = &phase[k];
      c.sevsegHarmonic[k] = &order[k];
      c.lblFundamental[k] = &labels[k];
      c.lblPhase[k] = &labels[k];
    }
    c.chkShowCursor = &showCursor;
    c.chkEvens = &evens;
    toy.attach(&host, c, &graphs);
    toy.Load();
  }
  ~ConceptsRig() { toy.detach(); }
  hc::HarmonicConcepts toy;
  QImageBackend backend;
  Canvas graphs;
  fakes::FakeToyHost host;
  std::array<fakes::FakeControl, hc::kChannels> knob{{{0, 12, 0}, {0, 12, 0}, {0, 12, 0}, {0, 12, 0}, {0, 12, 0}}};
  std::array<fakes::FakeControl, hc::kChannels> amplitude{{{0, 1, 0}, {0, 1, 0}, {0, 1, 0}, {0, 1, 0}, {0, 1, 0}}};
  std::array<fakes::FakeControl, hc::kChannels> phase{
      {{-3.2, 3.2, 0}, {-3.2, 3.2, 0}, {-3.2, 3.2, 0}, {-3.2, 3.2, 0}, {-3.2, 3.2, 0}}};
  std::array<fakes::FakeDisplay, hc::kChannels> order;
  std::array<fakes::FakeText, hc::kChannels> labels;
  fakes::FakeSwitch showCursor{true}, evens{false};
};

void BM_HarmonicConceptsTimerTick(benchmark::State& state) { RigTimerTick<ConceptsRig>(state); }
BENCHMARK(BM_HarmonicConceptsTimerTick)->ArgName("dpr")->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

struct PowerFlowRig {
  explicit PowerFlowRig(qreal dpr)
      : backend(hpf::kGraphsWidth, hpf::kGraphsHeight, dpr), graphs(hpf::kGraphsWidth, hpf::kGraphsHeight, &backend) {
    toy.attach(&host, {&kv, &ki, &h, &phi, &showCursor, &d[0], &d[1], &d[2], &d[3], &d[4], &d[5], &label}, &graphs);
    toy.Load();
  }
  ~PowerFlowRig() { toy.detach(); }
  hpf::HarmonicPowerFlow toy;
  QImageBackend backend;
  Canvas graphs;
  fakes::FakeToyHost host;
  fakes::FakeControl kv{0, 1.2, 1.0}, ki{0, 1.2, 1.0}, h{0, 24, 1.0}, phi{-3.14159, 3.14159, 0};
  fakes::FakeSwitch showCursor{true};
  std::array<fakes::FakeDisplay, 6> d;
  fakes::FakeText label;
};

void BM_HarmonicPowerFlowTimerTick(benchmark::State& state) { RigTimerTick<PowerFlowRig>(state); }
BENCHMARK(BM_HarmonicPowerFlowTimerTick)->ArgName("dpr")->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace
