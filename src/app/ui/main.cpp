#include <QApplication>
#include <cstdio>

#include "toys/ui/toy_table.h"
#include "app/ui/application.h"
#include "render/zoom.h"

int main(int argc, char** argv) {
  // Qt's own Unix event loop: with every toy open it wakes a few hundred times
  // a second for timers and paints, and serves that at less cost than the
  // GLib loop. Left as it is when the variable is set.
  if (!qEnvironmentVariableIsSet("QT_NO_GLIB")) qputenv("QT_NO_GLIB", "1");
  QApplication app(argc, argv);
  // --open WINDOW: start with that toy in front.
  QString open;
  const QStringList args = QCoreApplication::arguments();
  for (int i = 1; i < args.size(); ++i) {
    if (args[i] == QLatin1String("--open") && i + 1 < args.size()) {
      open = args[++i];
      if (!klarion::ToyByWindow(open.toStdString())) {
        std::fprintf(stderr, "klarion: unknown window: %s\n", qPrintable(open));
        return 2;
      }
    } else {
      std::fprintf(stderr, "klarion: unknown option: %s (usage: klarion [--open WINDOW])\n", qPrintable(args[i]));
      return 2;
    }
  }
  klarion::InstallFontSubstitutions();
  klarion::SetProgramIdentity();  // the zoom is read from the settings kept under these names
  klarion::Zoom::load();
  klarion::StartProgram(klarion::InstalledLanguageFolders(), open);
  return QApplication::exec();
}
