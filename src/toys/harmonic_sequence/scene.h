#pragma once
// Drawing of the harmonic sequencing toy: the two panels with their traces,
// texts and cursor line, and the rotating vector inset.
#include <cstdint>
#include <span>
#include <string>

#include "plot/canvas.h"
#include "plot/phrases.h"
#include "plot/waveform.h"
#include "toys/harmonic_sequence/model.h"

namespace klarion::hseq {

// Texts the toy draws itself, stored translated when the language is applied.
struct Phrases {
  std::string fundamental, harmonics, positive, negative, zero, orderRYB, orderRBY;
  Phrases() { SetEnglish(*this); }
  static std::span<const Phrase<Phrases>> table();
};

inline constexpr const char* kWatermark = "Dorvan's Harmonic Sequence Klarion";

struct GraphsView {
  Sequence sequence = Sequence::Positive;
  bool showCursor = false;
  bool forClipboard = false;
};

// Panels, traces, cursor line and texts (without the inset), with the sweep
// head at s.SweepIndex. Records the cursor sample's x of each trace in s.CursorX.
void DrawGraphs(Canvas& c, const Layout& l, const Traces& t, const GraphsView& v,
                const Phrases& phrases, SweepCursorState& s);

// Clears the inset square and draws the six vectors; keeps the fore colour and
// draw width the surface had.
void DrawInset(Canvas& c, const Layout& l, const Inset& in);

}  // namespace klarion::hseq
