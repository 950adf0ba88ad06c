// Where the fundamental power flow surfaces put their texts, by their real
// boxes and pixels, in every shipped language: the "Grab me!" hint clear of
// the axis labels wherever the tip stands (a negative power factor put it on
// "Watts-"), the power factor phrase off the VAR axis at every zoom (the
// French one touched it), and the cursor readouts clear of the panel titles
// and of the watts summary.
#include <QImage>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/ui/program_fixture.h"
#include "widgets/knob.h"
#include "widgets/slider.h"
#include "plot/shapes.h"
#include "render/zoom.h"
#include "toys/fundamental_power_flow/ui/fundamental_power_flow_window.h"
#include "toys/ui/surface_texts.h"

namespace klarion {
namespace {

bool overlap(const QRectF& a, const QRectF& b) {
  const QRectF both = a.intersected(b);
  return both.width() > 0.5 && both.height() > 0.5;  // half a twip for rounding
}

class FpfTextLayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    w = uitest::OpenFresh<FundamentalPowerFlowWindow>(QStringLiteral("frmFundamentalPowerFlow"));
    ASSERT_NE(w, nullptr);
    phase = w->findChild<Slider*>(QStringLiteral("sldrPhase(1)"));
    volts = w->findChild<Knob*>(QStringLiteral("knobVolts"));
    current = w->findChild<Knob*>(QStringLiteral("knobCurrent"));
    ASSERT_TRUE(phase && volts && current);
  }
  void TearDown() override {
    uitest::ReleaseAndHideAll();
    if (w) w->UpdateLanguagesOnThisForm();
  }
  FundamentalPowerFlowWindow* w = nullptr;
  Slider* phase = nullptr;
  Knob *volts = nullptr, *current = nullptr;
};

TEST_F(FpfTextLayoutTest, GrabMeHintKeepsClearOfTheAxisLabelsWhereverTheTipStands) {
  uitest::ShippedLanguages languages;
  const float ox = fpf::kTriangleSize / 2, oy = fpf::kTriangleSize / 2 * 1.05f;
  // Tips from the slider (a negative power factor, and its neighbours), then
  // dragged far out: near each axis label, the title and the power factor.
  const struct {
    double phase;
    float dragX, dragY;  // 0: no drag
  } tips[] = {{0.3, 0, 0},          {-2.75, 0, 0},       {-2.9, 0, 0},        {-3.0, 0, 0},
              {3.14159, 0, 0},      {2.9, 0, 0},         {-1.5708, 0, 0},     {0.3, 400, oy + 120},
              {0.3, ox - 60, 450},  {0.3, 2450, oy + 150}, {0.3, ox + 300, 2450}, {0.3, ox - 80, 2550},
              {0.3, 600, 600}};
  for (int language = 0; language < languages.count(); ++language) {
    uitest::ShippedLanguages::use(language, w);
    const std::string watts = w->toy().phrases.watts + "-";
    for (const auto& t : tips) {
      SCOPED_TRACE(testing::Message() << "language " << language << ", phase " << t.phase << ", drag to "
                                      << t.dragX << ", " << t.dragY);
      volts->setPosition(1.0);
      current->setPosition(0.8);
      phase->setPosition(t.phase);
      if (t.dragX > 0) {
        DragHandle& tip = w->toy().triangleHandle;
        ASSERT_TRUE(tip.grab(w->toy().TriangleTipX, w->toy().TriangleTipY));
        tip.dragTo(t.dragX, t.dragY);
        tip.release();
      }
      w->toy().GrabMeHint = true;
      w->toy().Recalculate();
      Surface* triangle = w->triangle();
      EXPECT_EQ(uitest::TextClashes(triangle), std::vector<std::string>{});
      const std::string hint = PadWithBlanks(w->toy().phrases.grabMe, 15);
      const QRectF hintBox = uitest::BoxOf(triangle, hint);
      ASSERT_FALSE(hintBox.isEmpty());
      EXPECT_FALSE(overlap(hintBox, uitest::BoxOf(triangle, watts)));
      // Still beside its tip: within a text's width and two lines of it.
      EXPECT_LT(std::abs(hintBox.center().x() - w->toy().TriangleTipX), hintBox.width());
      EXPECT_LT(std::abs(hintBox.center().y() - w->toy().TriangleTipY), 2 * hintBox.height() + 100);
    }
  }
}

TEST_F(FpfTextLayoutTest, PowerFactorPhraseStaysOffTheVarAxisAndTheEdgeAtEveryZoom) {
  uitest::ShippedLanguages languages;
  const float ox = fpf::kTriangleSize / 2, axisEnd = fpf::kTriangleSize / 2 * 1.05f + 1000;
  for (int language = 0; language < languages.count(); ++language) {
    uitest::ShippedLanguages::use(language, w);
    const std::string phrase = PadWithBlanks(w->toy().phrases.powerFactor, 20);
    for (const double zoom : {1.0, 1.25, 1.5, 2.0}) {
      SCOPED_TRACE(testing::Message() << "language " << language << " at " << zoom * 100 << " %");
      Zoom::set(zoom);
      QCoreApplication::processEvents();
      w->toy().Recalculate();
      Surface* triangle = w->triangle();
      EXPECT_EQ(uitest::TextClashes(triangle), std::vector<std::string>{});
      const QRectF box = uitest::BoxOf(triangle, phrase);
      ASSERT_FALSE(box.isEmpty());
      // Nor does it reach the picture's right edge: a pixel stays clear.
      EXPECT_LE(box.right(), triangle->canvas().width() - 15);
      // In the picture, over the rows the phrase shares with the axis (two
      // pixels wide about ox), the column after the axis's last one is dark:
      // the phrase's first letter does not touch it.
      const QImage picture = triangle->pictureAt(zoom);
      const double px = zoom / 15;  // pixels a twip
      const int top = int(std::ceil(box.top() * px));
      const int bottom = int(std::floor(std::min(box.bottom(), double(axisEnd)) * px)) - 1;
      ASSERT_LT(top, bottom);
      auto lit = [&](int x) {
        for (int y = top; y <= bottom; ++y)
          if (qGray(picture.pixel(x, y)) > 40) return true;
        return false;
      };
      const int axisLast = int(std::ceil((ox + 15) * px)) - 1;
      ASSERT_TRUE(lit(axisLast - 1));  // the axis is there
      EXPECT_FALSE(lit(axisLast + 1));
      int x = axisLast + 1;
      while (x < picture.width() && !lit(x)) ++x;
      EXPECT_LT(x, box.right() * px);  // and then the phrase
    }
  }
  Zoom::set(1.0);
  QCoreApplication::processEvents();
}

TEST_F(FpfTextLayoutTest, ReadoutsKeepClearOfTitlesAndTheSummaryAtBothEnds) {
  uitest::ShippedLanguages languages;
  for (int language = 0; language < languages.count(); ++language) {
    uitest::ShippedLanguages::use(language, w);
    // A negative power factor at full volts and amps swings the watts trace
    // far below its panel, into the summary.
    for (const double knobs : {0.8, 1.2}) {
      for (const double phi : {0.3, -2.9, 3.14159}) {
        for (const std::int16_t cursor : {1, 6, 128, 160, 250, 256}) {
          SCOPED_TRACE(testing::Message() << "language " << language << ", knobs " << knobs << ", phase " << phi
                                          << ", cursor at " << cursor);
          volts->setPosition(knobs);
          current->setPosition(knobs);
          phase->setPosition(phi);
          w->toy().wave.CursorIndex = cursor;
          w->toy().Recalculate();
          Surface* graphs = w->graphs();
          // The three summary lines share a row of leading by design; nothing else may meet.
          EXPECT_EQ(uitest::TextClashes(graphs, false), std::vector<std::string>{});
          const auto boxes = graphs->textBoxes();
          ASSERT_EQ(boxes.size(), 9u);  // titles, readouts, summary
          const QRectF surface(0, 0, fpf::kGraphsWidth, fpf::kGraphsHeight);
          for (std::size_t r = 3; r < 6; ++r) {
            SCOPED_TRACE(graphs->record()->texts()[r]);
            for (std::size_t k = 0; k < boxes.size(); ++k)
              if (k != r) EXPECT_FALSE(overlap(boxes[r], boxes[k])) << graphs->record()->texts()[k];
            if (surface.contains(QPointF(w->toy().wave.CursorX[r - 3], w->toy().wave.CursorY[r - 3])))
              EXPECT_TRUE(surface.contains(boxes[r]));
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace klarion
