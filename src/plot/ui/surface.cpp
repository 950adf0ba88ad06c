#include "plot/ui/surface.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include "plot/ui/zoom.h"

namespace klarion {

namespace {
bool g_recording = false;
}  // namespace

void Surface::setRecordingEnabled(bool on) { g_recording = on; }

Surface::Surface(const QString& name, float widthTwips, float heightTwips, QWidget* parent)
    : QWidget(parent),
      zoom_(Zoom::factor()),
      widthTw_(widthTwips),
      heightTw_(heightTwips),
      backend_(widthTwips, heightTwips, Zoom::factor()),
      canvas_(widthTwips, heightTwips, &backend_) {
  setObjectName(name);
  setFixedSize(qRound(widthTwips * zoom_ / kTwipsPerPixel), qRound(heightTwips * zoom_ / kTwipsPerPixel));
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMouseTracking(false);
  // Only the part of the picture the redraw changed is shown again.
  backend_.refreshed = [this] {
    const QRect d = backend_.lastDamage();
    if (d.isEmpty()) return;
    const qreal r = backend_.devicePixelRatio() / zoom_;
    update(QRectF(d.x() / r, d.y() / r, d.width() / r, d.height() / r).toAlignedRect());
  };
  if (g_recording) {
    recorder_ = std::make_unique<RecordingBackend>();
    canvas_.setRecorder(recorder_.get());
  }
}

void Surface::setZoom(double zoom) {
  if (zoom == zoom_) return;
  zoom_ = zoom;
  setFixedSize(qRound(widthTw_ * zoom_ / kTwipsPerPixel), qRound(heightTw_ * zoom_ / kTwipsPerPixel));
  syncDevicePixelRatio();
}

void Surface::syncDevicePixelRatio() {
  const qreal dpr = devicePixelRatioF() * zoom_;
  if (dpr != backend_.devicePixelRatio()) {
    backend_.setDevicePixelRatio(dpr);
    // Redraw outside the paint or show event that noticed the change.
    QMetaObject::invokeMethod(this, &Surface::needsRedraw, Qt::QueuedConnection);
  }
}

void Surface::showEvent(QShowEvent* e) {
  // Shown again: the next redraw paints the whole picture.
  backend_.invalidate();
  syncDevicePixelRatio();
  QWidget::showEvent(e);
}

void Surface::changeEvent(QEvent* e) {
  if (e->type() == QEvent::ScreenChangeInternal)
    syncDevicePixelRatio();
  QWidget::changeEvent(e);
}

void Surface::paintEvent(QPaintEvent* e) {
  if (devicePixelRatioF() * zoom_ != backend_.devicePixelRatio()) {
    syncDevicePixelRatio();
  }
  QPainter p(this);
  // The image holds device pixels: map the exposed part onto the widget one to one.
  const qreal r = backend_.devicePixelRatio() / zoom_;
  const QRect exposed = e->rect();
  p.drawImage(QRectF(exposed), backend_.image(),
              QRectF(exposed.x() * r, exposed.y() * r, exposed.width() * r, exposed.height() * r));
}

void Surface::mousePressEvent(QMouseEvent* e) {
  const QPointF t = twips(e->position());
  emit mouseDown(e->button(), e->modifiers(), float(t.x()), float(t.y()));
}

void Surface::mouseMoveEvent(QMouseEvent* e) {
  const QPointF t = twips(e->position());
  emit mouseMove(e->buttons(), e->modifiers(), float(t.x()), float(t.y()));
}

void Surface::mouseReleaseEvent(QMouseEvent* e) {
  const QPointF t = twips(e->position());
  emit mouseUp(e->button(), e->modifiers(), float(t.x()), float(t.y()));
}

void Surface::mouseDoubleClickEvent(QMouseEvent*) { emit doubleClicked(); }

void Surface::sendMouse(QEvent::Type type, float x, float y) {
  switch (type) {
    case QEvent::MouseButtonPress:
      emit mouseDown(Qt::LeftButton, Qt::NoModifier, x, y);
      break;
    case QEvent::MouseMove:
      emit mouseMove(Qt::LeftButton, Qt::NoModifier, x, y);
      break;
    case QEvent::MouseButtonRelease:
      emit mouseUp(Qt::LeftButton, Qt::NoModifier, x, y);
      break;
    case QEvent::MouseButtonDblClick:
      emit doubleClicked();
      break;
    default:
      break;
  }
}

}  // namespace klarion
