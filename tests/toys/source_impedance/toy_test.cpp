#include "toys/source_impedance/toy.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "plot/recording_canvas.h"
#include "toys/fake_host.h"

namespace klarion::si {
namespace {

struct SourceImpedanceToy : ::testing::Test {
  fakes::FakeToyHost host;
  fakes::FakeSwitch three{true}, resonance{false};
  fakes::FakeControl r{0, 1, 0.3}, x{0, 1, 0.4}, fr{0, 220, 25}, q{0.1, 1, 0.7}, load{0, 1.5, 1.0};
  RecordingCanvas graphs{kGraphsWidth, kGraphsHeight};
  SourceImpedance toy;
  SourceImpedanceToy() { toy.attach(&host, {&three, &resonance, &r, &x, &fr, &q, &load}, &graphs); }
  ~SourceImpedanceToy() override { toy.detach(); }
};

TEST_F(SourceImpedanceToy, RedrawReadsEveryControl) {
  three.setChecked(false);
  resonance.setChecked(true);
  r = 0.1;
  x = 0.9;
  fr = 100;
  q = 0.2;
  load = 1.5;
  const Inputs in = toy.ReadInputs();
  EXPECT_EQ(in.load, LoadType::OnePhase);
  EXPECT_TRUE(in.resonance);
  EXPECT_EQ(in.resistive, 0.1);
  EXPECT_EQ(in.inductive, 0.9);
  EXPECT_EQ(in.resonantFrequency, 100);
  EXPECT_EQ(in.q, 0.2);
  EXPECT_EQ(in.loadSize, 1.5);

  toy.Redraw();
  Result expected;
  Compute(in, expected);
  EXPECT_EQ(toy.result.Z, expected.Z);
  EXPECT_EQ(toy.result.wave.V, expected.wave.V);
  EXPECT_EQ(toy.scene.SweepIndex, 3);
  EXPECT_EQ(graphs.record.refreshCount, 1);
}

TEST_F(SourceImpedanceToy, RedrawUsesTheLanguageFontAndCopyPutsTheWatermarkedPicture) {
  toy.font = {"Tahoma", 238};
  std::vector<std::string> atClipboard;
  host.onClipboard = [&](const Canvas&) { atClipboard = graphs.record.texts(); };
  toy.Copy();
  EXPECT_EQ(host.log, (std::vector<std::string>{"clear", "surface", "banner"}));
  EXPECT_NE(std::find(atClipboard.begin(), atClipboard.end(), kWatermark), atClipboard.end());
  const auto after = graphs.record.texts();
  EXPECT_EQ(std::find(after.begin(), after.end(), kWatermark), after.end());
  EXPECT_EQ(toy.scene.SweepIndex, 6);  // two redraws
  EXPECT_EQ(graphs.record.textOps().front().font.name, "Tahoma");
  EXPECT_EQ(graphs.record.textOps().front().font.charset, 238);
}

}  // namespace
}  // namespace klarion::si
