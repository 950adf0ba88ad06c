#include "toys/sequence_vectors/scene.h"

#include <algorithm>
#include <cmath>

#include "plot/number_pattern.h"
#include "base/numeric.h"
#include "plot/shapes.h"
#include "plot/waveform.h"

namespace klarion::seqv {

std::span<const Phrase<Phrases>> Phrases::table() {
  static const Phrase<Phrases> t[] = {
      {&Phrases::positive, "Positive sequence"},
      {&Phrases::orderRYB, "Red - Yellow - Blue"},
      {&Phrases::negative, "Negative sequence"},
      {&Phrases::orderRBY, "Red - Blue - Yellow"},
      {&Phrases::zero, "Zero sequence"},
      {&Phrases::vectorSum, "Vector sum"},
      {&Phrases::neutral, "Fundamental neutral"},
      {&Phrases::pause, "Pause"},
      {&Phrases::rotate, "Rotate"},
      {&Phrases::showSum, "Show Vector Sum"},
      {&Phrases::hideSum, "Hide Vector Sum"},
      {&Phrases::grabMe, "Grab me!"},
  };
  return t;
}

namespace {
constexpr Colour kPhase[3] = {colours::red, colours::yellow, colours::blue};
constexpr double kBarbInner = 0.15707963;  // pi / 20
constexpr double kBarbOuter = 0.44879895;  // pi / 7

// A label beside a point: on the point's other side, or else moved up or down
// off the text in its way, when its own place would cover another text.
void printBeside(Canvas& c, float pointX, float x, float y, const std::string& text) {
  const LabelPlace at = PlaceLabel(c, pointX, {x, y}, c.textExtent(text), 2 * c.lineHeight(), true);
  PrintAt(c, at.x, at.y, text);
}

// A diagram's heading at (x, y), or, where a long neighbouring heading is in
// the way, just above or below it, at most 600 twips off.
void printClear(Canvas& c, float x, float y, const std::string& text) {
  const TextExtent e = c.textExtent(text);
  // Mirrored about its own middle, a place stays where it is: only up or down.
  const LabelPlace at = PlaceLabel(c, x + e.width / 2, {x, y}, e, 600);
  PrintAt(c, at.x, at.y, text);
}

void frame(Canvas& c, float x1, float y1, float x2, float y2) {
  c.drawWidth = 2;
  c.foreColour = colours::grey;
  c.line(x1, y1, x2, y1);
  c.line(x2, y1, x2, y2);
  c.line(x2, y2, x1, y2);
  c.line(x1, y2, x1, y1);
}
}  // namespace

std::array<Point, 4> DiagramCentres(float W, float H) {
  const float top = single(0.3 * H);
  return {Point{single(0.2 * W), top}, Point{single(0.5 * W), top}, Point{single(0.8 * W), top},
          Point{single(0.5 * W), single(0.7 * H)}};
}

std::array<Segment, 5> ArrowSegments(float x, float y, float L, float angle) {
  const Point s{x, y};
  const Point e = Advance(s, L, angle);
  const double h = std::max(0.05 * L, 70.0);
  const double back = angle + kPi;
  const Point p1 = Advance(e, h, back - kBarbInner);
  const Point p2 = Advance(p1, h, back - kBarbOuter);
  const Point p3 = Advance(e, h, back + kBarbInner);
  const Point p4 = Advance(p3, h, back + kBarbOuter);
  return {Segment{s, e}, Segment{e, p1}, Segment{p1, p2}, Segment{e, p3}, Segment{p3, p4}};
}

void DrawVector(Canvas& c, float x, float y, float L, float angle, Colour colour, int width) {
  c.drawWidth = width;
  c.foreColour = colour;
  for (const Segment& s : ArrowSegments(x, y, L, angle)) c.line(s.a.x, s.a.y, s.b.x, s.b.y);
}

float WrapToFullTurn(float angle) {
  if (!std::isfinite(angle)) return 0;
  double x = angle;
  if (std::abs(x) > 1000) x = std::fmod(x, kTurn);
  while (x < 0) x = single(x + kTurn);
  while (x > 6.2831855f) x = single(x - kTurn);
  return single(x);
}

void DrawWaveform(Canvas& c, float x0, float y0, float phase, Colour colour, float a, float g) {
  c.foreColour = colour;
  c.drawWidth = 2;
  const double amp = static_cast<double>(g) * a;
  float px = x0, py = single(y0 - amp * std::sin(static_cast<double>(phase)));
  for (int n = 0; n <= 96; ++n) {
    const double t1 = (n + 1) * kWaveStep;
    const float x = single(x0 + g * t1), y = single(y0 - amp * std::sin(t1 + phase));
    c.line(px, py, x, y);
    px = x;
    py = y;
  }
}

void DrawVectors(Canvas& c, const Model& m, const View& v, const Phrases& p,
                 std::array<Point, 3>& tips) {
  const float W = c.width(), H = c.height();
  c.clear();
  if (v.copyMode) {
    c.foreColour = colours::watermarkGrey;
    c.currentX = single(0.05 * W);
    c.currentY = single(0.5 * H);
    c.font.size = 18;
    c.print(kWatermark);
    c.printed.pop_back();  // the faint watermark lies under everything; labels need not avoid it
  }
  const float g = 150;
  const auto centres = DiagramCentres(W, H);
  const ComponentAngles angles = AnglesFor(m, v.negativeConcept, v.z);
  const std::array<float, 3>* sets[3] = {&angles.positive, &angles.negative, &angles.zeroDiagram};
  const float lengths[3] = {m.L1, m.L2, m.L0};
  struct Caption {
    const std::string* text;
    float dx, dy, size;
  };
  const Caption titles[3] = {{&p.positive, -1300, -1450, 11}, {&p.negative, -1350, -1900, 11},
                             {&p.zero, -1200, -1450, 11}};
  const Caption subtitles[3] = {{&p.orderRYB, -1100, -1200, 9}, {&p.orderRBY, -950, -1650, 9},
                                {nullptr, 0, 0, 0}};
  for (int s = 0; s < 3; ++s) {
    const Point ctr = centres[s];
    c.foreColour = v.highlight[s] ? colours::white : colours::grey;
    c.font.bold = true;
    c.font.size = titles[s].size;
    printClear(c, ctr.x + titles[s].dx, ctr.y + titles[s].dy, *titles[s].text);
    if (const Caption& sub = subtitles[s]; sub.text) {
      // Starts no higher than the title's box ends, which a larger font's
      // box would otherwise reach into.
      c.font.size = sub.size;
      printClear(c, ctr.x + sub.dx, std::max(ctr.y + sub.dy, c.printed.back().bottom), *sub.text);
    }
    const int width = v.highlight[s] ? 4 : 2;
    const float x0 = single(ctr.x - 3.3 * g), y0 = ctr.y + 1500;
    for (int k = 0; k < 3; ++k) {
      const float alpha = (*sets[s])[k];
      DrawVector(c, ctr.x, ctr.y, lengths[s], alpha, kPhase[k], width);
      DrawWaveform(c, x0, y0, WrapToFullTurn(-alpha), kPhase[k], single(lengths[s] / 363.0), g);
    }
    DrawCircle(c, ctr.x, ctr.y, kDiagramRadius, colours::grey, 2);
    frame(c, x0, single(y0 - 2.5 * g), single(ctr.x + 6.25 * g), single(y0 + 2.5 * g));
  }
  if (v.showSum) DrawVectorSum(c, m, v, p, tips);
  c.refresh();
}

void DrawVectorSum(Canvas& c, const Model& m, const View& v, const Phrases& p,
                   std::array<Point, 3>& tips) {
  const Point ctr = DiagramCentres(c.width(), c.height())[3];
  c.foreColour = colours::grey;
  c.font.bold = true;
  c.font.size = 16;
  PrintAt(c, ctr.x - 900, ctr.y + 1000, p.vectorSum);

  const PhaseSet set = SynthesizePhases(m, v.negativeConcept, ctr);
  const ComponentAngles angles = AnglesFor(m, v.negativeConcept, v.z);
  const std::array<float, 3>* comps[3] = {&angles.positive, &angles.negative, &angles.zero};
  const float lengths[3] = {m.L1, m.L2, m.L0};
  const float g = 250;
  for (int k = 0; k < 3; ++k) {
    for (int s = 0; s < 3; ++s) {
      const Point from = set.chain[k][s];
      DrawVector(c, from.x, from.y, lengths[s], (*comps[s])[k],
                 v.highlight[s] ? colours::white : kPhase[k], v.highlight[s] ? 3 : 2);
    }
    const Point tip = set.tip[k];
    tips[k] = tip;
    if (v.paused) {
      DrawCircle(c, tip.x, tip.y, 100, colours::white, 1);
      c.foreColour = colours::grey;
      c.font.size = 8;
      c.font.bold = false;
      const std::string label =
          v.grabHint ? p.grabMe
                     : "  " + FormatNumber(LabelMagnitude(set.R[k]), "0.00") + ", " +
                           FormatNumber(LabelDegrees(set.phi[k]), "##0 deg");
      printBeside(c, tip.x, tip.x + 70, tip.y, label);
    }
    DrawVector(c, ctr.x, ctr.y, set.R[k], set.phi[k], kPhase[k], 6);
    DrawWaveform(c, ctr.x + 1600, ctr.y, WrapToFullTurn(-set.phi[k]), kPhase[k],
                 single(set.R[k] / 363.0), g);
  }
  DrawCircle(c, ctr.x, ctr.y, kDiagramRadius, colours::grey, 2);
  frame(c, ctr.x + 1600, single(ctr.y - 2.5 * g), ctr.x + 4000, single(ctr.y + 2.5 * g));
  if (v.showNeutral) {
    const Neutral n = FundamentalNeutral(set.tip, ctr);
    DrawVector(c, ctr.x, ctr.y, n.length, n.angle, colours::grey, 6);
    const Point end = Advance(ctr, n.length, n.angle);
    c.foreColour = colours::grey;
    c.font.size = 8;
    c.font.bold = false;
    printBeside(c, end.x, end.x + 70, end.y, p.neutral);
  }
}

}  // namespace klarion::seqv
