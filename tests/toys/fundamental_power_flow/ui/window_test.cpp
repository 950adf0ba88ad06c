// The fundamental power flow window's wiring: controls to the toy and back to
// the displays, labels and surfaces; the cursor and triangle drags through
// real mouse events; Copy, the banner and the advice button; closing mid-drag.
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "shell/copied_to_clipboard.h"
#include "app/ui/program_fixture.h"
#include "widgets/knob.h"
#include "widgets/seven_segment_display.h"
#include "widgets/slider.h"
#include "toys/fundamental_power_flow/ui/fundamental_power_flow_window.h"

namespace klarion {
namespace {

const QString kFundamentalPowerFlowWindow = QStringLiteral("frmFundamentalPowerFlow");
constexpr double kTwipsPerPixel = 15.0;

QPoint pixelOf(double xTwips, double yTwips) {
  return QPoint(int(std::lround(xTwips / kTwipsPerPixel)), int(std::lround(yTwips / kTwipsPerPixel)));
}

class FpfWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    w = uitest::OpenFresh<FundamentalPowerFlowWindow>(kFundamentalPowerFlowWindow);
    ASSERT_NE(w, nullptr);
    bind();
    QApplication::clipboard()->clear();
  }
  void TearDown() override {
    uitest::ReleaseAndHideAll();
  }

  void bind() {
    graphs = w->findChild<Surface*>(QStringLiteral("pctGraphs"));
    triangle = w->findChild<Surface*>(QStringLiteral("pctTriangle"));
    knobVolts = w->findChild<Knob*>(QStringLiteral("knobVolts"));
    knobCurrent = w->findChild<Knob*>(QStringLiteral("knobCurrent"));
    sldrPhase = w->findChild<Slider*>(QStringLiteral("sldrPhase(1)"));
    meterRMSVolts = w->findChild<SevenSegmentDisplay*>(QStringLiteral("meterRMSVolts"));
    meterRMSAmps = w->findChild<SevenSegmentDisplay*>(QStringLiteral("meterRMSAmps"));
    lblRelativeAngle = w->findChild<QLabel*>(QStringLiteral("lblRelativeAngle"));
    lblCosine = w->findChild<QLabel*>(QStringLiteral("lblCosine"));
    ASSERT_TRUE(graphs && triangle && knobVolts && knobCurrent && sldrPhase && meterRMSVolts && meterRMSAmps &&
                lblRelativeAngle && lblCosine);
    ASSERT_NE(graphs->record(), nullptr);
  }

  static std::vector<std::string> texts(const Surface* s) { return s->record()->texts(); }
  static bool has(const Surface* s, const std::string& text) {
    const auto t = texts(s);
    return std::find(t.begin(), t.end(), text) != t.end();
  }
  fpf::FundamentalPowerFlow& toy() { return w->toy(); }
  // The tip of the volt-amps vector in pixels of pctTriangle.
  QPoint tipPixel() { return pixelOf(toy().TriangleTipX, toy().TriangleTipY); }
  // The cursor's sample in pixels of pctGraphs.
  QPoint cursorPixel() {
    return pixelOf(toy().wave.CursorIndex * toy().wave.GraphWidth / 256.0, 3000);
  }

  FundamentalPowerFlowWindow* w = nullptr;
  Surface* graphs = nullptr;
  Surface* triangle = nullptr;
  Knob* knobVolts = nullptr;
  Knob* knobCurrent = nullptr;
  Slider* sldrPhase = nullptr;
  SevenSegmentDisplay* meterRMSVolts = nullptr;
  SevenSegmentDisplay* meterRMSAmps = nullptr;
  QLabel* lblRelativeAngle = nullptr;
  QLabel* lblCosine = nullptr;
};

// ---- Controls -> toy -> displays, labels, surfaces -------------------------

TEST_F(FpfWindowTest, ControlPositionsReachMetersLabelsAndBothSurfaces) {
  struct Case {
    double kv, ki, phi;
    const char* volts;  // meter texts
    const char* amps;
    const char* angle;
    const char* cosine;
    const char* ampsReadout;
    const char* total;
    const char* voltAmps;  // power triangle
  };
  const Case cases[] = {
      {1.0, 0.8, 0.3, "230", "0.99", "Amps phase angle = 17 degrees.", "The cosine of 17 =  0.96.", "A-0.65",
       "Total Watts = 217W", "228 Volt-Amps"},
      {0.5, 0.8, 0.3, "115", "0.99", "Amps phase angle = 17 degrees.", "The cosine of 17 =  0.96.", "A-0.65",
       "Total Watts = 109W", "114 Volt-Amps"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.angle);
    SCOPED_TRACE(c.total);
    // Back to the load settings first, so that every setting below is a change.
    knobVolts->setPosition(1.0);
    knobCurrent->setPosition(0.8);
    sldrPhase->setPosition(0.3);
    knobVolts->setPosition(c.kv);
    knobCurrent->setPosition(c.ki);
    sldrPhase->setPosition(c.phi);
    EXPECT_EQ(meterRMSVolts->displayText(), QString::fromLatin1(c.volts));
    EXPECT_EQ(meterRMSAmps->displayText(), QString::fromLatin1(c.amps));
    EXPECT_EQ(lblRelativeAngle->text(), QString::fromLatin1(c.angle));
    EXPECT_EQ(lblCosine->text(), QString::fromLatin1(c.cosine));
    EXPECT_TRUE(has(graphs, c.ampsReadout));
    EXPECT_TRUE(has(graphs, c.total));
    EXPECT_TRUE(has(triangle, c.voltAmps));
  }
}

TEST_F(FpfWindowTest, LoadValuesAreShown) {
  EXPECT_NEAR(meterRMSVolts->value(), 229.8, 0.05);
  EXPECT_NEAR(meterRMSAmps->value(), 0.99, 0.005);
  EXPECT_EQ(lblRelativeAngle->text(), QStringLiteral("Amps phase angle = 17 degrees."));
  EXPECT_TRUE(has(graphs, "Positive Watts = 218W"));
  EXPECT_TRUE(has(graphs, "Negative Watts = 1W"));
  EXPECT_TRUE(has(graphs, "Total Watts = 217W"));
  EXPECT_TRUE(has(triangle, "67 VAR"));
  EXPECT_TRUE(has(triangle, "    Grab me!    "));
  EXPECT_EQ(w->windowTitle(), QStringLiteral("Fundamental Power Flow Klarion  2.1.0"));
}

TEST_F(FpfWindowTest, KeysOnTheControlsRecalculate) {
  knobCurrent->setFocus();
  QTest::keyClick(knobCurrent, Qt::Key_Up);  // a fiftieth of 0 ... 1.2, rounded: 0.02
  EXPECT_NEAR(knobCurrent->position(), 0.82, 1e-9);
  EXPECT_NEAR(meterRMSAmps->value(), 0.99 * 0.82 / 0.8, 0.005);
  EXPECT_FALSE(has(triangle, "228 Volt-Amps"));
  EXPECT_NEAR(toy().cycle.VoltAmps, 227.5 * 0.82 / 0.8, 1.0);

  sldrPhase->setFocus();
  for (int i = 0; i < 3; ++i) QTest::keyClick(sldrPhase, Qt::Key_Left);  // 0.3 down to 0 in steps of 0.1
  EXPECT_NEAR(sldrPhase->position(), 0.0, 1e-9);
  EXPECT_EQ(lblRelativeAngle->text(), QStringLiteral("Amps phase angle = 0 degrees."));
}

// The sweep index after n redraws.
int advanced(int sweep, int n) {
  auto s = static_cast<std::int16_t>(sweep);
  for (int i = 0; i < n; ++i) AdvanceSweep(s);
  return s;
}

TEST_F(FpfWindowTest, TickAnimatesTheSweepOnlyOverTheSameSamples) {
  const int sweep = toy().wave.SweepIndex;
  const int triangleRefreshes = triangle->record()->refreshCount;
  const int graphsRefreshes = graphs->record()->refreshCount;
  w->TimerTick();
  EXPECT_EQ(toy().wave.SweepIndex, advanced(sweep, 1));
  EXPECT_EQ(graphs->record()->refreshCount, graphsRefreshes + 1);
  EXPECT_EQ(triangle->record()->refreshCount, triangleRefreshes);
}

// ---- Cursor drag on pctGraphs -----------------------------------------------

TEST_F(FpfWindowTest, CursorFollowsADragAndStopsAtBothEnds) {
  ASSERT_EQ(toy().wave.CursorIndex, 160);
  const QPoint start = cursorPixel();
  QTest::mousePress(graphs, Qt::LeftButton, Qt::NoModifier, start);
  EXPECT_TRUE(toy().wave.CursorDragging);

  struct Step {
    int xPixel;
    int index;
  };
  const float gw = toy().wave.GraphWidth;
  const Step steps[] = {
      {100, int(std::nearbyint(100 * 15 * 256.0 / gw))},
      {-40, 1},    // past the left edge
      {0, 1},
      {900, 256},  // past the right edge
      {start.x(), int(std::nearbyint(start.x() * 15 * 256.0 / gw))},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.xPixel);
    const int refreshes = graphs->record()->refreshCount;
    QTest::mouseMove(graphs, QPoint(s.xPixel, 200));
    EXPECT_EQ(toy().wave.CursorIndex, s.index);
    EXPECT_GT(graphs->record()->refreshCount, refreshes);
    // The marker sits on the cursor's sample of every panel.
    const float x = toy().wave.GraphWidth / 98 + (s.index / 256.0f) * toy().wave.GraphWidth;
    EXPECT_NEAR(toy().wave.CursorX[0], x, 0.5);
  }
  // Every move redraws, even when the index stays.
  const int refreshes = graphs->record()->refreshCount;
  QTest::mouseMove(graphs, QPoint(start.x(), 210));
  EXPECT_GT(graphs->record()->refreshCount, refreshes);

  QTest::mouseRelease(graphs, Qt::LeftButton, Qt::NoModifier, QPoint(start.x(), 210));
  EXPECT_FALSE(toy().wave.CursorDragging);
  const int index = toy().wave.CursorIndex;
  QTest::mouseMove(graphs, QPoint(50, 200));
  EXPECT_EQ(toy().wave.CursorIndex, index);
}

TEST_F(FpfWindowTest, PressFiveSamplesAwayFromTheCursorStartsNoDrag) {
  const float samplePixels = toy().wave.GraphWidth / 256.0f / 15.0f;  // about 2.2 px per sample
  const QPoint far(int(std::lround(165.5 * samplePixels)), 200);       // 5.5 samples to the right
  QTest::mousePress(graphs, Qt::LeftButton, Qt::NoModifier, far);
  EXPECT_FALSE(toy().wave.CursorDragging);
  QTest::mouseMove(graphs, QPoint(20, 200));
  EXPECT_EQ(toy().wave.CursorIndex, 160);
  QTest::mouseRelease(graphs, Qt::LeftButton, Qt::NoModifier, QPoint(20, 200));

  const QPoint near(int(std::lround(163.0 * samplePixels)), 200);  // 3 samples away: a right press drags too
  QTest::mousePress(graphs, Qt::RightButton, Qt::NoModifier, near);
  EXPECT_TRUE(toy().wave.CursorDragging);
  QTest::mouseRelease(graphs, Qt::RightButton, Qt::NoModifier, near);
  EXPECT_FALSE(toy().wave.CursorDragging);
}

// ---- Copy -------------------------------------------------------------------

// Pixels of the faint watermark grey in the band where the watermark title is printed.
int watermarkPixels(const QImage& image) {
  const QImage img = image.convertToFormat(QImage::Format_RGB32);
  const int top = int(0.45 * img.height()), bottom = std::min(img.height(), top + img.height() / 20);
  const int left = int(0.05 * img.width()), right = int(0.55 * img.width());
  int n = 0;
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x)
      if (img.pixel(x, y) == qRgb(24, 24, 24)) ++n;
  return n;
}

TEST_F(FpfWindowTest, CopyButtonAndDoubleClickPutTheGraphOnTheClipboard) {
  for (const bool viaButton : {true, false}) {
    SCOPED_TRACE(viaButton ? "cmdCopy" : "double-click on pctGraphs");
    QClipboard* cb = QApplication::clipboard();
    cb->clear();
    CopiedToClipboard* banner = Windows::copiedToClipboard();
    banner->hide();
    const int sweep = toy().wave.SweepIndex;

    if (viaButton) {
      QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("cmdCopy")), Qt::LeftButton);
    } else {
      QTest::mouseDClick(graphs, Qt::LeftButton, Qt::NoModifier, QPoint(40, 480));
    }

    const QImage copied = cb->image();
    ASSERT_FALSE(copied.isNull());
    EXPECT_EQ(copied.size(), graphs->image().size());
    EXPECT_GT(watermarkPixels(copied), 20);
    // The surface was redrawn without the watermark afterwards.
    EXPECT_FALSE(toy().wave.ForClipboard);
    EXPECT_EQ(watermarkPixels(graphs->image()), 0);
    for (const std::string& t : texts(graphs)) EXPECT_EQ(t.find("Klarion"), std::string::npos) << t;
    EXPECT_EQ(toy().wave.SweepIndex, advanced(sweep, 2));
    EXPECT_TRUE(banner->isVisible());
    EXPECT_TRUE(uitest::Messages().isEmpty());
  }
}

TEST_F(FpfWindowTest, TriangleDoubleClickCopiesTheTriangleAsShown) {
  CopiedToClipboard* banner = Windows::copiedToClipboard();
  banner->hide();
  QTest::mouseDClick(triangle, Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
  const QImage copied = QApplication::clipboard()->image();
  ASSERT_FALSE(copied.isNull());
  // The triangle exactly as it is shown: no watermark, nothing of the graphs.
  EXPECT_EQ(copied.convertToFormat(QImage::Format_RGB32), triangle->image().convertToFormat(QImage::Format_RGB32));
  EXPECT_TRUE(banner->isVisible());
  EXPECT_TRUE(has(triangle, "    Grab me!    "));
  EXPECT_TRUE(uitest::Messages().isEmpty());
}

// ---- Triangle drag ------------------------------------------------------------

TEST_F(FpfWindowTest, DraggingTheTipSetsKnobsAndSliderAndRedraws) {
  const QPoint tip = tipPixel();
  QTest::mousePress(triangle, Qt::LeftButton, Qt::NoModifier, tip);
  ASSERT_TRUE(toy().TriangleDragging);
  EXPECT_FALSE(toy().GrabMeHint);

  const QPoint target(150, 60);
  QTest::mouseMove(triangle, target);
  // The drag arithmetic itself is covered by the core tests; here the controls follow.
  EXPECT_NE(knobCurrent->position(), 0.8);
  EXPECT_GT(sldrPhase->position(), 0.3);
  // Both surfaces and the displays follow; the hint is gone.
  EXPECT_FALSE(has(triangle, "    Grab me!    "));
  EXPECT_FALSE(has(triangle, "228 Volt-Amps"));
  EXPECT_NEAR(meterRMSVolts->value(), 229.8 * knobVolts->position(), 0.5);
  EXPECT_NE(lblRelativeAngle->text(), QStringLiteral("Amps phase angle = 17 degrees."));
  // The tip is under the pointer.
  EXPECT_NEAR(toy().TriangleTipX, target.x() * 15.0, 2);
  EXPECT_NEAR(toy().TriangleTipY, target.y() * 15.0, 2);

  QTest::mouseRelease(triangle, Qt::LeftButton, Qt::NoModifier, target);
  EXPECT_FALSE(toy().TriangleDragging);
  const double kv = knobVolts->position();
  QTest::mouseMove(triangle, QPoint(40, 150));  // no button held: nothing moves
  EXPECT_DOUBLE_EQ(knobVolts->position(), kv);
}

TEST_F(FpfWindowTest, DragPastEveryEdgeIsHeldInsideAndKnobsHoldTheirLimits) {
  const int size = triangle->width();
  const QPoint targets[] = {
      {-60, 70},          {size + 60, 100},      {100, -60},  {90, size + 60},
      {-60, -60},         {size + 60, -60},      {-60, size + 60}, {size + 60, size + 60},
      {size * 2, size / 2},
  };
  QTest::mousePress(triangle, Qt::LeftButton, Qt::NoModifier, tipPixel());
  ASSERT_TRUE(toy().TriangleDragging);
  for (const QPoint& p : targets) {
    SCOPED_TRACE(testing::Message() << p.x() << "," << p.y());
    QTest::mouseMove(triangle, p);
    EXPECT_LE(knobVolts->position(), 1.2);
    EXPECT_LE(knobCurrent->position(), 1.2);
    EXPECT_TRUE(std::isfinite(sldrPhase->position()));
    EXPECT_TRUE(std::isfinite(meterRMSVolts->value()));
  }
  // A far corner asks the voltage knob for more than its range: it holds 1.2.
  QTest::mouseMove(triangle, QPoint(-60, size + 60));
  EXPECT_DOUBLE_EQ(knobVolts->position(), 1.2);
  EXPECT_DOUBLE_EQ(knobCurrent->position(), 1.2);
  QTest::mouseRelease(triangle, Qt::LeftButton, Qt::NoModifier, QPoint(-60, size + 60));
  EXPECT_FALSE(toy().TriangleDragging);
}

TEST_F(FpfWindowTest, PressAwayFromTheTipDragsNothingButRedraws) {
  const QPoint tip = tipPixel();
  const QPoint away(tip.x() - 10, tip.y() + 10);  // about 210 twips from the tip
  QTest::mousePress(triangle, Qt::LeftButton, Qt::NoModifier, away);
  EXPECT_FALSE(toy().TriangleDragging);
  EXPECT_TRUE(toy().GrabMeHint);
  const int refreshes = triangle->record()->refreshCount;
  QTest::mouseMove(triangle, QPoint(60, 60));
  EXPECT_DOUBLE_EQ(knobVolts->position(), 1.0);
  EXPECT_DOUBLE_EQ(knobCurrent->position(), 0.8);
  EXPECT_DOUBLE_EQ(sldrPhase->position(), 0.3);
  EXPECT_GT(triangle->record()->refreshCount, refreshes);
  QTest::mouseRelease(triangle, Qt::LeftButton, Qt::NoModifier, QPoint(60, 60));
}

TEST_F(FpfWindowTest, RightButtonDragGrabsButMovesNothing) {
  QTest::mousePress(triangle, Qt::RightButton, Qt::NoModifier, tipPixel());
  EXPECT_TRUE(toy().TriangleDragging);  // any button grabs
  QTest::mouseMove(triangle, QPoint(40, 40));
  QTest::mouseRelease(triangle, Qt::RightButton, Qt::NoModifier, QPoint(40, 40));
  EXPECT_FALSE(toy().TriangleDragging);
  EXPECT_DOUBLE_EQ(knobVolts->position(), 1.0);
  EXPECT_DOUBLE_EQ(knobCurrent->position(), 0.8);
  EXPECT_DOUBLE_EQ(sldrPhase->position(), 0.3);
}

TEST_F(FpfWindowTest, DoubleClickDuringADragLeavesNoStuckState) {
  QTest::mousePress(triangle, Qt::LeftButton, Qt::NoModifier, tipPixel());
  QTest::mouseMove(triangle, QPoint(120, 50));
  QTest::mouseDClick(triangle, Qt::LeftButton, Qt::NoModifier, QPoint(120, 50));
  EXPECT_FALSE(QApplication::clipboard()->image().isNull());
  QTest::mouseRelease(triangle, Qt::LeftButton, Qt::NoModifier, QPoint(120, 50));
  EXPECT_FALSE(toy().TriangleDragging);
  EXPECT_FALSE(toy().wave.CursorDragging);

  // Also a double-click on the graphs during a cursor drag.
  QTest::mousePress(graphs, Qt::LeftButton, Qt::NoModifier, cursorPixel());
  ASSERT_TRUE(toy().wave.CursorDragging);
  QTest::mouseMove(graphs, QPoint(200, 200));
  QTest::mouseDClick(graphs, Qt::LeftButton, Qt::NoModifier, QPoint(200, 200));
  QTest::mouseRelease(graphs, Qt::LeftButton, Qt::NoModifier, QPoint(200, 200));
  EXPECT_FALSE(toy().wave.CursorDragging);
  EXPECT_FALSE(toy().wave.ForClipboard);
  // The window still answers a fresh drag.
  QTest::mousePress(triangle, Qt::LeftButton, Qt::NoModifier, tipPixel());
  EXPECT_TRUE(toy().TriangleDragging);
  QTest::mouseRelease(triangle, Qt::LeftButton, Qt::NoModifier, tipPixel());
  EXPECT_FALSE(toy().TriangleDragging);
}

TEST_F(FpfWindowTest, ClosingDuringADragLeavesNothingStuck) {
  for (const bool onTriangle : {true, false}) {
    SCOPED_TRACE(onTriangle ? "triangle drag" : "cursor drag");
    Surface* s = onTriangle ? triangle : graphs;
    QTest::mousePress(s, Qt::LeftButton, Qt::NoModifier, onTriangle ? tipPixel() : cursorPixel());
    QTest::mouseMove(s, QPoint(100, 60));
    ASSERT_TRUE(onTriangle ? toy().TriangleDragging : toy().wave.CursorDragging);

    QPointer<FundamentalPowerFlowWindow> closing = w;
    w->close();  // the close box, mid-drag
    uitest::FlushDeletes();
    ASSERT_TRUE(closing.isNull());
    QTest::mouseRelease(Windows::index(), Qt::LeftButton);  // the button comes up elsewhere
    Windows::index()->MasterTick();                         // timers keep running meanwhile
    Windows::index()->MasterTick();
    Windows::index()->MasterTick();

    w = qobject_cast<FundamentalPowerFlowWindow*>(Windows::existing(kFundamentalPowerFlowWindow));
    ASSERT_NE(w, nullptr);  // re-created by the master timer's query
    EXPECT_FALSE(w->isVisible());
    EXPECT_FALSE(toy().TriangleDragging);
    EXPECT_FALSE(toy().wave.CursorDragging);
    EXPECT_EQ(toy().wave.CursorIndex, 160);

    ASSERT_NE(uitest::ShowAndWait(kFundamentalPowerFlowWindow), nullptr);
    bind();
    EXPECT_DOUBLE_EQ(knobVolts->position(), 1.0);
    EXPECT_DOUBLE_EQ(knobCurrent->position(), 0.8);
    EXPECT_DOUBLE_EQ(sldrPhase->position(), 0.3);
    // The new window takes a new drag.
    QTest::mousePress(triangle, Qt::LeftButton, Qt::NoModifier, tipPixel());
    ASSERT_TRUE(toy().TriangleDragging);
    QTest::mouseMove(triangle, QPoint(150, 60));
    EXPECT_NE(knobCurrent->position(), 0.8);
    QTest::mouseRelease(triangle, Qt::LeftButton, Qt::NoModifier, QPoint(150, 60));
    EXPECT_FALSE(toy().TriangleDragging);
    uitest::Discard(kFundamentalPowerFlowWindow);
    w = Windows::get<FundamentalPowerFlowWindow>(kFundamentalPowerFlowWindow);
    ASSERT_NE(uitest::ShowAndWait(kFundamentalPowerFlowWindow), nullptr);
    bind();
  }
}

// ---- Advice -------------------------------------------------------------------

TEST_F(FpfWindowTest, AdviceButtonShowsTheToysAdvice) {
  auto* advice = w->findChild<QPushButton*>(QStringLiteral("cmdAdvice"));
  ASSERT_NE(advice, nullptr);
  EXPECT_EQ(advice->parentWidget(), graphs);
  QTest::mouseClick(advice, Qt::LeftButton);
  Form* shown = Windows::existing(QStringLiteral("frmAdviceEnglishFundamentalPower"));
  ASSERT_NE(shown, nullptr);
  EXPECT_TRUE(shown->isVisible());
  EXPECT_TRUE(uitest::Messages().isEmpty());
}

TEST_F(FpfWindowTest, CloseArrivingDuringTheToysYieldWaitsForTheToyToFinish) {
  // The toy yields after drawing the triangle; a close box handled there must
  // not delete the window while the toy still works with it.
  struct Case {
    const char* what;
    std::function<void()> act;
  };
  const Case cases[] = {
      {"cmdCopy", [this] { w->findChild<QPushButton*>(QStringLiteral("cmdCopy"))->click(); }},
      {"double-click on pctGraphs",
       [this] { QTest::mouseDClick(graphs, Qt::LeftButton, Qt::NoModifier, QPoint(40, 480)); }},
      {"triangle drag",
       [this] {
         QTest::mousePress(triangle, Qt::LeftButton, Qt::NoModifier, tipPixel());
         QTest::mouseMove(triangle, QPoint(150, 60));
         QTest::mouseRelease(triangle, Qt::LeftButton, Qt::NoModifier, QPoint(150, 60));
       }},
      {"knob turn", [this] { knobCurrent->setPosition(0.3); }},
      {"language refresh", [this] { w->UpdateLanguagesOnThisForm(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QPointer<FundamentalPowerFlowWindow> closing = w;
    QTimer::singleShot(0, w, [this] { w->close(); });
    c.act();
    ASSERT_FALSE(closing.isNull());  // still there: the toy has not returned long ago
    EXPECT_FALSE(closing->isVisible());
    uitest::FlushDeletes();
    EXPECT_TRUE(closing.isNull());
    EXPECT_EQ(Windows::existing(kFundamentalPowerFlowWindow), nullptr);

    w = Windows::get<FundamentalPowerFlowWindow>(kFundamentalPowerFlowWindow);
    ASSERT_NE(uitest::ShowAndWait(kFundamentalPowerFlowWindow), nullptr);
    bind();
    EXPECT_DOUBLE_EQ(knobCurrent->position(), 0.8);
  }
}

}  // namespace
}  // namespace klarion
