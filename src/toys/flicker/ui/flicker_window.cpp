#include "toys/flicker/ui/flicker_window.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPalette>

#include "plot/shell/builders.h"
#include "plot/shell/windows.h"

namespace klarion {

namespace {

const PositionSpec kDepth{.min = 0, .max = 100, .position = flicker::kDefaultDepth, .arrowStep = 1,
                          .pageStep = 10, .majorTicks = 6, .minorTicks = 1, .labels = true};
const PositionSpec kSpeed{.min = flicker::kMinSpeed, .max = flicker::kMaxSpeed, .position = flicker::kDefaultSpeed,
                          .arrowStep = 1, .pageStep = 10, .majorTicks = 0, .minorTicks = 0, .labels = false};
// The master timer's design period; the shown rate follows the measured one.
constexpr double kNominalTickSeconds = 0.015;
const QColor kGreyText(0x80, 0x80, 0x80);

void colourText(QWidget* w, const QColor& fore, const QColor& back) {
  QPalette p = w->palette();
  p.setColor(QPalette::WindowText, fore);
  p.setColor(QPalette::Window, back);
  w->setPalette(p);
  w->setAutoFillBackground(true);
}

}  // namespace

FlickerPanel::FlickerPanel(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }

void FlickerPanel::setGrey(int grey) {
  if (grey == grey_) return;
  grey_ = grey;
  update();
}

void FlickerPanel::paintEvent(QPaintEvent* e) {
  QPainter p(this);
  p.fillRect(e->rect(), QColor(grey_, grey_, grey_));
}

FlickerWindow::FlickerWindow() : ToyWindow(QStringLiteral("frmFlicker")), period_(kNominalTickSeconds) {
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setGeometryTwips(-45, 435, 11940, 8460);
  setFixedSize(size());
  colourText(this, kGreyText, Qt::black);
  setTitlePhrase("Flicker Klarion   1.0.0");

  const QFont bold = build::designFont("Tahoma", 9.75, true);
  QLabel* label1 = build::label(this, "Label1", 240, 120, 11595, 675, Qt::AlignLeft, bold);
  caption(label1, "Dorvan's Flicker Klarion");

  picture1_ = new FlickerPanel(this);
  picture1_->setObjectName(QStringLiteral("Picture1"));
  placeTwips(picture1_, 180, 480, 9495, 4635);

  QLabel* label2 = build::label(this, "Label2", 9780, 2880, 2115, 615, Qt::AlignHCenter, bold);
  caption(label2, "Flicker Amplitude");
  percentage_ = addSlider(this, "PercentageSlider", Qt::Vertical, 10620, 720, 435, 2115, kDepth);
  speed_ = addSlider(this, "SpeedSlider", Qt::Horizontal, 9780, 3540, 2055, 375, kSpeed);
  QLabel* label3 = build::label(this, "Label3", 9720, 3900, 2175, 855, Qt::AlignHCenter, bold);
  caption(label3, "Flicker Frequency");
  for (Slider* s : {percentage_, speed_}) {
    s->setPointerIndicatorColor(QColor(255, 0, 0));
    s->setFocusPolicy(Qt::ClickFocus);
    colourText(s, kGreyText, Qt::black);
  }
  // The swing's rate in hertz at the measured tick period (our addition).
  rate_ = build::label(this, "lblFlickerRate", 9720, 4770, 2175, 315, Qt::AlignHCenter, bold);

  addAdviceButton(this, "Flicker", 9240, 4680);
  picture2_ = addSurface(this, "Picture2", 180, 5340, 9495, 2895,
                         [this] { flicker::DrawStrip(picture2_->canvas(), stripPhrases_); });

  for (QLabel* l : {label1, label2, label3, rate_}) colourText(l, kGreyText, Qt::black);
  // Keep long captions off the window's right edge: they wrap instead.
  for (QLabel* l : {label2, label3}) l->setContentsMargins(twipsToPixels(60), 0, twipsToPixels(60), 0);
  onChange(speed_, [this] { showRate(); });
}

int FlickerWindow::panelGrey() const { return picture1_->grey(); }

void FlickerWindow::Load() {
  guarded([this] {
    state_.FlickerPhase = 0;
    percentage_->setPosition(flicker::kDefaultDepth);
    speed_->setPosition(flicker::kDefaultSpeed);
    period_.reset();
    clock_.start();
    UpdateLanguagesOnThisForm();
  });
}

void FlickerWindow::TimerTick() {
  guarded([this] {
    if (clock_.isValid()) period_.tick(clock_.nsecsElapsed() / 1e9);
    const flicker::Step step = flicker::TimerTick(state_, percentage_->position(), speed_->position());
    picture1_->setGrey(step.grey);
    showRate();
  });
}

void FlickerWindow::showRate() {
  const double hz = flicker::SwingRateHz(speed_->position(), period_.seconds());
  const QString text = QString::number(hz, 'f', 1) + QStringLiteral(" Hz");
  if (text == rateText_) return;
  rateText_ = text;
  rate_->setText(text);
}

void FlickerWindow::UpdateLanguagesOnThisForm() {
  TranslatePhrases(stripPhrases_);
  applyCaptions();
  const LanguageFont font = languageFont();
  font.applyTo(picture2_->canvas());
  flicker::DrawStrip(picture2_->canvas(), stripPhrases_);
  showRate();
  update();
}

}  // namespace klarion
