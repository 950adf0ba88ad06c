#pragma once
// The fixed picture under the flicker panel: a lamp, an arrow, the Pst = 1
// curves for regular rectangular voltage changes (230 V and 120 V lamps, both
// axes logarithmic), an arrow and an eye.
#include <span>
#include <string>

#include "plot/canvas.h"
#include "plot/phrases.h"

namespace klarion::flicker {

inline constexpr float kStripWidth = 9495, kStripHeight = 2895;

// One point of a Pst = 1 curve: changes per minute and the voltage change in percent.
struct PstPoint {
  float changesPerMinute;
  float percent230;
  float percent120;
};

// The published Pst = 1 points for rectangular voltage changes.
std::span<const PstPoint> PstCurve();

struct StripPhrases {
  std::string changesPerMinute, lamp230, lamp120;
  StripPhrases() { SetEnglish(*this); }
  static std::span<const Phrase<StripPhrases>> table();
};

inline constexpr Colour kCurve230 = rgb(255, 153, 51);
inline constexpr Colour kCurve120 = rgb(96, 176, 255);

// Plot area of the graph, twips of the strip.
struct StripGraph {
  float left = 2700, top = 330, right = 7200, bottom = 2160;
  static constexpr double kMinRate = 0.1, kMaxRate = 10000;  // changes per minute
  static constexpr double kMinPercent = 0.1, kMaxPercent = 10;
  float x(double changesPerMinute) const;
  float y(double percent) const;
};

void DrawStrip(Canvas& c, const StripPhrases& phrases);

}  // namespace klarion::flicker
