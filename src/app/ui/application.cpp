#include "app/ui/application.h"

#include <QApplication>
#include <QDir>
#include <QFont>
#include <QStandardPaths>

#include "shell/zoom_style.h"
#include "shell/caption_fit.h"
#include "advice/ui/advice.h"
#include "shell/artwork.h"
#include "shell/windows.h"
#include "render/zoom.h"
#include "app/ui/index_window.h"
#include "app/ui/splash.h"
#include "i18n/languages.h"

namespace klarion {

void InstallFontSubstitutions() {
  const QStringList sans = {QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"),
                            QStringLiteral("DejaVu Sans")};
  const QStringList serif = {QStringLiteral("Liberation Serif"), QStringLiteral("Tinos"),
                             QStringLiteral("DejaVu Serif")};
  for (const char* name : {"MS Shell Dlg", "MS Shell Dlg 2", "Arial", "MS Sans Serif", "Microsoft Sans Serif"})
    QFont::insertSubstitutions(QString::fromLatin1(name), sans);
  // Tahoma is narrower than Arial; DejaVu Sans Condensed is closest in width.
  QFont::insertSubstitutions(QStringLiteral("Tahoma"),
                             {QStringLiteral("DejaVu Sans Condensed"), QStringLiteral("Liberation Sans")});
  QFont::insertSubstitutions(QStringLiteral("Times New Roman"), serif);
  // The dialog font every window was laid out for.
  QFont dialog(QStringLiteral("MS Shell Dlg"));
  dialog.setPointSizeF(8.25);
  QApplication::setFont(dialog);
}

// The installed data folder as seen from the installed executables' folder.
#ifndef KLARION_DATA_FROM_BIN
#define KLARION_DATA_FROM_BIN "../share/klarion"
#endif

i18n::LanguageFolders InstalledLanguageFolders() {
  const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
  const QDir bin(QCoreApplication::applicationDirPath());
  i18n::LanguageFolders folders;
  if (!config.isEmpty()) folders.user = QDir(config).filePath(QStringLiteral("klarion")).toStdString();
  folders.shared.push_back(bin.absolutePath().toStdString());
  folders.shared.push_back(
      QDir::cleanPath(bin.filePath(QStringLiteral(KLARION_DATA_FROM_BIN))).toStdString());
  return folders;
}

void SetProgramIdentity() {
  QApplication::setOrganizationName(QStringLiteral("Klarion"));
  QApplication::setApplicationName(QStringLiteral("Power Quality Klarion"));
  QApplication::setDesktopFileName(QStringLiteral("org.example.klarion"));
}

namespace {
void Start(const QString& open) {
  SetProgramIdentity();
  Splash::openAtStart = open;
  QApplication::setWindowIcon(artwork::programIcon());
  InstallZoomStyle();
  Windows::setAdviceHandler(&Advice::ShowAdvice);
  Zoom::setRelayoutHook([](QWidget* w) {
    if (auto* f = qobject_cast<Form*>(w)) {
      f->relayoutForZoom();
      fit::window(f);
    }
  });
  Windows::registerAll();
  Windows::get(QStringLiteral("frmSplash"));
}
}  // namespace

void StartProgram(const QString& dir, const QString& open) {
  i18n::SetProgramDirectory(dir.toStdString());
  Start(open);
}

void StartProgram(const i18n::LanguageFolders& folders, const QString& open) {
  i18n::SetLanguageFolders(folders);
  Start(open);
}

}  // namespace klarion
