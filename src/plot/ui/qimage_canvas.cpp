#include "plot/ui/qimage_canvas.h"

#include <QFontMetricsF>
#include <cmath>

namespace klarion {

namespace {
// Device pixels a merged segment may stray from the points it replaces.
constexpr qreal kMergeTolerance = 0.1;
// Each merge re-checks every point merged away, so a long straight run is cut
// into pieces of this many segments to keep the cost linear.
constexpr std::size_t kMaxAbsorbed = 24;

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
  scale_ = dpr / kTwipsPerPixel;
  const int w = qMax(1, qRound(widthTw_ / kTwipsPerPixel * dpr));
  const int h = qMax(1, qRound(heightTw_ / kTwipsPerPixel * dpr));
  // Kept at ratio 1: painting then needs no transform, which keeps Qt's fast paths.
  image_ = QImage(w, h, QImage::Format_RGB32);
  image_.fill(Qt::black);
  fonts_.clear();
  texts_.clear();
}

QPainter& QImageBackend::painter() {
  if (!painter_) {
    painter_ = std::make_unique<QPainter>(&image_);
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
  if (painter_) {
    for (std::size_t i = 0; i < batchCount_; ++i) {
      LineBatch& b = batches_[i];
      painter_->setPen(pen(b.colour, b.width));
      painter_->drawLines(b.lines.data(), int(b.lines.size()));
    }
  }
  for (std::size_t i = 0; i < batchCount_; ++i) {
    batches_[i].lines.clear();
    batches_[i].absorbed.clear();
  }
  batchCount_ = 0;
}

void QImageBackend::clear(Colour background) {
  for (std::size_t i = 0; i < batchCount_; ++i) {
    batches_[i].lines.clear();
    batches_[i].absorbed.clear();
  }
  batchCount_ = 0;
  painter();
  image_.fill(toQColor(background));
  background_ = background;
  touched_ = QRectF();
}

void QImageBackend::line(float x1, float y1, float x2, float y2, Colour colour, int width) {
  painter();
  const QLineF l(px(x1), px(y1), px(x2), px(y2));
  // Wide enough for the antialiased fringe of the pen.
  const qreal grow = qMax(1, width) * dpr_ + 1;
  const QRectF bounds = QRectF(l.p1(), l.p2()).normalized().adjusted(-grow, -grow, grow, grow);
  touch(bounds);
  // Join the batch of this pen unless that would move the line in front of a
  // later batch it overlaps: the picture stays as if drawn in order.
  std::size_t target = batchCount_;
  for (std::size_t i = batchCount_; i-- > 0;) {
    if (batches_[i].colour == colour && batches_[i].width == width) {
      target = i;
      break;
    }
    if (batches_[i].bounds.intersects(bounds)) break;
  }
  if (target == batchCount_) {
    if (batchCount_ == batches_.size()) {
      flushLines();
      target = 0;
    }
    LineBatch& b = batches_[target];
    b.colour = colour;
    b.width = width;
    b.bounds = bounds;
    ++batchCount_;
  } else {
    batches_[target].bounds |= bounds;
  }
  LineBatch& b = batches_[target];
  // A segment continuing the last one almost in a straight line extends it:
  // the picture differs by less than a tenth of a pixel, at a fraction of the cost.
  if (!b.lines.empty() && b.lines.back().p2() == l.p1() && b.absorbed.size() < kMaxAbsorbed) {
    const QLineF merged(b.lines.back().p1(), l.p2());
    const QPointF d = merged.p2() - merged.p1();
    const qreal len2 = d.x() * d.x() + d.y() * d.y();
    auto near = [&](const QPointF& q) {
      const QPointF e = q - merged.p1();
      const qreal cross = d.x() * e.y() - d.y() * e.x();
      const qreal along = QPointF::dotProduct(e, d);
      return cross * cross <= kMergeTolerance * kMergeTolerance * len2 && along >= 0 && along <= len2;
    };
    bool ok = len2 > 0 && near(l.p1());
    for (std::size_t i = 0; ok && i < b.absorbed.size(); ++i) ok = near(b.absorbed[i]);
    if (ok) {
      b.absorbed.push_back(l.p1());
      b.lines.back().setP2(l.p2());
      return;
    }
  }
  b.absorbed.clear();
  b.lines.push_back(l);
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
  return cachedFont(f, fontKey(f));
}

const QImageBackend::CachedFont& QImageBackend::cachedFont(const Font& f, const QString& key) {
  auto it = fonts_.find(key);
  if (it == fonts_.end()) {
    CachedFont cf{qfont(f), 0};
    cf.lineHeightTw = QFontMetricsF(cf.font).height() / dpr_ * kTwipsPerPixel;
    it = fonts_.insert(key, cf);
  }
  return it.value();
}

void QImageBackend::text(float x, float y, std::string_view utf8, const Font& f, Colour colour) {
  flushLines();
  QPainter& p = painter();
  const QString fk = fontKey(f);
  const CachedFont& cf = cachedFont(f, fk);
  const QString s = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
  const QString key = fk + QLatin1Char('\n') + s;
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
