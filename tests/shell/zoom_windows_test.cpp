// The zoom, measured on the laid-out windows: every window and every control
// placed in twips scales with it, whether the zoom was set before the window
// showed or while it shows; style metrics and slider scales grow with it; no
// window is larger than its screen; the presentation view fills the screen
// and drags still land under the pointer.
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QProxyStyle>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>
#include <map>
#include <memory>
#include <gtest/gtest.h>

#include "app/ui/program_fixture.h"
#include "render/zoom.h"
#include "shell/builders.h"
#include "shell/presentation.h"
#include "toys/fundamental_power_flow/ui/fundamental_power_flow_window.h"
#include "widgets/slider.h"

namespace klarion {
namespace {

// Windows whose size is not a twips layout of their own: the start-up timer
// and the banner whose size is its flight's.
bool measurable(const QString& name) {
  return name != QLatin1String("frmSplash") && name != QLatin1String("frmThankYou");
}

struct Placed {
  QRect rect;
  int fontPixels;  // 0: shows no caption
  double fit;
};

bool showsCaption(const QWidget* w) {
  if (auto* l = qobject_cast<const QLabel*>(w)) return !l->text().isEmpty();
  return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QGroupBox*>(w);
}

// Every child placed in twips, by object path (parent names and own name).
std::map<QString, Placed> placedChildren(QWidget* window) {
  std::map<QString, Placed> out;
  for (QWidget* w : window->findChildren<QWidget*>()) {
    if (w->isWindow() || Zoom::remembered(w).isNull()) continue;
    QString path = w->objectName();
    for (QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget()) path = p->objectName() + '/' + path;
    out[path] = {w->geometry(), showsCaption(w) ? QFontInfo(w->font()).pixelSize() : 0, Zoom::fontFit(w)};
  }
  return out;
}

class ZoomWindowsTest : public ::testing::Test {
 protected:
  void SetUp() override { uitest::StartOnce(); }
  void TearDown() override {
    Zoom::set(1.0);
    uitest::HideAll();
  }
};

void expectScaled(const QString& window, const std::map<QString, Placed>& at100, const std::map<QString, Placed>& now,
                  double zoom) {
  for (const auto& [path, was] : at100) {
    auto it = now.find(path);
    if (it == now.end()) continue;  // a window that rebuilds a control under another name
    const QRect r = it->second.rect;
    const std::string where = window.toStdString() + "/" + path.toStdString();
    EXPECT_NEAR(r.x(), was.rect.x() * zoom, 2) << where;
    EXPECT_NEAR(r.y(), was.rect.y() * zoom, 2) << where;
    EXPECT_NEAR(r.width(), was.rect.width() * zoom, 2) << where;
    EXPECT_NEAR(r.height(), was.rect.height() * zoom, 2) << where;
    // A caption that had to shrink to fit may fit differently at another size.
    if (was.fontPixels > 0 && was.fit == 1.0 && it->second.fit == 1.0)
      EXPECT_NEAR(it->second.fontPixels, was.fontPixels * zoom, 1 + was.fontPixels * zoom * 0.08) << where;
  }
}

TEST_F(ZoomWindowsTest, EveryWindowScalesWhetherZoomedBeforeOrWhileShown) {
  for (const QString& name : Windows::knownNames()) {
    if (!measurable(name)) continue;
    SCOPED_TRACE(name.toStdString());
    uitest::HideAll();
    Zoom::set(1.0);
    uitest::Discard(name);
    Form* w = uitest::ShowAndWait(name);
    ASSERT_NE(w, nullptr);
    const QSize size100 = w->size();
    const std::map<QString, Placed> at100 = placedChildren(w);
    for (double zoom : {1.25, 1.5, 2.0}) {
      SCOPED_TRACE(zoom);
      // While shown.
      Zoom::set(zoom);
      QCoreApplication::processEvents();
      w = Windows::existing(name);
      ASSERT_NE(w, nullptr);
      // The index window's menu bar is as high as its font at the zoom.
      EXPECT_NEAR(w->width(), size100.width() * zoom, 2 + 2 * zoom);
      EXPECT_NEAR(w->height(), size100.height() * zoom, 2 + 2 * zoom);
      expectScaled(name, at100, placedChildren(w), zoom);
      // Pictures are drawn anew for their new size, not kept from the old one.
      for (QLabel* l : w->findChildren<QLabel*>())
        if (dynamic_cast<build::PictureBox*>(l) && l->isVisibleTo(w))
          EXPECT_EQ(l->pixmap().deviceIndependentSize().toSize(), l->size()) << l->objectName().toStdString();
      // Before showing: a new window at this zoom.
      uitest::HideAll();
      uitest::Discard(name);
      w = uitest::ShowAndWait(name);
      ASSERT_NE(w, nullptr);
      // The index window's menu bar is as high as its font at the zoom.
      EXPECT_NEAR(w->width(), size100.width() * zoom, 2 + 2 * zoom);
      EXPECT_NEAR(w->height(), size100.height() * zoom, 2 + 2 * zoom);
      expectScaled(name, at100, placedChildren(w), zoom);
      Zoom::set(1.0);
      QCoreApplication::processEvents();
      w = Windows::existing(name);
    }
    // And back: the 100 % window again.
    EXPECT_EQ(w->size(), size100);
    expectScaled(name, at100, placedChildren(w), 1.0);
  }
}

// Check boxes and option buttons draw their indicators at the zoom, compared
// with the platform style's own size.
TEST_F(ZoomWindowsTest, IndicatorsGrowWithTheZoom) {
  auto* zoomed = qobject_cast<QProxyStyle*>(QApplication::style());
  ASSERT_NE(zoomed, nullptr);
  const std::unique_ptr<QStyle> plain(QStyleFactory::create(zoomed->baseStyle()->name()));
  ASSERT_NE(plain, nullptr);
  const int check = plain->pixelMetric(QStyle::PM_IndicatorWidth);
  const int option = plain->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth);
  int seen = 0;
  for (const ToyRow& row : Toys()) {
    Form* w = uitest::ShowAndWait(QString::fromLatin1(row.window));
    ASSERT_NE(w, nullptr);
    for (double zoom : {1.0, 2.0}) {
      Zoom::set(zoom);
      for (QCheckBox* b : w->findChildren<QCheckBox*>()) {
        ++seen;
        EXPECT_EQ(b->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, b), qRound(check * zoom))
            << row.window << " " << b->objectName().toStdString();
      }
      for (QRadioButton* b : w->findChildren<QRadioButton*>()) {
        ++seen;
        EXPECT_EQ(b->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, b), qRound(option * zoom))
            << row.window << " " << b->objectName().toStdString();
      }
    }
    Zoom::set(1.0);
    uitest::HideAll();
  }
  EXPECT_GT(seen, 0);
}

// Every slider of every toy shows the same scale numbers at 200 % as at 100 %,
// twice as high, and whole (inside the slider) at every zoom.
TEST_F(ZoomWindowsTest, SliderScalesShowTheSameNumbersTwiceAsLarge) {
  for (const ToyRow& row : Toys()) {
    Form* w = uitest::ShowAndWait(QString::fromLatin1(row.window));
    ASSERT_NE(w, nullptr);
    for (Slider* s : w->findChildren<Slider*>()) {
      const std::string where = std::string(row.window) + " " + s->objectName().toStdString();
      Zoom::set(1.0);
      const QList<QRectF> small = s->tickLabelRects();
      for (double zoom : {1.0, 1.25, 1.5, 2.0}) {
        Zoom::set(zoom);
        const QList<QRectF> labels = s->tickLabelRects();
        EXPECT_EQ(labels.size(), small.size()) << where << " at " << zoom;
        for (const QRectF& ink : labels)
          EXPECT_TRUE(QRectF(s->rect()).contains(ink))
              << where << " at " << zoom << ": number at " << ink.x() << "," << ink.y() << " " << ink.width() << "x"
              << ink.height() << " outside " << s->width() << "x" << s->height();
      }
      Zoom::set(1.0);
      const int font100 = QFontInfo(s->font()).pixelSize();
      Zoom::set(2.0);
      const QList<QRectF> large = s->tickLabelRects();
      SCOPED_TRACE("font " + std::to_string(font100) + " px, at 200 % " + std::to_string(QFontInfo(s->font()).pixelSize()));
      ASSERT_EQ(large.size(), small.size()) << where;
      for (int i = 0; i < small.size(); ++i) {
        EXPECT_NEAR(large[i].height(), 2 * small[i].height(), 2.5) << where << " label " << i;
        EXPECT_NEAR(large[i].center().x(), 2 * small[i].center().x(), 3) << where << " label " << i;
      }
    }
    Zoom::set(1.0);
    uitest::HideAll();
  }
}

TEST(ZoomFitTest, AWindowTooLargeForItsScreenTakesTheLargestZoomThatFits) {
  const QSizeF toy(816, 585);  // a toy window at 100 %
  const QMargins frame(1, 29, 1, 1);
  const QRect fullHd(0, 0, 1920, 1040);
  struct Case {
    double chosen;
    QRect area;
    double expected;
  } cases[] = {
      {1.0, fullHd, 1.0},                          // fits
      {1.5, fullHd, 1.5},                          // fits
      {2.0, fullHd, 1.72},                         // 1010 / 585 = 1.726…, in whole percent
      {2.0, QRect(0, 0, 3840, 2100), 2.0},         // a larger screen: the chosen zoom back
      {2.0, QRect(0, 0, 1280, 1024), 1.56},        // the width limits: 1278 / 816
      {1.25, QRect(0, 0, 640, 480), 1.0},          // never under the lowest level
  };
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(Zoom::fitted(c.chosen, toy, frame, c.area), c.expected) << c.chosen << " " << c.area.width();
}

// Under a real X server: a window at 200 % on a 1920 x 1080 screen is shown
// smaller, all of it on the screen; at 100 % it has the chosen zoom.
TEST_F(ZoomWindowsTest, OnX11NoWindowIsLargerThanItsScreen) {
  if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "needs an X server";
  QScreen* screen = QGuiApplication::primaryScreen();
  ASSERT_NE(screen, nullptr);
  const QRect area = screen->availableGeometry();
  for (const QString& name : Windows::knownNames()) {
    if (!measurable(name)) continue;
    SCOPED_TRACE(name.toStdString());
    for (double zoom : {2.0, 1.0}) {
      Zoom::set(zoom);
      uitest::Discard(name);
      Form* w = uitest::ShowAndWait(name);
      ASSERT_NE(w, nullptr);
      QCoreApplication::processEvents();
      const QRect frame = w->frameGeometry();
      EXPECT_LE(frame.width(), area.width()) << zoom;
      EXPECT_LE(frame.height(), area.height()) << zoom;
      EXPECT_TRUE(area.contains(w->geometry())) << zoom;
      if (zoom == 1.0) EXPECT_FALSE(Zoom::isFitted(w));
      if (Zoom::isFitted(w)) EXPECT_LT(Zoom::factorOf(w), zoom);
      w->hide();
    }
  }
}

// A drag on the waveform cursor lands where the pointer is, at 150 % and in
// the presentation view, which fills the screen with the whole window.
TEST_F(ZoomWindowsTest, DragsLandUnderThePointerZoomedAndPresented) {
  const QString name = QStringLiteral("frmFundamentalPowerFlow");
  uitest::Discard(name);
  auto* w = Windows::get<FundamentalPowerFlowWindow>(name);
  ASSERT_NE(uitest::ShowAndWait(name), nullptr);
  const QSize size100 = w->size();
  const std::map<QString, Placed> at100 = placedChildren(w);
  for (bool present : {false, true}) {
    SCOPED_TRACE(present ? "presented" : "at 150 %");
    Zoom::set(present ? 1.0 : 1.5);
    if (present) {
      Presentation::toggle(w);
      QCoreApplication::processEvents();
      ASSERT_TRUE(Zoom::isPresenting(w));
      const QRect screen = w->screen()->geometry();
      const double f = Zoom::factorOf(w);
      // As large as the screen allows, with a border of 1 to 3 % on the tighter side.
      const double fill = f * std::max(size100.width() / double(screen.width()), size100.height() / double(screen.height()));
      EXPECT_GE(fill, 0.94);
      EXPECT_LE(fill, 0.98);
      // Centred: the same room on both sides of the content.
      Surface* g = w->graphs();
      const QRect content(QPoint(0, 0), QSize(qRound(size100.width() * f), qRound(size100.height() * f)));
      const QPoint origin = g->mapTo(w, QPoint(0, 0)) - QPoint(qRound(g->property("klarionTwips").toRect().left() * f / 15),
                                                                 qRound(g->property("klarionTwips").toRect().top() * f / 15));
      EXPECT_NEAR(origin.x(), (screen.width() - content.width()) / 2, 2);
      EXPECT_NEAR(origin.y(), (screen.height() - content.height()) / 2, 2);
      // Every control keeps its place in the content (captions fitted anew included).
      for (const auto& [path, was] : placedChildren(w)) {
        const QRect expected = at100.at(path).rect;
        const QPoint shift = path.contains(QLatin1Char('/')) ? QPoint() : origin;
        EXPECT_NEAR(was.rect.x(), expected.x() * f + shift.x(), 2) << path.toStdString();
        EXPECT_NEAR(was.rect.y(), expected.y() * f + shift.y(), 2) << path.toStdString();
        EXPECT_NEAR(was.rect.width(), expected.width() * f, 2) << path.toStdString();
      }
    }
    const double f = Zoom::factorOf(w);
    Surface* graphs = w->graphs();
    auto& wave = w->toy().wave;
    const double twipsPerPixel = 15.0 / f;
    const QPoint cursor(int(wave.CursorIndex * wave.GraphWidth / 256.0 / twipsPerPixel), graphs->height() / 2);
    QTest::mousePress(graphs, Qt::LeftButton, Qt::NoModifier, cursor);
    EXPECT_TRUE(wave.CursorDragging);
    const QPoint to = cursor + QPoint(40, 0);
    QTest::mouseMove(graphs, to);
    QTest::mouseRelease(graphs, Qt::LeftButton, Qt::NoModifier, to);
    EXPECT_NEAR(wave.CursorIndex, to.x() * twipsPerPixel * 256.0 / wave.GraphWidth, 1.5);
    if (present) {
      Presentation::toggle(w);
      QCoreApplication::processEvents();
      EXPECT_FALSE(Zoom::isPresenting(w));
      EXPECT_EQ(w->size(), size100);
    }
  }
}

}  // namespace
}  // namespace klarion
