// The advice window of the flicker toy, with its picture: an arc furnace, the flickering voltage it causes and a lamp.
#include "toys/flicker/ui/flicker_row.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>

#include "shell/artwork.h"

namespace klarion {

namespace {

constexpr double kTurn = 6.28318;

QPixmap blank(QSize size, qreal dpr) { return artwork::filledPixmap(size, dpr, Qt::white); }

QPixmap arcFurnace(QSize size, qreal dpr) {
  QPixmap pm = blank(size, dpr);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  const double W = size.width(), H = size.height();

  // The furnace: a refractory-lined shell, molten steel, three electrodes
  // through the roof and the arcs under their tips.
  const QRectF shell(W * 0.04, H * 0.45, W * 0.28, H * 0.45);
  p.setPen(QPen(QColor(40, 40, 40), 1.5));
  p.setBrush(QColor(90, 90, 95));
  QPainterPath bowl;
  bowl.moveTo(shell.topLeft());
  bowl.lineTo(shell.topRight());
  bowl.lineTo(shell.right() - shell.width() * 0.08, shell.bottom());
  bowl.lineTo(shell.left() + shell.width() * 0.08, shell.bottom());
  bowl.closeSubpath();
  p.drawPath(bowl);
  const QRectF bath(shell.left() + shell.width() * 0.1, shell.top() + shell.height() * 0.45, shell.width() * 0.8,
                    shell.height() * 0.4);
  QLinearGradient molten(bath.topLeft(), bath.bottomLeft());
  molten.setColorAt(0, QColor(255, 200, 60));
  molten.setColorAt(1, QColor(220, 80, 10));
  p.setBrush(molten);
  p.setPen(Qt::NoPen);
  p.drawRect(bath);
  // Roof.
  p.setBrush(QColor(120, 120, 125));
  p.setPen(QPen(QColor(40, 40, 40), 1.5));
  p.drawChord(QRectF(shell.left() - W * 0.01, shell.top() - H * 0.12, shell.width() + W * 0.02, H * 0.24), 0,
              180 * 16);
  for (int i = 0; i < 3; ++i) {
    const double x = shell.left() + shell.width() * (0.3 + 0.2 * i);
    const double tip = bath.top() - H * (0.05 + 0.02 * (i % 2));
    p.setPen(QPen(QColor(30, 30, 30), 1));
    p.setBrush(QColor(55, 55, 60));
    p.drawRect(QRectF(x - W * 0.012, H * 0.08, W * 0.024, tip - H * 0.08));
    QRadialGradient arc(QPointF(x, tip + H * 0.025), H * 0.07);
    arc.setColorAt(0, QColor(255, 255, 230));
    arc.setColorAt(0.4, QColor(255, 240, 120, 220));
    arc.setColorAt(1, QColor(255, 200, 60, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(arc);
    p.drawEllipse(QPointF(x, tip + H * 0.025), H * 0.07, H * 0.05);
  }
  // Busbars feeding the electrodes from the furnace transformer.
  p.setPen(QPen(QColor(190, 120, 50), 3));
  for (int i = 0; i < 3; ++i) {
    const double x = shell.left() + shell.width() * (0.3 + 0.2 * i);
    p.drawLine(QPointF(x, H * 0.12 + i * 4), QPointF(W * 0.38, H * 0.12 + i * 4));
  }

  // The supply voltage, its envelope swinging at a few hertz (greatly exaggerated).
  const QRectF wave(W * 0.4, H * 0.15, W * 0.4, H * 0.7);
  p.setPen(QPen(QColor(200, 200, 200), 1));
  p.drawLine(QPointF(wave.left(), wave.center().y()), QPointF(wave.right(), wave.center().y()));
  QPainterPath v;
  QPainterPath envelope;
  const int n = 600;
  for (int i = 0; i <= n; ++i) {
    const double t = double(i) / n;
    const double depth = 1.0 - 0.18 * (0.5 + 0.5 * std::sin(kTurn * 2.5 * t));
    const double y = wave.center().y() - wave.height() * 0.48 * depth * std::sin(kTurn * 24 * t);
    const QPointF pt(wave.left() + t * wave.width(), y);
    if (i == 0) v.moveTo(pt);
    else v.lineTo(pt);
    const QPointF top(pt.x(), wave.center().y() - wave.height() * 0.48 * depth);
    if (i == 0) envelope.moveTo(top);
    else envelope.lineTo(top);
  }
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(QColor(200, 0, 0), 1.3));
  p.drawPath(v);
  p.setPen(QPen(QColor(0, 0, 160), 1.2, Qt::DashLine));
  p.drawPath(envelope);

  // A lamp whose light comes and goes.
  const QPointF bulb(W * 0.9, H * 0.42);
  const double r = std::min(W * 0.045, H * 0.16);
  for (int k = 0; k < 12; ++k) {
    const double a = kTurn * k / 12;
    const double len = r * (k % 2 ? 0.6 : 1.1);
    p.setPen(QPen(QColor(240, 190, 0), 2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(bulb + QPointF(std::cos(a), std::sin(a)) * (r * 1.25),
               bulb + QPointF(std::cos(a), std::sin(a)) * (r * 1.25 + len));
  }
  QRadialGradient glass(bulb, r);
  glass.setColorAt(0, QColor(255, 255, 210));
  glass.setColorAt(1, QColor(255, 225, 90));
  p.setPen(QPen(QColor(120, 100, 40), 1));
  p.setBrush(glass);
  p.drawEllipse(bulb, r, r);
  p.setBrush(QColor(150, 150, 150));
  p.drawRect(QRectF(bulb.x() - r * 0.45, bulb.y() + r * 0.85, r * 0.9, r * 0.6));
  return pm;
}

}  // namespace

const AdviceSpec kFlickerAdvice = {
    "frmAdviceEnglishFlicker", 255, 750, 11055, 7920, 10140, 7620,
     AdvicePictureAt::Background, arcFurnace, false, 120, 2220, 10815, 3420, 4,
     {{"Label1", 60, 10815, 615,
       "Flicker is a small, repeated variation of the voltage that makes the light of lamps change annoyingly."},
      {"Label2", 720, 10815, 1455,
       "People are most sensitive to light that changes at about 2 to 15 Hz. The \"flicker curve\" combines that "
       "sensitivity with the thermal and optical response of a lamp. At the right frequency, RMS voltage "
       "variations below 1 % can be annoying."},
      {"Label3", 5760, 10815, 1095,
       "Arc furnaces are the usual cause: their arcs make and break irregularly, and the current swings fall in "
       "the same 2 to 15 Hz range."},
      {"Label4", 6960, 10815, 975,
       "Flicker bothers people, and perhaps animals, but not machines: the voltage changes are far too small to "
       "disturb equipment."}},
     nullptr};

}  // namespace klarion
