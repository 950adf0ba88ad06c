#pragma once
// Canvas backend writing true vector SVG through Qt's SVG generator: lines,
// boxes and circles as shapes, texts as text. One logical pixel (15 twips)
// is one SVG user unit. Texts name the family the font resolved to (a
// Windows name like "MS Shell Dlg" is substituted on this system, and no
// viewer has it) with a generic family after it.
#include <QBuffer>
#include <QIODevice>
#include <QPainter>
#include <QSvgGenerator>
#include <memory>

#include "plot/canvas.h"

namespace klarion {

class SvgBackend : public CanvasBackend {
 public:
  // Writes the document to the device at finish().
  SvgBackend(float widthTwips, float heightTwips, QIODevice* out, const QString& title = {});
  ~SvgBackend() override;

  void clear(Colour background) override;
  void line(float x1, float y1, float x2, float y2, Colour colour, int width) override;
  void box(float x1, float y1, float x2, float y2, Colour border, int width, bool filled,
           Colour fill) override;
  void circle(float cx, float cy, float radius, Colour colour, int width) override;
  void text(float x, float y, std::string_view utf8, const Font& font, Colour colour) override;
  float lineHeight(const Font& font) override;
  // Ends the document; false when the device failed.
  bool finish();

 private:
  QPen pen(Colour colour, int width) const;
  QFont qfont(const Font& f) const;
  static qreal px(float twips) { return twips / kTwipsPerPixel; }
  float widthTw_, heightTw_;
  QIODevice* out_;
  QBuffer buffer_;
  QSvgGenerator generator_;
  std::unique_ptr<QPainter> painter_;
};

}  // namespace klarion
