// Flicker toy: one TimerTick of the window with the panel repainted, in the
// whole program; the ratio is the screen's (QT_SCALE_FACTOR=2 for ratio 2).
#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include "shell/windows.h"
#include "program_fixture.h"
#include "toys/flicker/ui/flicker_window.h"

using namespace klarion;

namespace {

void BM_FlickerTimerTick(benchmark::State& state) {
  EnsureProgramStarted();
  Windows::show(QStringLiteral("frmFlicker"));
  QCoreApplication::processEvents();
  auto* w = Windows::get<FlickerWindow>(QStringLiteral("frmFlicker"));
  for (auto _ : state) {
    w->TimerTick();
    w->panel()->repaint();
  }
  state.counters["dpr"] = w->devicePixelRatioF();
  w->hide();
}
BENCHMARK(BM_FlickerTimerTick)->Unit(benchmark::kMicrosecond);

}  // namespace
