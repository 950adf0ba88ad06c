// Costs of the voltage sag toy: one supply run alone, and one TimerTick
// redraw of pctGraphs (diagram and 4 or 6 traces of 545 segments),
// antialiased, at device pixel ratio 1 and 2.
#include <benchmark/benchmark.h>

#include "render/qimage_canvas.h"
#include "toys/fake_host.h"
#include "toys/voltage_sag/toy.h"

using namespace klarion;

namespace {

void BM_SagRunSupplySimulation(benchmark::State& state) {
  sag::SupplyParameters p;
  p.supply = state.range(0) ? sag::SupplyType::ThreePhase : sag::SupplyType::SinglePhase;
  const sag::DipDefinition dip = sag::DefaultDip();
  sag::SupplyTraces t;
  for (auto _ : state) {
    sag::RunSupplySimulation(p, dip, t);
    benchmark::DoNotOptimize(t.Vcap.data());
  }
}
BENCHMARK(BM_SagRunSupplySimulation)->ArgName("threePhase")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

struct SagRig {
  explicit SagRig(qreal dpr, bool threePhase)
      : graphsBackend(sag::kGraphsWidth, sag::kGraphsHeight, dpr),
        vectorsBackend(sag::kVectorsSize, sag::kVectorsSize, dpr),
        graphs(sag::kGraphsWidth, sag::kGraphsHeight, &graphsBackend),
        vectors(sag::kVectorsSize, sag::kVectorsSize, &vectorsBackend) {
    sag::Controls c;
    c.sldrSourceImpedance = &impedance;
    c.sldrCapacitor = &capacitor;
    c.sldrRegulatorEfficiency = &efficiency;
    c.sldrLoad = &load;
    c.sldrDepth = &depth;
    c.sldrDuration = &duration;
    toy.attach(&host, c, &graphs, &vectors);
    toy.Load();
    if (threePhase) toy.OnSupplyType(sag::SupplyType::ThreePhase);
  }
  ~SagRig() { toy.detach(); }
  sag::VoltageSagToy toy;
  fakes::FakeToyHost host;
  fakes::FakeControl impedance{0.1, 1.5, 0.5}, capacitor{11, 20, 15}, efficiency{50, 99, 85},
      load{10, 5000, 1000}, depth{0, 1.1, 1.0}, duration{0.1, 6, 2.0};
  QImageBackend graphsBackend, vectorsBackend;
  Canvas graphs, vectors;
};

void BM_SagTimerTickRedraw(benchmark::State& state) {
  SagRig rig(qreal(state.range(0)), state.range(1) != 0);
  for (auto _ : state) {
    rig.toy.TimerTick();
    benchmark::DoNotOptimize(rig.graphsBackend.image().constBits());
  }
}
BENCHMARK(BM_SagTimerTickRedraw)
    ->ArgNames({"dpr", "threePhase"})
    ->Args({1, 0})
    ->Args({2, 0})
    ->Args({1, 1})
    ->Args({2, 1})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
