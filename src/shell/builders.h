#pragma once
// Small builders shared by the windows: controls named and placed in twips,
// with the design font of each control set explicitly so that a frame's bold
// title font never leaks into the labels inside it.
#include <QFontMetrics>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <functional>

#include "render/zoom.h"
#include "shell/form.h"

namespace klarion::build {

inline QFont designFont(const char* family, double points, bool bold = false, bool italic = false) {
  QFont f(QString::fromLatin1(family));
  f.setPointSizeF(points);
  f.setBold(bold);
  f.setItalic(italic);
  return f;
}

// The dialog font every control has unless its window says otherwise.
inline QFont defaultFont() { return designFont("MS Sans Serif", 8.25); }

inline QLabel* label(QWidget* parent, const char* name, int left, int top, int width, int height,
                     Qt::Alignment align = Qt::AlignLeft | Qt::AlignTop, const QFont& font = defaultFont()) {
  auto* l = new QLabel(parent);
  l->setObjectName(QString::fromLatin1(name));
  l->setTextFormat(Qt::PlainText);
  l->setWordWrap(true);
  l->setAlignment(align & Qt::AlignVertical_Mask ? align : align | Qt::AlignTop);
  l->setFont(font);
  placeTwips(l, left, top, width, height);
  // A pixel above the first line where there is room for it: accents on
  // capitals (Á, É) reach above the font's ascent.
  if (height >= (QFontMetricsF(font).height() + 1) * kTwipsPerPixel) Zoom::setMarginsTwips(l, QMargins(0, 15, 0, 0));
  return l;
}

inline QPushButton* button(QWidget* parent, const char* name, int left, int top, int width, int height) {
  auto* b = new QPushButton(parent);
  b->setObjectName(QString::fromLatin1(name));
  b->setFont(defaultFont());
  placeTwips(b, left, top, width, height);
  return b;
}

// The look of a frame for its caption's font: an etched line whose top edge runs
// through the middle of the caption, which interrupts it; the caption's box is
// the font's full height from the frame's top, so no accent is cut off, and the
// contents placed below the caption stay clear of it.
inline QString frameStyleSheet(const QFont& font) {
  const int half = QFontMetrics(font).height() / 2;
  return QStringLiteral(
             "QGroupBox { border: 2px groove #d4d4d4; border-radius: 0px; margin-top: %1px; }"
             "QGroupBox::title { subcontrol-origin: margin; subcontrol-position: top left;"
             " left: 6px; top: 0px; padding: 0px 2px; }")
      .arg(half);
}

inline QGroupBox* frame(QWidget* parent, const char* name, int left, int top, int width, int height,
                        const QFont& font = defaultFont()) {
  auto* g = new QGroupBox(parent);
  g->setObjectName(QString::fromLatin1(name));
  g->setFont(font);
  g->setStyleSheet(frameStyleSheet(font));
  placeTwips(g, left, top, width, height);
  return g;
}

// A picture box showing a pixmap drawn for its size, drawn anew when its size changes (zoom).
class PictureBox : public QLabel {
 public:
  using Draw = std::function<QPixmap(QSize, qreal)>;
  PictureBox(QWidget* parent, Draw draw) : QLabel(parent), draw_(std::move(draw)) {}

 protected:
  void resizeEvent(QResizeEvent* e) override {
    QLabel::resizeEvent(e);
    if (!size().isEmpty() && pixmap().deviceIndependentSize().toSize() != size())
      setPixmap(draw_(size(), devicePixelRatioF()));
  }

 private:
  Draw draw_;
};

template <class Draw>
QLabel* picture(QWidget* parent, const QString& name, int left, int top, int width, int height, Draw draw) {
  auto* p = new PictureBox(parent, draw);
  p->setObjectName(name);
  placeTwips(p, left, top, width, height);
  p->setPixmap(draw(p->size(), parent->devicePixelRatioF()));
  return p;
}

// Return and Enter press the focused push button, or else the default one.
inline bool pressDefaultOnEnter(QWidget* window, QKeyEvent* e, QPushButton* defaultButton) {
  if (e->key() != Qt::Key_Return && e->key() != Qt::Key_Enter) return false;
  if (auto* focused = qobject_cast<QPushButton*>(window->focusWidget()); focused && focused->isVisible()) {
    focused->click();
    return true;
  }
  if (defaultButton && defaultButton->isEnabled() && defaultButton->isVisibleTo(window)) {
    defaultButton->click();
    return true;
  }
  return false;
}

}  // namespace klarion::build
