#pragma once
// The whole program, started once per benchmark process on a private copy of
// the sample language file, with the start-up countdown run to its end and
// the master timer stopped (benchmarks drive ticks themselves).
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include "app/ui/application.h"
#include "app/ui/index_window.h"
#include "app/ui/splash.h"
#include "shell/windows.h"

inline void EnsureProgramStarted() {
  static QTemporaryDir dir;
  static bool started = false;
  if (started) return;
  started = true;
  const QString file = dir.path() + QStringLiteral("/Languages.txt");
  QFile::copy(QCoreApplication::applicationDirPath() + QStringLiteral("/Languages.txt"), file);
  QFile(file).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  klarion::StartProgram(dir.path());
  auto* splash = klarion::Windows::get<klarion::Splash>(QStringLiteral("frmSplash"));
  while (splash->timer()->isActive()) splash->CountdownTick();
  klarion::Windows::index()->setMasterTimerEnabled(false);
}
