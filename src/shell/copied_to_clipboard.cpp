/*
 * A frameless, always-on-top green banner with one centred label: present shows it and starts a
 * count of 20. Each 15 ms timer tick lowers the count by one, and at zero the timer stops and the
 * banner hides. Gaining focus restarts the count, so a banner shown again stays up a full 20
 * ticks.
 */
#include "shell/copied_to_clipboard.h"

#include "shell/builders.h"

namespace klarion {

CopiedToClipboard::CopiedToClipboard()
    : Form(QStringLiteral("frmCopiedToClipboard"), nullptr,
           Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, QColor(192, 255, 192));
  setPalette(pal);
  setGeometryTwips(1080, 3615, 5310, 555);
  label1_ = build::label(this, "Label1", 120, 120, 5052, 312, Qt::AlignCenter,
                         build::designFont("Tahoma", 9.75, true));
  timer1_ = new QTimer(this);
  timer1_->setObjectName(QStringLiteral("Timer1"));
  timer1_->setInterval(15);
  connect(timer1_, &QTimer::timeout, this, &CopiedToClipboard::tick);
}

void CopiedToClipboard::UpdateLanguagesOnThisForm() {
  label1_->setText(tr8("Copied to Clipboard"));
  applyLanguageFont(label1_);
  update();
}

void CopiedToClipboard::present() {
  show();
  raise();
  // The count starts when the banner has the focus; an offscreen or
  // focus-less platform never gives it, so start it here as well.
  startCount();
}

void CopiedToClipboard::focusInEvent(QFocusEvent* e) {
  startCount();
  Form::focusInEvent(e);
}

void CopiedToClipboard::startCount() {
  // Resetting to 20 on each start lengthens a banner that is already up rather than adding a
  // second count, and QTimer::start restarts a running timer.
  BannerCount = 20;
  timer1_->start();
}

void CopiedToClipboard::tick() {
  if (BannerCount > 0) --BannerCount;
  if (BannerCount <= 0) {
    timer1_->stop();
    hide();
  }
}

}  // namespace klarion
