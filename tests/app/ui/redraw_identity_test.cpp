// Damage-region redraw: after every frame of every toy, each surface's image
// is pixel for pixel the image a full redraw of the same operations gives,
// at device pixel ratio 1 and 2. Toys still on a placeholder are skipped;
// each toy of the toy table is covered as soon as its window exists.
#include <gtest/gtest.h>

#include <QBackingStore>
#include <QRandomGenerator>
#include <QScreen>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "app/ui/program_fixture.h"
#include "widgets/position_control.h"
#include "render/qimage_canvas.h"
#include "render/surface.h"
#include "toys/ui/toy_window.h"

namespace klarion {
namespace {

// Hands every operation to the surface's own backend and to a reference
// that paints every frame whole.
class Tee : public CanvasBackend {
 public:
  Tee(QImageBackend* damage, QImageBackend* whole) : damage_(damage), whole_(whole) {}
  void clear(Colour bg) override { damage_->clear(bg), whole_->clear(bg); }
  void line(float x1, float y1, float x2, float y2, Colour c, int w) override {
    damage_->line(x1, y1, x2, y2, c, w);
    whole_->line(x1, y1, x2, y2, c, w);
  }
  void box(float x1, float y1, float x2, float y2, Colour b, int w, bool filled, Colour fill) override {
    damage_->box(x1, y1, x2, y2, b, w, filled, fill);
    whole_->box(x1, y1, x2, y2, b, w, filled, fill);
  }
  void circle(float cx, float cy, float r, Colour c, int w) override {
    damage_->circle(cx, cy, r, c, w);
    whole_->circle(cx, cy, r, c, w);
  }
  void text(float x, float y, std::string_view s, const Font& f, Colour c) override {
    damage_->text(x, y, s, f, c);
    whole_->text(x, y, s, f, c);
  }
  float lineHeight(const Font& f) override { return damage_->lineHeight(f); }
  void refresh() override { damage_->refresh(), whole_->refresh(); }

 private:
  QImageBackend* damage_;
  QImageBackend* whole_;
};

// How many pixels differ, and where the first one is.
std::string difference(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return "sizes differ";
  int n = 0;
  QPoint first;
  for (int y = 0; y < a.height(); ++y) {
    const auto* ra = reinterpret_cast<const QRgb*>(a.constScanLine(y));
    const auto* rb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
    for (int x = 0; x < a.width(); ++x)
      if (ra[x] != rb[x] && n++ == 0) first = QPoint(x, y);
  }
  return std::to_string(n) + " pixels differ, the first at " + std::to_string(first.x()) + "," +
         std::to_string(first.y());
}

class RedrawIdentityTest : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override { uitest::StartOnce(); }
  void TearDown() override { uitest::HideAll(); }
};

TEST_P(RedrawIdentityTest, EveryToyFrameEqualsAFullRedraw) {
  const qreal dpr = GetParam();
  constexpr int kFrames = 300;
  int toys = 0, partialFrames = 0;
  for (const ToyRow& row : Toys()) {
    auto* toy = qobject_cast<ToyWindow*>(Windows::get(QString::fromLatin1(row.window)));
    if (!toy) continue;  // still a placeholder
    SCOPED_TRACE(row.window);
    ++toys;
    const QList<Surface*> surfaces = toy->findChildren<Surface*>();
    ASSERT_FALSE(surfaces.isEmpty());
    std::vector<std::unique_ptr<QImageBackend>> whole;
    std::vector<std::unique_ptr<Tee>> tees;
    for (Surface* s : surfaces) {
      s->backend().setDevicePixelRatio(dpr);
      whole.push_back(std::make_unique<QImageBackend>(s->canvas().width(), s->canvas().height(), dpr));
      whole.back()->setDamageRepaint(false);
      tees.push_back(std::make_unique<Tee>(&s->backend(), whole.back().get()));
      s->canvas().setBackend(tees.back().get());
    }
    // Both backends start from a whole picture.
    for (Surface* s : surfaces) emit s->needsRedraw();
    // Controls moved now and then, so that frames change more than the sweep.
    const QList<PositionControl*> controls = toy->findChildren<PositionControl*>();
    QRandomGenerator rng(7);
    bool same = true;
    for (int frame = 0; frame < kFrames && same; ++frame) {
      if (frame % 50 == 25 && !controls.isEmpty()) {
        PositionControl* c = controls[int(rng.bounded(controls.size()))];
        c->setPosition(c->positionMin() + rng.generateDouble() * (c->positionMax() - c->positionMin()));
      }
      toy->TimerTick();
      for (qsizetype i = 0; i < surfaces.size(); ++i) {
        const QImage& got = surfaces[i]->backend().image();
        const QImage& want = whole[std::size_t(i)]->image();
        const QRect d = surfaces[i]->backend().lastDamage();
        if (!d.isEmpty() && d != got.rect()) ++partialFrames;
        if (got != want) {
          ADD_FAILURE() << surfaces[i]->objectName().toStdString() << " frame " << frame << ": "
                        << difference(got, want) << " (damage " << d.x() << "," << d.y() << " " << d.width()
                        << "x" << d.height() << ")";
          same = false;
        }
      }
    }
    for (Surface* s : surfaces) {
      s->canvas().setBackend(&s->backend());
      s->backend().setDevicePixelRatio(s->devicePixelRatioF());
      emit s->needsRedraw();
    }
  }
  EXPECT_GE(toys, 1);
  // The damage path really ran.
  EXPECT_GT(partialFrames, 0);
}

// What a frame repaints: nothing when nothing changed, the moved parts, or
// everything after a change of background or ratio or once invalidated.
TEST(DamageRegion, RepaintsWhatChangedOrEverything) {
  QImageBackend backend(3000, 1500);
  Canvas c(3000, 1500, &backend);
  auto frame = [&](float x, Colour bg = colours::black) {
    c.backColour = bg;
    c.clear();
    c.drawWidth = 1;
    c.line(0, 300, 3000, 300, colours::white);
    c.line(x, 0, x, 1500, colours::yellow);
    c.currentX = 150, c.currentY = 900;
    c.print("Total Watts = 217W");
    c.refresh();
    return backend.lastDamage();
  };
  const QRect whole = backend.image().rect();
  EXPECT_EQ(frame(600), whole);
  EXPECT_TRUE(frame(600).isEmpty());
  const QRect moved = frame(1200);
  EXPECT_TRUE(moved.contains(QRect(39, 0, 3, 100)));  // around x = 40 and 80 pixels, the whole height
  EXPECT_TRUE(moved.contains(QRect(79, 0, 3, 100)));
  EXPECT_LT(moved.width(), 60);
  EXPECT_EQ(frame(1200, colours::blue), whole);
  backend.invalidate();
  EXPECT_EQ(frame(1200, colours::blue), whole);
  backend.setDevicePixelRatio(2);
  EXPECT_EQ(frame(1200, colours::blue), backend.image().rect());
}

// A backend with damage repaint and one painting every frame whole, fed the
// same frames: after each, their images must be the same.
struct BothWays {
  QImageBackend partial{3000, 1500}, whole{3000, 1500};
  BothWays() { whole.setDamageRepaint(false); }
  // Draws one frame on both; returns what the damage path repainted.
  template <class Draw>
  QRect paint(Draw draw) {
    for (QImageBackend* b : {&partial, &whole}) {
      Canvas c(3000, 1500, b);
      draw(c);
    }
    EXPECT_EQ(partial.image(), whole.image());
    return partial.lastDamage();
  }
};

// Items that only swap places in the drawing order still change the picture
// where they overlap; items that stay are left alone.
TEST(DamageRegion, ReorderedItemsAreRepainted) {
  BothWays both;
  auto frame = [](Canvas& c, bool redFirst) {
    c.clear();
    c.drawWidth = 1;
    c.line(0, 1200, 3000, 1200, colours::white);
    c.fillSolid = true;
    const auto red = [&] { c.fillColour = colours::red, c.box(300, 300, 900, 900, colours::red); };
    const auto green = [&] { c.fillColour = colours::green, c.box(600, 600, 1200, 1000, colours::green); };
    if (redFirst) red(), green();
    else green(), red();
    c.line(2400, 0, 2400, 1500, colours::yellow);
    c.refresh();
  };
  for (bool redFirst : {true, false, true}) {
    const QRect damage = both.paint([&](Canvas& c) { frame(c, redFirst); });
    if (!redFirst) {
      EXPECT_TRUE(damage.contains(QRect(40, 40, 20, 20)));  // the overlap, in pixels
      EXPECT_LT(damage.right(), 150);                       // the yellow line stayed
    }
  }
}

// Lines of one pen in a row are painted as one shape, blended once where
// they overlap. Two red lines overlapping on partly covered pixels are one
// shape without the blue line between them and two shapes with it, though
// neither red line changes and the blue line is far from the overlap.
TEST(DamageRegion, LinesThatJoinOrLeaveAShapeAreRepainted) {
  BothWays both;
  auto frame = [](Canvas& c, bool blue) {
    c.clear();
    c.drawWidth = 1;
    c.line(300, 607, 1500, 607, colours::red);
    if (blue) c.line(2100, 300, 2100, 900, colours::blue);  // crosses the second red line only
    c.line(1200, 607, 2400, 607, colours::red);
    c.refresh();
  };
  for (bool blue : {true, false, true, false}) {
    SCOPED_TRACE(blue);
    both.paint([&](Canvas& c) { frame(c, blue); });
  }
}

// The widget shows what a frame repainted: apart rectangles stay apart (the
// middle between two moved lines is not shown again), and the window then
// holds the whole picture.
TEST(DamageRegion, TheSurfaceShowsOnlyTheRepaintedParts) {
  uitest::StartOnce();
  Surface surface(QStringLiteral("pctTest"), 6000, 1500, nullptr);
  if (surface.showsDirectly()) GTEST_SKIP() << "on X11 the parts go to the window directly";
  uitest::PaintSpy spy(&surface);
  QRegion& painted = spy.painted;
  auto frame = [&](float x) {
    Canvas& c = surface.canvas();
    c.clear();
    c.drawWidth = 1;
    c.line(x, 0, x, 1500, colours::yellow);
    c.line(6000 - x, 0, 6000 - x, 1500, colours::green);
    c.refresh();
  };
  surface.show();
  frame(300);
  QCoreApplication::processEvents();
  painted = QRegion();
  frame(450);  // both lines move by 10 pixels, 360 pixels apart
  QCoreApplication::processEvents();
  ASSERT_FALSE(painted.isEmpty());
  EXPECT_TRUE(painted.contains(QPoint(20, 50)));
  EXPECT_TRUE(painted.contains(QPoint(400 - 30, 50)));
  EXPECT_FALSE(painted.contains(QPoint(200, 50)));
  EXPECT_EQ(surface.grab().toImage().convertToFormat(QImage::Format_RGB32), surface.image());
  // The window's own pixels, where the parts were copied in row by row.
  QPaintDevice* store = surface.backingStore()->paintDevice();
  ASSERT_EQ(store->devType(), QInternal::Image);
  const QImage shown = static_cast<QImage*>(store)->copy(surface.image().rect());
  EXPECT_EQ(shown.convertToFormat(QImage::Format_RGB32), surface.image());
}

TEST(DamageRegion, OnX11TheSurfacePutsTheRepaintedPartsIntoItsWindow) {
  uitest::StartOnce();
  QWidget window;
  window.resize(440, 140);
  Surface surface(QStringLiteral("pctTest"), 6000, 1500, &window);
  if (!surface.showsDirectly()) GTEST_SKIP() << "needs an X server: KLARION_TEST_PLATFORM=xcb xvfb-run";
  surface.move(10, 10);
  uitest::PaintSpy spy(&surface);
  auto frame = [&](float x) {
    Canvas& c = surface.canvas();
    c.clear();
    c.drawWidth = 2;
    c.line(x, 0, x, 1500, colours::yellow);
    c.line(6000 - x, 0, 6000 - x, 1500, colours::green);
    c.circle(3000, 750, x, colours::red);
    c.refresh();
  };
  // What the X server shows in the surface's window.
  auto shown = [&] {
    QTest::qWait(30);
    return surface.screen()->grabWindow(surface.winId()).toImage().convertToFormat(QImage::Format_RGB32);
  };
  frame(300);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  EXPECT_EQ(shown(), surface.image());
  const int paints = spy.paints;
  for (float x : {450.f, 600.f, 615.f}) {
    frame(x);
    QCoreApplication::processEvents();
    EXPECT_EQ(shown(), surface.image()) << x;
  }
  // The frames went to the window without a paint.
  EXPECT_EQ(spy.paints, paints);
  // Hidden and shown again: the whole picture.
  window.hide();
  QCoreApplication::processEvents();
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  EXPECT_EQ(shown(), surface.image());
}

TEST(DamageRegion, DisjointRectanglesMakeTheRegionAUnionMakes) {
  auto viaUnion = [](const std::vector<QRect>& rects) {
    QRegion r;
    for (const QRect& q : rects) r += q;
    return r;
  };
  // The same pixels, in disjoint bands, in no more rectangles than the union keeps.
  auto check = [&](const std::vector<QRect>& rects) {
    const QRegion built = QImageBackend::regionOf(rects), expected = viaUnion(rects);
    EXPECT_TRUE((built ^ expected).isEmpty());
    EXPECT_LE(built.rectCount(), expected.rectCount());
    const std::vector<QRect> parts(built.begin(), built.end());
    for (std::size_t i = 0; i < parts.size(); ++i)
      for (std::size_t j = i + 1; j < parts.size(); ++j) EXPECT_FALSE(parts[i].intersects(parts[j]));
    return !::testing::Test::HasFailure();
  };
  EXPECT_TRUE(QImageBackend::regionOf({}).isEmpty());
  const std::vector<std::vector<QRect>> cases = {
      {QRect(3, 4, 10, 5)},
      {QRect(0, 0, 10, 10), QRect(10, 0, 5, 10)},                       // abut side by side: one span
      {QRect(0, 0, 10, 10), QRect(0, 10, 10, 4)},                       // one over the other, same span: one band
      {QRect(0, 0, 10, 10), QRect(10, 10, 10, 10)},                     // corners touch
      {QRect(0, 0, 10, 20), QRect(20, 5, 10, 5), QRect(40, 15, 5, 30)},  // staggered bands
  };
  for (const auto& rects : cases) check(rects);
  EXPECT_EQ(QImageBackend::regionOf(cases[1]).rectCount(), 1);
  EXPECT_EQ(QImageBackend::regionOf(cases[2]).rectCount(), 1);
  // Random disjoint sets: cells of a grid with uneven lines, some joined to their right neighbour.
  QRandomGenerator rng(7);
  for (int n = 0; n < 300; ++n) {
    std::vector<int> xs{0}, ys{0};
    for (int i = 0; i < 7; ++i) xs.push_back(xs.back() + 1 + int(rng.bounded(20)));
    for (int i = 0; i < 7; ++i) ys.push_back(ys.back() + 1 + int(rng.bounded(20)));
    std::vector<QRect> rects;
    for (int r = 0; r < 7; ++r)
      for (int c = 0; c < 7; ++c) {
        if (rng.bounded(3) != 0) continue;
        int end = c + 1;
        while (end < 7 && rng.bounded(2) == 0) ++end;
        rects.push_back(QRect(QPoint(xs[std::size_t(c)], ys[std::size_t(r)]),
                              QPoint(xs[std::size_t(end)] - 1, ys[std::size_t(r) + 1] - 1)));
        c = end;  // the cell after the joined ones stays empty
      }
    ASSERT_TRUE(check(rects)) << "set " << n;
  }
}

INSTANTIATE_TEST_SUITE_P(Ratios, RedrawIdentityTest, ::testing::Values(1, 2),
                         [](const auto& info) { return "ratio" + std::to_string(info.param); });

}  // namespace
}  // namespace klarion
