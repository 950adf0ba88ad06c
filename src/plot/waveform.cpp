#include "plot/waveform.h"

#include <algorithm>
#include <cmath>

#include "plot/number_pattern.h"
#include "base/numeric.h"
#include "plot/trail.h"

namespace klarion {

PanelGeometry PanelGeometry::forSurface(float W, float H, float ph) {
  PanelGeometry g;
  g.W = W;
  g.H = H;
  g.gw = single(0.98 * W);
  g.left = single(0.01 * W);
  g.right = g.left + g.gw;
  g.ph = ph;
  return g;
}

void AdvanceSweep(std::int16_t& sweepIndex) {
  const int next = sweepIndex + 3;
  sweepIndex = (next > 356 || next < 1) ? 1 : static_cast<std::int16_t>(next);
}

void DrawPanelFrame(Canvas& c, const PanelGeometry& g, const PanelBox& p, Colour border, int boxWidth,
                    int centreWidth) {
  c.fillColour = colours::black;
  c.fillSolid = true;
  if (boxWidth > 0) c.drawWidth = boxWidth;
  c.box(g.left, p.top, g.right, p.bottom, border);
  if (centreWidth > 0) c.drawWidth = centreWidth;
  c.line(g.left, p.mid(), g.right, p.mid(), colours::grey);
}

void DrawWatermark(Canvas& c, std::string_view title) {
  c.foreColour = colours::watermarkGrey;
  c.font.name = "Arial";
  c.font.size = 14;
  c.currentX = single(0.05 * c.width());
  c.currentY = single(0.45 * c.height());
  c.print(title);
  // The faint title lies under everything: nothing needs to keep clear of it.
  c.printed.pop_back();
}

ReadoutFormat VoltsAmpsWattsReadout(int panel, float gw) {
  switch (panel) {
    case 0: return {0.5f, "V+###", "V-###", "V  0", gw / 8};
    case 1: return {0.0125f, "A+0.00", "A-0.00", "A0.00", single(1.3 * gw / 8)};
    default: return {0.5f, "W+###", "W-###", "W  0", gw / 8};
  }
}

namespace {
struct SummaryLine {
  std::string text;
  Colour colour;
  float size;
};

std::array<SummaryLine, 3> SummaryLines(const WattsSummary& w) {
  return {{{w.positiveLabel + FormatNumber(w.positive, "##0") + "W", colours::green, 14},
           {w.negativeLabel + FormatNumber(w.negative, "##0") + "W", colours::red, 14},
           {w.totalLabel + FormatNumber(w.total, "##0") + "W", w.total >= 0 ? colours::green : colours::red, 16}}};
}
}  // namespace

// Each line one line lower than the last, or lower still where the last
// one's box reaches further down (as it may by a pixel of leading).
void DrawWattsSummary(Canvas& c, const WattsSummary& w, float y, const float (&x)[3]) {
  c.font.bold = true;
  c.currentY = y;
  const auto lines = SummaryLines(w);
  for (int k = 0; k < 3; ++k) {
    if (k > 0) c.currentY = std::max(c.currentY, c.printed.back().bottom);
    c.foreColour = lines[k].colour;
    c.font.size = lines[k].size;
    c.currentX = x[k];
    c.print(lines[k].text);
  }
}

void ReserveWattsSummary(Canvas& c, const WattsSummary& w, float y, const float (&x)[3]) {
  const Font font = c.font;
  c.font.bold = true;
  for (int k = 0; const SummaryLine& line : SummaryLines(w)) {
    c.font.size = line.size;
    const TextExtent e = c.textExtent(line.text);
    c.printed.push_back({x[k], y, x[k] + e.width, y + e.height});
    y += std::max(c.lineHeight(), e.height);
    ++k;
  }
  c.font = font;
}

namespace {

// How far a box sticks out of the surface, summed over its four sides.
float Overshoot(const Canvas& c, const Canvas::TextBox& b) {
  return std::max(0.0f, -b.left) + std::max(0.0f, b.right - c.width()) + std::max(0.0f, -b.top) +
         std::max(0.0f, b.bottom - c.height());
}

bool MeetsPrinted(const Canvas& c, const Canvas::TextBox& b) {
  return std::any_of(c.printed.begin(), c.printed.end(), [&b](const Canvas::TextBox& p) { return p.intersects(b); });
}

}  // namespace

LabelPlace PlaceLabel(const Canvas& c, float pointX, LabelPlace own, TextExtent size, float reach,
                      bool otherSideFirst) {
  auto boxAt = [&size](const LabelPlace& o) { return Canvas::TextBox{o.x, o.y, o.x + size.width, o.y + size.height}; };
  auto clear = [&c](const Canvas::TextBox& b) { return !MeetsPrinted(c, b) && Overshoot(c, b) == 0; };
  if (clear(boxAt(own))) return own;

  // The same gap to the point, on its other side.
  const LabelPlace mirrored{pointX + (pointX - (own.x + size.width)), own.y};
  if (otherSideFirst && clear(boxAt(mirrored))) return mirrored;

  // Either side, at its own height, just inside the top or bottom edge, or just
  // below or above a text in the way; of those that meet no text, the one that
  // sticks out least, then the nearest.
  LabelPlace best = own;
  float bestOut = 0, bestDistance = 0;
  bool found = false;
  auto consider = [&](const LabelPlace& o) {
    if (std::abs(o.y - own.y) > reach) return;
    const Canvas::TextBox b = boxAt(o);
    if (MeetsPrinted(c, b)) return;
    const float out = Overshoot(c, b);
    const float distance = std::hypot(o.x - own.x, o.y - own.y);
    if (!found || out < bestOut || (out == bestOut && distance < bestDistance)) {
      best = o, bestOut = out, bestDistance = distance;
      found = true;
    }
  };
  for (const float x : {own.x, mirrored.x}) {
    consider({x, own.y});
    consider({x, std::clamp(own.y, 0.0f, std::max(0.0f, c.height() - size.height))});  // off the edge
    for (const Canvas::TextBox& p : c.printed) {
      consider({x, p.bottom});
      consider({x, p.top - size.height});
    }
  }
  return best;
}

void DrawCursorMarker(Canvas& c, float x, float y, float value, const ReadoutFormat& fmt,
                      float gw, float ph) {
  c.foreColour = colours::white;
  c.font.bold = true;
  c.circle(x, y, gw / 100, colours::green);
  c.font.size = 14;
  std::string text;
  if (value < -fmt.threshold) {
    // Level with the point, hanging below it.
    text = FormatNumber(std::abs(value), fmt.negative);
  } else {
    c.currentY -= ph / 10;
    text = value > fmt.threshold ? FormatNumber(value, fmt.positive) : fmt.zero;
  }
  // A readout steps aside, to the other side of its point or off the text it
  // would cover, only when its own place meets another text or the edge.
  const LabelPlace at = PlaceLabel(c, x, {x - fmt.dx, c.currentY}, c.textExtent(text), ph / 2);
  c.currentX = at.x;
  c.currentY = at.y;
  c.print(text);
}

void DrawCursorConnectors(Canvas& c, const SweepCursorState& s, int panels, float ph,
                          const Connector* signs) {
  c.drawWidth = 2;
  const float u = ph / 20;
  for (int p = 0; p + 1 < panels; ++p) {
    const float cx = s.CursorX[p];
    const float a = s.CursorY[p];
    const float b = s.CursorY[p + 1];
    const float m = a + (b - a) / 2;
    c.line(cx, a + 0.1f * ph, cx, m - 0.1f * ph);
    c.line(cx, m + 0.1f * ph, cx, b - 0.1f * ph);
    const float t = b - 0.1f * ph;
    c.line(cx, t, cx - 0.02f * ph, t - 0.1f * ph);
    c.line(cx, t, cx + 0.02f * ph, t - 0.1f * ph);
    switch (signs[p]) {
      case Connector::Cross:
        c.line(cx - u, m - u, cx + u, m + u);
        c.line(cx + u, m - u, cx - u, m + u);
        break;
      case Connector::Plus:
        c.line(cx, m - u, cx, m + u);
        c.line(cx - u, m, cx + u, m);
        break;
      case Connector::Equals:
        c.line(cx - u, m - ph / 50, cx + u, m - ph / 50);
        c.line(cx - u, m + ph / 50, cx + u, m + ph / 50);
        break;
    }
  }
}

namespace {
double sampleUnder(const SweepCursorState& s, float x) {
  if (s.GraphWidth <= 0) return 0;
  return static_cast<double>(x) * kSamples / s.GraphWidth;
}
}  // namespace

void CursorMouseDown(SweepCursorState& s, float x) {
  if (std::abs(s.CursorIndex - sampleUnder(s, x)) < 5) s.CursorDragging = true;
}

bool CursorMouseMove(SweepCursorState& s, float x) {
  if (!s.CursorDragging) return false;
  const double u = sampleUnder(s, x);
  // A pointer position that is not a number leaves the cursor where it is.
  if (!std::isnan(u)) s.CursorIndex = roundToInt16(std::clamp(u, 1.0, static_cast<double>(kSamples)));
  return true;
}

void CursorMouseUp(SweepCursorState& s) { s.CursorDragging = false; }

void DrawTraces(Canvas& c, const PanelGeometry& g, const Trace* traces, int count, SweepCursorState& s,
                float ph) {
  const std::int16_t sweep = s.SweepIndex;
  auto sampleX = [&g](const Trace& t, int i) {
    return t.xWidth > 0 ? single(t.xLeft + static_cast<double>(t.xWidth) * i / kSamples) : g.sampleX(i);
  };
  for (int i = 1; i <= kSamples; ++i) {
    const auto idx = static_cast<std::int16_t>(i);
    for (int p = 0; p < count; ++p) {
      const Trace& t = traces[p];
      const float x = sampleX(t, i);
      const float y = t.y[i];
      c.drawWidth = (t.trailWidth ? t.trailWidth : TrailWidth)(idx, sweep, t.width);
      if (i > 1) {
        Colour col = t.colours ? t.colours[i] : t.colour;
        const TrailColourRule fade = t.trailColour ? t.trailColour : TrailColor;
        for (int k = 0; k < t.trailPasses; ++k) col = fade(idx, sweep, col);
        c.line(sampleX(t, i - 1), t.y[i - 1], x, y, col);
      }
      if (i == s.CursorIndex && p < kMaxPanels) {
        s.CursorX[p] = x;
        s.CursorY[p] = y;
        if (t.marker) DrawCursorMarker(c, x, y, t.value ? t.value[i] : y, t.readout, g.gw, ph);
      }
    }
  }
}

settings::Entry CursorSetting(const SweepCursorState& s, const std::string& surface) {
  return {{surface + ".cursor", 1, kSamples, settings::Kind::Whole}, static_cast<double>(s.CursorIndex)};
}

bool TakeCursorSetting(SweepCursorState& s, const std::map<std::string, double>& values, const std::string& surface) {
  const auto it = values.find(surface + ".cursor");
  if (it == values.end()) return false;
  s.CursorIndex = static_cast<std::int16_t>(it->second);
  s.CursorDragging = false;
  return true;
}

}  // namespace klarion
