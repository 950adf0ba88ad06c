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
#include <QPixmap>
#include <QWidget>

namespace klarion {

class Slider : public QWidget {
  Q_OBJECT
 public:
  explicit Slider(Qt::Orientation orientation = Qt::Horizontal, QWidget* parent = nullptr);

  double position() const { return position_; }
  // Clamped to the limits; raises positionChanged (before returning) when the value changes.
  void setPosition(double value);
  double positionMin() const { return min_; }
  double positionMax() const { return max_; }
  // A new minimum above the maximum raises the maximum with it (and vice versa).
  void setPositionMin(double v);
  void setPositionMax(double v);
  void setLimits(double min, double max);  // swapped when min > max

  Qt::Orientation orientation() const { return orientation_; }
  void setOrientation(Qt::Orientation o);
  void setPointerIndicatorColor(const QColor& c);
  QColor pointerIndicatorColor() const { return indicator_; }
  void setArrowStep(double step) { arrowStep_ = step; }
  void setPageStep(double step) { pageStep_ = step; }
  double arrowStep() const { return arrowStep_; }
  double pageStep() const { return pageStep_; }
  // Major ticks (count includes both ends), minor ticks between them, labels on majors,
  // and the number of decimals of the labels.
  void setTicks(int major, int minor, bool labels = true, int labelDecimals = 0);
  int majorTicks() const { return majorTicks_; }
  int minorTicks() const { return minorTicks_; }
  bool tickLabels() const { return tickLabels_; }
  int labelDecimals() const { return labelDecimals_; }

  QSize sizeHint() const override;

 signals:
  void positionChanged();
  void mousePressedOnControl();
  void mouseReleasedOnControl();

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent*) override;
  void mouseMoveEvent(QMouseEvent*) override;
  void mouseReleaseEvent(QMouseEvent*) override;
  void keyPressEvent(QKeyEvent*) override;
  void wheelEvent(QWheelEvent*) override;
  void resizeEvent(QResizeEvent*) override;
  void changeEvent(QEvent*) override;
  void focusInEvent(QFocusEvent*) override;
  void focusOutEvent(QFocusEvent*) override;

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
    int labelPixelSize = 0;         // 0: no labels
    int labelStride = 1;            // label every n-th major tick
  };
  void setFromPoint(const QPointF& p);
  void stepBy(double delta);
  Layout computeLayout() const;
  const Layout& layout() const;
  double fraction() const;
  double axisPixel(double fraction) const;  // a coordinate of a fraction of the travel
  QRectF pointerRect(double fraction) const;  // including its glow
  void invalidateFace();
  void renderFace(qreal dpr);
  mutable Layout layout_;
  mutable bool layoutValid_ = false;
  QPixmap face_;
  double grabOffset_ = 0;  // pointer centre minus press point along the axis
  int wheelRest_ = 0;
  Qt::Orientation orientation_;
  double position_ = 0;
  double min_ = 0;
  double max_ = 10;
  double arrowStep_ = 0.1;
  double pageStep_ = 1;
  int majorTicks_ = 5;
  int minorTicks_ = 0;
  bool tickLabels_ = true;
  int labelDecimals_ = 0;
  QColor indicator_ = QColor(0, 255, 0);
  bool dragging_ = false;
};

}  // namespace klarion
