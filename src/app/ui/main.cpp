#include <QApplication>
#include <cstdio>

#include "app/toy_table.h"
#include "app/ui/application.h"
#include "plot/ui/zoom.h"

int main(int argc, char** argv) {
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
  klarion::SetSettingsName();  // the saved zoom is read from the program's own settings
  klarion::Zoom::load();
  klarion::StartProgram(QCoreApplication::applicationDirPath(), open);
  return QApplication::exec();
}
