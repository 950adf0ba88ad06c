// The index button of the harmonic sequencing toy: three phase waves.
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>

#include "shell/artwork.h"
#include "toys/harmonic_sequence/ui/harmonic_sequence_row.h"

namespace klarion {

namespace {

void draw(QPainter& p, QRectF r) {
  artwork::verticalGradient(p, r, QColor(20, 20, 20), QColor(0, 0, 0));
  QRectF w = r.adjusted(8, r.height() * 0.3, -8, -8);
  const QColor phase[3] = {QColor(255, 0, 0), QColor(255, 255, 0), QColor(60, 120, 255)};
  for (int k = 0; k < 3; ++k) {
    p.setPen(QPen(phase[k], 2));
    p.drawPath(artwork::wave(w, 2, 0.8, -k * artwork::kTurn / 3));
  }
}

}  // namespace

QPixmap harmonicSequenceButtonPicture(QSize size, qreal dpr) { return artwork::buttonPicture(size, dpr, draw); }

}  // namespace klarion
