/*
 * Holds a double position within limits and turns keys, wheel notches and mouse drags into new
 * positions for the knob and the slider. Every move ends in setPosition, which ignores NaN and
 * unchanged values, clamps, lets the subclass repaint through positionMoved, tells screen readers
 * and emits positionChanged. Stepped controls compute targets as whole step indices and rest on
 * stepCentre. The static face is cached in a pixmap that drawFace rebuilds through paintFace
 * whenever it is null or its size or pixel ratio is stale; limit, resize, enabled, palette, font
 * and style changes drop it.
 */
#include "widgets/position_control.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "widgets/control_support.h"

namespace klarion {

using controls_detail::clampTo;

PositionControl::PositionControl(double max, QWidget* parent) : QWidget(parent), max_(max) {
  setFocusPolicy(Qt::StrongFocus);
}

// Limits that meet give 0 rather than a division by zero.
double PositionControl::fraction() const { return max_ > min_ ? (position_ - min_) / (max_ - min_) : 0.0; }

void PositionControl::setPosition(double value) {
  if (std::isnan(value)) return;
  const double v = clampTo(value, min_, max_);
  if (v == position_) return;
  // Taken before position_ changes so that positionMoved can repaint the area the pointer leaves.
  const double before = fraction();
  position_ = v;
  positionMoved(before);
  announceValue();
  emit positionChanged();
}

void PositionControl::announceValue() {
  // Skips building the event when no assistive technology is listening.
  if (!QAccessible::isActive()) return;
  QAccessibleValueChangeEvent e(this, position_);
  QAccessible::updateAccessibility(&e);
}

void PositionControl::positionMoved(double) { update(); }

void PositionControl::setPositionMin(double v) {
  if (std::isnan(v)) return;
  // With limits 0..1, a minimum of 3 gives limits 3..3.
  setLimits(v, std::max(v, max_));
}

void PositionControl::setPositionMax(double v) {
  if (std::isnan(v)) return;
  setLimits(std::min(v, min_), v);
}

void PositionControl::setIndicatorColour(Colour colour) {
  const QColor c(redOf(colour), greenOf(colour), blueOf(colour));
  if (c == indicator_) return;
  indicator_ = c;
  update();
}

void PositionControl::setLimits(double min, double max) {
  if (std::isnan(min) || std::isnan(max)) return;
  if (min > max) std::swap(min, max);
  if (min != min_ || max != max_) {
    min_ = min;
    max_ = max;
    invalidateFace();  // labels and the pointer's place follow the limits
  }
  // Runs even when the limits are unchanged; a moved position repaints everything here rather than
  // going through positionMoved.
  const double v = clampTo(position_, min_, max_);
  if (v != position_) {
    position_ = v;
    update();
    announceValue();
    emit positionChanged();
  }
}

void PositionControl::setTickLabelTexts(const QStringList& texts) {
  labelTexts_ = texts;
  // An empty list keeps the current tick count; majorTickLabel then falls back to the values
  // because the sizes no longer match.
  if (!texts.isEmpty()) applyTickLabelTexts(int(texts.size()));
  invalidateFace();
}

QString PositionControl::majorTickLabel(int i, int segments, const QString& valueText) const {
  // Texts given for another number of ticks (setTicks changed it since) do not apply.
  return labelTexts_.size() == segments + 1 ? labelTexts_.value(i) : valueText;
}

void PositionControl::drawFace(QPainter& p) {
  const qreal dpr = p.device()->devicePixelRatioF();
  // A move to a screen with another pixel ratio or a resize makes the pixmap stale even if nothing
  // invalidated it.
  if (face_.isNull() || face_.devicePixelRatioF() != dpr || face_.size() != size() * dpr) {
    face_ = QPixmap(size() * dpr);
    face_.setDevicePixelRatio(dpr);
    face_.fill(Qt::transparent);
    QPainter fp(&face_);
    fp.setRenderHint(QPainter::Antialiasing);
    paintFace(fp, dpr);
  }
  p.drawPixmap(0, 0, face_);
}

void PositionControl::invalidateFace() {
  face_ = QPixmap();
  update();
}

double PositionControl::niceStep(double range, double divisor) {
  // A range that is zero, negative, NaN or infinite gives step 0, so continuous arrows and pages
  // leave the position where it is.
  if (!(range > 0) || !std::isfinite(range)) return 0;
  const double raw = range / divisor;
  const double decade = std::pow(10.0, std::floor(std::log10(raw)));
  // The nearest of 1, 2, 5 and 10 times the decade, by ratio.
  double best = decade;
  for (double m : {2.0, 5.0, 10.0})
    if (std::abs(std::log(m * decade / raw)) < std::abs(std::log(best / raw))) best = m * decade;
  return best;
}

double PositionControl::arrowStep() const { return arrowStep_ > 0 ? arrowStep_ : niceStep(max_ - min_, 50); }

double PositionControl::pageStep() const { return pageStep_ > 0 ? pageStep_ : niceStep(max_ - min_, 10); }

int PositionControl::stepIndex(double v) const {
  v = clampTo(v, min_, max_);
  // Nearest: 2.5 gives 3; Floor: 2.9 gives 2. Clamping to plus or minus 1e9 keeps the int
  // conversion in range.
  return int(std::clamp(std::floor(stepping_ == Stepping::Nearest ? v + 0.5 : v), -1e9, 1e9));
}

double PositionControl::stepCentre(int index) const {
  // A span cut by a limit rests at that limit, which the toy still reads as index.
  return clampTo(stepping_ == Stepping::Nearest ? index : index + 0.5, min_, max_);
}

double PositionControl::restingPosition(double v) const {
  if (!stepped() || std::isnan(v)) return v;
  return stepCentre(stepIndex(v));
}

// cleanStep makes ten steps of 0.1 from 0 land exactly on 1.0.
double PositionControl::targetBy(double delta) const { return controls_detail::cleanStep(position_ + delta); }

double PositionControl::arrowTarget(int n, bool fine) const {
  if (stepped()) {
    // A stepped arrow moves whole indices and ignores fine; the clamp keeps it from passing the
    // first or last step.
    const int i = std::clamp(stepIndex(position_) + n, stepIndex(min_), stepIndex(max_));
    return stepCentre(i);
  }
  return clampTo(targetBy(n * (fine ? fineStep() : arrowStep())), min_, max_);
}

double PositionControl::pageTarget(int n) const {
  if (stepped()) {
    // About a tenth of the steps, at least one.
    const int steps = stepIndex(max_) - stepIndex(min_);
    // Limits 0..100 with Nearest give 100 steps, so a page moves 10 indices; 0..5 still moves one.
    return arrowTarget(n * std::max(1, int(std::lround(steps / 10.0))));
  }
  return clampTo(targetBy(n * pageStep()), min_, max_);
}

void PositionControl::beginDrag(const QPointF& p) {
  // The position is set before dragging_ so the press itself counts as the first point.
  setFromPoint(p);
  dragging_ = true;
}

void PositionControl::mousePressEvent(QMouseEvent* e) {
  if (!isEnabled()) return;
  emit mousePressedOnControl();
  // Other buttons still emit the press signal and are accepted, but start no drag.
  if (e->button() == Qt::LeftButton) beginDrag(e->position());
  e->accept();
}

void PositionControl::mouseMoveEvent(QMouseEvent* e) {
  if (!isEnabled() || !dragging_) return;
  setFromPoint(e->position());
  e->accept();
}

void PositionControl::mouseReleaseEvent(QMouseEvent* e) {
  if (!isEnabled()) return;
  if (e->button() == Qt::LeftButton && dragging_) {
    // The release point sets the final position before the drag ends.
    setFromPoint(e->position());
    dragging_ = false;
  }
  emit mouseReleasedOnControl();
  e->accept();
}

void PositionControl::keyPressEvent(QKeyEvent* e) {
  // A disabled control passes keys on to QWidget's handling.
  if (!isEnabled()) return QWidget::keyPressEvent(e);
  const bool fine = e->modifiers().testFlag(Qt::ShiftModifier);
  switch (e->key()) {
    case Qt::Key_Right:
    case Qt::Key_Up: setPosition(arrowTarget(1, fine)); break;
    case Qt::Key_Left:
    case Qt::Key_Down: setPosition(arrowTarget(-1, fine)); break;
    case Qt::Key_PageUp: setPosition(pageTarget(1)); break;
    case Qt::Key_PageDown: setPosition(pageTarget(-1)); break;
    case Qt::Key_Home: setPosition(restingPosition(min_)); break;
    case Qt::Key_End: setPosition(restingPosition(max_)); break;
    default: return QWidget::keyPressEvent(e);
  }
  e->accept();
}

void PositionControl::wheelEvent(QWheelEvent* e) {
  if (!isEnabled()) return e->ignore();
  // wheelRest_ keeps partial deltas between events; n is negative when turning down or toward the
  // user.
  const int n = controls_detail::wheelNotches(e, wheelRest_);
  if (n != 0) setPosition(arrowTarget(n, e->modifiers().testFlag(Qt::ShiftModifier)));
  e->accept();
}

void PositionControl::resizeEvent(QResizeEvent* e) {
  // The stale pixmap is dropped at once; the next drawFace rebuilds it at the new size.
  face_ = QPixmap();
  QWidget::resizeEvent(e);
}

void PositionControl::changeEvent(QEvent* e) {
  switch (e->type()) {
    case QEvent::EnabledChange:
      // Disabling ends a drag so that moves after re-enabling do not resume it; then the face is
      // redrawn in the enabled or greyed look.
      dragging_ = false;
      [[fallthrough]];
    case QEvent::PaletteChange:
    case QEvent::FontChange:
    case QEvent::StyleChange: invalidateFace(); break;
    default: break;
  }
  QWidget::changeEvent(e);
}

void PositionControl::focusInEvent(QFocusEvent* e) {
  // focusCue_ records whether the keyboard brought the focus, which decides showsFocusFrame;
  // update repaints the frame.
  focusCue_.take(e);
  update();
  QWidget::focusInEvent(e);
}

void PositionControl::focusOutEvent(QFocusEvent* e) {
  focusCue_.take(e);
  update();
  QWidget::focusOutEvent(e);
}

}  // namespace klarion
