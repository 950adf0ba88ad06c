#include "render/line_raster.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <span>
#include <vector>

namespace klarion {
namespace {

constexpr std::uint32_t kBlack = 0xff000000u, kWhite = 0xffffffffu;

struct Picture {
  int width = 40, height = 30;
  std::vector<std::uint32_t> pixels = std::vector<std::uint32_t>(std::size_t(width * height), kBlack);
  LineRaster::Target target() { return {pixels.data(), width, height, width}; }
  std::uint32_t at(int x, int y) const { return pixels[std::size_t(y * width + x)]; }
  int grey(int x, int y) const { return int(at(x, y) & 0xff); }
};

using Seg = LineRaster::Segment;

TEST(LineRaster, LineOnPixelEdgesCoversWholePixelsAndSquareEndsReachHalfTheWidth) {
  Picture p;
  LineRaster r;
  const Seg s{5, 10, 15, 10};
  r.paint(p.target(), &s, 1, kWhite, 2, LineRaster::Ends::Square);
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) {
      const bool inside = (y == 9 || y == 10) && x >= 4 && x <= 15;
      EXPECT_EQ(p.at(x, y), inside ? kWhite : kBlack) << x << "," << y;
    }
}

TEST(LineRaster, EdgeHalfWayThroughAPixelCoversHalfOfIt) {
  Picture p;
  LineRaster r;
  const Seg s{5.5, 10, 20.5, 10};  // one pixel wide on the line between rows 9 and 10
  r.paint(p.target(), &s, 1, kWhite, 1, LineRaster::Ends::Square);
  EXPECT_EQ(p.grey(10, 9), 128);
  EXPECT_EQ(p.grey(10, 10), 128);
  EXPECT_EQ(p.grey(10, 8), 0);
  EXPECT_EQ(p.grey(10, 11), 0);
  EXPECT_EQ(p.at(10, 9) >> 24, 0xffu);  // opaque
}

TEST(LineRaster, OverlapsWithinOneCallAreBlendedOnce) {
  // Two overlapping collinear pieces give the same pixels as one line; painted
  // in two calls, the partly covered pixels they share are blended twice.
  const Seg one{5, 10.3, 30, 10.3};
  const Seg pieces[2] = {{5, 10.3, 20, 10.3}, {15, 10.3, 30, 10.3}};
  Picture single, joined, apart;
  LineRaster r;
  r.paint(single.target(), &one, 1, kWhite, 1, LineRaster::Ends::Square);
  r.paint(joined.target(), pieces, 2, kWhite, 1, LineRaster::Ends::Square);
  r.paint(apart.target(), &pieces[0], 1, kWhite, 1, LineRaster::Ends::Square);
  r.paint(apart.target(), &pieces[1], 1, kWhite, 1, LineRaster::Ends::Square);
  EXPECT_EQ(joined.pixels, single.pixels);
  EXPECT_GT(apart.grey(17, 9), single.grey(17, 9));
  // A pixel covered by two different colours in turn mixes them in order.
  Picture two;
  const Seg red{5, 10, 30, 10}, blue{5, 11, 30, 11};  // each covers half of row 10
  r.paint(two.target(), &red, 1, 0xffff0000u, 1, LineRaster::Ends::Square);
  r.paint(two.target(), &blue, 1, 0xff0000ffu, 1, LineRaster::Ends::Square);
  EXPECT_EQ(two.at(17, 10), 0xff400080u);  // half red, then half blue over it
}

TEST(LineRaster, RoundEndsAreHalfDiscs) {
  Picture p;
  LineRaster r;
  const Seg dot{20.5, 15.5, 20.5, 15.5};  // a disc of radius 4 around the centre of pixel (20, 15)
  r.paint(p.target(), &dot, 1, kWhite, 8, LineRaster::Ends::Round);
  EXPECT_EQ(p.at(20, 15), kWhite);
  EXPECT_EQ(p.at(23, 15), kWhite);
  EXPECT_EQ(p.at(25, 15), kBlack);
  EXPECT_EQ(p.at(24, 19), kBlack);  // the corner of the square around it
  for (int d = 1; d <= 4; ++d) {    // symmetric
    EXPECT_EQ(p.at(20 + d, 15), p.at(20 - d, 15));
    EXPECT_EQ(p.at(20, 15 + d), p.at(20, 15 - d));
    EXPECT_EQ(p.at(20 + d, 15 + d), p.at(20 - d, 15 - d));
  }
  // A square end reaches the corner.
  Picture q;
  r.paint(q.target(), &dot, 1, kWhite, 8, LineRaster::Ends::Square);
  EXPECT_EQ(q.at(23, 18), kWhite);
}

TEST(LineRaster, ClipsChangeOnlyTheirPixelsAndGiveThemTheirUnclippedCoverage) {
  const Seg lines[3] = {{2.3, 3.1, 37.2, 26.6}, {37.2, 26.6, 8.4, 27.9}, {20, 2, 21, 28}};
  for (const LineRaster::Ends ends : {LineRaster::Ends::Square, LineRaster::Ends::Round}) {
    Picture whole, clipped;
    LineRaster r;
    r.paint(whole.target(), lines, 3, 0xff40c0e0u, 2.5, ends);
    const LineRaster::Clip clips[2] = {{10, 5, 24, 20}, {30, 22, 39, 29}};
    r.paint(clipped.target(), lines, 3, 0xff40c0e0u, 2.5, ends, clips);
    int changed = 0;
    for (int y = 0; y < whole.height; ++y)
      for (int x = 0; x < whole.width; ++x) {
        bool inside = false;
        for (const auto& c : clips) inside = inside || (x >= c.left && x <= c.right && y >= c.top && y <= c.bottom);
        EXPECT_EQ(clipped.at(x, y), inside ? whole.at(x, y) : kBlack) << x << "," << y;
        changed += clipped.at(x, y) != kBlack;
      }
    EXPECT_GT(changed, 20);
  }
}

TEST(LineRaster, AShapeThatComesBackIsPaintedAsWhenNew) {
  // Painted in three frames in a row, the third time from the coverage kept
  // the second time; overlapping clips blend each pixel once.
  const Seg circle[4] = {{20, 5, 32, 15}, {32, 15, 20, 25}, {20, 25, 8, 15}, {8, 15, 20, 5}};
  const LineRaster::Clip clips[3][2] = {{{0, 0, 39, 29}, {0, 0, 39, 29}},
                                        {{5, 3, 25, 20}, {15, 10, 35, 28}},
                                        {{0, 12, 39, 18}, {18, 0, 22, 29}}};
  LineRaster kept;
  for (const auto& frame : clips) {
    Picture got, want;
    kept.paint(got.target(), circle, 4, 0xff80ff40u, 3, LineRaster::Ends::Square, frame);
    kept.nextFrame();
    LineRaster fresh;
    fresh.paint(want.target(), circle, 4, 0xff80ff40u, 3, LineRaster::Ends::Square, frame);
    EXPECT_EQ(got.pixels, want.pixels);
  }
}

TEST(LineRaster, EveryRowPathGivesTheSamePixels) {
  // Lines of every direction, length and width, square and round ended, a
  // trace and a few clips; painted eight, four and one pixel at a time.
  std::vector<Seg> lines;
  for (int k = 0; k < 40; ++k) {
    const double a = k * 0.4119, r = 2 + (k % 7) * 2.3;
    const double x = 3 + (k * 7.31) - 36 * std::floor((k * 7.31) / 36), y = 3 + (k * 3.7) - 24 * std::floor((k * 3.7) / 24);
    lines.push_back({x, y, x + r * std::cos(a), y + r * std::sin(a)});
  }
  const LineRaster::Clip clips[2] = {{0, 0, 20, 29}, {25, 4, 39, 18}};
  for (const LineRaster::Ends ends : {LineRaster::Ends::Square, LineRaster::Ends::Round})
    for (double width : {1.0, 2.0, 3.5, 8.0})
      for (bool clipped : {false, true}) {
        Picture wide, narrow, scalar;
        const auto some = clipped ? std::span<const LineRaster::Clip>(clips) : std::span<const LineRaster::Clip>();
        const LineRaster::Rows was = LineRaster::useRows(LineRaster::Rows::Eight);
        LineRaster().paint(wide.target(), lines.data(), lines.size(), 0xffc08040u, width, ends, some);
        LineRaster::useRows(LineRaster::Rows::Four);
        LineRaster().paint(narrow.target(), lines.data(), lines.size(), 0xffc08040u, width, ends, some);
        LineRaster::useRows(LineRaster::Rows::Scalar);
        LineRaster().paint(scalar.target(), lines.data(), lines.size(), 0xffc08040u, width, ends, some);
        LineRaster::useRows(was);
        EXPECT_EQ(wide.pixels, narrow.pixels) << width << (clipped ? " clipped" : "");
        EXPECT_EQ(scalar.pixels, narrow.pixels) << width << (clipped ? " clipped" : "");
      }
}

TEST(LineRaster, BadInputDrawsWhatIsVisibleOrNothing) {
  const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
  LineRaster r;
  {
    Picture p;
    const Seg bad[4] = {{nan, 1, 5, 5}, {1, 1, inf, 5}, {-inf, -inf, inf, inf}, {1e308, 1e308, -1e308, -1e308}};
    r.paint(p.target(), bad, 4, kWhite, 2, LineRaster::Ends::Square);
    for (const Seg& s : bad) r.paint(p.target(), &s, 1, kWhite, 3, LineRaster::Ends::Round);
    for (std::uint32_t px : p.pixels) EXPECT_EQ(px, kBlack);
  }
  {
    // Far-away ends: the visible part is drawn whole.
    Picture p;
    const Seg far{-1e12, 10, 1e12, 10};
    r.paint(p.target(), &far, 1, kWhite, 2, LineRaster::Ends::Square);
    for (int x = 0; x < p.width; ++x) {
      EXPECT_EQ(p.at(x, 9), kWhite);
      EXPECT_EQ(p.at(x, 11), kBlack);
    }
  }
  {
    Picture p;
    const Seg s{5, 5, 20, 20};
    for (double w : {0.0, -2.0, nan, inf}) r.paint(p.target(), &s, 1, kWhite, w, LineRaster::Ends::Square);
    r.paint(p.target(), &s, 0, kWhite, 2, LineRaster::Ends::Square);
    for (std::uint32_t px : p.pixels) EXPECT_EQ(px, kBlack);
    // A target without pixels.
    r.paint(LineRaster::Target{p.pixels.data(), 0, 0, 0}, &s, 1, kWhite, 2, LineRaster::Ends::Square);
  }
}

}  // namespace
}  // namespace klarion
