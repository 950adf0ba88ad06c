#pragma once
// Base of the knob and the slider: a double position within limits, keyboard,
// wheel and drag input, and a cached pixmap of the static face.
//
// Keys: Right/Up +arrowStep, Left/Down -arrowStep, PageUp/PageDown +-pageStep,
// Home/End the limits; the wheel steps by arrowStep per notch; with Shift an
// arrow or a notch moves by the fine step. Unless set, the steps follow the
// limits (see niceStep). A stepped control (setStepping) moves one whole step
// per arrow or notch and rests on the step's centre. A left press
// focuses the control and starts a drag that lasts until the release; what the
// press itself does to the position is the subclass's choice (the slider jumps
// to the point, the knob waits for the pointer to move). Out-of-range positions
// are clamped; NaN is ignored.
// A subclass maps points to positions, paints the face and the pointer, and
// chooses what to repaint when the position moves.
#include <QColor>
#include <QPixmap>
#include <QStringList>
#include <QWidget>

#include "plot/toy_host.h"
#include "render/keyboard_focus.h"

class QPainter;

namespace klarion {

class PositionControl : public QWidget, public ControlPort {
  Q_OBJECT
 public:
  double position() const override { return position_; }
  // Clamped to the limits; raises positionChanged (before returning) when the value changes.
  void setPosition(double value) override;
  double positionMin() const { return min_; }
  double positionMax() const { return max_; }
  // A new minimum above the maximum raises the maximum with it (and vice versa).
  void setPositionMin(double v);
  void setPositionMax(double v);
  void setLimits(double min, double max) override;  // swapped when min > max
  void setIndicatorColour(Colour colour) override;

  // Key and wheel steps; 0 (the default) derives them from the limits: about a
  // fiftieth of the range for an arrow, a tenth for a page.
  void setArrowStep(double step) { arrowStep_ = step > 0 ? step : 0; }
  void setPageStep(double step) { pageStep_ = step > 0 ? step : 0; }
  double arrowStep() const;
  double pageStep() const;
  double fineStep() const { return arrowStep() / 10; }  // Shift+arrow, Shift+wheel

  // How the toy reads the position: as it is, or as a whole number (Nearest:
  // rounded, n covers n - 0.5 ... n + 0.5; Floor: rounded down, n covers n ... n + 1).
  // A stepped control moves one whole number per arrow, notch or short drag and
  // rests on the centre of that number's span.
  enum class Stepping { Continuous, Nearest, Floor };
  void setStepping(Stepping s) { stepping_ = s; }
  Stepping stepping() const { return stepping_; }
  bool stepped() const { return stepping_ != Stepping::Continuous; }
  // The whole number the toy reads at v, and the resting place of a whole number (within the limits).
  int stepIndex(double v) const;
  double stepCentre(int index) const;
  // v as the control comes to rest there: v itself, or the centre of v's step.
  double restingPosition(double v) const;
  // What an arrow (Up/Right: +1, Down/Left: -1) or n wheel notches would move to, and a page.
  double arrowTarget(int n, bool fine = false) const;
  double pageTarget(int n) const;

  // A step of about range / divisor, rounded to 1, 2 or 5 times a power of ten.
  static double niceStep(double range, double divisor);

  // Focused, and the keyboard brought the focus: the face shows a focus frame.
  bool showsFocusFrame() const { return focusCue_.shown(); }

  // Texts shown at the major ticks, from the minimum up, instead of their values
  // (for example "0", "3", "6", "9", "12"); sets the number of major ticks to the
  // number of texts and turns the labels on. An empty list returns to the values.
  void setTickLabelTexts(const QStringList& texts);
  const QStringList& tickLabelTexts() const { return labelTexts_; }

 signals:
  void positionChanged();
  void mousePressedOnControl();
  void mouseReleasedOnControl();

 protected:
  // Limits 0..max, steps from the limits; takes strong focus.
  PositionControl(double max, QWidget* parent);

  double fraction() const;  // of the travel from the minimum; 0 when the limits meet
  // The position at a fraction of the travel, and at the i-th of segments equal steps from the minimum.
  double positionAtFraction(double f) const { return min_ + f * (max_ - min_); }
  double tickPosition(int i, int segments) const { return min_ + (max_ - min_) * i / segments; }
  // Sets the position from a point in widget coordinates (press, drag and release).
  virtual void setFromPoint(const QPointF& p) = 0;
  // A left press: the default sets the position from p, then starts the drag.
  virtual void beginDrag(const QPointF& p);
  // Repaints after the position moved from previousFraction; the default repaints everything.
  virtual void positionMoved(double previousFraction);

  // Draws the cached face, rendering it through paintFace when stale.
  void drawFace(QPainter& p);
  // Paints the static parts on a transparent, antialiased pixmap of the widget's size.
  virtual void paintFace(QPainter& p, qreal dpr) = 0;
  bool faceCached() const { return !face_.isNull(); }
  // Drops the cached face and repaints; called when limits, enabled state,
  // palette, font or style change.
  virtual void invalidateFace();

  void mousePressEvent(QMouseEvent*) override;
  void mouseMoveEvent(QMouseEvent*) override;
  void mouseReleaseEvent(QMouseEvent*) override;
  void keyPressEvent(QKeyEvent*) override;
  void wheelEvent(QWheelEvent*) override;
  void resizeEvent(QResizeEvent*) override;
  void changeEvent(QEvent*) override;
  void focusInEvent(QFocusEvent*) override;
  void focusOutEvent(QFocusEvent*) override;

  // The subclass's tick settings take the count and the labels switch.
  virtual void applyTickLabelTexts(int count) = 0;
  // Label of the i-th of segments + 1 major ticks: its text when the texts match
  // the number of ticks, else the value's text.
  QString majorTickLabel(int i, int segments, const QString& valueText) const;

  QColor indicator_ = QColor(0, 255, 0);  // colour of the lit pointer
  bool dragging_ = false;
  QStringList labelTexts_;

 private:
  double targetBy(double delta) const;
  void announceValue();  // to screen readers
  KeyboardFocusCue focusCue_;
  QPixmap face_;  // null when stale
  int wheelRest_ = 0;
  double position_ = 0;
  double min_ = 0;
  double max_;
  double arrowStep_ = 0;  // 0: from the limits
  double pageStep_ = 0;
  Stepping stepping_ = Stepping::Continuous;
};

}  // namespace klarion
