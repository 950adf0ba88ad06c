#pragma once
// The flicker window: a panel whose grey swings at the depth and rate of its
// two sliders, one step per master-timer tick, and the Pst = 1 picture strip.
#include <QElapsedTimer>

#include "toys/flicker/model.h"
#include "toys/flicker/strip.h"
#include "toys/ui/toy_window.h"

namespace klarion {

// The flicker panel: one grey, painted over its whole area.
class FlickerPanel : public QWidget {
 public:
  explicit FlickerPanel(QWidget* parent);
  int grey() const { return grey_; }
  void setGrey(int grey);

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  int grey_ = 255;
};

class FlickerWindow : public ToyWindow {
  Q_OBJECT
 public:
  FlickerWindow();
  void Load() override;
  void UpdateLanguagesOnThisForm() override;
  void TimerTick() override;

  const flicker::State& state() const { return state_; }
  QWidget* panel() const { return picture1_; }
  // The grey of the panel's background, 0..255.
  int panelGrey() const;

 private:
  void showRate();

  flicker::State state_;
  flicker::StripPhrases stripPhrases_;
  flicker::TickPeriod period_;
  QElapsedTimer clock_;
  FlickerPanel* picture1_;
  Surface* picture2_;
  Slider* percentage_;
  Slider* speed_;
  QLabel* rate_;
  QString rateText_;
};

}  // namespace klarion
