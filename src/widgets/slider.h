#pragma once
// Slider: a double position within limits, an LED-style pointer on a track,
// labelled major ticks, mouse and keyboard input.
//
// Horizontal: minimum at the left, ticks and labels under the track.
// Vertical: minimum at the bottom, ticks and labels right of the track.
// A press on the pointer drags it; a press elsewhere on the track moves the
// pointer there first. Keys: Right/Up +arrowStep, Left/Down -arrowStep,
// PageUp/PageDown +-pageStep, Home/End the limits; the wheel steps by arrowStep.
// Out-of-range positions are clamped (the slider holds its limit); NaN is ignored.
// Labels that do not fit the thickness are left out (a very flat slider shows
// its track, pointer and small ticks only); crowded labels are thinned out.
// The static parts are cached in a pixmap; a move repaints only the pointer's area.
#include <QColor>
#include <QList>
#include <QRectF>

#include "widgets/position_control.h"

namespace klarion {

class Slider : public PositionControl {
  Q_OBJECT
 public:
  explicit Slider(Qt::Orientation orientation = Qt::Horizontal, QWidget* parent = nullptr);

  Qt::Orientation orientation() const { return orientation_; }
  void setOrientation(Qt::Orientation o);
  void setPointerIndicatorColor(const QColor& c);
  QColor pointerIndicatorColor() const { return indicator_; }
  // Major ticks (count includes both ends), minor ticks between them, labels on majors
  // (their values, or the texts of setTickLabelTexts), and the decimals of the values.
  void setTicks(int major, int minor, bool labels = true, int labelDecimals = 0);
  int majorTicks() const { return majorTicks_; }
  int minorTicks() const { return minorTicks_; }
  bool tickLabels() const { return tickLabels_; }
  int labelDecimals() const { return labelDecimals_; }

  // Where the labels' glyphs are drawn; empty when no labels show.
  QList<QRectF> tickLabelRects() const;
  // The box around the scale (tick marks and labels), as painted; empty without ticks.
  QRect marksRect() const;

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent*) override;
  void resizeEvent(QResizeEvent*) override;
  void setFromPoint(const QPointF& p) override;
  void beginDrag(const QPointF& p) override;
  void positionMoved(double previousFraction) override;  // repaints the pointer's old and new area
  void paintFace(QPainter& p, qreal dpr) override;
  void invalidateFace() override;
  void applyTickLabelTexts(int count) override;

 private:
  // Layout along the slider's axis (a) and across it (b); for a horizontal
  // slider a is x and b is y, for a vertical one a is y (growing up) and b is x.
  struct Layout {
    double a0 = 0, a1 = 0;          // pixel positions of the minimum and the maximum
    double pointerB0 = 0, pointerB1 = 0;  // across-extent of the pointer zone
    double trackThickness = 0;
    double pointerAlong = 0;        // pointer size along the axis
    double tickB0 = 0, majorLength = 0, minorLength = 0;
    double labelB0 = 0;             // start of the label zone
    double labelAscent = 0;         // baseline below the top of the label zone (horizontal)
    int labelPixelSize = 0;         // 0: no labels
    int labelStride = 1;            // label every n-th major tick
  };
  Layout computeLayout() const;
  QString labelAt(int i) const;
  QFont labelFont(int pixelSize) const;
  struct Label {
    QString text;
    QPointF origin;  // baseline start
    QRectF ink;      // glyph box
  };
  QList<Label> labels() const;  // the labels shown, after thinning out
  const Layout& layout() const;
  double axisPixel(double fraction) const;  // a coordinate of a fraction of the travel
  QRectF pointerRect(double fraction) const;  // including its glow
  mutable Layout layout_;
  mutable bool layoutValid_ = false;
  double grabOffset_ = 0;  // pointer centre minus press point along the axis
  Qt::Orientation orientation_;
  int majorTicks_ = 5;
  int minorTicks_ = 0;
  bool tickLabels_ = true;
  int labelDecimals_ = 0;
};

}  // namespace klarion
