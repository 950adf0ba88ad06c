#pragma once
// A drawing surface: shows the persistent image of its canvas and reports
// mouse actions in twips of the surface.
#include <QEvent>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "plot/canvas.h"
#include "plot/drag.h"
#include "plot/recording_canvas.h"
#include "render/keyboard_focus.h"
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

  // What the picture shows now, in a sentence, for screen readers (empty without a describer).
  void setDescriber(std::function<QString()> describer) { describer_ = std::move(describer); }
  QString describe() const { return describer_ ? describer_() : QString(); }

  // Mouse actions the way a user makes them (the headless renderer uses these too).
  void sendMouse(QEvent::Type type, float xTwips, float yTwips);

  // The keyboard reaches the handle's points: with a handle the surface takes
  // the focus; Tab and Shift+Tab go from point to point and on out of the
  // surface after the last; the arrow keys call `nudge` for the grabbed point
  // (a step of keyStep twips, Shift a finer one). Null turns it off.
  void setKeyboardDrag(DragHandle* handle, std::function<void(int point, float dx, float dy)> nudge);
  // The point the keys move (-1 when the handle offers none now).
  int grabbedPoint() const;
  float keyStep(bool fine) const;
  // The points the handle offers now (none without a handle).
  std::vector<GrabPoint> grabPoints() const;
  // Focused, and the keyboard brought the focus: a frame and the grabbed point show.
  bool showsFocusFrame() const { return focusCue_.shown(); }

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
  void keyPressEvent(QKeyEvent*) override;
  void focusInEvent(QFocusEvent*) override;
  void focusOutEvent(QFocusEvent*) override;
  bool focusNextPrevChild(bool next) override;

 private:
  // The focus frame and the grabbed point's ring over the picture, `scale` painter
  // units per twip.
  void paintFocus(QPainter& p, qreal scale) const;
  // Shows the picture again with or without the focus marks.
  void refreshFocus();
  // The image with the focus marks when they show (a copy), else the image itself.
  QImage withFocus(const QImage& image) const;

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
  DragHandle* keyHandle_ = nullptr;
  std::function<void(int, float, float)> nudge_;
  int grabbed_ = 0;
  KeyboardFocusCue focusCue_;
  std::function<QString()> describer_;
};

}  // namespace klarion
