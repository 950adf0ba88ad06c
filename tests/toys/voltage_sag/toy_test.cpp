#include "toys/voltage_sag/toy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "plot/recording_canvas.h"

namespace klarion::sag {
namespace {

// Controls that clamp to their limits and notify the toy on a change, and the
// clipboard and banner calls in order.
class FakeHost : public Host {
 public:
  struct SliderState {
    double pos, min, max;
    bool enabled = true;
    Colour pointer = colours::red;
  };
  VoltageSagToy* toy = nullptr;
  RecordingCanvas* graphs = nullptr;
  std::map<Slider, SliderState> sliders = {
      {Slider::SourceImpedance, {0.5, 0.1, 1.5}}, {Slider::Capacitor, {15, 11, 20}},
      {Slider::RegulatorEfficiency, {85, 50, 99}}, {Slider::Load, {1000, 10, 5000}},
      {Slider::Depth, {1.0, 0, 1.1}},              {Slider::Duration, {2.0, 0.1, 6}}};
  std::map<std::string, bool, std::less<>> checked, enabled, visible;
  std::vector<std::string> log;
  std::vector<std::string> clipboardTexts;
  int yields = 0;

  double position(Slider s) const override { return sliders.at(s).pos; }
  void setPosition(Slider s, double v) override {
    SliderState& st = sliders.at(s);
    v = std::clamp(v, st.min, st.max);
    if (v == st.pos) return;
    st.pos = v;
    if (toy) toy->OnSliderChanged(s);
  }
  void setLimits(Slider s, double min, double max) override {
    SliderState& st = sliders.at(s);
    st.min = min;
    st.max = max;
    st.pos = std::clamp(st.pos, min, max);
  }
  void setPointerColour(Slider s, Colour c) override { sliders.at(s).pointer = c; }
  void setChecked(std::string_view n, bool b) override { checked[std::string(n)] = b; }
  void setEnabled(std::string_view n, bool b) override {
    enabled[std::string(n)] = b;
    for (auto& [s, st] : sliders)
      if (n == SliderName(s)) st.enabled = b;
  }
  void setVisible(std::string_view n, bool b) override { visible[std::string(n)] = b; }
  void clearClipboard() override { log.push_back("clear"); }
  void putGraphsOnClipboard() override {
    log.push_back("graphs");
    if (graphs) clipboardTexts = graphs->record.texts();
  }
  void putVectorsOnClipboard() override { log.push_back("vectors"); }
  void showCopiedBanner() override { log.push_back("banner"); }
  void yield() override { ++yields; }

  // A user's move of a slider: pressed, moved, released.
  void slide(Slider s, double v) {
    toy->OnSliderPressed(s);
    setPosition(s, v);
    toy->OnSliderReleased(s);
  }
};

class SagToy : public ::testing::Test {
 protected:
  void SetUp() override {
    host.toy = &toy;
    host.graphs = &graphs;
    toy.attach(&host, &graphs, &vectors);
    toy.Load();
  }
  std::vector<std::string> vectorTexts() const { return vectors.record.texts(); }

  VoltageSagToy toy;
  FakeHost host;
  RecordingCanvas graphs{kGraphsWidth, kGraphsHeight};
  RecordingCanvas vectors{kVectorsSize, kVectorsSize};
};

TEST_F(SagToy, LoadAppliesTheDefaults) {
  EXPECT_EQ(toy.supply, SupplyType::SinglePhase);
  EXPECT_TRUE(host.checked["optSinglePhase"]);
  EXPECT_FALSE(host.checked["optThreePhase"]);
  EXPECT_TRUE(host.checked["chkVoltageSag"]);
  EXPECT_TRUE(host.checked["optSinglePhaseSag"]);
  EXPECT_EQ(host.position(Slider::Depth), 0.7);
  EXPECT_EQ(host.position(Slider::Duration), 2.0);
  EXPECT_EQ(host.sliders[Slider::Load].max, 1000);
  EXPECT_FLOAT_EQ(toy.capacitance, 1000);
  EXPECT_FLOAT_EQ(toy.dip.phasors[PhaseA].magnitude, 0.7f);
  EXPECT_EQ(toy.dip.iecFigure, 0);
  EXPECT_FALSE(toy.highlights.regulator || toy.highlights.capacitor);
  EXPECT_NEAR(toy.traces.Pin, 1176.47, 0.01);
  EXPECT_EQ(toy.traces.nDip, 128);

  // IEC figures off with the pale sign; phase-to-phase vectors unticked and disabled.
  EXPECT_FALSE(host.enabled["frmIEC"]);
  EXPECT_FALSE(host.enabled["optIEC(4)"]);
  EXPECT_TRUE(host.visible["pctDoNotFaded"]);
  EXPECT_FALSE(host.visible["pctDoNot"]);
  EXPECT_FALSE(host.checked["chkPhasetoPhaseVectors"]);
  EXPECT_FALSE(host.enabled["chkPhasetoPhaseVectors"]);
  EXPECT_FALSE(host.enabled["optPhaseToPhaseSag"]);
  EXPECT_EQ(vectorTexts(), std::vector<std::string>{"0.70 , 000"});
}

TEST_F(SagToy, ThreePhaseAndBackToSinglePhase) {
  toy.OnSupplyType(SupplyType::ThreePhase);
  EXPECT_EQ(vectorTexts(), (std::vector<std::string>{"0.70 , 000", "1.00 , -120", "1.00 , 120"}));
  EXPECT_TRUE(host.enabled["frmIEC"] && host.enabled["optIEC(1)"]);
  EXPECT_TRUE(host.visible["pctDoNot"]);
  EXPECT_FALSE(host.visible["pctDoNotFaded"]);
  EXPECT_TRUE(host.enabled["chkPhasetoPhaseVectors"]);
  EXPECT_TRUE(host.enabled["optPhaseToPhaseSag"] && host.enabled["optThreePhaseSag"]);
  EXPECT_EQ(host.sliders[Slider::Load].max, 5000);

  toy.OnDipType(DipType::PhaseToPhase);
  host.slide(Slider::Load, 3000);
  toy.OnIecFigure(4);
  EXPECT_TRUE(host.checked["optIEC(4)"]);
  EXPECT_NEAR(toy.traces.Pin, 3529.41, 0.01);

  toy.OnSupplyType(SupplyType::SinglePhase);
  EXPECT_EQ(toy.dip.type, DipType::SinglePhase);
  EXPECT_TRUE(host.checked["optSinglePhaseSag"]);
  EXPECT_FALSE(host.checked["optPhaseToPhaseSag"]);
  EXPECT_FALSE(host.checked["optIEC(4)"]);
  EXPECT_EQ(toy.dip.iecFigure, 0);
  EXPECT_EQ(host.position(Slider::Load), 1000);
  EXPECT_EQ(host.sliders[Slider::Load].max, 1000);
  EXPECT_NEAR(toy.traces.Pin, 1176.47, 0.01);
  EXPECT_FALSE(host.enabled["optThreePhaseSag"]);
  EXPECT_FLOAT_EQ(toy.dip.phasors[PhaseB].magnitude, 1.0f);
}

TEST_F(SagToy, UntickingTheDipDisablesItsControlsAndPalesThePicture) {
  toy.OnVoltageSagClicked(false);
  EXPECT_EQ(vectors.record.background, rgb(192, 192, 192));
  EXPECT_FALSE(host.sliders[Slider::Depth].enabled || host.sliders[Slider::Duration].enabled);
  EXPECT_EQ(host.sliders[Slider::Depth].pointer, rgb(192, 192, 192));
  EXPECT_FALSE(host.enabled["Label4"] || host.enabled["Label5"] || host.enabled["optSinglePhaseSag"]);
  EXPECT_EQ(toy.traces.nDip, 0);
  // Three phase keeps the extra dip types unavailable while the dip is off.
  toy.OnSupplyType(SupplyType::ThreePhase);
  EXPECT_FALSE(host.enabled["optThreePhaseSag"]);

  toy.OnVoltageSagClicked(true);
  EXPECT_EQ(vectors.record.background, colours::black);
  EXPECT_TRUE(host.sliders[Slider::Depth].enabled);
  EXPECT_EQ(host.sliders[Slider::Duration].pointer, colours::red);
  EXPECT_TRUE(host.enabled["optThreePhaseSag"] && host.enabled["Label5"]);
  EXPECT_EQ(toy.traces.nDip, 128);
}

TEST_F(SagToy, DipControlsRewriteThePhasors) {
  toy.OnSupplyType(SupplyType::ThreePhase);
  toy.OnIecFigure(3);
  host.setPosition(Slider::Depth, 0.3);  // a depth change clears the figure
  EXPECT_EQ(toy.dip.iecFigure, 0);
  EXPECT_FALSE(host.checked["optIEC(3)"]);
  EXPECT_FLOAT_EQ(toy.dip.phasors[PhaseA].magnitude, 0.3f);
  EXPECT_FLOAT_EQ(toy.dip.phasors[PhaseB].magnitude, 0.79f);

  toy.OnDipType(DipType::ThreePhase);
  for (const Phasor& p : toy.dip.phasors) EXPECT_FLOAT_EQ(p.magnitude, 0.3f);
  host.setPosition(Slider::Duration, 0.1);
  EXPECT_EQ(toy.traces.nDip, 6);

  toy.OnPhaseToPhaseVectorsClicked(true);
  EXPECT_TRUE(toy.phaseToPhaseVectors);
  toy.OnIecFigure(1);
  EXPECT_FALSE(toy.phaseToPhaseVectors);
  EXPECT_FALSE(host.checked["chkPhasetoPhaseVectors"]);
  EXPECT_TRUE(host.checked["optIEC(1)"]);
  EXPECT_FALSE(host.checked["optIEC(3)"]);
}

TEST_F(SagToy, HighlightsFollowTheSupplySliders) {
  toy.OnSliderPressed(Slider::Capacitor);
  EXPECT_TRUE(toy.highlights.capacitor);
  host.setPosition(Slider::Capacitor, 20);
  EXPECT_FLOAT_EQ(toy.capacitance, 10000);
  toy.OnSliderReleased(Slider::Capacitor);
  EXPECT_FALSE(toy.highlights.capacitor);
  toy.OnSliderPressed(Slider::Depth);  // not a supply slider
  EXPECT_FALSE(toy.highlights.capacitor || toy.highlights.load);

  // The efficiency handler sets the regulator highlight, so Default Values
  // leaves it on after a user's change until the next press and release.
  host.slide(Slider::RegulatorEfficiency, 60);
  EXPECT_FALSE(toy.highlights.regulator);
  toy.DefaultValues();
  EXPECT_TRUE(toy.highlights.regulator);
  EXPECT_EQ(host.position(Slider::RegulatorEfficiency), 85);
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
  EXPECT_NE(std::find(host.clipboardTexts.begin(), host.clipboardTexts.end(), kCaption),
            host.clipboardTexts.end());
  EXPECT_FALSE(toy.forClipboard);
  toy.TimerTick();
  const auto texts = graphs.record.texts();
  EXPECT_EQ(std::find(texts.begin(), texts.end(), kCaption), texts.end());

  host.log.clear();
  toy.VectorsDoubleClick();
  EXPECT_EQ(host.log, (std::vector<std::string>{"clear", "vectors", "banner"}));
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
