#include "shell/caption_fit.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>

#include "widgets/knob.h"
#include "widgets/slider.h"
#include "shell/layout_report.h"
#include "shell/wrapping_buttons.h"
#include "render/zoom.h"

namespace klarion::fit {

namespace {

// The caption as set, before any line breaks were put into it, and the broken one shown.
const char* const kCaption = "klarionCaption";
const char* const kWrapped = "klarionWrapped";
constexpr double kSteps[] = {0.95, 0.9, 0.85, 0.8};

bool captioned(const QWidget* w) {
  return qobject_cast<const QLabel*>(w) || qobject_cast<const QAbstractButton*>(w) ||
         qobject_cast<const QGroupBox*>(w);
}

// The caption lies within its room, clear of the scales and ticks of the
// sliders and knobs beside it and of its neighbours' captions.
bool fits(const QWidget* w) {
  const std::optional<layout::Caption> c = layout::captionOf(w);
  if (!c) return true;
  if (c->clipped) return false;
  const QRect text = c->text.translated(w->pos());
  for (QObject* o : w->parentWidget()->children()) {
    QRect marks;
    if (auto* k = qobject_cast<Knob*>(o); k && k->isVisibleTo(w->window())) marks = k->marksRect().translated(k->pos());
    else if (auto* s = qobject_cast<Slider*>(o); s && s->isVisibleTo(w->window())) marks = s->marksRect().translated(s->pos());
    if (!marks.isEmpty() && marks.intersects(text)) return false;
    // Nor over a neighbour's caption (a shared row of leading is no overlap).
    if (auto* n = qobject_cast<QWidget*>(o); n && n != w && captioned(n) && n->isVisibleTo(w->window()))
      if (const std::optional<layout::Caption> other = layout::captionOf(n)) {
        const QRect both = other->text.translated(n->pos()).intersected(text);
        if (both.width() > 1 && both.height() > 1) return false;
      }
  }
  return true;
}

// Check boxes and option buttons that do not wrap by themselves.
QAbstractButton* breakable(QWidget* w) {
  auto* b = qobject_cast<QAbstractButton*>(w);
  if (!b || qobject_cast<QPushButton*>(b) || dynamic_cast<WrappingCheckBox*>(b)) return nullptr;
  return b;
}

// Where a control may grow: inside its parent, clear of a frame's border.
QRect roomInParent(const QWidget* w) {
  const QWidget* p = w->parentWidget();
  if (auto* g = qobject_cast<const QGroupBox*>(p)) {
    const int border = 3;
    return g->rect().adjusted(border, border, -border, -border);
  }
  return p->rect().adjusted(1, 1, -1, -1);
}

// True when r stays inside the parent's room and meets no sibling that the
// control's own place does not already meet.
bool isFree(const QWidget* w, const QRect& r, const QRect& own) {
  // Where the control's own place already reaches past the room, it may stay so far.
  if (!roomInParent(w).united(own).contains(r)) return false;
  for (QObject* o : w->parentWidget()->children()) {
    auto* s = qobject_cast<QWidget*>(o);
    if (!s || s == w || s->isWindow() || !s->isVisibleTo(w->window())) continue;
    const QRect g = s->geometry();
    if (g.intersects(r) && !g.intersects(own)) return false;
  }
  return true;
}

// Grows the control into free space until its caption fits; false (and the
// control at its own place) when no free place lets it fit.
bool grow(QWidget* w, const QRect& own) {
  const std::optional<layout::Caption> c = layout::captionOf(w);
  if (!c) return true;
  const int needW = std::max(0, c->text.width() - c->room.width());
  const int needH = std::max(0, c->text.height() - c->room.height());
  const int stepW = std::max(2, own.width() / 40), stepH = std::max(2, own.height() / 20);
  // Right, down, both sides, left; each by as little as does it.
  for (int k = 1; k <= 40; ++k) {
    const int dx = needW + (k - 1) * stepW, dy = needH + (k - 1) * stepH;
    const QRect tries[] = {own.adjusted(0, 0, dx, 0), own.adjusted(0, 0, 0, dy),
                           own.adjusted(-(dx + 1) / 2, 0, dx / 2, 0), own.adjusted(-dx, 0, 0, 0),
                           own.adjusted(0, 0, dx, dy)};
    for (const QRect& r : tries) {
      if (r == own || !isFree(w, r, own)) continue;
      w->setGeometry(r);
      if (fits(w)) return true;
    }
  }
  w->setGeometry(own);
  return false;
}

}  // namespace

QString wrapped(const QAbstractButton* b, const QString& text) {
  if (qobject_cast<const QPushButton*>(b)) return text;
  const QFontMetrics fm(b->font());
  if (b->height() < 2 * fm.lineSpacing()) return text;
  const bool radio = qobject_cast<const QRadioButton*>(b) != nullptr;
  const QStyle* st = b->style();
  const int indicator =
      st->pixelMetric(radio ? QStyle::PM_ExclusiveIndicatorWidth : QStyle::PM_IndicatorWidth, nullptr, b) +
      st->pixelMetric(radio ? QStyle::PM_RadioButtonLabelSpacing : QStyle::PM_CheckBoxLabelSpacing, nullptr, b);
  const int room = b->width() - indicator - 2;
  if (fm.horizontalAdvance(text) <= room) return text;
  QString out, line;
  for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
    const QString longer = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
    if (!line.isEmpty() && fm.horizontalAdvance(longer) > room) {
      out += line + QLatin1Char('\n');
      line = word;
    } else {
      line = longer;
    }
  }
  return out + line;
}

void control(QWidget* w) {
  if (!captioned(w) || !w->parentWidget()) return;
  // Start from the control's own font and place.
  const QRect placed = Zoom::remembered(w);
  const QRect own = placed.isNull() ? w->geometry() : placed;
  if (w->geometry() != own) w->setGeometry(own);
  if (Zoom::fontFit(w) != 1.0) Zoom::setFontFit(w, 1.0);
  QAbstractButton* b = breakable(w);
  if (b) {
    // A caption set since the last fit replaces the one remembered.
    const QVariant was = b->property(kCaption);
    QString caption = b->text();
    if (was.isValid() && caption == b->property(kWrapped).toString()) caption = was.toString();
    if (caption != b->text()) b->setText(caption);
    b->setProperty(kCaption, caption);
    b->setProperty(kWrapped, QVariant());
  }
  if (fits(w)) return;
  if (b) {
    const QString lines = wrapped(b, b->text());
    if (lines != b->text()) {
      b->setText(lines);
      b->setProperty(kWrapped, lines);
      if (fits(w)) return;
    }
  }
  // A frame's smaller title must not shrink what it holds.
  if (qobject_cast<QGroupBox*>(w))
    for (QObject* o : w->children())
      if (auto* child = qobject_cast<QWidget*>(o); child && !child->isWindow()) Zoom::setFontFit(child, Zoom::fontFit(child));
  for (double part : kSteps) {
    Zoom::setFontFit(w, part);
    if (b && b->property(kWrapped).isValid()) {
      const QString lines = wrapped(b, b->property(kCaption).toString());
      b->setText(lines);
      b->setProperty(kWrapped, lines);
    }
    if (fits(w)) return;
  }
  grow(w, own);
}

void window(QWidget* window) {
  for (QWidget* w : window->findChildren<QWidget*>())
    if (!w->isWindow() && w->window() == window) control(w);
}

}  // namespace klarion::fit
