#include "widgets/position_control.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <cmath>

#include "widgets/control_support.h"

namespace klarion {

using controls_detail::clampTo;

PositionControl::PositionControl(double max, double pageStep, QWidget* parent)
    : QWidget(parent), max_(max), pageStep_(pageStep) {
  setFocusPolicy(Qt::StrongFocus);
}

double PositionControl::fraction() const { return max_ > min_ ? (position_ - min_) / (max_ - min_) : 0.0; }

void PositionControl::setPosition(double value) {
  if (std::isnan(value)) return;
  const double v = clampTo(value, min_, max_);
  if (v == position_) return;
  const double before = fraction();
  position_ = v;
  positionMoved(before);
  emit positionChanged();
}

void PositionControl::positionMoved(double) { update(); }

void PositionControl::setPositionMin(double v) {
  if (std::isnan(v)) return;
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
  const double v = clampTo(position_, min_, max_);
  if (v != position_) {
    position_ = v;
    update();
    emit positionChanged();
  }
}

void PositionControl::setTickLabelTexts(const QStringList& texts) {
  labelTexts_ = texts;
  if (!texts.isEmpty()) applyTickLabelTexts(int(texts.size()));
  invalidateFace();
}

QString PositionControl::majorTickLabel(int i, int segments, const QString& valueText) const {
  // Texts given for another number of ticks (setTicks changed it since) do not apply.
  return labelTexts_.size() == segments + 1 ? labelTexts_.value(i) : valueText;
}

void PositionControl::drawFace(QPainter& p) {
  const qreal dpr = p.device()->devicePixelRatioF();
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

void PositionControl::stepBy(double delta) {
  if (delta == 0) return;
  setPosition(controls_detail::cleanStep(position_ + delta));
}

void PositionControl::beginDrag(const QPointF& p) {
  setFromPoint(p);
  dragging_ = true;
}

void PositionControl::mousePressEvent(QMouseEvent* e) {
  if (!isEnabled()) return;
  emit mousePressedOnControl();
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
    setFromPoint(e->position());
    dragging_ = false;
  }
  emit mouseReleasedOnControl();
  e->accept();
}

void PositionControl::keyPressEvent(QKeyEvent* e) {
  if (!isEnabled()) return QWidget::keyPressEvent(e);
  switch (e->key()) {
    case Qt::Key_Right:
    case Qt::Key_Up: stepBy(arrowStep_); break;
    case Qt::Key_Left:
    case Qt::Key_Down: stepBy(-arrowStep_); break;
    case Qt::Key_PageUp: stepBy(pageStep_); break;
    case Qt::Key_PageDown: stepBy(-pageStep_); break;
    case Qt::Key_Home: setPosition(min_); break;
    case Qt::Key_End: setPosition(max_); break;
    default: return QWidget::keyPressEvent(e);
  }
  e->accept();
}

void PositionControl::wheelEvent(QWheelEvent* e) {
  if (!isEnabled()) return e->ignore();
  const int n = controls_detail::wheelNotches(e, wheelRest_);
  if (n != 0) stepBy(n * arrowStep_);
  e->accept();
}

void PositionControl::resizeEvent(QResizeEvent* e) {
  face_ = QPixmap();
  QWidget::resizeEvent(e);
}

void PositionControl::changeEvent(QEvent* e) {
  switch (e->type()) {
    case QEvent::EnabledChange:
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
  update();
  QWidget::focusInEvent(e);
}

void PositionControl::focusOutEvent(QFocusEvent* e) {
  update();
  QWidget::focusOutEvent(e);
}

}  // namespace klarion
