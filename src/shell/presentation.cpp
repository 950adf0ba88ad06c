#include "shell/presentation.h"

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

void enable(QWidget* window) {
  auto* f11 = new QShortcut(QKeySequence(Qt::Key_F11), window, [window] { toggle(window); });
  auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), window, [window] {
    if (Zoom::isPresenting(window)) toggle(window);
  });
  for (QShortcut* s : {f11, esc}) s->setContext(Qt::WindowShortcut);
  window->installEventFilter(new ActivationWatch(window));
  if (window->isActiveWindow()) last() = window;
}

void toggle(QWidget* window) {
  Zoom::setPresenting(window, !Zoom::isPresenting(window));
  if (Zoom::isPresenting(window)) {
    window->raise();
    window->activateWindow();
  }
}

QWidget* front() {
  QWidget* w = last();
  return w && w->isVisible() ? w : nullptr;
}

}  // namespace klarion::Presentation
