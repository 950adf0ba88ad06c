#include "render/line_raster.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace klarion {

namespace {

// dst moved towards src by a/255: red and blue, then green, each channel
// rounded as (x + 128) * 257 >> 16 rounds x / 255.
inline std::uint32_t blend(std::uint32_t dst, std::uint32_t src, unsigned a) {
  const unsigned b = 255 - a;
  std::uint32_t rb = (src & 0xff00ffu) * a + (dst & 0xff00ffu) * b + 0x800080u;
  rb = ((rb + ((rb >> 8) & 0xff00ffu)) >> 8) & 0xff00ffu;
  std::uint32_t g = ((src >> 8) & 0xffu) * a + ((dst >> 8) & 0xffu) * b + 0x80u;
  g = ((g + (g >> 8)) >> 8) & 0xffu;
  return 0xff000000u | rb | g << 8;
}

inline float lesser(float a, float b) { return a < b ? a : b; }
inline float greater(float a, float b) { return a > b ? a : b; }

// One row of pixels against a line, in the line's axes: pixel x lies at
// u = (x - origin) * du + uRow, v = vRow - (x - origin) * dv. Each pixel's
// position is worked out from its own column, so that it does not depend on
// where the row's range starts (as clipping moves it).
//
// Square ends: how much of the unit interval around u lies in [-half,
// len + half] is min(1, len + 2 half, u + half + 0.5, len + half + 0.5 - u),
// at least 0; across, min(1, 2 half, half + 0.5 - |v|), at least 0.
struct RowShape {
  int first;  // column of the first pixel
  float origin, uRow, vRow, du, dv, len, half, roundLimit;
  float alongLimit;  // min(1, len + 2 half); roundLimit is min(1, 2 half)
  float square(float u, float v) const {
    const float cu = greater(lesser(alongLimit, lesser(u + half + 0.5f, len + half + 0.5f - u)), 0.0f);
    const float cv = greater(lesser(roundLimit, half + 0.5f - std::fabs(v)), 0.0f);
    return cu * cv;
  }
  float round(float u, float v) const {
    const float w = u - lesser(greater(u, 0.0f), len);
    return lesser(greater(half + 0.5f - std::sqrt(w * w + v * v), 0.0f), roundLimit);
  }
};

// Raises seen[0..n) to the coverage of each pixel. seen must have room for
// n rounded up to four: the pixels past n are left as they are.
#if defined(__SSE2__)
bool fourRows = true;
#else
constexpr bool fourRows = false;
#endif

template <bool Round>
void coverRow(const RowShape& r, std::uint8_t* seen, int n) {
  int i = 0;
#if defined(__SSE2__)
  // Four pixels at a time; the same arithmetic as below, lane by lane.
  const __m128 lanes = _mm_setr_ps(0, 1, 2, 3), half = _mm_set1_ps(0.5f), zero = _mm_setzero_ps(),
               len = _mm_set1_ps(r.len), scale = _mm_set1_ps(255.0f),
               sign = _mm_set1_ps(-0.0f), limit = _mm_set1_ps(r.roundLimit), alongLimit = _mm_set1_ps(r.alongLimit),
               reach = _mm_set1_ps(r.half + 0.5f), farEnd = _mm_set1_ps(r.len + r.half + 0.5f);
  const __m128i laneIndex = _mm_setr_epi32(0, 1, 2, 3), count = _mm_set1_epi32(n);
  for (; fourRows && i < n; i += 4) {
    const __m128 ex = _mm_sub_ps(_mm_add_ps(_mm_set1_ps(float(r.first + i)), lanes), _mm_set1_ps(r.origin));
    const __m128 u = _mm_add_ps(_mm_mul_ps(ex, _mm_set1_ps(r.du)), _mm_set1_ps(r.uRow));
    const __m128 v = _mm_sub_ps(_mm_set1_ps(r.vRow), _mm_mul_ps(ex, _mm_set1_ps(r.dv)));
    __m128 c;
    if constexpr (Round) {
      const __m128 w = _mm_sub_ps(u, _mm_min_ps(_mm_max_ps(u, zero), len));
      const __m128 d = _mm_sqrt_ps(_mm_add_ps(_mm_mul_ps(w, w), _mm_mul_ps(v, v)));
      c = _mm_min_ps(_mm_max_ps(_mm_sub_ps(reach, d), zero), limit);
    } else {
      const __m128 cu = _mm_max_ps(_mm_min_ps(alongLimit, _mm_min_ps(_mm_add_ps(u, reach), _mm_sub_ps(farEnd, u))), zero);
      const __m128 cv = _mm_max_ps(_mm_min_ps(limit, _mm_sub_ps(reach, _mm_andnot_ps(sign, v))), zero);
      c = _mm_mul_ps(cu, cv);
    }
    __m128i a = _mm_cvttps_epi32(_mm_add_ps(_mm_mul_ps(c, scale), half));
    a = _mm_and_si128(a, _mm_cmpgt_epi32(count, _mm_add_epi32(_mm_set1_epi32(i), laneIndex)));
    a = _mm_packs_epi32(a, a);
    a = _mm_packus_epi16(a, a);
    std::int32_t had;
    std::memcpy(&had, seen + i, sizeof had);
    const std::int32_t raised = _mm_cvtsi128_si32(_mm_max_epu8(a, _mm_cvtsi32_si128(had)));
    std::memcpy(seen + i, &raised, sizeof raised);
  }
#endif
  for (; i < n; ++i) {
    const float ex = float(r.first + i) - r.origin;
    const float u = ex * r.du + r.uRow, v = r.vRow - ex * r.dv;
    const int a = int((Round ? r.round(u, v) : r.square(u, v)) * 255.0f + 0.5f);
    if (a > seen[i]) seen[i] = std::uint8_t(a);
  }
}

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define KLARION_AVX2_ROWS 1
// coverRow eight pixels at a time, for processors with AVX2: the same
// arithmetic lane by lane, so the same coverage. seen must have room for n
// rounded up to eight.
template <bool Round>
__attribute__((target("avx2"))) void coverRowAvx2(const RowShape& r, std::uint8_t* seen, int n) {
  const __m256 lanes = _mm256_setr_ps(0, 1, 2, 3, 4, 5, 6, 7), half = _mm256_set1_ps(0.5f),
               zero = _mm256_setzero_ps(), len = _mm256_set1_ps(r.len), scale = _mm256_set1_ps(255.0f),
               sign = _mm256_set1_ps(-0.0f), limit = _mm256_set1_ps(r.roundLimit),
               alongLimit = _mm256_set1_ps(r.alongLimit), reach = _mm256_set1_ps(r.half + 0.5f),
               farEnd = _mm256_set1_ps(r.len + r.half + 0.5f);
  const __m256i laneIndex = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7), count = _mm256_set1_epi32(n);
  for (int i = 0; i < n; i += 8) {
    const __m256 ex = _mm256_sub_ps(_mm256_add_ps(_mm256_set1_ps(float(r.first + i)), lanes), _mm256_set1_ps(r.origin));
    const __m256 u = _mm256_add_ps(_mm256_mul_ps(ex, _mm256_set1_ps(r.du)), _mm256_set1_ps(r.uRow));
    const __m256 v = _mm256_sub_ps(_mm256_set1_ps(r.vRow), _mm256_mul_ps(ex, _mm256_set1_ps(r.dv)));
    __m256 c;
    if constexpr (Round) {
      const __m256 w = _mm256_sub_ps(u, _mm256_min_ps(_mm256_max_ps(u, zero), len));
      const __m256 d = _mm256_sqrt_ps(_mm256_add_ps(_mm256_mul_ps(w, w), _mm256_mul_ps(v, v)));
      c = _mm256_min_ps(_mm256_max_ps(_mm256_sub_ps(reach, d), zero), limit);
    } else {
      const __m256 cu = _mm256_max_ps(
          _mm256_min_ps(alongLimit, _mm256_min_ps(_mm256_add_ps(u, reach), _mm256_sub_ps(farEnd, u))), zero);
      const __m256 cv = _mm256_max_ps(_mm256_min_ps(limit, _mm256_sub_ps(reach, _mm256_andnot_ps(sign, v))), zero);
      c = _mm256_mul_ps(cu, cv);
    }
    __m256i a = _mm256_cvttps_epi32(_mm256_add_ps(_mm256_mul_ps(c, scale), half));
    a = _mm256_and_si256(a, _mm256_cmpgt_epi32(count, _mm256_add_epi32(_mm256_set1_epi32(i), laneIndex)));
    const __m128i a16 = _mm_packs_epi32(_mm256_castsi256_si128(a), _mm256_extracti128_si256(a, 1));
    const __m128i a8 = _mm_packus_epi16(a16, a16);
    __m128i* at = reinterpret_cast<__m128i*>(seen + i);
    _mm_storel_epi64(at, _mm_max_epu8(a8, _mm_loadl_epi64(at)));
  }
}
#endif

#if defined(KLARION_AVX2_ROWS)
// Set before main runs: the processor's features are read in first.
bool wideRows = (__builtin_cpu_init(), __builtin_cpu_supports("avx2"));
#endif

template <bool Round>
inline void coverRowBest(const RowShape& r, std::uint8_t* seen, int n) {
#if defined(KLARION_AVX2_ROWS)
  if (wideRows) return coverRowAvx2<Round>(r, seen, n);
#endif
  coverRow<Round>(r, seen, n);
}

// The pixels whose centres (i + 0.5) lie in [lo, hi], cut to [0, size).
// The clamp before each conversion keeps far-away coordinates defined.
inline int firstPixel(double lo, int size) {
  const double v = std::clamp(lo - 0.5, -1.0, double(size));
  const int i = int(v);
  return i < v ? i + 1 : i;  // ceil
}
inline int lastPixel(double hi, int size) {
  const double v = std::clamp(hi - 0.5, -1.0, double(size));
  const int i = int(v);
  return std::min(i > v ? i - 1 : i, size - 1);  // floor
}

// Cuts s to the box [x0, x1] x [y0, y1]; false when nothing of it is inside,
// or when it is too long for its length to be a finite double.
bool clipTo(LineRaster::Segment& s, double x0, double y0, double x1, double y1) {
  double t0 = 0, t1 = 1;
  const double dx = s.x2 - s.x1, dy = s.y2 - s.y1;
  if (!std::isfinite(dx) || !std::isfinite(dy)) return false;
  const double p[4] = {-dx, dx, -dy, dy}, q[4] = {s.x1 - x0, x1 - s.x1, s.y1 - y0, y1 - s.y1};
  for (int k = 0; k < 4; ++k) {
    if (p[k] == 0) {
      if (q[k] < 0) return false;
      continue;
    }
    const double r = q[k] / p[k];
    if (p[k] < 0) t0 = std::max(t0, r);
    else t1 = std::min(t1, r);
  }
  if (t0 > t1) return false;
  const double ax = s.x1 + t0 * dx, ay = s.y1 + t0 * dy;
  s.x2 = s.x1 + t1 * dx;
  s.y2 = s.y1 + t1 * dy;
  s.x1 = ax;
  s.y1 = ay;
  return true;
}

}  // namespace

LineRaster::Clip LineRaster::around(std::span<const Clip> clips) {
  if (clips.empty()) return {0, 0, -1, -1};
  Clip all = clips.front();
  for (const Clip& c : clips)
    all = {std::min(all.left, c.left), std::min(all.top, c.top), std::max(all.right, c.right),
           std::max(all.bottom, c.bottom)};
  return all;
}

LineRaster::Rows LineRaster::useRows(Rows rows) {
  Rows was = fourRows ? Rows::Four : Rows::Scalar;
#if defined(KLARION_AVX2_ROWS)
  if (wideRows) was = Rows::Eight;
  wideRows = rows == Rows::Eight && __builtin_cpu_supports("avx2");
#endif
#if defined(__SSE2__)
  fourRows = rows != Rows::Scalar;
#endif
  return was;
}

std::uint64_t LineRaster::keyOf(const Target& t, const Segment* segments, std::size_t count, double width,
                                Ends ends) {
  std::uint64_t h = 0x9E3779B97F4A7C15ull;
  auto mix = [&h](double v) {
    std::uint64_t u;
    std::memcpy(&u, &v, sizeof u);
    h = (h ^ u) * 0xff51afd7ed558ccdull;
    h ^= h >> 32;
  };
  for (double v : {width, double(ends), double(t.width), double(t.height), double(t.stride)}) mix(v);
  for (std::size_t i = 0; i < count; ++i) {
    mix(segments[i].x1);
    mix(segments[i].y1);
    mix(segments[i].x2);
    mix(segments[i].y2);
  }
  return h;
}

LineRaster::Shape* LineRaster::find(std::uint64_t key, const Target& t, const Segment* segments, std::size_t count,
                                    double width, Ends ends) {
  auto same = [](const Segment& a, const Segment& b) {
    return a.x1 == b.x1 && a.y1 == b.y1 && a.x2 == b.x2 && a.y2 == b.y2;
  };
  for (Shape& s : shapes_)
    if (s.key == key && s.width == width && s.ends == ends && s.targetWidth == t.width &&
        s.targetHeight == t.height && s.targetStride == t.stride && s.segments.size() == count &&
        std::equal(segments, segments + count, s.segments.begin(), same))
      return &s;
  return nullptr;
}

void LineRaster::nextFrame() {
  ++generation_;
  // Shapes let go lend their storage to the next new ones.
  std::size_t live = 0;
  for (std::size_t i = 0; i < shapes_.size(); ++i) {
    if (generation_ - shapes_[i].lastUse > 2) {
      if (spare_.size() < kMaxSpareShapes) spare_.push_back(std::move(shapes_[i]));
    } else {
      if (live != i) shapes_[live] = std::move(shapes_[i]);
      ++live;
    }
  }
  shapes_.erase(shapes_.begin() + std::ptrdiff_t(live), shapes_.end());
}

void LineRaster::paint(const Target& t, const Segment* segments, std::size_t count, std::uint32_t rgb,
                       double width, Ends ends, std::span<const Clip> clips) {
  if (count == 0 || t.width <= 0 || t.height <= 0 || t.stride < t.width || !(width > 0) ||
      !std::isfinite(width))
    return;
  // Room for the last row's group of eight.
  const std::size_t need = std::size_t(t.stride) * std::size_t(t.height) + 8;
  if (covered_.size() != need || coveredStride_ != t.stride) {
    covered_.assign(need, 0);
    coveredStride_ = t.stride;
  }
  // Spans are reset row by row as they are blended.
  if (spanLeft_.size() != std::size_t(t.height) || spansWidth_ != t.width) {
    spanLeft_.assign(std::size_t(t.height), t.width);
    spanRight_.assign(std::size_t(t.height), -1);
    spansWidth_ = t.width;
    top_ = t.height;
    bottom_ = -1;
  }
  const Clip whole{0, 0, t.width - 1, t.height - 1};
  if (clips.empty()) clips = std::span<const Clip>(&whole, 1);
  // A shape painted in the frame before is worked out whole once and kept:
  // after that its coverage is only copied in, within the clips.
  const std::uint64_t key = keyOf(t, segments, count, width, ends);
  Shape* shape = find(key, t, segments, count, width, ends);
  if (!shape) {
    Shape fresh;
    if (!spare_.empty()) {
      fresh = std::move(spare_.back());
      spare_.pop_back();
    }
    fresh.key = key;
    fresh.width = width;
    fresh.ends = ends;
    fresh.targetWidth = t.width;
    fresh.targetHeight = t.height;
    fresh.targetStride = t.stride;
    fresh.segments.assign(segments, segments + count);
    fresh.kept = false;
    fresh.top = 0;
    fresh.offsets.clear();
    fresh.coverage.clear();
    fresh.rowStart.clear();
    fresh.lastUse = generation_;
    shapes_.push_back(std::move(fresh));
    coverAll(t, segments, count, width / 2, ends, clips);
  } else {
    shape->lastUse = generation_;
    if (!shape->kept) {
      coverAll(t, segments, count, width / 2, ends, std::span<const Clip>(&whole, 1));
      keep(t, *shape);
    }
    recall(t, *shape, clips);
  }
  flush(t, rgb | 0xff000000u);
}

void LineRaster::coverAll(const Target& t, const Segment* segments, std::size_t count, double half, Ends ends,
                          std::span<const Clip> clips) {
  const Clip all = around(clips);
  // Which clips reach into each band of rows, so that a segment is tested
  // only against the clips of the bands it spans.
  constexpr int kBand = 32;
  const int bands = (t.height + kBand - 1) / kBand;
  const bool banded = clips.size() <= 64;
  bandClips_.assign(std::size_t(bands), 0);
  if (banded)
    for (std::size_t i = 0; i < clips.size(); ++i)
      for (int b = std::max(0, clips[i].top / kBand); b <= std::min(bands - 1, clips[i].bottom / kBand); ++b)
        bandClips_[std::size_t(b)] |= std::uint64_t(1) << i;
  // Ends cut off well outside the target draw nothing there, so a segment is
  // clipped to a margin around it first: what remains has small coordinates.
  const double margin = half + 2;
  const double x0 = -margin, y0 = -margin, x1 = t.width + margin, y1 = t.height + margin;
  // Pixels beyond this reach of the ends have no coverage.
  const double reach = half * 1.5 + 1;
  for (std::size_t i = 0; i < count; ++i) {
    Segment s = segments[i];
    if (!std::isfinite(s.x1) || !std::isfinite(s.y1) || !std::isfinite(s.x2) || !std::isfinite(s.y2)) continue;
    const bool inside = s.x1 >= x0 && s.x1 <= x1 && s.x2 >= x0 && s.x2 <= x1 && s.y1 >= y0 && s.y1 <= y1 &&
                        s.y2 >= y0 && s.y2 <= y1;
    if (!inside && !clipTo(s, x0, y0, x1, y1)) continue;
    const double left = std::min(s.x1, s.x2) - reach, right = std::max(s.x1, s.x2) + reach;
    const double top = std::min(s.y1, s.y2) - reach, bottom = std::max(s.y1, s.y2) + reach;
    if (right < all.left || left > all.right + 1 || bottom < all.top || top > all.bottom + 1) continue;
    hit_.clear();
    auto test = [&](const Clip& c) {
      if (right >= c.left && left <= c.right + 1 && bottom >= c.top && top <= c.bottom + 1) hit_.push_back(c);
    };
    if (banded) {
      std::uint64_t candidates = 0;
      const int b0 = int(std::clamp(top, 0.0, double(t.height - 1))) / kBand;
      const int b1 = int(std::clamp(bottom, 0.0, double(t.height - 1))) / kBand;
      for (int b = b0; b <= b1; ++b) candidates |= bandClips_[std::size_t(b)];
      for (; candidates; candidates &= candidates - 1) test(clips[std::size_t(std::countr_zero(candidates))]);
    } else {
      for (const Clip& c : clips) test(c);
    }
    if (!hit_.empty()) cover(t, s, half, ends, hit_);
  }
}

void LineRaster::keep(const Target& t, Shape& shape) {
  // The coverage moved from covered_ into the shape, row by row.
  shape.kept = true;
  shape.top = std::max(top_, 0);
  shape.offsets.clear();
  shape.coverage.clear();
  shape.rowStart.clear();
  for (int y = top_; y <= bottom_; ++y) {
    shape.rowStart.push_back(std::uint32_t(shape.offsets.size()));
    const int x0 = spanLeft_[std::size_t(y)], x1 = spanRight_[std::size_t(y)];
    if (x0 > x1) continue;
    const std::size_t rowIndex = std::size_t(y) * std::size_t(t.stride);
    std::uint8_t* const seen = covered_.data() + rowIndex;
    for (int x = x0; x <= x1; ++x)
      if (seen[x]) {
        shape.offsets.push_back(std::uint32_t(rowIndex + std::size_t(x)));
        shape.coverage.push_back(seen[x]);
      }
    std::memset(seen + x0, 0, std::size_t(x1 - x0 + 1));
    spanLeft_[std::size_t(y)] = t.width;
    spanRight_[std::size_t(y)] = -1;
  }
  shape.rowStart.push_back(std::uint32_t(shape.offsets.size()));
  top_ = t.height;
  bottom_ = -1;
}

void LineRaster::recall(const Target& t, const Shape& shape, std::span<const Clip> clips) {
  const int rows = int(shape.rowStart.size()) - 1;
  for (const Clip& c : clips) {
    const int y0 = std::max(c.top, shape.top), y1 = std::min(c.bottom, shape.top + rows - 1);
    for (int y = y0; y <= y1; ++y) {
      const std::size_t rowIndex = std::size_t(y) * std::size_t(t.stride);
      const std::uint32_t from = shape.rowStart[std::size_t(y - shape.top)];
      const std::uint32_t to = shape.rowStart[std::size_t(y - shape.top) + 1];
      int left = t.width, right = -1;
      for (std::uint32_t k = from; k < to; ++k) {
        const int x = int(shape.offsets[k] - rowIndex);
        if (x < c.left || x > c.right) continue;
        std::uint8_t& seen = covered_[shape.offsets[k]];
        seen = std::max(seen, shape.coverage[k]);
        left = std::min(left, x);
        right = x;
      }
      if (left > right) continue;
      spanLeft_[std::size_t(y)] = std::min(spanLeft_[std::size_t(y)], left);
      spanRight_[std::size_t(y)] = std::max(spanRight_[std::size_t(y)], right);
      top_ = std::min(top_, y);
      bottom_ = std::max(bottom_, y);
    }
  }
}

void LineRaster::flush(const Target& t, std::uint32_t rgb) {
  // Every covered pixel blended once, row by row, and its coverage cleared.
  for (int y = top_; y <= bottom_; ++y) {
    const int x0 = spanLeft_[std::size_t(y)], x1 = spanRight_[std::size_t(y)];
    if (x0 > x1) continue;
    const std::size_t rowIndex = std::size_t(y) * std::size_t(t.stride);
    std::uint8_t* const seen = covered_.data() + rowIndex;
    std::uint32_t* const out = t.pixels + rowIndex;
    int x = x0;
#if defined(__SSE2__)
    // Four pixels at a time, skipping groups nothing covers, and clearing
    // the coverage of those it blends. A pixel at coverage 0 blends to
    // itself, so a group may reach past the span within the row.
    const __m128i zero = _mm_setzero_si128();
    const __m128i colour = _mm_unpacklo_epi8(_mm_set1_epi32(int(rgb)), zero);
    const __m128i full = _mm_set1_epi16(255), round = _mm_set1_epi16(128);
    for (; fourRows && x <= x1 && x + 4 <= t.width; x += 4) {
      // Gaps between the pieces of a shape in one row, sixteen at a time.
      while (x + 16 <= x1 + 1 &&
             _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(seen + x)), zero)) ==
                 0xffff)
        x += 16;
      std::int32_t group;
      std::memcpy(&group, seen + x, sizeof group);
      if (group == 0) continue;
      std::memset(seen + x, 0, sizeof group);
      const __m128i a16 = _mm_unpacklo_epi8(_mm_cvtsi32_si128(group), zero);
      const __m128i a2 = _mm_unpacklo_epi16(a16, a16);
      const __m128i aLo = _mm_unpacklo_epi32(a2, a2), aHi = _mm_unpackhi_epi32(a2, a2);
      __m128i* at = reinterpret_cast<__m128i*>(out + x);
      const __m128i px = _mm_loadu_si128(at);
      auto mixed = [&](__m128i dst, __m128i a) {
        __m128i v = _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(colour, a), _mm_mullo_epi16(dst, _mm_sub_epi16(full, a))),
                                  round);
        return _mm_srli_epi16(_mm_add_epi16(v, _mm_srli_epi16(v, 8)), 8);
      };
      _mm_storeu_si128(at, _mm_packus_epi16(mixed(_mm_unpacklo_epi8(px, zero), aLo),
                                            mixed(_mm_unpackhi_epi8(px, zero), aHi)));
    }
#endif
    for (; x <= x1; ++x)
      if (const unsigned a = seen[x]) {
        out[x] = blend(out[x], rgb, a);
        seen[x] = 0;
      }
    spanLeft_[std::size_t(y)] = t.width;
    spanRight_[std::size_t(y)] = -1;
  }
  top_ = t.height;
  bottom_ = -1;
}

void LineRaster::cover(const Target& t, const Segment& s, double half, Ends ends, std::span<const Clip> clips) {
  const double dx = s.x2 - s.x1, dy = s.y2 - s.y1;
  const double len = std::sqrt(dx * dx + dy * dy);
  // The line's own axes: along from the first end, across to its left.
  const double ux = len > 0 ? dx / len : 1, uy = len > 0 ? dy / len : 0;
  // Pixel centres whose box can overlap the shape lie in this rectangle;
  // round ends reach as far as square ones.
  const double lo = -half - 0.5, hi = len + half + 0.5, side = half + 0.5;
  const double along[4] = {lo, hi, hi, lo}, across[4] = {-side, -side, side, side};
  double cx[4], cy[4];
  for (int k = 0; k < 4; ++k) {
    cx[k] = s.x1 + ux * along[k] - uy * across[k];
    cy[k] = s.y1 + uy * along[k] + ux * across[k];
  }
  // The rows from the top corner to the bottom one; each row's ends lie on
  // the two paths around the rectangle between them. At the rectangle's edge
  // the coverage is nil, so a row's ends need not be exact there.
  const int first = int(std::min_element(cy, cy + 4) - cy);
  const int sideA = (first + 1) & 3, last = (first + 2) & 3, sideB = (first + 3) & 3;
  auto slope = [&](int from, int to) {
    const double h = cy[to] - cy[from];
    return h > 0 ? (cx[to] - cx[from]) / h : 0.0;
  };
  const double slopes[4] = {slope(first, sideA), slope(sideA, last), slope(first, sideB), slope(sideB, last)};
  auto pathX = [&](int side, const double* sl, double y) {
    return y <= cy[side] ? cx[first] + (y - cy[first]) * sl[0] : cx[side] + (y - cy[side]) * sl[1];
  };
  const int top = firstPixel(cy[first], t.height), bottom = lastPixel(cy[last], t.height);
  const float fh = float(half), flen = float(len), fux = float(ux), fuy = float(uy);
  const float roundLimit = std::min(1.0f, 2 * fh), alongLimit = std::min(1.0f, flen + 2 * fh);
  const float origin = float(s.x1 - 0.5);
  // Members in locals: the coverage stores may alias anything.
  std::uint8_t* const covered = covered_.data();
  int* const spanLeft = spanLeft_.data();
  int* const spanRight = spanRight_.data();
  const std::ptrdiff_t stride = t.stride;
  // The segment lies within the target and a small margin (see paint), so
  // a row's ends convert to columns without clamping first: floor(v) is
  // int(v + kBias) - kBias for v above -kBias.
  constexpr double kBias = 1 << 20;
  int minY = top_, maxY = bottom_;
  for (const Clip& clip : clips) {
    const int row0 = std::max(clip.top, top), row1 = std::min(clip.bottom, bottom);
    for (int y = row0; y <= row1; ++y) {
      const double py = y + 0.5;
      const double xa = pathX(sideA, slopes, py), xb = pathX(sideB, slopes + 2, py);
      // Columns whose centres (x + 0.5) lie between the two ends.
      const int col0 = std::max(clip.left, int(kBias) - int(kBias + 0.5 - std::min(xa, xb)));
      const int col1 = std::min(clip.right, int(std::max(xa, xb) - 0.5 + kBias) - int(kBias));
      const int n = col1 - col0 + 1;
      if (n <= 0) continue;
      const double ey = py - s.y1;
      const RowShape shape{col0, origin, float(ey * uy), float(ey * ux), fux, fuy, flen, fh, roundLimit, alongLimit};
      std::uint8_t* seen = covered + std::ptrdiff_t(y) * stride + col0;
      if (ends == Ends::Round) coverRowBest<true>(shape, seen, n);
      else coverRowBest<false>(shape, seen, n);
      spanLeft[y] = std::min(spanLeft[y], col0);
      spanRight[y] = std::max(spanRight[y], col1);
      minY = std::min(minY, y);
      maxY = std::max(maxY, y);
    }
  }
  top_ = minY;
  bottom_ = maxY;
}

}  // namespace klarion
