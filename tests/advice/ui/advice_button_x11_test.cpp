// The advice button over a toy's drawing, as a real X server shows it: the
// drawings paint straight into their own X windows, and the round picture
// must stay on top of them, uncovered again after another window lay over
// it, at every zoom (fractional ones too).
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

#include "app/ui/program_fixture.h"
#include "render/zoom.h"

namespace klarion {
namespace {

QImage onScreen(const QRect& r) {
  QTest::qWait(60);
  return QGuiApplication::primaryScreen()->grabWindow(0, r.x(), r.y(), r.width(), r.height()).toImage().convertToFormat(
      QImage::Format_RGB32);
}

TEST(AdviceButtonX11Test, OnX11TheButtonStaysOverItsDrawingCoveredUncoveredAndZoomed) {
  if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "needs an X server";
  uitest::StartOnce();
  for (double zoom : {1.0, 1.25, 2.0}) {
    Zoom::set(zoom);
    for (const ToyRow& toy : Toys()) {
      SCOPED_TRACE(std::string(toy.window) + " at " + std::to_string(zoom));
      uitest::HideAll();
      Form* w = uitest::ShowAndWait(QString::fromLatin1(toy.window));
      ASSERT_NE(w, nullptr);
      w->raise();
      auto* advice = w->findChild<QPushButton*>(QStringLiteral("cmdAdvice"));
      ASSERT_NE(advice, nullptr);
      QCoreApplication::processEvents();
      const QRect at(advice->mapToGlobal(QPoint(0, 0)), advice->size());
      const QImage with = onScreen(at);

      // Another window over it, then gone: the same picture comes back.
      QWidget cover(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
      cover.setAutoFillBackground(true);
      QPalette p = cover.palette();
      p.setColor(QPalette::Window, Qt::magenta);
      cover.setPalette(p);
      cover.setGeometry(at.adjusted(-30, -30, 30, 30));
      cover.show();
      ASSERT_TRUE(QTest::qWaitForWindowExposed(&cover));
      EXPECT_EQ(onScreen(at).pixelColor(at.width() / 2, at.height() / 2), QColor(Qt::magenta));
      cover.hide();
      QCoreApplication::processEvents();
      EXPECT_EQ(onScreen(at), with);

      // Without the button, the drawing under it: the corners are the drawing's.
      advice->hide();
      QCoreApplication::processEvents();
      const QImage without = onScreen(at);
      advice->show();
      const int W = with.width() - 1, H = with.height() - 1;
      for (const QPoint& e : {QPoint(0, 0), QPoint(W, 0), QPoint(0, H), QPoint(W, H)})
        EXPECT_EQ(with.pixelColor(e), without.pixelColor(e)) << e.x() << "," << e.y();
      EXPECT_NE(with, without);  // the round picture is there
    }
  }
  Zoom::set(1.0);
  uitest::HideAll();
}

}  // namespace
}  // namespace klarion
