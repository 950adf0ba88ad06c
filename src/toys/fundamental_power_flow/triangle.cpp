#include "toys/fundamental_power_flow/triangle.h"

#include <cmath>

#include "plot/calculations.h"
#include "plot/number_pattern.h"
#include "plot/numeric.h"
#include "toys/fundamental_power_flow/model.h"

namespace klarion::fpf {

namespace {

std::size_t codePoints(std::string_view utf8) {
  std::size_t n = 0;
  for (unsigned char ch : utf8) n += (ch & 0xC0) != 0x80 ? 1 : 0;
  return n;
}

void printAt(Canvas& c, float x, float y, std::string_view text) {
  c.currentX = x;
  c.currentY = y;
  c.print(text);
}

void setFont(Canvas& c, float size, bool bold) {
  c.font.name = "Arial";
  c.font.size = size;
  c.font.bold = bold;
}

}  // namespace

void DrawCircle(Canvas& c, float cx, float cy, float radius, Colour colour, int width) {
  c.drawWidth = width;
  c.foreColour = colour;
  const float step = single(kFullTurn / 20);
  const float end = single(kFullTurn);
  float px = single(static_cast<double>(cx) + radius), py = cy;
  for (float a = 0; a <= end; a = single(static_cast<double>(a) + step)) {
    const float x = single(cx + radius * std::cos(static_cast<double>(a)));
    const float y = single(cy + radius * std::sin(static_cast<double>(a)));
    c.line(px, py, x, y);
    px = x;
    py = y;
  }
}

std::string PadWithBlanks(std::string_view utf8, std::size_t minLength) {
  std::string out(utf8);
  std::size_t n = codePoints(utf8);
  if (n >= minLength) return out;
  const std::size_t each = (minLength - n + 1) / 2;
  out.insert(0, each, ' ');
  out.append(each, ' ');
  return out;
}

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
  printAt(c, ox + 700, oy, phrases.watts + "+");
  printAt(c, ox - 1000, oy, phrases.watts + "-");
  printAt(c, ox - 150, oy - 1140, phrases.var + "+");
  printAt(c, ox - 150, oy + 1020, phrases.var + "-");

  setFont(c, 7, true);
  printAt(c, ox + 20, single(0.83 * H), PadWithBlanks(phrases.powerFactor, 20));
  const float pf = VoltAmps > 5 ? single(static_cast<double>(TotalWatts) / VoltAmps) : 0.0f;
  printAt(c, ox + 450, single(0.88 * H), FormatNumber(pf, "0.00"));

  setFont(c, 9, true);
  printAt(c, single(0.15 * W), single(0.01 * H), PadWithBlanks(phrases.powerTriangle, 25));

  setFont(c, 7, true);
  const float x0 = single(0.03 * W);
  const double squares =
      static_cast<double>(VoltAmps) * VoltAmps - static_cast<double>(TotalWatts) * TotalWatts;
  const float var = squares > 0 ? single(std::sqrt(squares)) : 0.0f;
  c.foreColour = colours::orange;
  printAt(c, x0, single(0.1 * H), FormatNumber(VoltAmps, "##0 ") + phrases.voltAmps);
  c.foreColour = colours::blue;
  printAt(c, x0, single(0.15 * H), FormatNumber(TotalWatts, "##0 ") + phrases.watts);
  c.foreColour = colours::magenta;
  printAt(c, x0, single(0.2 * H), FormatNumber(var, "##0 ") + phrases.var);
  c.font.bold = false;

  const double phi = host_->sldrPhase();
  const float L = single(single(host_->knobCurrent() * host_->knobVolts()) / 1.2 * 1000);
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
    printAt(c, single(px - 0.1 * W), single(py - 0.09 * H), PadWithBlanks(phrases.grabMe, 15));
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
    host_->setSldrPhase(Calculations::AngleFromTo(ox, oy, x, y));
    const double dx = static_cast<double>(x) - ox, dy = static_cast<double>(y) - oy;
    const float L = single(1.2 * single(std::sqrt(dx * dx + dy * dy)) / 1000);
    // Each knob may hold less than asked (it clamps to its range): divide by
    // the position it actually holds so that kv * ki stays as close to L as it can.
    if (static_cast<double>(L) <= 1.2) {
      host_->setKnobVolts(1.0);
      const double kv = host_->knobVolts();
      if (kv > 0) host_->setKnobCurrent(L / kv);
    } else {
      host_->setKnobCurrent(1.2);
      const double ki = host_->knobCurrent();
      if (ki > 0) host_->setKnobVolts(L / ki);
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
  host_->putTriangleOnClipboard();
  host_->showCopiedBanner();
}

}  // namespace klarion::fpf
