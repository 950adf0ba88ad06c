/*
 * Exercises the fundamental power flow model through the FpfTest fixture. In it, host holds the
 * three controls (kv, ki, phase) and the readings and labels they produce, toy is the model, and
 * g() and t() give the recorded draw operations of the graphs and triangle surfaces. Moving a
 * control with setPosition makes the toy recalculate and redraw, so each test sets controls and
 * then checks texts, colours and coordinates against the panel geometry below. A TimerTick moves
 * the sweep head on by three samples and redraws only the graphs. Copy, cursor drags and a toy
 * with no window are checked on their own.
 */
#include "toys/fundamental_power_flow/model.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "fixture.h"

namespace klarion::fpf::fpftest {
namespace {

constexpr float W = kGraphsWidth, H = kGraphsHeight;
constexpr double kPh = 7875 * 0.95 * 0.65 / 3;
constexpr double kGw = 0.98 * 8715, kLeft = 0.01 * 8715;
constexpr double kTop[3] = {0.05 * kPh, 1.2 * kPh, 2.55 * kPh};
constexpr double kHeight[3] = {kPh, kPh, 1.5 * kPh};
// This is the centre line of panel p, where a trace sits at zero; y grows downwards, so positive
// values are drawn above it.
double mid(int p) { return kTop[p] + kHeight[p] / 2; }
double half(int p) { return kHeight[p] / 2; }
// Sample i lies i/256 of the graph width from the left edge, so sample 256 is the right edge; for
// example sampleX(128) = 87.15 + 4270.35 = 4357.5.
double sampleX(int i) { return kLeft + i / 256.0 * kGw; }

TEST_F(FpfTest, LoadSetsTheControlsAndShowsTheReferenceReadings) {
  EXPECT_EQ(host.kv, 1.0);
  EXPECT_EQ(host.ki, 0.8);
  EXPECT_EQ(host.phase, 0.3);
  EXPECT_EQ(toy.wave.CursorIndex, 160);
  EXPECT_TRUE(toy.GrabMeHint);
  EXPECT_FALSE(toy.TriangleDragging);

  // These are the reference readings at kv 1, ki 0.8 and phase 0.3: VoltAmps ≈ 229.81 × 0.98995 ≈
  // 227.5 and watts ≈ 227.5 × cos 0.3 ≈ 217.3, which the summary shows as 217W.
  EXPECT_NEAR(host.rmsVolts, 229.81, 0.01);
  EXPECT_NEAR(host.rmsAmps, 0.98995, 1e-4);
  EXPECT_EQ(host.angleText.text, "Amps phase angle = 17 degrees.");
  EXPECT_EQ(host.cosineText.text, "The cosine of 17 =  0.96.");
  EXPECT_NEAR(toy.cycle.VoltAmps, host.rmsVolts * host.rmsAmps, 1e-3);
  // Total watts come from the sampled cycle rather than the closed form, hence the half-watt
  // tolerance, while the sum of the positive and negative parts must match exactly.
  EXPECT_NEAR(toy.cycle.TotalWatts, host.rmsVolts * host.rmsAmps * std::cos(0.3), 0.5);
  EXPECT_FLOAT_EQ(toy.cycle.TotalWatts, toy.cycle.PositiveWatts - toy.cycle.NegativeWatts);

  // Summary: three lines stepping down and to the right.
  const DrawOp* pos = findText(g(), "Positive Watts = ");
  const DrawOp* neg = findText(g(), "Negative Watts = ");
  const DrawOp* tot = findText(g(), "Total Watts = ");
  ASSERT_TRUE(pos && neg && tot);
  EXPECT_EQ(pos->text, "Positive Watts = 218W");
  EXPECT_EQ(neg->text, "Negative Watts = 1W");
  EXPECT_EQ(tot->text, "Total Watts = 217W");
  EXPECT_EQ(pos->colour, colours::green);
  EXPECT_EQ(neg->colour, colours::red);
  EXPECT_EQ(tot->colour, colours::green);
  // Each summary line sits one 14-point line height below the one before and further right, and
  // the total line uses a 16-point font.
  const float line14 = RecordingBackend{}.lineHeight(pos->font);
  EXPECT_FLOAT_EQ(pos->x1, 0.05f * W);
  EXPECT_FLOAT_EQ(pos->y1, 0.85f * H);
  EXPECT_FLOAT_EQ(neg->x1, 0.3f * W);
  EXPECT_FLOAT_EQ(neg->y1, pos->y1 + line14);
  EXPECT_FLOAT_EQ(tot->x1, 0.5f * W);
  EXPECT_FLOAT_EQ(tot->y1, neg->y1 + line14);
  EXPECT_TRUE(pos->font.bold && tot->font.bold);
  EXPECT_EQ(pos->font.size, 14);
  EXPECT_EQ(tot->font.size, 16);

  // Cursor readouts at sample 160, the volts and amps below their points.
  for (const char* text : {"V-230", "A-0.65", "W+150"}) EXPECT_TRUE(findText(g(), text)) << text;
  EXPECT_NEAR(findText(g(), "V-230")->y1, toy.wave.CursorY[0], 1e-3);
  EXPECT_NEAR(findText(g(), "W+150")->y1, toy.wave.CursorY[2] - kPh / 10, 1e-2);
  EXPECT_NEAR(findText(g(), "A-0.65")->x1, sampleX(160) - 1.3 * kGw / 8, 1e-2);
}

TEST_F(FpfTest, PanelsTitlesAndTraceScale) {
  // With ki at 1 the amps trace reaches the full scale that the peak check below relies on.
  host.ki.setPosition(1.0);
  const auto boxes = g().boxes();
  ASSERT_EQ(boxes.size(), 3u);
  for (int p = 0; p < 3; ++p) {
    SCOPED_TRACE(p);
    EXPECT_NEAR(boxes[p].x1, kLeft, 1e-2);
    EXPECT_NEAR(boxes[p].x2, kLeft + kGw, 1e-2);
    EXPECT_NEAR(boxes[p].y1, kTop[p], 1e-2);
    EXPECT_NEAR(boxes[p].y2, kTop[p] + kHeight[p], 1e-2);
    EXPECT_EQ(boxes[p].colour, colours::black);
    EXPECT_TRUE(boxes[p].filled);
    EXPECT_EQ(boxes[p].fill, colours::black);
    // The first three lines drawn are the panels' grey centre lines, in panel order.
    const DrawOp centre = g().lines()[p];
    EXPECT_EQ(centre.colour, colours::grey);
    EXPECT_NEAR(centre.y1, mid(p), 1e-2);
    EXPECT_NEAR(centre.y2, mid(p), 1e-2);

    const DrawOp* title = findText(g(), p == 0 ? "Volts" : p == 1 ? "Amps" : "Watts");
    ASSERT_TRUE(title);
    EXPECT_NEAR(title->x1, kLeft + 0.01 * kGw, 1e-2);
    EXPECT_NEAR(title->y1, kTop[p] + 0.01 * kPh, 1e-2);
    EXPECT_EQ(title->colour, colours::grey);
    EXPECT_EQ(title->font.size, 12);
    EXPECT_TRUE(title->font.bold);
    EXPECT_EQ(title->font.name, toy.font.name);
  }
  // At kv = 1 and ki = 1 the volts and amps peaks fill 70 % of half a panel.
  for (int p = 0; p < 2; ++p) {
    float top = 1e9f;
    // The smallest y is the highest point the trace reaches.
    for (const DrawOp& s : traceSegments(p)) top = std::min(top, s.y2);
    EXPECT_NEAR(top, mid(p) - 0.7 * half(p), 0.5) << p;
  }
  // Segments join consecutive samples.
  const auto volts = traceSegments(0);
  // The 256 samples give 255 segments, from sample 1 to sample 256, and the volts trace ends back
  // on its centre line.
  ASSERT_EQ(volts.size(), 255u);
  EXPECT_NEAR(volts.front().x1, sampleX(1), 1e-2);
  EXPECT_NEAR(volts.back().x2, sampleX(256), 1e-2);
  EXPECT_NEAR(volts.back().y2, mid(0), 0.01);
  // Three centre lines, 255 segments per panel and two connectors of six lines:
  // volts times amps equals watts.
  const auto lines = g().lines();
  // That is 3 + 3 × 255 + 12 = 780 lines, the last twelve being the white connectors.
  ASSERT_EQ(lines.size(), 3u + 3 * 255 + 12);
  const std::vector<DrawOp> connectors(lines.end() - 12, lines.end());
  for (const DrawOp& l : connectors) {
    EXPECT_EQ(l.width, 2);
    EXPECT_EQ(l.colour, colours::white);
  }
  // The first connector leaves 0.1 kPh below the volts cursor point and the eighth ends 0.1 kPh
  // above the watts point; connectors 4 and 5 are vertical strokes kPh/10 long, and 10 and 11 are
  // horizontal.
  EXPECT_NEAR(connectors[0].x1, toy.wave.CursorX[0], 1e-3);
  EXPECT_NEAR(connectors[0].y1, toy.wave.CursorY[0] + 0.1 * kPh, 1e-2);
  EXPECT_NEAR(connectors[7].y2, toy.wave.CursorY[2] - 0.1 * kPh, 1e-2);
  for (int k : {4, 5}) EXPECT_NEAR(std::abs(connectors[k].y2 - connectors[k].y1), kPh / 10, 1e-2);
  for (int k : {10, 11}) EXPECT_EQ(connectors[k].y1, connectors[k].y2);
}

TEST_F(FpfTest, HeadOfTheSweepIsWideAndLightAndTheTailFades) {
  // One tick moves the sweep on by three samples, so 57 becomes 60.
  toy.wave.SweepIndex = 57;
  toy.TimerTick();  // head at sample 60
  ASSERT_EQ(toy.wave.SweepIndex, 60);
  ASSERT_GE(toy.cycle.WattSamples[60], 0);
  // Segment k ends at sample k + 2, so the segment reaching sample s is at index s − 2.
  const auto segmentTo = [&](int panel, int sample) { return traceSegments(panel)[sample - 2]; };

  const struct {
    int panel, sample, width;
    Colour colour;
  } cases[] = {
      {2, 60, 10, rgb(230, 255, 230)}, {1, 60, 10, rgb(255, 255, 230)},
      {0, 60, 10, colours::white},     {2, 59, 6, rgb(219, 255, 219)},
      {2, 61, 2, colours::green},      {0, 61, 2, colours::white},
  };
  // The head segment is 10 wide in a light tint of its panel's colour and the one before it 6 wide
  // in a darker tint; segments past the head are 2 wide in the plain colour.
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "panel " << c.panel << " sample " << c.sample);
    const DrawOp s = segmentTo(c.panel, c.sample);
    EXPECT_EQ(s.width, c.width);
    EXPECT_EQ(s.colour, c.colour);
    EXPECT_NEAR(s.x2, sampleX(c.sample), 1e-2);
  }

  // Far behind the head the watts trace is plain green or red by its sign.
  toy.wave.SweepIndex = 297;
  toy.TimerTick();
  ASSERT_LT(toy.cycle.WattSamples[130], 0);
  EXPECT_EQ(segmentTo(2, 130).colour, colours::red);
  EXPECT_EQ(segmentTo(2, 130).width, 2);
  EXPECT_EQ(segmentTo(2, 200).colour, colours::green);
  EXPECT_EQ(segmentTo(1, 200).colour, colours::yellow);
}

TEST_F(FpfTest, WattsAtCharacteristicPhaseAngles) {
  // At ±π all 228 watts are negative and at 0 all are positive; at ±π/2 equal positive and
  // negative halves of 72W cancel, so the total's colour is not checked there.
  const struct {
    double phase;
    const char *positive, *negative, *total;
    Colour totalColour;  // 0: either
    bool legs;           // VAR and watts legs in the triangle
  } cases[] = {
      {0, "Positive Watts = 228W", "Negative Watts = 0W", "Total Watts = 228W", colours::green, false},
      {3.14159, "Positive Watts = 0W", "Negative Watts = 228W", "Total Watts = -228W", colours::red, false},
      {-3.14159, "Positive Watts = 0W", "Negative Watts = 228W", "Total Watts = -228W", colours::red, false},
      {1.5708, "Positive Watts = 72W", "Negative Watts = 72W", "Total Watts = 0W", 0, true},
      {-1.5708, "Positive Watts = 72W", "Negative Watts = 72W", "Total Watts = 0W", 0, true},
      {0.3, "Positive Watts = 218W", "Negative Watts = 1W", "Total Watts = 217W", colours::green, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.phase);
    host.phase.setPosition(c.phase);
    EXPECT_EQ(findText(g(), "Positive")->text, c.positive);
    EXPECT_EQ(findText(g(), "Negative")->text, c.negative);
    const DrawOp* total = findText(g(), "Total");
    EXPECT_EQ(total->text, c.total);
    // A zero totalColour accepts either colour.
    if (c.totalColour) {
      EXPECT_EQ(total->colour, c.totalColour);
    }
    EXPECT_FLOAT_EQ(toy.cycle.TotalWatts, toy.cycle.PositiveWatts - toy.cycle.NegativeWatts);

    // Both legs are drawn in the ±π/2 and 0.3 cases and neither at 0 or ±π, where the triangle
    // lies flat on the watts axis.
    int legs = 0;
    for (const DrawOp& l : t().lines()) legs += l.colour == colours::magenta || l.colour == colours::blue;
    EXPECT_EQ(legs, c.legs ? 2 : 0);
  }
  // In phase, instantaneous power never dips below the centre line.
  host.phase.setPosition(0);
  for (const DrawOp& s : traceSegments(2)) EXPECT_LE(s.y2, mid(2) + 1e-2);
  EXPECT_EQ(toy.cycle.NegativeWatts, 0);
}

TEST_F(FpfTest, AngleAndCosineLabels) {
  // The angle is the phase in degrees, rounded: 0.3 rad ≈ 17.19° gives 17, and 2.5 rad ≈ 143.24°
  // gives 143 with cos ≈ −0.799 shown as "- 0.80"; a positive cosine has a blank where the minus
  // would go.
  const struct {
    double phase;
    const char *angle, *cosine;
  } cases[] = {
      {0.3, "Amps phase angle = 17 degrees.", "The cosine of 17 =  0.96."},
      {-0.3, "Amps phase angle = -17 degrees.", "The cosine of -17 =  0.96."},
      {0, "Amps phase angle = 0 degrees.", "The cosine of 0 =  1.00."},
      {2.5, "Amps phase angle = 143 degrees.", "The cosine of 143 = - 0.80."},
      {3.14159, "Amps phase angle = 180 degrees.", "The cosine of 180 = - 1.00."},
  };
  for (const auto& c : cases) {
    host.phase.setPosition(c.phase);
    EXPECT_EQ(host.angleText.text, c.angle);
    EXPECT_EQ(host.cosineText.text, c.cosine);
  }
  // Stored (translated) phrases are what gets shown.
  toy.phrases.ampsPhaseAngle = "Phasenwinkel = ";
  toy.phrases.degrees = "Grad.";
  toy.phrases.totalWatts = "Summe = ";
  toy.Recalculate();
  EXPECT_EQ(host.angleText.text, "Phasenwinkel = 180 Grad.");
  EXPECT_TRUE(findText(g(), "Summe = -228W"));
}

TEST_F(FpfTest, NoCurrentMeansAFlatTraceAndNoWatts) {
  // With no current the readouts show A0.00 and W  0, with no sign.
  host.ki.setPosition(0);
  for (const DrawOp& s : traceSegments(1)) EXPECT_NEAR(s.y2, mid(1), 1e-2);
  EXPECT_TRUE(findText(g(), "A0.00"));
  EXPECT_TRUE(findText(g(), "W  0"));
  EXPECT_EQ(findText(g(), "Positive")->text, "Positive Watts = 0W");
  EXPECT_EQ(findText(g(), "Negative")->text, "Negative Watts = 0W");
  EXPECT_EQ(findText(g(), "Total")->text, "Total Watts = 0W");
  EXPECT_EQ(host.rmsAmps, 0);
}

TEST_F(FpfTest, TimerTickOnlyAdvancesTheSweep) {
  // Samples are kept from before two ticks to show that a tick neither recomputes the cycle nor
  // touches the triangle.
  const auto volts = toy.cycle.VoltSamples;
  const auto watts = toy.cycle.WattSamples;
  const int triangleClears = t().clearCount;
  const int graphsClears = g().clearCount;
  const std::int16_t sweep = toy.wave.SweepIndex;
  toy.TimerTick();
  toy.TimerTick();
  EXPECT_EQ(toy.wave.SweepIndex, sweep + 6);
  EXPECT_EQ(toy.cycle.VoltSamples, volts);
  EXPECT_EQ(toy.cycle.WattSamples, watts);
  EXPECT_EQ(t().clearCount, triangleClears);
  // Each tick clears and refreshes the graphs once; the refresh check assumes that clears and
  // refreshes were equal before.
  EXPECT_EQ(g().clearCount, graphsClears + 2);
  EXPECT_EQ(g().refreshCount, graphsClears + 2);
}

TEST_F(FpfTest, CopyDrawsTheWatermarkOnlyIntoTheClipboardPicture) {
  const std::int16_t sweep = toy.wave.SweepIndex;
  const int refreshes = g().refreshCount;
  // Copy redraws the graphs with the watermark for the clipboard, then once more for the screen,
  // each redraw moving the sweep by three, and it turns ForClipboard off again afterwards.
  toy.Copy();
  EXPECT_EQ(host.log, (std::vector<std::string>{"clear", "graphs", "banner"}));
  EXPECT_EQ(host.refreshesAtClipboard, refreshes + 1);
  EXPECT_EQ(g().refreshCount, refreshes + 2);
  EXPECT_EQ(toy.wave.SweepIndex, sweep + 6);
  EXPECT_FALSE(toy.wave.ForClipboard);

  const auto& clip = host.clipboardTexts;
  EXPECT_NE(std::find(clip.begin(), clip.end(), kWatermark), clip.end());
  EXPECT_FALSE(findText(g(), kWatermark));
  // In the clipboard redraw the watermark comes before the panel titles.
  EXPECT_EQ(clip.front(), kWatermark);

  // Setting ForClipboard directly makes an ordinary tick draw the watermark on screen, so its
  // place and font can be checked.
  toy.wave.ForClipboard = true;
  toy.TimerTick();
  const DrawOp* mark = findText(g(), kWatermark);
  ASSERT_TRUE(mark);
  EXPECT_EQ(mark->colour, colours::watermarkGrey);
  EXPECT_EQ(mark->font.name, "Arial");
  EXPECT_EQ(mark->font.size, 14);
  EXPECT_FLOAT_EQ(mark->x1, 0.05f * W);
  EXPECT_FLOAT_EQ(mark->y1, 0.45f * H);
}

TEST_F(FpfTest, DraggingTheCursorRecalculatesAtEveryMove) {
  const float x160 = toy.wave.CursorX[0];
  EXPECT_NEAR(x160, sampleX(160), 1e-2);
  EXPECT_NEAR(toy.wave.GraphWidth, kGw, 1e-2);
  const int triangleClears = t().clearCount;

  // The window recalculates whenever the cursor asks for a redraw.
  auto move = [this](float x) {
    if (toy.cursor.dragTo(x, 0)) toy.Recalculate();
  };
  // A press 20 twips right of the cursor is close enough to grab it.
  EXPECT_TRUE(toy.cursor.grab(x160 + 20, 100));
  ASSERT_TRUE(toy.wave.CursorDragging);
  // An x of 100/256 of the graph width selects sample 100, and all three panel cursors move there.
  move(static_cast<float>(100 * kGw / 256));
  EXPECT_EQ(toy.wave.CursorIndex, 100);
  for (int p = 0; p < 3; ++p) EXPECT_NEAR(toy.wave.CursorX[p], sampleX(100), 1e-2);
  move(static_cast<float>(100.2 * kGw / 256));  // same index, redrawn anyway
  // Both moves redrew the triangle, even though the second kept index 100.
  EXPECT_EQ(t().clearCount, triangleClears + 2);
  // A far-left x is held at sample 1, and a NaN x leaves the index where it was.
  move(-1e30f);
  EXPECT_EQ(toy.wave.CursorIndex, 1);
  move(std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(toy.wave.CursorIndex, 1);
  toy.cursor.release();
  EXPECT_FALSE(toy.wave.CursorDragging);

  // A press five or more samples away starts nothing.
  EXPECT_FALSE(toy.cursor.grab(static_cast<float>(6.5 * kGw / 256), 0));
  EXPECT_FALSE(toy.wave.CursorDragging);
  const int clears = t().clearCount;
  move(static_cast<float>(50 * kGw / 256));
  EXPECT_EQ(toy.wave.CursorIndex, 1);
  EXPECT_EQ(t().clearCount, clears);
}

TEST_F(FpfTest, ReloadRestoresTheLoadStateButKeepsTheSweep) {
  // Load resets the cursor and the hint but only adds to the sweep: setting the phase, the current
  // and the load each redraw once, three samples each, so 100 becomes 109.
  toy.wave.SweepIndex = 100;
  toy.wave.CursorIndex = 30;
  toy.GrabMeHint = false;
  // A re-created window starts from the controls' initial positions.
  host.kv = 1.0;
  host.ki = 0.5;
  host.phase = 0;
  toy.Load();
  EXPECT_EQ(toy.wave.CursorIndex, 160);
  EXPECT_TRUE(toy.GrabMeHint);
  EXPECT_EQ(toy.wave.SweepIndex, 109);  // three redraws: phase, current, load
  EXPECT_EQ(host.angleText.text, "Amps phase angle = 17 degrees.");
}

TEST(FpfDetached, DoesNothingWithoutAWindow) {
  // With no bound window every call leaves the model untouched: nothing is sampled and the sweep
  // stays at 0.
  FundamentalPowerFlow toy;
  toy.Load();
  toy.Recalculate();
  toy.TimerTick();
  toy.Copy();
  EXPECT_FALSE(toy.triangleHandle.grab(0, 0));
  toy.triangleHandle.dragTo(0, 0);
  toy.triangleHandle.release();
  toy.TriangleDoubleClick();
  EXPECT_EQ(toy.wave.SweepIndex, 0);
  EXPECT_EQ(toy.cycle.VoltSamples[64], 0);

  FakeHost host;
  RecordingCanvas graphs(kGraphsWidth, kGraphsHeight), triangle(kTriangleSize, kTriangleSize);
  host.bind(toy, graphs, triangle);
  toy.Load();
  // After detach the surfaces still exist but are never cleared again, and the host log stays
  // empty.
  toy.detach();
  const int clears = graphs.record.clearCount + triangle.record.clearCount;
  toy.TimerTick();
  toy.Copy();
  toy.triangleHandle.dragTo(100, 100);
  EXPECT_EQ(graphs.record.clearCount + triangle.record.clearCount, clears);
  EXPECT_TRUE(host.log.empty());
}

}  // namespace
}  // namespace klarion::fpf::fpftest
