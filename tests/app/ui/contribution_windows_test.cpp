// The contribution window (clipboard text, printing, the check box and its
// buttons) and the "Thank you!" banner it plays over the index window.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "render/zoom.h"
#include "shell/copied_to_clipboard.h"
#include "shell/layout_report.h"
#include "app/ui/beg_window.h"
#include "app/ui/printing.h"
#include "app/ui/program_fixture.h"
#include "app/ui/thank_you_window.h"

#include "qstring_printer.h"

namespace klarion {
namespace {

class ContributionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    uitest::StartOnce();
    beg = Windows::get<BegWindow>(QStringLiteral("frmBeg"));
    banner = Windows::get<ThankYouWindow>(QStringLiteral("frmThankYou"));
    ASSERT_NE(beg, nullptr);
    ASSERT_NE(banner, nullptr);
    // The banner's own timer would race the ticks the tests give it.
    banner->setTimerEnabled(false);
    check()->setChecked(false);
    beg->show();
  }
  void TearDown() override {
    check()->setChecked(false);
    banner->setTimerEnabled(true);
    Printing::SetPdfTarget({});
    uitest::HideAll();
    Windows::index()->hide();
  }
  template <class T>
  T* control(const char* name) {
    T* c = beg->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(c, nullptr) << name;
    return c;
  }
  QCheckBox* check() { return beg->findChild<QCheckBox*>(QStringLiteral("Check2")); }
  // Ticks the banner until it hides itself; returns the number of ticks.
  int flyToTheEnd() {
    int ticks = 0;
    while (banner->isVisible() && ticks < 5000) {
      banner->Tick();
      ++ticks;
    }
    return ticks;
  }

  BegWindow* beg = nullptr;
  ThankYouWindow* banner = nullptr;
};

TEST_F(ContributionTest, CopyPutsTheSevenLineDetailsOnTheClipboardAndShowsTheBanner) {
  QApplication::clipboard()->setText(QStringLiteral("something else"));
  control<QPushButton>("cmdCopy")->click();
  const QString text = QApplication::clipboard()->text();
  EXPECT_EQ(text, BegWindow::ClipboardText());
  const QStringList lines = text.split(QStringLiteral("\r\n"));
  ASSERT_EQ(lines.size(), 7) << text.toStdString();
  EXPECT_EQ(lines[0], control<QLabel>("Label2")->text());
  EXPECT_TRUE(control<QLabel>("Label3")->text().endsWith(QLatin1String("  ") + lines[1]));
  EXPECT_EQ(lines[2], QString());
  EXPECT_EQ(lines[3], QStringLiteral("Dorvan"));
  EXPECT_EQ(lines[4], control<QLabel>("Label6")->text());
  EXPECT_EQ(lines[5], control<QLabel>("Label7")->text());
  EXPECT_EQ(lines[6], QStringLiteral(" "));
  EXPECT_FALSE(text.endsWith(QLatin1Char('\n')));
  EXPECT_FALSE(text.contains(QRegularExpression(QStringLiteral("[^\r]\n"))));  // every line end is CR LF
  EXPECT_TRUE(text.contains(QLatin1String("example.org")));
  EXPECT_TRUE(Windows::copiedToClipboard()->isVisible());
  EXPECT_TRUE(beg->isVisible());
}

TEST_F(ContributionTest, PrintWritesThePageWithoutWaitingForAnyone) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // A target set (tests) and the offscreen platform's own default alike print at once.
  const QString target = dir.filePath(QStringLiteral("page.pdf"));
  Printing::SetPdfTarget(target);
  control<QPushButton>("cmdPrint")->click();
  Printing::SetPdfTarget({});
  QStringList written{target};
  // Without a target, a platform with a screen asks the user in the print dialog.
  const QString fallback = Printing::PdfPathFor(beg);
  if (QGuiApplication::platformName() == QLatin1String("offscreen")) {
    QFile::remove(fallback);
    control<QPushButton>("cmdPrint")->click();
    written << fallback;
  }
  for (const QString& path : written) {
    SCOPED_TRACE(path.toStdString());
    QFile pdf(path);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.read(5) == "%PDF-");
    EXPECT_GT(pdf.size(), 2000);  // the page carries the window's image
  }
  QFile::remove(fallback);
  EXPECT_TRUE(beg->isVisible());
}

TEST_F(ContributionTest, TickingTheBoxClosesTheWindowAndPlaysTheBannerOkReplaysIt) {
  // OK with the box unticked only closes the window.
  control<QPushButton>("cmdOK")->click();
  EXPECT_FALSE(beg->isVisible());
  EXPECT_FALSE(banner->isVisible());

  // Ticking plays the banner at once, captioned in the current language.
  beg->show();
  QTest::mouseClick(check(), Qt::LeftButton, {}, QPoint(6, check()->height() / 2));
  EXPECT_TRUE(check()->isChecked());
  EXPECT_FALSE(beg->isVisible());
  EXPECT_TRUE(banner->isVisible());
  EXPECT_TRUE(banner->banner().Growing);
  EXPECT_EQ(banner->findChild<QLabel*>(QStringLiteral("Label1"))->text(),
            QString::fromStdString(i18n::Translate("Thank you!")));
  flyToTheEnd();
  EXPECT_FALSE(banner->isVisible());

  // The tick stays, so every later OK plays the banner again.
  for (int round = 0; round < 2; ++round) {
    beg->show();
    control<QPushButton>("cmdOK")->click();
    EXPECT_FALSE(beg->isVisible());
    EXPECT_TRUE(banner->isVisible()) << round;
    flyToTheEnd();
  }

  // Unticking does nothing but untick.
  beg->show();
  check()->click();
  EXPECT_FALSE(check()->isChecked());
  EXPECT_TRUE(beg->isVisible());
  EXPECT_FALSE(banner->isVisible());
}

// Grown to its full size the banner is 5985 x 990 twips at the zoom (its last
// step may overshoot by a pixel or two), and its caption fits inside it.
TEST_F(ContributionTest, TheGrownBannerFollowsTheZoomAndItsCaptionFits) {
  for (const double zoom : {1.0, 2.0}) {
    Zoom::set(zoom);
    banner->show();
    for (int i = 0; i < 5000 && banner->banner().Growing; ++i) banner->Tick();
    EXPECT_NEAR(banner->width(), 5985 / 15.0 * zoom, 2 * zoom) << zoom;
    EXPECT_NEAR(banner->height(), 990 / 15.0 * zoom, 2 * zoom) << zoom;
    const auto c = layout::captionOf(banner->findChild<QLabel*>(QStringLiteral("Label1")));
    ASSERT_TRUE(c);
    EXPECT_FALSE(c->clipped) << zoom;
    EXPECT_TRUE(QRect(QPoint(0, 0), banner->size()).contains(
        banner->findChild<QLabel*>(QStringLiteral("Label1"))->geometry()))
        << zoom;
    flyToTheEnd();
  }
  Zoom::set(1.0);
}

TEST_F(ContributionTest, AboutHidesTheWindowWhichHasNoCloseBox) {
  EXPECT_FALSE(beg->windowFlags() & Qt::WindowCloseButtonHint);
  EXPECT_FALSE(beg->close());
  uitest::FlushDeletes();
  EXPECT_EQ(Windows::existing(QStringLiteral("frmBeg")), beg);
  EXPECT_TRUE(beg->isVisible());
  EXPECT_TRUE(control<QPushButton>("cmdOK")->isDefault());
  control<QPushButton>("cmdAbout")->click();
  EXPECT_FALSE(beg->isVisible());
  EXPECT_TRUE(Windows::existing(QStringLiteral("frmAbout"))->isVisible());
}

TEST_F(ContributionTest, BannerGrowsAtTheIndexWindowBouncesDownAndShrinksAway) {
  IndexWindow* index = Windows::index();
  index->show();
  const QRect frame = index->frameGeometry();
  banner->show();
  // Starts 800 twips in from the index window's left, level with its top, with no size.
  EXPECT_EQ(banner->banner().PosX, float(frame.x() * kTwipsPerPixel + 800));
  EXPECT_EQ(banner->banner().PosY, float(frame.y() * kTwipsPerPixel));
  QSize largest;
  int lowestBottom = 0;
  int ticks = 0;
  while (banner->isVisible() && ticks < 5000) {
    banner->Tick();
    ++ticks;
    largest = largest.expandedTo(banner->size());
    if (banner->isVisible()) lowestBottom = std::max(lowestBottom, banner->geometry().bottom());
  }
  EXPECT_FALSE(banner->isVisible());
  EXPECT_GE(largest.width(), twipsToPixels(6000));
  EXPECT_GE(largest.height(), twipsToPixels(1000));
  // Down to the index window's bottom, not past it.
  EXPECT_GT(lowestBottom, frame.bottom() - twipsToPixels(40));
  EXPECT_LE(lowestBottom, frame.bottom() + twipsToPixels(20));
}

// Between flights the banner's timer does not wake the program.
TEST_F(ContributionTest, BannerTimerRunsOnlyDuringAFlight) {
  Windows::index()->show();
  banner->setTimerEnabled(true);
  EXPECT_FALSE(banner->timer()->isActive());
  banner->show();
  EXPECT_TRUE(banner->timer()->isActive());
  flyToTheEnd();
  EXPECT_FALSE(banner->isVisible());
  EXPECT_FALSE(banner->timer()->isActive());
  banner->setTimerEnabled(false);
  banner->show();
  EXPECT_FALSE(banner->timer()->isActive());
  flyToTheEnd();
}

TEST_F(ContributionTest, BannerFinishesWithTheIndexWindowMinimisedOrOffScreen) {
  IndexWindow* index = Windows::index();
  const QPoint home = index->pos();
  index->show();
  for (int way = 0; way < 2; ++way) {
    SCOPED_TRACE(way == 0 ? "minimised" : "off-screen");
    if (way == 0) index->showMinimized();
    else {
      index->showNormal();
      index->move(-5000, -4000);
    }
    banner->show();
    EXPECT_LT(flyToTheEnd(), 5000);
    EXPECT_FALSE(banner->isVisible());
  }
  index->move(home);
}

TEST_F(ContributionTest, IndexMenusAndInformationWindowsOpenTheRealWindows) {
  IndexWindow* index = Windows::index();
  const struct {
    const char* from;
    const char* control;
    const char* opens;
  } paths[] = {
      {"frmIndex", "mnuSendContribution", "frmBeg"},
      {"frmIndex", "mnuAboutKlarion", "frmAbout"},
      {"frmThanks", "cmdContribute", "frmBeg"},
      {"frmAbout", "cmdContribution", "frmBeg"},
  };
  for (const auto& p : paths) {
    SCOPED_TRACE(std::string(p.from) + "." + p.control);
    uitest::HideAll();
    Form* from = Windows::get(QString::fromLatin1(p.from));
    from->show();
    if (auto* item = index->findChild<QAction*>(QString::fromLatin1(p.control))) item->trigger();
    else from->findChild<QPushButton*>(QString::fromLatin1(p.control))->click();
    Form* opened = Windows::existing(QString::fromLatin1(p.opens));
    ASSERT_NE(opened, nullptr);
    EXPECT_TRUE(opened->isVisible());
    EXPECT_TRUE(qobject_cast<BegWindow*>(opened) || QLatin1String(p.opens) != QLatin1String("frmBeg"));
  }
}

}  // namespace
}  // namespace klarion
