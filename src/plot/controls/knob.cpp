#include "plot/controls/knob.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <cmath>

#include "plot/controls/control_support.h"

namespace klarion {

using controls_detail::clampTo;

namespace {

constexpr double kStartDeg = 225.0;  // minimum, counterclockwise from +x
constexpr double kTravelDeg = 270.0; // clockwise sweep to the maximum
constexpr double kDegToRad = 3.14159265358979323846 / 180.0;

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

Knob::Knob(QWidget* parent) : PositionControl(1, 0.2, parent) {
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

Knob::Geometry Knob::geometry() const {
  Geometry g;
  g.centre = QPointF(width() / 2.0, height() / 2.0);
  g.radius = std::min(width(), height()) / 2.0;
  const double r = g.radius;
  const bool ticks = majorTicks_ >= 2;
  double outer = r - std::max(0.5, r * 0.02);
  if (ticks && tickLabels_) {
    g.labelPixelSize = static_cast<int>(std::lround(clampTo(r * 0.2, 6.0, 12.0)));
    QFont f = font();
    f.setPixelSize(g.labelPixelSize);
    const QFontMetricsF fm(f);
    double extent = fm.height() * 0.8;
    for (int i = 0; i < majorTicks_; ++i) {
      const double v = tickPosition(i, majorTicks_ - 1);
      extent = std::max(extent, fm.horizontalAdvance(tickLabel(v, labelDecimals_)));
    }
    // A label's box reaches about half its larger side beyond its centre.
    g.labelRadius = outer - extent / 2;
    outer = g.labelRadius - extent / 2 - std::max(1.0, r * 0.03);
    if (outer < r * 0.55) {  // too small for labels: drop them
      g.labelPixelSize = 0;
      outer = r - std::max(0.5, r * 0.02);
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
      QFont f = font();
      f.setPixelSize(g.labelPixelSize);
      p.setFont(f);
      p.setPen(ink);
      for (int i = 0; i < majorTicks_; ++i) {
        const double v = tickPosition(i, segments);
        const QPointF c = g.centre + direction(kStartDeg - kTravelDeg * i / segments) * g.labelRadius;
        const QRectF box(c.x() - 40, c.y() - 20, 80, 40);
        p.drawText(box, Qt::AlignCenter, tickLabel(v, labelDecimals_));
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

  if (hasFocus()) {
    QColor h = palette().color(QPalette::Highlight);
    h.setAlpha(150);
    p.setPen(QPen(h, std::max(1.0, r * 0.03), Qt::DotLine));
    p.setBrush(Qt::NoBrush);
    const double fr = faceBodyRadius_ + std::max(1.0, r * 0.04);
    p.drawEllipse(c, fr, fr);
  }
}

void Knob::setFromPoint(const QPointF& pt) {
  const QPointF c(width() / 2.0, height() / 2.0);
  const double dx = pt.x() - c.x();
  const double dy = c.y() - pt.y();
  if (std::hypot(dx, dy) < std::min(width(), height()) * 0.04) return;  // no angle at the centre
  double t = kStartDeg - std::atan2(dy, dx) / kDegToRad;  // clockwise travel from the minimum
  t = std::fmod(t, 360.0);
  if (t < 0) t += 360.0;
  double f;
  if (!dragging_) {  // a press: go where the pointer is; in the dead zone, to the nearer end
    held_ = t > kTravelDeg;
    f = t <= kTravelDeg ? t / kTravelDeg : (t < 315.0 ? 1.0 : 0.0);
  } else if (!held_) {
    // Follow the pointer along the shortest way from the last event; passing an
    // end stop pins the knob to that end.
    const double u = lastTravel_ + std::remainder(t - lastTravel_, 360.0);
    if (u > kTravelDeg) {
      f = 1.0;
      held_ = true;
    } else if (u < 0) {
      f = 0.0;
      held_ = true;
    } else {
      f = u / kTravelDeg;
    }
  } else if (t <= kTravelDeg && std::abs(t / kTravelDeg - fraction()) <= 0.5) {
    f = t / kTravelDeg;  // back in the travel on the side of the held end
    held_ = false;
  } else {
    lastTravel_ = t;
    return;
  }
  lastTravel_ = t;
  setPosition(positionAtFraction(f));
}

}  // namespace klarion
