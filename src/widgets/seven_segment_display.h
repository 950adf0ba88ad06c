#pragma once
// Seven-segment numeric display: a value shown with a fixed number of digits
// and decimals in coloured segments on a dark background.
//
// The value is rounded half away from zero to the decimals. `digits` counts
// every digit cell and `decimals` how many of them follow the decimal point, so
// 3 digits with 2 decimals show "0.99". Cells, left to right: a sign cell (only
// with setShowSign(true): "-" for a value that is negative after rounding, blank
// otherwise, as in "-1.00"), digits - decimals integer cells, the decimal point
// (when decimals > 0) and `decimals` fraction cells. Integer cells left of the
// first significant digit are blank (unlit) unless leading zeros are on; the
// units cell always shows a digit. Without a sign cell a negative value shows
// its magnitude.
// Saturation: a value whose rounded magnitude needs more integer digits than the
// display has (and +-infinity) lights every digit cell as 9 ("999", "9.99"), with
// the sign cell as usual. NaN is ignored (the display keeps its value).
// digits and decimals are clamped to 0..15 each and may be set in either order;
// decimals beyond the digits make the display that many cells wide, all after
// the point (".50"); with both 0 the display shows one integer digit.
#include <QColor>
#include <QPointF>
#include <QWidget>
#include <algorithm>
#include <array>

#include "plot/toy_host.h"

namespace klarion {

class SevenSegmentDisplay : public QWidget, public DisplayPort {
  Q_OBJECT
 public:
  explicit SevenSegmentDisplay(QWidget* parent = nullptr);

  double value() const { return value_; }
  void setValue(double v) override;
  void setDigits(int digits);          // digit cells in all
  void setDecimals(int decimals);      // of them after the decimal point
  void setSegmentColor(const QColor& c);
  void setColour(Colour c) override { setSegmentColor(QColor(redOf(c), greenOf(c), blueOf(c))); }
  QColor segmentColor() const { return segment_; }
  void setBackgroundColor(const QColor& c);
  void setLeadingZeros(bool show);     // false: leading blanks
  void setShowSign(bool show);
  // Colour of unlit segments; an invalid colour (default) means a faint tint of
  // the segment colour on the background.
  void setUnlitSegmentColor(const QColor& c);
  QColor unlitSegmentColor() const { return unlit_; }
  QColor backgroundColor() const { return background_; }
  bool leadingZeros() const { return leadingZeros_; }
  bool showSign() const { return showSign_; }
  int digits() const { return digits_; }
  int decimals() const { return decimals_; }
  // The characters shown, e.g. "230" or "  0.99" (blanks for unlit digits).
  QString displayText() const;

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent*) override;
  void resizeEvent(QResizeEvent*) override;

 private:
  static constexpr int kMaxCells = 16;  // sign + 15 digits
  void refreshText();                   // cells_ from value and settings
  void layoutCells();                   // segment polygons for the widget size
  int digitCells() const { return std::max({digits_, decimals_, 1}); }
  int integerCells() const { return digitCells() - decimals_; }
  int cellCount() const { return (showSign_ ? 1 : 0) + digitCells(); }
  // Characters of the cells: ' ', '-' or '0'..'9'; no decimal point.
  std::array<char, kMaxCells> cells_{};
  // One cell's segments a..g (6 corners each), its origin at (0, 0), slanted.
  std::array<std::array<QPointF, 6>, 7> segments_{};
  QPointF dotCentre_;   // decimal point, relative to the cell origin
  double dotRadius_ = 0;
  QPointF origin_;      // top-left of the first cell
  double pitch_ = 0;    // distance between cell origins
  bool layoutValid_ = false;
  QColor unlit_;
  double value_ = 0;
  int digits_ = 3;
  int decimals_ = 0;
  QColor segment_ = QColor(255, 255, 255);
  QColor background_ = QColor(0, 0, 0);
  bool leadingZeros_ = false;
  bool showSign_ = false;
};

}  // namespace klarion
