#pragma once
// Where a window's controls and captions are, as laid out now: every named
// control's box, the box its caption is drawn in, whether the caption fits,
// and the boxes of the marks around knobs, sliders and frames; for drawing
// surfaces, the box of every text of the last redraw. The headless renderer
// writes it and layout tests check it.
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QString>
#include <optional>
#include <vector>

class QObject;
class QWidget;

namespace klarion::layout {

struct Control {
  QString name;  // objectName
  // knob, slider, display, surface, checkbox, option, button, label or frame
  QString kind;
  QWidget* widget = nullptr;
  QRect rect;  // in the window's client area, device-independent pixels
  // The caption's text as drawn (label, button, check box, option, frame title),
  // in the window's client area; none when the control shows no text.
  std::optional<QRect> textRect;
  // The caption needs more room than the control gives it: it is cut off or
  // runs outside the control's text area (contents, button face, frame width).
  bool clipped = false;
  QString parent;  // the nearest named ancestor below the window; empty: the window itself
  std::optional<double> min, max;  // knobs and sliders
  bool visible = false;            // shown when the window is shown
  // Boxes, in the window's client area, that captions must stay clear of:
  // a knob's tick marks and labels, a slider's scale, a frame's border (its
  // top band split around the frame's own title).
  std::vector<QRect> marks;
};

struct SurfaceTexts {
  QString name;
  std::vector<QString> texts;  // the texts of the last redraw, in the order drawn
  std::vector<QRectF> boxes;   // one per text: twips within the surface, whatever the zoom
};

struct Report {
  QSize size;  // the window's client area
  std::vector<Control> controls;
  std::vector<SurfaceTexts> surfaces;
};

// A control's caption as drawn and the room the control gives it, in the
// control's own coordinates; none for a control without a caption.
struct Caption {
  QRect text;
  QRect room;
  bool clipped = false;  // the text needs more than the room
};
std::optional<Caption> captionOf(const QWidget* w);

// A widget that paints its caption itself says where, in widget coordinates:
// the caption's text as laid out and the room the widget gives it.
class OwnCaption {
 public:
  struct Layout {
    QRectF text, room;
  };
  virtual Layout captionLayout() const = 0;

 protected:
  ~OwnCaption() = default;
};

// Knob, slider, display, surface, checkbox, option, button, label, frame,
// menu or menuitem; empty for anything else.
QString kindOf(const QObject* o);

// Every named widget of the window (menus and other windows left out).
Report measure(QWidget* window);

}  // namespace klarion::layout
