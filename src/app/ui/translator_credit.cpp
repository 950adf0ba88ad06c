#include "app/ui/translator_credit.h"

#include "shell/builders.h"

namespace klarion {

TranslatorCredit::TranslatorCredit()
    : Form(QStringLiteral("frmTranslatorCredit"), nullptr,
           Qt::Dialog | Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  // No title: an empty one would make the window manager show the program's
  // English name over a translated credit, so the title bar shows a blank.
  setWindowTitle(QStringLiteral(" "));
  setGeometryTwips(2250, 4290, 7110, 600);
  setFixedSize(size());
  label1_ = build::label(this, "Label1", 120, 120, 6852, 372, Qt::AlignCenter,
                         build::designFont("Tahoma", 8.25, true));
  timer1_ = new QTimer(this);
  timer1_->setObjectName(QStringLiteral("Timer1"));
  timer1_->setInterval(100);
  connect(timer1_, &QTimer::timeout, this, &TranslatorCredit::tick);
  timer1_->start();
}

void TranslatorCredit::UpdateLanguagesOnThisForm() {
  label1_->setText(tr8("(Language) translation by (Translator's name)"));
  applyLanguageFont(label1_);
  update();
}

void TranslatorCredit::tick() {
  if (TranslatorCreditCountdown > 0) {
    TranslatorCreditCountdown = static_cast<float>(static_cast<double>(TranslatorCreditCountdown) - 0.1);
  } else if (isVisible()) {
    hide();
  }
}

}  // namespace klarion
