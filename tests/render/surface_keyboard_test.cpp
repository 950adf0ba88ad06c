// A drawing surface with grabbable points is usable from the keyboard: Tab
// enters it at the first point (Shift+Tab at the last), Tab and Shift+Tab go
// from point to point and out after the last; the arrow keys move the grabbed
// point as a press, a move and a release on it would (Shift: a finer step);
// the frame and the grabbed point's ring show only with the keyboard's focus.
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>

#include "plot/drag.h"
#include "render/surface.h"

namespace klarion {
namespace {

// Two points; a press within 40 twips grabs the nearest, a move puts it at the pointer.
class TwoPoints : public DragHandle {
 public:
  bool grab(float x, float y) override {
    for (int i = 0; i < 2; ++i)
      if (std::abs(x - pts[i].x) < 40 && std::abs(y - pts[i].y) < 40) held = i;
    return held >= 0;
  }
  bool dragTo(float x, float y) override {
    if (held < 0) return false;
    pts[held] = {x, y, x, y};
    ++moves;
    return true;
  }
  void release() override { held = -1; }
  bool dragging() const override { return held >= 0; }
  std::vector<GrabPoint> grabPoints() const override { return {pts[0], pts[1]}; }

  GrabPoint pts[2] = {{1500, 1500, 1500, 1500}, {4500, 3000, 4500, 3000}};
  int held = -1;
  int moves = 0;
};

class SurfaceKeyboardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    before = new QPushButton(QStringLiteral("before"), &window);
    before->setGeometry(0, 0, 80, 24);
    surface = new Surface(QStringLiteral("pctTest"), 6000, 4500, &window);  // 400 x 300 px
    surface->move(0, 30);
    after = new QPushButton(QStringLiteral("after"), &window);
    after->setGeometry(0, 340, 80, 24);
    surface->setKeyboardDrag(&handle, [this](int i, float dx, float dy) {
      if (handle.nudge(i, dx, dy)) ++redraws;
    });
    surface->canvas().clear();
    surface->canvas().refresh();
    window.resize(420, 370);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    before->setFocus();
    plain = surface->grab().toImage();
  }
  QWidget* focused() const { return QApplication::focusWidget(); }
  void key(int k, Qt::KeyboardModifiers m = Qt::NoModifier) { QTest::keyClick(focused(), Qt::Key(k), m); }
  QImage shown() const { return surface->grab().toImage(); }

  QWidget window;
  QPushButton *before = nullptr, *after = nullptr;
  Surface* surface = nullptr;
  TwoPoints handle;
  int redraws = 0;
  QImage plain;
};

TEST_F(SurfaceKeyboardTest, TabGoesThroughThePointsAndArrowsMoveTheGrabbedOne) {
  key(Qt::Key_Tab);
  ASSERT_EQ(focused(), surface);
  EXPECT_EQ(surface->grabbedPoint(), 0);
  const float step = surface->keyStep(false), fine = surface->keyStep(true);
  EXPECT_NEAR(step, 4500.0f / 50, 1e-3);  // a fiftieth of the shorter side
  EXPECT_LT(fine, step);

  key(Qt::Key_Right);
  key(Qt::Key_Up, Qt::ShiftModifier);
  EXPECT_FLOAT_EQ(handle.pts[0].x, 1500 + step);
  EXPECT_FLOAT_EQ(handle.pts[0].y, 1500 - fine);  // up is towards the top
  EXPECT_EQ(redraws, 2);
  EXPECT_FALSE(handle.dragging());  // each key is a whole press, move and release

  key(Qt::Key_Tab);  // the next point, still in the surface
  ASSERT_EQ(focused(), surface);
  EXPECT_EQ(surface->grabbedPoint(), 1);
  key(Qt::Key_Down);
  key(Qt::Key_Left, Qt::ShiftModifier);
  EXPECT_FLOAT_EQ(handle.pts[1].x, 4500 - fine);
  EXPECT_FLOAT_EQ(handle.pts[1].y, 3000 + step);
  EXPECT_FLOAT_EQ(handle.pts[0].x, 1500 + step);  // the other stays

  key(Qt::Key_Tab);  // past the last point: out of the surface
  EXPECT_EQ(focused(), after);
  key(Qt::Key_Backtab);  // back in at the last point
  ASSERT_EQ(focused(), surface);
  EXPECT_EQ(surface->grabbedPoint(), 1);
  key(Qt::Key_Backtab);
  EXPECT_EQ(surface->grabbedPoint(), 0);
  key(Qt::Key_Backtab);
  EXPECT_EQ(focused(), before);
}

// Where the ring shows: pixels around the grabbed point differ from the picture.
bool ringAround(const QImage& shown, const QImage& plain, const GrabPoint& p) {
  const int cx = int(p.shownX / 15), cy = int(p.shownY / 15);
  for (int y = cy - 10; y <= cy + 10; ++y)
    for (int x = cx - 10; x <= cx + 10; ++x)
      if (shown.pixel(x, y) != plain.pixel(x, y)) return true;
  return false;
}

TEST_F(SurfaceKeyboardTest, FrameAndRingShowOnlyWithTheKeyboardsFocus) {
  key(Qt::Key_Tab);
  ASSERT_EQ(focused(), surface);
  QImage img = shown();
  bool frame = false;  // along the left edge
  for (int y = 100; y < 200; ++y)
    for (int x = 0; x < 4; ++x) frame = frame || img.pixel(x, y) != plain.pixel(x, y);
  EXPECT_TRUE(frame);
  EXPECT_TRUE(ringAround(img, plain, handle.pts[0]));
  EXPECT_FALSE(ringAround(img, plain, handle.pts[1]));
  key(Qt::Key_Tab);
  img = shown();
  EXPECT_FALSE(ringAround(img, plain, handle.pts[0]));
  EXPECT_TRUE(ringAround(img, plain, handle.pts[1]));

  // Focused by the mouse: the picture as it is.
  before->setFocus(Qt::MouseFocusReason);
  EXPECT_EQ(shown(), plain);
  surface->setFocus(Qt::MouseFocusReason);
  ASSERT_TRUE(surface->hasFocus());
  EXPECT_FALSE(surface->showsFocusFrame());
  EXPECT_EQ(shown(), plain);
}

TEST_F(SurfaceKeyboardTest, WithoutAHandleTheSurfaceTakesNoFocus) {
  surface->setKeyboardDrag(nullptr, {});
  key(Qt::Key_Tab);
  EXPECT_EQ(focused(), after);
}

}  // namespace
}  // namespace klarion
