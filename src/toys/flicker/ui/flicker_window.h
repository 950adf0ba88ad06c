#pragma once
// The flicker window: a panel whose grey swings at the depth and rate of its
// two sliders, one step per master-timer tick, and the Pst = 1 picture strip.
#include <memory>

#include "toys/flicker/toy.h"
#include "toys/ui/toy_window.h"

namespace klarion {

// The flicker panel: one grey over its whole area. On X11 the panel is a
// window of its own whose background is the grey: the X server fills it,
// and a new grey costs two small requests instead of a paint of the window.
class FlickerPanel : public QWidget, public flicker::GreyPort {
 public:
  explicit FlickerPanel(QWidget* parent);
  ~FlickerPanel() override;
  int grey() const { return grey_; }
  void setGrey(int grey) override;
  // Whether the X server shows the grey as the window's background.
  bool showsGreyAsBackground() const { return background_ != nullptr; }
  QPaintEngine* paintEngine() const override;

 protected:
  void paintEvent(QPaintEvent* e) override;
  void showEvent(QShowEvent* e) override;

 private:
  struct WindowBackground;
  bool showBackground();
  std::unique_ptr<WindowBackground> background_;
  int grey_ = 255;
};

class FlickerWindow : public ToyWindow {
  Q_OBJECT
 public:
  FlickerWindow();

  flicker::FlickerToy& toy() { return toy_; }
  const flicker::State& state() const { return toy_.state; }
  FlickerPanel* panel() const { return picture1_; }
  // The grey of the panel's background, 0..255.
  int panelGrey() const;

 private:
  flicker::FlickerToy& toy_;
  FlickerPanel* picture1_;
};

}  // namespace klarion
