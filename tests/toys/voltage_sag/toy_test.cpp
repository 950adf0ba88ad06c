#include "toys/voltage_sag/toy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <cmath>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "plot/recording_canvas.h"
#include "toys/fake_host.h"

namespace klarion::sag {
namespace {

using fakes::FakeControl;
using fakes::FakeSwitch;
using fakes::FakeWidget;

// The window as the toy sees it: sliders that clamp and notify, switches and
// widgets that keep their state, and a host that records clipboard calls.
class SagToy : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::pair<FakeControl*, Slider> sliders[] = {
        {&impedance, Slider::SourceImpedance}, {&capacitor, Slider::Capacitor},
        {&efficiency, Slider::RegulatorEfficiency}, {&load, Slider::Load},
        {&depth, Slider::Depth}, {&duration, Slider::Duration}};
    for (const auto& [control, id] : sliders) control->changed = [this, s = id] { toy.OnSliderChanged(s); };
    host.name(graphs, "graphs");
    host.name(vectors, "vectors");
    host.onClipboard = [this](const Canvas& c) {
      if (&c == &graphs) clipboardTexts = graphs.record.texts();
    };
    Controls c;
    c.sldrSourceImpedance = &impedance;
    c.sldrCapacitor = &capacitor;
    c.sldrRegulatorEfficiency = &efficiency;
    c.sldrLoad = &load;
    c.sldrDepth = &depth;
    c.sldrDuration = &duration;
    c.optThreePhase = &optThreePhase;
    c.optSinglePhase = &optSinglePhase;
    c.chkVoltageSag = &chkVoltageSag;
    c.optSinglePhaseSag = &optSinglePhaseSag;
    c.optPhaseToPhaseSag = &optPhaseToPhaseSag;
    c.optThreePhaseSag = &optThreePhaseSag;
    c.chkPhasetoPhaseVectors = &chkPhasetoPhaseVectors;
    for (int n = 0; n < 4; ++n) c.optIEC[n] = &optIEC[n];
    auto& w = c.widgets;
    w = {&wDepth, &wDuration, &label4, &label5, &wSinglePhaseSag, &wPhaseToPhaseSag, &wThreePhaseSag,
         &wPhaseToPhaseVectors, &frmIEC, &pctDoNot, &pctDoNotFaded, {}};
    for (int n = 0; n < 4; ++n) w.optIEC[n] = &wIEC[n];
    toy.attach(&host, c, &graphs, &vectors);
    toy.Load();
  }
  void TearDown() override { toy.detach(); }

  std::vector<std::string> vectorTexts() const { return vectors.record.texts(); }
  // A user's move of a slider: pressed, moved, released.
  void slide(FakeControl& control, Slider s, double v) {
    toy.OnSliderPressed(s);
    control.setPosition(v);
    toy.OnSliderReleased(s);
  }

  VoltageSagToy toy;
  fakes::FakeToyHost host;
  FakeControl impedance{0.1, 1.5, 0.5}, capacitor{11, 20, 15}, efficiency{50, 99, 85}, load{10, 5000, 1000},
      depth{0, 1.1, 1.0}, duration{0.1, 6, 2.0};
  FakeSwitch optThreePhase, optSinglePhase{true}, chkVoltageSag{true}, optSinglePhaseSag{true},
      optPhaseToPhaseSag, optThreePhaseSag, chkPhasetoPhaseVectors;
  std::array<FakeSwitch, 4> optIEC;
  FakeWidget wDepth, wDuration, label4, label5, wSinglePhaseSag, wPhaseToPhaseSag, wThreePhaseSag,
      wPhaseToPhaseVectors, frmIEC, pctDoNot, pctDoNotFaded;
  std::array<FakeWidget, 4> wIEC;
  std::vector<std::string> clipboardTexts;
  RecordingCanvas graphs{kGraphsWidth, kGraphsHeight};
  RecordingCanvas vectors{kVectorsSize, kVectorsSize};
};

TEST_F(SagToy, LoadAppliesTheDefaults) {
  EXPECT_EQ(toy.supply, SupplyType::SinglePhase);
  EXPECT_TRUE(optSinglePhase);
  EXPECT_FALSE(optThreePhase);
  EXPECT_TRUE(chkVoltageSag);
  EXPECT_TRUE(optSinglePhaseSag);
  EXPECT_EQ(depth, 0.7);
  EXPECT_EQ(duration, 2.0);
  EXPECT_EQ(load.max(), 1000);
  EXPECT_FLOAT_EQ(toy.capacitance, 1000);
  EXPECT_FLOAT_EQ(toy.dip.phasors[PhaseA].magnitude, 0.7f);
  EXPECT_EQ(toy.dip.iecFigure, 0);
  EXPECT_FALSE(toy.highlights.regulator || toy.highlights.capacitor);
  EXPECT_NEAR(toy.traces.Pin, 1176.47, 0.01);
  EXPECT_EQ(toy.traces.nDip, 128);

  // IEC figures off with the pale sign; phase-to-phase vectors unticked and disabled.
  EXPECT_FALSE(frmIEC.enabled);
  EXPECT_FALSE(wIEC[3].enabled);
  EXPECT_TRUE(pctDoNotFaded.visible);
  EXPECT_FALSE(pctDoNot.visible);
  EXPECT_FALSE(chkPhasetoPhaseVectors);
  EXPECT_FALSE(wPhaseToPhaseVectors.enabled);
  EXPECT_FALSE(wPhaseToPhaseSag.enabled);
  EXPECT_EQ(vectorTexts(), std::vector<std::string>{"0.70 , 000"});
}

TEST_F(SagToy, ThreePhaseAndBackToSinglePhase) {
  toy.OnSupplyType(SupplyType::ThreePhase);
  EXPECT_EQ(vectorTexts(), (std::vector<std::string>{"0.70 , 000", "1.00 , -120", "1.00 , 120"}));
  EXPECT_TRUE(frmIEC.enabled && wIEC[0].enabled);
  EXPECT_TRUE(pctDoNot.visible);
  EXPECT_FALSE(pctDoNotFaded.visible);
  EXPECT_TRUE(wPhaseToPhaseVectors.enabled);
  EXPECT_TRUE(wPhaseToPhaseSag.enabled && wThreePhaseSag.enabled);
  EXPECT_EQ(load.max(), 5000);

  toy.OnDipType(DipType::PhaseToPhase);
  slide(load, Slider::Load, 3000);
  toy.OnIecFigure(4);
  EXPECT_TRUE(optIEC[3]);
  EXPECT_NEAR(toy.traces.Pin, 3529.41, 0.01);

  toy.OnSupplyType(SupplyType::SinglePhase);
  EXPECT_EQ(toy.dip.type, DipType::SinglePhase);
  EXPECT_TRUE(optSinglePhaseSag);
  EXPECT_FALSE(optPhaseToPhaseSag);
  EXPECT_FALSE(optIEC[3]);
  EXPECT_EQ(toy.dip.iecFigure, 0);
  EXPECT_EQ(load, 1000);
  EXPECT_EQ(load.max(), 1000);
  EXPECT_NEAR(toy.traces.Pin, 1176.47, 0.01);
  EXPECT_FALSE(wThreePhaseSag.enabled);
  EXPECT_FLOAT_EQ(toy.dip.phasors[PhaseB].magnitude, 1.0f);
}

TEST_F(SagToy, UntickingTheDipDisablesItsControlsAndPalesThePicture) {
  toy.OnVoltageSagClicked(false);
  EXPECT_EQ(vectors.record.background, rgb(192, 192, 192));
  EXPECT_FALSE(wDepth.enabled || wDuration.enabled);
  EXPECT_EQ(depth.indicator, rgb(192, 192, 192));
  EXPECT_FALSE(label4.enabled || label5.enabled || wSinglePhaseSag.enabled);
  EXPECT_EQ(toy.traces.nDip, 0);
  // Three phase keeps the extra dip types unavailable while the dip is off.
  toy.OnSupplyType(SupplyType::ThreePhase);
  EXPECT_FALSE(wThreePhaseSag.enabled);

  toy.OnVoltageSagClicked(true);
  EXPECT_EQ(vectors.record.background, colours::black);
  EXPECT_TRUE(wDepth.enabled);
  EXPECT_EQ(duration.indicator, colours::red);
  EXPECT_TRUE(wThreePhaseSag.enabled && label5.enabled);
  EXPECT_EQ(toy.traces.nDip, 128);
}

TEST_F(SagToy, DipControlsRewriteThePhasors) {
  toy.OnSupplyType(SupplyType::ThreePhase);
  toy.OnIecFigure(3);
  depth.setPosition(0.3);  // a depth change clears the figure
  EXPECT_EQ(toy.dip.iecFigure, 0);
  EXPECT_FALSE(optIEC[2]);
  EXPECT_FLOAT_EQ(toy.dip.phasors[PhaseA].magnitude, 0.3f);
  EXPECT_FLOAT_EQ(toy.dip.phasors[PhaseB].magnitude, 0.79f);

  toy.OnDipType(DipType::ThreePhase);
  for (const Phasor& p : toy.dip.phasors) EXPECT_FLOAT_EQ(p.magnitude, 0.3f);
  duration.setPosition(0.1);
  EXPECT_EQ(toy.traces.nDip, 6);

  toy.OnPhaseToPhaseVectorsClicked(true);
  EXPECT_TRUE(toy.phaseToPhaseVectors);
  toy.OnIecFigure(1);
  EXPECT_FALSE(toy.phaseToPhaseVectors);
  EXPECT_FALSE(chkPhasetoPhaseVectors);
  EXPECT_TRUE(optIEC[0]);
  EXPECT_FALSE(optIEC[2]);
}

TEST_F(SagToy, HighlightsFollowTheSupplySliders) {
  toy.OnSliderPressed(Slider::Capacitor);
  EXPECT_TRUE(toy.highlights.capacitor);
  capacitor.setPosition(20);
  EXPECT_FLOAT_EQ(toy.capacitance, 10000);
  toy.OnSliderReleased(Slider::Capacitor);
  EXPECT_FALSE(toy.highlights.capacitor);
  toy.OnSliderPressed(Slider::Depth);  // not a supply slider
  EXPECT_FALSE(toy.highlights.capacitor || toy.highlights.load);

  // The efficiency handler sets the regulator highlight, so Default Values
  // leaves it on after a user's change until the next press and release.
  slide(efficiency, Slider::RegulatorEfficiency, 60);
  EXPECT_FALSE(toy.highlights.regulator);
  toy.DefaultValues();
  EXPECT_TRUE(toy.highlights.regulator);
  EXPECT_EQ(efficiency, 85);
  EXPECT_FLOAT_EQ(toy.capacitance, 1000);
  toy.OnSliderPressed(Slider::RegulatorEfficiency);
  toy.OnSliderReleased(Slider::RegulatorEfficiency);
  EXPECT_FALSE(toy.highlights.regulator);
}

TEST_F(SagToy, DraggingPhasorARerunsTheSupply) {
  toy.OnIecFigure(2);  // disabled in single phase, but a grab clears any selection
  const Point a = toy.tips[PhaseA];
  toy.VectorsMouseDown(a.x + 10, a.y);
  EXPECT_TRUE(toy.drag.grabbed(PhaseA));
  EXPECT_EQ(toy.dip.iecFigure, 0);
  toy.VectorsMouseMove(false, 1056, 1506);  // no left button: nothing moves
  EXPECT_FLOAT_EQ(toy.dip.phasors[PhaseA].magnitude, 0.61f);
  toy.VectorsMouseMove(true, 1056, 1506);
  EXPECT_FLOAT_EQ(toy.dip.phasors[PhaseA].magnitude, 0.5f);
  EXPECT_FLOAT_EQ(toy.dip.phasors[PhaseA].angle, 1.570795f);
  EXPECT_EQ(vectorTexts(), std::vector<std::string>{"0.50 , -090"});
  EXPECT_NEAR(toy.traces.Va[600], 0.5 * 339.36 * std::sin(600 * 6.28318 / 64 + 1.570795), 2e-3);
  toy.VectorsMouseUp(true, 2000, 1056);  // beyond 0.9 of the width: the tip lands at 0.95
  EXPECT_FALSE(toy.drag.any());
  EXPECT_NEAR(toy.tips[PhaseA].x, 0.95 * 2112, 1e-2);
  EXPECT_NEAR(toy.dip.phasors[PhaseA].magnitude, 1.056, 1e-4);
  // The single-phase rule keeps a dragged magnitude.
  toy.Recalculate();
  EXPECT_NEAR(toy.dip.phasors[PhaseA].magnitude, 1.056, 1e-4);
}

TEST_F(SagToy, SwitchingSupplyMidDragLeavesHiddenPhasorsAlone) {
  toy.OnSupplyType(SupplyType::ThreePhase);
  const Point b = toy.tips[PhaseB];
  toy.VectorsMouseDown(b.x, b.y);
  ASSERT_TRUE(toy.drag.grabbed(PhaseB));
  toy.OnSupplyType(SupplyType::SinglePhase);
  toy.VectorsMouseMove(true, 300, 300);
  toy.VectorsMouseUp(true, 300, 300);
  EXPECT_FLOAT_EQ(toy.dip.phasors[PhaseB].magnitude, 1.0f);
  EXPECT_NEAR(toy.dip.phasors[PhaseB].angle, 2.094393, 1e-6);
}

TEST_F(SagToy, CopiesPutTheirPicturesOnTheClipboard) {
  toy.Copy();
  EXPECT_EQ(host.log, (std::vector<std::string>{"clear", "graphs", "banner"}));
  EXPECT_NE(std::find(clipboardTexts.begin(), clipboardTexts.end(), kCaption), clipboardTexts.end());
  EXPECT_FALSE(toy.forClipboard);
  toy.TimerTick();
  const auto texts = graphs.record.texts();
  EXPECT_EQ(std::find(texts.begin(), texts.end(), kCaption), texts.end());

  host.log.clear();
  toy.VectorsDoubleClick();
  EXPECT_EQ(host.log, (std::vector<std::string>{"clear", "vectors", "banner"}));
}

// Every action reaches the model once: one run of the supply, one drawing of
// the vector picture and its one yield, even where the toy moves the load
// slider itself (whose notification comes back to the toy during the call).
TEST_F(SagToy, EachChangeRecalculatesAndDrawsTheVectorsOnce) {
  const struct {
    const char* what;
    std::function<void()> act;
  } cases[] = {
      {"depth slider", [&] { depth.setPosition(0.4); }},
      {"load slider", [&] { load.setPosition(800); }},
      {"capacitor slider", [&] { capacitor.setPosition(18); }},
      {"three phase", [&] { toy.OnSupplyType(SupplyType::ThreePhase); }},
      {"load beyond the single-phase limit", [&] { load.setPosition(3000); }},
      {"single phase, load cut back", [&] { toy.OnSupplyType(SupplyType::SinglePhase); }},
      {"dip off", [&] { toy.OnVoltageSagClicked(false); }},
      {"dip on", [&] { toy.OnVoltageSagClicked(true); }},
      {"default values", [&] { toy.DefaultValues(); }},
      {"load", [&] { toy.Load(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const int clears = vectors.record.clearCount, yields = host.yields;
    c.act();
    EXPECT_EQ(vectors.record.clearCount, clears + 1);
    EXPECT_EQ(host.yields, yields + 1);
  }
  // The cut-back load is on the slider and in the run.
  toy.OnSupplyType(SupplyType::ThreePhase);
  load.setPosition(3000);
  toy.OnSupplyType(SupplyType::SinglePhase);
  EXPECT_EQ(load, 1000);
  EXPECT_NEAR(toy.traces.Pin, 1176.47, 0.01);
}

// The picture is drawn after the change has taken its effect: back in
// single phase from phase-to-phase vectors, it is the picture of a toy that
// was never anything but single phase (shafts two pixels wide).
TEST_F(SagToy, ThePictureShowsTheStateAfterTheChange) {
  toy.OnSupplyType(SupplyType::ThreePhase);
  toy.OnPhaseToPhaseVectorsClicked(true);
  toy.OnSupplyType(SupplyType::SinglePhase);

  VoltageSagToy plain;
  fakes::FakeToyHost h;
  RecordingCanvas g{kGraphsWidth, kGraphsHeight}, v{kVectorsSize, kVectorsSize};
  plain.attach(&h, Controls{}, &g, &v);
  plain.Load();
  // Phasor A's arrow, in its own colour (the frame's first lines take the width the last drawing left).
  auto arrow = [](const RecordingCanvas& c) {
    std::vector<std::tuple<float, float, float, float, int>> out;
    for (const DrawOp& l : c.record.lines())
      if (l.colour == colours::red) out.emplace_back(l.x1, l.y1, l.x2, l.y2, l.width);
    return out;
  };
  ASSERT_FALSE(arrow(v).empty());
  EXPECT_EQ(arrow(vectors), arrow(v));
  EXPECT_EQ(vectorTexts(), v.record.texts());
  plain.detach();
}

// Only the animation step (and the copy, a drawing of its own) moves the
// sweep; drawings that fill a new or retranslated surface keep it where it is.
TEST_F(SagToy, OnlyTheAnimationStepMovesTheSweep) {
  VoltageSagToy fresh;
  fakes::FakeToyHost h;
  RecordingCanvas g{kGraphsWidth, kGraphsHeight}, v{kVectorsSize, kVectorsSize};
  Controls c;
  fresh.attach(&h, c, &g, &v);
  fresh.Load();
  fresh.Translate(LanguageFont{});
  fresh.LanguageChanged();
  fresh.DrawGraphSurface();
  EXPECT_EQ(fresh.sweep, 0);
  fresh.TimerTick();
  EXPECT_EQ(fresh.sweep, 480);  // the first step shows the head at the first drawn sample
  fresh.TimerTick();
  EXPECT_EQ(fresh.sweep, 486);
  fresh.DrawGraphSurface();
  EXPECT_EQ(fresh.sweep, 486);
  fresh.Copy();
  EXPECT_EQ(fresh.sweep, 492);
  fresh.detach();
}

TEST_F(SagToy, TimerTickDrawsTheGraphsAndYields) {
  const int yields = host.yields;
  toy.sweep = 0;
  toy.TimerTick();
  EXPECT_EQ(toy.sweep, 480);
  EXPECT_EQ(host.yields, yields + 1);
  const auto texts = graphs.record.texts();
  EXPECT_NE(std::find(texts.begin(), texts.end(), "(efficiency = 85%)"), texts.end());
}

}  // namespace
}  // namespace klarion::sag
