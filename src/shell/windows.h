#pragma once
// The window registry: every window is one object, created hidden (with its
// load step) the first time anything refers to it. A window closed with its
// close box is destroyed; the next reference creates it anew. State that must
// outlive the widget lives in Windows::state<T>().
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>

#include "shell/form.h"

namespace klarion {

class CopiedToClipboard;

namespace Windows {

using Factory = std::function<Form*()>;

// Registers (or replaces) how a window is built. A window with `refreshed`
// takes part in the language refresh of every window, in registration order.
void registerFactory(const QString& name, Factory factory, bool refreshed = true);
bool isKnown(const QString& name);
// Names in registration order.
QStringList knownNames();
// The windows the language refresh re-captions, in registration order.
QStringList refreshedNames();

// The window, created hidden with its load step when it does not exist.
Form* get(const QString& name);
// The window if it exists, without creating it.
Form* existing(const QString& name);
// The visibility query of the master timer: a reference, so it re-creates.
bool isVisible(const QString& name);
// Show (or bring to front) a window.
void show(const QString& name);

template <class T>
T* get(const QString& name) {
  return qobject_cast<T*>(get(name));
}

// Per-window state kept for the whole run, apart from the widget.
template <class T>
T& state() {
  static T s;
  return s;
}

CopiedToClipboard* copiedToClipboard();

// The advice dispatch. The advice module sits above the toys, so the program
// installs it at start-up; a toy's advice button calls showAdvice.
void setAdviceHandler(std::function<void(const QString& topic)> handler);
void showAdvice(const QString& topic);

}  // namespace Windows
}  // namespace klarion
