// Where an installed program finds Languages.txt, and the user's own copy
// written when the file it read is in a folder it cannot write.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include "i18n/file_io.h"
#include "i18n/i18n_test_support.h"

namespace klarion::i18n::testing {
namespace {

class LanguageFoldersTest : public I18nTest {
 protected:
  void SetUp() override {
    I18nTest::SetUp();
    folders_.user = File("config") / "klarion";  // not there until a copy is made
    folders_.shared = {File("bin"), File("share")};
    fs::create_directory(File("bin"));
    fs::create_directory(File("share"));
  }
  void TearDown() override {
    io::SetDirectoryWritableForTesting({});
    I18nTest::TearDown();
  }
  // The folders given, as an installed program has them: read-only when so marked.
  void ReadOnly(std::vector<fs::path> dirs) {
    io::SetDirectoryWritableForTesting([dirs](const fs::path& dir) {
      return std::none_of(dirs.begin(), dirs.end(), [&](const fs::path& d) {
        std::error_code ec;
        return fs::equivalent(d, dir, ec);
      });
    });
  }
  static std::string FileFor(std::string_view defaultName) {
    return StandardHeader(defaultName) + Crlf({"<New word or phrase> Volts", "<Espa\xF1ol> Voltios"});
  }
  std::vector<std::string> Entries(const fs::path& dir) const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  LanguageFolders folders_;
};

TEST_F(LanguageFoldersTest, SearchesUserThenBesideTheProgramThenData) {
  struct Case {
    std::vector<std::string> holding;  // folders with a Languages.txt
    std::string found;
  };
  const std::vector<Case> cases = {
      {{"config/klarion", "bin", "share"}, "config/klarion"},
      {{"bin", "share"}, "bin"},
      {{"share"}, "share"},
      {{}, "bin"},  // none: beside the program, where the missing file is reported
  };
  for (const Case& c : cases) {
    fs::remove_all(File("config"));
    for (const char* d : {"bin", "share"}) fs::remove(File(d) / "Languages.txt");
    fs::create_directories(folders_.user);
    for (const auto& d : c.holding) WriteFile(File(d) / "Languages.txt", FileFor("English"));
    EXPECT_EQ(FindLanguageFolder(folders_), File(c.found)) << c.found;
  }
  // Only a regular file counts: a folder or a dangling link is passed over.
  fs::create_directory(folders_.user / "Languages.txt");
  WriteFile(File("share") / "Languages.txt", FileFor("English"));
  fs::create_symlink(File("nowhere"), File("bin") / "Languages.txt");
  EXPECT_EQ(FindLanguageFolder(folders_), File("share"));
  // No shared folder at all: the user's folder.
  EXPECT_EQ(FindLanguageFolder({folders_.user, {}}), folders_.user);
}

TEST_F(LanguageFoldersTest, EachLoadSearchesAgain) {
  WriteFile(File("share") / "Languages.txt", FileFor("English"));
  SetLanguageFolders(folders_);
  LoadAgain();
  EXPECT_EQ(ProgramDirectory(), File("share"));
  EXPECT_EQ(S().DefaultLanguageName, "English");
  fs::create_directories(folders_.user);
  WriteFile(folders_.user / "Languages.txt", FileFor("Fran\xE7" "ais"));
  LoadAgain();
  EXPECT_EQ(ProgramDirectory(), folders_.user);
  EXPECT_EQ(S().DefaultLanguageName, "Fran\xE7" "ais");
}

TEST_F(LanguageFoldersTest, AnExactFolderEndsTheSearch) {
  // The headless renderer's --dir: that folder, even with a user copy present.
  fs::create_directories(folders_.user);
  WriteFile(folders_.user / "Languages.txt", FileFor("English"));
  SetLanguageFolders(folders_);
  SetProgramDirectory(File("bin"));
  LoadAgain();
  EXPECT_EQ(ProgramDirectory(), File("bin"));
  EXPECT_EQ(S().LanguageCount, 0);  // bin has no file: missing
}

TEST_F(LanguageFoldersTest, ReadOnlyInstalledFileLeadsToTheUsersOwnCopy) {
  const std::string installed = FileFor("English");
  WriteFile(File("share") / "Languages.txt", installed);
  ASSERT_EQ(::chmod((File("share") / "Languages.txt").c_str(), 0444), 0);
  ReadOnly({File("share")});
  SetLanguageFolders(folders_);
  LoadAgain();
  ASSERT_TRUE(SelectLanguage(2));
  ASSERT_TRUE(SaveDefaultLanguage(hooks_));
  EXPECT_TRUE(messages_.empty());

  // The installed folder is as it was; the user's folder holds the rewrite
  // and the backup of what was read, and nothing under a temporary name.
  EXPECT_EQ(ReadFile(File("share") / "Languages.txt"), installed);
  EXPECT_EQ(Entries(File("share")), std::vector<std::string>{"Languages.txt"});
  EXPECT_EQ(ProgramDirectory(), folders_.user);
  EXPECT_EQ(Entries(folders_.user), (std::vector<std::string>{"Languages.old", "Languages.txt", "temp.txt"}));
  EXPECT_EQ(ReadFile(folders_.user / "Languages.txt"), FileFor("Fran\xE7" "ais"));
  EXPECT_EQ(ReadFile(folders_.user / "Languages.old"), installed);
  struct stat st {};
  ASSERT_EQ(::stat((folders_.user / "Languages.txt").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0600, 0600u);  // the user's to change

  // The next run reads the user's copy; a second choice rewrites it in place.
  LoadAgain();
  EXPECT_EQ(S().DefaultLanguageName, "Fran\xE7" "ais");
  ASSERT_TRUE(SelectLanguage(1));
  ASSERT_TRUE(SaveDefaultLanguage(hooks_));
  EXPECT_EQ(ReadFile(folders_.user / "Languages.txt"), FileFor("Espa\xF1ol"));
  EXPECT_EQ(ReadFile(File("share") / "Languages.txt"), installed);
}

TEST_F(LanguageFoldersTest, WritableFileIsRewrittenWhereItIs) {
  // A program run from its unpacked folder keeps one file beside it.
  WriteFile(File("bin") / "Languages.txt", FileFor("English"));
  SetLanguageFolders(folders_);
  LoadAgain();
  ASSERT_TRUE(SelectLanguage(1));
  ASSERT_TRUE(SaveDefaultLanguage(hooks_));
  EXPECT_EQ(ReadFile(File("bin") / "Languages.txt"), FileFor("Espa\xF1ol"));
  EXPECT_FALSE(fs::exists(File("config")));
}

TEST_F(LanguageFoldersTest, UserFolderThatCannotBeMadeFailsWithOneMessage) {
  const std::string installed = FileFor("English");
  WriteFile(File("share") / "Languages.txt", installed);
  WriteFile(File("config"), "a file where the folder should be");
  ReadOnly({File("share")});
  SetLanguageFolders(folders_);
  LoadAgain();
  ASSERT_TRUE(SelectLanguage(2));
  EXPECT_FALSE(SaveDefaultLanguage(hooks_));
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_EQ(messages_[0].rfind("Could not save the default language to Languages.txt: ", 0), 0u)
      << messages_[0];
  EXPECT_EQ(ReadFile(File("share") / "Languages.txt"), installed);
  EXPECT_EQ(Entries(File("share")), std::vector<std::string>{"Languages.txt"});
  EXPECT_EQ(ProgramDirectory(), File("share"));
}

TEST_F(LanguageFoldersTest, RealPermissionsAreChecked) {
  const std::string installed = FileFor("English");
  WriteFile(File("share") / "Languages.txt", installed);
  ASSERT_EQ(::chmod(File("share").c_str(), 0555), 0);
  if (::access(File("share").c_str(), W_OK) == 0) {
    ::chmod(File("share").c_str(), 0755);
    GTEST_SKIP() << "running with privileges that ignore directory permissions";
  }
  SetLanguageFolders(folders_);
  LoadAgain();
  ASSERT_TRUE(SelectLanguage(1));
  const bool saved = SaveDefaultLanguage(hooks_);
  ::chmod(File("share").c_str(), 0755);
  EXPECT_TRUE(saved);
  EXPECT_EQ(ReadFile(File("share") / "Languages.txt"), installed);
  EXPECT_EQ(ReadFile(folders_.user / "Languages.txt"), FileFor("Espa\xF1ol"));
}

}  // namespace
}  // namespace klarion::i18n::testing
