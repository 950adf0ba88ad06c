// Every toy's lines show on screen in the colour the toy drew them with: for
// each recorded line of a surface, the shown image's pixel in the middle of
// the line is the recorded colour, at device pixel ratio 1 and 2 (zoom 200 %).
// Only lines whose red and blue differ tell a swap of the two apart; points
// that a later drawing of another colour comes near are left out.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "app/ui/program_fixture.h"
#include "plot/colour.h"
#include "plot/recording_canvas.h"
#include "render/surface.h"
#include "render/zoom.h"

namespace klarion {
namespace {

std::string hex(int r, int g, int b) {
  char s[8];
  std::snprintf(s, sizeof s, "%02X%02X%02X", r, g, b);
  return s;
}

// How far (device pixels) past a drawing's outline its antialiased fringe
// may reach, plus the half diagonal of a pixel and the tenth of a pixel by
// which the backend may straighten a run of segments.
constexpr double kNear = 1.0 + 0.71 + 0.1;

struct Point {
  double x, y;
};

double DistanceToSegment(Point p, Point a, Point b) {
  const double dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
  double t = len2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0;
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy);
}

// Maps a surface's twips to the pixels of its image, as its backend paints them.
struct Mapping {
  double scale;  // device pixels per twip
  Point at(float x, float y) const { return {x * scale, y * scale}; }
  double pixels(int width) const { return std::max(1, width) * scale * kTwipsPerPixel; }
};

// The pixel nearest the middle of a line whose whole square lies inside the
// line's body (away from its ends), with a margin for the straightening of
// runs; none for lines too short or narrow to hold one.
std::optional<QPoint> MiddlePixel(const DrawOp& op, const Mapping& m, const QSize& image) {
  const Point a = m.at(op.x1, op.y1), b = m.at(op.x2, op.y2);
  const double len = std::hypot(b.x - a.x, b.y - a.y);
  if (len < 1) return std::nullopt;
  const double ux = (b.x - a.x) / len, uy = (b.y - a.y) / len;
  const double half = m.pixels(op.width) / 2 - 0.15;
  const Point mid{(a.x + b.x) / 2, (a.y + b.y) / 2};
  std::optional<QPoint> best;
  double bestDistance = 1e9;
  for (int y = int(std::floor(mid.y)) - 3; y <= int(std::floor(mid.y)) + 3; ++y)
    for (int x = int(std::floor(mid.x)) - 3; x <= int(std::floor(mid.x)) + 3; ++x) {
      if (x < 0 || y < 0 || x >= image.width() || y >= image.height()) continue;
      bool inside = true;
      for (int c = 0; c < 4 && inside; ++c) {
        const double px = x + (c & 1) - a.x, py = y + (c >> 1) - a.y;
        const double u = px * ux + py * uy, v = std::abs(px * uy - py * ux);
        inside = v <= half && u >= 0 && u <= len;
      }
      const double d = std::hypot(x + 0.5 - mid.x, y + 0.5 - mid.y);
      if (inside && d < bestDistance) best = QPoint(x, y), bestDistance = d;
    }
  return best;
}

// Whether a drawing after the line, in a colour other than the line's, may
// have painted near the pixel's centre.
bool Covers(const DrawOp& op, Colour colour, Point p, const Mapping& m, QImageBackend& backend) {
  const bool otherColour = op.colour != colour || (op.kind == DrawOp::Kind::Box && op.filled && op.fill != colour);
  if (!otherColour) return false;
  const double reach = m.pixels(op.width) / 2 + kNear;
  switch (op.kind) {
    case DrawOp::Kind::Line:
      return DistanceToSegment(p, m.at(op.x1, op.y1), m.at(op.x2, op.y2)) <= reach;
    case DrawOp::Kind::Box: {
      const Point a = m.at(op.x1, op.y1), b = m.at(op.x2, op.y2);
      const double l = std::min(a.x, b.x), r = std::max(a.x, b.x), t = std::min(a.y, b.y), u = std::max(a.y, b.y);
      const bool within = p.x >= l - reach && p.x <= r + reach && p.y >= t - reach && p.y <= u + reach;
      if (!within) return false;
      if (op.filled) return true;
      // The border alone: near one of its sides.
      return p.x <= l + reach || p.x >= r - reach || p.y <= t + reach || p.y >= u - reach;
    }
    case DrawOp::Kind::Circle: {
      const Point c = m.at(op.x1, op.y1);
      return std::abs(std::hypot(p.x - c.x, p.y - c.y) - op.x2 * m.scale) <= reach;
    }
    case DrawOp::Kind::Text: {
      // The laid-out text, with room for glyphs reaching past it.
      const QFont font = backend.qfont(op.font);
      const QFontMetricsF fm(font);
      const double pad = font.pixelSize() * 0.5 + 2 + kNear;
      const Point o = m.at(op.x1, op.y1);
      const double w = fm.horizontalAdvance(QString::fromStdString(op.text)), h = fm.height();
      return p.x >= o.x - pad && p.x <= o.x + w + pad && p.y >= o.y - pad && p.y <= o.y + h + pad;
    }
  }
  return true;
}

// Opens a toy as its index button does; through the warning the flicker toy
// shows first, accepted with Enter.
Form* OpenToy(const ToyRow& row) {
  auto* button = Windows::index()->findChild<QPushButton*>(QString::fromLatin1(row.button));
  if (!button) return nullptr;
  QTest::mouseClick(button, Qt::LeftButton);
  const QString window = QString::fromLatin1(row.window), opens = QString::fromLatin1(row.opens);
  if (opens != window) {
    Form* first = Windows::existing(opens);
    if (!first || !first->isVisible()) return nullptr;
    QTest::keyClick(first, Qt::Key_Return);
  }
  Form* toy = Windows::existing(window);
  if (!toy || !QTest::qWaitForWindowExposed(toy)) return nullptr;
  return toy;
}

class ToyColoursTest : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override { uitest::StartOnce(); }
  void TearDown() override {
    Zoom::set(1.0);
    QCoreApplication::processEvents();
    uitest::HideAll();
  }
};

TEST_P(ToyColoursTest, EveryLineShowsItsColour) {
  const int zoom = GetParam();
  Zoom::set(zoom);
  for (const ToyRow& row : Toys()) {
    SCOPED_TRACE(row.window);
    uitest::Discard(QString::fromLatin1(row.window));
    Form* toy = OpenToy(row);
    ASSERT_NE(toy, nullptr);
    QCoreApplication::processEvents();
    for (int tick = 0; tick < 3; ++tick) toy->TimerTick();
    int checked = 0, wrong = 0;
    for (Surface* s : toy->findChildren<Surface*>()) {
      const QImage image = s->image();
      const std::string surface = s->objectName().toStdString();
      ASSERT_DOUBLE_EQ(s->backend().devicePixelRatio(), s->devicePixelRatioF() * zoom) << surface;
      const Mapping m{s->backend().devicePixelRatio() / kTwipsPerPixel};
      const std::vector<DrawOp>& ops = s->record()->ops();
      for (std::size_t i = 0; i < ops.size(); ++i) {
        const DrawOp& op = ops[i];
        if (op.kind != DrawOp::Kind::Line || op.width < 2 || redOf(op.colour) == blueOf(op.colour)) continue;
        const std::optional<QPoint> px = MiddlePixel(op, m, image.size());
        if (!px) continue;
        const Point centre{px->x() + 0.5, px->y() + 0.5};
        bool covered = false;
        for (std::size_t j = i + 1; j < ops.size() && !covered; ++j)
          covered = Covers(ops[j], op.colour, centre, m, s->backend());
        if (covered) continue;
        ++checked;
        const QRgb got = image.pixel(*px);
        const std::string want = hex(redOf(op.colour), greenOf(op.colour), blueOf(op.colour));
        const std::string found = hex(qRed(got), qGreen(got), qBlue(got));
        if (found != want && wrong++ < 10)
          ADD_FAILURE() << row.window << " " << surface << " op " << i << " (line of width " << op.width
                        << "): expected #" << want << ", found #" << found << " at pixel " << px->x() << ","
                        << px->y() << ", zoom " << zoom;
      }
    }
    EXPECT_EQ(wrong, 0) << "lines shown in another colour, of " << checked << " checked";
    EXPECT_GE(checked, 1) << "no line checked";
    uitest::HideAll();
  }
}

INSTANTIATE_TEST_SUITE_P(Ratios, ToyColoursTest, ::testing::Values(1, 2),
                         [](const auto& info) { return "ratio" + std::to_string(info.param); });

}  // namespace
}  // namespace klarion
