// The menu of every toy window: a small button at the top of the window that
// a user sees, the same actions as the right-click menu, shortcuts that work
// from anywhere in the window, a name for screen readers, and a presentation
// view that the menu and the keys both switch.
#include <QAbstractButton>
#include <QAccessible>
#include <QContextMenuEvent>
#include <QApplication>
#include <QImage>
#include <QMenu>
#include <QSignalSpy>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "app/ui/program_fixture.h"
#include "render/surface.h"
#include "render/zoom.h"
#include "toys/ui/toy_window.h"

namespace klarion {
namespace {

QToolButton* menuButton(QWidget* w) { return w->findChild<QToolButton*>(QStringLiteral("cmdMenu")); }

// Closes whatever modal window or menu a triggered action opens, once it shows.
void closePopupSoon(QString* seen = nullptr) {
  QTimer::singleShot(0, [seen] {
    QWidget* w = QApplication::activePopupWidget();
    if (!w) w = QApplication::activeModalWidget();
    if (seen) *seen = w ? QString::fromLatin1(w->metaObject()->className()) : QString();
    if (w) w->close();
  });
}

// Runs a check on every toy window of the toy table, shown, and hides it after.
void forEveryToy(const std::function<void(Form*)>& check) {
  uitest::StartOnce();
  for (const ToyRow& toy : Toys()) {
    SCOPED_TRACE(toy.window);
    Form* w = uitest::ShowAndWait(QString::fromLatin1(toy.window));
    ASSERT_NE(w, nullptr);
    check(w);
    uitest::HideAll();
  }
}

// The menu a right click opens at a point of a widget, and its width.
struct Popup {
  QWidget* menu = nullptr;
  int width = 0;
  double points = 0;
};
Popup rightClick(QWidget* on, QPoint at) {
  Popup seen;
  QTimer::singleShot(0, [&seen] {
    if (QWidget* menu = QApplication::activePopupWidget()) {
      seen = {menu, menu->width(), menu->font().pointSizeF()};
      menu->close();
    }
  });
  QContextMenuEvent event(QContextMenuEvent::Mouse, at, on->mapToGlobal(at));
  QApplication::sendEvent(on, &event);
  QCoreApplication::processEvents();  // a menu that pops up without waiting
  return seen;
}

// A point of a window's own background, in no control.
QPoint background(QWidget* w) { return QPoint(w->width() - 2, w->height() - 2); }

TEST(WindowMenuTest, EveryToyShowsItsMenuButtonClearOfEveryOtherControl) {
  forEveryToy([](Form* w) {
    QToolButton* b = menuButton(w);
    ASSERT_NE(b, nullptr);
    ASSERT_TRUE(b->isVisible());
    const QRect r(b->mapTo(w, QPoint(0, 0)), b->size());
    EXPECT_TRUE(w->rect().contains(r));
    EXPECT_GE(r.width(), 18);
    for (QWidget* c : w->findChildren<QWidget*>()) {
      if (c == b || !c->isVisible() || c->isWindow() || c->isAncestorOf(b) || b->isAncestorOf(c)) continue;
      if (c->parentWidget() != w && c->parentWidget() != b->parentWidget()) continue;  // inside a frame
      const QRect other(c->mapTo(w, QPoint(0, 0)), c->size());
      EXPECT_FALSE(other.intersects(r)) << c->objectName().toStdString() << " under the menu button";
    }
    // Its three bars in the window's text colour, as the screen shows them.
    const QImage shot = w->grab(r).toImage();
    const QColor ink = b->palette().color(QPalette::WindowText);
    int inked = 0;
    for (int y = 0; y < shot.height(); ++y)
      for (int x = 0; x < shot.width(); ++x) {
        const QColor c = shot.pixelColor(x, y);
        if (std::abs(c.red() - ink.red()) + std::abs(c.green() - ink.green()) + std::abs(c.blue() - ink.blue()) < 30)
          ++inked;
      }
    EXPECT_GE(inked, 3 * r.width() / 3) << "the bars do not show";
  });
}

TEST(WindowMenuTest, TheButtonOpensTheRightClickMenusActionsWithTheirKeys) {
  // What each item is and the keys a user reads beside it; a separator between the files and the picture.
  const std::vector<std::pair<QString, QKeySequence>> expected = {
      {QStringLiteral("mnuSaveSettings"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)},
      {QStringLiteral("mnuOpenSettings"), QKeySequence(Qt::CTRL | Qt::Key_O)},
      {QString(), QKeySequence()},
      {QStringLiteral("mnuSavePicture"), QKeySequence(Qt::CTRL | Qt::Key_S)},
      {QStringLiteral("mnuPresent"), QKeySequence(Qt::Key_F11)},
  };
  forEveryToy([&](Form* w) {
    const QList<QAction*> actions = w->actions();
    ASSERT_EQ(actions.size(), qsizetype(expected.size()));
    for (std::size_t i = 0; i < expected.size(); ++i) {
      EXPECT_EQ(actions[i]->objectName(), expected[i].first);
      EXPECT_EQ(actions[i]->isSeparator(), expected[i].first.isEmpty());
      EXPECT_EQ(actions[i]->shortcut(), expected[i].second);
      if (!actions[i]->isSeparator()) EXPECT_FALSE(actions[i]->text().isEmpty());
    }
    // A click on the button drops down the same menu.
    QToolButton* b = menuButton(w);
    ASSERT_NE(b, nullptr);
    ASSERT_NE(b->menu(), nullptr);
    EXPECT_EQ(b->menu()->actions(), actions);
    QString popup;
    closePopupSoon(&popup);
    QTest::mouseClick(b, Qt::LeftButton);
    EXPECT_EQ(popup, QStringLiteral("QMenu"));
    // A right click on the window's background opens the same menu.
    ASSERT_EQ(w->childAt(background(w)), nullptr);
    EXPECT_EQ(rightClick(w, background(w)).menu, b->menu());
    // A screen reader hears a named menu button.
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(b);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->role(), QAccessible::ButtonMenu);
    EXPECT_EQ(a->text(QAccessible::Name), QStringLiteral("Menu"));
  });
}

TEST(WindowMenuTest, EveryShortcutReachesItsActionFromAControl) {
  forEveryToy([](Form* w) {
    // Keys typed while the menu button itself has the focus, as a keyboard user leaves it.
    QToolButton* b = menuButton(w);
    for (QAction* a : w->actions()) {
      if (a->isSeparator()) continue;
      SCOPED_TRACE(a->objectName().toStdString());
      // A closed dialog hands the activation back to the window.
      w->activateWindow();
      ASSERT_TRUE(QTest::qWaitForWindowActive(w));
      b->setFocus();
      QSignalSpy triggered(a, &QAction::triggered);
      closePopupSoon();  // the file dialogs
      const QKeyCombination keys = a->shortcut()[0];
      QTest::keyClick(b, keys.key(), keys.keyboardModifiers());
      EXPECT_EQ(triggered.count(), 1);
      QCoreApplication::processEvents();
    }
    // F11 presented the window (the last action): the menu's item shows it checked, Esc returns.
    QAction* present = w->findChild<QAction*>(QStringLiteral("mnuPresent"));
    ASSERT_NE(present, nullptr);
    EXPECT_TRUE(Zoom::isPresenting(w));
    EXPECT_TRUE(present->isChecked());
    QTest::keyClick(b, Qt::Key_Escape);
    EXPECT_FALSE(Zoom::isPresenting(w));
    EXPECT_FALSE(present->isChecked());
    // The menu's item presents too, and again returns.
    present->trigger();
    EXPECT_TRUE(Zoom::isPresenting(w));
    present->trigger();
    EXPECT_FALSE(Zoom::isPresenting(w));
    EXPECT_FALSE(present->isChecked());
  });
}

TEST(WindowMenuTest, RightClickMenusAndToolTipsShowAtTheWindowsZoom) {
  forEveryToy([](Form* w) {
    auto* toy = qobject_cast<ToyWindow*>(w);
    ASSERT_NE(toy, nullptr);
    auto* surface = w->findChild<Surface*>();
    ASSERT_NE(surface, nullptr);
    ASSERT_EQ(w->childAt(background(w)), nullptr);
    std::map<double, std::pair<Popup, Popup>> menus;  // zoom: the window's menu, the surface's
    for (double zoom : {1.0, 2.0}) {
      Zoom::set(zoom);
      QCoreApplication::processEvents();
      menus[zoom] = {rightClick(w, background(w)), rightClick(surface, surface->rect().center())};
    }
    // The menu button's tool tip, at the window's zoom too.
    QToolButton* b = menuButton(w);
    QHelpEvent help(QEvent::ToolTip, b->rect().center(), b->mapToGlobal(b->rect().center()));
    QApplication::sendEvent(b, &help);
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), QStringLiteral("Menu"));
    EXPECT_DOUBLE_EQ(QToolTip::font().pointSizeF(), menus[2.0].first.points);
    QToolTip::hideText();
    Zoom::set(1.0);
    // Text twice as large; the style's fixed paddings make the whole a little less than twice as wide.
    for (auto part : {&std::pair<Popup, Popup>::first, &std::pair<Popup, Popup>::second}) {
      const Popup& at100 = menus[1.0].*part;
      const Popup& at200 = menus[2.0].*part;
      ASSERT_NE(at100.menu, nullptr);
      ASSERT_NE(at200.menu, nullptr);
      EXPECT_DOUBLE_EQ(at200.points, 2 * at100.points) << at100.menu->objectName().toStdString();
      EXPECT_GE(at200.width, 1.5 * at100.width) << at100.menu->objectName().toStdString();
    }
  });
}

// The menu and advice buttons draw a focus frame when the keyboard brought
// the focus, and none when a click did, as the knobs and sliders do.
TEST(WindowMenuTest, ButtonsFrameTheKeyboardsFocusOnly) {
  forEveryToy([](Form* w) {
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    for (const char* name : {"cmdMenu", "cmdAdvice"}) {
      SCOPED_TRACE(name);
      auto* b = w->findChild<QAbstractButton*>(QString::fromLatin1(name));
      ASSERT_NE(b, nullptr);
      w->setFocus();
      const QImage unfocused = b->grab().toImage();
      b->setFocus(Qt::TabFocusReason);
      ASSERT_TRUE(b->hasFocus());
      EXPECT_NE(b->grab().toImage(), unfocused);
      w->setFocus();
      b->setFocus(Qt::MouseFocusReason);
      ASSERT_TRUE(b->hasFocus());
      EXPECT_EQ(b->grab().toImage(), unfocused);
    }
  });
}

}  // namespace
}  // namespace klarion
