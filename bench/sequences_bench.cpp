// One animation step of the harmonic sequencing toy (both panels and the
// vector inset) and of the sequence vectors toy (every diagram and the vector
// sum), antialiased, at device pixel ratio 1 and 2.
#include <benchmark/benchmark.h>

#include "render/qimage_canvas.h"
#include "toys/fake_host.h"
#include "toys/harmonic_sequence/harmonic_sequence.h"
#include "toys/sequence_vectors/sequence_vectors.h"
#include "rig_tick.h"

using namespace klarion;

namespace {

struct HarmonicRig {
  explicit HarmonicRig(qreal dpr)
      : backend(hseq::kGraphsWidth, hseq::kGraphsHeight, dpr), graphs(hseq::kGraphsWidth, hseq::kGraphsHeight, &backend) {
    knob.changed = [this] { toy.OnKnobChanged(); };
    toy.attach(&host, {&knob, &sevseg, &cursor, &order}, &graphs);
    toy.Load();
  }
  ~HarmonicRig() { toy.detach(); }
  hseq::HarmonicSequence toy;
  QImageBackend backend;
  Canvas graphs;
  fakes::FakeToyHost host;
  fakes::FakeControl knob{1, 12, 2};
  fakes::FakeDisplay sevseg;
  fakes::FakeSwitch cursor{true}, order{false};
};

void BM_HarmonicSequenceTimerTick(benchmark::State& state) { RigTimerTick<HarmonicRig>(state); }
BENCHMARK(BM_HarmonicSequenceTimerTick)->ArgName("dpr")->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

struct VectorsRig {
  explicit VectorsRig(qreal dpr)
      : backend(seqv::kPictureWidth, seqv::kPictureHeight, dpr),
        picture(seqv::kPictureWidth, seqv::kPictureHeight, &backend) {
    seqv::Controls c;
    for (int i = 0; i < seqv::kSliders; ++i) {
      sliders[i].changed = [this, i] { toy.OnSliderChanged(static_cast<seqv::SliderId>(i)); };
      c.sliders[i] = &sliders[i];
    }
    c.optReverseOrder = &order;
    c.chkShowSumOfSums = &neutral;
    c.cmdGo = &go;
    c.cmdShowHideSum = &showHide;
    toy.attach(&host, c, &picture);
    toy.Load();
  }
  ~VectorsRig() { toy.detach(); }
  seqv::SequenceVectors toy;
  QImageBackend backend;
  Canvas picture;
  fakes::FakeToyHost host;
  fakes::FakeControl sliders[seqv::kSliders] = {{0, 1.5, 0}, {0, 1.5, 0}, {-3.14159, 3.14159, 0}, {0, 1.5, 0},
                                                {-3.14159, 3.14159, 0}};
  fakes::FakeSwitch order{true}, neutral{true};
  fakes::FakeText go, showHide;
};

void BM_SequenceVectorsTimerTick(benchmark::State& state) { RigTimerTick<VectorsRig>(state); }
BENCHMARK(BM_SequenceVectorsTimerTick)->ArgName("dpr")->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace
