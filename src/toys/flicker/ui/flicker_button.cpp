// The index button of the flicker toy: a glowing lamp.
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>

#include "shell/artwork.h"
#include "toys/flicker/ui/flicker_row.h"

namespace klarion {

namespace {

void draw(QPainter& p, QRectF r) {
  artwork::verticalGradient(p, r, QColor(40, 40, 10), QColor(0, 0, 0));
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

}  // namespace

QPixmap flickerButtonPicture(QSize size, qreal dpr) { return artwork::buttonPicture(size, dpr, draw); }

}  // namespace klarion
