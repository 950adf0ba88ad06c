#pragma once
// The "Thank you!" banner played after a contribution: a borderless window
// that grows at the index window, bounces across it and shrinks away. Its
// 10 ms timer is enabled from creation; it only wakes during a flight, since
// between flights a tick does nothing.
#include <QLabel>
#include <QTimer>

#include "shell/form.h"
#include "app/thank_you_banner.h"

namespace klarion {

class ThankYouWindow : public Form {
  Q_OBJECT
 public:
  ThankYouWindow();
  void Load() override { UpdateLanguagesOnThisForm(); }
  void UpdateLanguagesOnThisForm() override;

  // One timer step (tests drive it directly).
  void Tick();
  // The headless renderer's --ticks step the flight too.
  void TimerTick() override { Tick(); }
  const ThankYouBanner& banner() const { return banner_; }
  QTimer* timer() { return timer1_; }
  // Off: no tick runs by itself (tests step the flight themselves).
  void setTimerEnabled(bool on);

 protected:
  void showEvent(QShowEvent* e) override;
  void hideEvent(QHideEvent* e) override;

 private:
  void place();

  ThankYouBanner banner_;
  QLabel* label1_;
  QTimer* timer1_;
  bool timerEnabled_ = true;
};

}  // namespace klarion
