// The line rasterizer against Qt's own antialiased stroker: a line shows the
// colour it is asked for, and the pixels it covers (and how much) agree with
// QPainter's, on every row path. Then the same through the canvas backend,
// with colours in the toys' packed form.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QPen>
#include <QRegion>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "plot/canvas.h"
#include "plot/colour.h"
#include "render/line_raster.h"
#include "render/qimage_canvas.h"

namespace klarion {
namespace {

// Red and blue apart in each (and one with no channel zero), and a channel
// at 255 in each: on black, that channel of a pixel is its coverage.
constexpr QRgb kColours[] = {0xFF0000, 0x0000FF, 0xFFFF00, 0xFF9933, 0x00FFFF};

// Coverage is compared pixel by pixel within this (of 255). Both paint the
// same outline, but filter it differently: the rasterizer weighs a pixel
// with a one-pixel box across and along the line, in the line's axes; Qt
// takes the area of the pixel square inside the outline (and flattens a
// round end into a polygon). On edges along a pixel axis they agree; a
// slanted edge crossing a pixel near a corner parts them by up to about a
// twentieth of full coverage, and the corners of square ends and the arcs of
// round ones by up to a sixth (42 seen, at round ends). A quarter of full
// coverage is above that; an edge a quarter of a pixel out of place reaches
// it, and a wrong width or a missing end goes far past it (up to 255).
constexpr int kPixelTolerance = 64;
// The ink in all (coverage summed over the image) may differ by this much per
// device pixel of length, plus one pixel. Qt's is the outline's area; the
// box filter's sum over pixel centres differs from the area it filters by up
// to about 0.12 of a pixel per pixel of length at 45° (0 along an axis),
// whatever the width. A line a pixel too wide or too narrow is off by 1 per
// pixel of length.
constexpr double kInkPerLength = 0.15;
// A blended channel may be one off the colour scaled by the coverage: each
// rounds it its own way.
constexpr int kHueSlack = 1;

int coverageOf(QRgb p) { return std::max({qRed(p), qGreen(p), qBlue(p)}); }

// Whether a pixel painted on black is not the colour at some coverage: a
// channel further than the slack from the colour's scaled by the coverage.
bool offHue(QRgb p, QRgb colour) {
  const int a = coverageOf(p);
  const int want[3] = {qRed(colour), qGreen(colour), qBlue(colour)};
  const int got[3] = {qRed(p), qGreen(p), qBlue(p)};
  for (int k = 0; k < 3; ++k)
    if (std::abs(got[k] - (want[k] * a + 127) / 255) > kHueSlack) return true;
  return false;
}

std::string hex(QRgb c) {
  char s[8];
  std::snprintf(s, sizeof s, "%06X", unsigned(c & 0xffffffu));
  return s;
}

struct Case {
  double degrees;  // counter-clockwise as seen
  double width;    // logical pixels
  LineRaster::Ends ends;
  bool clipped;
  int ratio;
  QRgb colour;
  std::string name() const {
    std::ostringstream s;
    s << degrees << "deg width " << width << (ends == LineRaster::Ends::Round ? " round" : " square")
      << (clipped ? " clipped" : "") << " ratio " << ratio << " #" << hex(colour);
    return s.str();
  }
};

// Every 15° from 0 to 180 and some odd angles, widths from 1 to 10, both
// ends, clipped and not, at ratio 1 and 2; the colours taken in turn.
std::vector<Case> Cases() {
  std::vector<double> angles;
  for (int d = 0; d <= 180; d += 15) angles.push_back(d);
  for (double d : {7.0, 33.3, 61.0, 97.5, 142.7}) angles.push_back(d);
  std::vector<Case> cases;
  std::size_t n = 0;
  for (double a : angles)
    for (double w : {1.0, 2.0, 2.5, 3.7, 5.0, 7.0, 10.0})
      for (auto ends : {LineRaster::Ends::Square, LineRaster::Ends::Round})
        for (bool clipped : {false, true})
          for (int ratio : {1, 2})
            cases.push_back({a, w, ends, clipped, ratio, kColours[n++ % std::size(kColours)]});
  return cases;
}

// One case's picture: a line of 24 logical pixels through the middle of the
// centre pixel, on black, in an image 40 logical pixels square.
struct Scene {
  static constexpr int kSize = 40;
  static constexpr double kLength = 24;
  // On logical pixels: one around the centre that cuts the line, one beside it.
  static constexpr QRect kClips[] = {QRect(2, 5, 22, 31), QRect(27, 0, 12, 18)};

  explicit Scene(const Case& c) : c(c), size(kSize * c.ratio), mid(size / 2) {
    const double r = c.degrees * std::numbers::pi / 180;
    dx = std::cos(r), dy = -std::sin(r);
    const double h = kLength / 2 * c.ratio, centre = mid + 0.5;
    x1 = centre - h * dx, y1 = centre - h * dy, x2 = centre + h * dx, y2 = centre + h * dy;
    for (const QRect& q : kClips)
      clips.push_back({q.left() * c.ratio, q.top() * c.ratio, (q.right() + 1) * c.ratio - 1,
                       (q.bottom() + 1) * c.ratio - 1});
  }
  const Case& c;
  int size, mid;  // device pixels; the centre pixel is (mid, mid)
  double dx, dy, x1, y1, x2, y2;
  std::vector<LineRaster::Clip> clips;

  double deviceWidth() const { return c.width * c.ratio; }
  double deviceLength() const { return kLength * c.ratio; }
  bool inClips(int x, int y) const {
    if (!c.clipped) return true;
    for (const auto& k : clips)
      if (x >= k.left && x <= k.right && y >= k.top && y <= k.bottom) return true;
    return false;
  }
  // Whether the whole square of pixel (x, y) lies inside the outline.
  bool fullyInside(int x, int y) const {
    const double half = deviceWidth() / 2 + 1e-9, len = deviceLength();  // corners on the edge are in
    for (double cx : {0.0, 1.0})
      for (double cy : {0.0, 1.0}) {
        const double px = x + cx - x1, py = y + cy - y1;
        const double u = px * dx + py * dy, v = std::abs(px * dy - py * dx);
        if (v > half) return false;
        const double e = u < 0 ? -u : u > len ? u - len : 0;  // past an end
        if (c.ends == LineRaster::Ends::Square ? e > half : e * e + v * v > half * half) return false;
      }
    return true;
  }

  QImage ours(LineRaster::Rows rows) const {
    QImage img(size, size, QImage::Format_RGB32);
    img.fill(Qt::black);
    const LineRaster::Rows was = LineRaster::useRows(rows);
    LineRaster raster;  // a fresh one: no coverage kept from another path
    const LineRaster::Segment s{x1, y1, x2, y2};
    const LineRaster::Target t{reinterpret_cast<std::uint32_t*>(img.bits()), img.width(), img.height(),
                               img.bytesPerLine() / 4};
    raster.paint(t, &s, 1, c.colour, deviceWidth(), c.ends,
                 c.clipped ? std::span<const LineRaster::Clip>(clips) : std::span<const LineRaster::Clip>());
    LineRaster::useRows(was);
    return img;
  }

  // Qt scales by the image's ratio itself: the pen, line and clips are in logical pixels.
  QImage qt() const {
    QImage img(size, size, QImage::Format_RGB32);
    img.fill(Qt::black);
    img.setDevicePixelRatio(c.ratio);
    {
      QPainter p(&img);
      p.setRenderHint(QPainter::Antialiasing);
      if (c.clipped) {
        QRegion region;
        for (const QRect& q : kClips) region += q;
        p.setClipRegion(region);
      }
      const Qt::PenCapStyle cap = c.ends == LineRaster::Ends::Round ? Qt::RoundCap : Qt::SquareCap;
      const QPen pen(QColor::fromRgb(c.colour), c.width, Qt::SolidLine, cap, Qt::MiterJoin);
      const double r = c.ratio;
      const QLineF line(x1 / r, y1 / r, x2 / r, y2 / r);
      if (deviceWidth() > 1) {
        p.setPen(pen);
        p.drawLine(line);
      } else {
        // A pen of one device pixel goes to Qt's cosmetic stroker, which
        // shares each step along the line between two pixels and paints no
        // ends: the outline Qt's stroker makes for the pen is filled
        // instead, as for wider pens.
        QPainterPath path(line.p1());
        path.lineTo(line.p2());
        p.fillPath(QPainterPathStroker(pen).createStroke(path), pen.color());
      }
    }
    img.setDevicePixelRatio(1);
    return img;
  }
};

// Faults found, the first few of them with where they are.
struct Faults {
  std::vector<std::string> first;
  int count = 0;
  void add(const std::string& what) {
    if (count++ < 20) first.push_back(what);
  }
  void report() const {
    for (const std::string& f : first) ADD_FAILURE() << f;
    EXPECT_EQ(count, 0) << "faults in all";
  }
};

// Outside the clips both stay black; inside, every pixel of both is the
// colour at some coverage, every pixel whose square lies inside the outline
// is the colour itself in ours, and the coverages agree within the tolerances.
void Compare(const Scene& s, const QImage& ours, const QImage& qt, const std::string& what, Faults& faults) {
  const Case& c = s.c;
  const std::string at = c.name() + " (" + what + ")";
  auto where = [](int x, int y) { return " at " + std::to_string(x) + "," + std::to_string(y); };
  double inkOurs = 0, inkQt = 0;
  for (int y = 0; y < s.size; ++y)
    for (int x = 0; x < s.size; ++x) {
      const QRgb o = ours.pixel(x, y) & 0xffffffu, q = qt.pixel(x, y) & 0xffffffu;
      if (!s.inClips(x, y)) {
        if (o != 0) faults.add(at + ": ours painted outside the clips" + where(x, y));
        if (q != 0) faults.add(at + ": Qt painted outside the clips" + where(x, y));
        continue;
      }
      if (offHue(o, c.colour)) faults.add(at + ": ours has #" + hex(o) + where(x, y));
      if (offHue(q, c.colour)) faults.add(at + ": Qt has #" + hex(q) + where(x, y));
      if (o != c.colour && s.fullyInside(x, y)) faults.add(at + ": ours has #" + hex(o) + " inside the line" + where(x, y));
      if (std::abs(coverageOf(o) - coverageOf(q)) > kPixelTolerance)
        faults.add(at + ": coverage " + std::to_string(coverageOf(o)) + " where Qt has " +
                   std::to_string(coverageOf(q)) + where(x, y));
      inkOurs += coverageOf(o) / 255.0;
      inkQt += coverageOf(q) / 255.0;
    }
  if (std::abs(inkOurs - inkQt) > kInkPerLength * (s.deviceLength() + s.deviceWidth()) + 1)
    faults.add(at + ": ink " + std::to_string(inkOurs) + " where Qt has " + std::to_string(inkQt));
}

// The centre pixel's square lies inside a line through its middle once the
// width reaches the square's extent across the line, |cos| + |sin|: at any
// angle from √2 device pixels on, along an axis from one. There it must be
// the colour exactly, in Qt's picture and ours. A narrower line (one pixel
// at a slant) covers no pixel whole, in Qt's picture either: its colour is
// checked as a hue, as at every pixel.
bool CentreCovered(const Case& c) {
  const double r = c.degrees * std::numbers::pi / 180;
  return c.width * c.ratio >= std::abs(std::cos(r)) + std::abs(std::sin(r)) - 1e-9;
}

TEST(LineRasterReference, EveryRowPathPaintsTheColourAndCoverageQtPaints) {
  const std::pair<LineRaster::Rows, const char*> paths[] = {
      {LineRaster::Rows::Eight, "eight"}, {LineRaster::Rows::Four, "four"}, {LineRaster::Rows::Scalar, "scalar"}};
  Faults faults;
  int centres = 0;
  for (const Case& c : Cases()) {
    const Scene s(c);
    const QImage qt = s.qt();
    const bool centre = CentreCovered(c);
    if (centre) {
      ++centres;
      EXPECT_TRUE(s.fullyInside(s.mid, s.mid)) << c.name();
      EXPECT_EQ(hex(qt.pixel(s.mid, s.mid)), hex(c.colour)) << "Qt, " << c.name();
    }
    for (const auto& [rows, path] : paths) {
      const QImage ours = s.ours(rows);
      if (centre) {
        EXPECT_EQ(hex(ours.pixel(s.mid, s.mid)), hex(c.colour)) << path << ", " << c.name();
      }
      Compare(s, ours, qt, path, faults);
    }
  }
  faults.report();
  EXPECT_GT(centres, 900);  // all but the slanted lines one device pixel wide
}

// Through the canvas backend, with colours of the colour table in the toys'
// packed form, against Qt painting the same line in the colour's literal
// red, green and blue. The canvas gives lines of 5 pixels and more round
// ends, narrower ones square ends.
TEST(LineRasterReference, TheCanvasPaintsTheToysColoursAsQtPaintsThem) {
  const struct {
    Colour colour;
    QRgb shown;
  } colours[] = {{colours::red, 0xFF0000},
                 {colours::blue, 0x0000FF},
                 {colours::yellow, 0xFFFF00},
                 {colours::orange, 0xFF9933},
                 {rgb(0, 255, 255), 0x00FFFF}};
  Faults faults;
  for (const auto& [colour, shown] : colours)
    for (double degrees : {0.0, 30.0, 45.0, 90.0, 142.7})
      for (int width : {2, 5})
        for (int ratio : {1, 2}) {
          const Case c{degrees, double(width), width >= 5 ? LineRaster::Ends::Round : LineRaster::Ends::Square,
                       false, ratio, shown};
          const Scene s(c);
          constexpr float side = Scene::kSize * kTwipsPerPixel;
          QImageBackend backend(side, side, ratio);
          Canvas canvas(side, side, &backend);
          canvas.backColour = colours::black;
          canvas.clear();
          canvas.drawWidth = width;
          const double toTwips = kTwipsPerPixel / ratio;
          canvas.line(float(s.x1 * toTwips), float(s.y1 * toTwips), float(s.x2 * toTwips), float(s.y2 * toTwips),
                      colour);
          canvas.refresh();
          const QImage& image = backend.image();
          ASSERT_EQ(image.width(), s.size);
          EXPECT_EQ(hex(image.pixel(s.mid, s.mid)), hex(shown)) << c.name();
          Compare(s, image, s.qt(), "canvas", faults);
        }
  faults.report();
}

}  // namespace
}  // namespace klarion
