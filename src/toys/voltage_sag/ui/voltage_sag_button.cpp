// The index button of the voltage sag toy: a wave with a sag.
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>

#include "shell/artwork.h"
#include "toys/voltage_sag/ui/voltage_sag_row.h"

namespace klarion {

namespace {

void draw(QPainter& p, QRectF r) {
  artwork::verticalGradient(p, r, QColor(35, 15, 10), QColor(0, 0, 0));
  QRectF w = r.adjusted(8, r.height() * 0.3, -8, -8);
  p.setPen(QPen(QColor(255, 120, 0), 2));
  p.drawPath(artwork::wave(w, 5, 0.85, 0, [](double a) {
    const double t = a / (artwork::kTurn * 5);
    const double depth = (t > 0.35 && t < 0.7) ? 0.4 : 1.0;
    return depth * std::sin(a);
  }));
}

}  // namespace

QPixmap voltageSagButtonPicture(QSize size, qreal dpr) { return artwork::buttonPicture(size, dpr, draw); }

}  // namespace klarion
