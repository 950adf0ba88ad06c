#include "toys/harmonic_sequence/scene.h"

#include "base/numeric.h"

namespace klarion::hseq {

std::span<const Phrase<Phrases>> Phrases::table() {
  static const Phrase<Phrases> t[] = {
      {&Phrases::fundamental, "3-phase fundamental"},
      {&Phrases::harmonics, "3-phase balanced harmonics"},
      {&Phrases::positive, "Positive sequence harmonic"},
      {&Phrases::negative, "Negative sequence harmonic"},
      {&Phrases::zero, "Zero sequence harmonic"},
      {&Phrases::orderRYB, "Red - Yellow - Blue"},
      {&Phrases::orderRBY, "Red - Blue - Yellow"},
  };
  return t;
}

void DrawGraphs(Canvas& c, const Layout& l, const Traces& t, const GraphsView& v,
                const Phrases& phrases, SweepCursorState& s) {
  const PanelGeometry& g = l.g;
  const float W = g.W, H = g.H;
  c.clear();
  DrawPanelFrame(c, g, l.upper, colours::black);
  DrawPanelFrame(c, g, l.lower, colours::black);
  if (v.forClipboard) DrawWatermark(c, kWatermark);

  const PanelBox* boxes[2] = {&l.upper, &l.lower};
  const std::string* titles[2] = {&phrases.fundamental, &phrases.harmonics};
  for (int p = 0; p < 2; ++p) {
    c.foreColour = colours::grey;
    c.font.size = 12;
    c.font.bold = true;
    c.currentX = single(g.left + 0.01 * g.gw);
    c.currentY = single(boxes[p]->top + 0.01 * g.ph);
    c.print(*titles[p]);
  }

  // Upper panel phases A, B, C, then the lower panel's, with the short tail.
  Trace traces[6];
  for (int k = 0; k < 3; ++k) {
    for (int panel = 0; panel < 2; ++panel) {
      Trace& tr = traces[3 * panel + k];
      tr.y = (panel == 0 ? t.upper : t.lower)[k].data();
      tr.colour = kPhaseColours[k];
      tr.width = panel == 0 ? 4 : 2;
      tr.marker = false;
      tr.trailWidth = SequenceTrailWidth;
      tr.trailColour = SequenceTrailColor;
    }
  }
  // Trace by trace rather than sample by sample: the traces of a panel cross
  // each other, and whole traces let the surface paint each pen in a few
  // calls. The picture differs only in which trace is on top within a pixel
  // or two of a crossing.
  float cursorX = 0;
  for (int k = 0; k < 6; ++k) {
    DrawTraces(c, g, &traces[k], 1, s, g.ph);
    if (k == 0) cursorX = s.CursorX[0];
  }

  if (v.showCursor) {
    c.drawWidth = 2;
    c.line(cursorX, l.upper.top, cursorX, l.lower.bottom, colours::white);
  }

  c.font.bold = true;
  c.foreColour = colours::white;
  c.font.size = 12;
  c.currentX = single(0.05 * W);
  c.currentY = single(0.55 * H);
  c.print(v.sequence == Sequence::Positive   ? phrases.positive
          : v.sequence == Sequence::Negative ? phrases.negative
                                             : phrases.zero);
  // A phase order goes below its panel's title where a long title reaches it.
  auto printOrder = [&](const std::string& title, const PanelBox& box, float y, const std::string& order) {
    c.font.size = 12;
    const TextExtent t = c.textExtent(title);
    const float titleTop = single(box.top + 0.01 * g.ph);
    c.font.size = 8;
    c.currentX = single(0.7 * W);
    c.currentY = y;
    if (g.left + 0.01 * g.gw + t.width + 60 > c.currentX && y < titleTop + t.height) c.currentY = titleTop + t.height;
    c.print(order);
  };
  printOrder(phrases.fundamental, l.upper, single(0.02 * H), phrases.orderRYB);
  if (v.sequence != Sequence::Zero)
    printOrder(phrases.harmonics, l.lower, single(0.32 * H),
               v.sequence == Sequence::Positive ? phrases.orderRYB : phrases.orderRBY);
  c.refresh();
}

void DrawInset(Canvas& c, const Layout& l, const Inset& in) {
  const Colour fore = c.foreColour;
  const int width = c.drawWidth;
  const float half = single(1.1 * l.r);
  c.fillColour = colours::black;
  c.fillSolid = true;
  c.box(l.insetX - half, l.insetY - half, l.insetX + half, l.insetY + half, colours::black);
  for (const auto* group : {&in.fundamental, &in.fundamentalTips, &in.harmonic, &in.harmonicTips}) {
    for (const Stroke& s : *group) {
      c.drawWidth = s.width;
      c.line(s.x1, s.y1, s.x2, s.y2, s.colour);
    }
  }
  c.foreColour = fore;
  c.drawWidth = width;
  c.refresh();
}

}  // namespace klarion::hseq
