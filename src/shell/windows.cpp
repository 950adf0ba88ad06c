#include "shell/windows.h"

#include <QCoreApplication>
#include <QHash>
#include <QMap>

#include "shell/copied_to_clipboard.h"

namespace klarion::Windows {

namespace {
struct Entry {
  Factory factory;
  bool refreshed = true;
  QPointer<Form> window;
};
QMap<QString, Entry>& entries() {
  static QMap<QString, Entry> e;
  return e;
}
QStringList& order() {
  static QStringList o;
  return o;
}

// Every window is destroyed with the application object, the last registered
// first, while Qt can still tear widgets down.
void destroyAtExit() {
  static bool registered = false;
  if (registered || !QCoreApplication::instance()) return;
  registered = true;
  qAddPostRoutine([] {
    for (auto name = order().crbegin(); name != order().crend(); ++name) {
      auto it = entries().find(*name);
      if (it != entries().end()) delete it->window.data();  // QPointer: null when gone already
    }
  });
}
}  // namespace

void registerFactory(const QString& name, Factory factory, bool refreshed) {
  if (!entries().contains(name)) order().append(name);
  Entry& e = entries()[name];
  e.factory = std::move(factory);
  e.refreshed = refreshed;
}

bool isKnown(const QString& name) { return entries().contains(name); }

QStringList knownNames() { return order(); }

QStringList refreshedNames() {
  QStringList out;
  for (const QString& name : order())
    if (entries()[name].refreshed) out << name;
  return out;
}

Form* existing(const QString& name) {
  auto it = entries().find(name);
  return it == entries().end() ? nullptr : it->window.data();
}

Form* get(const QString& name) {
  auto it = entries().find(name);
  if (it == entries().end()) return nullptr;
  if (!it->window) {
    destroyAtExit();
    Form* w = it->factory();
    it = entries().find(name);  // the factory may have touched the registry
    it->window = w;
    w->Load();
    Zoom::apply(w);
  }
  return it->window.data();
}

bool isVisible(const QString& name) {
  Form* w = get(name);
  return w && w->isVisible();
}

void show(const QString& name) {
  if (Form* w = get(name)) {
    w->show();
    w->raise();
    w->activateWindow();
  }
}

namespace {
std::function<void(const QString&)>& adviceHandler() {
  static std::function<void(const QString&)> h;
  return h;
}
}  // namespace

void setAdviceHandler(std::function<void(const QString&)> handler) { adviceHandler() = std::move(handler); }

void showAdvice(const QString& topic) {
  if (adviceHandler()) adviceHandler()(topic);
}

CopiedToClipboard* copiedToClipboard() {
  return get<CopiedToClipboard>(QStringLiteral("frmCopiedToClipboard"));
}

}  // namespace klarion::Windows
