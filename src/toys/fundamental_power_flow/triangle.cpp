#include "toys/fundamental_power_flow/model.h"

#include <algorithm>
#include <cmath>

#include "plot/calculations.h"
#include "plot/number_pattern.h"
#include "base/numeric.h"
#include "plot/shapes.h"

namespace klarion::fpf {

namespace {

void setFont(Canvas& c, float size, bool bold) {
  c.font.name = "Arial";
  c.font.size = size;
  c.font.bold = bold;
}

// Prints a line of text at (x, y), or lower where the box of the text printed
// just before reaches down past y: lines 0.05 H apart share part of their boxes.
void printBelow(Canvas& c, float x, float y, std::string_view text) {
  PrintAt(c, x, c.printed.empty() ? y : std::max(y, c.printed.back().bottom), text);
}

// The power factor phrase at (ox + 20, 0.83 H). A phrase that padding left
// without a leading blank would start against the VAR axis: it moves up to
// one blank's width off the axis, keeping half a blank clear of the surface's
// right edge, and one too wide for that is set a little smaller. It rises
// just clear of a label under it (VAR-) that its box would reach into.
void printPowerFactorPhrase(Canvas& c, float ox, const std::string& phrase) {
  float x = ox + 20;
  if (!phrase.empty() && phrase.front() != ' ') {
    const float blank = c.textExtent(" ").width;
    float room = c.width() - x - c.textExtent(phrase).width;
    while (room < blank / 2 && c.font.size > 5) {
      c.font.size -= 0.25f;
      room = c.width() - x - c.textExtent(phrase).width;
    }
    x += std::clamp(room - blank / 2, 0.0f, blank);
  }
  float y = single(0.83 * c.height());
  const TextExtent size = c.textExtent(phrase);
  for (const Canvas::TextBox& p : c.printed)
    if (p.intersects({x, y, x + size.width, y + size.height})) y = std::min(y, p.top - size.height);
  PrintAt(c, x, y, phrase);
}

bool meetsPrinted(const Canvas& c, const Canvas::TextBox& b) {
  for (const Canvas::TextBox& p : c.printed)
    if (p.intersects(b)) return true;
  return false;
}

// The hint's place: above and left of the tip, or, where that meets another
// text or leaves the surface, mirrored to below the tip, to its other side,
// or both, whichever of these is clear first; failing those, the nearest
// clear place a little higher or lower.
void printHint(Canvas& c, float px, float py, float x, float y, std::string_view hint) {
  const TextExtent e = c.textExtent(hint);
  const float below = py + (py - (y + e.height));  // the same gap to the tip, under it
  const float across = px + (px - (x + e.width));  // the same gap, mirrored left to right
  const float places[][2] = {{x, y}, {x, below}, {across, y}, {across, below}};
  for (const auto& [hx, hy] : places) {
    const Canvas::TextBox b{hx, hy, hx + e.width, hy + e.height};
    if (b.left >= 0 && b.top >= 0 && b.right <= c.width() && b.bottom <= c.height() && !meetsPrinted(c, b)) {
      PrintAt(c, hx, hy, hint);
      return;
    }
  }
  const LabelPlace at = PlaceLabel(c, px, {x, y}, e, 2 * (py - y));
  PrintAt(c, at.x, at.y, hint);
}

}  // namespace

void FundamentalPowerFlow::DrawPowerTriangle() {
  if (!host_ || !triangle_) return;
  Canvas& c = *triangle_;
  c.clear();
  const float W = c.width(), H = c.height();
  const float ox = single(W / 2.0);
  const float oy = single((H / 2.0) * 1.05);
  TriangleOriginX = ox;
  TriangleOriginY = oy;

  c.foreColour = colours::grey;
  c.drawWidth = 2;
  c.line(ox - 1000, oy, ox + 1000, oy, colours::grey);
  c.line(ox, oy - 1000, ox, oy + 1000, colours::grey);

  c.foreColour = colours::grey;
  c.font.name = "Arial";
  c.font.size = 6;
  PrintAt(c, ox + 700, oy, phrases.watts + "+");
  PrintAt(c, ox - 1000, oy, phrases.watts + "-");
  PrintAt(c, ox - 150, oy - 1140, phrases.var + "+");
  PrintAt(c, ox - 150, oy + 1020, phrases.var + "-");

  setFont(c, 7, true);
  printPowerFactorPhrase(c, ox, PadWithBlanks(phrases.powerFactor, 20));
  c.font.size = 7;
  const float pf = cycle.VoltAmps > 5 ? single(static_cast<double>(cycle.TotalWatts) / cycle.VoltAmps) : 0.0f;
  printBelow(c, ox + 450, single(0.88 * H), FormatNumber(pf, "0.00"));

  setFont(c, 9, true);
  PrintAt(c, single(0.15 * W), single(0.01 * H), PadWithBlanks(phrases.powerTriangle, 25));

  setFont(c, 7, true);
  const float x0 = single(0.03 * W);
  const double squares =
      static_cast<double>(cycle.VoltAmps) * cycle.VoltAmps - static_cast<double>(cycle.TotalWatts) * cycle.TotalWatts;
  const float var = squares > 0 ? single(std::sqrt(squares)) : 0.0f;
  c.foreColour = colours::orange;
  PrintAt(c, x0, single(0.1 * H), FormatNumber(cycle.VoltAmps, "##0 ") + phrases.voltAmps);
  c.foreColour = colours::blue;
  printBelow(c, x0, single(0.15 * H), FormatNumber(cycle.TotalWatts, "##0 ") + phrases.watts);
  c.foreColour = colours::magenta;
  printBelow(c, x0, single(0.2 * H), FormatNumber(var, "##0 ") + phrases.var);
  c.font.bold = false;

  const double phi = ctl_.sldrPhase->position();
  const float L = single(single(ctl_.knobCurrent->position() * ctl_.knobVolts->position()) / 1.2 * 1000);
  const float px = single(ox + L * std::cos(phi));
  const float py = single(oy - L * std::sin(phi));
  TriangleTipX = px;
  TriangleTipY = py;

  c.drawWidth = 2;
  if (std::fabs(var) > 5) {
    c.line(px, py, px, oy, colours::magenta);
    c.line(px, oy, ox, oy, colours::blue);
  }
  DrawCircle(c, px, py, 75, colours::grey, 1);
  c.drawWidth = 2;
  c.line(ox, oy, px, py, colours::orange);

  if (GrabMeHint) {
    c.foreColour = colours::grey;
    setFont(c, 7, false);
    printHint(c, px, py, single(px - 0.1 * W), single(py - 0.09 * H), PadWithBlanks(phrases.grabMe, 15));
  }

  c.refresh();
  host_->yield();
}

bool FundamentalPowerFlow::TriangleHandle::grab(float x, float y) {
  return toy_.grabTriangle(x, y);
}

bool FundamentalPowerFlow::TriangleHandle::dragTo(float x, float y) {
  toy_.dragTriangle(x, y);
  return false;  // the toy has recalculated and redrawn already
}

std::vector<GrabPoint> FundamentalPowerFlow::TriangleHandle::grabPoints() const {
  if (!toy_.host_ || !toy_.triangle_) return {};
  return {{toy_.TriangleTipX, toy_.TriangleTipY, toy_.TriangleTipX, toy_.TriangleTipY}};
}

bool FundamentalPowerFlow::grabTriangle(float x, float y) {
  if (!host_ || !triangle_) return false;
  const double dx = static_cast<double>(x) - TriangleTipX;
  const double dy = static_cast<double>(y) - TriangleTipY;
  if (std::sqrt(dx * dx + dy * dy) < 75) {
    TriangleDragging = true;
    GrabMeHint = false;
  }
  return TriangleDragging;
}

void FundamentalPowerFlow::dragTriangle(float x, float y) {
  if (!host_ || !triangle_) return;
  if (std::isnan(x) || std::isnan(y)) return;
  const float W = triangle_->width(), H = triangle_->height();
  if (x > 0.9 * W) x = single(0.95 * W);
  if (x < 0.1 * W) x = single(0.05 * W);
  if (y > 0.9 * H) y = single(0.95 * H);
  if (y < 0.1 * H) y = single(0.05 * H);

  if (TriangleDragging) {
    const float ox = TriangleOriginX, oy = TriangleOriginY;
    ctl_.sldrPhase->setPosition(Calculations::AngleFromTo(ox, oy, x, y));
    const double dx = static_cast<double>(x) - ox, dy = static_cast<double>(y) - oy;
    const float L = single(1.2 * single(std::sqrt(dx * dx + dy * dy)) / 1000);
    // Each knob may hold less than asked (it clamps to its range): divide by
    // the position it actually holds so that kv * ki stays as close to L as it can.
    if (static_cast<double>(L) <= 1.2) {
      ctl_.knobVolts->setPosition(1.0);
      const double kv = ctl_.knobVolts->position();
      if (kv > 0) ctl_.knobCurrent->setPosition(L / kv);
    } else {
      ctl_.knobCurrent->setPosition(1.2);
      const double ki = ctl_.knobCurrent->position();
      if (ki > 0) ctl_.knobVolts->setPosition(L / ki);
    }
  }
  Recalculate();
}

void FundamentalPowerFlow::TriangleDoubleClick() {
  if (!host_ || !triangle_) return;
  host_->clearClipboard();
  host_->putOnClipboard(*triangle_);
  host_->showCopiedBanner();
}

}  // namespace klarion::fpf
