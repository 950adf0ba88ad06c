#pragma once
// A drawing surface: shows the persistent image of its canvas and reports
// mouse actions in twips of the surface.
#include <QEvent>
#include <QWidget>
#include <memory>
#include <vector>

#include "plot/canvas.h"
#include "plot/recording_canvas.h"
#include "render/qimage_canvas.h"
#include "render/x11_output.h"

namespace klarion {

class Surface : public QWidget {
  Q_OBJECT
 public:
  Surface(const QString& name, float widthTwips, float heightTwips, QWidget* parent = nullptr);

  Canvas& canvas() { return canvas_; }
  QImageBackend& backend() { return backend_; }
  // The picture as last drawn, at the current device pixel ratio.
  QImage image() { return backend_.image(); }

  // Kept for the headless renderer: every surface records its last redraw.
  static void setRecordingEnabled(bool on);
  // The record of the last redraw.
  const RecordingBackend* record() const { return recorder_.get(); }
  // The box of each text of the last redraw, in the order drawn: its origin and
  // the size the picture's font lays it out at, in twips of the surface.
  std::vector<QRectF> textBoxes() const;

  // The picture as shown now, as PNG at twice the on-screen resolution or as
  // vector SVG (by the file name's suffix). Written to a temporary file and
  // renamed into place, so a failure leaves no partial file; false with a
  // reason in *error.
  bool savePicture(const QString& path, QString* error = nullptr);
  QImage pictureAt(qreal devicePixelRatio) const;
  bool writeSvg(QIODevice* out, const QString& title = {}) const;

  // Shows the surface at a zoom: its size and the resolution it paints at
  // scale; its drawing stays in twips.
  void setZoom(double zoom);
  double zoom() const { return zoom_; }

  // Mouse actions the way a user makes them (the headless renderer uses these too).
  void sendMouse(QEvent::Type type, float xTwips, float yTwips);

  // Whether the picture goes to the X server directly (on X11), not through
  // a paint into the window's backing store.
  bool showsDirectly() const { return direct_; }
  QPaintEngine* paintEngine() const override;

 signals:
  void mouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, float x, float y);
  void mouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers shift, float x, float y);
  void mouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, float x, float y);
  void doubleClicked();
  // The context menu's Copy and Save picture… items.
  void copyRequested();
  void saveRequested();
  // The image was rebuilt for a new device pixel ratio and holds nothing yet.
  void needsRedraw();

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent*) override;
  void mouseMoveEvent(QMouseEvent*) override;
  void mouseReleaseEvent(QMouseEvent*) override;
  void mouseDoubleClickEvent(QMouseEvent*) override;
  void contextMenuEvent(QContextMenuEvent*) override;
  void showEvent(QShowEvent*) override;
  void changeEvent(QEvent*) override;

 private:
  void syncDevicePixelRatio();
  // The X11 output for the widget's window, once it has one; null when the
  // picture goes through Qt (then for good).
  x11::ImageOutput* output();
  void showThroughQt();
  QPointF twips(const QPointF& p) const { return p * (kTwipsPerPixel / zoom_); }
  double zoom_ = 1.0;
  bool rightDown_ = false;
  float widthTw_, heightTw_;
  QImageBackend backend_;
  Canvas canvas_;
  std::unique_ptr<RecordingBackend> recorder_;
  bool direct_ = false;
  std::unique_ptr<x11::ImageOutput> output_;
};

}  // namespace klarion
