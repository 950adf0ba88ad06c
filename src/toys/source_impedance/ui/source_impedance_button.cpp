// The index button of the source impedance toy: a source, a coil, a load and a distorted wave.
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>

#include "shell/artwork.h"
#include "toys/source_impedance/ui/source_impedance_row.h"

namespace klarion {

namespace {

void draw(QPainter& p, QRectF r) {
  artwork::verticalGradient(p, r, QColor(10, 30, 15), QColor(0, 0, 0));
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
  p.drawPath(artwork::wave(w.adjusted(0, w.height() * 0.3, 0, 0), 2, 0.8, 0,
                  [](double a) { return std::sin(a) - 0.2 * std::sin(5 * a); }));
}

}  // namespace

QPixmap sourceImpedanceButtonPicture(QSize size, qreal dpr) { return artwork::buttonPicture(size, dpr, draw); }

}  // namespace klarion
