/*
 * Presentation mode per window: enable adds a checkable F11 action and an Escape shortcut, both
 * flipping Zoom's presenting state through toggle. It also watches activation so front can return
 * the last activated window that is still visible. A QPointer holds that window, so it becomes
 * null once the window is destroyed.
 */
#include "shell/presentation.h"

#include <QAction>
#include <QEvent>
#include <QPointer>
#include <QShortcut>
#include <QWidget>

#include "render/zoom.h"

namespace klarion::Presentation {

namespace {
QPointer<QWidget>& last() {
  static QPointer<QWidget> w;
  return w;
}

class ActivationWatch : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::WindowActivate) last() = qobject_cast<QWidget*>(o);
    return false;
  }
};
}  // namespace

QAction* enable(QWidget* window) {
  auto* f11 = new QAction(window);
  f11->setObjectName(QStringLiteral("mnuPresent"));
  f11->setCheckable(true);
  f11->setShortcut(QKeySequence(Qt::Key_F11));
  f11->setShortcutContext(Qt::WindowShortcut);
  // Triggering flips the check first: the window follows, whatever the check says.
  QObject::connect(f11, &QAction::triggered, window, [window] { toggle(window); });
  window->addAction(f11);
  auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), window, [window] {
    // Escape only leaves presentation; it does nothing when the window is not presenting.
    if (Zoom::isPresenting(window)) toggle(window);
  });
  esc->setContext(Qt::WindowShortcut);
  window->installEventFilter(new ActivationWatch(window));
  if (window->isActiveWindow()) last() = window;
  return f11;
}

void toggle(QWidget* window) {
  Zoom::setPresenting(window, !Zoom::isPresenting(window));
  // The action is found by its name among direct children, so its check follows the state when
  // toggle comes from Escape too.
  if (auto* f11 = window->findChild<QAction*>(QStringLiteral("mnuPresent"), Qt::FindDirectChildrenOnly))
    f11->setChecked(Zoom::isPresenting(window));
  if (Zoom::isPresenting(window)) {
    window->raise();
    window->activateWindow();
  }
}

QWidget* front() {
  QWidget* w = last();
  // A hidden last window gives nullptr rather than an older visible one.
  return w && w->isVisible() ? w : nullptr;
}

}  // namespace klarion::Presentation
