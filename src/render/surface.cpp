#include "render/surface.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPaintEvent>
#include <QPaintEngine>
#include <QPainter>
#include <QSaveFile>
#include <algorithm>
#include <cstring>

#include "i18n/languages.h"
#include "render/svg_canvas.h"

#include "render/zoom.h"

namespace klarion {

namespace {
constexpr int kMaxUpdateRects = 48;
// The focus frame and the grabbed point's ring: light on a dark edge, seen on any picture.
const QColor kFocusColour(200, 220, 255);
}

void Surface::setRecordingEnabled(bool) {}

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
  // On X11 the surface is a window of its own that the picture is put into
  // straight from shared memory, without Qt's wait for the server before
  // each paint.
  if (x11::connection()) {
    direct_ = true;
    setAttribute(Qt::WA_DontCreateNativeAncestors);
    setAttribute(Qt::WA_NativeWindow);
    setAttribute(Qt::WA_PaintOnScreen);
    setAttribute(Qt::WA_NoSystemBackground);
  }
  // Only the part of the picture the redraw changed is shown again.
  backend_.refreshed = [this] {
    const QRegion& d = backend_.lastDamageRegion();
    if (d.isEmpty()) return;
    if (showsFocusFrame()) {
      // The grabbed point may have moved with the picture: show it all again.
      refreshFocus();
      return;
    }
    if (direct_ && isVisible()) {
      // Image pixels are the window's pixels.
      if (x11::ImageOutput* out = output(); out && out->put(backend_.image(), d)) return;
      showThroughQt();
      return;
    }
    // Separate rectangles when they leave out a quarter of the box around
    // them or more; each one costs a copy and a request of its own.
    const QRect box = d.boundingRect();
    qint64 area = 0;
    for (const QRect& q : d) area += qint64(q.width()) * q.height();
    const bool apart = d.rectCount() <= kMaxUpdateRects && area * 4 < qint64(box.width()) * box.height() * 3;
    const qreal r = backend_.devicePixelRatio() / zoom_;
    auto shown = [r](const QRect& q) {
      return QRectF(q.x() / r, q.y() / r, q.width() / r, q.height() / r).toAlignedRect();
    };
    if (!apart) {
      update(shown(box));
      return;
    }
    QRegion parts;
    for (const QRect& q : d) parts += shown(q);
    update(parts);
  };
  recorder_ = std::make_unique<RecordingBackend>();
  canvas_.setRecorder(recorder_.get());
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

namespace {
// The window's backing store, when the painter draws straight into one whose
// pixels take ours as they are (opaque 0xffRRGGBB reads the same in both formats).
QImage* BackingImage(QPainter& p) {
  QPaintEngine* engine = p.paintEngine();
  QPaintDevice* device = engine ? engine->paintDevice() : nullptr;
  if (!device || device->devType() != QInternal::Image) return nullptr;
  auto* image = static_cast<QImage*>(device);
  const QImage::Format f = image->format();
  return f == QImage::Format_RGB32 || f == QImage::Format_ARGB32_Premultiplied ? image : nullptr;
}

// Copies the part of `image` at `from` (device pixels) to `to` in `store`, row by row.
void CopyRows(const QImage& image, const QRect& from, QImage& store, const QPoint& to) {
  const QPoint shift = to - from.topLeft();
  const QRect part = from & image.rect() & store.rect().translated(-shift);
  if (part.isEmpty()) return;
  uchar* out = store.bits();
  const qsizetype outLine = store.bytesPerLine();
  for (int y = part.top(); y <= part.bottom(); ++y)
    std::memcpy(out + (y + shift.y()) * outLine + (part.left() + shift.x()) * 4, image.constScanLine(y) + part.left() * 4,
                std::size_t(part.width()) * 4);
}
}  // namespace

QPaintEngine* Surface::paintEngine() const { return direct_ ? nullptr : QWidget::paintEngine(); }

x11::ImageOutput* Surface::output() {
  if (!direct_) return nullptr;
  const auto window = std::uint32_t(winId());
  if (!output_ || output_->window() != window) output_ = x11::ImageOutput::create(x11::connection(), window);
  return output_.get();
}

void Surface::showThroughQt() {
  // This window cannot take the image's pixels as they are.
  direct_ = false;
  output_.reset();
  setAttribute(Qt::WA_PaintOnScreen, false);
  update();
}

void Surface::paintEvent(QPaintEvent* e) {
  if (devicePixelRatioF() * zoom_ != backend_.devicePixelRatio()) {
    syncDevicePixelRatio();
  }
  if (direct_ && !redirected(nullptr) && !sharedPainter()) {
    // Shown or uncovered: the whole picture again (rare, and exact at any ratio).
    const QImage image = withFocus(backend_.image());
    if (x11::ImageOutput* out = output(); out && out->put(image, QRegion(image.rect()))) return;
    showThroughQt();
    return;
  }
  QPainter p(this);
  // The image holds device pixels: map the exposed parts onto the widget one to one.
  const qreal r = backend_.devicePixelRatio() / zoom_;
  const QImage& image = backend_.image();
  // Where the parts fall on whole pixels of the backing store they are copied
  // in directly: drawImage hands large copies to worker threads, waking them
  // on every frame.
  QImage* store = BackingImage(p);
  const QTransform t = p.deviceTransform();
  const bool aligned = store && t.type() <= QTransform::TxScale && t.m11() == r && t.m22() == r;
  for (const QRect& exposed : e->region()) {
    const QRectF from(exposed.x() * r, exposed.y() * r, exposed.width() * r, exposed.height() * r);
    if (aligned) {
      const QPointF to = t.map(QPointF(exposed.topLeft()));
      if (QRectF(from.toRect()) == from && to == QPointF(to.toPoint())) {
        CopyRows(image, from.toRect(), *store, to.toPoint());
        continue;
      }
    }
    if (r == 1)
      p.drawImage(exposed.topLeft(), image, exposed);
    else
      p.drawImage(QRectF(exposed), image, from);
  }
  if (showsFocusFrame()) paintFocus(p, zoom_ / kTwipsPerPixel);
}

QImage Surface::withFocus(const QImage& image) const {
  if (!showsFocusFrame()) return image;
  QImage out = image.copy();
  out.setDevicePixelRatio(1.0);  // paint in the image's own pixels
  QPainter p(&out);
  paintFocus(p, backend_.devicePixelRatio() / kTwipsPerPixel);
  return out;
}

void Surface::paintFocus(QPainter& p, qreal scale) const {
  const qreal u = scale * kTwipsPerPixel;  // one pixel at 96 dpi
  p.save();
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setBrush(Qt::NoBrush);
  const QRectF frame = QRectF(0, 0, widthTw_ * scale, heightTw_ * scale).adjusted(1.5 * u, 1.5 * u, -1.5 * u, -1.5 * u);
  p.setPen(QPen(Qt::black, 2 * u));
  p.drawRect(frame);
  p.setPen(QPen(kFocusColour, u, Qt::DotLine));
  p.drawRect(frame);
  const std::vector<GrabPoint> all = grabPoints();
  if (!all.empty()) {
    const GrabPoint& g = all[std::size_t(std::clamp(grabbed_, 0, int(all.size()) - 1))];
    const QPointF c(g.shownX * scale, g.shownY * scale);
    const qreal radius = 7 * u;
    p.setPen(QPen(Qt::black, 3.5 * u));
    p.drawEllipse(c, radius, radius);
    p.setPen(QPen(kFocusColour, 1.5 * u));
    p.drawEllipse(c, radius, radius);
  }
  p.restore();
}

void Surface::refreshFocus() {
  if (direct_ && isVisible()) {
    const QImage image = withFocus(backend_.image());
    if (x11::ImageOutput* out = output(); out && out->put(image, QRegion(image.rect()))) return;
    showThroughQt();
    return;
  }
  update();
}

std::vector<GrabPoint> Surface::grabPoints() const { return keyHandle_ ? keyHandle_->grabPoints() : std::vector<GrabPoint>{}; }

void Surface::setKeyboardDrag(DragHandle* handle, std::function<void(int, float, float)> nudge) {
  keyHandle_ = handle;
  nudge_ = std::move(nudge);
  grabbed_ = 0;
  setFocusPolicy(handle ? Qt::StrongFocus : Qt::NoFocus);
}

int Surface::grabbedPoint() const {
  const int n = int(grabPoints().size());
  return n > 0 ? std::clamp(grabbed_, 0, n - 1) : -1;
}

float Surface::keyStep(bool fine) const {
  const float step = std::min(widthTw_, heightTw_) / 50;
  return fine ? step / 5 : step;
}

void Surface::keyPressEvent(QKeyEvent* e) {
  const float step = keyStep(e->modifiers().testFlag(Qt::ShiftModifier));
  float dx = 0, dy = 0;
  switch (e->key()) {
    case Qt::Key_Left: dx = -step; break;
    case Qt::Key_Right: dx = step; break;
    case Qt::Key_Up: dy = -step; break;
    case Qt::Key_Down: dy = step; break;
    default: return QWidget::keyPressEvent(e);
  }
  e->accept();
  const int i = grabbedPoint();
  if (i < 0 || !nudge_) return;
  grabbed_ = i;
  nudge_(i, dx, dy);
  refreshFocus();
}

void Surface::focusInEvent(QFocusEvent* e) {
  focusCue_.take(e);
  // Tab starts at the first point, Shift+Tab at the last.
  if (e->reason() == Qt::TabFocusReason) grabbed_ = 0;
  else if (e->reason() == Qt::BacktabFocusReason) grabbed_ = std::max(0, int(grabPoints().size()) - 1);
  refreshFocus();
  QWidget::focusInEvent(e);
}

void Surface::focusOutEvent(QFocusEvent* e) {
  focusCue_.take(e);
  refreshFocus();
  QWidget::focusOutEvent(e);
}

bool Surface::focusNextPrevChild(bool next) {
  if (hasFocus()) {
    const int n = int(grabPoints().size());
    const int to = std::clamp(grabbed_, 0, std::max(0, n - 1)) + (next ? 1 : -1);
    if (n > 1 && to >= 0 && to < n) {
      grabbed_ = to;
      refreshFocus();
      return true;
    }
  }
  return QWidget::focusNextPrevChild(next);
}

std::vector<QRectF> Surface::textBoxes() const {
  std::vector<QRectF> out;
  const qreal toTwips = kTwipsPerPixel / backend_.devicePixelRatio();
  for (const DrawOp& op : recorder_->ops()) {
    if (op.kind != DrawOp::Kind::Text) continue;
    // Laid out as the picture lays out its texts.
    QStaticText layout(QString::fromStdString(op.text));
    layout.setTextFormat(Qt::PlainText);
    layout.prepare(QTransform(), backend_.qfont(op.font));
    out.emplace_back(op.x1, op.y1, layout.size().width() * toTwips, layout.size().height() * toTwips);
  }
  return out;
}

QImage Surface::pictureAt(qreal dpr) const {
  QImageBackend target(widthTw_, heightTw_, dpr);
  Replay(*recorder_, target);
  return target.image();
}

bool Surface::writeSvg(QIODevice* out, const QString& title) const {
  SvgBackend target(widthTw_, heightTw_, out, title);
  Replay(*recorder_, target);
  return target.finish();
}

bool Surface::savePicture(const QString& path, QString* error) {
  QSaveFile file(path);
  bool ok = file.open(QIODevice::WriteOnly);
  if (ok) {
    if (path.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive))
      ok = writeSvg(&file, objectName());
    else
      ok = pictureAt(devicePixelRatioF() * zoom_ * 2).save(&file, "PNG");
  }
  if (ok) ok = file.commit();
  else file.cancelWriting();
  if (!ok && error) *error = file.errorString();
  return ok;
}

void Surface::contextMenuEvent(QContextMenuEvent* e) {
  // A right press already went to the toy as a press: end it before the menu takes the mouse.
  if (rightDown_) {
    rightDown_ = false;
    const QPointF t = twips(QPointF(e->pos()));
    emit mouseUp(Qt::RightButton, Qt::NoModifier, float(t.x()), float(t.y()));
  }
  QMenu menu(this);
  menu.setObjectName(QStringLiteral("surfaceMenu"));
  menu.setFont(font());  // the window's, at its zoom: a menu is a window of its own
  QAction* copy = menu.addAction(QString::fromStdString(i18n::Translate("Copy")));
  copy->setObjectName(QStringLiteral("mnuSurfaceCopy"));
  QAction* save = menu.addAction(QString::fromStdString(i18n::Translate("Save picture…")));
  save->setObjectName(QStringLiteral("mnuSurfaceSave"));
  QAction* chosen = menu.exec(e->globalPos());
  if (chosen == copy) emit copyRequested();
  else if (chosen == save) emit saveRequested();
}

void Surface::mousePressEvent(QMouseEvent* e) {
  if (e->button() == Qt::RightButton) rightDown_ = true;
  const QPointF t = twips(e->position());
  emit mouseDown(e->button(), e->modifiers(), float(t.x()), float(t.y()));
}

void Surface::mouseMoveEvent(QMouseEvent* e) {
  const QPointF t = twips(e->position());
  emit mouseMove(e->buttons(), e->modifiers(), float(t.x()), float(t.y()));
}

void Surface::mouseReleaseEvent(QMouseEvent* e) {
  if (e->button() == Qt::RightButton) {
    if (!rightDown_) return;  // ended when the menu opened
    rightDown_ = false;
  }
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
