#include "plot/ui/qimage_canvas.h"

#include <QFontMetricsF>

namespace klarion {

namespace {
QString fontKey(const Font& f) {
  return QString::fromStdString(f.name) + QLatin1Char('|') + QString::number(f.size) +
         (f.bold ? QLatin1String("|b") : QLatin1String("|")) + (f.italic ? QLatin1String("i") : QLatin1String(""));
}
}  // namespace

QImageBackend::QImageBackend(float widthTwips, float heightTwips, qreal dpr)
    : widthTw_(widthTwips), heightTw_(heightTwips), dpr_(0), scale_(0) {
  setDevicePixelRatio(dpr);
}

QImageBackend::~QImageBackend() { endPainting(); }

void QImageBackend::setDevicePixelRatio(qreal dpr) {
  if (dpr <= 0) dpr = 1;
  if (dpr == dpr_ && !image_.isNull()) return;
  endPainting();
  dpr_ = dpr;
  scale_ = dpr / 15.0;
  const int w = qMax(1, qRound(widthTw_ / 15.0 * dpr));
  const int h = qMax(1, qRound(heightTw_ / 15.0 * dpr));
  image_ = QImage(w, h, QImage::Format_RGB32);
  image_.setDevicePixelRatio(dpr);
  image_.fill(Qt::black);
  fonts_.clear();
  texts_.clear();
}

QPainter& QImageBackend::painter() {
  if (!painter_) {
    painter_ = std::make_unique<QPainter>(&image_);
    // The image has a device pixel ratio; paint in device pixels ourselves.
    painter_->resetTransform();
    painter_->scale(1.0 / dpr_, 1.0 / dpr_);
    painter_->setRenderHint(QPainter::Antialiasing, antialias_);
    painter_->setRenderHint(QPainter::TextAntialiasing, true);
    penWidth_ = -1;
  }
  return *painter_;
}

void QImageBackend::endPainting() {
  flushLines();
  painter_.reset();
}

const QPen& QImageBackend::pen(Colour colour, int width) {
  if (colour != penColour_ || width != penWidth_) {
    // Square caps keep thin segments on the rasterizer's fast path; wide ones
    // (the sweep head) get round ends.
    const Qt::PenCapStyle cap = width >= 5 ? Qt::RoundCap : Qt::SquareCap;
    pen_ = QPen(toQColor(colour), qMax(1, width) * dpr_, Qt::SolidLine, cap, Qt::RoundJoin);
    penColour_ = colour;
    penWidth_ = width;
  }
  return pen_;
}

void QImageBackend::flushLines() {
  if (pending_.empty() || !painter_) {
    pending_.clear();
    return;
  }
  painter_->setPen(pen(pendingColour_, pendingWidth_));
  painter_->drawLines(pending_.data(), int(pending_.size()));
  pending_.clear();
}

void QImageBackend::clear(Colour background) {
  pending_.clear();
  painter();
  image_.fill(toQColor(background));
  background_ = background;
  touched_ = QRectF();
}

void QImageBackend::line(float x1, float y1, float x2, float y2, Colour colour, int width) {
  if (!pending_.empty() && (colour != pendingColour_ || width != pendingWidth_)) flushLines();
  painter();
  pendingColour_ = colour;
  pendingWidth_ = width;
  const QLineF l(px(x1), px(y1), px(x2), px(y2));
  pending_.push_back(l);
  const qreal grow = qMax(1, width) * dpr_;
  touch(QRectF(l.p1(), l.p2()).normalized().adjusted(-grow, -grow, grow, grow));
}

void QImageBackend::box(float x1, float y1, float x2, float y2, Colour border, int width,
                        bool filled, Colour fill) {
  const QRectF r = QRectF(QPointF(px(x1), px(y1)), QPointF(px(x2), px(y2))).normalized();
  const qreal grow = qMax(1, width) * dpr_;
  const QRectF bounds = r.adjusted(-grow, -grow, grow, grow);
  // A box in the background colour over untouched background changes nothing.
  if (filled && fill == background_ && border == background_ && !bounds.intersects(touched_)) return;
  flushLines();
  touch(bounds);
  QPainter& p = painter();
  p.setPen(pen(border, width));
  p.setBrush(filled ? QBrush(toQColor(fill)) : Qt::NoBrush);
  p.drawRect(r);
  p.setBrush(Qt::NoBrush);
}

void QImageBackend::circle(float cx, float cy, float radius, Colour colour, int width) {
  flushLines();
  const qreal extent = px(radius) + qMax(1, width) * dpr_;
  touch(QRectF(px(cx) - extent, px(cy) - extent, 2 * extent, 2 * extent));
  QPainter& p = painter();
  p.setPen(pen(colour, width));
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(QPointF(px(cx), px(cy)), px(radius), px(radius));
}

QFont QImageBackend::qfont(const Font& f) const {
  QFont font(QString::fromStdString(f.name));
  font.setPixelSize(qMax(1, qRound(f.size * 96.0 / 72.0 * dpr_)));
  font.setBold(f.bold);
  font.setItalic(f.italic);
  return font;
}

const QImageBackend::CachedFont& QImageBackend::cachedFont(const Font& f) {
  const QString key = fontKey(f);
  auto it = fonts_.find(key);
  if (it == fonts_.end()) {
    CachedFont cf{qfont(f), 0};
    cf.lineHeightTw = QFontMetricsF(cf.font).height() / dpr_ * 15.0;
    it = fonts_.insert(key, cf);
  }
  return it.value();
}

void QImageBackend::text(float x, float y, std::string_view utf8, const Font& f, Colour colour) {
  flushLines();
  QPainter& p = painter();
  const CachedFont& cf = cachedFont(f);
  const QString s = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
  const QString key = fontKey(f) + QLatin1Char('\n') + s;
  auto it = texts_.find(key);
  if (it == texts_.end()) {
    if (texts_.size() > 512) texts_.clear();
    QStaticText st(s);
    st.setTextFormat(Qt::PlainText);
    st.prepare(QTransform(), cf.font);
    it = texts_.insert(key, st);
  }
  touch(QRectF(QPointF(px(x), px(y)), it.value().size()));
  p.setFont(cf.font);
  p.setPen(toQColor(colour));
  penWidth_ = -1;
  p.drawStaticText(QPointF(px(x), px(y)), it.value());
}

float QImageBackend::lineHeight(const Font& f) { return static_cast<float>(cachedFont(f).lineHeightTw); }

void QImageBackend::refresh() {
  endPainting();
  if (refreshed) refreshed();
}

const QImage& QImageBackend::image() {
  endPainting();
  return image_;
}

}  // namespace klarion
