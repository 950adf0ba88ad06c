#include "toys/flicker/ui/warning_window.h"

#include <QPainter>
#include <QPainterPath>

#include "shell/artwork.h"
#include "shell/builders.h"
#include "shell/windows.h"

namespace klarion {

namespace {

constexpr const char* kCaption = "Warning!";
constexpr const char* kHeadline = "Epilepsy and Migraine";
constexpr const char* kFlashing = "The next screen has a strong flashing light.";
constexpr const char* kPersons =
    "Persons who may have epileptic seizures should not view the next screen.  It may also irritate migraine headaches.";

QLabel* whiteLabel(QWidget* parent, const char* name, int left, int top, int width, int height, Qt::Alignment a,
                   const QFont& font = build::defaultFont()) {
  QLabel* l = build::label(parent, name, left, top, width, height, a, font);
  QPalette p = l->palette();
  p.setColor(QPalette::Window, Qt::white);
  p.setColor(QPalette::WindowText, Qt::black);
  l->setPalette(p);
  l->setAutoFillBackground(true);
  // The white box is the label itself: keep its text off the box's sides.
  Zoom::setMarginsTwips(l, QMargins(60, 0, 60, 0));
  return l;
}

}  // namespace

WarningWindow::WarningWindow()
    : Form(QStringLiteral("frmWarning"), nullptr,
           Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setWindowIcon(artwork::programIcon());
  setGeometryTwips(3570, 3465, 4440, 2925);
  setFixedSize(size());

  lblWarningHeadline_ = whiteLabel(this, "lblWarningHeadline", 240, 240, 3972, 732, Qt::AlignHCenter | Qt::AlignVCenter,
                                   build::designFont("Tahoma", 9.75, true));
  label1_ = whiteLabel(this, "Label1", 240, 960, 3972, 432, Qt::AlignLeft);
  label2_ = whiteLabel(this, "Label2", 240, 1380, 3972, 912, Qt::AlignLeft);
  cmdCancel_ = build::button(this, "cmdCancel", 360, 2400, 1512, 375);
  cmdContinue_ = build::button(this, "cmdContinue", 2760, 2400, 1392, 375);
  cmdContinue_->setDefault(true);

  connect(cmdCancel_, &QPushButton::clicked, this, [this] { hide(); });
  connect(cmdContinue_, &QPushButton::clicked, this, [this] {
    hide();
    Windows::show(QStringLiteral("frmFlicker"));
  });
}

void WarningWindow::UpdateLanguagesOnThisForm() {
  setWindowTitle(tr8(kCaption));
  applyLanguageFont(this);
  const std::pair<QWidget*, const char*> captions[] = {
      {lblWarningHeadline_, kHeadline}, {label1_, kFlashing}, {label2_, kPersons},
      {cmdCancel_, "Cancel"},           {cmdContinue_, "Continue"},
  };
  for (const auto& [widget, phrase] : captions) {
    if (auto* l = qobject_cast<QLabel*>(widget)) l->setText(tr8(phrase));
    else if (auto* b = qobject_cast<QPushButton*>(widget)) b->setText(tr8(phrase));
    applyLanguageFont(widget);
  }
  update();
}

// The background picture: a pale warning yellow with a hazard stripe along the top.
void WarningWindow::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), QColor(255, 244, 200));
  const int band = twipsToPixels(this, 150);
  p.fillRect(0, 0, width(), band, QColor(255, 204, 0));
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(20, 20, 20));
  for (int x = -band; x < width() + band; x += 2 * band) {
    QPainterPath stripe;
    stripe.moveTo(x, band);
    stripe.lineTo(x + band, 0);
    stripe.lineTo(x + 2 * band, 0);
    stripe.lineTo(x + band, band);
    stripe.closeSubpath();
    p.drawPath(stripe);
  }
}

void WarningWindow::keyPressEvent(QKeyEvent* e) {
  if (!build::pressDefaultOnEnter(this, e, cmdContinue_)) Form::keyPressEvent(e);
}

}  // namespace klarion
