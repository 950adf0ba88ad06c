#pragma once
// Canvas backend painting into a persistent QImage. Twips become device
// pixels at 15 twips per logical pixel times the device pixel ratio; draw
// widths are logical pixels scaled the same way. Consecutive lines of one
// pen are collected and drawn in a single call.
#include <QFont>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QStaticText>
#include <QVector>
#include <functional>
#include <array>
#include <memory>
#include <vector>

#include "plot/canvas.h"

namespace klarion {

class QImageBackend : public CanvasBackend {
 public:
  QImageBackend(float widthTwips, float heightTwips, qreal devicePixelRatio = 1.0);
  ~QImageBackend() override;

  void clear(Colour background) override;
  void line(float x1, float y1, float x2, float y2, Colour colour, int width) override;
  void box(float x1, float y1, float x2, float y2, Colour border, int width, bool filled,
           Colour fill) override;
  void circle(float cx, float cy, float radius, Colour colour, int width) override;
  void text(float x, float y, std::string_view utf8, const Font& font, Colour colour) override;
  float lineHeight(const Font& font) override;
  void refresh() override;

  // The picture as drawn so far (pending lines flushed).
  const QImage& image();
  qreal devicePixelRatio() const { return dpr_; }
  void setDevicePixelRatio(qreal dpr);
  void setAntialiasing(bool on) { antialias_ = on; }
  // Called after each refresh, e.g. to schedule a repaint of the widget.
  std::function<void()> refreshed;

  static QColor toQColor(Colour c) { return QColor(redOf(c), greenOf(c), blueOf(c)); }
  // The QFont a canvas font resolves to at this ratio.
  QFont qfont(const Font& font) const;

 private:
  void flushLines();
  // Remember that an area of the image has been drawn on since the last clear.
  void touch(const QRectF& deviceRect) { touched_ = touched_.isNull() ? deviceRect : touched_.united(deviceRect); }
  QPainter& painter();
  void endPainting();
  qreal px(float twips) const { return twips * scale_; }
  const QPen& pen(Colour colour, int width);

  float widthTw_, heightTw_;
  qreal dpr_;
  qreal scale_;
  bool antialias_ = true;
  QImage image_;
  Colour background_ = 0;
  QRectF touched_;  // device pixels drawn on since the last clear
  std::unique_ptr<QPainter> painter_;
  // Lines not yet painted, one batch per pen, painted in batch order. A line
  // joins an earlier batch of its pen only when it overlaps no later batch.
  struct LineBatch {
    Colour colour = 0;
    int width = 0;
    QRectF bounds;
    std::vector<QLineF> lines;  // keeps its capacity across flushes
    std::vector<QPointF> absorbed;  // inner points of the last line, merged away
  };
  std::array<LineBatch, 24> batches_;
  std::size_t batchCount_ = 0;
  QPen pen_;
  Colour penColour_ = 0xFFFFFFFF;
  int penWidth_ = -1;
  struct CachedFont {
    QFont font;
    qreal lineHeightTw;
  };
  QHash<QString, CachedFont> fonts_;
  QHash<QString, QStaticText> texts_;
  const CachedFont& cachedFont(const Font& font);
  const CachedFont& cachedFont(const Font& font, const QString& key);
};

}  // namespace klarion
