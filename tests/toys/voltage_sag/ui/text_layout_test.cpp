// Where the voltage sag window puts its prohibition sign and its drawn texts,
// measured from the laid-out widgets, the picture and the real text boxes at
// every zoom: the sign stands clear of the "Fig 3d" caption and of the IEC
// frame's border, and the phasor labels of a three-phase supply, set 0.07 of
// the picture apart, do not lie over each other.
#include <QImage>
#include <QLabel>
#include <QRadioButton>
#include <gtest/gtest.h>

#include <string>

#include "app/ui/program_fixture.h"
#include "shell/layout_report.h"
#include "render/zoom.h"
#include "toys/voltage_sag/ui/voltage_sag_window.h"
#include "toys/ui/surface_texts.h"

namespace klarion {
namespace {

class SagTextLayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    w = uitest::OpenFresh<VoltageSagWindow>(QStringLiteral("frmVoltageSagEffects"));
    ASSERT_NE(w, nullptr);
  }
  void TearDown() override {
    Zoom::set(1.0);
    QCoreApplication::processEvents();
    uitest::ReleaseAndHideAll();
  }
  VoltageSagWindow* w = nullptr;
};

const layout::Control* named(const layout::Report& r, const char* name) {
  for (const layout::Control& c : r.controls)
    if (c.name == QLatin1String(name)) return &c;
  ADD_FAILURE() << "no " << name;
  return nullptr;
}

TEST_F(SagTextLayoutTest, ProhibitionSignStandsClearOfFig3dAndTheFrameBorder) {
  for (const bool threePhase : {false, true}) {
    if (threePhase) w->findChild<QRadioButton*>(QStringLiteral("optThreePhase"))->click();
    const char* shown = threePhase ? "pctDoNot" : "pctDoNotFaded";
    for (const double zoom : {1.0, 1.25, 1.5, 2.0}) {
      SCOPED_TRACE(testing::Message() << shown << " at " << zoom * 100 << " %");
      Zoom::set(zoom);
      QCoreApplication::processEvents();
      const layout::Report r = layout::measure(w);
      const layout::Control* sign = named(r, shown);
      const layout::Control* fig3d = named(r, "optIEC(4)");
      const layout::Control* frame = named(r, "frmIEC");
      ASSERT_TRUE(sign && fig3d && frame && fig3d->textRect);
      EXPECT_TRUE(sign->visible);
      EXPECT_FALSE(sign->rect.intersects(*fig3d->textRect))
          << "sign at x " << sign->rect.left() << ", caption to x " << fig3d->textRect->right();
      for (const QRect& border : frame->marks) EXPECT_FALSE(sign->rect.intersects(border));
      // The sign is painted in its box, and nothing of it reaches the caption.
      const QImage picture = w->grab().toImage();
      const QRgb background = picture.pixel(frame->rect.right() - 4, frame->rect.center().y());
      QRect ink;
      for (int y = sign->rect.top(); y <= sign->rect.bottom(); ++y)
        for (int x = sign->rect.left(); x <= sign->rect.right(); ++x)
          if (const QRgb p = picture.pixel(x, y); qRed(p) > qGreen(p) + 20 && p != background) ink |= QRect(x, y, 1, 1);
      EXPECT_GE(ink.width(), 15 * zoom);
      EXPECT_GT(ink.left(), fig3d->textRect->right());
    }
  }
}

TEST_F(SagTextLayoutTest, PhasorLabelsDoNotLieOverEachOther) {
  w->findChild<QRadioButton*>(QStringLiteral("optThreePhase"))->click();
  for (const double zoom : {1.0, 1.25, 1.5, 2.0}) {
    SCOPED_TRACE(testing::Message() << zoom * 100 << " %");
    Zoom::set(zoom);
    QCoreApplication::processEvents();
    w->toy().DrawVectors();
    w->TimerTick();
    EXPECT_EQ(uitest::TextClashes(w->vectors()), std::vector<std::string>{});
    EXPECT_EQ(uitest::TextClashes(w->graphs()), std::vector<std::string>{});
  }
}

}  // namespace
}  // namespace klarion
