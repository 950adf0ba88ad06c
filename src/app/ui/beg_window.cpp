#include "app/ui/beg_window.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>

#include "shell/artwork.h"
#include "shell/builders.h"
#include "shell/copied_to_clipboard.h"
#include "shell/windows.h"
#include "shell/wrapping_buttons.h"
#include "app/ui/printing.h"

namespace klarion {

namespace {

constexpr const char* kCaption = "FREE Power Quality Klarion";
constexpr const char* kHelp = "This program is free, but if you would like to help...";
constexpr const char* kThanksEverywhere = "Thank you! Merci! Domo arigato! Danke! Grazie! Obrigado! ¡Gracias! ";
constexpr const char* kContributions = "Contributions?";
constexpr const char* kPlea =
    "If you find this program useful and you would like to encourage future editions, please send a small "
    "contribution -- US$5 or so -- to:";
constexpr const char* kAccountLine = "Account:  dorvan@example.org";
constexpr const char* kOrByPost = "Or you can send cash or check in any world-wide currency to:";
constexpr const char* kThankYou = "Thank you!";
constexpr const char* kSent = "I have sent a contribution.";

// Placeholder payment and postal details.
constexpr const char* kPaymentAddress = "pay.example.org";
constexpr const char* kAccountAddress = "dorvan@example.org";
constexpr const char* kName = "Dorvan";
constexpr const char* kPostBox = "P.O. Box 0000";
constexpr const char* kCity = "Exampleton 00000, Utopia";

QPushButton* wrappingButton(QWidget* parent, const char* name, int left, int top, int width, int height) {
  auto* b = new WrappingButton(parent);
  b->setObjectName(QString::fromLatin1(name));
  b->setFont(build::defaultFont());
  placeTwips(b, left, top, width, height);
  return b;
}

}  // namespace

QString BegWindow::ClipboardText() {
  const char* const lines[] = {kPaymentAddress, kAccountAddress, "", kName, kPostBox, kCity, " "};
  QStringList out;
  for (const char* l : lines) out << QString::fromUtf8(l);
  return out.join(QStringLiteral("\r\n"));
}

BegWindow::BegWindow()
    : Form(QStringLiteral("frmBeg"), nullptr, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setWindowIcon(artwork::programIcon());
  setGeometryTwips(2070, 1695, 7515, 6090);
  setFixedSize(size());

  using namespace build;
  label1_ = label(this, "Label1", 240, 120, 6975, 375, Qt::AlignHCenter, designFont("Tahoma", 9.75, true));
  QLabel* picture2 = picture(this, QStringLiteral("Picture2"), 120, 420, 1812, 1932, [](QSize s, qreal dpr) {
    return artwork::vignette(artwork::Vignette::Laptop, s, dpr);
  });
  picture2->setStyleSheet(QStringLiteral("background: black;"));
  QLabel* label11 = label(this, "Label11", 3120, 840, 2292, 1932, Qt::AlignLeft, designFont("Tahoma", 9.75, true));
  QPalette grey = label11->palette();
  grey.setColor(QPalette::WindowText, QColor(0x80, 0x80, 0x80));
  label11->setPalette(grey);
  label11->setText(QString::fromUtf8(kThanksEverywhere));

  frame1_ = frame(this, "Frame1", 120, 2400, 7275, 3195);
  label4_ = label(frame1_, "Label4", 240, 240, 5532, 612);
  QLabel* label2 = label(frame1_, "Label2", 2160, 900, 1455, 255);
  label2->setWordWrap(false);
  label2->setText(QString::fromLatin1(kPaymentAddress));
  label3_ = label(frame1_, "Label3", 2160, 1140, 3492, 252);
  cmdCopy_ = wrappingButton(frame1_, "cmdCopy", 5820, 240, 1395, 735);
  cmdPrint_ = wrappingButton(frame1_, "cmdPrint", 5820, 1080, 1395, 552);
  label10_ = label(frame1_, "Label10", 180, 1560, 5172, 372);
  picture(frame1_, QStringLiteral("Picture1"), 6120, 1650, 975, 1035,
          [](QSize s, qreal dpr) { return artwork::portraitPlaceholder(s, dpr); });
  label(frame1_, "Label5", 2100, 1920, 2172, 192)->setText(QString::fromLatin1(kName));
  label(frame1_, "Label6", 2100, 2160, 2172, 192)->setText(QString::fromLatin1(kPostBox));
  label(frame1_, "Label7", 2100, 2400, 2472, 192)->setText(QString::fromLatin1(kCity));
  check2_ = new QCheckBox(frame1_);
  check2_->setObjectName(QStringLiteral("Check2"));
  check2_->setFont(defaultFont());
  placeTwips(check2_, 420, 2760, 4632, 255);
  label8_ = label(frame1_, "Label8", 5100, 2730, 1932, 192, Qt::AlignRight);
  label(frame1_, "Label9", 4680, 2940, 2355, 195, Qt::AlignRight)->setText(QString::fromLatin1(kName));
  cmdAbout_ = button(this, "cmdAbout", 120, 5700, 1392, 315);
  cmdOK_ = button(this, "cmdOK", 6240, 5700, 1152, 315);
  cmdOK_->setDefault(true);

  connect(cmdCopy_, &QPushButton::clicked, this, [] {
    QClipboard* clipboard = QApplication::clipboard();
    clipboard->clear();
    clipboard->setText(ClipboardText());
    Windows::copiedToClipboard()->present();
  });
  connect(cmdPrint_, &QPushButton::clicked, this, [this] { Printing::PrintWindow(this); });
  connect(check2_, &QCheckBox::clicked, this, [this](bool ticked) {
    if (ticked) playThankYou();
  });
  connect(cmdOK_, &QPushButton::clicked, this, [this] {
    if (check2_->isChecked()) playThankYou();
    hide();
  });
  connect(cmdAbout_, &QPushButton::clicked, this, [this] {
    hide();
    Windows::show(QStringLiteral("frmAbout"));
  });
}

void BegWindow::playThankYou() {
  hide();
  Form* banner = Windows::get(QStringLiteral("frmThankYou"));
  banner->UpdateLanguagesOnThisForm();
  Windows::show(QStringLiteral("frmThankYou"));
}

void BegWindow::UpdateLanguagesOnThisForm() {
  setWindowTitle(tr8(kCaption));
  applyLanguageFont(this);
  const std::pair<QWidget*, const char*> captions[] = {
      {label1_, kHelp},       {frame1_, kContributions}, {label4_, kPlea},   {label3_, kAccountLine},
      {label10_, kOrByPost},  {label8_, kThankYou},      {check2_, kSent},   {cmdCopy_, "Copy to Clipboard"},
      {cmdPrint_, "Print this page"}, {cmdAbout_, "About"}, {cmdOK_, "OK"},
  };
  for (const auto& [widget, phrase] : captions) {
    if (auto* l = qobject_cast<QLabel*>(widget)) l->setText(tr8(phrase));
    else if (auto* b = qobject_cast<QAbstractButton*>(widget)) b->setText(tr8(phrase));
    else if (auto* g = qobject_cast<QGroupBox*>(widget)) g->setTitle(tr8(phrase));
    applyLanguageFont(widget);
  }
  update();
}

void BegWindow::closeEvent(QCloseEvent* e) {
  // No close box: only the window's own buttons hide it, and it is never discarded.
  e->ignore();
}

void BegWindow::keyPressEvent(QKeyEvent* e) {
  if (!build::pressDefaultOnEnter(this, e, cmdOK_)) Form::keyPressEvent(e);
}

}  // namespace klarion
