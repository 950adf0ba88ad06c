// The menu of every toy window: a small button at the top of the window that
// a user sees, the same actions as the right-click menu, shortcuts that work
// from anywhere in the window, a name for screen readers, and a presentation
// view that the menu and the keys both switch.
#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QMenu>
#include <QSignalSpy>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

#include <functional>

#include "app/ui/program_fixture.h"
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
    EXPECT_EQ(w->contextMenuPolicy(), Qt::ActionsContextMenu);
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

}  // namespace
}  // namespace klarion
