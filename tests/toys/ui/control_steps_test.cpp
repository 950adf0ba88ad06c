// Every knob and slider of every toy, read from the windows the toy table
// builds: an arrow or a wheel notch moves a continuous control by a fine but
// visible step (1/200 to 1/20 of its range, a round number), a page by about
// a tenth, Shift by less; a stepped control (a harmonic order, a capacitor
// value) moves exactly one whole number per arrow, notch or short drag and
// rests on the middle of it. Each move notifies once, as the toys expect.
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>
#include <cmath>
#include <gtest/gtest.h>

#include "app/ui/program_fixture.h"
#include "widgets/knob.h"
#include "widgets/slider.h"

namespace klarion {
namespace {

using Stepping = PositionControl::Stepping;

// The whole number a toy reads from a stepped position (as the toys' models do).
int readAs(Stepping s, double p) { return int(std::floor(s == Stepping::Nearest ? p + 0.5 : p)); }

// 1, 2 or 5 times a power of ten.
bool isRoundStep(double step) {
  const double mantissa = step / std::pow(10.0, std::floor(std::log10(step) + 1e-9));
  for (double m : {1.0, 2.0, 5.0})
    if (std::abs(mantissa - m) < 1e-6) return true;
  return false;
}

void wheel(QWidget* w, int notches, Qt::KeyboardModifiers mods = Qt::NoModifier) {
  const QPointF at = QRectF(w->rect()).center();
  QWheelEvent e(at, w->mapToGlobal(at), QPoint(), QPoint(0, 120 * notches), Qt::NoButton, mods,
                Qt::NoScrollPhase, false);
  QApplication::sendEvent(w, &e);
}

class ControlStepsTest : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override { uitest::StartOnce(); }
  void TearDown() override { uitest::ReleaseAndHideAll(); }
};

TEST_P(ControlStepsTest, EveryKnobAndSliderStepsAsAUserExpects) {
  const QString name = QString::fromLatin1(GetParam());
  uitest::Discard(name);
  Form* window = uitest::ShowAndWait(name);
  ASSERT_NE(window, nullptr);
  const QList<PositionControl*> controls = window->findChildren<PositionControl*>();
  for (PositionControl* c : controls) {
    SCOPED_TRACE(c->objectName().toStdString());
    const double lo = c->positionMin(), hi = c->positionMax(), range = hi - lo;
    ASSERT_GT(range, 0);
    if (!c->isEnabled()) c->setEnabled(true);  // a control a toy greys out at start still steps when enabled
    QSignalSpy changed(c, &PositionControl::positionChanged);
    if (!c->stepped()) {
      const double a = c->arrowStep(), page = c->pageStep();
      EXPECT_GE(a, range / 200);
      EXPECT_LE(a, range / 20);
      EXPECT_TRUE(isRoundStep(a)) << a;
      EXPECT_GE(page, range / 20);
      EXPECT_LE(page, range / 5);
      EXPECT_LT(c->fineStep(), a);

      c->setPosition(lo + range / 2);
      const double mid = c->position();
      changed.clear();
      QTest::keyClick(c, Qt::Key_Up);
      EXPECT_NEAR(c->position(), mid + a, 1e-9);
      QTest::keyClick(c, Qt::Key_Down, Qt::ShiftModifier);
      EXPECT_NEAR(c->position(), mid + a - c->fineStep(), 1e-9);
      wheel(c, -1);
      EXPECT_NEAR(c->position(), mid - c->fineStep(), 1e-9);
      QTest::keyClick(c, Qt::Key_PageUp);
      EXPECT_NEAR(c->position(), mid - c->fineStep() + page, 1e-9);
      EXPECT_EQ(changed.count(), 4);
      QTest::keyClick(c, Qt::Key_End);
      EXPECT_EQ(c->position(), hi);
      QTest::keyClick(c, Qt::Key_Home);
      EXPECT_EQ(c->position(), lo);
    } else {
      const Stepping s = c->stepping();
      QTest::keyClick(c, Qt::Key_Home);
      const int first = readAs(s, lo), last = readAs(s, hi);
      EXPECT_EQ(readAs(s, c->position()), first);
      // Up through every step, one per arrow or notch, each resting mid-step.
      for (int n = first + 1; n <= last; ++n) {
        changed.clear();
        if (n % 2) QTest::keyClick(c, Qt::Key_Up);
        else wheel(c, 1);
        EXPECT_EQ(readAs(s, c->position()), n);
        EXPECT_EQ(changed.count(), 1);
        const double middle = s == Stepping::Nearest ? n : n + 0.5;
        EXPECT_DOUBLE_EQ(c->position(), std::clamp(middle, lo, hi)) << n;
      }
      QTest::keyClick(c, Qt::Key_Down, Qt::ShiftModifier);  // no finer step than a whole one
      EXPECT_EQ(readAs(s, c->position()), last - 1);
      QTest::keyClick(c, Qt::Key_PageDown);
      EXPECT_LT(readAs(s, c->position()), last - 1);
    }
  }
}

// A stepped knob follows a straight drag up: a step for every 20 px at most,
// and a click alone leaves it where it was.
TEST_P(ControlStepsTest, SteppedKnobsFollowAShortDrag) {
  const QString name = QString::fromLatin1(GetParam());
  uitest::Discard(name);
  Form* window = uitest::ShowAndWait(name);
  ASSERT_NE(window, nullptr);
  for (Knob* k : window->findChildren<Knob*>()) {
    if (!k->stepped()) continue;
    SCOPED_TRACE(k->objectName().toStdString());
    const Stepping s = k->stepping();
    QTest::keyClick(k, Qt::Key_Home);
    const double before = k->position();
    const QPoint centre = k->rect().center();
    QTest::mousePress(k, Qt::LeftButton, Qt::NoModifier, centre);
    QTest::mouseRelease(k, Qt::LeftButton, Qt::NoModifier, centre);
    EXPECT_EQ(k->position(), before);

    QTest::mousePress(k, Qt::LeftButton, Qt::NoModifier, centre);
    int lastStep = readAs(s, k->position()), lastAt = 0;
    for (int dy = 1; dy <= 60; ++dy) {
      QTest::mouseMove(k, centre - QPoint(0, dy));
      const int n = readAs(s, k->position());
      if (n == lastStep) continue;
      EXPECT_EQ(n, lastStep + 1) << "at " << dy << " px";
      EXPECT_LE(dy - lastAt, 20);
      EXPECT_DOUBLE_EQ(k->position(), std::clamp(s == Stepping::Nearest ? n : n + 0.5, k->positionMin(),
                                                 k->positionMax()));
      lastStep = n;
      lastAt = dy;
    }
    QTest::mouseRelease(k, Qt::LeftButton, Qt::NoModifier, centre - QPoint(0, 60));
    EXPECT_GT(lastAt, 0) << "a 60 px drag moved nothing";
  }
}

std::vector<const char*> toyWindows() {
  std::vector<const char*> names;
  for (const ToyRow& r : Toys()) names.push_back(r.window);
  return names;
}

INSTANTIATE_TEST_SUITE_P(Toys, ControlStepsTest, ::testing::ValuesIn(toyWindows()),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           return std::string(info.param);
                         });

}  // namespace
}  // namespace klarion
