/*
 * Draws the program's pictures in code with QPainter. Most pictures start from filledPixmap at the
 * logical size times the device pixel ratio, then an antialiased painter draws in logical units
 * over a QRectF of the logical size. wave and verticalGradient are shared building blocks for the
 * scenes, icons and distributor marks. vignette and buttonPicture hand the painter to one scene
 * function, and vignette then adds a faint border. programIcon paints its four sizes on the first
 * call only and keeps the icon until the application object goes away.
 */
#include "shell/artwork.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>
#include <QRadialGradient>
#include <cmath>
#include <functional>

namespace klarion::artwork {

// The backing store holds size*dpr physical pixels, and the device pixel ratio lets painters work
// in logical units; for example, 100x40 at dpr 1.5 gives 150x60 pixels that are drawn as if they
// were 100x40.
QPixmap filledPixmap(QSize size, qreal dpr, QColor fill) {
  QPixmap pm(size * dpr);
  pm.setDevicePixelRatio(dpr);
  pm.fill(fill);
  return pm;
}

// Samples 121 points (n = 120 segments) evenly across r's width, with the angle running from phase
// to phase + kTurn*cycles. y is the centre minus v*amplitude*half the height, so positive values
// go up; with amplitude 0.8 on a 60-high r, v = 1 lands 24 above the centre.
QPainterPath wave(QRectF r, double cycles, double amplitude, double phase,
                  const std::function<double(double)>& shape) {
  QPainterPath path;
  const int n = 120;
  for (int i = 0; i <= n; ++i) {
    const double t = double(i) / n;
    const double a = kTurn * cycles * t + phase;
    // An empty std::function tests false, so sine is the default shape.
    const double v = shape ? shape(a) : std::sin(a);
    const QPointF p(r.left() + t * r.width(), r.center().y() - v * amplitude * r.height() / 2);
    // The first sample starts the path, so that no line runs in from the origin.
    if (i == 0) path.moveTo(p);
    else path.lineTo(p);
  }
  return path;
}

void verticalGradient(QPainter& p, QRectF r, QColor top, QColor bottom) {
  // Both ends of the gradient share the left x, so the colour changes only with y.
  QLinearGradient g(r.topLeft(), r.bottomLeft());
  g.setColorAt(0, top);
  g.setColorAt(1, bottom);
  p.fillRect(r, g);
}

namespace {

// Eight strokes radiate from radius rad out to 1.35*rad around a centre at 62% of the height, with
// rad at 20% of the height. A filled disc with the same radius and a ring at 0.4*rad are drawn
// over their inner ends, both outlined with the grey pen that is still set.
void drawFuture(QPainter& p, QRectF r) {
  verticalGradient(p, r, QColor(225, 228, 235), QColor(190, 195, 205));
  p.setPen(QPen(QColor(150, 155, 165), 2));
  const QPointF c(r.center().x(), r.top() + r.height() * 0.62);
  const double rad = r.height() * 0.2;
  for (int i = 0; i < 8; ++i) {
    // Steps of one eighth of a turn, so i = 2 gives a quarter turn.
    const double a = i * kTurn / 8;
    p.drawLine(QPointF(c.x() + rad * std::cos(a), c.y() + rad * std::sin(a)),
               QPointF(c.x() + rad * 1.35 * std::cos(a), c.y() + rad * 1.35 * std::sin(a)));
  }
  p.setBrush(QColor(205, 208, 215));
  p.drawEllipse(c, rad, rad);
  p.drawEllipse(c, rad * 0.4, rad * 0.4);
  p.setBrush(Qt::NoBrush);
}

}  // namespace

// draw receives the logical rectangle, not the pixel size, so scene code is independent of dpr.
QPixmap buttonPicture(QSize size, qreal dpr, void (*draw)(QPainter&, QRectF)) {
  QPixmap pm = filledPixmap(size, dpr, Qt::black);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  draw(p, QRectF(QPointF(0, 0), QSizeF(size)));
  return pm;
}

QPixmap futureTopicPicture(QSize size, qreal dpr) { return buttonPicture(size, dpr, drawFuture); }

// The 1.5 inset keeps the 1.2-wide outline inside the square. The glyph is 70% of the size but
// never below 6 px; for example, size 16 gives 11 px.
QPixmap adviceIcon(int size, qreal dpr) {
  QPixmap pm = filledPixmap(QSize(size, size), dpr, Qt::black);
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

namespace {
// Paints 16, 32, 48 and 64 pixel versions on a transparent ground, with pens and corners scaled by
// s. At 32, the outline is 2 wide, the wave pen about 2.67 and the corner radius about 5.33.
QIcon drawProgramIcon() {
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
    // The painter is ended before the pixmap is added to the icon, so the pixmap is no longer
    // being painted when the icon takes it.
    p.end();
    icon.addPixmap(pm);
  }
  return icon;
}
}  // namespace

// The first call creates the icon and registers a post routine that deletes it and resets the
// pointer. Later calls return the same drawing.
QIcon programIcon() {
  // Drawn once and shared by every window; freed with the application object.
  static QIcon* icon = nullptr;
  if (!icon) {
    icon = new QIcon(drawProgramIcon());
    qAddPostRoutine([] {
      delete icon;
      icon = nullptr;
    });
  }
  return *icon;
}

QPixmap distributorPicture(const QString& distributor, QSize size, qreal dpr) {
  QPixmap pm = filledPixmap(size, dpr, Qt::white);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF r(QPointF(0, 0), QSizeF(size));
  // One particular distributor name gets blue ink; any other name gets dark red.
  const bool norvex = distributor == QLatin1String("Norvex");
  const QColor ink = norvex ? QColor(0, 70, 140) : QColor(150, 30, 30);
  // A round mark, then the name, both whole inside the box: where the name
  // does not fit, the mark shrinks (to half the height) before the name does
  // (down to 6 px).
  const double pad = r.height() * 0.1;
  const double gap = r.height() * 0.1;
  QFont f(QStringLiteral("Arial"));
  f.setBold(true);
  // Starts the name at 55% of the box height, but never below 6 px.
  int px = qMax(6, int(r.height() * 0.55));
  double nameW = 0, markSize = 0;
  // Each pass measures the name and gives the mark whatever width is left, clamped to between half
  // and 0.8 of the height. Example with a 200x40 box (pad 4, gap 4): a name of 150 leaves 38,
  // which is clamped to 32, and 8+32+4+150 = 194 fits. A name of 170 leaves 18, which is raised to
  // 20, and 202 overflows, so the next pass tries one pixel smaller.
  for (;; --px) {
    f.setPixelSize(px);
    nameW = QFontMetricsF(f).horizontalAdvance(distributor);
    markSize = qBound(r.height() * 0.5, r.width() - 2 * pad - gap - nameW, r.height() * 0.8);
    if (px <= 6 || 2 * pad + markSize + gap + nameW <= r.width()) break;
  }
  // The stroke scales with the mark (a 33-wide mark gets 3) but is never thinner than 1.
  p.setPen(QPen(ink, qMax(1.0, markSize / 11)));
  const QRectF mark(r.left() + pad, r.top() + (r.height() - markSize) / 2, markSize, markSize);
  p.drawEllipse(mark);
  // The wave spans the mark's full height but is inset 15% on each side, and its half amplitude
  // keeps it within the circle's middle.
  p.drawPath(wave(mark.adjusted(mark.width() * 0.15, 0, -mark.width() * 0.15, 0), 1, 0.5, 0));
  p.setFont(f);
  p.drawText(QRectF(mark.right() + gap, r.top(), nameW + 1, r.height()), Qt::AlignVCenter | Qt::AlignLeft,
             distributor);
  return pm;
}

}  // namespace klarion::artwork

namespace klarion::artwork {

namespace {

// groundLevel is the fraction of the height given to the gradient sky, and the rest is flat
// ground; for example, 0.72 on a 50-high picture gives 36 of sky and 14 of ground.
void sky(QPainter& p, QRectF r, QColor top, QColor horizon, double groundLevel, QColor ground) {
  verticalGradient(p, QRectF(r.left(), r.top(), r.width(), r.height() * groundLevel), top, horizon);
  p.fillRect(QRectF(r.left(), r.top() + r.height() * groundLevel, r.width(), r.height() * (1 - groundLevel)),
             ground);
}

// Each star's position steps by a constant fraction and wraps with fmod, so the scatter needs no
// random source. maxY confines the stars to that top fraction of r; for example, star 0 sits at
// 13.7% of the width and 31% of the band.
void stars(QPainter& p, QRectF r, int count, double maxY) {
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 255, 220));
  for (int i = 0; i < count; ++i) {
    // A fixed scatter, the same on every drawing.
    const double x = r.left() + r.width() * std::fmod(0.137 + i * 0.618034, 1.0);
    const double y = r.top() + r.height() * maxY * std::fmod(0.31 + i * 0.414214, 1.0);
    p.drawEllipse(QPointF(x, y), 0.6, 0.6);
  }
  p.setBrush(Qt::NoBrush);
}

// The tank spans 45% to 78% of the height, and the drop from the bus at 80% of the width ends at
// that same 78%.
void drawSubstation(QPainter& p, QRectF r) {
  sky(p, r, QColor(120, 170, 230), QColor(210, 230, 250), 0.72, QColor(150, 140, 120));
  const double w = r.width(), h = r.height();
  // Transformer tank with fins.
  const QRectF tank(r.left() + w * 0.22, r.top() + h * 0.45, w * 0.42, h * 0.33);
  p.setPen(QPen(QColor(60, 70, 70), 0.8));
  p.setBrush(QColor(110, 130, 125));
  p.drawRect(tank);
  // Four fins at one to four fifths of the tank's width, each kept 2 units clear of the top and
  // bottom edges.
  for (int i = 1; i < 5; ++i) {
    const double x = tank.left() + tank.width() * i / 5;
    p.drawLine(QPointF(x, tank.top() + 2), QPointF(x, tank.bottom() - 2));
  }
  // Bushings and the bus above.
  p.setBrush(QColor(170, 90, 60));
  // Three bushings, at 20%, 50% and 80% of the tank's width, stand on its top edge.
  for (int i = 0; i < 3; ++i) {
    const double x = tank.left() + tank.width() * (0.2 + 0.3 * i);
    p.drawRect(QRectF(x - 1.2, tank.top() - h * 0.14, 2.4, h * 0.14));
  }
  p.setPen(QPen(QColor(60, 60, 60), 1));
  p.drawLine(QPointF(r.left(), r.top() + h * 0.26), QPointF(r.right(), r.top() + h * 0.26));
  p.drawLine(QPointF(r.left() + w * 0.8, r.top() + h * 0.26), QPointF(r.left() + w * 0.8, r.top() + h * 0.78));
  p.setBrush(Qt::NoBrush);
}

// The sun's radii both use the width, so it stays round in a non-square picture.
void drawCountryside(QPainter& p, QRectF r) {
  sky(p, r, QColor(100, 160, 230), QColor(200, 225, 245), 0.62, QColor(90, 150, 70));
  const double w = r.width(), h = r.height();
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 220, 90));
  p.drawEllipse(QPointF(r.left() + w * 0.78, r.top() + h * 0.2), w * 0.1, w * 0.1);
  QPainterPath hills;
  // The hill outline closes along the picture's bottom edge, so the fill reaches the frame.
  hills.moveTo(r.left(), r.top() + h * 0.7);
  hills.cubicTo(r.left() + w * 0.3, r.top() + h * 0.45, r.left() + w * 0.5, r.top() + h * 0.75,
                r.right(), r.top() + h * 0.55);
  hills.lineTo(r.bottomRight());
  hills.lineTo(r.bottomLeft());
  hills.closeSubpath();
  p.setBrush(QColor(60, 120, 50));
  p.drawPath(hills);
  // Poles and a sagging line.
  p.setPen(QPen(QColor(80, 60, 40), 1));
  QPointF previous;
  // Each pole is joined to the one before it; the first has no predecessor, and the default
  // QPointF is never used.
  for (int i = 0; i < 3; ++i) {
    const double x = r.left() + w * (0.15 + 0.35 * i);
    const double top = r.top() + h * (0.42 + 0.06 * i);
    p.drawLine(QPointF(x, top), QPointF(x, top + h * 0.22));
    if (i > 0) {
      QPainterPath sag;
      sag.moveTo(previous);
      // The control point sits at the midpoint, pushed down by 5% of the height, which makes the
      // line sag.
      sag.quadTo(QPointF((previous.x() + x) / 2, (previous.y() + top) / 2 + h * 0.05), QPointF(x, top));
      p.drawPath(sag);
    }
    previous = QPointF(x, top);
  }
  p.setBrush(Qt::NoBrush);
}

void drawPowerLine(QPainter& p, QRectF r) {
  sky(p, r, QColor(90, 150, 225), QColor(215, 232, 250), 0.85, QColor(110, 150, 80));
  const double w = r.width(), h = r.height();
  const double cx = r.left() + w * 0.5, top = r.top() + h * 0.12, base = r.top() + h * 0.85;
  p.setPen(QPen(QColor(70, 70, 80), 0.9));
  const QPointF leftFoot(cx - w * 0.2, base), rightFoot(cx + w * 0.2, base);
  const QPointF leftTop(cx - w * 0.06, top), rightTop(cx + w * 0.06, top);
  p.drawLine(leftFoot, leftTop);
  p.drawLine(rightFoot, rightTop);
  // Each of the four bands crosses from one leg at t0 to the other at t1, both ways, giving an X
  // per band.
  for (int i = 0; i < 4; ++i) {  // lattice
    const double t0 = i / 4.0, t1 = (i + 1) / 4.0;
    const QPointF a = leftFoot + (leftTop - leftFoot) * t0, b = rightFoot + (rightTop - rightFoot) * t1;
    const QPointF c = rightFoot + (rightTop - rightFoot) * t0, d = leftFoot + (leftTop - leftFoot) * t1;
    p.drawLine(a, b);
    p.drawLine(c, d);
  }
  // Cross-arms and three conductors.
  for (double y : {top + h * 0.08, top + h * 0.24}) p.drawLine(QPointF(cx - w * 0.3, y), QPointF(cx + w * 0.3, y));
  p.setPen(QPen(QColor(40, 40, 40), 0.7));
  // The conductors hang from both cross-arm tips on the upper arm and the right tip of the lower
  // one. Each runs to both picture edges 4% of the height lower, so it slopes down away from the
  // tower.
  for (const QPointF& end : {QPointF(cx - w * 0.3, top + h * 0.08), QPointF(cx + w * 0.3, top + h * 0.08),
                             QPointF(cx + w * 0.3, top + h * 0.24)}) {
    p.drawLine(QPointF(r.left(), end.y() + h * 0.04), end);
    p.drawLine(end, QPointF(r.right(), end.y() + h * 0.04));
  }
}

void drawLaptop(QPainter& p, QRectF r) {
  verticalGradient(p, r, QColor(25, 25, 45), QColor(60, 45, 35));
  const double w = r.width(), h = r.height();
  const QRectF screen(r.left() + w * 0.18, r.top() + h * 0.2, w * 0.64, h * 0.42);
  p.setPen(QPen(QColor(150, 150, 160), 1));
  p.setBrush(QColor(15, 30, 60));
  p.drawRoundedRect(screen, 1.5, 1.5);
  p.setBrush(QColor(170, 170, 180));
  QPolygonF keyboard;
  // The keyboard widens from the screen's bottom edge to 8%..92% of the width at 78% of the
  // height.
  keyboard << QPointF(screen.left(), screen.bottom()) << QPointF(screen.right(), screen.bottom())
           << QPointF(r.left() + w * 0.92, r.top() + h * 0.78) << QPointF(r.left() + w * 0.08, r.top() + h * 0.78);
  p.drawPolygon(keyboard);
  p.setPen(QPen(QColor(255, 230, 0), 1));
  p.setBrush(Qt::NoBrush);
  p.drawPath(wave(screen.adjusted(2, 3, -2, -3), 1.5, 0.8, 0));
  // A cup of coffee beside it.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(230, 230, 230));
  p.drawRect(QRectF(r.left() + w * 0.8, r.top() + h * 0.8, w * 0.1, h * 0.12));
  p.setBrush(Qt::NoBrush);
}

void drawTower(QPainter& p, QRectF r) {
  // Stars are limited to the top 30%, where the dusk gradient is darkest.
  verticalGradient(p, r, QColor(40, 40, 100), QColor(250, 150, 80));
  stars(p, r, 6, 0.3);
  const double w = r.width(), h = r.height();
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(30, 30, 45));
  // A slim tower with a pod, and low buildings around its foot.
  const double cx = r.left() + w * 0.5;
  p.drawRect(QRectF(cx - w * 0.05, r.top() + h * 0.12, w * 0.1, h * 0.88));
  p.drawEllipse(QPointF(cx, r.top() + h * 0.3), w * 0.16, h * 0.035);
  // The 0.8-wide mast stands on top of the tower, and a red light marks its tip.
  p.drawRect(QRectF(cx - 0.4, r.top() + h * 0.04, 0.8, h * 0.1));
  p.drawRect(QRectF(r.left(), r.top() + h * 0.78, w * 0.3, h * 0.22));
  p.drawRect(QRectF(r.left() + w * 0.62, r.top() + h * 0.72, w * 0.38, h * 0.28));
  p.setBrush(QColor(255, 220, 120));
  for (int i = 0; i < 3; ++i) p.drawRect(QRectF(r.left() + w * (0.68 + 0.1 * i), r.top() + h * 0.76, 1.5, 1.5));
  p.setBrush(QColor(255, 60, 60));
  p.drawEllipse(QPointF(cx, r.top() + h * 0.04), 1.0, 1.0);
  p.setBrush(Qt::NoBrush);
}

void drawAirliner(QPainter& p, QRectF r) {
  verticalGradient(p, r, QColor(70, 130, 220), QColor(190, 220, 250));
  const double w = r.width(), h = r.height();
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 255, 255, 200));
  p.drawEllipse(QPointF(r.left() + w * 0.25, r.top() + h * 0.75), w * 0.22, h * 0.08);
  p.drawEllipse(QPointF(r.left() + w * 0.75, r.top() + h * 0.85), w * 0.2, h * 0.07);
  // Seen from below: fuselage, swept wings, tailplane.
  p.save();
  p.translate(r.left() + w * 0.5, r.top() + h * 0.42);
  p.rotate(-25);
  // The airliner is laid out in a 40x40 unit box centred on the origin, rotated 25 degrees and
  // scaled to the picture.
  p.scale(w / 40.0, h / 40.0);
  p.setBrush(QColor(235, 235, 240));
  p.setPen(QPen(QColor(90, 90, 100), 0.5));
  p.drawRoundedRect(QRectF(-16, -2, 32, 4), 2, 2);
  QPolygonF wings;
  wings << QPointF(2, 0) << QPointF(-6, -15) << QPointF(-9, -15) << QPointF(-4, 0) << QPointF(-9, 15)
        << QPointF(-6, 15);
  p.drawPolygon(wings);
  QPolygonF tail;
  tail << QPointF(-12, 0) << QPointF(-16, -6) << QPointF(-17, -6) << QPointF(-15, 0) << QPointF(-17, 6)
       << QPointF(-16, 6);
  p.drawPolygon(tail);
  p.restore();
}

void drawNightWindow(QPainter& p, QRectF r) {
  p.fillRect(r, QColor(70, 55, 45));  // the room's wall
  const double w = r.width(), h = r.height();
  const QRectF pane(r.left() + w * 0.15, r.top() + h * 0.12, w * 0.7, h * 0.7);
  verticalGradient(p, pane, QColor(5, 10, 40), QColor(30, 40, 90));
  stars(p, pane, 8, 0.6);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(250, 245, 210));
  // A light disc with a sky-coloured disc drawn slightly up and to the right over it leaves a
  // crescent.
  p.drawEllipse(QPointF(pane.left() + pane.width() * 0.7, pane.top() + pane.height() * 0.3), w * 0.09, w * 0.09);
  p.setBrush(QColor(5, 10, 40));
  p.drawEllipse(QPointF(pane.left() + pane.width() * 0.76, pane.top() + pane.height() * 0.26), w * 0.08,
                w * 0.08);
  // Rooftops against the sky, then the frame and the cross bar.
  p.setBrush(QColor(15, 15, 25));
  p.drawRect(QRectF(pane.left(), pane.top() + pane.height() * 0.75, pane.width() * 0.4, pane.height() * 0.25));
  p.drawRect(QRectF(pane.left() + pane.width() * 0.5, pane.top() + pane.height() * 0.65, pane.width() * 0.5,
                    pane.height() * 0.35));
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(QColor(220, 210, 190), 1.5));
  p.drawRect(pane);
  p.drawLine(QPointF(pane.center().x(), pane.top()), QPointF(pane.center().x(), pane.bottom()));
}

void drawClassroom(QPainter& p, QRectF r) {
  p.fillRect(r, QColor(150, 110, 70));  // wooden frame
  // Two pixels of the wooden colour remain on every side as the frame.
  const QRectF board = r.adjusted(2, 2, -2, -2);
  p.fillRect(board, QColor(35, 75, 55));
  const double w = board.width(), h = board.height();
  p.setPen(QPen(QColor(235, 235, 225), 1));
  const QRectF plot(board.left() + w * 0.05, board.top() + h * 0.15, w * 0.55, h * 0.7);
  p.drawLine(QPointF(plot.left(), plot.center().y()), QPointF(plot.right(), plot.center().y()));
  p.drawPath(wave(plot, 1.5, 0.85, 0));
  p.setPen(QPen(QColor(255, 240, 150), 1));
  // A second, smaller wave over the same axes, shifted by a phase of -0.6.
  p.drawPath(wave(plot, 1.5, 0.5, -0.6));
  // A phasor pair on the right.
  const QPointF origin(board.left() + w * 0.75, board.top() + h * 0.75);
  p.setPen(QPen(QColor(235, 235, 225), 1));
  p.drawLine(origin, origin + QPointF(w * 0.2, 0));
  p.setPen(QPen(QColor(255, 240, 150), 1));
  p.drawLine(origin, origin + QPointF(w * 0.15, -h * 0.45));
}

}  // namespace

// Each enum value maps to one scene; any other value leaves the black fill. The 0.5 inset places
// the 1-wide translucent border on whole pixels.
QPixmap vignette(Vignette subject, QSize size, qreal dpr) {
  QPixmap pm = filledPixmap(size, dpr, Qt::black);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF r(QPointF(0, 0), QSizeF(size));
  switch (subject) {
    case Vignette::Substation: drawSubstation(p, r); break;
    case Vignette::Countryside: drawCountryside(p, r); break;
    case Vignette::PowerLine: drawPowerLine(p, r); break;
    case Vignette::Laptop: drawLaptop(p, r); break;
    case Vignette::Tower: drawTower(p, r); break;
    case Vignette::Airliner: drawAirliner(p, r); break;
    case Vignette::NightWindow: drawNightWindow(p, r); break;
    case Vignette::Classroom: drawClassroom(p, r); break;
  }
  p.setPen(QPen(QColor(0, 0, 0, 90), 1));
  p.drawRect(r.adjusted(0.5, 0.5, -0.5, -0.5));
  return pm;
}

QPixmap portraitPlaceholder(QSize size, qreal dpr) {
  QPixmap pm = filledPixmap(size, dpr, Qt::white);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF r(QPointF(0, 0), QSizeF(size));
  verticalGradient(p, r, QColor(215, 225, 235), QColor(170, 185, 200));
  const double w = r.width(), h = r.height();
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(105, 115, 130));
  // Shoulders, neck and head of a plain silhouette.
  p.drawEllipse(QRectF(r.left() + w * 0.08, r.top() + h * 0.68, w * 0.84, h * 0.6));
  p.drawRect(QRectF(r.left() + w * 0.43, r.top() + h * 0.55, w * 0.14, h * 0.18));
  p.drawEllipse(QRectF(r.left() + w * 0.3, r.top() + h * 0.17, w * 0.4, h * 0.44));
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(QColor(0, 0, 0, 90), 1));
  p.drawRect(r.adjusted(0.5, 0.5, -0.5, -0.5));
  return pm;
}

QPixmap distributorSplash(const QString& distributor, QSize size, qreal dpr) {
  QPixmap pm = filledPixmap(size, dpr, Qt::white);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF r(QPointF(0, 0), QSizeF(size));
  const bool norvex = distributor == QLatin1String("Norvex");
  const QColor ink = norvex ? QColor(0, 70, 140) : QColor(150, 30, 30);
  // The mark above the name, both centred.
  const double markSize = r.height() * 0.5;
  // Unlike distributorPicture, nothing is fitted here: the mark is always half the height,
  // centred, starting 8% down.
  const QRectF mark(r.center().x() - markSize / 2, r.top() + r.height() * 0.08, markSize, markSize);
  p.setPen(QPen(ink, qMax(1.5, markSize / 14)));
  p.drawEllipse(mark);
  p.drawPath(wave(mark.adjusted(mark.width() * 0.15, 0, -mark.width() * 0.15, 0), 1, 0.5, 0));
  QFont f(QStringLiteral("Arial"));
  f.setBold(true);
  // The name gets 24% of the height, never below 8 px, centred in the space below the mark.
  f.setPixelSize(qMax(8, int(r.height() * 0.24)));
  p.setFont(f);
  p.drawText(QRectF(r.left(), mark.bottom(), r.width(), r.bottom() - mark.bottom()), Qt::AlignCenter, distributor);
  return pm;
}

}  // namespace klarion::artwork
