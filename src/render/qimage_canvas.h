#pragma once
// Canvas backend painting into a persistent QImage. Twips become device
// pixels at 15 twips per logical pixel times the device pixel ratio; draw
// widths are logical pixels scaled the same way.
//
// Operations are recorded as the toy draws and painted at the end of the
// frame (refresh, or when the image is asked for). A frame that starts with a
// clear is compared with the frame on the image: only the rectangles around
// the items that differ (old and new) are painted again, with the items that
// touch them in their order. Items every frame begins with are kept painted
// on a base image that such a repaint starts from. The image is the same,
// pixel for pixel, as if the whole frame had been painted anew.
//
// Antialiased lines are painted by LineRaster, a run of lines of one pen in a
// row as one shape; boxes, circles and texts by QPainter.
#include <QFont>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QRegion>
#include <QStaticText>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "plot/canvas.h"
#include "render/line_raster.h"

namespace klarion {

class QImageBackend : public CanvasBackend {
 public:
  QImageBackend(float widthTwips, float heightTwips, qreal devicePixelRatio = 1.0);
  ~QImageBackend() override;

  void clear(Colour background) override;
  void line(float x1, float y1, float x2, float y2, Colour colour, int width) override;
  void box(float x1, float y1, float x2, float y2, Colour border, int width, bool filled,
           Colour fill) override;
  void circle(float cx, float cy, float radius, Colour colour, int width) override;
  void text(float x, float y, std::string_view utf8, const Font& font, Colour colour) override;
  float lineHeight(const Font& font) override;
  // As the picture lays the text out, in twips.
  TextExtent textExtent(std::string_view utf8, const Font& font) override;
  void refresh() override;

  // The whole picture as drawn so far (pending operations painted).
  const QImage& image();
  qreal devicePixelRatio() const { return dpr_; }
  void setDevicePixelRatio(qreal dpr);
  void setAntialiasing(bool on) {
    antialias_ = on;
    baseCount_ = 0;
  }
  // Off: every frame is painted whole (the reference the damage path must equal).
  void setDamageRepaint(bool on) { damageRepaint_ = on; }
  // The next frame is painted whole.
  void invalidate() { fullNext_ = true; }
  // Device pixels changed up to the last refresh since the one before; empty when nothing changed.
  QRect lastDamage() const { return lastDamage_.boundingRect(); }
  // The same as the rectangles that were repainted.
  const QRegion& lastDamageRegion() const { return lastDamage_; }
  // Called after each refresh, e.g. to schedule a repaint of the widget.
  std::function<void()> refreshed;

  // The union of disjoint rectangles, in the banded form QRegion keeps, built
  // in one pass instead of by a union per rectangle.
  static QRegion regionOf(const std::vector<QRect>& rects);

  static QColor toQColor(Colour c) { return QColor(redOf(c), greenOf(c), blueOf(c)); }
  // The QFont a canvas font resolves to at this ratio.
  QFont qfont(const Font& font) const;

 private:
  // An axis-aligned extent in device pixels.
  struct Extent {
    float x0, y0, x1, y1;
    bool intersects(const Extent& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
    Extent grown(float d) const { return {x0 - d, y0 - d, x1 + d, y1 + d}; }
    void unite(const Extent& o) {
      x0 = std::min(x0, o.x0), y0 = std::min(y0, o.y0), x1 = std::max(x1, o.x1), y1 = std::max(y1, o.y1);
    }
  };
  // One painting call of a frame.
  struct Item {
    enum Kind : std::uint8_t { Line, Box, Circle, Text };
    Kind kind;
    bool filled = false;
    int width = 1;
    Colour colour = 0, fill = 0;
    float a = 0, b = 0, c = 0, d = 0;  // line ends, box corners, circle centre and radius, text origin
    int text = -1;                     // index into the frame's texts
    Extent bounds{};
    std::uint64_t hash = 0;
  };
  struct TextEntry {
    std::uint64_t id;  // the text cache's entry: one font and text
    QFont font;
    QStaticText layout;
  };
  struct Frame {
    std::vector<Item> items;
    std::vector<TextEntry> texts;
    Colour background = 0;
    void reset(Colour bg) {
      items.clear();
      texts.clear();
      background = bg;
    }
  };

  void flushLines();
  void addItem(Item item);
  bool sameItem(const Frame& fa, const Item& a, const Frame& fb, const Item& b) const;
  void endFrame();
  // Items of the two frames that differ, as device rectangles; false when
  // they differ too much for a partial repaint to pay.
  bool damage(std::vector<QRect>& rects);
  void addDamage(std::vector<QRect>& rects, const Extent& e) const;
  // Bounds of items one after another, joined while each comes near the
  // last (as addDamage would join them) and added as one.
  struct DamageRun {
    Extent extent{};
    bool any = false;
    void add(const QImageBackend& b, std::vector<QRect>& rects, const Extent& e);
    void flush(const QImageBackend& b, std::vector<QRect>& rects);
  };
  // Items from `from` up to `to`, or only those touching `only`.
  void paintItems(QPainter& p, const Frame& frame, std::size_t from, const std::vector<QRect>* only,
                  std::size_t to = SIZE_MAX);
  // The damaged rectangles painted anew: from the background, or from the
  // base image with the items after it.
  void repaint(const std::vector<QRect>& rects, const QRegion& region, std::size_t from);
  static void copyRect(const QImage& from, QImage& to, const QRect& r);
  void growBase();
  // Whether item `at` continues the run of lines of one pen before it (a run
  // is painted as one shape).
  static bool joinsRun(const std::vector<Item>& items, std::size_t at) {
    if (at == 0 || at >= items.size()) return false;
    const Item& a = items[at - 1];
    const Item& b = items[at];
    return a.kind == Item::Line && b.kind == Item::Line && a.colour == b.colour && a.width == b.width;
  }
  // Damage for runs whose kept items were grouped differently.
  void addRegroupedRuns(std::vector<QRect>& rects, std::size_t pre, std::size_t suf);
  QPainter& painter();
  void endPainting();
  // Antialiasing as set, for every painter on the image and the base.
  void setHints(QPainter& p) const;
  // A run of line items (one pen) painted as one shape; with clips, only pixels within them change.
  void paintLines(QPainter& p, const Item* run, std::size_t count, std::span<const LineRaster::Clip> clips);
  void paintBox(QPainter& p, const Item& it);
  qreal px(float twips) const { return twips * scale_; }
  const QPen& pen(Colour colour, int width);
  Frame& target() { return building_ ? next_ : shown_; }

  float widthTw_, heightTw_;
  qreal dpr_;
  qreal scale_;
  bool antialias_ = true;
  bool damageRepaint_ = true;
  bool fullNext_ = true;
  QImage image_;
  std::unique_ptr<QPainter> painter_;
  // The frame on the image, and the frame being drawn since the last clear.
  Frame shown_, next_;
  bool building_ = false;          // a clear started next_ and it is not painted yet
  std::size_t shownPainted_ = 0;   // items of shown_ on the image
  // The first baseCount_ items of shown_ painted on the background: what
  // stays the same from frame to frame (frames, grids, labels) is painted
  // once and copied from here.
  QImage base_;
  std::size_t baseCount_ = 0;
  std::size_t lastPre_ = 0;         // items the last two frames begin with alike
  std::size_t windowMinPre_ = SIZE_MAX;
  int windowFrames_ = 0;
  Extent touched_{};               // drawn on since the last clear
  bool touchedAny_ = false;
  QRegion lastDamage_;
  QRegion pendingDamage_;         // painted since the last refresh
  // Where each hash occurs among a frame's middle items: the first position
  // at or after a given one, found through a hash table and a chain per hash.
  struct Occurrences {
    struct Slot {
      std::uint64_t hash = 0;
      int first = -1;
    };
    std::vector<Slot> table;
    std::vector<int> following;  // next position of the same hash
    std::size_t mask = 0;
    void build(const std::vector<Item>& items, std::size_t from, int count);
    int next(std::uint64_t hash, int from) const;
  };
  Occurrences occA_, occB_;  // diff workspace
  std::vector<std::uint8_t> keepA_, keepB_;
  std::vector<std::uint32_t> runsA_, runsB_;  // run numbers, for addRegroupedRuns
  // Lines not yet items, one batch per pen, in batch order. A line joins an
  // earlier batch of its pen only when it overlaps no later batch.
  struct LineBatch {
    std::vector<QLineF> lines;      // keeps its capacity across flushes
    // Directions from the last line's start that pass near every inner
    // point merged away (`absorbed` of them), and the farthest one's squared distance.
    struct Wedge {
      QPointF right, left;
      qreal reach2 = 0;
      bool bounded = false;
    };
    Wedge wedge;
    std::size_t absorbed = 0;
  };
  std::array<LineBatch, 24> batches_;
  // Each batch's pen and bounds, side by side for the search in line().
  struct Pen {
    Colour colour = 0;
    int width = 0;
    bool operator==(const Pen&) const = default;
  };
  std::array<Pen, 24> batchPens_{};
  std::array<Extent, 24> batchBounds_{};
  std::size_t batchCount_ = 0;
  QPen pen_;
  Colour penColour_ = 0xFFFFFFFF;
  int penWidth_ = -1;
  struct CachedFont {
    Font spec;
    QFont font;
    qreal lineHeightTw;
  };
  // A surface uses a handful of fonts: found by comparing, no key built per text.
  std::vector<CachedFont> fonts_;
  // Laid-out texts by font (its place in fonts_) and text. Each entry has an
  // id of its own, so frames compare texts by id; a lookup builds its key in
  // a buffer that keeps its storage.
  struct CachedText {
    QStaticText layout;
    std::uint64_t id;
  };
  struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::unordered_map<std::string, CachedText, KeyHash, std::equal_to<>> texts_;
  std::string textKey_;
  std::uint64_t nextTextId_ = 0;
  LineRaster raster_;
  std::vector<LineRaster::Segment> segments_;
  const CachedFont& cachedFont(const Font& font);
  // The text laid out in a cached font; valid until the next lookup.
  const CachedText& laidOut(std::string_view utf8, const CachedFont& font);
};

}  // namespace klarion
