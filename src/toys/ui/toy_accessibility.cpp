#include "toys/ui/toy_accessibility.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QLabel>
#include <QPointer>
#include <QTimer>

#include "render/surface.h"
#include "shell/form.h"
#include "widgets/accessibility.h"
#include "widgets/position_control.h"
#include "widgets/seven_segment_display.h"

namespace klarion::accessibility {

namespace {

constexpr const char* kNamePhrase = "klarionNamePhrase";
constexpr const char* kLive = "klarionLive";
constexpr const char* kWatched = "klarionAccountWatched";

QString labelText(const QLabel* l) { return l->text().replace(QLatin1Char('\n'), QLatin1Char(' ')).simplified(); }

// Tells screen readers that every surface's account changed, once per turn of
// the event loop however many controls moved.
void announce(QWidget* window) {
  if (!QAccessible::isActive() || window->property("klarionAnnouncing").toBool()) return;
  window->setProperty("klarionAnnouncing", true);
  QTimer::singleShot(0, window, [w = QPointer<QWidget>(window)] {
    if (!w) return;
    w->setProperty("klarionAnnouncing", false);
    for (Surface* s : w->findChildren<Surface*>()) {
      QAccessibleEvent e(s, QAccessible::DescriptionChanged);
      QAccessible::updateAccessibility(&e);
    }
  });
}

}  // namespace

void setNamePhrase(QWidget* w, const char* phrase) { w->setProperty(kNamePhrase, QByteArray(phrase)); }

void markLive(QWidget* label) { label->setProperty(kLive, true); }

QString windowSummary(const QWidget* window) {
  QStringList shown;
  QStringList controls;
  for (const QWidget* w : window->findChildren<QWidget*>()) {
    if (!w->isVisibleTo(window)) continue;
    if (qobject_cast<const SevenSegmentDisplay*>(w)) {
      shown << nameOf(w) + QStringLiteral(": ") + valueText(w);
    } else if (auto* l = qobject_cast<const QLabel*>(w); l && l->property(kLive).toBool()) {
      if (const QString text = captionName(labelText(l)); !text.isEmpty()) shown << text;
    } else if (qobject_cast<const PositionControl*>(w)) {
      controls << nameOf(w) + QStringLiteral(": ") + valueText(w);
    }
  }
  return (shown.isEmpty() ? controls : shown).join(QStringLiteral(", "));
}

void refreshWindow(QWidget* window) {
  install();
  for (QWidget* w : window->findChildren<QWidget*>()) {
    const QByteArray phrase = w->property(kNamePhrase).toByteArray();
    if (!phrase.isEmpty()) w->setAccessibleName(captionName(tr8(phrase.constData())));
    else if (w->objectName() == QLatin1String("cmdAdvice")) w->setAccessibleName(tr8("Advice"));
  }
  if (window->property(kWatched).toBool()) {
    announce(window);
    return;
  }
  window->setProperty(kWatched, true);
  for (Surface* s : window->findChildren<Surface*>())
    s->setDescriber([s] { return windowSummary(s->window()); });
  for (PositionControl* c : window->findChildren<PositionControl*>())
    QObject::connect(c, &PositionControl::positionChanged, window, [window] { announce(window); });
  for (QAbstractButton* b : window->findChildren<QAbstractButton*>())
    QObject::connect(b, &QAbstractButton::clicked, window, [window] { announce(window); });
}

}  // namespace klarion::accessibility
