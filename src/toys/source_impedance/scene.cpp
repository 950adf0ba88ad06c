#include "toys/source_impedance/scene.h"

#include <algorithm>
#include <cmath>

#include "base/numeric.h"
#include "plot/shapes.h"

namespace klarion::si {

namespace {

constexpr float kR = 400;  // sketch unit: the source's radius

// One sine period of 20 segments centred on (x, y); the first segment is flat.
void sineSymbol(Canvas& c, float x, float y, float size) {
  float px = single(x - size / 2.0), py = y;
  for (int j = 0; j < 20; ++j) {
    const float nx = single(x - size / 2.0 + (j + 1) * size / 20.0);
    const float ny = single(y - 0.4 * size * std::sin(j * kFullTurn / 19));
    c.line(px, py, nx, ny);
    px = nx;
    py = ny;
  }
}

void drawSketch(Canvas& c, bool resonance, const Phrases& phrases) {
  const float W = c.width(), H = c.height();
  const double x0 = 0.13 * W + kGraphsLeft, y0 = 0.15 * H + kGraphsTop, r = kR;
  auto X = [&](double k) { return single(x0 + k * r); };
  auto Y = [&](double k) { return single(y0 + k * r); };
  c.foreColour = colours::grey;
  c.drawWidth = 2;
  c.fillColour = colours::black;
  c.fillSolid = true;
  c.font.bold = false;
  c.font.size = 10;

  DrawCircle(c, single(x0), single(y0), kR, colours::grey, 2, 39);
  sineSymbol(c, single(x0), single(y0), single(1.2 * r));
  c.line(X(1), Y(0), X(5.1), Y(0));
  c.box(X(5.1), Y(-0.45), X(7.3), Y(0.45), colours::grey);
  PrintAt(c, X(5.21), Y(-0.27), "     R");
  c.line(X(7.3), Y(0), X(9.5), Y(0));
  if (resonance) {
    const double xr = x0 + 8.4 * r;
    const float xl = single(xr - 0.27 * r), xm = single(xr), xh = single(xr + 0.27 * r);
    DrawCircle(c, xm, Y(0), 40, colours::grey, 2, 9);  // a dot of 10 points
    c.line(xm, Y(0), xm, Y(0.63));
    c.line(xl, Y(0.63), xh, Y(0.63));
    c.line(xl, Y(0.81), xh, Y(0.81));
    c.line(xm, Y(0.81), xm, Y(1.35));
  }
  c.box(X(9.5), Y(-0.45), X(11.7), Y(0.45), colours::grey);
  PrintAt(c, X(9.61), Y(-0.27), "     L");
  c.line(X(11.7), Y(0), X(13.9), Y(0));
  c.box(X(13.9), Y(-0.9), X(18.3), Y(0.9), colours::grey);
  PrintAt(c, single(x0 + 14.12 * r + 500), Y(-0.36), phrases.load);
}

void drawPanels(Canvas& c, const Layout& l) {
  c.drawWidth = 2;
  c.fillColour = colours::black;
  c.fillSolid = true;
  for (int p = 0; p < 4; ++p) {
    const PanelRect& r = l.panel[p];
    if (p == 1) {
      c.box(single(r.left + 0.25 * r.width()), r.top, single(r.right - 0.05 * r.width()), r.bottom,
            colours::grey);
      continue;
    }
    c.box(r.left, r.top, r.right, r.bottom, colours::black);
    const float mid = single(r.top + r.height() / 2.0);
    c.line(r.left, mid, r.right, mid, colours::grey);
  }
}

void drawLabels(Canvas& c, const Layout& l, const Phrases& ph) {
  const PanelRect &p0 = l.panel[0], &p1 = l.panel[1], &p2 = l.panel[2], &p3 = l.panel[3];
  const double u = l.c;
  c.font.bold = true;
  c.font.size = 12;
  c.foreColour = kCurrentBlue;
  PrintAt(c, single(p0.left - 0.05 * p0.width()), single(p0.top + 0.7 * u), ph.amps);
  c.foreColour = colours::yellow;
  PrintAt(c, single(p2.left - 0.05 * p2.width()), single(p2.top + 0.9 * u), ph.volts);
  PrintAt(c, single(p3.left - 0.05 * p3.width()), single(p3.top + 0.9 * u), ph.volts);
  c.foreColour = colours::grey;
  PrintAt(c, single(p1.left + 0.37 * p1.width()), single(p1.top - 0.27 * u), ph.sourceImpedance);
  c.font.size = 10;
  const float xs = single(p1.left + 0.27 * p1.width());
  PrintAt(c, xs, single(p1.top + 1.15 * u), ph.log);
  PrintAt(c, xs, single(p1.top + 1.35 * u), ph.impedance);
  PrintAt(c, xs, single(p1.top + 1.55 * u), ph.magnitude);
  PrintAt(c, xs, single(p1.top + 1.75 * u), ph.inOhms);
  PrintAt(c, single(p1.left + 0.47 * p1.width()), single(p1.top + 2.75 * u), ph.frequency);
  PrintAt(c, single(p1.left + 0.23 * p1.width()), single(p1.top + 3 * u), ph.dc);
  PrintAt(c, single(p1.left + 0.75 * p1.width()), single(p1.top + 3 * u), ph.harmonic23);
}

void drawImpedance(Canvas& c, const Layout& l, const ImpedanceCurve& Z) {
  c.drawWidth = 2;
  float px = ImpedanceX(l, 1), py = ImpedanceY(l, Z[1]);
  for (int i = 2; i <= kPoints; ++i) {
    const float x = ImpedanceX(l, i), y = ImpedanceY(l, Z[i]);
    c.line(px, py, x, y, colours::red);
    px = x;
    py = y;
  }
}

void drawWaveforms(Canvas& c, const Layout& l, const Waveforms& w, SweepCursorState& state) {
  constexpr int kTraces = 3;
  const int panelOf[kTraces] = {0, 2, 3};
  const Colour base[kTraces] = {kCurrentBlue, colours::yellow, colours::yellow};
  std::array<std::array<float, kPoints + 1>, kTraces> y;
  for (int s = 1; s <= kPoints; ++s) {
    y[0][s] = TraceY(l.panel[0], w.I[s]);
    y[1][s] = TraceY(l.panel[2], single(450.0 * w.V[s]));
    y[2][s] = TraceY(l.panel[3], single(450.0 * w.Vs[s]));
  }
  Trace traces[kTraces];
  for (int t = 0; t < kTraces; ++t) {
    const PanelRect& p = l.panel[panelOf[t]];
    traces[t].y = y[t].data();
    traces[t].colour = base[t];
    traces[t].width = 2;
    traces[t].marker = false;
    traces[t].xLeft = p.left;
    traces[t].xWidth = p.width();
  }
  const PanelGeometry g = PanelGeometry::forSurface(c.width(), c.height(), l.c);
  DrawTraces(c, g, traces, kTraces, state, l.c);
}

}  // namespace

std::span<const Phrase<Phrases>> Phrases::table() {
  static const Phrase<Phrases> t[] = {
      {&Phrases::amps, "Amps"},           {&Phrases::volts, "Volts"},
      {&Phrases::sourceImpedance, "Source Impedance"},
      {&Phrases::log, "log"},             {&Phrases::impedance, "Impedance"},
      {&Phrases::magnitude, "Magnitude"}, {&Phrases::inOhms, "(in ohms)"},
      {&Phrases::frequency, "Frequency"}, {&Phrases::dc, "DC"},
      {&Phrases::harmonic23, "23rd harmonic"},
      {&Phrases::load, "Load"},
  };
  return t;
}

Layout Layout::forSurface(float W, float H) {
  Layout l;
  l.c = single(H * 0.95 * 0.45 / 3);
  const double c = l.c;
  auto rect = [&](double left, double right, double top, double bottom) {
    return PanelRect{single(left * W), single(top * c), single(right * W), single(bottom * c)};
  };
  l.panel[0] = rect(0.72, 0.98, 2.3, 3.7);
  l.panel[1] = rect(0.2, 0.72, 2.7, 5.7);
  l.panel[2] = rect(0.72, 0.98, 3.7, 5.5);
  l.panel[3] = rect(0.02, 0.28, 3.7, 5.5);
  return l;
}

float ImpedanceX(const Layout& l, int i) {
  const PanelRect& p = l.panel[1];
  return single(p.left + 0.25 * p.width() + p.width() * (i / 256.0) * 0.7);
}

float ImpedanceY(const Layout& l, float z) {
  const PanelRect& p = l.panel[1];
  const double y = p.bottom + l.c * (-std::log(static_cast<double>(z)) - 4) * 0.5;
  // The logarithm of a non-positive value (never on the drawn range) counts as the floor.
  if (!(y < p.bottom)) return p.bottom;
  return single(y);
}

float TraceY(const PanelRect& p, float u) {
  const double h = p.height();
  return single(p.top + (h / 2) * (-u / 100.0) * (0.7 / 3.25) + h / 2);
}

void DrawGraphs(Canvas& c, const Result& model, bool resonance, SweepCursorState& state,
                const Phrases& phrases) {
  AdvanceSweep(state.SweepIndex);
  c.clear();
  drawSketch(c, resonance, phrases);
  const Layout l = Layout::forSurface(c.width(), c.height());
  drawPanels(c, l);
  if (state.ForClipboard) {
    c.foreColour = colours::watermarkGrey;
    c.font.name = "Arial";
    c.font.size = 14;
    c.font.bold = true;
    PrintAt(c, single(0.1 * c.width()), single(0.74 * c.height()), kWatermark);
  }
  drawLabels(c, l, phrases);
  drawImpedance(c, l, model.Z);
  drawWaveforms(c, l, model.wave, state);
  c.drawWidth = 2;
  c.refresh();
}

}  // namespace klarion::si
