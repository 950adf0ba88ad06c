#pragma once
// Harmonic concepts toy: its state (which outlives the window), the redraw of
// the six panels, the channel labels and displays, the presets, the cursor
// and Copy.
#include <array>
#include <string>

#include "plot/canvas.h"
#include "plot/waveform.h"
#include "toys/harmonic_concepts/waves.h"

namespace klarion::hc {

// What the toy needs of its window. Setting a control position raises its
// change notification during the call; the window forwards it to the toy's
// On...Changed handlers.
class Host {
 public:
  virtual ~Host() = default;
  virtual Channel channel(int k) const = 0;  // knobHarmonic(k), sldrAmplitude(k), sldrPhase(k)
  virtual void setKnobHarmonic(int k, double v) = 0;
  virtual void setSldrAmplitude(int k, double v) = 0;
  virtual void setSldrPhase(int k, double v) = 0;
  virtual bool showCursor() const = 0;  // chkShowCursor
  virtual bool evensTicked() const = 0;  // chkEvens
  virtual void setEvensTicked(bool ticked) = 0;  // without a click notification
  virtual void setSevsegHarmonic(int k, double v) = 0;
  virtual void setFundamentalVisible(int k, bool visible) = 0;  // lblFundamental(k)
  virtual void setPhaseLabel(int k, const std::string& utf8) = 0;  // lblPhase(k)
  virtual bool keyLanguage() const = 0;  // the current language is the phrase table's first
  virtual void clearClipboard() = 0;
  virtual void putGraphsOnClipboard() = 0;
  virtual void showCopiedBanner() = 0;
};

inline constexpr float kGraphsWidth = 6885, kGraphsHeight = 8355;
inline constexpr const char* kWatermark = "Dorvan's  Harmonics Concept Klarion";
// Border of the six panel boxes: a dim blue that stays clear of the traces.
inline constexpr Colour kPanelBorder = rgb(0, 64, 128);

class HarmonicConcepts {
 public:
  void attach(Host* host, Canvas* graphs);
  void detach() { attach(nullptr, nullptr); }

  // Load step: cursor at 55, then a redraw.
  void Load();
  void DrawHarmonics();
  void TimerTick() { DrawHarmonics(); }

  void OnKnobChanged(int k);
  void OnAmplitudeChanged(int k);
  void OnPhaseChanged(int k);
  void OnEvensClicked();
  void OnShowCursorClicked() { DrawHarmonics(); }
  void PresetClicked(int index);

  void GraphsMouseDown(float x, float y);
  void GraphsMouseMove(float x, float y);
  void GraphsMouseUp(float x, float y);
  void Copy();

  bool EvenHarmonics = false;
  Waves waves;  // the last redraw's numbers
  SweepCursorState wave{.CursorIndex = 55};
  Phrases phrases;

 private:
  Host* host_ = nullptr;
  Canvas* graphs_ = nullptr;
};

struct SceneTexts {
  std::array<std::string, kChannels> channel;  // panel labels of the five channels
  std::string sum;
};

// Draws the five channels and their sum with the sweep and, when shown, the
// cursor. Advances the sweep. The surface keeps its font name across
// redraws, so after the first copy the texts stay in the watermark's Arial.
void DrawScene(Canvas& c, const Waves& w, SweepCursorState& wave, bool showCursor,
               const SceneTexts& texts);

}  // namespace klarion::hc
