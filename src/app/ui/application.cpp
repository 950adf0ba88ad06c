#include "app/ui/application.h"

#include <QApplication>
#include <QFont>

#include "app/shell/artwork.h"
#include "app/shell/windows.h"
#include "plot/ui/zoom.h"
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

void SetSettingsName() {
  QApplication::setOrganizationName(QStringLiteral("Klarion"));
  QApplication::setApplicationName(QStringLiteral("Power Quality Klarion"));
}

void StartProgram(const QString& dir, const QString& open) {
  SetSettingsName();
  Splash::openAtStart = open;
  QApplication::setWindowIcon(artwork::programIcon());
  i18n::SetProgramDirectory(dir.toStdString());
  Zoom::setRelayoutHook([](QWidget* w) {
    if (auto* f = qobject_cast<Form*>(w)) f->relayoutForZoom();
  });
  Windows::registerAll();
  Windows::get(QStringLiteral("frmSplash"));
}

}  // namespace klarion
