// Zoom and saved pictures, driven through a real toy window: the whole window
// scales while the toy keeps computing in twips, and a surface saves what it
// shows as PNG (twice the on-screen resolution) or SVG (vector, same picture).
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QFontDatabase>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "shell/copied_to_clipboard.h"
#include "app/ui/program_fixture.h"
#include "widgets/knob.h"
#include "render/zoom.h"
#include "toys/fundamental_power_flow/ui/fundamental_power_flow_window.h"

namespace klarion {
namespace {

const QString kLectureHallWindow = QStringLiteral("frmFundamentalPowerFlow");

class LectureHallTest : public ::testing::Test {
 protected:
  void SetUp() override {
    uitest::StartOnce();
    uitest::Discard(kLectureHallWindow);
    w = Windows::get<FundamentalPowerFlowWindow>(kLectureHallWindow);
    ASSERT_NE(uitest::ShowAndWait(kLectureHallWindow), nullptr);
    graphs = w->graphs();
  }
  void TearDown() override {
    Zoom::set(1.0);
    uitest::HideAll();
  }
  FundamentalPowerFlowWindow* w = nullptr;
  Surface* graphs = nullptr;
};

// Mean colour of each cell of a coarse grid, as a flat list of RGB triples.
std::vector<int> coarse(const QImage& image, int cols, int rows) {
  const QImage img = image.convertToFormat(QImage::Format_RGB32);
  std::vector<int> out;
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c) {
      long sum[3] = {0, 0, 0}, n = 0;
      for (int y = r * img.height() / rows; y < (r + 1) * img.height() / rows; ++y)
        for (int x = c * img.width() / cols; x < (c + 1) * img.width() / cols; ++x) {
          const QRgb p = img.pixel(x, y);
          sum[0] += qRed(p);
          sum[1] += qGreen(p);
          sum[2] += qBlue(p);
          ++n;
        }
      for (long s : sum) out.push_back(n ? int(s / n) : 0);
    }
  return out;
}

TEST_F(LectureHallTest, ZoomScalesTheWholeWindowButNotTheToysTwips) {
  Knob* knob = w->findChild<Knob*>(QStringLiteral("knobVolts"));
  const QSize surface = graphs->size(), knobSize = knob->size(), window = w->size();
  const QSize image = graphs->image().size();
  const float graphWidth = w->toy().wave.GraphWidth;
  const qreal labelFont = w->findChild<QLabel*>(QStringLiteral("Label1"))->font().pointSizeF();

  Zoom::set(2.0);
  QCoreApplication::processEvents();
  EXPECT_NEAR(graphs->width(), 2 * surface.width(), 1);
  EXPECT_NEAR(knob->width(), 2 * knobSize.width(), 1);
  EXPECT_NEAR(w->width(), 2 * window.width(), 2);
  EXPECT_DOUBLE_EQ(w->findChild<QLabel*>(QStringLiteral("Label1"))->font().pointSizeF(), 2 * labelFont);
  auto* advice = w->findChild<QPushButton*>(QStringLiteral("cmdAdvice"));
  EXPECT_EQ(advice->iconSize(), advice->size());  // the picture grows with its button
  // The surface paints at the zoomed resolution, not a blown-up image.
  w->TimerTick();
  EXPECT_NEAR(graphs->image().width(), 2 * image.width(), 1);
  EXPECT_FLOAT_EQ(w->toy().wave.GraphWidth, graphWidth);

  // A press on the cursor at the zoomed size still grabs it: mouse positions map back to twips.
  const QPoint cursor(int(w->toy().wave.CursorIndex * graphWidth / 256.0 / 15.0 * 2.0), 400);
  QTest::mousePress(graphs, Qt::LeftButton, Qt::NoModifier, cursor);
  EXPECT_TRUE(w->toy().wave.CursorDragging);
  QTest::mouseRelease(graphs, Qt::LeftButton, Qt::NoModifier, cursor);

  // Back to 100 %: everything as before.
  Zoom::set(1.0);
  QCoreApplication::processEvents();
  EXPECT_EQ(graphs->size(), surface);
  EXPECT_EQ(knob->size(), knobSize);
  EXPECT_DOUBLE_EQ(w->findChild<QLabel*>(QStringLiteral("Label1"))->font().pointSizeF(), labelFont);
}

TEST_F(LectureHallTest, ZoomStepsThroughTheLevelsAndSnaps) {
  Zoom::set(1.0);
  const double expected[] = {1.25, 1.5, 2.0, 2.0};
  for (double e : expected) {
    Zoom::stepIn();
    EXPECT_DOUBLE_EQ(Zoom::factor(), e);
  }
  Zoom::stepOut();
  EXPECT_DOUBLE_EQ(Zoom::factor(), 1.5);
  Zoom::set(1.3);  // not a level: the nearest one
  EXPECT_DOUBLE_EQ(Zoom::factor(), 1.25);
  // The choice is kept in the settings.
  Zoom::set(2.0);
  Zoom::load();
  EXPECT_DOUBLE_EQ(Zoom::factor(), 2.0);
}

TEST_F(LectureHallTest, SavedPngAndSvgShowThePictureAsShown) {
  QTemporaryDir dir;
  const QString png = dir.filePath(QStringLiteral("graphs.png"));
  const QString svg = dir.filePath(QStringLiteral("graphs.svg"));
  ASSERT_TRUE(graphs->savePicture(png));
  ASSERT_TRUE(graphs->savePicture(svg));

  const QImage shown = graphs->image();
  const QImage saved(png);
  ASSERT_FALSE(saved.isNull());
  EXPECT_EQ(saved.size(), shown.size() * 2);

  QSvgRenderer renderer(svg);
  ASSERT_TRUE(renderer.isValid());
  QImage raster(shown.size(), QImage::Format_RGB32);
  raster.fill(Qt::magenta);
  {
    QPainter p(&raster);
    renderer.render(&p);
  }
  // Vector elements, not an embedded picture.
  QFile f(svg);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray xml = f.readAll();
  EXPECT_EQ(xml.indexOf("<image"), -1);
  EXPECT_NE(xml.indexOf("Total Watts"), -1);
  // Texts name an installed family, then a generic one, so any viewer shows
  // them in the font the picture was drawn in.
  const QRegularExpression family(QStringLiteral("font-family=\"([^\"]*)\""));
  int named = 0;
  for (const auto& m : family.globalMatch(QString::fromUtf8(xml))) {
    ++named;
    const QStringList list = m.captured(1).split(QStringLiteral(", "));
    ASSERT_EQ(list.size(), 2) << m.captured(0).toStdString();
    EXPECT_TRUE(QFontDatabase::hasFamily(list[0])) << list[0].toStdString();
    EXPECT_TRUE(list[1] == QLatin1String("sans-serif") || list[1] == QLatin1String("serif") ||
                list[1] == QLatin1String("monospace"))
        << list[1].toStdString();
  }
  EXPECT_GT(named, 0);

  const auto a = coarse(shown, 12, 10), b = coarse(raster, 12, 10), c = coarse(saved, 12, 10);
  int far = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    far += std::abs(a[i] - b[i]) > 40;
    EXPECT_LE(std::abs(a[i] - c[i]), 25) << i;
  }
  EXPECT_LE(far, 4);  // texts of a substitute font may differ a little
}

TEST_F(LectureHallTest, SaveThatCannotBeWrittenFailsAndLeavesNoFile) {
  QTemporaryDir dir;
  const QString missing = dir.filePath(QStringLiteral("no/such/folder/graphs.png"));
  QString error;
  EXPECT_FALSE(graphs->savePicture(missing, &error));
  EXPECT_FALSE(error.isEmpty());
  EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files | QDir::NoDotAndDotDot).isEmpty());
}

TEST_F(LectureHallTest, MenuCopyDoesWhatTheDoubleClickDoes) {
  CopiedToClipboard* banner = Windows::copiedToClipboard();
  banner->hide();
  QApplication::clipboard()->clear();
  emit graphs->copyRequested();
  EXPECT_FALSE(QApplication::clipboard()->image().isNull());
  EXPECT_TRUE(banner->isVisible());
  EXPECT_FALSE(w->toy().wave.ForClipboard);
}

}  // namespace
}  // namespace klarion
