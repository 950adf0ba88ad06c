// Source impedance toy: the model alone (impedance curve and the three
// waveforms) and one animation step of pctGraphs at device pixel ratio 1 and 2.
#include <benchmark/benchmark.h>

#include "render/qimage_canvas.h"
#include "toys/fake_host.h"
#include "toys/source_impedance/toy.h"
#include "rig_tick.h"

using namespace klarion;

namespace {

void BM_SourceImpedanceModel(benchmark::State& state) {
  si::Inputs in;
  in.resonance = state.range(0) != 0;
  si::Result out;
  for (auto _ : state) {
    si::Compute(in, out);
    benchmark::DoNotOptimize(out.wave.V.data());
  }
}
BENCHMARK(BM_SourceImpedanceModel)->ArgName("resonance")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

struct SourceImpedanceRig {
  explicit SourceImpedanceRig(qreal dpr)
      : backend(si::kGraphsWidth, si::kGraphsHeight, dpr), graphs(si::kGraphsWidth, si::kGraphsHeight, &backend) {
    toy.attach(&host, {&three, &resonance, &r, &x, &fr, &q, &load}, &graphs);
    toy.Redraw();
  }
  ~SourceImpedanceRig() { toy.detach(); }
  fakes::FakeToyHost host;
  fakes::FakeSwitch three{true}, resonance{true};
  fakes::FakeControl r{0, 1, 0.3}, x{0, 1, 0.4}, fr{0, 220, 25}, q{0.1, 1, 0.7}, load{0, 1.5, 1.0};
  QImageBackend backend;
  Canvas graphs;
  si::SourceImpedance toy;
};

void BM_SourceImpedanceTimerTick(benchmark::State& state) { RigTimerTick<SourceImpedanceRig>(state); }
BENCHMARK(BM_SourceImpedanceTimerTick)->ArgName("dpr")->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace
