#pragma once
// The flicker toy: each master-timer tick swings the panel's grey at the
// depth and rate of its two sliders; the rate label shows the swing's rate at
// the measured tick period; the strip shows the Pst = 1 pictures.
#include <chrono>
#include <optional>
#include <string>

#include "plot/canvas.h"
#include "plot/toy.h"
#include "plot/toy_host.h"
#include "toys/flicker/model.h"
#include "toys/flicker/strip.h"

namespace klarion::flicker {

// The panel the grey swings on.
class GreyPort {
 public:
  virtual ~GreyPort() = default;
  virtual void setGrey(int grey) = 0;  // 0..255
};

struct Controls {
  ControlPort* depth = nullptr;  // PercentageSlider
  ControlPort* speed = nullptr;  // SpeedSlider
  GreyPort* panel = nullptr;
  TextPort* rate = nullptr;
};

// The master timer's design period; the shown rate follows the measured one.
inline constexpr double kNominalTickSeconds = 0.015;

class FlickerToy : public Toy {
 public:
  void attach(ToyHost* host, const Controls& controls, Canvas* strip);
  void detach() override { attach(nullptr, {}, nullptr); }

  // Phase, slider positions and the measured period start again.
  void Load() override;
  // One swing step: the panel's grey from both sliders, then the rate.
  void TimerTick() override;
  void Translate(const LanguageFont& font) override;
  // The strip in the new language, and the rate.
  void LanguageChanged() override;
  // SpeedSlider moved.
  void OnSpeedChanged() { showRate(); }
  void DrawStrip();

  State state;
  StripPhrases phrases;
  LanguageFont font;

 private:
  void showRate();

  ToyHost* host_ = nullptr;
  Controls c_;
  Canvas* strip_ = nullptr;
  TickPeriod period_{kNominalTickSeconds};
  std::optional<std::chrono::steady_clock::time_point> start_;
  std::string rateText_;
};

}  // namespace klarion::flicker
