// The index button of the harmonic power flow toy: a voltage and two harmonic currents.
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>

#include "shell/artwork.h"
#include "toys/harmonic_power_flow/ui/harmonic_power_flow_row.h"

namespace klarion {

namespace {

void draw(QPainter& p, QRectF r) {
  artwork::verticalGradient(p, r, QColor(30, 10, 40), QColor(0, 0, 0));
  QRectF w = r.adjusted(8, r.height() * 0.3, -8, -8);
  p.setPen(QPen(Qt::white, 2));
  p.drawPath(artwork::wave(w, 1.5, 0.8, 0));
  p.setPen(QPen(QColor(255, 255, 0), 2));
  p.drawPath(artwork::wave(w, 4.5, 0.4, 0));
  p.setPen(QPen(QColor(255, 60, 60), 1.5));
  p.drawPath(artwork::wave(w, 6, 0.3, 0.4));
}

}  // namespace

QPixmap harmonicPowerFlowButtonPicture(QSize size, qreal dpr) { return artwork::buttonPicture(size, dpr, draw); }

}  // namespace klarion
