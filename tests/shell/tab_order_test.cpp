// Tab goes through a window in reading order: rows top to bottom, left to
// right within a row (a row tolerates tops a little apart), a frame's
// controls together at the frame's place; what takes no Tab focus is left out.
// (Options of one group share a single Tab stop, Qt's own rule: one here.)
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

#include "shell/tab_order.h"

namespace klarion {
namespace {

template <class W>
W* place(QWidget* parent, const char* name, int x, int y, int w = 60, int h = 20) {
  auto* c = new W(parent);
  c->setObjectName(QString::fromLatin1(name));
  c->setGeometry(x, y, w, h);
  return c;
}

class TabOrderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window.resize(400, 360);
    // Built out of reading order on purpose: creation order is Qt's default Tab order.
    place<QPushButton>(&window, "below", 10, 300);
    place<QPushButton>(&window, "right", 300, 10);
    place<QLabel>(&window, "title", 0, 0, 400, 10);  // a label takes no Tab stop
    QGroupBox* frame = place<QGroupBox>(&window, "frame", 10, 60, 200, 120);
    place<QCheckBox>(frame, "second", 100, 20);
    place<QRadioButton>(frame, "first", 10, 24);    // same row, a little lower
    place<QPushButton>(frame, "third", 10, 80);
    place<QPushButton>(&window, "beside", 250, 66);  // on the frame's row, right of it
    place<QPushButton>(&window, "left", 10, 14);    // same row as "right", a little lower
    auto* noTab = place<QPushButton>(&window, "noTab", 200, 200);
    noTab->setFocusPolicy(Qt::ClickFocus);
    QGroupBox* empty = place<QGroupBox>(&window, "empty", 10, 200, 100, 60);
    place<QLabel>(empty, "note", 5, 20);
  }
  QWidget window;
};

QStringList names(const QList<QWidget*>& ws) {
  QStringList out;
  for (QWidget* w : ws) out << w->objectName();
  return out;
}

const QStringList kReadingOrder = {QStringLiteral("left"),  QStringLiteral("right"), QStringLiteral("first"),
                                   QStringLiteral("second"), QStringLiteral("third"), QStringLiteral("beside"),
                                   QStringLiteral("below")};

TEST_F(TabOrderTest, ReadingOrderGroupsFramesAndSkipsWhatTakesNoTab) {
  EXPECT_EQ(names(ReadingOrder(&window)), kReadingOrder);
}

TEST_F(TabOrderTest, TabAndShiftTabFollowIt) {
  SetReadingTabOrder(&window);
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  window.findChild<QWidget*>(QStringLiteral("left"))->setFocus(Qt::TabFocusReason);
  QStringList forward{QApplication::focusWidget()->objectName()};
  for (int i = 1; i < kReadingOrder.size(); ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    forward << QApplication::focusWidget()->objectName();
  }
  EXPECT_EQ(forward, kReadingOrder);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);  // round to the start
  EXPECT_EQ(QApplication::focusWidget()->objectName(), kReadingOrder.front());
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
  EXPECT_EQ(QApplication::focusWidget()->objectName(), kReadingOrder.back());
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
  EXPECT_EQ(QApplication::focusWidget()->objectName(), kReadingOrder[kReadingOrder.size() - 2]);
}

}  // namespace
}  // namespace klarion
