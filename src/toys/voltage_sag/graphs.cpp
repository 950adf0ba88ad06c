/*
 * Draws the voltage sag toy's surface onto a Canvas. It clears the canvas, adds a caption when
 * copying to the clipboard, then draws the circuit diagram from left to right and the four
 * waveform graphs below it. The diagram is laid out in multiples of r from an origin set by the
 * canvas size, and drawRectifier returns the positive bus x on which drawDcSection places the
 * capacitor, regulator and load. Helpers leave draw width, colour and font size set on the canvas,
 * so every drawing step sets its own first. The graphs read SupplyTraces and pass the sweep head
 * to TrailWidth and TrailColor, which pick each segment's width and colour.
 */
#include "toys/voltage_sag/graphs.h"

#include <cmath>

#include "plot/number_pattern.h"
#include "base/numeric.h"
#include "plot/trail.h"

namespace klarion::sag {

namespace {

// With kDiagramUnit at 400, an impedance box spanning 2.1 r to 4.3 r lies 840 to 1720 right of the
// source centre.
constexpr float r = kDiagramUnit;

struct Style {
  Colour colour;
  int width;
};
// Highlighted elements draw white at width 4, others grey at width 2.
Style styleOf(bool highlighted) { return highlighted ? Style{colours::white, 4} : Style{kDiagramGrey, 2}; }

// Leaves drawWidth set on the canvas for whatever draws next.
void wire(Canvas& c, float x1, float y1, float x2, float y2, Colour colour, int width) {
  c.drawWidth = width;
  c.line(x1, y1, x2, y2, colour);
}

// Leaves colour, size and the pen position set on the canvas.
void textAt(Canvas& c, float x, float y, const std::string& text, Colour colour, float size) {
  c.foreColour = colour;
  c.font.size = size;
  c.currentX = x;
  c.currentY = y;
  c.print(text);
}

// Draws the source circle with its sine, then one lead per phase to an impedance box. There are
// two leads for single phase and three for three phase, and each box is labelled with the source
// impedance to one decimal.
void drawSource(Canvas& c, const GraphScene& in, float x0, float y0) {
  const bool three = in.supply.supply == SupplyType::ThreePhase;
  DrawArc(c, x0, y0, r, 0, kFullTurn, 40, kDiagramGrey, 2);
  DrawSineSymbol(c, x0, y0, 1.2f * r, kDiagramGrey, 2);

  const double diag = 0.7853975;
  // These place the diagonal leads' start points on the circle's rim.
  const float cx45 = single(r * std::cos(diag)), sy45 = single(r * std::sin(diag));
  wire(c, x0 + cx45, y0 - sy45, x0 + 1.7f * r, y0 - 1.7f * r, kDiagramGrey, 2);
  wire(c, x0 + r, y0, x0 + 1.7f * r, y0, kDiagramGrey, 2);
  if (three) wire(c, x0 + cx45, y0 + sy45, x0 + 1.7f * r, y0 + 1.7f * r, kDiagramGrey, 2);

  const bool hl = in.highlights.sourceImpedance;
  const Style box = styleOf(hl);
  const std::string label = FormatNumber(in.supply.sourceImpedance, "0.0") + " " + in.phrases->ohms;
  const float leads[3] = {y0 - 1.7f * r, y0, y0 + 1.7f * r};
  for (int k = 0; k < (three ? 3 : 2); ++k) {
    const float y = leads[k];
    // The middle lead starts at the rim; the outer leads start at the end of their diagonals.
    wire(c, k == 1 ? x0 + r : x0 + 1.7f * r, y, x0 + 2.1f * r, y, kDiagramGrey, 2);
    c.drawWidth = box.width;
    c.box(x0 + 2.1f * r, y - 0.45f * r, x0 + 4.3f * r, y + 0.45f * r, box.colour);
    // Bold only while highlighted, and reset afterwards so later text is plain.
    c.font.bold = hl;
    textAt(c, x0 + 2.21f * r, y - 0.27f * r, label, box.colour, 8);
    c.font.bold = false;
  }
}

// Returns the x of the positive bus.
float drawRectifier(Canvas& c, bool three, float x0, float y0) {
  // With r = 400: xa = x0 + 1740, just right of the boxes; xd = x0 + 2040; xm = x0 + 2840; xp = x0
  // + 3240. So xm is always 400 left of xp.
  const float xa = x0 + 4.35f * r, xd = xa + 300, xm = xd + 800, xp = xd + 1200;
  const float y1 = y0 - 1.75f * r, y2 = y0, y3 = y0 + 1.75f * r;
  const float half = 0.45f * r;

  // Current probe: the phase wire passes over one half of the ring and under the other.
  DrawArc(c, xa + 150, y1, 80, 1.5 * kHalfTurn, 2.5 * kHalfTurn, 20, colours::orange, 2);
  wire(c, xa, y1, xd, y1, colours::red, 4);
  DrawArc(c, xa + 150, y1, 80, 0.5 * kHalfTurn, 1.5 * kHalfTurn, 20, colours::orange, 2);
  wire(c, xa + 150, y1 + 80, xa + 150, y1 + 160, colours::orange, 4);

  const float rows[3] = {y1, y2, y3};
  // The middle row is yellow and thick for three phase but grey and thin for single phase; the
  // third row is drawn only for three phase.
  const Style rowStyle[3] = {{colours::red, 4},
                             three ? Style{colours::yellow, 4} : Style{kDiagramGrey, 2},
                             {colours::blue, 4}};
  for (int k = 0; k < (three ? 3 : 2); ++k) {
    const float y = rows[k];
    // The first row's wire was already drawn through the probe.
    if (k > 0) wire(c, xa, y, xd, y, rowStyle[k].colour, rowStyle[k].width);
    // Each row has an upper diode from xd to xm and a lower one from xm back to xd; DrawDiode
    // points its triangle from its first x toward its second.
    DrawDiode(c, xd, xm, y - half);
    DrawDiode(c, xm, xd, y + half);
    wire(c, xd, y - half, xd, y + half, kDiagramGrey, 2);
    DrawDot(c, xd, y);
    // The upper diode outputs run on to the xp bus.
    wire(c, xm, y - half, xp, y - half, kDiagramGrey, 2);
  }

  // Vertical buses join the upper rails at xp and the lower rails at xm, reaching the third row
  // only for three phase.
  wire(c, xp, y1 - half, xp, y2 - half, kDiagramGrey, 2);
  if (three) wire(c, xp, y2 - half, xp, y3 - half, kDiagramGrey, 2);
  wire(c, xm, y1 + half, xm, y2 + half, kDiagramGrey, 2);
  if (three) wire(c, xm, y2 + half, xm, y3 + half, kDiagramGrey, 2);
  DrawDot(c, xp, y1 - half);
  DrawDot(c, xm, y2 + half);
  if (three) DrawDot(c, xp, y2 - half);
  return xp;
}

// Draws the capacitor between the rails at yPos and yNeg, then the regulator box and the load box,
// each white and thick while highlighted. The bus is magenta before the regulator and cyan after
// it.
void drawDcSection(Canvas& c, const GraphScene& in, float xp, float xm, float yPos, float yNeg) {
  const Phrases& ph = *in.phrases;
  const float xc = xp + 1.2f * r;
  wire(c, xp, yPos, xc, yPos, colours::magenta, 4);
  DrawDot(c, xc, yPos);
  DrawDot(c, xc, yNeg);

  const Style cap = styleOf(in.highlights.capacitor);
  wire(c, xc, yPos, xc, yPos + r, cap.colour, cap.width);
  wire(c, xc, yNeg, xc, yNeg - 1.35f * r, cap.colour, cap.width);
  wire(c, xp + 0.6f * r, yPos + r, xp + 1.7f * r, yPos + r, cap.colour, cap.width);
  DrawArc(c, xc, yNeg, 1.4f * r, 1.2, 2.0, 15, cap.colour, cap.width);
  const float uF = in.supply.capacitance;
  // Capacitance below 10 shows one decimal, as in 4.7 uF; larger values show whole, as in 470 uF.
  textAt(c, xp + 1.4f * r, yPos + 1.5f * r, FormatNumber(uF, uF < 10 ? "0.0" : "####0") + " uF",
         cap.colour, 8);

  wire(c, xc, yPos, xp + 2 * r, yPos, colours::magenta, 4);
  wire(c, xp + 4.25f * r, yPos + 0.7f * r, xp + 4.25f * r, yNeg, kDiagramGrey, 2);
  DrawDot(c, xp + 4.25f * r, yNeg);

  const Style reg = styleOf(in.highlights.regulator);
  c.drawWidth = reg.width;
  c.box(xp + 2 * r, yPos - 0.7f * r, xp + 6.5f * r, yPos + 0.7f * r, reg.colour);
  textAt(c, xp + 2.2f * r, yPos - 0.6f * r, ph.voltageRegulator, reg.colour, 8);
  // The efficiency phrase opens the parenthesis that the trailing %) closes.
  textAt(c, xp + 2.3f * r, yPos, ph.efficiency + FormatNumber(in.supply.efficiency, "##0") + "%)",
         reg.colour, 8);

  wire(c, xp + 6.5f * r, yPos, xp + 7.5f * r, yPos, kCyan, 4);
  wire(c, xm, yNeg, xp + 7.5f * r, yNeg, kDiagramGrey, 2);

  const Style load = styleOf(in.highlights.load);
  c.drawWidth = load.width;
  c.box(xp + 7.5f * r, yPos - 0.8f * r, xp + 10.5f * r, yPos + 3.2f * r, load.colour);
  textAt(c, xp + 8.4f * r, yPos + 0.4f * r, ph.load, load.colour, 10);
  std::string watts = FormatNumber(in.supply.load, "###0");
  // With ph.watts appended, a load of 250 reads (250 Watts).
  watts.insert(watts.begin(), '(');
  textAt(c, xp + 7.7f * r, yPos + r, watts + " " + ph.watts, load.colour, 8);
}

// Placement of one waveform graph; f is the label's height above the baseline in units of h.
struct Graph {
  float baseline;  // fraction of H
  double perUnit;  // divisor of h: twips per unit = h / perUnit
  const std::string* label;
  float f;
  Colour labelColour;
};

// Draws segments from sample kFirstDrawnSample - 1 through kSteps, with sample k at xL + (k - 479)
// dx, so the first drawn sample sits one dx right of xL. Canvas y grows downward, so positive
// values rise above the baseline yb.
void drawTrace(Canvas& c, const SupplyTraces::Trace& v, float xL, double dx, float yb, double scale,
               Colour base, std::int16_t sweep) {
  float px = xL, py = single(yb - scale * v[kFirstDrawnSample - 1]);
  for (int k = kFirstDrawnSample; k <= kSteps; ++k) {
    const auto kk = static_cast<std::int16_t>(k);
    const float x = single(xL + (k - 479) * dx);
    const float y = single(yb - scale * v[k]);
    c.drawWidth = TrailWidth(kk, sweep, 2);
    c.line(px, py, x, y, TrailColor(kk, sweep, base));
    px = x;
    py = y;
  }
}

}  // namespace

// A static array, so the returned span stays valid for the life of the program; each entry ties a
// Phrases member to its English text.
std::span<const Phrase<Phrases>> Phrases::table() {
  static const Phrase<Phrases> t[] = {{&Phrases::voltageRegulator, "Voltage Regulator"},
                                      {&Phrases::efficiency, "(efficiency = "},
                                      {&Phrases::load, "Load"},
                                      {&Phrases::watts, "Watts)"},
                                      {&Phrases::ohms, "ohms"},
                                      {&Phrases::volts, "Volts"},
                                      {&Phrases::amps, "Amps"},
                                      {&Phrases::voltsCapacitor, "Volts - capacitor"},
                                      {&Phrases::voltsRegulated, "Volts - regulated"},
                                      {&Phrases::zeroVolts, "Zero volts"}};
  return t;
}

// Places points vertices evenly from a1 to a2 and joins them with points - 1 chords. The sine is
// subtracted from y so that rising angles turn counter-clockwise on screen. With points at 1 or
// less, nothing is drawn.
void DrawArc(Canvas& c, float cx, float cy, float radius, double a1, double a2, int points,
             Colour colour, int width) {
  c.drawWidth = width;
  const double s = points > 1 ? (a2 - a1) / (points - 1) : 0;
  float px = single(cx + radius * std::cos(a1)), py = single(cy - radius * std::sin(a1));
  for (int j = 1; j < points; ++j) {
    const double a = a1 + j * s;
    const float x = single(cx + radius * std::cos(a)), y = single(cy - radius * std::sin(a));
    c.line(px, py, x, y, colour);
    px = x;
    py = y;
  }
}

// A grey ring of radius 40 made of 19 chords, marking a junction.
void DrawDot(Canvas& c, float x, float y) { DrawArc(c, x, y, 40, 0, kFullTurn, 20, kDiagramGrey, 3); }

// The body is 180 wide around the midpoint of u and v, with leads out to both. The triangle's base
// faces u and its tip and bar face v; u equal to v draws as if v were greater.
void DrawDiode(Canvas& c, float u, float v, float y) {
  const float dir = v >= u ? 1.0f : -1.0f;
  const float m = (u + v) / 2, nearSide = m - 90 * dir, farSide = m + 90 * dir;
  c.drawWidth = 2;
  c.line(u, y, nearSide, y, kDiagramGrey);
  c.line(farSide, y, v, y, kDiagramGrey);
  c.line(nearSide, y - 75, nearSide, y + 75, kDiagramGrey);
  c.line(nearSide, y - 75, farSide, y, kDiagramGrey);
  c.line(nearSide, y + 75, farSide, y, kDiagramGrey);
  c.line(farSide, y - 75, farSide, y + 75, kDiagramGrey);
}

// Twenty segments cross size, and segment j ends at x step j + 1 but at phase j. So the first
// segment is flat, and the curve swings 0.4 size above and below y.
void DrawSineSymbol(Canvas& c, float x, float y, float size, Colour colour, int width) {
  c.drawWidth = width;
  float px = single(x - size / 2.0), py = y;
  for (int j = 0; j < 20; ++j) {
    const float nx = single(x - size / 2.0 + (j + 1) * size / 20.0);
    const float ny = single(y - 0.4 * size * std::sin(j * kFullTurn / 19));
    c.line(px, py, nx, ny, colour);
    px = nx;
    py = ny;
  }
}

// Example: 1118 becomes 1124 and is kept, while 1122 would give 1128 and wraps to 480; a head of 0
// also jumps to 480.
void AdvanceSagSweep(std::int16_t& sweep) {
  const int s = sweep + 6;
  sweep = s < kFirstDrawnSample || s > kLastSweep ? kFirstDrawnSample : static_cast<std::int16_t>(s);
}

// Resets font and fill and clears the canvas before drawing anything.
void DrawGraphs(Canvas& c, const GraphScene& in, std::int16_t sweep) {
  const float W = c.width(), H = c.height();
  const float L = kGraphsLeft, T = kGraphsTop;
  c.font.name = in.fontName;
  c.font.charset = in.fontCharset;
  c.font.bold = false;
  c.fillSolid = false;
  c.clear();

  // The clipboard caption is drawn in Arial in watermark grey, and the caller's font is restored
  // afterwards.
  if (in.forClipboard) {
    const Font saved = c.font;
    c.font.name = "Arial";
    textAt(c, 0.1f * W, 0.74f * H, kCaption, colours::watermarkGrey, 14);
    c.font = saved;
  }

  // The diagram origin sits 5 % of the width and 15 % of the height in, plus the surface offset.
  const float x0 = single(0.05 * W + L), y0 = single(0.15 * H + T);
  const bool three = in.supply.supply == SupplyType::ThreePhase;
  drawSource(c, in, x0, y0);
  const float xp = drawRectifier(c, three, x0, y0);
  // Matches drawRectifier, whose lower-rail bus sits 400 left of xp.
  const float xm = xp - 400;
  // With r = 400 the rails are y0 - 880, the first row's upper rail, and y0 + 180, the middle
  // row's lower rail.
  drawDcSection(c, in, xp, xm, y0 - 1.75f * r - 0.45f * r, y0 + 0.45f * r);

  // Waveforms.
  c.font.name = in.fontName;
  const float xL = single(0.05 * W + L), xR = single(0.95 * W + L);
  // Each sample advances by dx; for example, a span xR - xL of 5440 gives dx = 10.
  const double dx = (static_cast<double>(xR) - xL) / 544;
  // h is the height of one unit band: 10 % of the canvas height.
  const double h = 0.1 * H;
  const Phrases& ph = *in.phrases;
  const SupplyTraces& t = *in.traces;
  // Values per h are kPeakVolts for the phase voltages, 40 for current and 400 for both capacitor
  // and regulated volts. The last two share the baseline at 0.9 H, with their labels at 1.8 h and
  // 1.1 h. Example: 20 A sits 0.5 h above the current baseline.
  const Graph graphs[4] = {{0.4f, kPeakVolts, &ph.volts, 0.4f, kDiagramGrey},
                           {0.6f, 40, &ph.amps, 0.4f, colours::orange},
                           {0.9f, 400, &ph.voltsCapacitor, 1.8f, colours::magenta},
                           {0.9f, 400, &ph.voltsRegulated, 1.1f, kCyan}};
  for (int g = 0; g < 4; ++g) {
    const Graph& gr = graphs[g];
    const float yb = single(gr.baseline * H + T);
    wire(c, xL, yb, xR, yb, kDiagramGrey, 2);
    c.font.bold = true;
    textAt(c, xL, single(yb - gr.f * h), *gr.label, gr.labelColour, 10);
    c.font.bold = false;
    const double scale = h / gr.perUnit;
    switch (g) {
      case 0:
        drawTrace(c, t.Va, xL, dx, yb, scale, colours::red, sweep);
        if (three) {
          drawTrace(c, t.Vb, xL, dx, yb, scale, colours::yellow, sweep);
          drawTrace(c, t.Vc, xL, dx, yb, scale, colours::blue, sweep);
        }
        break;
      case 1: drawTrace(c, t.Ia, xL, dx, yb, scale, colours::orange, sweep); break;
      case 2: drawTrace(c, t.Vcap, xL, dx, yb, scale, colours::magenta, sweep); break;
      default:
        c.font.bold = true;
        // The regulated graph adds a zero-volts label 0.3 h above its baseline.
        textAt(c, xL, single(yb - 0.3 * h), ph.zeroVolts, kDiagramGrey, 8);
        c.font.bold = false;
        drawTrace(c, t.Vreg, xL, dx, yb, scale, kCyan, sweep);
        break;
    }
  }
  // Refreshes only once the whole surface is drawn.
  c.refresh();
}

}  // namespace klarion::sag
