#include "render/qimage_canvas.h"

#include <QFontMetricsF>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace klarion {

namespace {
// Device pixels a merged segment may stray from the points it replaces.
constexpr qreal kMergeTolerance = 0.1;
// A long straight run is cut into pieces of this many segments: where a trace
// changes at one end, the pieces before stay the same items.
constexpr std::size_t kMaxAbsorbed = 24;
// Damage rectangles kept apart before they are joined into one.
constexpr std::size_t kMaxDamageRects = 32;
// A prefix of items the same in this many frames in a row goes on the base image.
constexpr int kBaseWindow = 16;
// The shortest prefix worth a base image.
constexpr std::size_t kBaseMinItems = 2;
// Damage rectangles closer than this (device pixels) are joined.
constexpr int kJoinDistance = 8;

std::uint64_t mix(std::uint64_t h, std::uint64_t v) {
  h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
  return h;
}

std::uint64_t bitsOf(float f) {
  std::uint32_t u;
  std::memcpy(&u, &f, sizeof u);
  return u;
}

// Wide lines (the sweep head) get round ends; thin ones square ends.
bool roundCapped(int width) { return width >= 5; }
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
  // Items are in device pixels: what was drawn at the old ratio is gone.
  for (std::size_t i = 0; i < batchCount_; ++i) {
    batches_[i].lines.clear();
    batches_[i].absorbed = 0;
  }
  batchCount_ = 0;
  shown_.reset(colours::black);
  next_.reset(colours::black);
  shownPainted_ = 0;
  baseCount_ = 0;
  windowFrames_ = 0;
  windowMinPre_ = SIZE_MAX;
  building_ = false;
  fullNext_ = true;
  pendingDamage_ = image_.rect();
  touchedAny_ = false;
}

QPainter& QImageBackend::painter() {
  if (!painter_) {
    painter_ = std::make_unique<QPainter>(&image_);
    setHints(*painter_);
    penWidth_ = -1;
  }
  return *painter_;
}

void QImageBackend::endPainting() { painter_.reset(); }

void QImageBackend::setHints(QPainter& p) const {
  p.setRenderHint(QPainter::Antialiasing, antialias_);
  p.setRenderHint(QPainter::TextAntialiasing, true);
}

const QPen& QImageBackend::pen(Colour colour, int width) {
  if (colour != penColour_ || width != penWidth_) {
    // For circles, and for lines when antialiasing is off.
    const Qt::PenCapStyle cap = roundCapped(width) ? Qt::RoundCap : Qt::SquareCap;
    pen_ = QPen(toQColor(colour), qMax(1, width) * dpr_, Qt::SolidLine, cap, Qt::MiterJoin);
    penColour_ = colour;
    penWidth_ = width;
  }
  return pen_;
}

void QImageBackend::paintLines(QPainter& p, const Item* run, std::size_t count,
                               std::span<const LineRaster::Clip> clips) {
  const Colour colour = run->colour;
  const int width = run->width;
  auto* img = p.device()->devType() == QInternal::Image ? static_cast<QImage*>(p.device()) : nullptr;
  if (!antialias_ || !img || img->format() != QImage::Format_RGB32) {
    static thread_local std::vector<QLineF> lines;
    lines.clear();
    for (std::size_t k = 0; k < count; ++k) lines.emplace_back(run[k].a, run[k].b, run[k].c, run[k].d);
    p.setPen(pen(colour, width));
    p.drawLines(lines.data(), int(lines.size()));
    return;
  }
  segments_.clear();
  for (std::size_t k = 0; k < count; ++k) segments_.push_back({run[k].a, run[k].b, run[k].c, run[k].d});
  // The painter has begun on the image, so the pixels are its own.
  const LineRaster::Target t{reinterpret_cast<std::uint32_t*>(img->bits()), img->width(), img->height(),
                             img->bytesPerLine() / 4};
  raster_.paint(t, segments_.data(), segments_.size(), toQColor(colour).rgb() & 0xffffffu, qMax(1, width) * dpr_,
                roundCapped(width) ? LineRaster::Ends::Round : LineRaster::Ends::Square, clips);
}

void QImageBackend::paintBox(QPainter& p, const Item& it) {
  const QRectF r(it.a, it.b, it.c, it.d);
  p.setPen(Qt::NoPen);
  if (it.filled) {
    p.setBrush(toQColor(it.fill));
    p.drawRect(r);
  }
  // The border as four bands centred on the edges, as a mitred pen of this
  // width draws it; the side bands run the whole height.
  const qreal h = qMax(1, it.width) * dpr_ / 2;
  const QRectF bands[4] = {QRectF(r.left() + h, r.top() - h, r.width() - 2 * h, 2 * h),
                           QRectF(r.left() + h, r.bottom() - h, r.width() - 2 * h, 2 * h),
                           QRectF(r.left() - h, r.top() - h, 2 * h, r.height() + 2 * h),
                           QRectF(r.right() - h, r.top() - h, 2 * h, r.height() + 2 * h)};
  p.setBrush(toQColor(it.colour));
  p.drawRects(bands, r.width() > 2 * h ? 4 : 2);
  p.setBrush(Qt::NoBrush);
}

void QImageBackend::addItem(Item item) {
  std::uint64_t h = mix(item.kind, std::uint64_t(item.width));
  h = mix(h, item.colour);
  h = mix(h, item.filled ? item.fill | (std::uint64_t(1) << 32) : 0);
  h = mix(h, bitsOf(item.a) | bitsOf(item.b) << 32);
  h = mix(h, bitsOf(item.c) | bitsOf(item.d) << 32);
  Frame& f = target();
  if (item.text >= 0) h = mix(h, f.texts[std::size_t(item.text)].id);
  item.hash = h;
  if (touchedAny_) {
    touched_.unite(item.bounds);
  } else {
    touched_ = item.bounds;
    touchedAny_ = true;
  }
  f.items.push_back(item);
}

void QImageBackend::flushLines() {
  for (std::size_t i = 0; i < batchCount_; ++i) {
    LineBatch& b = batches_[i];
    const Pen pen = batchPens_[i];
    const float grow = float(qMax(1, pen.width) * dpr_ + 1);
    for (const QLineF& l : b.lines) {
      Item it{Item::Line};
      it.width = pen.width;
      it.colour = pen.colour;
      it.a = float(l.x1()), it.b = float(l.y1()), it.c = float(l.x2()), it.d = float(l.y2());
      it.bounds = {std::min(it.a, it.c) - grow, std::min(it.b, it.d) - grow, std::max(it.a, it.c) + grow,
                   std::max(it.b, it.d) + grow};
      addItem(it);
    }
    b.lines.clear();
    b.absorbed = 0;
  }
  batchCount_ = 0;
}

void QImageBackend::clear(Colour background) {
  for (std::size_t i = 0; i < batchCount_; ++i) {
    batches_[i].lines.clear();
    batches_[i].absorbed = 0;
  }
  batchCount_ = 0;
  // What was drawn since the last paint never reached the image.
  if (!building_) shown_.items.resize(shownPainted_);
  next_.reset(background);
  building_ = true;
  touchedAny_ = false;
}

void QImageBackend::line(float x1, float y1, float x2, float y2, Colour colour, int width) {
  const QLineF l(px(x1), px(y1), px(x2), px(y2));
  // Wide enough for the antialiased fringe of the pen.
  const float grow = float(qMax(1, width) * dpr_ + 1);
  const float lx1 = float(l.x1()), ly1 = float(l.y1()), lx2 = float(l.x2()), ly2 = float(l.y2());
  const Extent bounds{std::min(lx1, lx2) - grow, std::min(ly1, ly2) - grow, std::max(lx1, lx2) + grow,
                      std::max(ly1, ly2) + grow};
  // Join the batch of this pen unless that would move the line in front of a
  // later batch it overlaps: the picture stays as if drawn in order.
  const Pen pen{colour, width};
  std::size_t target = batchCount_;
  std::size_t same = batchCount_;
  while (same-- > 0 && batchPens_[same] != pen) {
  }
  if (same < batchCount_) {
    target = same;
    for (std::size_t i = same + 1; i < batchCount_; ++i)
      if (batchBounds_[i].intersects(bounds)) {
        target = batchCount_;
        break;
      }
  }
  if (target == batchCount_) {
    if (batchCount_ == batches_.size()) {
      flushLines();
      target = 0;
    }
    batchPens_[target] = pen;
    batchBounds_[target] = bounds;
    ++batchCount_;
  } else {
    batchBounds_[target].unite(bounds);
  }
  LineBatch& b = batches_[target];
  // A segment continuing the last one almost in a straight line extends it:
  // the picture differs by less than a tenth of a pixel, at a fraction of the cost.
  // The merged line must pass within the tolerance of every inner point it
  // replaces: each point allows the directions of a wedge from the line's
  // start, and the batch keeps the intersection of the wedges.
  // Only a segment starting exactly where the last one ends continues it.
  if (!b.lines.empty() && b.lines.back().x2() == l.x1() && b.lines.back().y2() == l.y1() &&
      b.absorbed < kMaxAbsorbed) {
    const QPointF o = b.lines.back().p1();
    const QPointF d = l.p2() - o;
    const qreal len2 = QPointF::dotProduct(d, d);
    const QPointF e = l.p1() - o;
    const qreal rho2 = QPointF::dotProduct(e, e);
    auto cross = [](const QPointF& u, const QPointF& v) { return u.x() * v.y() - u.y() * v.x(); };
    // The joint must lie within the tolerance of the merged line: most
    // segments of a curve fail here, before the wedge is worked out. The
    // margin keeps every case the wedge would accept.
    const qreal off = cross(d, e);
    if (off * off > kMergeTolerance * kMergeTolerance * 1.0001 * len2) {
      b.absorbed = 0;
      b.lines.push_back(l);
      return;
    }
    LineBatch::Wedge w = b.wedge;
    if (b.absorbed == 0) w = {};
    if (rho2 > 0) {
      // Directions within asin(tolerance / distance) of the point, and never
      // more than a right angle away (the point must lie ahead).
      const qreal rho = std::sqrt(rho2);
      const qreal sn = std::min<qreal>(1, kMergeTolerance / rho), cs = std::sqrt(1 - sn * sn);
      const QPointF u = e / rho;
      const QPointF left(u.x() * cs - u.y() * sn, u.x() * sn + u.y() * cs);
      const QPointF right(u.x() * cs + u.y() * sn, u.y() * cs - u.x() * sn);
      if (!w.bounded) {
        w.left = left, w.right = right, w.bounded = true;
      } else {
        if (cross(w.right, right) > 0) w.right = right;
        if (cross(left, w.left) > 0) w.left = left;
      }
      w.reach2 = std::max(w.reach2, rho2);
    }
    const bool within = !w.bounded || (cross(w.right, d) >= 0 && cross(d, w.left) >= 0);
    if (len2 > 0 && within && w.reach2 <= len2) {
      b.wedge = w;
      ++b.absorbed;
      b.lines.back().setP2(l.p2());
      return;
    }
  }
  b.absorbed = 0;
  b.lines.push_back(l);
}

void QImageBackend::box(float x1, float y1, float x2, float y2, Colour border, int width,
                        bool filled, Colour fill) {
  flushLines();
  const QRectF r = QRectF(QPointF(px(x1), px(y1)), QPointF(px(x2), px(y2))).normalized();
  const float grow = float(qMax(1, width) * dpr_ + 1);
  const Extent bounds{float(r.left()) - grow, float(r.top()) - grow, float(r.right()) + grow,
                      float(r.bottom()) + grow};
  // A box in the background colour over untouched background changes nothing.
  // A fill in the background colour over untouched background changes
  // nothing: only the border is painted, and nothing at all when it too has
  // the background colour.
  const Colour bg = target().background;
  if (filled && fill == bg && (!touchedAny_ || !bounds.intersects(touched_))) {
    if (border == bg) return;
    filled = false;
  }
  Item it{Item::Box};
  it.width = width;
  it.colour = border;
  it.filled = filled;
  it.fill = filled ? fill : 0;
  it.a = float(r.left()), it.b = float(r.top()), it.c = float(r.width()), it.d = float(r.height());
  it.bounds = bounds;
  addItem(it);
}

void QImageBackend::circle(float cx, float cy, float radius, Colour colour, int width) {
  flushLines();
  Item it{Item::Circle};
  it.width = width;
  it.colour = colour;
  it.a = float(px(cx)), it.b = float(px(cy)), it.c = float(px(radius));
  const float extent = it.c + float(qMax(1, width) * dpr_ + 1);
  it.bounds = {it.a - extent, it.b - extent, it.a + extent, it.b + extent};
  addItem(it);
}

QFont QImageBackend::qfont(const Font& f) const {
  QFont font(QString::fromStdString(f.name));
  font.setPixelSize(qMax(1, qRound(f.size * 96.0 / 72.0 * dpr_)));
  font.setBold(f.bold);
  font.setItalic(f.italic);
  return font;
}

const QImageBackend::CachedFont& QImageBackend::cachedFont(const Font& f) {
  for (const CachedFont& c : fonts_)
    if (c.spec == f) return c;
  CachedFont& cf = fonts_.emplace_back(CachedFont{f, qfont(f), 0});
  cf.lineHeightTw = QFontMetricsF(cf.font).height() / dpr_ * kTwipsPerPixel;
  return cf;
}

const QImageBackend::CachedText& QImageBackend::laidOut(std::string_view utf8, const CachedFont& cf) {
  const std::uint16_t fontIndex = std::uint16_t(&cf - fonts_.data());
  textKey_.assign(reinterpret_cast<const char*>(&fontIndex), sizeof fontIndex);
  textKey_.append(utf8);
  auto it = texts_.find(std::string_view(textKey_));
  if (it == texts_.end()) {
    if (texts_.size() > 512) texts_.clear();
    QStaticText st(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
    st.setTextFormat(Qt::PlainText);
    st.prepare(QTransform(), cf.font);
    it = texts_.emplace(textKey_, CachedText{st, nextTextId_++}).first;
  }
  return it->second;
}

void QImageBackend::text(float x, float y, std::string_view utf8, const Font& f, Colour colour) {
  flushLines();
  const CachedFont& cf = cachedFont(f);
  const CachedText& laid = laidOut(utf8, cf);
  Frame& frame = target();
  Item item{Item::Text};
  item.colour = colour;
  item.a = float(px(x)), item.b = float(px(y));
  item.text = int(frame.texts.size());
  const QSizeF size = laid.layout.size();
  // Glyphs may reach past the layout box (italics, bearings).
  const float pad = float(cf.font.pixelSize()) * 0.5f + 2;
  item.bounds = {item.a - pad, item.b - pad, item.a + float(size.width()) + pad, item.b + float(size.height()) + pad};
  frame.texts.push_back({laid.id, cf.font, laid.layout});
  addItem(item);
}

TextExtent QImageBackend::textExtent(std::string_view utf8, const Font& f) {
  const QSizeF size = laidOut(utf8, cachedFont(f)).layout.size();
  return {float(size.width() / scale_), float(size.height() / scale_)};
}

float QImageBackend::lineHeight(const Font& f) { return static_cast<float>(cachedFont(f).lineHeightTw); }

bool QImageBackend::sameItem(const Frame& fa, const Item& a, const Frame& fb, const Item& b) const {
  if (a.hash != b.hash || a.kind != b.kind || a.width != b.width || a.colour != b.colour ||
      a.filled != b.filled || a.fill != b.fill || a.a != b.a || a.b != b.b || a.c != b.c || a.d != b.d)
    return false;
  return a.text < 0 || fa.texts[std::size_t(a.text)].id == fb.texts[std::size_t(b.text)].id;
}

void QImageBackend::DamageRun::add(const QImageBackend& b, std::vector<QRect>& rects, const Extent& e) {
  if (any && e.intersects(extent.grown(float(kJoinDistance)))) {
    extent.unite(e);
    return;
  }
  flush(b, rects);
  extent = e;
  any = true;
}

void QImageBackend::DamageRun::flush(const QImageBackend& b, std::vector<QRect>& rects) {
  if (any) b.addDamage(rects, extent);
  any = false;
}

void QImageBackend::addDamage(std::vector<QRect>& rects, const Extent& e) const {
  // Plain corner comparisons: this runs for every changed item against every rectangle.
  int l = std::max(int(std::floor(e.x0)), 0), t = std::max(int(std::floor(e.y0)), 0);
  int r = std::min(int(std::ceil(e.x1)) - 1, image_.width() - 1), b = std::min(int(std::ceil(e.y1)) - 1, image_.height() - 1);
  if (l > r || t > b) return;
  for (std::size_t i = rects.size(); i-- > 0;) {
    const QRect& q = rects[i];
    if (q.left() <= l && r <= q.right() && q.top() <= t && b <= q.bottom()) return;
  }
  // Join with every rectangle it comes near, repeatedly, so the list stays disjoint.
  for (std::size_t i = 0; i < rects.size();) {
    const QRect& q = rects[i];
    if (q.left() - kJoinDistance <= r && l <= q.right() + kJoinDistance && q.top() - kJoinDistance <= b &&
        t <= q.bottom() + kJoinDistance) {
      l = std::min(l, q.left()), t = std::min(t, q.top()), r = std::max(r, q.right()), b = std::max(b, q.bottom());
      rects.erase(rects.begin() + std::ptrdiff_t(i));
      i = 0;
    } else {
      ++i;
    }
  }
  rects.push_back(QRect(QPoint(l, t), QPoint(r, b)));
  if (rects.size() > kMaxDamageRects) {
    QRect all;
    for (const QRect& q : rects) all |= q;
    rects.assign(1, all);
  }
}

QRegion QImageBackend::regionOf(const std::vector<QRect>& rects) {
  // Cut into bands of rows where the same rectangles meet; in each band the
  // spans sorted and joined where they abut; a band with the spans of the
  // one right above it merged into it.
  if (rects.size() <= 1) return rects.empty() ? QRegion() : QRegion(rects.front());
  static thread_local std::vector<int> ys;
  static thread_local std::vector<std::pair<int, int>> spans;
  static thread_local std::vector<QRect> out;
  ys.clear();
  for (const QRect& q : rects) ys.push_back(q.top()), ys.push_back(q.bottom() + 1);
  std::sort(ys.begin(), ys.end());
  ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
  out.clear();
  std::size_t lastBand = 0, lastCount = 0;  // where the band before starts in out, and its spans
  for (std::size_t k = 0; k + 1 < ys.size(); ++k) {
    const int y0 = ys[k], y1 = ys[k + 1];
    spans.clear();
    for (const QRect& q : rects)
      if (q.top() <= y0 && q.bottom() + 1 >= y1) spans.emplace_back(q.left(), q.right());
    if (spans.empty()) {
      lastCount = 0;
      continue;
    }
    std::sort(spans.begin(), spans.end());
    std::size_t n = 0;
    for (const auto& sp : spans) {
      if (n > 0 && spans[n - 1].second + 1 >= sp.first) spans[n - 1].second = std::max(spans[n - 1].second, sp.second);
      else spans[n++] = sp;
    }
    spans.resize(n);
    bool same = lastCount == n && out[lastBand].bottom() + 1 == y0;
    for (std::size_t i = 0; same && i < n; ++i)
      same = out[lastBand + i].left() == spans[i].first && out[lastBand + i].right() == spans[i].second;
    if (same) {
      for (std::size_t i = 0; i < n; ++i) out[lastBand + i].setBottom(y1 - 1);
      continue;
    }
    lastBand = out.size();
    lastCount = n;
    for (const auto& sp : spans) out.push_back(QRect(QPoint(sp.first, y0), QPoint(sp.second, y1 - 1)));
  }
  QRegion region;
  region.setRects(out.data(), int(out.size()));
  return region;
}

void QImageBackend::Occurrences::build(const std::vector<Item>& items, std::size_t from, int count) {
  std::size_t size = 16;
  while (size < std::size_t(count) * 2) size *= 2;
  mask = size - 1;
  table.assign(size, Slot{});
  following.assign(std::size_t(count), -1);
  // Walked backwards, so each hash's chain runs in increasing position.
  for (int i = count; i-- > 0;) {
    const std::uint64_t h = items[from + std::size_t(i)].hash;
    std::size_t k = std::size_t(h) & mask;
    while (table[k].first >= 0 && table[k].hash != h) k = (k + 1) & mask;
    following[std::size_t(i)] = table[k].first;
    table[k] = {h, i};
  }
}

int QImageBackend::Occurrences::next(std::uint64_t hash, int from) const {
  std::size_t k = std::size_t(hash) & mask;
  while (table[k].first >= 0 && table[k].hash != hash) k = (k + 1) & mask;
  int p = table[k].first;
  while (p >= 0 && p < from) p = following[std::size_t(p)];
  return p;
}

bool QImageBackend::damage(std::vector<QRect>& rects) {
  const std::vector<Item>& A = shown_.items;
  const std::vector<Item>& B = next_.items;
  std::size_t pre = 0;
  while (pre < A.size() && pre < B.size() && sameItem(shown_, A[pre], next_, B[pre])) ++pre;
  std::size_t suf = 0;
  while (suf < A.size() - pre && suf < B.size() - pre &&
         sameItem(shown_, A[A.size() - 1 - suf], next_, B[B.size() - 1 - suf]))
    ++suf;
  lastPre_ = pre;
  const int n = int(A.size() - pre - suf), m = int(B.size() - pre - suf);
  keepA_.assign(std::size_t(n), 0);
  keepB_.assign(std::size_t(m), 0);
  if (n > 0 && m > 0) {
    // Greedy matching of the middle parts in one pass: equal items are kept in
    // step; at a difference, the side whose item comes back sooner on the other
    // side skips ahead to it. Any common subsequence gives a correct damage
    // (every pixel outside it is touched by the same kept items in the same
    // order); this one is near the shortest for a frame that changed in places,
    // at a linear cost where an exact diff costs the length times the edits.
    occA_.build(A, pre, n);
    occB_.build(B, pre, m);
    int i = 0, j = 0;
    while (i < n && j < m) {
      if (sameItem(shown_, A[pre + std::size_t(i)], next_, B[pre + std::size_t(j)])) {
        keepA_[std::size_t(i++)] = keepB_[std::size_t(j++)] = 1;
        continue;
      }
      const int ia = occA_.next(B[pre + std::size_t(j)].hash, i + 1);
      const int jb = occB_.next(A[pre + std::size_t(i)].hash, j + 1);
      if (ia < 0 && jb < 0) ++i, ++j;
      else if (jb < 0 || (ia >= 0 && ia - i <= jb - j)) i = ia;
      else j = jb;
    }
  }
  rects.clear();
  DamageRun run;
  for (int i = 0; i < n; ++i)
    if (!keepA_[std::size_t(i)]) run.add(*this, rects, A[pre + std::size_t(i)].bounds);
  run.flush(*this, rects);
  for (int i = 0; i < m; ++i)
    if (!keepB_[std::size_t(i)]) run.add(*this, rects, B[pre + std::size_t(i)].bounds);
  run.flush(*this, rects);
  addRegroupedRuns(rects, pre, suf);
  // A change nearly everywhere is painted whole.
  qint64 area = 0;
  for (const QRect& r : rects) area += qint64(r.width()) * r.height();
  return area * 2 <= qint64(image_.width()) * image_.height();
}

void QImageBackend::addRegroupedRuns(std::vector<QRect>& rects, std::size_t pre, std::size_t suf) {
  // A run of lines of one pen is painted as one shape, so where two kept
  // items were in one run and are not now, or the other way round, the
  // pixels they share change. Runs are intervals, so it is enough to compare
  // each kept item with the kept item before it; the run that held both is
  // repainted whole.
  const std::vector<Item>& A = shown_.items;
  const std::vector<Item>& B = next_.items;
  // Runs numbered in order: two items share a run when their numbers match.
  auto number = [](const std::vector<Item>& items, std::vector<std::uint32_t>& runs) {
    runs.resize(items.size());
    std::uint32_t n = 0;
    for (std::size_t k = 0; k < items.size(); ++k) runs[k] = joinsRun(items, k) ? n : ++n;
  };
  number(A, runsA_);
  number(B, runsB_);
  std::size_t doneA = 0, doneB = 0;  // runs already repainted end before these
  auto damageRun = [&](const std::vector<Item>& items, std::size_t at, std::size_t& done) {
    if (at < done) return;
    std::size_t first = at, end = at + 1;
    while (joinsRun(items, first)) --first;
    while (joinsRun(items, end)) ++end;
    DamageRun run;
    for (std::size_t k = first; k < end; ++k) run.add(*this, rects, items[k].bounds);
    run.flush(*this, rects);
    done = end;
  };
  std::size_t lastA = SIZE_MAX, lastB = SIZE_MAX;
  auto visit = [&](std::size_t a, std::size_t b) {
    if (lastA != SIZE_MAX) {
      const bool wasOne = runsA_[lastA] == runsA_[a], isOne = runsB_[lastB] == runsB_[b];
      if (wasOne && !isOne) damageRun(A, a, doneA);
      if (isOne && !wasOne) damageRun(B, b, doneB);
    }
    lastA = a;
    lastB = b;
  };
  for (std::size_t i = 0; i < pre; ++i) visit(i, i);
  std::size_t j = 0;
  for (std::size_t i = 0; i < keepA_.size(); ++i) {
    if (!keepA_[i]) continue;
    while (!keepB_[j]) ++j;  // kept items pair up in order
    visit(pre + i, pre + j);
    ++j;
  }
  for (std::size_t k = suf; k-- > 0;) visit(A.size() - 1 - k, B.size() - 1 - k);
}

void QImageBackend::paintItems(QPainter& p, const Frame& frame, std::size_t from, const std::vector<QRect>* only,
                               std::size_t to) {
  static thread_local std::vector<LineRaster::Clip> clips;
  clips.clear();
  if (only)
    for (const QRect& r : *only) clips.push_back({r.left(), r.top(), r.right(), r.bottom()});
  auto meets = [](const Extent& e, const LineRaster::Clip& c) {
    return e.x0 < float(c.right + 1) && float(c.left) < e.x1 && e.y0 < float(c.bottom + 1) && float(c.top) < e.y1;
  };
  const LineRaster::Clip all = LineRaster::around(clips);  // most items are far from every clip
  auto touches = [&](const Extent& e) {
    if (!meets(e, all)) return false;
    for (const LineRaster::Clip& c : clips)
      if (meets(e, c)) return true;
    return false;
  };
  const std::vector<Item>& items = frame.items;
  const std::size_t end = std::min(to, items.size());
  for (std::size_t i = from; i < end;) {
    const Item& it = items[i];
    if (it.kind == Item::Line) {
      // A run of lines of one pen is one shape, as in a whole frame. It is
      // painted whole: the rasterizer keeps the coverage of a run that comes
      // back unchanged, and clips what it paints itself.
      std::size_t j = i + 1;
      while (j < end && joinsRun(items, j)) ++j;
      bool wanted = !only;
      for (std::size_t k = i; k < j && !wanted; ++k) wanted = touches(items[k].bounds);
      if (wanted) paintLines(p, &it, j - i, clips);
      i = j;
      continue;
    }
    ++i;
    if (only && !touches(it.bounds)) continue;
    switch (it.kind) {
      case Item::Box:
        paintBox(p, it);
        break;
      case Item::Circle:
        p.setPen(pen(it.colour, it.width));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(it.a, it.b), it.c, it.c);
        break;
      case Item::Text: {
        const TextEntry& t = frame.texts[std::size_t(it.text)];
        p.setFont(t.font);
        p.setPen(toQColor(it.colour));
        p.drawStaticText(QPointF(it.a, it.b), t.layout);
        break;
      }
      case Item::Line:
        break;
    }
  }
}

void QImageBackend::repaint(const std::vector<QRect>& rects, const QRegion& region, std::size_t from) {
  // Painted in place, clipped to the damaged rectangles (region is their union).
  endPainting();
  if (from > 0)
    for (const QRect& r : rects) copyRect(base_, image_, r);
  QPainter& p = painter();
  if (from == 0)
    for (const QRect& r : rects) p.fillRect(r, toQColor(next_.background));
  p.setClipRegion(region);
  paintItems(p, next_, from, &rects);
  p.setClipping(false);
}

void QImageBackend::copyRect(const QImage& from, QImage& to, const QRect& r) {
  const int bpp = 4;
  for (int y = r.top(); y <= r.bottom(); ++y)
    std::memcpy(to.scanLine(y) + r.left() * bpp, from.constScanLine(y) + r.left() * bpp, std::size_t(r.width() * bpp));
}

void QImageBackend::growBase() {
  // Once a prefix has stayed the same for a run of frames, the base grows to
  // it: the items are painted on top of what it holds, in order.
  windowMinPre_ = std::min(windowMinPre_, lastPre_);
  if (++windowFrames_ < kBaseWindow) return;
  std::size_t target = windowMinPre_;
  // Not within a run of lines of one pen: a run is painted as one shape.
  while (target > baseCount_ && joinsRun(shown_.items, target)) --target;
  windowFrames_ = 0;
  windowMinPre_ = SIZE_MAX;
  if (!damageRepaint_ || target <= baseCount_ || target < kBaseMinItems) return;
  if (baseCount_ == 0) {
    if (base_.size() != image_.size()) base_ = QImage(image_.size(), QImage::Format_RGB32);
    base_.fill(toQColor(shown_.background));
  }
  QPainter p(&base_);
  setHints(p);
  paintItems(p, shown_, baseCount_, nullptr, target);
  baseCount_ = target;
}

void QImageBackend::endFrame() {
  flushLines();
  if (building_) {
    static thread_local std::vector<QRect> rects;
    const bool comparable = damageRepaint_ && !fullNext_ && next_.background == shown_.background &&
                            shownPainted_ == shown_.items.size();
    lastPre_ = 0;
    const bool partial = comparable && damage(rects);
    // The base serves while the frame begins with its items and no run of
    // lines goes on past them.
    if (baseCount_ > 0 && (lastPre_ < baseCount_ || joinsRun(next_.items, baseCount_))) baseCount_ = 0;
    if (partial) {
      const QRegion region = regionOf(rects);
      repaint(rects, region, baseCount_);
      pendingDamage_ += region;
    } else {
      // A fresh painter after the fill: the fill may have detached the image from a copy handed out.
      endPainting();
      if (baseCount_ > 0) copyRect(base_, image_, image_.rect());
      else image_.fill(toQColor(next_.background));
      paintItems(painter(), next_, baseCount_, nullptr);
      pendingDamage_ = image_.rect();
    }
    std::swap(shown_, next_);
    next_.reset(shown_.background);
    building_ = false;
    fullNext_ = false;
    shownPainted_ = shown_.items.size();
    growBase();
    raster_.nextFrame();
  } else if (shownPainted_ < shown_.items.size()) {
    // Drawing without a clear goes on top of the picture.
    std::vector<QRect> rects;
    DamageRun run;
    for (std::size_t i = shownPainted_; i < shown_.items.size(); ++i) run.add(*this, rects, shown_.items[i].bounds);
    run.flush(*this, rects);
    paintItems(painter(), shown_, shownPainted_, nullptr);
    shownPainted_ = shown_.items.size();
    pendingDamage_ += regionOf(rects);
  }
}

void QImageBackend::refresh() {
  endFrame();
  endPainting();
  lastDamage_ = pendingDamage_;
  pendingDamage_ = QRegion();
  if (refreshed) refreshed();
}

const QImage& QImageBackend::image() {
  endFrame();
  endPainting();
  return image_;
}

}  // namespace klarion
