#include "toys/flicker/ui/flicker_window.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPalette>
#include <bit>
#include <cstdint>
#if defined(KLARION_X11)
#include <xcb/xcb.h>
#endif

#include "shell/builders.h"
#include "toys/ui/toy_accessibility.h"
#include "widgets/accessibility.h"
#include "render/x11_output.h"
#include "shell/windows.h"

namespace klarion {

namespace {

const PositionSpec kDepth{.min = 0, .max = 100, .position = flicker::kDefaultDepth, .majorTicks = 6, .minorTicks = 1,
                          .labels = true};
const PositionSpec kSpeed{.min = flicker::kMinSpeed, .max = flicker::kMaxSpeed, .position = flicker::kDefaultSpeed,
                          .majorTicks = 0, .minorTicks = 0, .labels = false};
const QColor kGreyText(0x80, 0x80, 0x80);

void colourText(QWidget* w, const QColor& fore, const QColor& back) {
  QPalette p = w->palette();
  p.setColor(QPalette::WindowText, fore);
  p.setColor(QPalette::Window, back);
  w->setPalette(p);
  w->setAutoFillBackground(true);
}

}  // namespace

#if defined(KLARION_X11)
struct FlickerPanel::WindowBackground {
  xcb_connection_t* connection = nullptr;
  xcb_window_t window = 0;
  x11::Visual visual;

  // Reads the window's visual; false unless it is a true-colour one.
  bool attach(xcb_window_t w) {
    if (!x11::WindowVisual(connection, w, visual)) return false;
    window = w;
    return true;
  }

  void show(int grey) {
    std::uint32_t pixel = visual.opaque;
    for (const std::uint32_t mask : visual.masks) {
      if (!mask) continue;
      const int shift = std::countr_zero(mask);
      const std::uint32_t top = mask >> shift;
      pixel |= ((std::uint32_t(grey) * top + 127) / 255) << shift;
    }
    xcb_change_window_attributes(connection, window, XCB_CW_BACK_PIXEL, &pixel);
    xcb_clear_area(connection, 0, window, 0, 0, 0, 0);
    xcb_flush(connection);
  }
};
#else
struct FlickerPanel::WindowBackground {};
#endif

FlickerPanel::FlickerPanel(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_OpaquePaintEvent);
#if defined(KLARION_X11)
  if (xcb_connection_t* c = x11::connection()) {
    background_ = std::make_unique<WindowBackground>();
    background_->connection = c;
    setAttribute(Qt::WA_DontCreateNativeAncestors);
    setAttribute(Qt::WA_NativeWindow);
    setAttribute(Qt::WA_PaintOnScreen);
    setAttribute(Qt::WA_NoSystemBackground);
  }
#endif
}

FlickerPanel::~FlickerPanel() = default;

QPaintEngine* FlickerPanel::paintEngine() const {
  // Painted outside Qt: the X server fills the window with its background.
  return background_ ? nullptr : QWidget::paintEngine();
}

bool FlickerPanel::showBackground() {
#if defined(KLARION_X11)
  if (!background_) return false;
  if (!background_->window && !background_->attach(xcb_window_t(winId()))) {
    // Not a true-colour visual: painted by Qt like any widget.
    background_.reset();
    setAttribute(Qt::WA_PaintOnScreen, false);
    update();
    return false;
  }
  background_->show(grey_);
  return true;
#else
  return false;
#endif
}

void FlickerPanel::setGrey(int grey) {
  if (grey == grey_) return;
  grey_ = grey;
  if (showBackground()) return;
  update();
}

void FlickerPanel::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  showBackground();
}

void FlickerPanel::paintEvent(QPaintEvent* e) {
  // A grab or a render into another device still gets the grey painted.
  if (background_ && !redirected(nullptr) && !sharedPainter()) return;
  QPainter p(this);
  p.fillRect(e->rect(), QColor(grey_, grey_, grey_));
}

FlickerWindow::FlickerWindow()
    : ToyWindow(QStringLiteral("frmFlicker"), Windows::state<flicker::FlickerToy>()),
      toy_(Windows::state<flicker::FlickerToy>()) {
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setGeometryTwips(-45, 435, 11940, 8460);
  setFixedSize(size());
  colourText(this, kGreyText, Qt::black);
  setTitlePhrase("Flicker Klarion   1.0.0");

  const QFont bold = build::designFont("Tahoma", 9.75, true);
  QLabel* label1 = addTitle("Label1", 240, 120, 9090, 675, "Dorvan's Flicker Klarion");
  addMenuButton(this, 9375, 120, 300);

  picture1_ = new FlickerPanel(this);
  picture1_->setObjectName(QStringLiteral("Picture1"));
  picture1_->setProperty(accessibility::kPictureProperty, true);
  accessibility::setNamePhrase(picture1_, "Flicker");
  placeTwips(picture1_, 180, 480, 9495, 4635);

  QLabel* label2 = build::label(this, "Label2", 9780, 2880, 2115, 615, Qt::AlignHCenter, bold);
  caption(label2, "Flicker Amplitude");
  Slider* percentage = addSlider(this, "PercentageSlider", Qt::Vertical, 10620, 720, 435, 2115, kDepth);
  Slider* speed = addSlider(this, "SpeedSlider", Qt::Horizontal, 9780, 3540, 2055, 375, kSpeed);
  // A little below the slider, clear of its pointer.
  QLabel* label3 = build::label(this, "Label3", 9720, 3960, 2175, 795, Qt::AlignHCenter, bold);
  caption(label3, "Flicker Frequency");
  label2->setBuddy(percentage);
  label3->setBuddy(speed);
  for (Slider* s : {percentage, speed}) {
    s->setPointerIndicatorColor(QColor(255, 0, 0));
    colourText(s, kGreyText, Qt::black);
  }
  // The swing's rate in hertz at the measured tick period (our addition).
  QLabel* rate = build::label(this, "lblFlickerRate", 9720, 4770, 2175, 315, Qt::AlignHCenter, bold);

  addAdviceButton(this, "Flicker", 9240, 4680);
  Surface* picture2 = addSurface(this, "Picture2", 180, 5340, 9495, 2895, [this] { toy_.DrawStrip(); });

  for (QLabel* l : {label1, label2, label3, rate}) colourText(l, kGreyText, Qt::black);
  // Keep long captions off the window's right edge: they wrap instead.
  for (QLabel* l : {label2, label3}) Zoom::setMarginsTwips(l, QMargins(60, 0, 60, 0));
  onChange(speed, [this] { toy_.OnSpeedChanged(); });

  toy_.attach(this, {percentage, speed, picture1_, textPort(rate)}, &picture2->canvas());
}

int FlickerWindow::panelGrey() const { return picture1_->grey(); }

}  // namespace klarion
