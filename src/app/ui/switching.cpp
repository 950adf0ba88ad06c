#include "app/ui/switching.h"

#include <QAction>
#include <QRadioButton>

#include "app/ui/index_window.h"
#include "shell/caption_fit.h"
#include "shell/file_dialog.h"
#include "shell/messages.h"
#include "shell/windows.h"
#include "i18n/languages.h"
#include "app/ui/translator_credit.h"

namespace klarion::i18n {

namespace {
constexpr int kPickers = 12;
}  // namespace

const Hooks& UiHooks() {
  static const Hooks hooks{[](const std::string& text) { ShowMessage(QString::fromStdString(text)); },
                           [] { Yield(); }};
  return hooks;
}

void FillLanguagePickers() {
  auto& s = State();
  IndexWindow* index = Windows::index();
  Form* thanks = Windows::get(QStringLiteral("frmThanks"));
  const auto remembered = s.CurrentLanguage;
  for (int i = 0; i < kPickers; ++i) {
    const QString name = QString::fromStdString(LanguageName(i));
    const bool listed = i < s.LanguageCount;
    QAction* item = index->languageItem(i);
    item->setText(name);
    item->setChecked(i == s.DefaultLanguage);
    item->setEnabled(listed);
    item->setVisible(listed);
    if (thanks) {
      if (auto* opt = thanks->findChild<QRadioButton*>(QStringLiteral("optLanguage(%1)").arg(i))) {
        opt->setText(name);
        QFont f = opt->font();
        f.setFamily(QString::fromStdString(TranslateIn(i, "MS Shell Dlg")));
        opt->setFont(f);
        opt->setProperty("fontCharset", int(CharsetFromText(TranslateIn(i, "CharacterSet"))));
        // Selected by the program with the default language current, so it starts no choice.
        s.CurrentLanguage = static_cast<std::int16_t>(i);
        const QSignalBlocker block(opt);
        opt->setChecked(i == s.DefaultLanguage);
        opt->setVisible(listed);
      }
    }
  }
  s.CurrentLanguage = remembered;
  if (thanks) thanks->update();
  Yield();
}

void UpdateAllWindows() {
  SetFontSettings();
  SetToolkitLanguage(QString::fromStdString(LanguageName(State().CurrentLanguage)));
  IndexWindow* index = Windows::index();
  index->setMasterTimerEnabled(false);
  index->UpdateLanguageOnThisForm();
  fit::window(index);
  for (const QString& name : Windows::refreshedNames())
    if (Form* w = Windows::get(name)) {
      w->UpdateLanguagesOnThisForm();
      fit::window(w);
    }
  Yield();
  index->setMasterTimerEnabled(true);
}

void ChooseLanguage(int i) {
  auto& s = State();
  // Only a listed language can be chosen; anything else changes nothing and saves nothing.
  if (i < 0 || i >= kMaxLanguages || i >= s.LanguageCount) return;
  IndexWindow* index = Windows::index();
  if (s.CurrentLanguage >= 0 && s.CurrentLanguage < kPickers)
    index->languageItem(s.CurrentLanguage)->setChecked(false);
  SelectLanguage(i);
  if (i < kPickers) index->languageItem(i)->setChecked(true);
  if (i != 0) {
    if (auto* credit = Windows::get<TranslatorCredit>(QStringLiteral("frmTranslatorCredit"))) {
      credit->UpdateLanguagesOnThisForm();
      fit::window(credit);
      credit->startCountdown();
      credit->show();
    }
    Yield();
  }
  UpdateAllWindows();
  SaveDefaultLanguage(UiHooks());
  Yield();
}

}  // namespace klarion::i18n
