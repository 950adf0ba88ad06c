// The advice window of the voltage sag toy, with its picture: a strip of three causes of voltage sags (burnt switchgear, a flashover at an overhead-line insulator and a squirrel leaping onto a line).
#include "toys/voltage_sag/ui/voltage_sag_row.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>

#include "shell/artwork.h"

namespace klarion {

namespace {

QPixmap blank(QSize size, qreal dpr) { return artwork::filledPixmap(size, dpr, Qt::white); }

void panelFrame(QPainter& p, const QRectF& r) {
  p.setPen(QPen(QColor(120, 120, 120), 1));
  p.setBrush(Qt::NoBrush);
  p.drawRect(r.adjusted(0.5, 0.5, -0.5, -0.5));
}

void skyBackground(QPainter& p, const QRectF& r, QColor top, QColor bottom) {
  QLinearGradient g(r.topLeft(), r.bottomLeft());
  g.setColorAt(0, top);
  g.setColorAt(1, bottom);
  p.fillRect(r, g);
}

// A jagged discharge from a to b.
void spark(QPainter& p, QPointF a, QPointF b, double width, QColor glow) {
  QPainterPath path(a);
  const int steps = 6;
  for (int i = 1; i < steps; ++i) {
    const double t = double(i) / steps;
    const QPointF on = a + (b - a) * t;
    const QPointF normal(-(b - a).y(), (b - a).x());
    const double len = std::hypot(normal.x(), normal.y());
    const double jag = (i % 2 ? 1 : -1) * 0.12 * std::hypot((b - a).x(), (b - a).y());
    path.lineTo(on + normal / len * jag);
  }
  path.lineTo(b);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(glow, width * 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawPath(path);
  p.setPen(QPen(Qt::white, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawPath(path);
}

void drawSwitchgear(QPainter& p, const QRectF& r) {
  p.fillRect(r, QColor(70, 72, 78));
  p.fillRect(QRectF(r.left(), r.bottom() - r.height() * 0.12, r.width(), r.height() * 0.12), QColor(45, 45, 48));
  const double w = r.width() / 3.4;
  for (int i = 0; i < 3; ++i) {
    const QRectF cab(r.left() + r.width() * 0.07 + i * (w + r.width() * 0.03), r.top() + r.height() * 0.1, w,
                     r.height() * 0.78);
    p.setPen(QPen(QColor(40, 40, 40), 1));
    p.setBrush(QColor(150, 155, 150));
    p.drawRect(cab);
    // Two doors, a small window and a handle each.
    p.drawLine(QPointF(cab.left(), cab.center().y()), QPointF(cab.right(), cab.center().y()));
    for (int d = 0; d < 2; ++d) {
      const double top = cab.top() + d * cab.height() / 2;
      p.setBrush(QColor(60, 60, 70));
      p.drawRect(QRectF(cab.left() + cab.width() * 0.25, top + cab.height() * 0.08, cab.width() * 0.5,
                        cab.height() * 0.12));
      p.setBrush(QColor(30, 30, 30));
      p.drawRect(QRectF(cab.right() - cab.width() * 0.18, top + cab.height() * 0.25, cab.width() * 0.06,
                        cab.height() * 0.12));
    }
    if (i == 1) {
      // The burnt cubicle: soot rising from the upper door, a bulging panel.
      QRadialGradient soot(QPointF(cab.center().x(), cab.top() + cab.height() * 0.2), cab.width() * 0.9);
      soot.setColorAt(0, QColor(10, 10, 10, 240));
      soot.setColorAt(0.5, QColor(30, 25, 20, 170));
      soot.setColorAt(1, QColor(30, 25, 20, 0));
      p.setPen(Qt::NoPen);
      p.setBrush(soot);
      p.drawEllipse(QPointF(cab.center().x(), cab.top() + cab.height() * 0.15), cab.width() * 0.9,
                    cab.height() * 0.45);
      QRadialGradient ember(QPointF(cab.center().x(), cab.top() + cab.height() * 0.14), cab.width() * 0.25);
      ember.setColorAt(0, QColor(255, 170, 40, 220));
      ember.setColorAt(1, QColor(255, 80, 0, 0));
      p.setBrush(ember);
      p.drawEllipse(QPointF(cab.center().x(), cab.top() + cab.height() * 0.14), cab.width() * 0.25,
                    cab.height() * 0.08);
    }
  }
}

void drawInsulator(QPainter& p, const QRectF& r) {
  skyBackground(p, r, QColor(40, 50, 90), QColor(120, 130, 170));
  const double cx = r.center().x();
  // Pole and crossarm.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(95, 75, 55));
  p.drawRect(QRectF(cx - r.width() * 0.03, r.top() + r.height() * 0.12, r.width() * 0.06, r.height() * 0.88));
  p.drawRect(QRectF(r.left() + r.width() * 0.08, r.top() + r.height() * 0.12, r.width() * 0.84, r.height() * 0.07));
  // A string of discs hanging from the arm; the conductor below it.
  const double armBottom = r.top() + r.height() * 0.19;
  const double stringX = r.left() + r.width() * 0.24;
  const int discs = 5;
  const double pitch = r.height() * 0.075;
  for (int i = 0; i < discs; ++i) {
    p.setBrush(QColor(140, 95, 60));
    p.setPen(QPen(QColor(70, 45, 30), 1));
    p.drawEllipse(QPointF(stringX, armBottom + pitch * (i + 0.7)), r.width() * 0.06, pitch * 0.35);
  }
  const double wireY = armBottom + pitch * (discs + 0.6);
  p.setPen(QPen(QColor(25, 25, 25), 2));
  p.drawLine(QPointF(r.left(), wireY + 4), QPointF(stringX, wireY));
  p.drawLine(QPointF(stringX, wireY), QPointF(r.right(), wireY + 6));
  // The flashover across the string, from the conductor to the arm.
  spark(p, QPointF(stringX + r.width() * 0.07, wireY), QPointF(stringX + r.width() * 0.07, armBottom),
        1.5, QColor(170, 140, 255, 160));
  // The distant lightning that caused it.
  spark(p, QPointF(r.right() - r.width() * 0.12, r.top()), QPointF(r.right() - r.width() * 0.22, wireY - 8), 1.2,
        QColor(200, 190, 255, 140));
}

void drawSquirrel(QPainter& p, const QRectF& r) {
  skyBackground(p, r, QColor(120, 180, 235), QColor(210, 235, 250));
  // A pole-top transformer on the left, a line running off to the right.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(95, 75, 55));
  p.drawRect(QRectF(r.left() + r.width() * 0.1, r.top() + r.height() * 0.35, r.width() * 0.06, r.height() * 0.65));
  p.setBrush(QColor(130, 135, 140));
  p.drawRoundedRect(QRectF(r.left() + r.width() * 0.05, r.top() + r.height() * 0.45, r.width() * 0.16,
                           r.height() * 0.3), 3, 3);
  p.setBrush(QColor(140, 95, 60));
  p.drawRect(QRectF(r.left() + r.width() * 0.08, r.top() + r.height() * 0.36, r.width() * 0.03, r.height() * 0.09));
  p.setPen(QPen(QColor(30, 30, 30), 2));
  const QPointF bushing(r.left() + r.width() * 0.095, r.top() + r.height() * 0.36);
  p.drawLine(bushing, QPointF(r.right(), r.top() + r.height() * 0.3));

  // The squirrel, mid-leap towards the bushing: body, head, ear, legs, tail.
  const double s = std::min(r.width(), r.height() * 1.6) / 150.0;
  p.save();
  p.translate(r.left() + r.width() * 0.52, r.top() + r.height() * 0.62);
  p.rotate(-15);
  p.scale(s, s);
  const QColor fur(150, 80, 35);
  p.setPen(Qt::NoPen);
  p.setBrush(fur);
  // A bushy tail: a thick curved stroke, curling at its tip.
  QPainterPath tail(QPointF(16, -2));
  tail.cubicTo(34, -2, 42, -20, 34, -32);
  tail.cubicTo(30, -38, 22, -36, 22, -30);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(fur.lighter(115), 11, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawPath(tail);
  p.setPen(Qt::NoPen);
  p.setBrush(fur);
  p.drawEllipse(QPointF(0, 0), 20, 9);
  p.drawEllipse(QPointF(-22, -4), 9, 8);
  QPainterPath ear;
  ear.moveTo(-24, -10);
  ear.lineTo(-21, -18);
  ear.lineTo(-18, -10);
  ear.closeSubpath();
  p.drawPath(ear);
  p.setPen(QPen(fur, 3.5, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(-12, 5), QPointF(-24, 12));  // front legs reaching forward
  p.drawLine(QPointF(-8, 6), QPointF(-20, 15));
  p.drawLine(QPointF(12, 6), QPointF(24, 14));    // hind legs pushing off
  p.drawLine(QPointF(8, 7), QPointF(18, 17));
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::black);
  p.drawEllipse(QPointF(-25, -5), 1.6, 1.6);
  p.restore();
}

QPixmap sagCauses(QSize size, qreal dpr) {
  QPixmap pm = blank(size, dpr);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  const double gap = size.width() * 0.03;
  const double w = (size.width() - 2 * gap) / 3.0;
  const QRectF panels[3] = {QRectF(0, 0, w, size.height()), QRectF(w + gap, 0, w, size.height()),
                            QRectF(2 * (w + gap), 0, w, size.height())};
  p.save();
  p.setClipRect(panels[0]);
  drawSwitchgear(p, panels[0]);
  p.restore();
  p.save();
  p.setClipRect(panels[1]);
  drawInsulator(p, panels[1]);
  p.restore();
  p.save();
  p.setClipRect(panels[2]);
  drawSquirrel(p, panels[2]);
  p.restore();
  for (const QRectF& r : panels) panelFrame(p, r);
  return pm;
}

}  // namespace

const AdviceSpec kVoltageSagAdvice = {
    "frmAdviceEnglishVoltageSagEffects", 255, 750, 11055, 7920, 10140, 7620,
     AdvicePictureAt::Background, sagCauses, false, 120, 1980, 10815, 1860, 5,
     {{"Label1", 60, 10815, 615,
       "A voltage \"sag\" (American) or \"dip\" (British) is the most common power-quality disturbance."},
      {"Label2", 720, 10815, 1215,
       "Sags are usually caused by faults on the grid, and the grid includes the wiring in the building. Most "
       "experts believe that more than 50 % of sags start inside the building."},
      {"Label3", 3960, 10815, 1095,
       "The supply in this toy is a typical inexpensive single-phase or three-phase power supply, as found in "
       "computers, robots and adjustable-speed drives."},
      {"Label4", 5040, 10815, 1815,
       "How it works: a bridge rectifier charges a bulk capacitor, available only in discrete values (see the "
       "slider). A regulator holds the output at 300 V DC but needs a forward drop of at least 60 V. The nominal "
       "input is 240 V AC, and the efficiency of the regulator is adjustable."},
      {"Label5", 6840, 10815, 1095,
       "A three-phase supply rides through sags better than a single-phase one, but a sag that is deep enough "
       "and long enough drops even a three-phase supply out of regulation."}},
     nullptr};

}  // namespace klarion
