#include "toys/flicker/strip.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "plot/recording_canvas.h"

namespace klarion::flicker {
namespace {

TEST(FlickerStrip, CurvesFollowThePublishedPoints) {
  const auto pts = PstCurve();
  ASSERT_GE(pts.size(), 20u);
  for (std::size_t k = 1; k < pts.size(); ++k) {
    ASSERT_GT(pts[k].changesPerMinute, pts[k - 1].changesPerMinute);
    ASSERT_GT(pts[k].percent120, pts[k].percent230);  // a 120 V lamp flickers less
  }
  // The eye is most sensitive near 1000 changes per minute (about 8.8 Hz).
  const auto low = std::min_element(pts.begin(), pts.end(),
                                    [](const PstPoint& a, const PstPoint& b) { return a.percent230 < b.percent230; });
  EXPECT_NEAR(low->changesPerMinute, 1050, 50);
  EXPECT_FLOAT_EQ(low->percent230, 0.28f);

  RecordingCanvas c(kStripWidth, kStripHeight);
  StripPhrases ph;
  ph.lamp230 = "Lámparas de 230 V";
  DrawStrip(c, ph);
  int c230 = 0, c120 = 0;
  for (const DrawOp& op : c.record.lines()) {
    c230 += op.colour == kCurve230;
    c120 += op.colour == kCurve120;
  }
  // One segment between each pair of points, plus the legend's sample line.
  EXPECT_EQ(c230, static_cast<int>(pts.size()) - 1 + 1);
  EXPECT_EQ(c120, static_cast<int>(pts.size()) - 1 + 1);
  const StripGraph g;
  EXPECT_NEAR(g.x(0.1), g.left, 0.01);
  EXPECT_NEAR(g.x(10000), g.right, 0.01);
  EXPECT_NEAR(g.y(1), (g.top + g.bottom) / 2, 0.01);
  const auto texts = c.record.texts();
  for (const std::string t : {"Lámparas de 230 V", "120 V lamps", "Rectangular voltage changes per minute",
                              "Pst = 1", "\xCE\x94V/V (%)", "1000"})
    EXPECT_NE(std::find(texts.begin(), texts.end(), t), texts.end()) << t;
}

TEST(FlickerStrip, EverythingStaysInsideThePicture) {
  RecordingCanvas c(kStripWidth, kStripHeight);
  DrawStrip(c, StripPhrases{});
  for (const DrawOp& op : c.record.ops()) {
    float x1 = op.x1, x2 = op.x2, y1 = op.y1, y2 = op.y2;
    if (op.kind == DrawOp::Kind::Circle) {
      x1 = op.x1 - op.x2, x2 = op.x1 + op.x2, y1 = op.y1 - op.x2, y2 = op.y1 + op.x2;
    } else if (op.kind == DrawOp::Kind::Text) {
      x2 = x1, y2 = y1 + c.record.lineHeight(op.font);
    }
    EXPECT_GE(std::min(x1, x2), 0) << op.text;
    EXPECT_GE(std::min(y1, y2), 0) << op.text;
    EXPECT_LE(std::max(x1, x2), kStripWidth) << op.text;
    EXPECT_LE(std::max(y1, y2), kStripHeight) << op.text;
  }
}

}  // namespace
}  // namespace klarion::flicker
