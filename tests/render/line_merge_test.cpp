// Segments continuing a line almost straight are painted as one line.
#include <gtest/gtest.h>

#include <QImage>
#include <cmath>
#include <utility>
#include <vector>

#include "plot/canvas.h"
#include "render/qimage_canvas.h"

using namespace klarion;

namespace {

// A polyline in pixels (15 twips each) painted alone on black.
QImage Painted(const std::vector<std::pair<double, double>>& points) {
  QImageBackend backend(1500, 600);
  backend.clear(colours::black);
  for (std::size_t i = 1; i < points.size(); ++i)
    backend.line(float(points[i - 1].first * kTwipsPerPixel), float(points[i - 1].second * kTwipsPerPixel),
                 float(points[i].first * kTwipsPerPixel), float(points[i].second * kTwipsPerPixel), colours::yellow, 1);
  backend.refresh();
  return backend.image();
}

// Points from (10, 10) towards (90, 30), each moved across the line by the given offset.
std::vector<std::pair<double, double>> Along(const std::vector<double>& offsets) {
  std::vector<std::pair<double, double>> points;
  const double n = double(offsets.size() - 1);
  const double len = std::hypot(80.0, 20.0);
  for (std::size_t i = 0; i < offsets.size(); ++i) {
    const double t = double(i) / n;
    points.emplace_back(10 + 80 * t - 20 / len * offsets[i], 10 + 20 * t + 80 / len * offsets[i]);
  }
  return points;
}

}  // namespace

TEST(LineMerge, PointsWithinATenthOfAPixelBecomeOneLine) {
  const QImage straight = Painted({{10, 10}, {90, 30}});
  struct Case {
    const char* what;
    std::vector<double> offsets;  // across the line, in pixels, for each point
    bool oneLine;
  };
  const std::vector<Case> cases = {
      {"on the line", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, true},
      // Each merge is checked against the line so far, which these stay near too.
      {"a little either side", {0, 0.03, -0.03, 0.02, -0.03, 0.01, 0.03, -0.02, 0.03, -0.01, 0}, true},
      {"one point just past it", {0, 0, 0, 0, 0, 0.15, 0, 0, 0, 0, 0}, false},
      {"a bend", {0, 0, 0, 0, 0, 0.5, 1, 1.5, 2, 2.5, 0}, false},
  };
  for (const Case& c : cases) {
    const QImage merged = Painted(Along(c.offsets));
    EXPECT_EQ(merged == straight, c.oneLine) << c.what;
  }
}

TEST(LineMerge, ALineThatTurnsBackIsNotMerged) {
  // Out to x = 90 and back to x = 60 along the same row: the picture keeps the far part.
  const QImage back = Painted({{10, 20}, {50, 20}, {90, 20}, {60, 20}});
  EXPECT_NE(back, Painted({{10, 20}, {60, 20}}));
  EXPECT_EQ(back, Painted({{10, 20}, {90, 20}}));
}
