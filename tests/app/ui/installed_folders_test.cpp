// The folders an installed program searches for Languages.txt.
#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include "app/ui/application.h"

namespace klarion {
namespace {

TEST(InstalledLanguageFolders, UserConfigThenBesideTheProgramThenData) {
  const i18n::LanguageFolders folders = InstalledLanguageFolders();
  // The configuration folder (the tests' own, in Qt's test mode), then klarion.
  const QDir config(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
  EXPECT_EQ(folders.user, std::filesystem::path(config.filePath("klarion").toStdString()));
  const QDir bin(QCoreApplication::applicationDirPath());
  ASSERT_EQ(folders.shared.size(), 2u);
  EXPECT_EQ(folders.shared[0], std::filesystem::path(bin.absolutePath().toStdString()));
  // Beside bin/: share/klarion of the same prefix.
  QDir prefix = bin;
  prefix.cdUp();
  EXPECT_EQ(folders.shared[1],
            std::filesystem::path(QDir::cleanPath(prefix.filePath("share/klarion")).toStdString()));
}

}  // namespace
}  // namespace klarion
