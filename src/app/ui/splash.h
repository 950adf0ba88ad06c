#pragma once
// The invisible start-up window: its load step runs the start-up sequence,
// and its countdown shows the index and welcome windows.
#include <QTimer>
#include <functional>

#include "shell/form.h"

namespace klarion {

class Splash : public Form {
  Q_OBJECT
 public:
  Splash();
  void Load() override;
  float SplashCountdown = 0;
  QTimer* timer() { return timer1_; }
  // One tick of the 100 ms countdown.
  void CountdownTick();
  // A toy window to show in front when the countdown ends (klarion --open).
  static inline QString openAtStart;
  // Runs once when the countdown ends, after that toy is shown (settings
  // given on the command line).
  static inline std::function<void()> afterStart;

 private:
  QTimer* timer1_;
};

}  // namespace klarion
