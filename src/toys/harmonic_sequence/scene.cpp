#include "toys/harmonic_sequence/scene.h"

#include "plot/numeric.h"

namespace klarion::hseq {

void DrawGraphs(Canvas& c, const Layout& l, const Traces& t, const GraphsView& v,
                const Phrases& phrases, float& cursorX) {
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

  const std::int16_t sweep = v.sweepIndex;
  float prevX = 0;
  for (int i = 1; i <= kSamples; ++i) {
    const float x = g.sampleX(i);
    const auto si = static_cast<std::int16_t>(i);
    for (int panel = 0; panel < 2; ++panel) {
      const auto& ys = panel == 0 ? t.upper : t.lower;
      const std::int16_t width = SequenceTrailWidth(si, sweep, panel == 0 ? 4 : 2);
      for (int k = 0; k < 3; ++k) {
        c.drawWidth = width;
        if (i > 1) c.line(prevX, ys[k][i - 1], x, ys[k][i], SequenceTrailColor(si, sweep, kPhaseColours[k]));
      }
      if (panel == 0 && i == v.cursorIndex && v.showCursor) cursorX = x;
    }
    prevX = x;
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
  c.font.size = 8;
  c.currentX = single(0.7 * W);
  c.currentY = single(0.02 * H);
  c.print(phrases.orderRYB);
  if (v.sequence != Sequence::Zero) {
    c.currentX = single(0.7 * W);
    c.currentY = single(0.32 * H);
    c.print(v.sequence == Sequence::Positive ? phrases.orderRYB : phrases.orderRBY);
  }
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
