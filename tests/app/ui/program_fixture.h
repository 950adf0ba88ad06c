#pragma once
// Shared by the widget tests of the shell and the toy windows: the program is
// started once per test process from an empty directory (no language file),
// message boxes are recorded instead of shown, surfaces record their drawing,
// and windows can be discarded the way the close box does it.
#include <QCoreApplication>
#include <QPaintEvent>
#include <QRegion>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "toys/ui/toy_table.h"
#include "app/ui/application.h"
#include "app/ui/index_window.h"
#include "shell/messages.h"
#include "app/ui/splash.h"
#include "shell/windows.h"
#include "i18n/languages.h"
#include "render/surface.h"

namespace klarion::uitest {

// Every message the program showed since the last clear.
inline QStringList& Messages() {
  static QStringList messages;
  return messages;
}

// The eight toy windows the master timer serves.
inline const QStringList& ToyNames() {
  static const QStringList names = [] {
    QStringList n;
    for (const ToyRow& r : Toys()) n << QString::fromLatin1(r.window);
    return n;
  }();
  return names;
}

// Runs the deferred deletions that closing windows leaves behind.
inline void FlushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// Closes a window as its close box does and lets the deletion happen. The
// index window's close quits the program (every later event loop, a menu's
// or a dialog's, would return at once): it is let go without it.
inline void Discard(const QString& name) {
  if (Form* w = Windows::existing(name)) {
    if (name == QLatin1String("frmIndex")) {
      w->hide();
      w->deleteLater();
    } else {
      w->close();
    }
    FlushDeletes();
  }
}

// Hides every window but the index window and forgets where their keyboard
// focus was, so that tests leave nothing visible or focused behind.
inline void HideAll() {
  for (const QString& name : Windows::knownNames()) {
    if (name == QLatin1String("frmIndex")) continue;
    if (Form* w = Windows::existing(name)) {
      w->hide();
      if (QWidget* focused = w->focusWidget()) focused->clearFocus();
    }
  }
  Windows::index()->setMasterTimerEnabled(false);
}

// Starts the program once for the whole process and completes the start-up
// countdown. The master timer is left stopped: tests tick it themselves.
inline void StartOnce() {
  // Other tests of the process may have replaced the handler; a message box would block.
  SetMessageHandler([](const QString& text) { Messages() << text; });
  static bool started = false;
  if (!started) {
    started = true;
    static QTemporaryDir emptyDir;
    Surface::setRecordingEnabled(true);
    i18n::Reset();
    StartProgram(emptyDir.path());
    auto* splash = Windows::get<Splash>(QStringLiteral("frmSplash"));
    while (splash->timer()->isActive()) splash->CountdownTick();
    HideAll();
  }
  Windows::index()->setMasterTimerEnabled(false);
  Messages().clear();
}

// Shows a window and waits until the platform has exposed it.
inline Form* ShowAndWait(const QString& name) {
  Windows::show(name);
  Form* w = Windows::existing(name);
  if (w) {
    EXPECT_TRUE(QTest::qWaitForWindowExposed(w)) << name.toStdString();
  }
  return w;
}

// A freshly loaded window for every test: the program started, the window
// closed as its close box does, then created and shown. Null on failure.
template <class W>
W* OpenFresh(const QString& name) {
  StartOnce();
  Discard(name);
  W* w = Windows::get<W>(name);
  return w && ShowAndWait(name) ? w : nullptr;
}

// Leaves no mouse button held for the next test's events, and every window hidden.
inline void ReleaseAndHideAll() {
  if (QWidget* target = Windows::index()) QTest::mouseRelease(target, Qt::LeftButton);
  HideAll();
}

// Watches one widget's paint events: how many, and the region they covered.
class PaintSpy : public QObject {
 public:
  explicit PaintSpy(QWidget* w) { w->installEventFilter(this); }
  int paints = 0;
  QRegion painted;

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) {
      ++paints;
      painted += static_cast<QPaintEvent*>(e)->region();
    }
    return false;
  }
};

}  // namespace klarion::uitest
