// Every window of the program and how it is built, in the order of the
// language refresh.
#include "advice/ui/advice_window.h"
#include "app/ui/beg_window.h"
#include "shell/copied_to_clipboard.h"
#include "shell/placeholder.h"
#include "shell/windows.h"
#include "toys/ui/toy_table.h"
#include "app/ui/about_window.h"
#include "app/ui/distributor_window.h"
#include "app/ui/index_window.h"
#include "app/ui/rev_history_window.h"
#include "app/ui/splash.h"
#include "app/ui/thank_you_window.h"
#include "app/ui/thanks_window.h"
#include "app/ui/translator_credit.h"

namespace klarion::Windows {

namespace {

template <class W>
Form* make() {
  return new W;
}

void placeholder(const char* name, const char* phrase) {
  registerFactory(QString::fromLatin1(name), [name, phrase] {
    return new PlaceholderForm(QString::fromLatin1(name), phrase);
  });
}

}  // namespace

void registerAll() {
  // Refreshed on their own: the index window first, the translator credit on a choice.
  registerFactory(QStringLiteral("frmSplash"), make<Splash>, false);
  registerFactory(QStringLiteral("frmIndex"), make<IndexWindow>, false);
  registerFactory(QStringLiteral("frmTranslatorCredit"), make<TranslatorCredit>, false);
  registerFactory(QStringLiteral("frmDistribNorvex"), [] { return DistributorWindow::norvex(); }, false);
  registerFactory(QStringLiteral("frmDistribTavro"), [] { return DistributorWindow::tavro(); }, false);

  registerFactory(QStringLiteral("frmThanks"), make<ThanksWindow>);
  registerFactory(QStringLiteral("frmThankYou"), make<ThankYouWindow>);
  registerFactory(QStringLiteral("frmBeg"), make<BegWindow>);
  registerFactory(QStringLiteral("frmAbout"), make<AboutWindow>);
  registerFactory(QStringLiteral("frmCopiedToClipboard"), make<CopiedToClipboard>);
  // A window a toy's button shows before the toy (the flicker warning).
  for (const ToyRow& toy : Toys())
    if (toy.makeOpens) registerFactory(QString::fromLatin1(toy.opens), toy.makeOpens);
  registerFactory(QStringLiteral("frmRevHistory"), make<RevHistoryWindow>);

  for (const ToyRow& toy : Toys()) {
    if (toy.make) registerFactory(QString::fromLatin1(toy.window), toy.make);
    else placeholder(toy.window, toy.window);
  }

  for (const ToyRow& toy : Toys()) {
    const AdviceSpec& advice = *toy.advice;
    registerFactory(QString::fromLatin1(advice.name), [&advice] { return new AdviceWindow(advice); });
  }
}

}  // namespace klarion::Windows
