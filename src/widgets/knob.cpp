#include "widgets/knob.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <cmath>
#include <utility>

#include "render/zoom.h"
#include "widgets/control_support.h"

namespace klarion {

using controls_detail::clampTo;

namespace {

constexpr double kStartDeg = 225.0;  // minimum, counterclockwise from +x
constexpr double kTravelDeg = 270.0; // clockwise sweep to the maximum
constexpr double kDegToRad = 3.14159265358979323846 / 180.0;
// A straight drag turns the knob as a pointer this share of the radius from the centre.
constexpr double kDragRadiusShare = 0.8;

// Unit vector on screen (y down) at a math-convention angle in degrees.
QPointF direction(double deg) {
  const double a = deg * kDegToRad;
  return QPointF(std::cos(a), -std::sin(a));
}

QString tickLabel(double v, int decimals) {
  if (std::abs(v) < 1e-12) v = 0;
  if (decimals >= 0) return QString::number(v, 'f', decimals);
  return QString::number(v, 'g', 6);
}

}  // namespace

Knob::Knob(QWidget* parent) : PositionControl(1, parent) {
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

QSize Knob::sizeHint() const { return QSize(64, 64); }

void Knob::setIndicatorColor(const QColor& c) {
  if (c == indicator_) return;
  indicator_ = c;
  update();
}

void Knob::setTicks(int major, int minor, bool labels) {
  majorTicks_ = std::max(0, major);
  minorTicks_ = std::max(0, minor);
  tickLabels_ = labels;
  invalidateFace();
}

void Knob::setLabelDecimals(int decimals) {
  labelDecimals_ = std::max(-1, decimals);
  invalidateFace();
}

QFont Knob::labelFont(int pixelSize) const {
  QFont f = font();
  f.setPixelSize(pixelSize);
  return f;
}

QString Knob::labelAt(int i) const {
  const int segments = majorTicks_ - 1;
  return majorTickLabel(i, segments, tickLabel(tickPosition(i, segments), labelDecimals_));
}

Knob::Geometry Knob::geometry() const {
  Geometry g;
  g.centre = QPointF(width() / 2.0, height() / 2.0);
  g.radius = std::min(width(), height()) / 2.0;
  const double r = g.radius;
  const bool ticks = majorTicks_ >= 2;
  double outer = r - std::max(0.5, r * 0.02);
  if (ticks && tickLabels_) {
    // The largest labels, from a size that suits the knob down to 6 px, that
    // leave a dial of 60 % of the radius. Every label sits on one circle, as far
    // out as the widget's box allows for all of them; the dial ends a gap inside
    // the label nearest to the centre.
    const int segments = majorTicks_ - 1;
    const double margin = 0.5;
    const double halfW = width() / 2.0 - margin, halfH = height() / 2.0 - margin;
    const double z = Zoom::factorOf(this);  // label sizes in pixels at 100 %, times the zoom
    const int smallest = int(std::lround(6 * z));
    for (int px = static_cast<int>(std::lround(clampTo(r * 0.3, 7.0 * z, 12.0 * z))); px >= smallest; --px) {
      const QFontMetricsF fm(labelFont(px));
      QList<QRectF> ink;
      double rho = r;
      for (int i = 0; i <= segments; ++i) {
        const QRectF b = fm.tightBoundingRect(labelAt(i));
        const QPointF d = direction(kStartDeg - kTravelDeg * i / segments);
        if (std::abs(d.x()) > 1e-9) rho = std::min(rho, (halfW - b.width() / 2) / std::abs(d.x()));
        if (std::abs(d.y()) > 1e-9) rho = std::min(rho, (halfH - b.height() / 2) / std::abs(d.y()));
        ink.append(QRectF(QPointF(0, 0), b.size()));
      }
      double nearest = r;
      for (int i = 0; i <= segments; ++i) {
        const QPointF c = g.centre + direction(kStartDeg - kTravelDeg * i / segments) * rho;
        QRectF& b = ink[i];
        b.moveCenter(c);
        // Distance from the knob's centre to the nearest point of the label.
        const double dx = std::max({b.left() - g.centre.x(), 0.0, g.centre.x() - b.right()});
        const double dy = std::max({b.top() - g.centre.y(), 0.0, g.centre.y() - b.bottom()});
        nearest = std::min(nearest, std::hypot(dx, dy));
      }
      const double dial = nearest - std::max(1.0, r * 0.04);
      if (dial >= r * 0.6) {
        g.labelPixelSize = px;
        g.labels = ink;
        outer = std::min(outer, dial);
        break;
      }
    }
  }
  if (ticks) {
    g.tickOuter = outer;
    g.majorLength = std::max(2.5, outer * 0.2);
    g.minorLength = g.majorLength * 0.55;
    g.bodyRadius = outer - g.majorLength - std::max(1.5, outer * 0.07);
  } else {
    g.bodyRadius = outer - std::max(1.0, r * 0.12);  // room for the shadow
  }
  g.bodyRadius = std::max(g.bodyRadius, 2.0);
  return g;
}

void Knob::paintFace(QPainter& p, qreal) {
  const Geometry g = geometry();
  faceBodyRadius_ = g.bodyRadius;
  const bool on = isEnabled();
  const QColor ink = palette().color(on ? QPalette::Active : QPalette::Disabled, QPalette::WindowText);

  // Tick marks around the travel.
  if (majorTicks_ >= 2) {
    const int segments = majorTicks_ - 1;
    const int perSegment = minorTicks_ + 1;
    const int total = segments * perSegment;
    QPen major(ink, std::max(1.0, g.radius * 0.045), Qt::SolidLine, Qt::FlatCap);
    QPen minor(ink, std::max(0.8, g.radius * 0.025), Qt::SolidLine, Qt::FlatCap);
    for (int i = 0; i <= total; ++i) {
      const bool isMajor = i % perSegment == 0;
      const QPointF d = direction(kStartDeg - kTravelDeg * i / total);
      const double len = isMajor ? g.majorLength : g.minorLength;
      p.setPen(isMajor ? major : minor);
      p.drawLine(g.centre + d * g.tickOuter, g.centre + d * (g.tickOuter - len));
    }
    if (g.labelPixelSize > 0) {
      const QFont f = labelFont(g.labelPixelSize);
      const QFontMetricsF fm(f);
      p.setFont(f);
      p.setPen(ink);
      for (int i = 0; i < g.labels.size(); ++i) {
        const QString text = labelAt(i);
        // Draw from the baseline so that the glyphs fill the box measured for them.
        p.drawText(g.labels[i].center() - fm.tightBoundingRect(text).center(), text);
      }
    }
  }

  // Body: a soft shadow, a light machined rim and a dark cap.
  const double R = g.bodyRadius;
  const QPointF c = g.centre;
  {
    const QPointF sc = c + QPointF(0, R * 0.05);
    QRadialGradient shadow(sc, R * 1.09);
    shadow.setColorAt(0.85, QColor(0, 0, 0, on ? 90 : 40));
    shadow.setColorAt(1.0, QColor(0, 0, 0, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(shadow);
    p.drawEllipse(sc, R * 1.09, R * 1.09);
  }
  {
    QLinearGradient rim(c.x(), c.y() - R, c.x(), c.y() + R);
    rim.setColorAt(0.0, on ? QColor(236, 236, 236) : QColor(215, 215, 215));
    rim.setColorAt(0.5, on ? QColor(170, 170, 172) : QColor(185, 185, 185));
    rim.setColorAt(1.0, on ? QColor(96, 96, 100) : QColor(150, 150, 150));
    p.setBrush(rim);
    p.setPen(QPen(on ? QColor(40, 40, 40) : QColor(120, 120, 120), std::max(0.8, R * 0.03)));
    p.drawEllipse(c, R, R);
  }
  const double capR = R * 0.84;
  {
    QRadialGradient cap(c + QPointF(-capR * 0.35, -capR * 0.45), capR * 1.5);
    cap.setColorAt(0.0, on ? QColor(104, 104, 108) : QColor(168, 168, 168));
    cap.setColorAt(0.6, on ? QColor(58, 58, 62) : QColor(140, 140, 140));
    cap.setColorAt(1.0, on ? QColor(30, 30, 32) : QColor(120, 120, 120));
    p.setBrush(cap);
    QLinearGradient edge(c.x(), c.y() - capR, c.x(), c.y() + capR);
    edge.setColorAt(0.0, QColor(20, 20, 20, 200));
    edge.setColorAt(1.0, QColor(230, 230, 230, 160));
    p.setPen(QPen(QBrush(edge), std::max(0.8, R * 0.035)));
    p.drawEllipse(c, capR, capR);
  }
}

void Knob::paintEvent(QPaintEvent*) {
  QPainter p(this);
  drawFace(p);
  p.setRenderHint(QPainter::Antialiasing);

  const QPointF c(width() / 2.0, height() / 2.0);
  const double r = std::min(width(), height()) / 2.0;
  const double capR = faceBodyRadius_ * 0.84;
  const bool on = isEnabled();
  const QColor ind = on ? indicator_ : QColor(215, 215, 215);  // pale on the grey disabled cap
  const QPointF d = direction(kStartDeg - kTravelDeg * fraction());
  const QPointF a = c + d * (capR * 0.32);
  const QPointF b = c + d * (capR * 0.78);
  const double w = std::max(1.6, capR * 0.16);
  if (on) {  // a faint glow around the lit pointer
    p.setPen(QPen(controls_detail::withAlpha(ind, 70), w * 2.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(a, b);
  }
  p.setPen(QPen(ind, w, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(a, b);

  if (showsFocusFrame()) {
    const QColor h = palette().color(QPalette::Highlight);
    p.setPen(QPen(h, std::max(1.5, r * 0.04), Qt::DotLine));
    p.setBrush(Qt::NoBrush);
    const double fr = faceBodyRadius_ + std::max(1.0, r * 0.04);
    p.drawEllipse(c, fr, fr);
  }
}

QList<QRectF> Knob::tickLabelRects() const { return geometry().labels; }

QRect Knob::marksRect() const {
  if (majorTicks_ < 2) return {};
  const Geometry g = geometry();
  const int total = (majorTicks_ - 1) * (minorTicks_ + 1);
  const double pen = std::max(1.0, g.radius * 0.045) / 2;  // half the major ticks' width
  double x0 = g.centre.x(), y0 = g.centre.y(), x1 = x0, y1 = y0;
  bool first = true;
  for (int i = 0; i <= total; ++i) {
    const QPointF d = direction(kStartDeg - kTravelDeg * i / total);
    const double len = i % (minorTicks_ + 1) == 0 ? g.majorLength : g.minorLength;
    for (const QPointF& q : {g.centre + d * g.tickOuter, g.centre + d * (g.tickOuter - len)}) {
      if (first) x0 = x1 = q.x(), y0 = y1 = q.y(), first = false;
      x0 = std::min(x0, q.x()), x1 = std::max(x1, q.x());
      y0 = std::min(y0, q.y()), y1 = std::max(y1, q.y());
    }
  }
  QRectF box(QPointF(x0 - pen, y0 - pen), QPointF(x1 + pen, y1 + pen));
  for (const QRectF& label : g.labels) box = box.united(label);
  return box.toAlignedRect();
}

void Knob::applyTickLabelTexts(int count) {
  majorTicks_ = count;
  tickLabels_ = true;
}

void Knob::beginDrag(const QPointF& p) {
  dragging_ = true;
  turning_ = false;
  pressPoint_ = p;
  lastPoint_ = p;
  dragValue_ = position();
}

void Knob::setFromPoint(const QPointF& pt) {
  // A few pixels of movement before the knob turns: a click, with the hand's
  // jitter, leaves the position alone.
  if (!turning_ && std::hypot(pt.x() - pressPoint_.x(), pt.y() - pressPoint_.y()) >= 3.0) turning_ = true;
  if (!turning_) return;  // the press stays the reference until the mouse moves
  const QPointF from = std::exchange(lastPoint_, pt);
  const QPointF c(width() / 2.0, height() / 2.0);
  const double r = std::min(width(), height()) / 2.0;
  // Distance from the centre and angle clockwise; false at the centre, where there is no angle.
  auto polar = [&](const QPointF& q, double& rho, double& angle) {
    rho = std::hypot(q.x() - c.x(), c.y() - q.y());
    angle = -std::atan2(c.y() - q.y(), q.x() - c.x()) / kDegToRad;
    return rho >= r * 0.08;
  };
  double rho0, angle0, rho1, angle1;
  const bool angles = polar(from, rho0, angle0) & polar(pt, rho1, angle1);
  // The knob turns as far as the pointer turned around the centre (the shorter
  // way round). A pointer moving mostly towards or away from the centre (a
  // straight drag across the knob) turns it instead by its way up or to the
  // right, at the rate of a pointer near the rim; so does one at the centre.
  double turn = angles ? std::remainder(angle1 - angle0, 360.0) : 0;  // degrees clockwise
  if (!angles || std::abs(rho1 - rho0) > std::abs(turn) * kDegToRad * rho1) {
    const double along = (pt.x() - from.x()) - (pt.y() - from.y());
    turn = along / (kDragRadiusShare * r * kDegToRad);
  }
  if (turn == 0) return;
  if (stepped()) {
    // The pointer's own place, unrounded; the knob rests on its step's centre.
    const double range = positionMax() - positionMin();
    dragValue_ = clampTo(dragValue_ + turn / kTravelDeg * range, positionMin(), positionMax());
    setPosition(restingPosition(dragValue_));
  } else {
    setPosition(positionAtFraction(clampTo(fraction() + turn / kTravelDeg, 0.0, 1.0)));
  }
}

}  // namespace klarion
