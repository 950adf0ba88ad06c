// Every window of the program and how it is built.
#include "advice/ui/advice_window.h"
#include "app/ui/about_window.h"
#include "app/ui/beg_window.h"
#include "app/shell/copied_to_clipboard.h"
#include "app/ui/distributor_window.h"
#include "app/ui/index_window.h"
#include "app/shell/placeholder.h"
#include "app/ui/rev_history_window.h"
#include "app/ui/splash.h"
#include "app/ui/thank_you_window.h"
#include "app/ui/thanks_window.h"
#include "app/shell/windows.h"
#include "i18n/ui/translator_credit.h"
#include "toys/fundamental_power_flow/ui/fundamental_power_flow_window.h"

namespace klarion::Windows {

namespace {
void placeholder(const char* name, const char* phrase) {
  registerFactory(QString::fromLatin1(name), [name, phrase] {
    return new PlaceholderForm(QString::fromLatin1(name), phrase);
  });
}
void advice(const char* name) {
  registerFactory(QString::fromLatin1(name), [name] { return new AdviceWindow(QString::fromLatin1(name)); });
}
}  // namespace

void registerAll() {
  registerFactory(QStringLiteral("frmSplash"), [] { return new Splash; });
  registerFactory(QStringLiteral("frmIndex"), [] { return new IndexWindow; });
  registerFactory(QStringLiteral("frmCopiedToClipboard"), [] { return new CopiedToClipboard; });
  registerFactory(QStringLiteral("frmTranslatorCredit"), [] { return new TranslatorCredit; });
  registerFactory(QStringLiteral("frmFundamentalPowerFlow"), [] { return new FundamentalPowerFlowWindow; });

  registerFactory(QStringLiteral("frmThanks"), [] { return new ThanksWindow; });
  registerFactory(QStringLiteral("frmAbout"), [] { return new AboutWindow; });
  registerFactory(QStringLiteral("frmRevHistory"), [] { return new RevHistoryWindow; });
  registerFactory(QStringLiteral("frmDistribNorvex"), [] { return DistributorWindow::norvex(); });
  registerFactory(QStringLiteral("frmDistribTavro"), [] { return DistributorWindow::tavro(); });

  // Windows whose content arrives later.
  registerFactory(QStringLiteral("frmThankYou"), [] { return new ThankYouWindow; });
  registerFactory(QStringLiteral("frmBeg"), [] { return new BegWindow; });
  placeholder("frmWarning", "Flicker");
  placeholder("frmFlicker", "Flicker");
  placeholder("frmSequenceVectors", "Fundamental sequence vectors");
  placeholder("frmVoltageSagEffects", "Voltage sag/dip effects");
  placeholder("frmHarmonicConcepts", "Harmonic concepts");
  placeholder("frmHarmonicPowerFlow", "Harmonic power flow");
  placeholder("frmHarmonicSequence", "Harmonic sequencing");
  placeholder("frmHarmonicsImpedance", "Source impedance and distortion");
  advice("frmAdviceEnglishFundamentalPower");
  advice("frmAdviceEnglishSequenceVectors");
  advice("frmAdviceEnglishVoltageSagEffects");
  advice("frmAdviceEnglishFlicker");
  advice("frmAdviceEnglishHarmonicConcepts");
  advice("frmAdviceEnglishHarmonicPowerFlow");
  advice("frmAdviceEnglishHarmonicSequence");
  advice("frmAdviceEnglishDistortion");
}

}  // namespace klarion::Windows
