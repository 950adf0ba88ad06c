/*
 * Measures a window's live layout for the headless renderer and layout tests. measure walks every
 * named child widget and records its box in window coordinates, its kind, nearest named ancestor
 * and visibility. It then asks captionOf where the caption text is drawn and whether it overflows
 * its room, and collects marks (frame borders, knob and slider scales) that captions must avoid.
 * Captions are measured with the same style geometry the widgets paint with, so results follow the
 * active style and font. Drawing surfaces add their last redraw's texts and boxes separately.
 */
#include "shell/layout_report.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QTextDocument>
#include <QtMath>

#include "widgets/knob.h"
#include "widgets/seven_segment_display.h"
#include "widgets/slider.h"
#include "shell/wrapping_buttons.h"
#include "render/surface.h"

namespace klarion::layout {

namespace {

// The style options the widgets paint with (initStyleOption is protected).
struct GroupBoxOption : QGroupBox {
  using QGroupBox::initStyleOption;
};
// &PushButtonOption::initStyleOption still names QPushButton's member, so it can be called on any
// QPushButton; no object of these structs is ever made.
struct PushButtonOption : QPushButton {
  using QPushButton::initStyleOption;
};
struct CheckBoxOption : QCheckBox {
  using QCheckBox::initStyleOption;
};
struct RadioButtonOption : QRadioButton {
  using QRadioButton::initStyleOption;
};

// Access is deduced as the Qt class that declares initStyleOption, so optionOf fills the option
// exactly as that class does before painting the given widget.
template <class Option, class Widget, class Access>
Option optionOf(const Widget* w, void (Access::*init)(Option*) const) {
  Option o;
  (w->*init)(&o);
  return o;
}

// Text drawn with QStyle::drawItemText (or QPainter::drawText) into `room`.
Caption itemText(const QWidget* w, const QRect& room, int flags, const QString& text) {
  // itemTextRect places the text's extent inside room by the flags; a text too long for room gives
  // a rectangle reaching outside it, which is what clipped later detects.
  return {w->style()->itemTextRect(w->fontMetrics(), room, flags, w->isEnabled(), text), room};
}

std::optional<Caption> labelCaption(const QLabel* l) {
  if (l->text().isEmpty()) return std::nullopt;
  // QLabel's text area: the contents less the margin and the indent (a framed
  // label without an indent is indented by half an x).
  QRect room = l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
  const Qt::Alignment align = QStyle::visualAlignment(l->layoutDirection(), l->alignment());
  int indent = l->indent();
  // E.g. with no indent set (-1), a framed label whose "x" is 12 px wide and whose margin is 2
  // gets an indent of 12/2 − 2 = 4.
  if (indent < 0 && l->frameWidth()) indent = l->fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2 - l->margin();
  // The indent is taken only from the sides the alignment names; a centred label keeps its full
  // room.
  if (indent > 0) {
    if (align & Qt::AlignLeft) room.setLeft(room.left() + indent);
    if (align & Qt::AlignRight) room.setRight(room.right() - indent);
    if (align & Qt::AlignTop) room.setTop(room.top() + indent);
    if (align & Qt::AlignBottom) room.setBottom(room.bottom() - indent);
  }
  const bool rich = l->textFormat() == Qt::RichText ||
                    (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(l->text()));
  if (rich) {
    // Rich text is laid out by a QTextDocument with the label's font and no margin; with word wrap
    // the width is fixed to the room and idealWidth gives the widest line used, else the unwrapped
    // width.
    QTextDocument doc;
    doc.setDefaultFont(l->font());
    doc.setDocumentMargin(0);
    doc.setHtml(l->text());
    if (l->wordWrap()) doc.setTextWidth(room.width());
    const QSize size(qCeil(l->wordWrap() ? doc.idealWidth() : doc.size().width()), qCeil(doc.size().height()));
    // The size is aligned inside room as the label aligns it; a size larger than room sticks out
    // and so counts as clipped.
    return Caption{QStyle::alignedRect(l->layoutDirection(), align, size, room), room};
  }
  int flags = int(align);
  if (l->wordWrap()) flags |= Qt::TextWordWrap;
  // A plain-text label shows & as a mnemonic only when it has a buddy.
  if (l->buddy() && l->text().contains(QLatin1Char('&'))) flags |= Qt::TextShowMnemonic;
  return Caption{l->fontMetrics().boundingRect(room, flags, l->text()), room};
}

std::optional<Caption> buttonCaption(const QAbstractButton* b) {
  if (b->text().isEmpty()) return std::nullopt;
  const QStyle* st = b->style();
  // The wrapping kinds are tested first, since they are also a QPushButton and a QCheckBox and
  // would otherwise be measured without wrapping.
  if (auto* wb = dynamic_cast<const WrappingButton*>(b)) {
    const auto opt = optionOf(wb, &PushButtonOption::initStyleOption);
    // E.g. a PM_ButtonMargin of 6 gives 6/2 + 1 = 4 on each side, so a 100×30 button leaves 92×22
    // of room.
    const int margin = st->pixelMetric(QStyle::PM_ButtonMargin, &opt, wb) / 2 + 1;
    return itemText(b, b->rect().adjusted(margin, margin, -margin, -margin), Qt::AlignCenter | Qt::TextWordWrap,
                    b->text());
  }
  if (auto* wc = dynamic_cast<const WrappingCheckBox*>(b)) {
    const auto opt = optionOf(wc, &CheckBoxOption::initStyleOption);
    const QRect box = st->subElementRect(QStyle::SE_CheckBoxIndicator, &opt, wc);
    const int gap = st->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, &opt, wc);
    // The room runs from one gap past the indicator to the control's right edge, over the full
    // height; e.g. an indicator ending at x 12 with gap 4 on a 200 px control starts at 17 and is
    // 183 wide.
    const QRect room(box.right() + 1 + gap, 0, b->width() - box.right() - 1 - gap, b->height());
    return itemText(b, room, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, b->text());
  }
  if (auto* pb = qobject_cast<const QPushButton*>(b)) {
    const auto opt = optionOf(pb, &PushButtonOption::initStyleOption);
    const QRect room = st->subElementRect(QStyle::SE_PushButtonContents, &opt, pb);
    return itemText(b, room, Qt::AlignCenter | Qt::TextShowMnemonic, b->text());
  }
  // The left alignment is mirrored for right-to-left layouts.
  const int flags = int(QStyle::visualAlignment(b->layoutDirection(), Qt::AlignLeft | Qt::AlignVCenter)) |
                    Qt::TextShowMnemonic;
  if (auto* cb = qobject_cast<const QCheckBox*>(b)) {
    const auto opt = optionOf(cb, &CheckBoxOption::initStyleOption);
    return itemText(b, st->subElementRect(QStyle::SE_CheckBoxContents, &opt, cb), flags, b->text());
  }
  if (auto* rb = qobject_cast<const QRadioButton*>(b)) {
    const auto opt = optionOf(rb, &RadioButtonOption::initStyleOption);
    return itemText(b, st->subElementRect(QStyle::SE_RadioButtonContents, &opt, rb), flags, b->text());
  }
  // Other button kinds, tool buttons for one, report no caption.
  return std::nullopt;
}

// A frame's title is centred in the style's label box. A style sheet's label
// box is widened to the application style's (whose title is bold), as the
// style sheet paints it.
std::optional<Caption> frameCaption(const QGroupBox* g, QRect* labelBox) {
  if (g->title().isEmpty()) return std::nullopt;
  const auto opt = optionOf(g, &GroupBoxOption::initStyleOption);
  QRect box = g->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, g);
  // setSize keeps the top-left corner, so the widened box grows right and down only.
  if (const QStyle* app = QApplication::style(); app != g->style())
    box.setSize(box.size().expandedTo(app->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, g).size()));
  *labelBox = box;
  return itemText(g, box, Qt::AlignCenter | Qt::TextShowMnemonic, g->title());
}

// The border of a frame: the bands between its outer box and its contents.
std::vector<QRect> borderBands(const QRect& outer, const QRect& inner) {
  std::vector<QRect> out;
  // An empty inner box, or one not wholly inside outer, gives no bands.
  if (inner.isEmpty() || !outer.contains(inner)) return out;
  // Top and bottom span the full outer width, left and right only the inner height, so corners
  // count once; e.g. outer 0..99×0..49 and inner 2..97×20..47 give top 0..99×0..19, bottom
  // 0..99×48..49, left 0..1×20..47 and right 98..99×20..47.
  const QRect bands[] = {
      QRect(QPoint(outer.left(), outer.top()), QPoint(outer.right(), inner.top() - 1)),
      QRect(QPoint(outer.left(), inner.bottom() + 1), QPoint(outer.right(), outer.bottom())),
      QRect(QPoint(outer.left(), inner.top()), QPoint(inner.left() - 1, inner.bottom())),
      QRect(QPoint(inner.right() + 1, inner.top()), QPoint(outer.right(), inner.bottom()))};
  // A band of zero width, where the contents touch the outer edge, is dropped.
  for (const QRect& b : bands)
    if (b.isValid()) out.push_back(b);
  return out;
}

std::vector<QRect> frameBands(const QFrame* f) { return borderBands(f->rect(), f->contentsRect()); }

std::vector<QRect> frameBands(const QGroupBox* g, const std::optional<QRect>& title) {
  const auto opt = optionOf(g, &GroupBoxOption::initStyleOption);
  const QStyle* st = g->style();
  const QRect frame = st->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxFrame, g);
  const QRect contents = st->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxContents, g);
  std::vector<QRect> bands = borderBands(frame, contents);
  if (!title || bands.empty() || !bands.front().intersects(*title)) return bands;
  // The title interrupts the top edge.
  const QRect top = bands.front();
  bands.erase(bands.begin());
  // The band keeps its height and loses the title's span; a side the title reaches past gives an
  // invalid part, which is dropped.
  const QRect before(QPoint(top.left(), top.top()), QPoint(title->left() - 1, top.bottom()));
  const QRect after(QPoint(title->right() + 1, top.top()), QPoint(top.right(), top.bottom()));
  for (const QRect& b : {before, after})
    if (b.isValid()) bands.push_back(b);
  return bands;
}

QString parentName(const QWidget* w, const QWidget* window) {
  // Unnamed and qt_ parents are skipped, so a control in an unnamed container reports the nearest
  // named ancestor; reaching the window gives an empty name.
  for (const QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget()) {
    const QString name = p->objectName();
    if (!name.isEmpty() && !name.startsWith(QLatin1String("qt_"))) return name;
  }
  return {};
}

}  // namespace

std::optional<Caption> captionOf(const QWidget* w) {
  std::optional<Caption> c;
  // toAlignedRect rounds outward, so clipping is judged on the unrounded values with a 0.01
  // tolerance, and also when the text leaves the widget.
  if (auto* own = dynamic_cast<const OwnCaption*>(w)) {
    const OwnCaption::Layout l = own->captionLayout();
    if (l.text.isEmpty()) return std::nullopt;
    return Caption{l.text.toAlignedRect(), l.room.toAlignedRect(),
                   l.text.width() > l.room.width() + 0.01 || l.text.height() > l.room.height() + 0.01 ||
                       !QRectF(w->rect()).contains(l.text)};
  }
  if (auto* l = qobject_cast<const QLabel*>(w)) c = labelCaption(l);
  else if (auto* b = qobject_cast<const QAbstractButton*>(w)) c = buttonCaption(b);
  else if (auto* g = qobject_cast<const QGroupBox*>(w)) {
    QRect labelBox;
    c = frameCaption(g, &labelBox);
    // Its title may reach past the frame's right edge, never past the widget.
    if (c) c->room = g->rect();
  }
  if (c) c->clipped = !c->room.contains(c->text);
  return c;
}

// Order matters: check boxes and options come before QAbstractButton, and labels before QFrame,
// which QLabel derives from; group boxes and other frames both give "frame".
QString kindOf(const QObject* o) {
  if (qobject_cast<const Knob*>(o)) return QStringLiteral("knob");
  if (qobject_cast<const Slider*>(o)) return QStringLiteral("slider");
  if (qobject_cast<const SevenSegmentDisplay*>(o)) return QStringLiteral("display");
  if (qobject_cast<const Surface*>(o)) return QStringLiteral("surface");
  if (qobject_cast<const QCheckBox*>(o)) return QStringLiteral("checkbox");
  if (qobject_cast<const QRadioButton*>(o)) return QStringLiteral("option");
  if (qobject_cast<const QAbstractButton*>(o)) return QStringLiteral("button");
  if (qobject_cast<const QLabel*>(o)) return QStringLiteral("label");
  if (qobject_cast<const QGroupBox*>(o)) return QStringLiteral("frame");
  if (qobject_cast<const QMenu*>(o)) return QStringLiteral("menu");
  if (qobject_cast<const QAction*>(o)) return QStringLiteral("menuitem");
  if (qobject_cast<const QFrame*>(o)) return QStringLiteral("frame");
  return {};
}

Report measure(QWidget* window) {
  Report r;
  r.size = window->size();
  // findChildren is recursive, so nested controls are found too; each is placed by mapping to the
  // window.
  for (QWidget* w : window->findChildren<QWidget*>()) {
    const QString name = w->objectName();
    if (w->isWindow() || name.isEmpty() || name.startsWith(QLatin1String("qt_"))) continue;
    const QString kind = kindOf(w);
    if (kind.isEmpty() || kind == QLatin1String("menu")) continue;
    Control c;
    c.name = name;
    c.kind = kind;
    c.widget = w;
    const QPoint at = w->mapTo(window, QPoint(0, 0));
    c.rect = QRect(at, w->size());
    c.parent = parentName(w, window);
    // isVisibleTo tells whether it would show with the window, whether or not the window is shown
    // now.
    c.visible = w->isVisibleTo(window);

    std::optional<Caption> caption;
    std::vector<QRect> marks;
    caption = captionOf(w);
    // The title box is recomputed here because captionOf widens the room to the whole box; the
    // title box splits the border's top band.
    if (auto* g = qobject_cast<QGroupBox*>(w)) {
      QRect labelBox;
      const bool titled = frameCaption(g, &labelBox).has_value();
      marks = frameBands(g, titled ? std::optional<QRect>(labelBox) : std::nullopt);
    } else if (auto* f = qobject_cast<QFrame*>(w)) {
      // A border, or a box painted by a style sheet; a plain label's margin is no mark.
      if (f->frameShape() != QFrame::NoFrame || !f->styleSheet().isEmpty()) marks = frameBands(f);
    } else if (auto* k = qobject_cast<Knob*>(w)) {
      c.min = k->positionMin();
      c.max = k->positionMax();
      if (const QRect m = k->marksRect(); !m.isEmpty()) marks.push_back(m);
    } else if (auto* s = qobject_cast<Slider*>(w)) {
      c.min = s->positionMin();
      c.max = s->positionMax();
      if (const QRect m = s->marksRect(); !m.isEmpty()) marks.push_back(m);
    } else if (auto* s = qobject_cast<Surface*>(w)) {
      SurfaceTexts t;
      t.name = name;
      // A surface without a recording backend gives its name and boxes with no texts.
      if (const RecordingBackend* record = s->record())
        for (const std::string& text : record->texts()) t.texts.push_back(QString::fromStdString(text));
      t.boxes = s->textBoxes();
      r.surfaces.push_back(std::move(t));
    }
    if (caption) {
      // Caption rects are in control coordinates; the control's offset puts them beside rect in
      // window coordinates.
      c.textRect = caption->text.translated(at);
      c.clipped = caption->clipped;
    }
    for (const QRect& m : marks) c.marks.push_back(m.translated(at));
    r.controls.push_back(std::move(c));
  }
  return r;
}

}  // namespace klarion::layout
