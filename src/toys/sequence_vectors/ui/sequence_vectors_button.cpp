// The index button of the sequence vectors toy: three phase vectors.
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>

#include "shell/artwork.h"
#include "toys/sequence_vectors/ui/sequence_vectors_row.h"

namespace klarion {

namespace {

void draw(QPainter& p, QRectF r) {
  artwork::verticalGradient(p, r, QColor(15, 15, 35), QColor(0, 0, 0));
  const QPointF c(r.center().x(), r.top() + r.height() * 0.62);
  const double len = r.height() * 0.33;
  const QColor phase[3] = {QColor(255, 0, 0), QColor(255, 255, 0), QColor(60, 120, 255)};
  p.setPen(QPen(QColor(80, 80, 80), 1, Qt::DashLine));
  p.drawEllipse(c, len, len);
  for (int k = 0; k < 3; ++k) {
    const double a = artwork::kTurn / 4 + k * artwork::kTurn / 3;
    const QPointF tip(c.x() + len * std::cos(a), c.y() - len * std::sin(a));
    p.setPen(QPen(phase[k], 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(c, tip);
    p.setBrush(phase[k]);
    p.drawEllipse(tip, 2.5, 2.5);
    p.setBrush(Qt::NoBrush);
  }
}

}  // namespace

QPixmap sequenceVectorsButtonPicture(QSize size, qreal dpr) { return artwork::buttonPicture(size, dpr, draw); }

}  // namespace klarion
