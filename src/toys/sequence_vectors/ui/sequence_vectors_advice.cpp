// The advice window of the sequence vectors toy, with its picture (the three defining formulas of the symmetrical components) and its notes on them.
#include "toys/sequence_vectors/ui/sequence_vectors_row.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>

#include "shell/artwork.h"

namespace klarion {

namespace {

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

// The formula notes: one line each, in a frame beside the formulas.
constexpr AdviceNotes kNotes = {
    4800, 4680, 5895, 2295, 120, 5655, 6,
    {{120, 375, "V0 is the zero sequence vector."},
     {480, 255, "V1 is the red positive sequence vector."},
     {840, 255, "V2 is the red negative sequence vector."},
     {1200, 255, "a is an operator that rotates a vector 120º"},
     {1560, 255, "counter-clockwise.  a2 rotates a vector 240º"},
     {1920, 255, "counter-clockwise."}},
    4};

}  // namespace

const AdviceSpec kSequenceVectorsAdvice = {
    "frmAdviceEnglishSequenceVectors", 255, 750, 11415, 8085, 10500, 7785,
     AdvicePictureAt::Box, sequenceFormulas, false, 120, 4800, 4452, 2172, 5,
     {{"Label1", 60, 11175, 660,
       "Ideal three-phase voltages or currents are equal in size and exactly 120° apart."},
      {"Label2", 720, 11175, 855, "Real ones are not: they differ a little in amplitude and in angle."},
      {"Label3", 1680, 11175, 2055,
       "Any unbalanced three-phase set is the sum of three balanced sets. The positive sequence set has the "
       "correct rotation: red, yellow, blue. The negative sequence set has the phase order reversed, red, blue, "
       "yellow, so it rotates backwards. The zero sequence set has no angle between its phases: its three vectors "
       "are identical."},
      {"Label4", 3840, 11175, 975,
       "This is why unbalance overheats motors: the negative sequence part tries to turn them backwards, and the "
       "currents it drives make only heat. Transformers feeding unbalanced loads run hotter too."},
      {"Label6", 7080, 11175, 735,
       "The method works at one frequency at a time, for example the fundamental; it does not apply to a "
       "distorted waveform as a whole."}},
     &kNotes};

}  // namespace klarion
