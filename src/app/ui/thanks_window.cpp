#include "app/ui/thanks_window.h"

#include <QCloseEvent>

#include "shell/artwork.h"
#include "shell/builders.h"
#include "shell/windows.h"
#include "i18n/languages.h"
#include "app/ui/switching.h"

namespace klarion {

namespace {

constexpr const char* kCaption = "FREE Power Quality Klarion";
constexpr const char* kFree = "This program is free.";
constexpr const char* kShare =
    "Please give it to students, share it with friends, post it on web sites, etc. Please make as many copies as you like.";
constexpr const char* kNoSupport = "It is FREE, so NO SUPPORT is available - sorry !";
constexpr const char* kWriteToMe =
    "Questions and suggestions are still welcome: please write to dorvan@example.org. Translators are wanted too: if you would like to see this program in your own language, please get in touch.";
constexpr const char* kContributions = "Contributions";
constexpr const char* kPlea =
    "If you find this program useful, please consider sending a small contribution. Every gift, however small, helps to pay for the development of future editions with new toys.";
constexpr const char* kHowToContribute = "How do I send a contribution?";
constexpr const char* kThankYou = "Thank you!";
constexpr const char* kTranslatorCredit = "(Language) translation by (Translator's name)";

// Option-button grid: four columns, three rows.
constexpr int kOptionLeft[4] = {120, 1920, 3720, 5520};
constexpr int kOptionTop[3] = {120, 360, 600};

// The start-up's heights are client heights here, while the window was laid
// out for heights that include the caption bar. The contributions section
// therefore starts below the short height, so the short window hides all of
// it. The credit line sits under the frame, in a tall window 300 twips taller
// for it: between the button and the frame's border it had no room.
constexpr int kFrameTop = 4140;
constexpr int kTranslatorTop = 6300;

}  // namespace

ThanksWindow::ThanksWindow()
    : Form(QStringLiteral("frmThanks"), nullptr, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setWindowIcon(artwork::programIcon());
  setGeometryTwips(2130, 1815, kWidthTwips, kTallHeightTwips);
  setFixedSize(size());

  languages_ = new QButtonGroup(this);
  languages_->setObjectName(QStringLiteral("optLanguageGroup"));
  languages_->setExclusive(true);
  for (int i = 0; i < kLanguageButtons; ++i) {
    auto* opt = new QRadioButton(this);
    opt->setObjectName(QStringLiteral("optLanguage(%1)").arg(i));
    placeTwips(opt, kOptionLeft[i % 4], kOptionTop[i / 4], 1572, 252);
    languages_->addButton(opt, i);
    // clicked is raised by the user only; the pickers select without it.
    connect(opt, &QRadioButton::clicked, this, [this, i] { languageClicked(i); });
    optLanguage_[i] = opt;
  }

  using namespace build;
  label1_ = label(this, "Label1", 240, 1080, 6972, 372, Qt::AlignHCenter, designFont("MS Sans Serif", 9.75, true));
  label2_ = label(this, "Label2", 240, 1320, 7095, 615);
  label3_ = label(this, "Label3", 240, 1980, 7092, 252);
  label10_ = label(this, "Label10", 240, 2280, 7215, 795);
  // A little lower than designed: the text above takes three lines in some languages.
  cmdAbout_ = button(this, "cmdAbout", 360, 3000, 972, 552);
  cmdOK_ = button(this, "cmdOK", 6240, 3000, 1035, 552);

  frame1_ = frame(this, "Frame1", 120, kFrameTop, 7275, 2112);
  label4_ = label(frame1_, "Label4", 480, 360, 5235, 1095);
  cmdContribute_ = button(frame1_, "cmdContribute", 360, 1440, 5232, 435);
  picture(frame1_, QStringLiteral("Picture1"), 6120, 480, 975, 1035,
          [](QSize s, qreal dpr) { return artwork::portraitPlaceholder(s, dpr); });
  label8_ = label(frame1_, "Label8", 5640, 1560, 1452, 192, Qt::AlignRight);
  label9_ = label(frame1_, "Label9", 4920, 1800, 2232, 192, Qt::AlignRight);
  label9_->setText(QStringLiteral("Dorvan"));

  lblTranslator_ = label(this, "lblTranslator", 1440, kTranslatorTop, 4692, 372, Qt::AlignHCenter,
                         designFont("Tahoma", 8.25, true));
  lblTranslator_->setAlignment(Qt::AlignCenter);
  lblTranslator_->setAttribute(Qt::WA_TransparentForMouseEvents);

  connect(cmdOK_, &QPushButton::clicked, this, [this] { hide(); });
  connect(cmdAbout_, &QPushButton::clicked, this, [this] {
    hide();
    Windows::show(QStringLiteral("frmAbout"));
  });
  connect(cmdContribute_, &QPushButton::clicked, this, [this] {
    hide();
    Windows::show(QStringLiteral("frmBeg"));
  });
}

void ThanksWindow::Load() { cmdContribute_->setDefault(true); }

void ThanksWindow::UpdateLanguagesOnThisForm() {
  setWindowTitle(tr8(kCaption));
  applyLanguageFont(this);
  const std::pair<QLabel*, const char*> labels[] = {
      {label1_, kFree}, {label2_, kShare}, {label3_, kNoSupport}, {label10_, kWriteToMe}};
  for (const auto& [l, phrase] : labels) {
    l->setText(tr8(phrase));
    applyLanguageFont(l);
  }
  frame1_->setTitle(tr8(kContributions));
  applyLanguageFont(frame1_);
  label4_->setText(tr8(kPlea));
  applyLanguageFont(label4_);
  cmdContribute_->setText(tr8(kHowToContribute));
  applyLanguageFont(cmdContribute_);
  label8_->setText(tr8(kThankYou));
  applyLanguageFont(label8_);
  cmdAbout_->setText(tr8("About"));
  applyLanguageFont(cmdAbout_);
  cmdOK_->setText(tr8("OK"));
  applyLanguageFont(cmdOK_);
  if (i18n::State().CurrentLanguage != 0) {
    lblTranslator_->setText(tr8(kTranslatorCredit));
    applyLanguageFont(lblTranslator_);
  } else {
    lblTranslator_->setText(QString());
  }
  update();
}

void ThanksWindow::languageClicked(int i) {
  if (i == i18n::State().CurrentLanguage) return;
  i18n::ChooseLanguage(i);
}

void ThanksWindow::closeEvent(QCloseEvent* e) {
  // No close box: only the window's own buttons hide it, and it is never discarded.
  e->ignore();
}

void ThanksWindow::keyPressEvent(QKeyEvent* e) {
  if (!build::pressDefaultOnEnter(this, e, cmdContribute_)) Form::keyPressEvent(e);
}

void ThanksWindow::showEvent(QShowEvent* e) {
  // Fixed while shown; the start-up sets the height while it is hidden.
  setFixedHeight(height());
  Form::showEvent(e);
}

void ThanksWindow::hideEvent(QHideEvent* e) {
  setMinimumHeight(0);
  setMaximumHeight(QWIDGETSIZE_MAX);
  Form::hideEvent(e);
}

void ThanksWindow::setTall(bool tall) {
  Zoom::remember(this, QRect(2130, 1815, kWidthTwips, tall ? kTallHeightTwips : kShortHeightTwips));
  Zoom::apply(this);
}

}  // namespace klarion
