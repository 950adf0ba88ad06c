// SaveDefaultLanguage: the rewrite of
// Languages.txt and its failure paths.
#include <sys/stat.h>
#include <unistd.h>

#include "i18n/i18n_test_support.h"

namespace klarion::i18n::testing {
namespace {

class SaveDefaultLanguageTest : public I18nTest {
 protected:
  // Loads a file, chooses language i and saves; returns the result.
  bool LoadSelectSave(const std::string& file, int i) {
    Load(file);
    SelectLanguage(i);
    return SaveDefaultLanguage(hooks_);
  }
  bool Exists(std::string_view name) const { return fs::exists(File(name)); }
  std::string Read(std::string_view name) const { return ReadFile(File(name)); }

  // Every failure: false, one message naming the file, Languages.txt as before.
  void ExpectFailureKept(bool result, const std::string& original) {
    EXPECT_FALSE(result);
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_NE(messages_[0].find("Languages.txt"), std::string::npos) << messages_[0];
    EXPECT_EQ(messages_[0].rfind("Could not save the default language to Languages.txt: ", 0), 0u)
        << messages_[0];
    EXPECT_TRUE(IsValidUtf8ForTest(messages_[0]));
    EXPECT_EQ(Read("Languages.txt"), original);
    EXPECT_FALSE(Exists("Languages.txt.new"));
  }
};

const std::string kTail =
    "<end>\r\n"
    "Default = this later line stays\r\n"
    "after the end: kept \xFF\xFE byte for byte\r\n"
    "\r\n"
    "no line end at the very end";

std::string SampleFile() {
  return Crlf({"' translations for the teaching program", "", "Default = Espa\xF1ol",
               "' the languages", "English", "Espa\xF1ol", "", "Fran\xE7" "ais", "<end>",
               "Distributed by = Norvex", "InitialSplash = Yes", "InitialBegForSupport = No",
               "' phrases", "<New word or phrase> Volts", "<Espa\xF1ol> Voltios",
               "<Fran\xE7" "ais> Tension"}) +
         kTail;
}

TEST_F(SaveDefaultLanguageTest, ReplacesOnlyTheFirstDefaultLine) {
  const std::string original = SampleFile();
  ASSERT_TRUE(LoadSelectSave(original, 2));
  EXPECT_TRUE(messages_.empty());
  std::string expected = original;
  const std::string from = "Default = Espa\xF1ol\r\n";
  expected.replace(expected.find(from), from.size(), "Default = Fran\xE7" "ais\r\n");
  EXPECT_EQ(Read("Languages.txt"), expected);
  EXPECT_EQ(Read("temp.txt"), expected);
  EXPECT_EQ(Read("Languages.old"), original);
  EXPECT_FALSE(Exists("Languages.txt.new"));

  // The choice is the default of the next run.
  messages_.clear();
  LoadAgain();
  EXPECT_TRUE(messages_.empty());
  EXPECT_EQ(S().DefaultLanguage, 2);
  EXPECT_EQ(S().CurrentLanguage, 2);
  EXPECT_EQ(Translate("Volts"), "Tension");
}

TEST_F(SaveDefaultLanguageTest, ReplacesAnOldBackup) {
  WriteFile(File("Languages.old"), "an older backup");
  WriteFile(File("temp.txt"), "an older temp file that is much longer than the new one will be");
  const std::string original = SampleFile();
  ASSERT_TRUE(LoadSelectSave(original, 0));
  EXPECT_EQ(Read("Languages.old"), original);
  EXPECT_EQ(Read("temp.txt"), Read("Languages.txt"));
  EXPECT_NE(Read("Languages.txt").find("\r\nDefault = English\r\n"), std::string::npos);
}

TEST_F(SaveDefaultLanguageTest, SavingTheSameChoiceKeepsTheFile) {
  const std::string original = SampleFile();
  ASSERT_TRUE(LoadSelectSave(original, 1));
  EXPECT_EQ(Read("Languages.txt"), original);
}

TEST_F(SaveDefaultLanguageTest, KeepsTheByteOrderMark) {
  const std::string original =
      "\xEF\xBB\xBF" + Crlf({"Default = English", "English", "Русский", "<end>",
                             "Distributed by = N", "InitialSplash = No",
                             "InitialBegForSupport = No", "<end>"});
  ASSERT_TRUE(LoadSelectSave(original, 1));
  EXPECT_EQ(Read("Languages.txt"),
            "\xEF\xBB\xBF" + Crlf({"Default = Русский", "English", "Русский", "<end>",
                                   "Distributed by = N", "InitialSplash = No",
                                   "InitialBegForSupport = No", "<end>"}));
  LoadAgain();
  EXPECT_EQ(S().CurrentLanguage, 1);
  EXPECT_EQ(LanguageName(1), "Русский");
}

TEST_F(SaveDefaultLanguageTest, LinesBeforeTheDefaultLineGetCrLf) {
  // A file with bare LF line ends: the lines up to the Default line are
  // written with CR LF, the rest is copied byte for byte.
  const std::string original =
      "' comment\nDefault = English\nEnglish\nDeutsch\n<end>\nDistributed by = N\n"
      "InitialSplash = No\nInitialBegForSupport = No\n<end>\n";
  ASSERT_TRUE(LoadSelectSave(original, 1));
  EXPECT_EQ(Read("Languages.txt"),
            "' comment\r\nDefault = Deutsch\r\nEnglish\nDeutsch\n<end>\nDistributed by = N\n"
            "InitialSplash = No\nInitialBegForSupport = No\n<end>\n");
}

TEST_F(SaveDefaultLanguageTest, KeepsAFilesPermissions) {
  const std::string original = SampleFile();
  WriteLanguages(original);
  ASSERT_EQ(::chmod(File("Languages.txt").c_str(), 0640), 0);
  LoadAgain();
  SelectLanguage(0);
  ASSERT_TRUE(SaveDefaultLanguage(hooks_));
  struct stat st {};
  ASSERT_EQ(::stat(File("Languages.txt").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
}

TEST_F(SaveDefaultLanguageTest, DefaultLineInAnyPlaceIsReplaced) {
  // The rewrite looks for the first line beginning "Default = ", wherever it is.
  const std::string original = Crlf({"x", "' c", "Default = A", "Default = B"});
  Load(original);
  State().DefaultLanguageName = "Z";
  ASSERT_TRUE(SaveDefaultLanguage(hooks_));
  EXPECT_EQ(Read("Languages.txt"), Crlf({"x", "' c", "Default = Z", "Default = B"}));
}

// ---- Failures: Languages.txt stays as it was ----------------------------------

TEST_F(SaveDefaultLanguageTest, MissingDefaultLineLeavesTheFileAlone) {
  const std::string original = Crlf({"' no default line", "English", "<end>"}) + "Default =x";
  WriteLanguages(original);
  State().DefaultLanguageName = "English";
  ExpectFailureKept(SaveDefaultLanguage(hooks_), original);
  EXPECT_FALSE(Exists("Languages.old"));
}

TEST_F(SaveDefaultLanguageTest, MissingFileFails) {
  State().DefaultLanguageName = "English";
  EXPECT_FALSE(SaveDefaultLanguage(hooks_));
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_NE(messages_[0].find("Languages.txt"), std::string::npos);
  EXPECT_FALSE(Exists("Languages.txt"));
  EXPECT_FALSE(Exists("Languages.old"));
}

TEST_F(SaveDefaultLanguageTest, LanguagesTxtBeingADirectoryFails) {
  fs::create_directory(File("Languages.txt"));
  State().DefaultLanguageName = "English";
  EXPECT_FALSE(SaveDefaultLanguage(hooks_));
  EXPECT_EQ(messages_.size(), 1u);
  EXPECT_TRUE(fs::is_directory(File("Languages.txt")));
}

TEST_F(SaveDefaultLanguageTest, ReadOnlyDirectoryFails) {
  const std::string original = SampleFile();
  Load(original);
  SelectLanguage(2);
  ASSERT_EQ(::chmod(dir_.c_str(), 0555), 0);
  if (::access(dir_.c_str(), W_OK) == 0) {
    ::chmod(dir_.c_str(), 0755);
    GTEST_SKIP() << "running with privileges that ignore directory permissions";
  }
  const bool result = SaveDefaultLanguage(hooks_);
  ::chmod(dir_.c_str(), 0755);
  ExpectFailureKept(result, original);
}

TEST_F(SaveDefaultLanguageTest, FullDiskWhileWritingTempFails) {
  if (::access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full";
  const std::string original = SampleFile();
  Load(original);
  SelectLanguage(2);
  fs::create_symlink("/dev/full", File("temp.txt"));
  const bool result = SaveDefaultLanguage(hooks_);
  ExpectFailureKept(result, original);
  EXPECT_NE(messages_[0].find("temp.txt"), std::string::npos) << messages_[0];
  EXPECT_FALSE(Exists("Languages.old"));
}

TEST_F(SaveDefaultLanguageTest, FullDiskWhileWritingBackupFails) {
  if (::access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full";
  const std::string original = SampleFile();
  Load(original);
  SelectLanguage(2);
  fs::create_symlink("/dev/full", File("Languages.old"));
  ExpectFailureKept(SaveDefaultLanguage(hooks_), original);
  EXPECT_NE(messages_[0].find("Languages.old"), std::string::npos) << messages_[0];
}

TEST_F(SaveDefaultLanguageTest, TempFileThatCannotBeCreatedFails) {
  const std::string original = SampleFile();
  Load(original);
  SelectLanguage(2);
  fs::create_directory(File("temp.txt"));
  ExpectFailureKept(SaveDefaultLanguage(hooks_), original);
  EXPECT_FALSE(Exists("Languages.old"));
}

TEST_F(SaveDefaultLanguageTest, ReplacementFileThatCannotBeCreatedFails) {
  const std::string original = SampleFile();
  Load(original);
  SelectLanguage(2);
  fs::create_directory(File("Languages.txt.new"));
  const bool result = SaveDefaultLanguage(hooks_);
  EXPECT_FALSE(result);
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_EQ(Read("Languages.txt"), original);
  EXPECT_TRUE(fs::is_directory(File("Languages.txt.new")));  // not ours: left alone
}

TEST_F(SaveDefaultLanguageTest, FailureWithoutMessageHookDoesNotCrash) {
  EXPECT_FALSE(SaveDefaultLanguage(Hooks{}));
}

}  // namespace
}  // namespace klarion::i18n::testing
