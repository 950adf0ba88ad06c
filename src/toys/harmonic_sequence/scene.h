#pragma once
// Drawing of the harmonic sequencing toy: the two panels with their traces,
// texts and cursor line, and the rotating vector inset.
#include <cstdint>
#include <string>

#include "plot/canvas.h"
#include "toys/harmonic_sequence/model.h"

namespace klarion::hseq {

// Texts the toy draws itself, stored translated when the language is applied.
struct Phrases {
  std::string fundamental = "3-phase fundamental", harmonics = "3-phase balanced harmonics",
              positive = "Positive sequence harmonic", negative = "Negative sequence harmonic",
              zero = "Zero sequence harmonic", orderRYB = "Red - Yellow - Blue",
              orderRBY = "Red - Blue - Yellow";
};

inline constexpr const char* kWatermark = "Dorvan's Harmonic Sequence Klarion";

struct GraphsView {
  int order = 7;
  Sequence sequence = Sequence::Positive;
  std::int16_t sweepIndex = 0;
  std::int16_t cursorIndex = 40;
  bool showCursor = false;
  bool forClipboard = false;
};

// Panels, traces, cursor line and texts (without the inset). Returns the x of
// the cursor sample when the cursor is shown, otherwise cursorX unchanged.
void DrawGraphs(Canvas& c, const Layout& l, const Traces& t, const GraphsView& v,
                const Phrases& phrases, float& cursorX);

// Clears the inset square and draws the six vectors; keeps the fore colour and
// draw width the surface had.
void DrawInset(Canvas& c, const Layout& l, const Inset& in);

}  // namespace klarion::hseq
