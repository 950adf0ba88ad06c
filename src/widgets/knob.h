#pragma once
// Rotary knob: a double position within limits, a pointer over a 270 degree
// travel starting at 225 degrees, tick marks, mouse and keyboard input.
//
// Travel: the minimum is at 225 degrees (lower left, counterclockwise from +x),
// the pointer sweeps clockwise through the top to the maximum at -45 degrees
// (lower right). A press only focuses the knob; once the mouse has moved a few
// pixels, the knob turns by the angle the pointer turns around the centre and
// stops at its ends, so a click never changes the position.
// Keys and wheel as PositionControl.
// Out-of-range positions are clamped (the knob holds its limit); NaN is ignored.
// The static face (body, rim, ticks, labels) is cached in a pixmap; a paint
// draws that pixmap and the pointer.
#include <QColor>
#include <QList>
#include <QRectF>

#include "widgets/position_control.h"

namespace klarion {

class Knob : public PositionControl {
  Q_OBJECT
 public:
  explicit Knob(QWidget* parent = nullptr);

  void setIndicatorColor(const QColor& c);
  QColor indicatorColor() const { return indicator_; }
  // Major ticks (count includes both ends; 0 or 1: none), minor ticks between
  // consecutive majors, labels at the majors (their values, or the texts of
  // setTickLabelTexts). Labels are sized to stay inside the widget; a knob too
  // small for them shows its ticks only.
  void setTicks(int major, int minor, bool labels = false);
  int majorTicks() const { return majorTicks_; }
  int minorTicks() const { return minorTicks_; }
  bool tickLabels() const { return tickLabels_; }
  // Decimals of the tick labels; -1 (default): shortest form (0, 0.3, 1.2, 12).
  void setLabelDecimals(int decimals);
  int labelDecimals() const { return labelDecimals_; }

  // Where the labels' glyphs are drawn, from the minimum up; empty when no labels show.
  QList<QRectF> tickLabelRects() const;
  // The box around the tick marks and their labels, as painted; empty without ticks.
  QRect marksRect() const;

  QSize sizeHint() const override;

 protected:
  void beginDrag(const QPointF& p) override;
  void applyTickLabelTexts(int count) override;
  void paintEvent(QPaintEvent*) override;
  void setFromPoint(const QPointF& p) override;
  void paintFace(QPainter& p, qreal dpr) override;

 private:
  struct Geometry {
    QPointF centre;
    double radius = 0;     // half the smaller side
    double bodyRadius = 0; // knob body including the rim
    double tickOuter = 0;
    double majorLength = 0;
    double minorLength = 0;
    int labelPixelSize = 0; // 0: no labels drawn
    QList<QRectF> labels;   // glyph boxes of the labels, from the minimum up
  };
  Geometry geometry() const;
  QFont labelFont(int pixelSize) const;
  QString labelAt(int i) const;
  int labelDecimals_ = -1;
  QPointF pressPoint_;
  QPointF lastPoint_;      // where the last drag event turned the knob from
  bool turning_ = false;   // the mouse has moved far enough from the press to turn the knob
  double dragValue_ = 0;   // a stepped knob's unrounded place during a drag
  double faceBodyRadius_ = 0;  // body radius of the cached face
  int majorTicks_ = 5;
  int minorTicks_ = 4;
  bool tickLabels_ = false;
};

}  // namespace klarion
