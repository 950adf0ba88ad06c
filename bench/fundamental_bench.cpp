// Redraw costs of the fundamental power flow toy, antialiased, at device
// pixel ratio 1 and 2: one animation step of pctGraphs, one Recalculate
// (both surfaces), and one master tick with the toy visible.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "app/ui/application.h"
#include "app/ui/index_window.h"
#include "shell/windows.h"
#include "render/qimage_canvas.h"
#include "program_fixture.h"
#include "toys/fake_host.h"
#include "toys/fundamental_power_flow/model.h"

using namespace klarion;

namespace {

// The toy drawing into two QImage surfaces, its controls on the shared test fake.
struct BenchHost : fakes::FakeToyHost {
  fakes::FakeControl kv{0, 1.2, 1.0}, ki{0, 1.2, 1.0}, phi{-3.14159, 3.14159, 0};
  fakes::FakeDisplay volts, amps;
  fakes::FakeText angle, cosine;
  fpf::Controls controls(fpf::FundamentalPowerFlow& toy) {
    for (fakes::FakeControl* c : {&kv, &ki, &phi}) c->changed = [&toy] { toy.OnControlChanged(); };
    return {&kv, &ki, &phi, &volts, &amps, &angle, &cosine};
  }
};

struct Rig {
  explicit Rig(qreal dpr)
      : graphsBackend(fpf::kGraphsWidth, fpf::kGraphsHeight, dpr),
        triangleBackend(fpf::kTriangleSize, fpf::kTriangleSize, dpr),
        graphs(fpf::kGraphsWidth, fpf::kGraphsHeight, &graphsBackend),
        triangle(fpf::kTriangleSize, fpf::kTriangleSize, &triangleBackend) {
    toy.attach(&host, host.controls(toy), &graphs, &triangle);
    toy.Load();
  }
  ~Rig() { toy.detach(); }
  fpf::FundamentalPowerFlow toy;
  QImageBackend graphsBackend, triangleBackend;
  Canvas graphs, triangle;
  BenchHost host;
};

void BM_TimerTickRedraw(benchmark::State& state) {
  Rig rig(qreal(state.range(0)));
  for (auto _ : state) {
    rig.toy.TimerTick();
    benchmark::DoNotOptimize(rig.graphsBackend.image().constBits());
  }
}
BENCHMARK(BM_TimerTickRedraw)->ArgName("dpr")->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

void BM_Recalculate(benchmark::State& state) {
  Rig rig(qreal(state.range(0)));
  for (auto _ : state) {
    rig.toy.Recalculate();
    benchmark::DoNotOptimize(rig.triangleBackend.image().constBits());
  }
}
BENCHMARK(BM_Recalculate)->ArgName("dpr")->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// The whole program with the toy shown; the ratio is the screen's
// (run with QT_SCALE_FACTOR=2 for ratio 2). One iteration is one master tick,
// so two of every three iterations serve no toy of this group.
void BM_MasterTickWithToyVisible(benchmark::State& state) {
  EnsureProgramStarted();
  Windows::show(QStringLiteral("frmFundamentalPowerFlow"));
  QCoreApplication::processEvents();
  IndexWindow* index = Windows::index();
  index->setMasterTimerEnabled(false);
  for (auto _ : state) index->MasterTick();
  state.counters["dpr"] = Windows::get(QStringLiteral("frmFundamentalPowerFlow"))->devicePixelRatioF();
}
BENCHMARK(BM_MasterTickWithToyVisible)->Unit(benchmark::kMicrosecond);

}  // namespace
