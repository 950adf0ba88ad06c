// Test entry for widget tests: one offscreen QApplication for the whole run.
#include <QApplication>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "shell/zoom_style.h"

int main(int argc, char** argv) {
  // KLARION_TEST_PLATFORM=xcb (under an X server) runs the tests that need X11.
  const QByteArray platform = qgetenv("KLARION_TEST_PLATFORM");
  qputenv("QT_QPA_PLATFORM", platform.isEmpty() ? QByteArray("offscreen") : platform);
  QApplication app(argc, argv);
  klarion::InstallZoomStyle();  // as the program does
  // Settings (the zoom) go to a folder of this process, never the user's, and
  // never one that tests running beside it in other processes write to.
  QStandardPaths::setTestModeEnabled(true);
  QTemporaryDir settings;
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
  QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.path());
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
