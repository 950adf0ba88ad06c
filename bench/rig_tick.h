#pragma once
// One TimerTick of a toy on fake controls per iteration, its picture finished.
// The rig is built from the device pixel ratio (the benchmark's first argument)
// and holds the toy as `toy` and its surface's backend as `backend`.
#include <benchmark/benchmark.h>

#include <QtGlobal>

template <class Rig>
void RigTimerTick(benchmark::State& state) {
  Rig rig(qreal(state.range(0)));
  for (auto _ : state) {
    rig.toy.TimerTick();
    benchmark::DoNotOptimize(rig.backend.image().constBits());
  }
}
