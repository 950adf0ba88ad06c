#include "app/ui/artwork.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>
#include <QRadialGradient>
#include <cmath>
#include <functional>

namespace klarion::artwork {

namespace {

constexpr double kTwoPi = 6.28318;

QPainterPath wave(QRectF r, double cycles, double amplitude, double phase,
                  const std::function<double(double)>& shape = {}) {
  QPainterPath path;
  const int n = 120;
  for (int i = 0; i <= n; ++i) {
    const double t = double(i) / n;
    const double a = kTwoPi * cycles * t + phase;
    const double v = shape ? shape(a) : std::sin(a);
    const QPointF p(r.left() + t * r.width(), r.center().y() - v * amplitude * r.height() / 2);
    if (i == 0) path.moveTo(p);
    else path.lineTo(p);
  }
  return path;
}

void background(QPainter& p, QRectF r, QColor top, QColor bottom) {
  QLinearGradient g(r.topLeft(), r.bottomLeft());
  g.setColorAt(0, top);
  g.setColorAt(1, bottom);
  p.fillRect(r, g);
}

void drawFundamental(QPainter& p, QRectF r) {
  background(p, r, QColor(10, 20, 40), QColor(0, 0, 0));
  QRectF w = r.adjusted(8, r.height() * 0.3, -8, -8);
  p.setPen(QPen(QColor(90, 90, 90), 1));
  p.drawLine(QPointF(w.left(), w.center().y()), QPointF(w.right(), w.center().y()));
  p.setPen(QPen(Qt::white, 2));
  p.drawPath(wave(w, 1.5, 0.8, 0));
  p.setPen(QPen(QColor(255, 255, 0), 2));
  p.drawPath(wave(w, 1.5, 0.55, -0.5));
  p.setPen(QPen(QColor(0, 230, 0), 2));
  p.drawPath(wave(w, 3, 0.35, -0.5, [](double a) { return 0.3 + std::sin(a); }));
}

void drawHarmonicPower(QPainter& p, QRectF r) {
  background(p, r, QColor(30, 10, 40), QColor(0, 0, 0));
  QRectF w = r.adjusted(8, r.height() * 0.3, -8, -8);
  p.setPen(QPen(Qt::white, 2));
  p.drawPath(wave(w, 1.5, 0.8, 0));
  p.setPen(QPen(QColor(255, 255, 0), 2));
  p.drawPath(wave(w, 4.5, 0.4, 0));
  p.setPen(QPen(QColor(255, 60, 60), 1.5));
  p.drawPath(wave(w, 6, 0.3, 0.4));
}

void drawHarmonicConcepts(QPainter& p, QRectF r) {
  background(p, r, QColor(10, 30, 30), QColor(0, 0, 0));
  QRectF w = r.adjusted(8, r.height() * 0.28, -8, -8);
  const double h = w.height() / 3;
  QRectF a(w.left(), w.top(), w.width(), h), b(w.left(), w.top() + h, w.width(), h),
      c(w.left(), w.top() + 2 * h, w.width(), h);
  p.setPen(QPen(QColor(120, 200, 255), 1.5));
  p.drawPath(wave(a, 2, 0.8, 0));
  p.setPen(QPen(QColor(255, 180, 80), 1.5));
  p.drawPath(wave(b, 6, 0.5, 0));
  p.setPen(QPen(Qt::white, 2));
  p.drawPath(wave(c, 2, 0.9, 0, [](double t) { return std::sin(t) + 0.33 * std::sin(3 * t); }));
}

void drawSequencing(QPainter& p, QRectF r) {
  background(p, r, QColor(20, 20, 20), QColor(0, 0, 0));
  QRectF w = r.adjusted(8, r.height() * 0.3, -8, -8);
  const QColor phase[3] = {QColor(255, 0, 0), QColor(255, 255, 0), QColor(60, 120, 255)};
  for (int k = 0; k < 3; ++k) {
    p.setPen(QPen(phase[k], 2));
    p.drawPath(wave(w, 2, 0.8, -k * kTwoPi / 3));
  }
}

void drawVectors(QPainter& p, QRectF r, bool sag) {
  background(p, r, QColor(15, 15, 35), QColor(0, 0, 0));
  const QPointF c(r.center().x(), r.top() + r.height() * 0.62);
  const double len = r.height() * 0.33;
  const QColor phase[3] = {QColor(255, 0, 0), QColor(255, 255, 0), QColor(60, 120, 255)};
  p.setPen(QPen(QColor(80, 80, 80), 1, Qt::DashLine));
  p.drawEllipse(c, len, len);
  for (int k = 0; k < 3; ++k) {
    const double a = kTwoPi / 4 + k * kTwoPi / 3;
    const double l = (sag && k == 0) ? len * 0.5 : len;
    const QPointF tip(c.x() + l * std::cos(a), c.y() - l * std::sin(a));
    p.setPen(QPen(phase[k], 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(c, tip);
    p.setBrush(phase[k]);
    p.drawEllipse(tip, 2.5, 2.5);
    p.setBrush(Qt::NoBrush);
  }
}

void drawSag(QPainter& p, QRectF r) {
  background(p, r, QColor(35, 15, 10), QColor(0, 0, 0));
  QRectF w = r.adjusted(8, r.height() * 0.3, -8, -8);
  p.setPen(QPen(QColor(255, 120, 0), 2));
  p.drawPath(wave(w, 5, 0.85, 0, [](double a) {
    const double t = a / (kTwoPi * 5);
    const double depth = (t > 0.35 && t < 0.7) ? 0.4 : 1.0;
    return depth * std::sin(a);
  }));
}

void drawFlicker(QPainter& p, QRectF r) {
  background(p, r, QColor(40, 40, 10), QColor(0, 0, 0));
  const QPointF c(r.center().x(), r.top() + r.height() * 0.58);
  QRadialGradient glow(c, r.height() * 0.45);
  glow.setColorAt(0, QColor(255, 250, 200, 230));
  glow.setColorAt(0.4, QColor(255, 220, 80, 120));
  glow.setColorAt(1, QColor(0, 0, 0, 0));
  p.setBrush(glow);
  p.setPen(Qt::NoPen);
  p.drawEllipse(c, r.height() * 0.45, r.height() * 0.45);
  p.setBrush(QColor(255, 245, 190));
  p.drawEllipse(c, r.height() * 0.16, r.height() * 0.16);
  p.setBrush(QColor(150, 150, 150));
  p.drawRect(QRectF(c.x() - r.height() * 0.07, c.y() + r.height() * 0.14, r.height() * 0.14,
                    r.height() * 0.1));
  p.setBrush(Qt::NoBrush);
}

void drawImpedance(QPainter& p, QRectF r) {
  background(p, r, QColor(10, 30, 15), QColor(0, 0, 0));
  QRectF w = r.adjusted(8, r.height() * 0.3, -8, -8);
  // A source, a coil and a load above a distorted wave.
  const double y = w.top() + w.height() * 0.15;
  p.setPen(QPen(QColor(200, 200, 200), 1.5));
  p.drawEllipse(QPointF(w.left() + 10, y), 6, 6);
  p.drawLine(QPointF(w.left() + 16, y), QPointF(w.left() + 30, y));
  for (int i = 0; i < 4; ++i) p.drawArc(QRectF(w.left() + 30 + i * 8, y - 4, 8, 8), 0, 180 * 16);
  p.drawLine(QPointF(w.left() + 62, y), QPointF(w.right() - 20, y));
  p.drawRect(QRectF(w.right() - 20, y - 6, 12, 12));
  p.setPen(QPen(QColor(0, 230, 120), 2));
  p.drawPath(wave(w.adjusted(0, w.height() * 0.3, 0, 0), 2, 0.8, 0,
                  [](double a) { return std::sin(a) - 0.2 * std::sin(5 * a); }));
}

void drawFuture(QPainter& p, QRectF r) {
  background(p, r, QColor(225, 228, 235), QColor(190, 195, 205));
  p.setPen(QPen(QColor(150, 155, 165), 2));
  const QPointF c(r.center().x(), r.top() + r.height() * 0.62);
  const double rad = r.height() * 0.2;
  for (int i = 0; i < 8; ++i) {
    const double a = i * kTwoPi / 8;
    p.drawLine(QPointF(c.x() + rad * std::cos(a), c.y() + rad * std::sin(a)),
               QPointF(c.x() + rad * 1.35 * std::cos(a), c.y() + rad * 1.35 * std::sin(a)));
  }
  p.setBrush(QColor(205, 208, 215));
  p.drawEllipse(c, rad, rad);
  p.drawEllipse(c, rad * 0.4, rad * 0.4);
  p.setBrush(Qt::NoBrush);
}

}  // namespace

QPixmap buttonPicture(const QString& name, QSize size, qreal dpr) {
  QPixmap pm(size * dpr);
  pm.setDevicePixelRatio(dpr);
  pm.fill(Qt::black);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF r(QPointF(0, 0), QSizeF(size));
  if (name == QLatin1String("cmdFundamentalPowerFlow")) drawFundamental(p, r);
  else if (name == QLatin1String("cmdSequenceVectors")) drawVectors(p, r, false);
  else if (name == QLatin1String("cmdVoltageSags")) drawSag(p, r);
  else if (name == QLatin1String("cmdFlicker")) drawFlicker(p, r);
  else if (name == QLatin1String("cmdHarmonics")) drawHarmonicConcepts(p, r);
  else if (name == QLatin1String("cmdHarmonicPower")) drawHarmonicPower(p, r);
  else if (name == QLatin1String("cmdHarmonicSequencing")) drawSequencing(p, r);
  else if (name == QLatin1String("cmdHarmonicImpedance")) drawImpedance(p, r);
  else drawFuture(p, r);
  return pm;
}

QPixmap adviceIcon(int size, qreal dpr) {
  QPixmap pm(QSize(size, size) * dpr);
  pm.setDevicePixelRatio(dpr);
  pm.fill(Qt::black);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF r(1.5, 1.5, size - 3, size - 3);
  p.setBrush(QColor(40, 110, 220));
  p.setPen(QPen(QColor(200, 220, 255), 1.2));
  p.drawEllipse(r);
  QFont f(QStringLiteral("Times New Roman"));
  f.setBold(true);
  f.setItalic(true);
  f.setPixelSize(qMax(6, int(size * 0.7)));
  p.setFont(f);
  p.setPen(Qt::white);
  p.drawText(r, Qt::AlignCenter, QStringLiteral("i"));
  return pm;
}

QIcon programIcon() {
  QIcon icon;
  for (int s : {16, 32, 48, 64}) {
    QPixmap pm(s, s);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(10, 20, 50));
    p.setPen(QPen(QColor(120, 160, 255), s / 16.0));
    p.drawRoundedRect(QRectF(0.5, 0.5, s - 1, s - 1), s / 6.0, s / 6.0);
    p.setPen(QPen(QColor(255, 220, 0), s / 12.0));
    p.drawPath(wave(QRectF(s * 0.1, s * 0.2, s * 0.8, s * 0.6), 1, 0.8, 0));
    p.end();
    icon.addPixmap(pm);
  }
  return icon;
}

QPixmap distributorPicture(const QString& distributor, QSize size, qreal dpr) {
  QPixmap pm(size * dpr);
  pm.setDevicePixelRatio(dpr);
  pm.fill(Qt::white);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF r(QPointF(0, 0), QSizeF(size));
  const bool norvex = distributor == QLatin1String("Norvex");
  const QColor ink = norvex ? QColor(0, 70, 140) : QColor(150, 30, 30);
  p.setPen(QPen(ink, qMax(1.0, r.height() / 14)));
  const QRectF mark(r.left() + r.height() * 0.1, r.top() + r.height() * 0.1, r.height() * 0.8,
                    r.height() * 0.8);
  p.drawEllipse(mark);
  p.drawPath(wave(mark.adjusted(mark.width() * 0.15, 0, -mark.width() * 0.15, 0), 1, 0.5, 0));
  QFont f(QStringLiteral("Arial"));
  f.setBold(true);
  f.setPixelSize(qMax(6, int(r.height() * 0.55)));
  p.setFont(f);
  p.drawText(r.adjusted(r.height(), 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, distributor);
  return pm;
}

}  // namespace klarion::artwork
