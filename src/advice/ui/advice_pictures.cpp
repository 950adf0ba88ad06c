#include "advice/ui/advice_pictures.h"

#include <QGroupBox>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>

#include "shell/artwork.h"
#include "shell/builders.h"
#include "widgets/knob.h"
#include "widgets/seven_segment_display.h"
#include "widgets/slider.h"

namespace klarion::advice_art {

namespace {

constexpr double kTurn = 6.28318;

QPixmap blank(QSize size, qreal dpr) { return artwork::filledPixmap(size, dpr, Qt::white); }

// Text with subscripts and superscripts, left to right from a baseline.
struct Run {
  QString text;
  int shift;  // 0 normal, 1 subscript, -1 superscript
  QColor colour = Qt::black;
};

double drawRuns(QPainter& p, double x, double baseline, const QFont& font, std::initializer_list<Run> runs) {
  QFont small = font;
  small.setPixelSize(std::max(6, font.pixelSize() * 2 / 3));
  for (const Run& r : runs) {
    const QFont& f = r.shift ? small : font;
    p.setFont(f);
    p.setPen(r.colour);
    const double y = baseline + (r.shift > 0 ? font.pixelSize() * 0.3 : r.shift < 0 ? -font.pixelSize() * 0.4 : 0);
    p.drawText(QPointF(x, y), r.text);
    x += QFontMetricsF(f).horizontalAdvance(r.text);
  }
  return x;
}

// A stacked one-third whose bar sits at the formula's mid-height.
double drawThird(QPainter& p, double x, double baseline, const QFont& font) {
  QFont small = font;
  small.setPixelSize(std::max(6, font.pixelSize() * 3 / 4));
  p.setFont(small);
  p.setPen(Qt::black);
  const QFontMetricsF m(small);
  const double w = m.horizontalAdvance(QStringLiteral("3")) + 2;
  const double bar = baseline - font.pixelSize() * 0.3;
  p.drawLine(QPointF(x, bar), QPointF(x + w, bar));
  p.drawText(QPointF(x + 1, bar - 2), QStringLiteral("1"));
  p.drawText(QPointF(x + 1, bar + m.ascent() - 1), QStringLiteral("3"));
  return x + w + 2;
}

}  // namespace

QPixmap ampsControls(QSize size, qreal dpr) {
  QPixmap pm = blank(size, dpr);
  // The toy's own current frame, built from the same controls and captions,
  // each laid out at the cut-out's scale so that it draws its marks for its
  // real size instead of being stretched.
  constexpr int kFrameWidth = 2955, kFrameHeight = 1752;  // twips
  const double scale = std::min(0.9 * size.height() / (kFrameHeight / kTwipsPerPixel),
                                0.9 * size.width() / (kFrameWidth / kTwipsPerPixel));
  const auto place = [scale](QWidget* w, int left, int top, int width, int height) {
    const auto px = [scale](int twips) { return int(std::lround(twips * scale / kTwipsPerPixel)); };
    w->setGeometry(px(left), px(top), px(width), px(height));
  };
  QFont font = build::defaultFont();
  font.setPointSizeF(font.pointSizeF() * scale);
  const auto caption = [&font](QLabel* l, const char* phrase) {
    l->setFont(font);
    applyLanguageFont(l);
    l->setText(tr8(phrase));
  };

  QGroupBox frame;
  frame.setFont(font);
  applyLanguageFont(&frame);
  frame.setStyleSheet(build::frameStyleSheet(frame.font()));
  place(&frame, 0, 0, kFrameWidth, kFrameHeight);
  frame.setTitle(tr8("Amps"));
  auto* knob = new Knob(&frame);
  place(knob, 120, 240, 1092, 1032);
  knob->setLimits(0, 1.2);
  knob->setTicks(5, 4, false);
  knob->setPosition(1.0);
  auto* meter = new SevenSegmentDisplay(&frame);
  place(meter, 1200, 360, 780, 420);
  meter->setDigits(3);
  meter->setDecimals(2);
  meter->setSegmentColor(Qt::yellow);
  meter->setValue(0.71);
  auto* rms = new QLabel(&frame);
  rms->setWordWrap(true);
  rms->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  place(rms, 2040, 360, 792, 372);
  caption(rms, "Amps RMS");
  auto* slider = new Slider(Qt::Horizontal, &frame);
  slider->setFont(font);
  place(slider, 240, 1200, 2532, 192);
  slider->setLimits(-3.14159, 3.14159);
  slider->setTicks(5, 0, true, 2);
  slider->setPosition(-0.6);
  auto* phase = new QLabel(&frame);
  phase->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  place(phase, 120, 1440, 2772, 252);
  caption(phase, "Amps phase angle");
  frame.ensurePolished();

  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  const QPoint at((size.width() - frame.width()) / 2, (size.height() - frame.height()) / 2);
  // Shadow, then the frame itself on the toy's grey, then the cutting line.
  p.fillRect(QRect(at + QPoint(5, 5), frame.size()), QColor(210, 210, 210));
  frame.render(&p, at, QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
  QPen cutLine(QColor(90, 90, 90), 1.2, Qt::DashLine);
  p.setPen(cutLine);
  p.setBrush(Qt::NoBrush);
  p.drawRect(QRectF(at - QPointF(6, 6), QSizeF(frame.size()) + QSizeF(12, 12)));
  return pm;
}

QPixmap sequenceFormulas(QSize size, qreal dpr) {
  QPixmap pm = blank(size, dpr);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  p.setPen(QColor(160, 160, 160));
  p.drawRect(QRectF(0.5, 0.5, size.width() - 1, size.height() - 1));

  QFont font(QStringLiteral("Times New Roman"));
  font.setItalic(true);
  const QColor red(200, 0, 0), yellow(170, 130, 0), blue(0, 0, 200);
  const double left = size.width() * 0.04;
  const double rowHeight = size.height() / 3.0;
  // The operators on yellow and blue: none; a and a squared; a squared and a.
  const QString a = QStringLiteral("a"), aDot = QStringLiteral("a\u00B7"), two = QStringLiteral("2"),
                dotAfter = QStringLiteral("\u00B7"), none;
  const QString onYellow[3] = {none, aDot, a}, yellowPower[3] = {none, none, two}, yellowDot[3] = {none, none, dotAfter};
  const QString onBlue[3] = {none, a, aDot}, bluePower[3] = {none, two, none}, blueDot[3] = {none, dotAfter, none};
  const auto formula = [&](QPainter& on, int row, double base) {
    double x = drawRuns(on, left, base, font, {{QStringLiteral("V"), 0}, {QString::number(row), 1},
                                               {QStringLiteral(" = "), 0}});
    x = drawThird(on, x, base, font);
    return drawRuns(on, x, base, font,
                    {{QStringLiteral("(V"), 0}, {QStringLiteral("red"), 1, red}, {QStringLiteral(" + "), 0},
                     {onYellow[row], 0}, {yellowPower[row], -1}, {yellowDot[row], 0}, {QStringLiteral("V"), 0},
                     {QStringLiteral("yellow"), 1, yellow}, {QStringLiteral(" + "), 0}, {onBlue[row], 0},
                     {bluePower[row], -1}, {blueDot[row], 0}, {QStringLiteral("V"), 0},
                     {QStringLiteral("blue"), 1, blue}, {QStringLiteral(")"), 0}});
  };
  // The largest size at which the longest formula fits, measured off-screen.
  int pixels = std::max(8, int(rowHeight * 0.5));
  for (; pixels > 8; --pixels) {
    font.setPixelSize(pixels);
    QPixmap probe(1, 1);
    QPainter measure(&probe);
    double widest = 0;
    for (int row = 0; row < 3; ++row) widest = std::max(widest, formula(measure, row, 0));
    if (widest <= size.width() - 2 * left) break;
  }
  font.setPixelSize(pixels);
  for (int row = 0; row < 3; ++row) formula(p, row, rowHeight * row + rowHeight * 0.62);
  return pm;
}

namespace {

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

}  // namespace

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

}  // namespace klarion::advice_art
