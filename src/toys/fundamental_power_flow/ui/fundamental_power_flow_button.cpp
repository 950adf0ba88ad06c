// The index button of the fundamental power flow toy: a voltage, a current and their product.
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>

#include "shell/artwork.h"
#include "toys/fundamental_power_flow/ui/fundamental_power_flow_row.h"

namespace klarion {

namespace {

void draw(QPainter& p, QRectF r) {
  artwork::verticalGradient(p, r, QColor(10, 20, 40), QColor(0, 0, 0));
  QRectF w = r.adjusted(8, r.height() * 0.3, -8, -8);
  p.setPen(QPen(QColor(90, 90, 90), 1));
  p.drawLine(QPointF(w.left(), w.center().y()), QPointF(w.right(), w.center().y()));
  p.setPen(QPen(Qt::white, 2));
  p.drawPath(artwork::wave(w, 1.5, 0.8, 0));
  p.setPen(QPen(QColor(255, 255, 0), 2));
  p.drawPath(artwork::wave(w, 1.5, 0.55, -0.5));
  p.setPen(QPen(QColor(0, 230, 0), 2));
  p.drawPath(artwork::wave(w, 3, 0.35, -0.5, [](double a) { return 0.3 + std::sin(a); }));
}

}  // namespace

QPixmap fundamentalPowerFlowButtonPicture(QSize size, qreal dpr) { return artwork::buttonPicture(size, dpr, draw); }

}  // namespace klarion
