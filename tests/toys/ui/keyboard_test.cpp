// Every toy works from the keyboard alone: Tab reaches each of its knobs,
// sliders, buttons and check boxes, and each group of options (whose other
// options the arrow keys reach); a key turns every knob and slider, and the
// window shows the change; a surface with points to drag moves them from the
// arrow keys; Return on the advice button opens the advice.
#include <QAbstractButton>
#include <QLabel>
#include <QRadioButton>
#include <QPainter>
#include <QTest>
#include <cmath>
#include <gtest/gtest.h>

#include "app/ui/program_fixture.h"
#include "toys/ui/toy_table.h"
#include "widgets/position_control.h"
#include "widgets/seven_segment_display.h"

namespace klarion {

void PrintTo(const ToyRow& row, std::ostream* os) { *os << row.window; }

namespace {

class ToyKeyboardTest : public ::testing::TestWithParam<ToyRow> {
 protected:
  void SetUp() override {
    uitest::StartOnce();
    name = QString::fromLatin1(GetParam().window);
    uitest::Discard(name);
    w = uitest::ShowAndWait(name);
    ASSERT_NE(w, nullptr);
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
  }
  void TearDown() override { uitest::ReleaseAndHideAll(); }

  QWidget* focused() const { return QApplication::focusWidget(); }
  void key(int k, Qt::KeyboardModifiers m = Qt::NoModifier) {
    QTest::keyClick(focused() ? focused() : static_cast<QWidget*>(w), Qt::Key(k), m);
  }
  // The widgets Tab stops at, from the first round the window, in order (a
  // surface stops once per point but is listed once).
  QList<QWidget*> tabCycle() {
    QList<QWidget*> seen;
    if (focused()) focused()->clearFocus();  // the first Tab goes to the first stop
    for (int i = 0; i < 200; ++i) {
      key(Qt::Key_Tab);
      QWidget* f = focused();
      if (!f || f->window() != w) break;
      if (!seen.isEmpty() && f == seen.front() && seen.size() > 1) break;
      if (seen.isEmpty() || seen.back() != f) seen << f;
    }
    return seen;
  }
  bool tabTo(QWidget* target) {
    for (int i = 0; i < 200 && focused() != target; ++i) key(Qt::Key_Tab);
    return focused() == target;
  }
  // The window as shown, with one widget's box blanked out.
  QImage shownWithout(QWidget* hidden) {
    QImage img = w->grab().toImage();
    QPainter p(&img);  // in the window's coordinates, whatever the image's pixel ratio
    p.fillRect(QRect(hidden->mapTo(w, QPoint(0, 0)), hidden->size()), Qt::magenta);
    p.end();
    return img;
  }

  QString name;
  Form* w = nullptr;
};

std::string Names(const QList<QWidget*>& ws) {
  std::string out;
  for (QWidget* x : ws) out += x->objectName().toStdString() + " ";
  return out;
}

TEST_P(ToyKeyboardTest, TabReachesEveryControl) {
  const QList<QWidget*> cycle = tabCycle();
  int controls = 0;
  for (QWidget* c : w->findChildren<QWidget*>()) {
    if (!qobject_cast<PositionControl*>(c) && !qobject_cast<QAbstractButton*>(c)) continue;
    if (!c->isVisibleTo(w) || !c->isEnabled()) continue;
    ++controls;
    if (cycle.contains(c)) continue;
    // An option of a group: Tab stops at the group's chosen option, the arrow keys reach the others.
    auto* option = qobject_cast<QRadioButton*>(c);
    QRadioButton* stop = nullptr;
    for (QWidget* x : cycle)
      if (auto* o = qobject_cast<QRadioButton*>(x); o && option && option->autoExclusive() &&
                                                      o->autoExclusive() && o->parentWidget() == option->parentWidget())
        stop = o;
    ASSERT_NE(stop, nullptr) << c->objectName().toStdString() << " not in: " << Names(cycle);
    ASSERT_TRUE(tabTo(stop));
    for (int i = 0; i < 10 && focused() != option; ++i) key(Qt::Key_Down);
    EXPECT_EQ(focused(), option) << c->objectName().toStdString() << " not reached from " << stop->objectName().toStdString();
    EXPECT_TRUE(option->isChecked());
  }
  EXPECT_GT(controls, 2);
}

// What the window shows beside one control: its picture with the control
// blanked out, its readouts (the texts drawn on the surfaces, labels,
// displays), and the length of every line and circle drawn on its surfaces,
// which a turning phasor or a sweep along a standing wave does not change.
struct Shown {
  QImage picture;
  std::string readouts;
  double drawn = 0;
};

// Each knob and slider, reached by Tab, moves with a key; the toy shows the
// change of the first one whose change it shows without waiting for a
// condition (the flicker's depth shows only in the swing still to come).
TEST_P(ToyKeyboardTest, KeysTurnTheControlsAndTheToyFollows) {
  QList<PositionControl*> controls;
  for (QWidget* c : tabCycle())
    if (auto* p = qobject_cast<PositionControl*>(c); p && p->isEnabled()) controls << p;
  ASSERT_FALSE(controls.isEmpty());
  QString followed;
  for (PositionControl* control : controls) {
    ASSERT_TRUE(tabTo(control));
    SCOPED_TRACE(control->objectName().toStdString());
    auto shown = [&] {
      Shown out{shownWithout(control), {}};
      for (Surface* s : w->findChildren<Surface*>())
        for (const DrawOp& op : s->record()->ops()) {
          if (op.kind == DrawOp::Kind::Text) out.readouts += op.text + "|";
          if (op.kind == DrawOp::Kind::Line) out.drawn += std::hypot(op.x2 - op.x1, op.y2 - op.y1);
          if (op.kind == DrawOp::Kind::Circle) out.drawn += 6.28318 * op.x2;
        }
      for (QLabel* l : w->findChildren<QLabel*>()) out.readouts += l->text().toStdString() + "|";
      for (SevenSegmentDisplay* d : w->findChildren<SevenSegmentDisplay*>())
        out.readouts += std::to_string(d->value()) + "|";
      return out;
    };
    // Two animation steps without the key, then the key and one more step.
    w->TimerTick();
    const Shown first = shown();
    w->TimerTick();
    const Shown second = shown();
    const double was = control->position();
    key(control->position() < control->positionMax() ? Qt::Key_PageUp : Qt::Key_PageDown);
    EXPECT_NE(control->position(), was);
    if (!followed.isEmpty()) continue;
    const Shown atOnce = shown();
    w->TimerTick();
    const Shown third = shown();
    // Shown at once (nothing else has run since), or with the next step where
    // the window holds still without the key, or in its readouts or in the
    // amount drawn where those hold still.
    const bool now = atOnce.picture != second.picture;
    const bool stepped = first.picture == second.picture && third.picture != second.picture;
    const bool readouts = first.readouts == second.readouts && third.readouts != second.readouts;
    const bool drawnStill = std::abs(first.drawn - second.drawn) <= 0.002 * second.drawn;
    const bool drawn = drawnStill && std::abs(third.drawn - second.drawn) > 0.01 * second.drawn;
    if (now || stepped || readouts || drawn) followed = control->objectName();
  }
  EXPECT_FALSE(followed.isEmpty()) << "the toy shows nothing of any control's change";
}

TEST_P(ToyKeyboardTest, ArrowKeysDragTheSurfacesPoints) {
  for (Surface* s : w->findChildren<Surface*>()) {
    if (!(s->focusPolicy() & Qt::TabFocus)) continue;
    SCOPED_TRACE(s->objectName().toStdString());
    ASSERT_TRUE(tabTo(s));
    const std::vector<GrabPoint> points = s->grabPoints();
    if (points.empty()) continue;  // nothing to grab now (the sequence vectors' tips while they turn)
    key(Qt::Key_Left);
    key(Qt::Key_Left);
    w->TimerTick();
    const std::vector<GrabPoint> left = s->grabPoints();
    ASSERT_EQ(left.size(), points.size());
    EXPECT_LT(left[0].shownX, points[0].shownX);
    key(Qt::Key_Right, Qt::ShiftModifier);
    w->TimerTick();
    const std::vector<GrabPoint> back = s->grabPoints();
    EXPECT_GT(back[0].shownX, left[0].shownX);
    EXPECT_LT(back[0].shownX, points[0].shownX);  // a finer step
  }
}

TEST_P(ToyKeyboardTest, ReturnOnTheAdviceButtonOpensTheAdvice) {
  auto* advice = w->findChild<QAbstractButton*>(QStringLiteral("cmdAdvice"));
  ASSERT_NE(advice, nullptr);
  ASSERT_TRUE(tabTo(advice));
  key(Qt::Key_Return);
  Form* shown = Windows::existing(QString::fromLatin1(GetParam().advice->name));
  ASSERT_NE(shown, nullptr);
  EXPECT_TRUE(shown->isVisible());
}

INSTANTIATE_TEST_SUITE_P(EveryToy, ToyKeyboardTest, ::testing::ValuesIn(Toys().begin(), Toys().end()),
                         [](const auto& info) { return std::string(info.param.window); });

}  // namespace
}  // namespace klarion
