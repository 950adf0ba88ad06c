// The index button of the harmonic concepts toy: a fundamental and a harmonic adding up.
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>

#include "shell/artwork.h"
#include "toys/harmonic_concepts/ui/harmonic_concepts_row.h"

namespace klarion {

namespace {

void draw(QPainter& p, QRectF r) {
  artwork::verticalGradient(p, r, QColor(10, 30, 30), QColor(0, 0, 0));
  QRectF w = r.adjusted(8, r.height() * 0.28, -8, -8);
  // The area below the top 28% is split into three equal strips, stacked top to bottom.
  const double h = w.height() / 3;
  QRectF a(w.left(), w.top(), w.width(), h), b(w.left(), w.top() + h, w.width(), h),
      c(w.left(), w.top() + 2 * h, w.width(), h);
  p.setPen(QPen(QColor(120, 200, 255), 1.5));
  p.drawPath(artwork::wave(a, 2, 0.8, 0));
  p.setPen(QPen(QColor(255, 180, 80), 1.5));
  p.drawPath(artwork::wave(b, 6, 0.5, 0));
  p.setPen(QPen(Qt::white, 2));
  // The bottom strip draws sin t + 0.33 sin 3t, the fundamental with a third harmonic added.
  p.drawPath(artwork::wave(c, 2, 0.9, 0, [](double t) { return std::sin(t) + 0.33 * std::sin(3 * t); }));
}

}  // namespace

// The drawing callback is handed to artwork::buttonPicture, which supplies the pixmap.
QPixmap harmonicConceptsButtonPicture(QSize size, qreal dpr) { return artwork::buttonPicture(size, dpr, draw); }

}  // namespace klarion
