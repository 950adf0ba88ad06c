#include "toys/voltage_sag/graphs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "plot/recording_canvas.h"
#include "plot/trail.h"

namespace klarion::sag {
namespace {

constexpr float W = kGraphsWidth, H = kGraphsHeight, L = 120, T = 300, r = 400;
constexpr Colour kGrey = rgb(192, 192, 192);

struct Surface {
  SupplyTraces traces;
  Phrases phrases;
  GraphScene in;
  RecordingCanvas c{W, H};
  std::int16_t sweep = 0;
  Surface() {
    RunSupplySimulation(in.supply, DefaultDip(), traces);
    in.traces = &traces;
    in.phrases = &phrases;
  }
  // One animation step: the head moves on, then the surface is drawn.
  const RecordingBackend& draw() {
    AdvanceSagSweep(sweep);
    DrawGraphs(c, in, sweep);
    return c.record;
  }
};

const DrawOp* findText(const RecordingBackend& rec, const std::string& text) {
  for (const DrawOp& op : rec.ops())
    if (op.kind == DrawOp::Kind::Text && op.text == text) return &op;
  return nullptr;
}

int countText(const RecordingBackend& rec, const std::string& text) {
  const auto texts = rec.texts();
  return static_cast<int>(std::count(texts.begin(), texts.end(), text));
}

int count(const std::vector<DrawOp>& ops, Colour colour, int width) {
  return static_cast<int>(std::count_if(ops.begin(), ops.end(), [&](const DrawOp& o) {
    return o.colour == colour && o.width == width;
  }));
}

// Diode bars: vertical lines 150 twips tall.
int diodeBars(const RecordingBackend& rec) {
  int n = 0;
  for (const DrawOp& l : rec.lines())
    n += l.x1 == l.x2 && std::fabs(std::fabs(l.y2 - l.y1) - 150) < 1e-2 && l.colour == kGrey;
  return n;
}

TEST(SagGraphs, PrimitivesFollowTheirDefinitions) {
  RecordingCanvas c(W, H);
  DrawArc(c, 1000, 1000, 100, 0, 3.14159, 3, colours::red, 2);
  auto lines = c.record.lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NEAR(lines[0].x1, 1100, 1e-3);
  EXPECT_NEAR(lines[0].x2, 1000, 1e-2);
  EXPECT_NEAR(lines[0].y2, 900, 1e-2);  // y up: the arc's middle point lies above
  EXPECT_NEAR(lines[1].x2, 900, 1e-2);

  RecordingCanvas d(W, H);
  DrawDiode(d, 1000, 2000, 500);
  lines = d.record.lines();
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_FLOAT_EQ(lines[0].x2, 1410);  // wire to the near side of the symbol
  EXPECT_FLOAT_EQ(lines[1].x1, 1590);
  EXPECT_EQ(diodeBars(d.record), 2);
  // Pointing towards v: the triangle's tip is on the far side.
  EXPECT_FLOAT_EQ(lines[3].x2, 1590);
  EXPECT_FLOAT_EQ(lines[3].y2, 500);
  RecordingCanvas e(W, H);
  DrawDiode(e, 2000, 1000, 500);
  EXPECT_FLOAT_EQ(e.record.lines()[3].x2, 1410);

  RecordingCanvas s(W, H);
  DrawSineSymbol(s, 1000, 1000, 480, kGrey, 2);
  lines = s.record.lines();
  ASSERT_EQ(lines.size(), 20u);
  EXPECT_FLOAT_EQ(lines[0].x1, 760);
  EXPECT_FLOAT_EQ(lines[0].y2, 1000);  // the first segment is flat
  EXPECT_NEAR(lines[19].x2, 1240, 1e-3);
  EXPECT_NEAR(lines[19].y2, 1000, 1e-2);
  EXPECT_NEAR(lines[5].y2, 1000 - 0.4 * 480 * std::sin(5 * 6.28318 / 19), 1e-2);
}

TEST(SagGraphs, DiagramShowsTheValuesSinglePhase) {
  Surface s;
  const RecordingBackend& rec = s.draw();
  const DrawOp* ohms = findText(rec, "0.5 ohms");
  ASSERT_TRUE(ohms);
  EXPECT_EQ(countText(rec, "0.5 ohms"), 2);
  const float x0 = 0.05f * W + L, y0 = 0.15f * H + T;
  EXPECT_NEAR(ohms->x1, x0 + 2.21 * r, 1e-2);
  EXPECT_NEAR(ohms->y1, y0 - 1.7 * r - 0.27 * r, 1e-2);
  EXPECT_FALSE(ohms->font.bold);
  EXPECT_EQ(ohms->font.size, 8);
  for (const char* t : {"1000 uF", "Voltage Regulator", "(efficiency = 85%)", "Load", "(1000 Watts)",
                        "Volts", "Amps", "Volts - capacitor", "Volts - regulated", "Zero volts"})
    EXPECT_TRUE(findText(rec, t)) << t;
  EXPECT_FALSE(findText(rec, kCaption));
  EXPECT_EQ(rec.boxes().size(), 4u);  // two impedances, regulator, load
  EXPECT_EQ(diodeBars(rec), 8);       // four diodes
  EXPECT_EQ(count(rec.lines(), colours::yellow, 4), 0);
  EXPECT_EQ(count(rec.lines(), colours::blue, 4), 0);

  // Load box corners from the positive bus.
  const float xp = x0 + 4.35f * r + 1500, yPos = y0 - 2.2f * r;
  const DrawOp load = rec.boxes()[3];
  EXPECT_NEAR(load.x1, xp + 7.5 * r, 1e-2);
  EXPECT_NEAR(load.y1, yPos - 0.8 * r, 1e-2);
  EXPECT_NEAR(load.x2, xp + 10.5 * r, 1e-2);
  EXPECT_NEAR(load.y2, yPos + 3.2 * r, 1e-2);
  EXPECT_EQ(load.colour, kGrey);
  EXPECT_EQ(load.width, 2);
}

TEST(SagGraphs, ThreePhaseAddsALeadARowAndTwoTraces) {
  Surface s;
  s.in.supply.supply = SupplyType::ThreePhase;
  s.in.supply.load = 3300;
  s.in.supply.capacitance = 4.7f;
  const RecordingBackend& rec = s.draw();
  EXPECT_EQ(countText(rec, "0.5 ohms"), 3);
  EXPECT_TRUE(findText(rec, "(3300 Watts)"));
  EXPECT_TRUE(findText(rec, "4.7 uF"));
  EXPECT_EQ(rec.boxes().size(), 5u);
  EXPECT_EQ(diodeBars(rec), 12);
  EXPECT_EQ(count(rec.lines(), colours::yellow, 4), 1);  // phase wire of row 2
  EXPECT_EQ(count(rec.lines(), colours::blue, 4), 1);
  // Va, Vb, Vc, Ia, Vcap and Vreg: 545 segments each.
  int traceSegments = 0;
  for (Colour c : {colours::red, colours::yellow, colours::blue, colours::orange, colours::magenta,
                   kCyan})
    traceSegments += count(rec.lines(), c, 2);
  EXPECT_GT(traceSegments, 6 * 545 - 6 * 40);
}

TEST(SagGraphs, HighlightsDrawTheirElementWhiteAndWide) {
  Surface s;
  const int normalWhite = count(s.draw().lines(), colours::white, 4);
  EXPECT_EQ(normalWhite, 0);
  s.in.highlights.capacitor = true;
  const RecordingBackend& rec = s.draw();
  EXPECT_EQ(count(rec.lines(), colours::white, 4), 3 + 14);  // two leads, plate, curved plate
  EXPECT_EQ(findText(rec, "1000 uF")->colour, colours::white);
  EXPECT_EQ(findText(rec, "Load")->colour, kGrey);

  s.in.highlights = {};
  s.in.highlights.sourceImpedance = true;
  const RecordingBackend& rec2 = s.draw();
  const DrawOp* ohms = findText(rec2, "0.5 ohms");
  EXPECT_TRUE(ohms->font.bold);
  EXPECT_EQ(ohms->colour, colours::white);
  EXPECT_EQ(rec2.boxes()[0].width, 4);
  EXPECT_FALSE(findText(rec2, "Voltage Regulator")->font.bold);

  s.in.highlights = {false, false, true, true};
  const RecordingBackend& rec3 = s.draw();
  EXPECT_EQ(rec3.boxes()[2].colour, colours::white);
  EXPECT_EQ(rec3.boxes()[3].colour, colours::white);
  EXPECT_EQ(rec3.boxes()[0].colour, kGrey);
}

TEST(SagGraphs, SweepRunsFrom480To1122) {
  std::int16_t s = 0;
  AdvanceSagSweep(s);
  EXPECT_EQ(s, 480);
  s = 1116;
  AdvanceSagSweep(s);
  EXPECT_EQ(s, 1122);
  AdvanceSagSweep(s);
  EXPECT_EQ(s, 480);
  s = 1118;
  AdvanceSagSweep(s);
  EXPECT_EQ(s, 1124);
  s = -5;
  AdvanceSagSweep(s);
  EXPECT_EQ(s, 480);
}

TEST(SagGraphs, TracesScaleAndFadeBehindTheHead) {
  Surface s;
  s.sweep = 1116;  // the head at 1122: ages from 98 to 642
  const RecordingBackend& rec = s.draw();
  std::vector<DrawOp> va;
  // Va follows the label "Volts".
  const auto& ops = rec.ops();
  auto it = std::find_if(ops.begin(), ops.end(), [](const DrawOp& o) { return o.text == "Volts"; });
  ASSERT_NE(it, ops.end());
  for (++it; it != ops.end() && va.size() < 545; ++it) va.push_back(*it);
  ASSERT_EQ(va.size(), 545u);
  const float xL = 0.05f * W + L, yb = 0.4f * H + T;
  const double dx = (0.9 * W) / 544, h = 0.1 * H;
  EXPECT_NEAR(va[0].x1, xL, 1e-2);
  EXPECT_NEAR(va[0].y1, yb - h / 339.36 * s.traces.Va[479], 1e-2);
  EXPECT_NEAR(va[98].x2, xL + 99 * dx, 1e-2);
  EXPECT_NEAR(va[98].y2, yb - h / 339.36 * s.traces.Va[578], 1e-2);
  // Segment k has age 1122 - k: 600 or more is lightened by 1.05, 100..599 is not.
  EXPECT_EQ(va[0].colour, LightenColor(colours::red, 1.05f));  // age 642
  EXPECT_EQ(va[1122 - 600 - 480].colour, LightenColor(colours::red, 1.05f));
  EXPECT_EQ(va[1122 - 599 - 480].colour, colours::red);
  EXPECT_EQ(va[1024 - 480].colour, LightenColor(colours::red, 1.15f));  // age 98
  EXPECT_EQ(va[544].width, 2);
  EXPECT_NE(LightenColor(colours::red, 1.05f), colours::red);

  // A head within the samples: 10 pixels wide and nearly white.
  s.sweep = 594;
  const RecordingBackend& rec2 = s.draw();
  int heads = 0;
  for (const DrawOp& l : rec2.lines()) {
    if (l.width != 10) continue;
    ++heads;
    EXPECT_NEAR(l.x2, xL + (600 - 479) * dx, 1e-2);
  }
  EXPECT_EQ(heads, 4);  // Va, Ia, Vcap, Vreg
}

TEST(SagGraphs, LabelsAndTheCopyCaption) {
  Surface s;
  s.in.forClipboard = true;
  s.in.fontName = "Tahoma";
  const RecordingBackend& rec = s.draw();
  const DrawOp* caption = findText(rec, kCaption);
  ASSERT_TRUE(caption);
  EXPECT_EQ(rec.textOps()[0].text, kCaption);
  EXPECT_FLOAT_EQ(caption->x1, 0.1f * W);
  EXPECT_FLOAT_EQ(caption->y1, 0.74f * H);
  EXPECT_EQ(caption->colour, rgb(24, 24, 24));
  EXPECT_EQ(caption->font.name, "Arial");
  EXPECT_EQ(caption->font.size, 14);

  const float xL = 0.05f * W + L, h = 0.1f * H;
  const struct { const char* text; float yb, f; Colour colour; float size; } labels[] = {
      {"Volts", 0.4f, 0.4f, kGrey, 10},           {"Amps", 0.6f, 0.4f, colours::orange, 10},
      {"Volts - capacitor", 0.9f, 1.8f, colours::magenta, 10}, {"Volts - regulated", 0.9f, 1.1f, kCyan, 10},
      {"Zero volts", 0.9f, 0.3f, kGrey, 8}};
  for (const auto& l : labels) {
    SCOPED_TRACE(l.text);
    const DrawOp* op = findText(rec, l.text);
    ASSERT_TRUE(op);
    EXPECT_NEAR(op->x1, xL, 1e-2);
    EXPECT_NEAR(op->y1, l.yb * H + T - l.f * h, 0.05);
    EXPECT_EQ(op->colour, l.colour);
    EXPECT_TRUE(op->font.bold);
    EXPECT_EQ(op->font.size, l.size);
    EXPECT_EQ(op->font.name, "Tahoma");
  }
  EXPECT_FALSE(findText(rec, "Load")->font.bold);

  s.phrases.ohms = "Ohm";
  s.phrases.watts = "Watt)";
  s.in.forClipboard = false;
  const RecordingBackend& rec2 = s.draw();
  EXPECT_TRUE(findText(rec2, "0.5 Ohm"));
  EXPECT_TRUE(findText(rec2, "(1000 Watt)"));
  EXPECT_FALSE(findText(rec2, kCaption));
}

}  // namespace
}  // namespace klarion::sag
