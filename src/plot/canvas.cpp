#include "plot/canvas.h"

namespace klarion {

TextExtent CanvasBackend::textExtent(std::string_view utf8, const Font& font) {
  // In ems (20 twips a point): blanks as narrow as a sans serif font sets them.
  float ems = 0;
  for (const char ch : utf8) {
    if ((static_cast<unsigned char>(ch) & 0xC0) == 0x80) continue;  // inside a UTF-8 sequence
    ems += ch == ' ' ? 0.28f : (font.bold ? 0.6f : 0.55f);
  }
  return {ems * font.size * 20.0f, lineHeight(font)};
}

Canvas::Canvas(float widthTwips, float heightTwips, CanvasBackend* backend)
    : width_(widthTwips), height_(heightTwips), backend_(backend) {}

void Canvas::clear() {
  if (backend_) backend_->clear(backColour);
  if (recorder_) recorder_->clear(backColour);
  currentX = 0;
  currentY = 0;
  printed.clear();
}

void Canvas::line(float x1, float y1, float x2, float y2) { line(x1, y1, x2, y2, foreColour); }

void Canvas::line(float x1, float y1, float x2, float y2, Colour colour) {
  if (backend_) backend_->line(x1, y1, x2, y2, colour, drawWidth);
  if (recorder_) recorder_->line(x1, y1, x2, y2, colour, drawWidth);
  currentX = x2;
  currentY = y2;
}

void Canvas::box(float x1, float y1, float x2, float y2, Colour border) {
  if (backend_) backend_->box(x1, y1, x2, y2, border, drawWidth, fillSolid, fillColour);
  if (recorder_) recorder_->box(x1, y1, x2, y2, border, drawWidth, fillSolid, fillColour);
  currentX = x2;
  currentY = y2;
}

void Canvas::circle(float cx, float cy, float radius, Colour colour) {
  if (backend_) backend_->circle(cx, cy, radius, colour, drawWidth);
  if (recorder_) recorder_->circle(cx, cy, radius, colour, drawWidth);
  currentX = cx;
  currentY = cy;
}

void Canvas::print(std::string_view utf8) {
  if (backend_) backend_->text(currentX, currentY, utf8, font, foreColour);
  if (recorder_) recorder_->text(currentX, currentY, utf8, font, foreColour);
  const TextExtent e = textExtent(utf8);
  printed.push_back({currentX, currentY, currentX + e.width, currentY + e.height});
  currentX = 0;
  currentY += lineHeight();
}

TextExtent Canvas::textExtent(std::string_view utf8) {
  if (backend_) return backend_->textExtent(utf8, font);
  if (recorder_) return recorder_->textExtent(utf8, font);
  return {};
}

float Canvas::lineHeight() {
  if (backend_) return backend_->lineHeight(font);
  if (recorder_) return recorder_->lineHeight(font);
  return 0;
}

void Canvas::refresh() {
  if (backend_) backend_->refresh();
  if (recorder_) recorder_->refresh();
}

}  // namespace klarion
