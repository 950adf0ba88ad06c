#include "toys/fundamental_power_flow/model.h"

#include <cmath>

#include "plot/calculations.h"
#include "plot/number_pattern.h"
#include "plot/numeric.h"
#include "plot/shapes.h"
#include "toys/fundamental_power_flow/model.h"

namespace klarion::fpf {

namespace {

void setFont(Canvas& c, float size, bool bold) {
  c.font.name = "Arial";
  c.font.size = size;
  c.font.bold = bold;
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
  PrintAt(c, ox + 20, single(0.83 * H), PadWithBlanks(phrases.powerFactor, 20));
  const float pf = cycle.VoltAmps > 5 ? single(static_cast<double>(cycle.TotalWatts) / cycle.VoltAmps) : 0.0f;
  PrintAt(c, ox + 450, single(0.88 * H), FormatNumber(pf, "0.00"));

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
  PrintAt(c, x0, single(0.15 * H), FormatNumber(cycle.TotalWatts, "##0 ") + phrases.watts);
  c.foreColour = colours::magenta;
  PrintAt(c, x0, single(0.2 * H), FormatNumber(var, "##0 ") + phrases.var);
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
    PrintAt(c, single(px - 0.1 * W), single(py - 0.09 * H), PadWithBlanks(phrases.grabMe, 15));
  }

  c.refresh();
  host_->yield();
}

void FundamentalPowerFlow::TriangleMouseDown(float x, float y) {
  if (!host_ || !triangle_) return;
  const double dx = static_cast<double>(x) - TriangleTipX;
  const double dy = static_cast<double>(y) - TriangleTipY;
  if (std::sqrt(dx * dx + dy * dy) < 75) {
    TriangleDragging = true;
    GrabMeHint = false;
  }
}

void FundamentalPowerFlow::TriangleMouseMove(bool leftHeld, float x, float y) {
  if (!leftHeld || !host_ || !triangle_) return;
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

void FundamentalPowerFlow::TriangleMouseUp(bool leftButton, float x, float y) {
  TriangleMouseMove(leftButton, x, y);
  TriangleDragging = false;
}

void FundamentalPowerFlow::TriangleDoubleClick() {
  if (!host_ || !triangle_) return;
  host_->clearClipboard();
  host_->putOnClipboard(*triangle_);
  host_->showCopiedBanner();
}

}  // namespace klarion::fpf
