#include "app/ui/picture_button.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

namespace klarion {

PictureButton::PictureButton(const QString& name, QWidget* parent) : QPushButton(parent) {
  setObjectName(name);
  setCursor(Qt::PointingHandCursor);
}

void PictureButton::enterEvent(QEnterEvent* e) {
  hover_ = true;
  update();
  QPushButton::enterEvent(e);
}

void PictureButton::leaveEvent(QEvent* e) {
  hover_ = false;
  update();
  QPushButton::leaveEvent(e);
}

namespace {
constexpr int kCaptionFlags = Qt::AlignCenter | Qt::TextWordWrap;
}

PictureButton::Layout PictureButton::captionLayout() const {
  const QRectF r = QRectF(rect()).adjusted(1, 1, -1, -1);
  const QRectF room(r.left() + 4, r.top(), r.width() - 8, r.height() * 0.27);
  return {QFontMetricsF(font()).boundingRect(room, kCaptionFlags, text()), room};
}

void PictureButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF r = QRectF(rect()).adjusted(1, 1, -1, -1);
  QPainterPath clip;
  clip.addRoundedRect(r, 6, 6);
  p.setClipPath(clip);
  const bool down = isDown();
  p.drawPixmap(r.toRect().translated(down ? 1 : 0, down ? 1 : 0), picture_);
  // Caption band at the top.
  const QRectF band(r.left(), r.top(), r.width(), r.height() * 0.27);
  p.fillRect(band, QColor(0, 0, 0, isEnabled() ? 150 : 60));
  p.setFont(font());
  p.setPen(isEnabled() ? QColor(255, 255, 255) : QColor(110, 115, 125));
  p.drawText(captionLayout().room, kCaptionFlags, text());
  p.setClipping(false);
  QColor frame = isEnabled() ? (hover_ ? QColor(255, 200, 0) : QColor(60, 60, 70)) : QColor(180, 180, 190);
  if (hasFocus()) frame = QColor(80, 160, 255);
  p.setPen(QPen(frame, hover_ && isEnabled() ? 2.5 : 1.5));
  p.setBrush(Qt::NoBrush);
  p.drawRoundedRect(r, 6, 6);
}

}  // namespace klarion
