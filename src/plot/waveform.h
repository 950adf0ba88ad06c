#pragma once
// What every animated waveform surface shares: the sweep, the panel frames,
// the watermark, the cursor marker with its readout, the connectors between
// panels and the cursor drag.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "plot/canvas.h"
#include "plot/drag.h"
#include "plot/settings_file.h"

namespace klarion {

inline constexpr int kSamples = 256;
inline constexpr int kMaxPanels = 7;

// Sweep and cursor state of one toy window; it outlives the window itself.
struct SweepCursorState {
  std::int16_t SweepIndex = 0;
  std::int16_t CursorIndex = 160;
  bool CursorDragging = false;
  std::array<float, kMaxPanels> CursorX{};
  std::array<float, kMaxPanels> CursorY{};
  bool ForClipboard = false;
  float GraphWidth = 0;  // panel width of the last redraw, for the cursor drag
};

struct PanelBox {
  float top = 0;
  float bottom = 0;
  float mid() const { return top + (bottom - top) / 2; }
  float half() const { return (bottom - top) / 2; }
};

struct PanelGeometry {
  float W = 0, H = 0;
  float left = 0, gw = 0, right = 0;
  float ph = 0;
  // Panel width 0.98 W from 0.01 W; ph is the toy's panel height.
  static PanelGeometry forSurface(float W, float H, float ph);
  float sampleX(int i) const { return left + (static_cast<float>(i) / kSamples) * gw; }
};

// Advance the sweep head by 3; past 356 (or below 1) it restarts at 1.
void AdvanceSweep(std::int16_t& sweepIndex);

// Black-filled panel box with the border colour and a grey centre line. A
// width of 0 draws with the current draw width; otherwise the box and the
// centre line take their own widths and the line's width stays set.
void DrawPanelFrame(Canvas& c, const PanelGeometry& g, const PanelBox& p, Colour border,
                    int boxWidth = 0, int centreWidth = 0);

// Faint title for the clipboard picture.
void DrawWatermark(Canvas& c, std::string_view title);

struct ReadoutFormat {
  float threshold;
  std::string positive;  // pattern for values above the threshold
  std::string negative;  // pattern applied to |v| below minus the threshold
  std::string zero;      // text in between
  float dx;              // readout offset to the left of the point
};

// Readouts of the volts, amps and watts panels (0, 1, 2) of the power-flow
// toys: threshold, patterns and zero text, offset from the panel width.
ReadoutFormat VoltsAmpsWattsReadout(int panel, float gw);

// The watts summary under the panels of the power-flow toys: positive (green,
// 14 pt) at x[0], negative (red) at x[1], total (green or red by sign, 16 pt)
// at x[2], all bold, from the line at y down, each line below the box of the
// one before; the labels are the translated phrases.
struct WattsSummary {
  const std::string& positiveLabel;
  const std::string& negativeLabel;
  const std::string& totalLabel;
  float positive, negative, total;
};
void DrawWattsSummary(Canvas& c, const WattsSummary& w, float y, const float (&x)[3]);
// Marks where that summary will be printed, so that the cursor readouts drawn
// before it keep clear of it.
void ReserveWattsSummary(Canvas& c, const WattsSummary& w, float y, const float (&x)[3]);

struct LabelPlace {
  float x = 0, y = 0;
};

// Where a label of the given size beside a point goes. Its own place when
// that meets no text printed before on the surface and lies on the surface.
// Otherwise, with `otherSideFirst`, its mirror image on the other side of the
// point (pointX) when that is clear; then the nearest clear place of its own
// place and its mirror image, each also moved up or down, by at most `reach`,
// just clear of a text in its way or inside the surface's top or bottom edge.
// When no place lies wholly on the surface, the one that meets no text and
// sticks out least; when every place meets a text, its own place.
LabelPlace PlaceLabel(const Canvas& c, float pointX, LabelPlace own, TextExtent size, float reach,
                      bool otherSideFirst = false);

// Green ring at the cursor point plus the value readout, placed by
// PlaceLabel; leaves the fore colour white.
void DrawCursorMarker(Canvas& c, float x, float y, float value, const ReadoutFormat& fmt,
                      float gw, float ph);

enum class Connector { Cross, Plus, Equals };

// Arrows from each panel's cursor point to the next with an operator sign in each gap.
void DrawCursorConnectors(Canvas& c, const SweepCursorState& s, int panels, float ph,
                          const Connector* signs);

// Cursor drag: a press within 5 samples of the cursor starts dragging; a move
// while dragging returns true (the toy redraws) after moving the cursor.
void CursorMouseDown(SweepCursorState& s, float x);
bool CursorMouseMove(SweepCursorState& s, float x);
void CursorMouseUp(SweepCursorState& s);

// The cursor's sample (1 .. kSamples) as a setting named "<surface>.cursor",
// and taking it from checked values (false when they do not name it).
settings::Entry CursorSetting(const SweepCursorState& s, const std::string& surface);
bool TakeCursorSetting(SweepCursorState& s, const std::map<std::string, double>& values, const std::string& surface);

// The cursor drag as a grab handle.
class CursorHandle : public DragHandle {
 public:
  explicit CursorHandle(SweepCursorState& s) : s_(s) {}
  bool grab(float x, float) override {
    CursorMouseDown(s_, x);
    return s_.CursorDragging;
  }
  bool dragTo(float x, float) override { return CursorMouseMove(s_, x); }
  void release() override { CursorMouseUp(s_); }
  bool dragging() const override { return s_.CursorDragging; }
  // The cursor, shown at its first trace's marker, once a redraw has placed it.
  std::vector<GrabPoint> grabPoints() const override {
    if (s_.GraphWidth <= 0) return {};
    const float x = static_cast<float>(static_cast<double>(s_.CursorIndex) * s_.GraphWidth / kSamples);
    return {{x, s_.CursorY[0], s_.CursorX[0], s_.CursorY[0]}};
  }

 private:
  SweepCursorState& s_;
};

// How a trace fades behind the sweep head: its width and colour at a sample.
using TrailWidthRule = std::int16_t (*)(std::int16_t sampleIndex, std::int16_t sweepIndex,
                                        std::int16_t defaultWidth);
using TrailColourRule = Colour (*)(std::int16_t sampleIndex, std::int16_t sweepIndex, Colour colour);

// One trace of a waveform surface: plotted points, readout values and colours
// per sample (index 1..kSamples; element 0 unused).
struct Trace {
  const float* y = nullptr;         // plotted y, twips of the surface
  const float* value = nullptr;     // the cursor readout's value at each sample
  Colour colour = colours::white;   // base colour before the trail
  const Colour* colours = nullptr;  // per-sample base colour, overriding `colour`
  std::int16_t width = 2;           // draw width away from the sweep head
  int trailPasses = 1;              // how often the colour rule is applied (0: no fading)
  TrailWidthRule trailWidth = nullptr;    // nullptr: TrailWidth
  TrailColourRule trailColour = nullptr;  // nullptr: TrailColor
  bool marker = true;               // ring and readout at the cursor
  ReadoutFormat readout{};
  // A trace with its own x range (panels side by side): sample i at
  // xLeft + xWidth * i / kSamples. A width of 0 keeps the shared panel geometry.
  float xLeft = 0, xWidth = 0;
};

// Draws the traces sample by sample, interleaved (for each sample, each trace
// in order): a segment from the previous sample in the trail's width and
// colour, then at the cursor's sample the marker and readout. Records each
// trace's cursor point in s.CursorX/CursorY (trace order) for the connectors.
void DrawTraces(Canvas& c, const PanelGeometry& g, const Trace* traces, int count, SweepCursorState& s,
                float ph);

}  // namespace klarion
