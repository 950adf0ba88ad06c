// One offscreen QApplication for every benchmark.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "app/ui/application.h"
#include "shell/messages.h"

void RegisterToyBenchmarks();

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  klarion::InstallFontSubstitutions();
  klarion::SetMessageHandler([](const QString&) {});
  benchmark::Initialize(&argc, argv);
  RegisterToyBenchmarks();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
