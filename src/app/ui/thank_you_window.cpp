#include "app/ui/thank_you_window.h"

#include <algorithm>
#include <cmath>

#include "shell/builders.h"
#include "app/ui/index_window.h"

namespace klarion {

namespace {

// Twips per screen pixel at the zoom: the flight is planned at the design
// scale, so the banner keeps its proportions to the index window at any zoom.
double twipsPerScreenPixel() { return kTwipsPerPixel / Zoom::factorOf(Windows::index()); }

// The index window's outer rectangle in twips, as it is now.
TwipsRect indexWindow() {
  const QRect r = Windows::index()->frameGeometry();
  const double t = twipsPerScreenPixel();
  return {float(r.x() * t), float(r.y() * t), float(r.width() * t), float(r.height() * t)};
}

}  // namespace

ThankYouWindow::ThankYouWindow()
    : Form(QStringLiteral("frmThankYou"), nullptr,
           Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, QColor(128, 128, 255));
  setPalette(pal);
  setGeometryTwips(0, 0, 5985, 990);
  label1_ = build::label(this, "Label1", 300, 240, 5475, 735, Qt::AlignHCenter,
                         build::designFont("Tahoma", 13.5, true));
  timer1_ = new QTimer(this);
  timer1_->setObjectName(QStringLiteral("Timer1"));
  timer1_->setInterval(10);
  connect(timer1_, &QTimer::timeout, this, &ThankYouWindow::Tick);
}

void ThankYouWindow::setTimerEnabled(bool on) {
  timerEnabled_ = on;
  if (on && isVisible()) timer1_->start();
  else timer1_->stop();
}

void ThankYouWindow::UpdateLanguagesOnThisForm() {
  label1_->setText(tr8("Thank you!"));
  applyLanguageFont(label1_);
  update();
}

void ThankYouWindow::showEvent(QShowEvent* e) {
  banner_.Start(indexWindow());
  place();
  if (timerEnabled_) timer1_->start();
  Form::showEvent(e);
}

void ThankYouWindow::hideEvent(QHideEvent* e) {
  timer1_->stop();
  Form::hideEvent(e);
}

void ThankYouWindow::Tick() {
  if (!banner_.Growing && !banner_.Moving && !banner_.Shrinking) {
    timer1_->stop();
    return;
  }
  if (!banner_.Tick(indexWindow())) {
    hide();
    return;
  }
  place();
}

void ThankYouWindow::place() {
  // The platform holds whole pixels; the flight keeps its own twips, so
  // rounding never stalls the growth or the shrinking.
  const TwipsRect& w = banner_.window;
  const double t = twipsPerScreenPixel();
  const auto px = [t](float twips) { return int(std::lround(twips / t)); };
  setGeometry(px(w.left), px(w.top), std::max(1, px(w.width)), std::max(1, px(w.height)));
}

}  // namespace klarion
