#pragma once
// Rotary knob: a double position within limits, a pointer over a 270 degree
// travel starting at 225 degrees, tick marks, mouse and keyboard input.
//
// Travel: the minimum is at 225 degrees (lower left, counterclockwise from +x),
// the pointer sweeps clockwise through the top to the maximum at -45 degrees
// (lower right). A press or drag sets the position from the pointer's angle
// around the centre; in the dead zone at the bottom the knob holds the nearer end.
// Keys: Right/Up +arrowStep, Left/Down -arrowStep, PageUp/PageDown +-pageStep,
// Home/End the limits; the wheel steps by arrowStep per notch.
// Out-of-range positions are clamped (the knob holds its limit); NaN is ignored.
// The static face (body, rim, ticks, labels) is cached in a pixmap; a paint
// draws that pixmap and the pointer.
#include <QColor>
#include <QPixmap>
#include <QWidget>

namespace klarion {

class Knob : public QWidget {
  Q_OBJECT
 public:
  explicit Knob(QWidget* parent = nullptr);

  double position() const { return position_; }
  // Clamped to the limits; raises positionChanged (before returning) when the value changes.
  void setPosition(double value);
  double positionMin() const { return min_; }
  double positionMax() const { return max_; }
  // A new minimum above the maximum raises the maximum with it (and vice versa).
  void setPositionMin(double v);
  void setPositionMax(double v);
  void setLimits(double min, double max);  // swapped when min > max

  void setIndicatorColor(const QColor& c);
  QColor indicatorColor() const { return indicator_; }
  void setArrowStep(double step) { arrowStep_ = step; }
  void setPageStep(double step) { pageStep_ = step; }
  double arrowStep() const { return arrowStep_; }
  double pageStep() const { return pageStep_; }
  // Major ticks (count includes both ends; 0 or 1: none), minor ticks between
  // consecutive majors, numeric labels at the majors.
  void setTicks(int major, int minor, bool labels = false);
  int majorTicks() const { return majorTicks_; }
  int minorTicks() const { return minorTicks_; }
  bool tickLabels() const { return tickLabels_; }
  // Decimals of the tick labels; -1 (default): shortest form (0, 0.3, 1.2, 12).
  void setLabelDecimals(int decimals);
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
  struct Geometry {
    QPointF centre;
    double radius = 0;     // half the smaller side
    double bodyRadius = 0; // knob body including the rim
    double tickOuter = 0;
    double majorLength = 0;
    double minorLength = 0;
    double labelRadius = 0;
    int labelPixelSize = 0; // 0: no labels drawn
  };
  void setFromPoint(const QPointF& p);
  void stepBy(double delta);
  Geometry geometry() const;
  double fraction() const;
  void invalidateFace();
  void renderFace(qreal dpr);
  int labelDecimals_ = -1;
  int wheelRest_ = 0;
  double lastTravel_ = 0;  // pointer angle of the last drag event, degrees clockwise from the minimum
  bool held_ = false;      // a drag went past an end stop; the knob holds that end
  QPixmap face_;           // cached body, rim, ticks and labels; null when stale
  double faceBodyRadius_ = 0;  double position_ = 0;
  double min_ = 0;
  double max_ = 1;
  double arrowStep_ = 0.1;
  double pageStep_ = 0.2;
  int majorTicks_ = 5;
  int minorTicks_ = 4;
  bool tickLabels_ = false;
  QColor indicator_ = QColor(0, 255, 0);
  bool dragging_ = false;
};

}  // namespace klarion
