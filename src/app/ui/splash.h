#pragma once
// The invisible start-up window: its load step runs the start-up sequence,
// and its countdown shows the index and welcome windows.
#include <QTimer>

#include "app/shell/form.h"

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

 private:
  QTimer* timer1_;
};

}  // namespace klarion
