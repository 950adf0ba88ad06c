/*
 * Shows a numeric value as a row of seven-segment cells. Setters store settings and call
 * refreshText, which turns the value into the characters in cells_ and schedules a repaint.
 * Setters that change how many cells there are also clear layoutValid_, as resizeEvent does. The
 * next paintEvent then rebuilds one cell's segment polygons with layoutCells and draws every cell
 * with them, each shifted by pitch_ from origin_.
 */
#include "widgets/seven_segment_display.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "widgets/control_support.h"
#include "base/numeric.h"

namespace klarion {

namespace {

constexpr double kSlant = 0.12;         // tan of about 7 degrees: digits lean right
constexpr double kWidthPerHeight = 0.5; // digit cell width / height
constexpr double kGapPerWidth = 0.34;   // gap between cells / cell width

// Segment bits: a (top), b (upper right), c (lower right), d (bottom),
// e (lower left), f (upper left), g (middle).
std::uint8_t segmentMask(char ch) {
  // Bit s of a mask lights segments_[s]; for example, '1' gives 0x06, which is bits 1 and 2, the
  // segments b and c.
  static constexpr std::uint8_t kDigits[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};
  if (ch >= '0' && ch <= '9') return kDigits[ch - '0'];
  if (ch == '-') return 0x40;
  // Blanks and any other character light nothing, so the cell shows only unlit segments.
  return 0;
}

}  // namespace

SevenSegmentDisplay::SevenSegmentDisplay(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  refreshText();
}

QSize SevenSegmentDisplay::sizeHint() const {
  const int h = 28;
  const double cellH = h - 8;
  const double cw = cellH * kWidthPerHeight;
  const int n = cellCount();
  // Example with 3 cells: the cell is 20 high and 10 wide, so 30 + 10.2 of gaps + 2.4 of slant + 8
  // of padding = 50.6, which rounds up to 51.
  return QSize(static_cast<int>(std::ceil(n * cw + n * cw * kGapPerWidth + kSlant * cellH + 8)), h);
}

void SevenSegmentDisplay::setValue(double v) {
  // The equality test skips the refresh and repaint when nothing changed.
  if (std::isnan(v) || v == value_) return;
  value_ = v;
  refreshText();
}

void SevenSegmentDisplay::setDigits(int digits) {
  // The clamp keeps the sign cell plus the digit cells within the 16 entries of cells_.
  digits_ = std::clamp(digits, 0, kMaxCells - 1);
  layoutValid_ = false;
  refreshText();
}

void SevenSegmentDisplay::setDecimals(int decimals) {
  decimals_ = std::clamp(decimals, 0, kMaxCells - 1);
  layoutValid_ = false;
  refreshText();
}

void SevenSegmentDisplay::setSegmentColor(const QColor& c) {
  if (c == segment_) return;
  segment_ = c;
  update();
}

void SevenSegmentDisplay::setBackgroundColor(const QColor& c) {
  if (c == background_) return;
  background_ = c;
  update();
}

void SevenSegmentDisplay::setUnlitSegmentColor(const QColor& c) {
  unlit_ = c;
  update();
}

void SevenSegmentDisplay::setLeadingZeros(bool show) {
  leadingZeros_ = show;
  refreshText();
}

void SevenSegmentDisplay::setShowSign(bool show) {
  if (show == showSign_) return;
  showSign_ = show;
  layoutValid_ = false;
  refreshText();
}

void SevenSegmentDisplay::refreshText() {
  const int lead = showSign_ ? 1 : 0;
  const int digits = integerCells();
  const int total = digitCells();
  const double scale = std::pow(10.0, decimals_);
  const double limit = std::pow(10.0, total);
  // std::round after scaling makes the product a whole number, so it converts exactly to an
  // integer count of the smallest shown unit. Infinity is sent straight to the saturated branch.
  const double scaled = std::isinf(value_) ? limit : std::round(roundHalfAway(std::abs(value_), decimals_) * scale);
  // Example with 3 digits and 0 decimals: 1000 scales to 1000, which is at least the limit, so the
  // cells show "999".
  const bool saturated = scaled >= limit;
  bool zero = true;
  if (saturated) {
    std::fill(cells_.begin() + lead, cells_.begin() + lead + total, '9');
    zero = false;
  } else {
    // scaled is below 10^total, and total is at most 15, so the value fits in 64 bits.
    auto units = static_cast<std::uint64_t>(scaled);
    for (int i = total - 1; i >= 0; --i) {
      cells_[lead + i] = static_cast<char>('0' + units % 10);
      units /= 10;
    }
    zero = scaled == 0;
    if (!leadingZeros_) {
      // The condition i + 1 < digits stops the blanking before the units cell, so a zero on 3
      // digits shows "  0".
      for (int i = 0; i + 1 < digits && cells_[lead + i] == '0'; ++i) cells_[lead + i] = ' ';
    }
  }
  // zero is computed after rounding, so -0.001 with 2 decimals shows no minus sign.
  if (showSign_) cells_[0] = (value_ < 0 && !zero) ? '-' : ' ';
  update();
}

QString SevenSegmentDisplay::displayText() const {
  QString s;
  const int lead = showSign_ ? 1 : 0;
  s.reserve(cellCount() + 1);
  for (int i = 0; i < cellCount(); ++i) {
    // With no integer cells this puts the point before the first fraction cell, as in ".50".
    if (decimals_ > 0 && i == lead + integerCells()) s += QLatin1Char('.');
    s += QLatin1Char(cells_[i]);
  }
  return s;
}

void SevenSegmentDisplay::resizeEvent(QResizeEvent* e) {
  layoutValid_ = false;
  QWidget::resizeEvent(e);
}

void SevenSegmentDisplay::layoutCells() {
  layoutValid_ = true;
  const int n = cellCount();
  const bool leadingDot = integerCells() == 0;  // ".99": room for the point before the first fraction cell
  const double padY = std::clamp(height() * 0.14, 2.0, 10.0);
  const double padX = std::max(padY, 3.0);
  // Width needed per unit of cell height, then the cell height that fits both ways.
  // A narrow box first gets narrower digits (down to 0.4 of their height).
  const double gaps = n - 1 + (leadingDot ? 1 : 0);
  const double fullH = std::max(1.0, height() - 2 * padY);
  const double availW = std::max(1.0, width() - 2 * padX);
  // Example at 51 x 28 with 3 cells: padY is 3.92, fullH is 20.16 and availW is 43.16. (2.141 -
  // 0.12) / 3.68 gives 0.549, which is clamped to 0.5, and cellH ends up at min(20.16, 22.02).
  const double widthRatio = std::clamp((availW / fullH - kSlant) / (n + gaps * kGapPerWidth), 0.4, kWidthPerHeight);
  const double perHeight = n * widthRatio + gaps * widthRatio * kGapPerWidth + kSlant;
  const double cellH = std::max(1.0, std::min(fullH, availW / perHeight));
  const double cw = cellH * widthRatio;
  const double gap = cw * kGapPerWidth;
  const double t = std::max(1.0, cw * 0.19);  // segment thickness
  const double g = std::max(0.35, t * 0.12);  // gap between neighbouring segments
  pitch_ = cw + gap;
  const double used = perHeight * cellH;
  // With a leading dot, perHeight counts one extra gap, and this shift leaves that gap on the left
  // for the point.
  origin_ = QPointF((width() - used) / 2 + (leadingDot ? gap : 0), (height() - cellH) / 2);

  // x moves right by (cellH - y) * kSlant: the bottom edge stays in place and the top edge leans
  // by cellH * 0.12.
  auto slant = [cellH](double x, double y) { return QPointF(x + (cellH - y) * kSlant, y); };
  // Each segment is a hexagon pointed at both ends and pulled in by g from the ends, so
  // neighbouring segments never touch.
  auto horizontal = [&](double xa, double xb, double y) {
    return std::array<QPointF, 6>{slant(xa + g, y),
                                  slant(xa + g + t / 2, y - t / 2),
                                  slant(xb - g - t / 2, y - t / 2),
                                  slant(xb - g, y),
                                  slant(xb - g - t / 2, y + t / 2),
                                  slant(xa + g + t / 2, y + t / 2)};
  };
  auto vertical = [&](double x, double ya, double yb) {
    return std::array<QPointF, 6>{slant(x, ya + g),
                                  slant(x + t / 2, ya + g + t / 2),
                                  slant(x + t / 2, yb - g - t / 2),
                                  slant(x, yb - g),
                                  slant(x - t / 2, yb - g - t / 2),
                                  slant(x - t / 2, ya + g + t / 2)};
  };
  // The centre lines sit t/2 inside the cell, so the segments' outer edges stay within cw by
  // cellH.
  const double xl = t / 2, xr = cw - t / 2;
  const double yt = t / 2, ym = cellH / 2, yb = cellH - t / 2;
  segments_[0] = horizontal(xl, xr, yt);  // a
  segments_[1] = vertical(xr, yt, ym);    // b
  segments_[2] = vertical(xr, ym, yb);    // c
  segments_[3] = horizontal(xl, xr, yb);  // d
  segments_[4] = vertical(xl, ym, yb);    // e
  segments_[5] = vertical(xl, yt, ym);    // f
  segments_[6] = horizontal(xl, xr, ym);  // g
  dotRadius_ = std::max(0.8, t * 0.62);
  // The point sits in the middle of the gap right of the cell, level with the bottom segment.
  dotCentre_ = slant(cw + gap / 2, yb);
}

void SevenSegmentDisplay::paintEvent(QPaintEvent*) {
  // The layout is built here, at paint time, from the current width() and height().
  if (!layoutValid_) layoutCells();
  QPainter p(this);
  p.fillRect(rect(), background_);
  // A hairline bevel: the box looks set into the panel.
  p.setPen(QColor(0, 0, 0, 120));
  p.drawLine(0, 0, width() - 1, 0);
  p.drawLine(0, 0, 0, height() - 1);
  p.setPen(QColor(255, 255, 255, 40));
  p.drawLine(1, height() - 1, width() - 1, height() - 1);
  p.drawLine(width() - 1, 1, width() - 1, height() - 1);

  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  const bool on = isEnabled();
  const QColor lit = on ? segment_ : controls_detail::greyed(segment_);
  QColor dim = unlit_;
  // Example: white segments on black give an unlit grey of about 0.09.
  if (!dim.isValid()) {
    const double k = 0.09;
    dim = QColor::fromRgbF(background_.redF() + (lit.redF() - background_.redF()) * k,
                           background_.greenF() + (lit.greenF() - background_.greenF()) * k,
                           background_.blueF() + (lit.blueF() - background_.blueF()) * k);
  }
  const int n = cellCount();
  const int lead = showSign_ ? 1 : 0;
  const int dotCell = lead + integerCells() - 1;  // the point follows the units cell
  // Unlit segments first, then lit ones: two brush changes per paint.
  for (int pass = 0; pass < 2; ++pass) {
    const bool litPass = pass == 1;
    p.setBrush(litPass ? lit : dim);
    for (int i = 0; i < n; ++i) {
      const QPointF o = origin_ + QPointF(i * pitch_, 0);
      p.translate(o);
      const std::uint8_t mask = segmentMask(cells_[i]);
      for (int s = 0; s < 7; ++s) {
        // The shifted bit is 0 or 1 and is compared with litPass, so each pass draws only its own
        // segments.
        if (((mask >> s) & 1) == litPass) p.drawConvexPolygon(segments_[s].data(), 6);
      }
      // Undoing the translation keeps each cell's offset measured from the widget origin.
      p.translate(-o);
    }
    // Decimal points: one after every digit cell, lit after the units cell.
    for (int i = dotCell < lead ? lead - 1 : lead; i < n - 1; ++i) {
      const bool isLit = decimals_ > 0 && i == dotCell;
      if (isLit != litPass) continue;
      p.drawEllipse(origin_ + QPointF(i * pitch_, 0) + dotCentre_, dotRadius_, dotRadius_);
    }
  }
}

}  // namespace klarion
