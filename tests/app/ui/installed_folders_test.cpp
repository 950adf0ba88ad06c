// The folders an installed program searches for Languages.txt.
#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "app/ui/application.h"

namespace klarion {
namespace {

TEST(InstalledLanguageFolders, UserConfigThenBesideTheProgramThenData) {
  QTemporaryDir config;
  ASSERT_TRUE(config.isValid());
  const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
  qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
  const i18n::LanguageFolders folders = InstalledLanguageFolders();
  if (saved.isNull()) qunsetenv("XDG_CONFIG_HOME");
  else qputenv("XDG_CONFIG_HOME", saved);

  const QDir bin(QCoreApplication::applicationDirPath());
  EXPECT_EQ(folders.user, std::filesystem::path(QDir(config.path()).filePath("klarion").toStdString()));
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
