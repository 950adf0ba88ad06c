#include <QApplication>

#include "app/ui/application.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  klarion::InstallFontSubstitutions();
  klarion::StartProgram(QCoreApplication::applicationDirPath());
  return QApplication::exec();
}
