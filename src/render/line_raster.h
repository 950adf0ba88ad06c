#pragma once
// Antialiased wide lines painted straight into 32-bit 0xffRRGGBB pixels.
//
// A pixel's coverage is that of a one-pixel box filter across and along the
// line, so a line on pixel edges covers whole pixels and an edge half way
// through a pixel covers half of it. The lines of one call are one shape: a
// pixel several of them cover (the joints of a trace) is blended once, with
// the largest coverage, as when a path made of them is filled. Every pixel is
// blended once, so the result does not depend on the order of the segments.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace klarion {

class LineRaster {
 public:
  struct Target {
    std::uint32_t* pixels;
    int width, height;
    std::ptrdiff_t stride;  // pixels from one row to the next
  };
  struct Segment {
    double x1, y1, x2, y2;  // pixel centres at half-integers
  };
  // Square ends reach half the width past each end; round ends are half discs.
  enum class Ends { Square, Round };

  // Pixel columns and rows, both ends included.
  struct Clip {
    int left, top, right, bottom;
  };

  // The smallest clip around all of them; empty ({0, 0, -1, -1}) for none.
  static Clip around(std::span<const Clip> clips);

  // Segments with a coordinate that is not finite are left out. Only pixels
  // within the clips (the whole target when there are none) change; each
  // gets the coverage it gets without clips.
  //
  // A call with the same segments as one in the frame before (a circle drawn
  // over moving parts, say) takes the coverage kept from then.
  // rgb is 0xRRGGBB, as in the target's pixels.
  void paint(const Target& target, const Segment* segments, std::size_t count, std::uint32_t rgb,
             double width, Ends ends, std::span<const Clip> clips = {});
  // Kept coverage not used in the last two frames is let go.
  void nextFrame();

  // Rows are worked eight pixels at a time where the processor has AVX2,
  // else four where it has SSE2, else one at a time; all give the same
  // pixels. A narrower path can be forced (for comparing them); a wider one
  // than the processor has falls back to the widest it has. Returns the
  // setting before.
  enum class Rows { Scalar, Four, Eight };
  static Rows useRows(Rows rows);

 private:
  struct Shape {
    std::uint64_t key;
    double width;
    Ends ends;
    int targetWidth, targetHeight;
    std::ptrdiff_t targetStride;
    std::vector<Segment> segments;
    bool kept;  // the coverage below is worked out
    int top;    // row of rowStart[0]
    std::vector<std::uint32_t> offsets;  // covered pixels, row by row, left to right
    std::vector<std::uint8_t> coverage;
    std::vector<std::uint32_t> rowStart;  // each row's first entry, and the end
    std::uint64_t lastUse;
  };
  static std::uint64_t keyOf(const Target& t, const Segment* segments, std::size_t count, double width, Ends ends);
  Shape* find(std::uint64_t key, const Target& t, const Segment* segments, std::size_t count, double width,
              Ends ends);
  void coverAll(const Target& t, const Segment* segments, std::size_t count, double half, Ends ends,
                std::span<const Clip> clips);
  // Moves the whole coverage in covered_ into the shape.
  void keep(const Target& t, Shape& shape);
  // Raises covered_ to the shape's kept coverage within the clips.
  void recall(const Target& t, const Shape& shape, std::span<const Clip> clips);

  // Raises covered_ to the segment's coverage (the largest per pixel) within the clips.
  void cover(const Target& t, const Segment& s, double half, Ends ends, std::span<const Clip> clips);
  // Blends what covered_ holds and clears it.
  void flush(const Target& t, std::uint32_t rgb);

  // Coverage of the current call per pixel of the target; zero between calls.
  std::vector<std::uint8_t> covered_;
  std::ptrdiff_t coveredStride_ = 0;
  // Columns and rows the current call covered; empty between calls.
  std::vector<int> spanLeft_, spanRight_;
  int spansWidth_ = 0;
  int top_ = 0, bottom_ = -1;
  std::vector<Clip> hit_;  // the clips a segment reaches
  std::vector<std::uint64_t> bandClips_;  // per band of rows, the clips in it as bits
  std::vector<Shape> shapes_;
  // Shapes let go, kept for their storage (a changed trace is a new shape every frame).
  static constexpr std::size_t kMaxSpareShapes = 64;
  std::vector<Shape> spare_;
  std::uint64_t generation_ = 0;
};

}  // namespace klarion
