#include "widgets/slider.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "plot/canvas.h"
#include "render/zoom.h"
#include "widgets/control_support.h"

namespace klarion {

using controls_detail::clampTo;

namespace {

QString tickLabel(double v, int decimals) {
  if (std::abs(v) < 0.5 * std::pow(10.0, -decimals)) v = 0;  // no "-0.00"
  return QString::number(v, 'f', decimals);
}

// The same rectangle with x and y exchanged (QRectF::transposed keeps the top-left).
QRectF swapAxes(const QRectF& r) { return QRectF(r.y(), r.x(), r.height(), r.width()); }

}  // namespace

Slider::Slider(Qt::Orientation orientation, QWidget* parent)
    : PositionControl(10, parent), orientation_(orientation) {
  setSizePolicy(orientation == Qt::Horizontal ? QSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed)
                                              : QSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding));
}

QSize Slider::sizeHint() const {
  return orientation_ == Qt::Horizontal ? QSize(160, 34) : QSize(40, 120);
}

void Slider::setOrientation(Qt::Orientation o) {
  if (o == orientation_) return;
  orientation_ = o;
  invalidateFace();
  updateGeometry();
}

void Slider::positionMoved(double previousFraction) {
  if (!faceCached()) {
    update();
  } else {
    update(pointerRect(previousFraction).united(pointerRect(fraction())).toAlignedRect());
  }
}

void Slider::setPointerIndicatorColor(const QColor& c) {
  if (c == indicator_) return;
  indicator_ = c;
  update(pointerRect(fraction()).toAlignedRect());
}

void Slider::setTicks(int major, int minor, bool labels, int labelDecimals) {
  majorTicks_ = std::max(0, major);
  minorTicks_ = std::max(0, minor);
  tickLabels_ = labels;
  labelDecimals_ = std::clamp(labelDecimals, 0, 10);
  invalidateFace();
}

QFont Slider::labelFont(int pixelSize) const {
  QFont f = font();
  f.setPixelSize(pixelSize);
  return f;
}

QList<Slider::Label> Slider::labels() const {
  QList<Label> out;
  const Layout& l = layout();
  if (l.labelPixelSize <= 0) return out;
  const QFontMetricsF fm(labelFont(l.labelPixelSize));
  const int segments = majorTicks_ - 1;
  for (int i = 0; i <= segments; i += l.labelStride) {
    Label label;
    label.text = labelAt(i);
    const double a = axisPixel(static_cast<double>(i) / segments);
    const QRectF ink = fm.tightBoundingRect(label.text);
    // Horizontal: centred under the tick, the glyphs' tops at the start of the
    // label zone. Vertical: right of the tick, the glyphs centred on it.
    label.origin = orientation_ == Qt::Horizontal
                       ? QPointF(a - fm.horizontalAdvance(label.text) / 2, l.labelB0 + l.labelAscent)
                       : QPointF(l.labelB0, a - ink.center().y());
    label.ink = ink.translated(label.origin);
    out.append(label);
  }
  return out;
}

QList<QRectF> Slider::tickLabelRects() const {
  QList<QRectF> out;
  for (const Label& label : labels()) out.append(label.ink);
  return out;
}

QRect Slider::marksRect() const {
  if (majorTicks_ < 2) return {};
  const Layout& l = layout();
  // Ticks snap to the pixel grid and have a pen of up to 1.2 px: a pixel either side.
  const QRectF ticks(QPointF(std::min(l.a0, l.a1) - 1, l.tickB0),
                     QPointF(std::max(l.a0, l.a1) + 1, l.tickB0 + l.majorLength));
  QRectF box = orientation_ == Qt::Horizontal ? ticks : swapAxes(ticks);
  for (const Label& label : labels()) box = box.united(label.ink);
  return box.toAlignedRect();
}

QString Slider::labelAt(int i) const {
  const int segments = majorTicks_ - 1;
  return majorTickLabel(i, segments, tickLabel(tickPosition(i, segments), labelDecimals_));
}

void Slider::applyTickLabelTexts(int count) {
  majorTicks_ = count;
  tickLabels_ = true;
}

void Slider::invalidateFace() {
  layoutValid_ = false;
  PositionControl::invalidateFace();
}

const Slider::Layout& Slider::layout() const {
  if (!layoutValid_) {
    layout_ = computeLayout();
    layoutValid_ = true;
  }
  return layout_;
}

Slider::Layout Slider::computeLayout() const {
  Layout l;
  const bool horizontal = orientation_ == Qt::Horizontal;
  // Laid out at 100 % and scaled to the window's zoom: the same slider, larger.
  const double z = Zoom::factorOf(this);
  // A slider placed in twips is as thick as it is at 100 % (12.8 px shows as
  // 13 px there), whatever rounding its zoomed size took.
  const QRect twips = Zoom::twips(this);
  const double T = twips.isNull() ? (horizontal ? height() : width()) / z
                                  : std::round((horizontal ? twips.height() : twips.width()) / double(kTwipsPerPixel));  // thickness
  const double L = (horizontal ? width() : height()) / z;                              // length
  const bool ticks = majorTicks_ >= 2;
  const int minPx = 7;
  double tickZone = ticks ? clampTo(std::round(T * 0.16), 2.0, 7.0) : 0.0;
  const int fontPx = std::clamp(int(std::lround(QFontInfo(font()).pixelSize() / z)), minPx, 12);

  // Labels: as large as fits up to the widget's font, at least 7 px, and only
  // when a pointer zone of 5 px or more is left beside them. Smaller labels,
  // and shorter ticks, are preferred to a pointer zone under 9 px, where the
  // pointer shrinks to a dot. A horizontal label zone is as high as the glyphs
  // (digits need no room for descenders), so a slider of 13 px still shows its
  // labels.
  double labelZone = 0;
  double labelWidth = 0;
  double endHalfWidth = 0;
  struct Measure {
    double zone, widest, endHalf, ascent;
  };
  const auto measure = [&](int size) {
    const QFontMetricsF fm(labelFont(size));
    Measure m{0, 0, 0, 0};
    double bottom = 0;  // glyph extent about the baseline
    for (int i = 0; i < majorTicks_; ++i) {
      const QString text = labelAt(i);
      const double w = fm.horizontalAdvance(text);
      const QRectF ink = fm.tightBoundingRect(text);
      m.ascent = std::max(m.ascent, -ink.top());
      bottom = std::max(bottom, ink.bottom());
      m.widest = std::max(m.widest, w);
      if (i == 0 || i == majorTicks_ - 1) m.endHalf = std::max(m.endHalf, w / 2);
    }
    m.zone = horizontal ? std::ceil(bottom + m.ascent) + 1 : std::ceil(m.widest) + 3;
    return m;
  };
  if (ticks && tickLabels_) {
    const int largest =
        horizontal ? static_cast<int>(std::lround(clampTo(T * 0.34, double(minPx), fontPx))) : fontPx;
    const double roomy = 9;  // a pointer zone that shows the pointer whole
    int px = largest;
    double zone = measure(px).zone;
    while (px > minPx && zone > T - tickZone - roomy) zone = measure(--px).zone;
    if (zone > T - tickZone - roomy && zone <= T - 3 - roomy) tickZone = 3;  // shorter ticks, not a dot
    if (zone > T - tickZone - roomy) px = largest;
    for (; px >= minPx; --px) {
      const Measure m = measure(px);
      labelWidth = m.widest;
      endHalfWidth = std::max(endHalfWidth, m.endHalf);
      l.labelAscent = m.ascent;
      labelZone = m.zone;
      if (T - tickZone - labelZone >= 5) break;
    }
    if (px >= minPx) {
      l.labelPixelSize = px;
    } else {
      labelZone = 0;
    }
  }

  double P = T - tickZone - labelZone;  // pointer zone
  double b = 0;
  if (P > 24) {  // thick widget: centre a pointer zone of 24 px and what follows it
    b = (P - 24) / 2;
    P = 24;
  }
  l.pointerB0 = b;
  l.pointerB1 = b + P;
  l.trackThickness = clampTo(std::round(P * 0.3), 3.0, 7.0);
  l.pointerAlong = clampTo(std::round(P * 0.55), 7.0, 11.0);
  l.tickB0 = l.pointerB1 + (tickZone > 3 ? 1 : 0);
  l.majorLength = std::max(2.0, tickZone - (tickZone > 3 ? 2 : 1));
  l.minorLength = std::max(1.5, l.majorLength * 0.6);
  l.labelB0 = l.pointerB1 + tickZone + (horizontal ? 1 : 2);

  double margin = l.pointerAlong / 2 + 2;
  if (l.labelPixelSize > 0) margin = std::max(margin, horizontal ? endHalfWidth + 1 : l.labelPixelSize * 0.6 + 1);
  if (horizontal) {
    l.a0 = margin;
    l.a1 = L - margin;
  } else {
    l.a0 = L - margin;
    l.a1 = margin;
  }
  if (l.labelPixelSize > 0) {
    const double spacing = std::abs(l.a1 - l.a0) / (majorTicks_ - 1);
    const double need = horizontal ? labelWidth + 4 : l.labelPixelSize + 1;
    while (l.labelStride < majorTicks_ - 1 && spacing * l.labelStride < need) ++l.labelStride;
  }
  for (double* v : {&l.a0, &l.a1, &l.pointerB0, &l.pointerB1, &l.trackThickness, &l.pointerAlong, &l.tickB0,
                    &l.majorLength, &l.minorLength, &l.labelB0, &l.labelAscent})
    *v *= z;
  l.labelPixelSize = int(std::lround(l.labelPixelSize * z));
  // A whole clear pixel between the ticks' ends and the labels at any zoom.
  if (z != 1.0) l.labelB0 = std::max(l.labelB0, std::ceil(l.tickB0 + l.majorLength) + 1);
  if (l.labelPixelSize > 0 && z != 1.0) {
    // Glyphs do not grow exactly with their size, nor the widget exactly with
    // the zoom: a size rounded up may leave the numbers too little room, so
    // they take the largest size that shows them whole.
    const double room = (horizontal ? height() : width()) - l.labelB0;
    const auto extent = [&](int size) {
      const Measure m = measure(size);
      return horizontal ? m.zone - 1 : m.zone - 3;
    };
    while (l.labelPixelSize > minPx && extent(l.labelPixelSize) > room) --l.labelPixelSize;
    // The baseline follows the glyphs as drawn, so that they start where the label zone starts.
    l.labelAscent = measure(l.labelPixelSize).ascent;
  }
  return l;
}

double Slider::axisPixel(double f) const {
  const Layout& l = layout();
  return l.a0 + f * (l.a1 - l.a0);
}

QRectF Slider::pointerRect(double f) const {
  const Layout& l = layout();
  const double a = axisPixel(f);
  const double half = l.pointerAlong / 2 + 3;  // pointer, glow and antialiasing
  const QRectF r(a - half, l.pointerB0 - 2, 2 * half, l.pointerB1 - l.pointerB0 + 4);
  return orientation_ == Qt::Horizontal ? r : swapAxes(r);
}

void Slider::paintFace(QPainter& p, qreal dpr) {
  const Layout& l = layout();
  const bool horizontal = orientation_ == Qt::Horizontal;
  const bool on = isEnabled();
  // Across-axis b and along-axis a to widget coordinates.
  auto pt = [horizontal](double a, double b) { return horizontal ? QPointF(a, b) : QPointF(b, a); };
  auto rect = [horizontal](double a0, double a1, double b0, double b1) {
    const QRectF r(QPointF(std::min(a0, a1), std::min(b0, b1)), QPointF(std::max(a0, a1), std::max(b0, b1)));
    return horizontal ? r : swapAxes(r);
  };

  // Recessed track: dark groove, shadowed on the near edge, lit on the far one.
  const double bc = (l.pointerB0 + l.pointerB1) / 2;
  const double tt = l.trackThickness;
  const QRectF track = rect(l.a0 - (horizontal ? tt / 2 : -tt / 2), l.a1 + (horizontal ? tt / 2 : -tt / 2),
                            bc - tt / 2, bc + tt / 2);
  const double radius = tt / 2;
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 255, 255, on ? 150 : 90));  // highlight under the far edge
  p.drawRoundedRect(track.translated(horizontal ? QPointF(0, 0.8) : QPointF(0.8, 0)), radius, radius);
  QLinearGradient groove(pt(0, bc - tt / 2), pt(0, bc + tt / 2));
  groove.setColorAt(0.0, on ? QColor(18, 18, 20) : QColor(120, 120, 120));
  groove.setColorAt(0.45, on ? QColor(40, 40, 44) : QColor(140, 140, 140));
  groove.setColorAt(1.0, on ? QColor(78, 78, 84) : QColor(160, 160, 160));
  p.setBrush(groove);
  p.setPen(QPen(on ? QColor(30, 30, 30) : QColor(130, 130, 130), 0.6));
  p.drawRoundedRect(track, radius, radius);

  // Ticks and labels.
  if (majorTicks_ >= 2) {
    const QColor ink = palette().color(on ? QPalette::Active : QPalette::Disabled, QPalette::WindowText);
    const int segments = majorTicks_ - 1;
    const int perSegment = minorTicks_ + 1;
    const int total = segments * perSegment;
    const QPen major(ink, l.majorLength >= 4 ? 1.2 : 1.0, Qt::SolidLine, Qt::FlatCap);
    const QPen minor(controls_detail::withAlpha(ink, 170), 0.8, Qt::SolidLine, Qt::FlatCap);
    for (int i = 0; i <= total; ++i) {
      const bool isMajor = i % perSegment == 0;
      // Snap to the pixel grid so that thin ticks stay crisp.
      const double a = std::round(axisPixel(static_cast<double>(i) / total) * dpr) / dpr + 0.5 / dpr;
      p.setPen(isMajor ? major : minor);
      p.drawLine(pt(a, l.tickB0), pt(a, l.tickB0 + (isMajor ? l.majorLength : l.minorLength)));
    }
    if (l.labelPixelSize > 0) {
      p.setFont(labelFont(l.labelPixelSize));
      p.setPen(ink);
      for (const Label& label : labels()) p.drawText(label.origin, label.text);
    }
  }
}

void Slider::paintEvent(QPaintEvent*) {
  QPainter p(this);
  drawFace(p);
  p.setRenderHint(QPainter::Antialiasing);

  const Layout& l = layout();
  const bool horizontal = orientation_ == Qt::Horizontal;
  const bool on = isEnabled();

  if (showsFocusFrame()) {
    const QColor h = palette().color(QPalette::Highlight);
    p.setPen(QPen(h, 1.5, Qt::DotLine));
    p.setBrush(Qt::NoBrush);
    const double bc = (l.pointerB0 + l.pointerB1) / 2;
    const double half = l.trackThickness / 2 + 2;
    const double lo = std::min(l.a0, l.a1) - half, hi = std::max(l.a0, l.a1) + half;
    const QRectF r(lo, bc - half, hi - lo, 2 * half);
    p.drawRoundedRect(horizontal ? r : swapAxes(r), half, half);
  }

  // LED pointer: a rounded rectangle lit in the indicator colour, with a soft glow.
  const double a = axisPixel(fraction());
  const double along = l.pointerAlong;
  const double across = std::max(4.0, l.pointerB1 - l.pointerB0 - 2);
  const double bc = (l.pointerB0 + l.pointerB1) / 2;
  QRectF body(a - along / 2, bc - across / 2, along, across);
  if (!horizontal) body = swapAxes(body);
  const QColor ind = on ? indicator_ : controls_detail::greyed(indicator_);
  const double rr = std::min(along, across) * 0.3;
  if (on) {
    p.setPen(Qt::NoPen);
    p.setBrush(controls_detail::withAlpha(ind, 60));
    p.drawRoundedRect(body.adjusted(-1.6, -1.6, 1.6, 1.6), rr + 1.6, rr + 1.6);
  }
  const QPointF c = body.center();
  QLinearGradient led(horizontal ? QPointF(body.left(), c.y()) : QPointF(c.x(), body.top()),
                      horizontal ? QPointF(body.right(), c.y()) : QPointF(c.x(), body.bottom()));
  led.setColorAt(0.0, ind.darker(160));
  led.setColorAt(0.5, on ? ind.lighter(135) : ind);
  led.setColorAt(1.0, ind.darker(160));
  p.setBrush(led);
  p.setPen(QPen(on ? ind.darker(320) : QColor(90, 90, 90), 0.8));
  p.drawRoundedRect(body, rr, rr);
  // A small specular highlight near the top end of the LED.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 255, 255, on ? 110 : 60));
  const QRectF shine = horizontal ? QRectF(c.x() - along * 0.22, body.top() + across * 0.1, along * 0.44, across * 0.22)
                                  : QRectF(body.left() + across * 0.1, c.y() - along * 0.22, across * 0.22, along * 0.44);
  p.drawRoundedRect(shine, rr * 0.5, rr * 0.5);
}

void Slider::setFromPoint(const QPointF& pt) {
  const Layout& l = layout();
  if (l.a1 == l.a0) return;
  const double a = (orientation_ == Qt::Horizontal ? pt.x() : pt.y()) + grabOffset_;
  const double v = positionAtFraction(clampTo((a - l.a0) / (l.a1 - l.a0), 0.0, 1.0));
  // A stepped slider moves only to another step, and rests on its centre.
  if (!stepped()) setPosition(v);
  else if (stepIndex(v) != stepIndex(position())) setPosition(restingPosition(v));
}

void Slider::beginDrag(const QPointF& p) {
  const double a = orientation_ == Qt::Horizontal ? p.x() : p.y();
  const double pc = axisPixel(fraction());
  // On the pointer: drag it from where it was grabbed; elsewhere: jump there first.
  grabOffset_ = std::abs(a - pc) <= layout().pointerAlong / 2 + 1 ? pc - a : 0.0;
  dragging_ = true;
  setFromPoint(p);
}

void Slider::resizeEvent(QResizeEvent* e) {
  layoutValid_ = false;
  PositionControl::resizeEvent(e);
}

}  // namespace klarion
