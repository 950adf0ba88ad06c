#include <QApplication>
#include <cstdio>
#include <vector>

#include "app/ui/application.h"
#include "app/ui/splash.h"
#include "plot/settings_file.h"
#include "render/zoom.h"
#include "toys/ui/toy_table.h"
#include "toys/ui/toy_window.h"

namespace {

const char* kUsage =
    "usage: klarion [FILE.klarion]\n"
    "       klarion --open WINDOW [--set NAME=VALUE]... [--settings FILE]\n"
    "  FILE.klarion       open the toy a settings file names, with its settings\n"
    "  --open WINDOW      start with that toy in front (frmSequenceVectors, ...)\n"
    "  --set NAME=VALUE   set a control of that toy (knobVolts=1.2, optThreePhase=1)\n"
    "  --settings FILE    apply a settings file to that toy (--set values go over it)\n"
    "  --help             show this text\n";

int usage(const char* problem, const QString& what) {
  std::fprintf(stderr, "klarion: %s%s\n%s", problem, qPrintable(what), kUsage);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  // Qt's own Unix event loop: with every toy open it wakes a few hundred times
  // a second for timers and paints, and serves that at less cost than the
  // GLib loop. Left as it is when the variable is set.
  if (!qEnvironmentVariableIsSet("QT_NO_GLIB")) qputenv("QT_NO_GLIB", "1");
  QApplication app(argc, argv);
  QString open;      // --open WINDOW: start with that toy in front
  QString settings;  // --settings FILE, or a settings file alone
  std::vector<klarion::settings::Value> sets;
  const QStringList args = QCoreApplication::arguments();
  for (int i = 1; i < args.size(); ++i) {
    const QString& a = args[i];
    const bool hasValue = i + 1 < args.size();
    if (a == QLatin1String("--help") || a == QLatin1String("-h")) {
      std::fputs(kUsage, stdout);
      return 0;
    } else if (a == QLatin1String("--open")) {
      if (!hasValue) return usage("missing window after ", a);
      open = args[++i];
      if (!klarion::ToyByWindow(open.toStdString())) return usage("unknown window: ", open);
    } else if (a == QLatin1String("--set")) {
      if (!hasValue) return usage("missing NAME=VALUE after ", a);
      klarion::settings::Error e;
      const auto v = klarion::settings::ParseAssignment(args[++i].toStdString(), e);
      if (!v) return usage("--set needs NAME=VALUE with a number: ", args[i]);
      sets.push_back(*v);
    } else if (a == QLatin1String("--settings")) {
      if (!hasValue) return usage("missing file after ", a);
      if (!settings.isEmpty()) return usage("more than one settings file: ", args[i + 1]);
      settings = args[++i];
    } else if (!a.startsWith(QLatin1String("--")) && settings.isEmpty() && open.isEmpty()) {
      settings = a;  // a settings file, as a file manager passes it
    } else {
      return usage("unknown option: ", a);
    }
  }
  if (open.isEmpty() && !sets.empty()) return usage("--set needs --open WINDOW", {});
  klarion::InstallFontSubstitutions();
  klarion::SetProgramIdentity();  // the zoom is read from the settings kept under these names
  klarion::Zoom::load();
  if (!settings.isEmpty() || !sets.empty())
    klarion::Splash::afterStart = [settings, open, sets] {
      klarion::ToyWindow::openSettings(settings, open, sets, open.isEmpty());
    };
  klarion::StartProgram(klarion::InstalledLanguageFolders(), open);
  return QApplication::exec();
}
