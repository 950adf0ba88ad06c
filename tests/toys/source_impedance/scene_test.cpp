#include "toys/source_impedance/scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "plot/recording_canvas.h"
#include "plot/trail.h"

namespace klarion::si {
namespace {

constexpr double W = kGraphsWidth, H = kGraphsHeight;
constexpr double kC = H * 0.95 * 0.45 / 3;

class SourceImpedanceScene : public ::testing::Test {
 protected:
  RecordingCanvas canvas{kGraphsWidth, kGraphsHeight};
  SweepCursorState state = NoCursor();
  Phrases phrases;
  Inputs in;

  const RecordingBackend& draw() {
    Result r;
    Compute(in, r);
    DrawGraphs(canvas, r, in.resonance, state, phrases);
    return canvas.record;
  }
  std::vector<DrawOp> linesIn(Colour colour) const {
    std::vector<DrawOp> out;
    for (const DrawOp& op : canvas.record.lines())
      if (op.colour == colour) out.push_back(op);
    return out;
  }
  const DrawOp* text(const std::string& t) const {
    for (const DrawOp& op : canvas.record.ops())
      if (op.kind == DrawOp::Kind::Text && op.text == t) return &op;
    return nullptr;
  }
};

TEST_F(SourceImpedanceScene, PanelsAndTheirFrames) {
  draw();
  const Layout l = Layout::forSurface(kGraphsWidth, kGraphsHeight);
  EXPECT_FLOAT_EQ(l.c, static_cast<float>(kC));
  const auto boxes = canvas.record.boxes();
  ASSERT_EQ(boxes.size(), 3u + 4u);  // R, L and load, then the panels
  struct Expect {
    double x1, x2, y1, y2;
    Colour border;
  };
  const double w1 = 0.52 * W;
  const Expect panels[4] = {
      {0.72 * W, 0.98 * W, 2.3 * kC, 3.7 * kC, colours::black},
      {0.2 * W + 0.25 * w1, 0.72 * W - 0.05 * w1, 2.7 * kC, 5.7 * kC, colours::grey},
      {0.72 * W, 0.98 * W, 3.7 * kC, 5.5 * kC, colours::black},
      {0.02 * W, 0.28 * W, 3.7 * kC, 5.5 * kC, colours::black},
  };
  for (int p = 0; p < 4; ++p) {
    SCOPED_TRACE(p);
    const DrawOp& b = boxes[3 + p];
    EXPECT_NEAR(b.x1, panels[p].x1, 0.01);
    EXPECT_NEAR(b.x2, panels[p].x2, 0.01);
    EXPECT_NEAR(b.y1, panels[p].y1, 0.01);
    EXPECT_NEAR(b.y2, panels[p].y2, 0.01);
    EXPECT_EQ(b.colour, panels[p].border);
    EXPECT_TRUE(b.filled);
    EXPECT_EQ(b.fill, colours::black);
  }
  // Grey centre lines across panels 0, 2 and 3 only.
  int centres = 0;
  for (const DrawOp& op : linesIn(colours::grey))
    for (int p : {0, 2, 3}) {
      const PanelRect& r = l.panel[p];
      if (op.y1 == op.y2 && std::abs(op.y1 - (r.top + r.bottom) / 2) < 0.01 && op.x1 == r.left &&
          op.x2 == r.right)
        ++centres;
    }
  EXPECT_EQ(centres, 3);
}

TEST_F(SourceImpedanceScene, SketchDrawsTheCapacitorOnlyWithResonance) {
  draw();
  const std::size_t without = linesIn(colours::grey).size();
  const DrawOp* r = text("     R");
  const DrawOp* l = text("     L");
  const DrawOp* load = text("Load");
  ASSERT_TRUE(r && l && load);
  const double x0 = 0.13 * W + 120, y0 = 0.15 * H + 300;
  EXPECT_NEAR(r->x1, x0 + 5.21 * 400, 0.01);
  EXPECT_NEAR(r->y1, y0 - 0.27 * 400, 0.01);
  EXPECT_NEAR(l->x1, x0 + 9.61 * 400, 0.01);
  EXPECT_NEAR(load->x1, x0 + 14.12 * 400 + 500, 0.01);
  EXPECT_NEAR(load->y1, y0 - 0.36 * 400, 0.01);
  for (const DrawOp* t : {r, l, load}) {
    EXPECT_FALSE(t->font.bold);
    EXPECT_EQ(t->font.size, 10);
    EXPECT_EQ(t->colour, colours::grey);
  }
  // The source: 39 segments on the circle of radius 400, a 20-segment sine inside.
  int onCircle = 0, inside = 0;
  for (const DrawOp& op : linesIn(colours::grey)) {
    if (op.x1 == op.x2 && op.y1 == op.y2) continue;  // the shared circle starts on its first vertex
    const double d1 = std::hypot(op.x1 - x0, op.y1 - y0), d2 = std::hypot(op.x2 - x0, op.y2 - y0);
    if (std::abs(d1 - 400) < 0.1 && std::abs(d2 - 400) < 0.1) ++onCircle;
    if (d1 <= 240.1 && d2 <= 240.1) ++inside;
    EXPECT_EQ(op.width, 2);
  }
  EXPECT_EQ(onCircle, 39);
  EXPECT_EQ(inside, 20);

  in.resonance = true;
  draw();
  // A dot of 10 points (9 segments after the shared circle's zero-length start), two leads, two plates.
  EXPECT_EQ(linesIn(colours::grey).size(), without + 1 + 9 + 4);
}

TEST_F(SourceImpedanceScene, LabelsAreBoldStoredPhrasesAndTheWatermarkOnlyForTheClipboard) {
  phrases.frequency = "Frecuencia";
  draw();
  const Layout l = Layout::forSurface(kGraphsWidth, kGraphsHeight);
  const DrawOp* amps = text("Amps");
  ASSERT_TRUE(amps);
  EXPECT_EQ(amps->colour, kCurrentBlue);
  EXPECT_EQ(amps->font.size, 12);
  EXPECT_TRUE(amps->font.bold);
  EXPECT_NEAR(amps->x1, l.panel[0].left - 0.05 * l.panel[0].width(), 0.01);
  EXPECT_NEAR(amps->y1, l.panel[0].top + 0.7 * kC, 0.01);
  const DrawOp* freq = text("Frecuencia");
  ASSERT_TRUE(freq);
  EXPECT_EQ(freq->colour, colours::grey);
  EXPECT_EQ(freq->font.size, 10);
  EXPECT_TRUE(freq->font.bold);
  const std::vector<std::string> want = {"Amps", "Volts", "Volts", "Source Impedance", "log",
                                         "Impedance", "Magnitude", "(in ohms)", "Frecuencia", "DC",
                                         "23rd harmonic"};
  auto texts = canvas.record.texts();
  texts.erase(texts.begin(), texts.begin() + 3);  // the sketch's R, L and Load
  EXPECT_EQ(texts, want);
  EXPECT_FALSE(text(kWatermark));

  state.ForClipboard = true;
  draw();
  const DrawOp* mark = text(kWatermark);
  ASSERT_TRUE(mark);
  EXPECT_EQ(mark->colour, rgb(24, 24, 24));
  EXPECT_EQ(mark->font.name, "Arial");
  EXPECT_EQ(mark->font.size, 14);
  EXPECT_NEAR(mark->x1, 0.1 * W, 0.01);
  EXPECT_NEAR(mark->y1, 0.74 * H, 0.01);
}

TEST_F(SourceImpedanceScene, ImpedanceCurveIsLogarithmicAndRaisedToTheBottom) {
  draw();
  const Layout l = Layout::forSurface(kGraphsWidth, kGraphsHeight);
  auto red = linesIn(colours::red);
  ASSERT_EQ(red.size(), 255u);
  const PanelRect& p = l.panel[1];
  EXPECT_NEAR(red.front().x1, p.left + 0.25 * p.width() + p.width() * 0.7 / 256, 0.01);
  EXPECT_NEAR(red.back().x2, p.right - 0.05 * p.width(), 0.01);
  EXPECT_NEAR(red.front().y1, p.bottom + kC * (-std::log(0.3) - 4) * 0.5, 0.01);
  for (const DrawOp& op : red) EXPECT_EQ(op.width, 2);

  // Table of values against their height: e^-4 and below lie on the bottom, e^2 at the top.
  struct Case {
    float z;
    double y;
  };
  for (const Case c : {Case{0.001f, p.bottom}, Case{std::exp(-4.0f), p.bottom},
                       Case{std::exp(2.0f), p.top}, Case{std::exp(3.0f), p.top - 0.5 * kC}})
    EXPECT_NEAR(ImpedanceY(l, c.z), c.y, 0.05) << c.z;

  in.resistive = in.inductive = 0;
  draw();
  for (const DrawOp& op : linesIn(colours::red)) ASSERT_EQ(op.y1, p.bottom);
}

TEST_F(SourceImpedanceScene, WaveformsCarryTheSweepAndScale) {
  state.SweepIndex = 97;  // the head is at 100 after this redraw
  draw();
  EXPECT_EQ(state.SweepIndex, 100);
  const Layout l = Layout::forSurface(kGraphsWidth, kGraphsHeight);
  // Every sample draws current, load voltage and source voltage in this order.
  std::vector<DrawOp> traces;
  for (const DrawOp& op : canvas.record.lines())
    if (op.colour != colours::grey && op.colour != colours::red) traces.push_back(op);
  ASSERT_EQ(traces.size(), 3u * 255);
  const DrawOp& head = traces[3 * (100 - 2)];
  EXPECT_EQ(head.width, 10);
  EXPECT_EQ(head.colour, TrailColor(100, 100, kCurrentBlue));
  EXPECT_EQ(traces[3 * (100 - 2) + 2].colour, TrailColor(100, 100, colours::yellow));
  EXPECT_EQ(traces[3 * (200 - 2)].width, 2);  // ahead of the head: base width and colour
  EXPECT_EQ(traces[3 * (200 - 2)].colour, kCurrentBlue);

  Result r;
  Compute(in, r);
  const PanelRect& p2 = l.panel[2];
  const int s = 40;
  const DrawOp& v = traces[3 * (s - 2) + 1];
  EXPECT_NEAR(v.x2, p2.left + p2.width() * s / 256, 0.01);
  EXPECT_FLOAT_EQ(v.y2, TraceY(p2, static_cast<float>(450.0 * r.wave.V[s])));
  // A current of 100 moves the trace by 0.2154 of the half-height, a voltage of 1 by 0.969.
  const PanelRect& p0 = l.panel[0];
  EXPECT_NEAR((p0.top + p0.height() / 2 - TraceY(p0, 100)) / (p0.height() / 2), 0.2154, 1e-4);
  EXPECT_NEAR((p2.top + p2.height() / 2 - TraceY(p2, 450)) / (p2.height() / 2), 0.969, 1e-3);

  in.loadSize = 0;
  draw();
  const float mid0 = static_cast<float>(p0.top + p0.height() / 2.0);
  int flat = 0;
  for (const DrawOp& op : canvas.record.lines()) {
    const bool trace = op.colour != colours::grey && op.colour != colours::red;
    if (trace && op.x1 >= p0.left && op.y1 < p0.bottom) {
      ASSERT_FLOAT_EQ(op.y2, mid0);
      ++flat;
    }
  }
  EXPECT_EQ(flat, 255);
}

}  // namespace
}  // namespace klarion::si
