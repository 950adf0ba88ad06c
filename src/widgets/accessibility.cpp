#include "widgets/accessibility.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QAccessibleWidget>
#include <QGroupBox>
#include <QLabel>

#include "render/surface.h"
#include "widgets/knob.h"
#include "widgets/seven_segment_display.h"
#include "widgets/slider.h"

namespace klarion::accessibility {

namespace {

QString cleaned(QString text) { return captionName(std::move(text)); }

}  // namespace

QString captionName(QString text) {
  text.replace(QLatin1Char('\n'), QLatin1Char(' ')).remove(QLatin1Char('&'));
  text = text.simplified();
  auto decoration = [](QChar c) { return !c.isLetterOrNumber(); };
  qsizetype from = 0, to = text.size();
  while (from < to && decoration(text[from])) ++from;
  while (to > from && decoration(text[to - 1])) --to;
  return text.mid(from, to - from);
}

namespace {

QString frameTitle(const QWidget* w) {
  for (const QWidget* p = w->parentWidget(); p && !p->isWindow(); p = p->parentWidget())
    if (auto* g = qobject_cast<const QGroupBox*>(p)) return cleaned(g->title());
  return {};
}

// The name before telling apart: accessible name, a label naming it, the frame's title.
QString ownName(const QWidget* w) {
  if (!w->accessibleName().isEmpty()) return w->accessibleName();
  for (const QLabel* l : w->window()->findChildren<QLabel*>())
    if (l->buddy() == w) {
      const QString text = cleaned(l->text());
      if (!text.isEmpty()) return text;
    }
  return frameTitle(w);
}

bool sameKind(const QWidget* a, const QWidget* b) {
  auto kind = [](const QWidget* w) {
    return qobject_cast<const PositionControl*>(w) ? 1 : qobject_cast<const SevenSegmentDisplay*>(w) ? 2 : 0;
  };
  return kind(a) == kind(b);
}

QString number(double v) {
  QString s = QString::number(v, 'f', 4);
  if (s.contains(QLatin1Char('.'))) {
    while (s.endsWith(QLatin1Char('0'))) s.chop(1);
    if (s.endsWith(QLatin1Char('.'))) s.chop(1);
  }
  return s == QLatin1String("-0") ? QStringLiteral("0") : s;
}

class PositionAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
 public:
  PositionAccessible(PositionControl* c, QAccessible::Role role) : QAccessibleWidget(c, role) {}

  void* interface_cast(QAccessible::InterfaceType t) override {
    if (t == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
  }

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name) return nameOf(widget());
    if (t == QAccessible::Value) return valueText(widget());
    return QAccessibleWidget::text(t);
  }

  // A value set through the bus moves the control as a user would, and a
  // stepped control comes to rest on its step.
  void setCurrentValue(const QVariant& value) override {
    bool ok = false;
    const double v = value.toDouble(&ok);
    if (ok && control()->isEnabled()) control()->setPosition(control()->restingPosition(v));
  }
  QVariant currentValue() const override { return control()->position(); }
  QVariant maximumValue() const override { return control()->positionMax(); }
  QVariant minimumValue() const override { return control()->positionMin(); }
  QVariant minimumStepSize() const override {
    return control()->stepped() ? 1.0 : control()->arrowStep();
  }

  QStringList actionNames() const override {
    return QAccessibleWidget::actionNames() << increaseAction() << decreaseAction();
  }
  void doAction(const QString& name) override {
    if (!control()->isEnabled()) return;
    if (name == increaseAction()) control()->setPosition(control()->arrowTarget(1));
    else if (name == decreaseAction()) control()->setPosition(control()->arrowTarget(-1));
    else QAccessibleWidget::doAction(name);
  }

 private:
  PositionControl* control() const { return static_cast<PositionControl*>(widget()); }
};

class DisplayAccessible : public QAccessibleWidget {
 public:
  explicit DisplayAccessible(SevenSegmentDisplay* d) : QAccessibleWidget(d, QAccessible::StaticText) {}
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Value) return valueText(widget());
    if (t == QAccessible::Name) {
      const QString name = nameOf(widget());
      const QString value = valueText(widget());
      return name.isEmpty() ? value : name + QStringLiteral(": ") + value;
    }
    return QAccessibleWidget::text(t);
  }
};

class SurfaceAccessible : public QAccessibleWidget {
 public:
  explicit SurfaceAccessible(Surface* s) : QAccessibleWidget(s, QAccessible::Graphic) {}
  QString text(QAccessible::Text t) const override {
    const auto* s = static_cast<const Surface*>(widget());
    if (t == QAccessible::Name)
      return s->accessibleName().isEmpty() ? cleaned(s->window()->windowTitle()) : s->accessibleName();
    if (t == QAccessible::Description) {
      const QString d = s->describe();
      return d.isEmpty() ? s->accessibleDescription() : d;
    }
    return QAccessibleWidget::text(t);
  }
};

QAccessibleInterface* factory(const QString&, QObject* o) {
  if (auto* k = qobject_cast<Knob*>(o)) return new PositionAccessible(k, QAccessible::Dial);
  if (auto* s = qobject_cast<Slider*>(o)) return new PositionAccessible(s, QAccessible::Slider);
  if (auto* d = qobject_cast<SevenSegmentDisplay*>(o)) return new DisplayAccessible(d);
  if (auto* s = qobject_cast<Surface*>(o)) return new SurfaceAccessible(s);
  // A picture drawn by a widget of its own (the flicker panel).
  if (auto* w = qobject_cast<QWidget*>(o); w && w->property(kPictureProperty).toBool())
    return new QAccessibleWidget(w, QAccessible::Graphic);
  return nullptr;
}

}  // namespace

void install() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  QAccessible::installFactory(&factory);
}

QString nameOf(const QWidget* w) {
  const QString own = ownName(w);
  if (!qobject_cast<const PositionControl*>(w) && !qobject_cast<const SevenSegmentDisplay*>(w)) return own;
  // Others of its kind in the window with the same name.
  QList<const QWidget*> alike;
  for (const QWidget* o : w->window()->findChildren<QWidget*>())
    if (o != w && sameKind(o, w) && ownName(o) == own) alike.append(o);
  if (alike.isEmpty()) return own;
  // The frame's title where others lie in other frames, a number among those in the same frame.
  const QString frame = frameTitle(w);
  const QList<QWidget*> all = w->window()->findChildren<QWidget*>();  // in the order built: reading order
  const qsizetype mine = all.indexOf(const_cast<QWidget*>(w));
  bool otherFrames = false, sameFrame = false;
  int ordinal = 1;
  for (const QWidget* o : std::as_const(alike)) {
    if (frameTitle(o) != frame) {
      otherFrames = true;
      continue;
    }
    sameFrame = true;
    if (all.indexOf(const_cast<QWidget*>(o)) < mine) ++ordinal;
  }
  QString name = own;
  if (otherFrames && !frame.isEmpty() && frame != own)
    name = own.isEmpty() ? frame : frame + QLatin1Char(' ') + own;
  if (sameFrame) name = name.isEmpty() ? QString::number(ordinal) : name + QLatin1Char(' ') + QString::number(ordinal);
  return name;
}

QString valueText(const QWidget* w) {
  if (auto* c = qobject_cast<const PositionControl*>(w)) return number(c->position());
  if (auto* d = qobject_cast<const SevenSegmentDisplay*>(w)) return d->displayText().simplified();
  return {};
}

}  // namespace klarion::accessibility
