// Every window of the program and how it is built, in the order of the
// language refresh.
#include "advice/ui/advice_window.h"
#include "app/ui/beg_window.h"
#include "shell/copied_to_clipboard.h"
#include "shell/placeholder.h"
#include "shell/windows.h"
#include "toys/toy_table.h"
#include "app/ui/about_window.h"
#include "app/ui/distributor_window.h"
#include "app/ui/index_window.h"
#include "app/ui/rev_history_window.h"
#include "app/ui/splash.h"
#include "app/ui/thank_you_window.h"
#include "app/ui/thanks_window.h"
#include "i18n/ui/translator_credit.h"
#include "toys/flicker/ui/flicker_window.h"
#include "toys/flicker/ui/warning_window.h"
#include "toys/fundamental_power_flow/ui/fundamental_power_flow_window.h"
#include "toys/source_impedance/ui/source_impedance_window.h"
#include "toys/harmonic_sequence/ui/harmonic_sequence_window.h"
#include "toys/sequence_vectors/ui/sequence_vectors_window.h"
#include "toys/voltage_sag/ui/voltage_sag_window.h"
#include "toys/harmonic_concepts/ui/harmonic_concepts_window.h"
#include "toys/harmonic_power_flow/ui/harmonic_power_flow_window.h"

namespace klarion::Windows {

namespace {

template <class W>
Form* make() {
  return new W;
}

// The window class of each toy of the toy table.
const std::pair<const char*, Factory> kToyWindows[] = {
    {"frmFundamentalPowerFlow", make<FundamentalPowerFlowWindow>},
    {"frmFlicker", make<FlickerWindow>},
    {"frmHarmonicsImpedance", make<SourceImpedanceWindow>},
    {"frmHarmonicSequence", make<HarmonicSequenceWindow>},
    {"frmSequenceVectors", make<SequenceVectorsWindow>},
    {"frmVoltageSagEffects", make<VoltageSagWindow>},
    {"frmHarmonicConcepts", make<HarmonicConceptsWindow>},
    {"frmHarmonicPowerFlow", make<HarmonicPowerFlowWindow>},
};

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
  registerFactory(QStringLiteral("frmWarning"), make<WarningWindow>);
  registerFactory(QStringLiteral("frmRevHistory"), make<RevHistoryWindow>);

  for (const ToyRow& toy : Toys()) {
    const QString name = QString::fromLatin1(toy.window);
    Factory factory;
    for (const auto& [window, f] : kToyWindows)
      if (name == QLatin1String(window)) factory = f;
    if (factory) registerFactory(name, factory);
    else placeholder(toy.window, toy.window);
  }

  for (const ToyRow& toy : Toys()) {
    const QString name = QString::fromLatin1(toy.adviceWindow);
    registerFactory(name, [name] { return new AdviceWindow(name); });
  }
}

}  // namespace klarion::Windows
