#include "app/ui/splash.h"

#include <QWindow>
#include <utility>

#include "toys/ui/toy_table.h"
#include "app/ui/index_window.h"
#include "shell/messages.h"
#include "shell/windows.h"
#include "i18n/languages.h"
#include "app/ui/switching.h"
#include "app/ui/thanks_window.h"

namespace klarion {

Splash::Splash() : Form(QStringLiteral("frmSplash")) {
  setWindowTitle(QStringLiteral("Invisible splash"));
  timer1_ = new QTimer(this);
  timer1_->setObjectName(QStringLiteral("Timer1"));
  timer1_->setInterval(100);
  connect(timer1_, &QTimer::timeout, this, &Splash::CountdownTick);
}

void Splash::Load() {
  IndexWindow* index = Windows::index();
  index->setMasterTimerEnabled(false);
  i18n::LoadLanguageFile(i18n::UiHooks());
  i18n::FillLanguagePickers();
  i18n::UpdateAllWindows();
  index->setMasterTimerEnabled(true);
  const auto& s = i18n::State();
  if (s.InitialSplash) {
    if (s.DistributedBy == "Tavro") {
      SplashCountdown = 2.5f;
      Windows::show(QStringLiteral("frmDistribTavro"));
    } else if (s.DistributedBy == "Norvex") {
      SplashCountdown = 2.5f;
      Windows::show(QStringLiteral("frmDistribNorvex"));
    } else {
      SplashCountdown = 0.1f;
    }
  }
  index->showDistributor(s.DistributedBy);
  timer1_->start();
  Yield();
}

void Splash::CountdownTick() {
  SplashCountdown = static_cast<float>(static_cast<double>(SplashCountdown) - 0.1);
  if (SplashCountdown > 0) return;
  timer1_->stop();
  if (Form* w = Windows::existing(QStringLiteral("frmDistribTavro"))) w->hide();
  if (Form* w = Windows::existing(QStringLiteral("frmDistribNorvex"))) w->hide();
  Windows::show(QStringLiteral("frmIndex"));
  if (auto* thanks = qobject_cast<ThanksWindow*>(Windows::get(QStringLiteral("frmThanks")))) {
    thanks->setTall(i18n::State().InitialBegForSupport);
    // Held above the index window: a window manager gives the newly mapped
    // index window the top otherwise, and the welcome window opens unseen.
    thanks->winId();
    if (QWindow* over = Windows::index()->windowHandle()) thanks->windowHandle()->setTransientParent(over);
    thanks->show();
    thanks->raise();
    thanks->activateWindow();
  }
  if (!openAtStart.isEmpty()) {
    // The flicker toy always shows its warning first.
    const ToyRow* toy = ToyByWindow(openAtStart.toStdString());
    Windows::show(toy ? QString::fromLatin1(toy->opens) : openAtStart);
  }
  if (afterStart) std::exchange(afterStart, nullptr)();
  Yield();
}

}  // namespace klarion
