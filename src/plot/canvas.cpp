#include "plot/canvas.h"

namespace klarion {

Canvas::Canvas(float widthTwips, float heightTwips, CanvasBackend* backend)
    : width_(widthTwips), height_(heightTwips), backend_(backend) {}

void Canvas::clear() {
  if (backend_) backend_->clear(backColour);
  if (recorder_) recorder_->clear(backColour);
  currentX = 0;
  currentY = 0;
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
  float lh = 0;
  if (backend_) {
    lh = backend_->lineHeight(font);
  } else if (recorder_) {
    lh = recorder_->lineHeight(font);
  }
  currentX = 0;
  currentY += lh;
}

void Canvas::refresh() {
  if (backend_) backend_->refresh();
  if (recorder_) recorder_->refresh();
}

}  // namespace klarion
