// SaveDefaultLanguage: the rewrite of Languages.txt, its failure paths,
// links in the folder and two savers at once.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <functional>
#include <mutex>
#include <thread>

#include "i18n/file_io.h"
#include "i18n/i18n_test_support.h"
#include "i18n/languages_internal.h"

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
  bool Exists(std::string_view name) const { return fs::exists(fs::symlink_status(File(name))); }
  std::string Read(std::string_view name) const { return ReadFile(File(name)); }
  // Names in a folder of the test directory, sorted.
  std::vector<std::string> Entries(std::string_view sub) const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(sub.empty() ? dir_ : File(sub))) {
      names.push_back(e.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  // Every failure: false, one message naming the file, Languages.txt as before.
  void ExpectFailureKept(bool result, const std::string& original) {
    EXPECT_FALSE(result);
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_NE(messages_[0].find("Languages.txt"), std::string::npos) << messages_[0];
    EXPECT_EQ(messages_[0].rfind("Could not save the default language to Languages.txt: ", 0), 0u)
        << messages_[0];
    EXPECT_TRUE(IsValidUtf8ForTest(messages_[0]));
    EXPECT_EQ(Read("Languages.txt"), original);
    // No file under a temporary name is left behind.
    for (const std::string& name : Entries("")) EXPECT_NE(name.front(), '.') << name;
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
  EXPECT_EQ(Entries(""), (std::vector<std::string>{"Languages.old", "Languages.txt", "temp.txt"}));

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

TEST_F(SaveDefaultLanguageTest, TempTxtThatIsADirectoryFails) {
  const std::string original = SampleFile();
  Load(original);
  SelectLanguage(2);
  fs::create_directory(File("temp.txt"));
  ExpectFailureKept(SaveDefaultLanguage(hooks_), original);
  EXPECT_NE(messages_[0].find("temp.txt"), std::string::npos) << messages_[0];
  EXPECT_TRUE(fs::is_directory(File("temp.txt")));
  EXPECT_FALSE(Exists("Languages.old"));
}

// A disk that fills while any of the three files is written: nothing is
// replaced, the previous temp.txt and Languages.old included, and no
// half-written file is left behind.
TEST_F(SaveDefaultLanguageTest, FullDiskWhileWritingReplacesNothing) {
  struct Case {
    const char* prefix;  // the file being written when the disk fills
    const char* named;   // what the message names
  };
  for (const Case& c : {Case{".temp.txt.", "temp.txt"}, Case{".Languages.old.", "Languages.old"},
                        Case{".Languages.txt.", "Languages.txt"}}) {
    SCOPED_TRACE(c.prefix);
    const std::string original = SampleFile();
    Load(original);
    SelectLanguage(2);
    WriteFile(File("Languages.old"), "the previous backup");
    WriteFile(File("temp.txt"), "the previous temp file");
    messages_.clear();
    io::SetWriteFaultForTesting(
        [&](std::string_view prefix) { return prefix == c.prefix ? ENOSPC : 0; });
    const bool result = SaveDefaultLanguage(hooks_);
    io::SetWriteFaultForTesting(nullptr);
    ExpectFailureKept(result, original);
    EXPECT_NE(messages_[0].find(c.named), std::string::npos) << messages_[0];
    EXPECT_NE(messages_[0].find(io::ErrorText(ENOSPC)), std::string::npos) << messages_[0];
    EXPECT_EQ(Read("Languages.old"), "the previous backup");
    EXPECT_EQ(Read("temp.txt"), "the previous temp file");
  }
}

TEST_F(SaveDefaultLanguageTest, FailureMessageIsInTheChosenLanguage) {
  Load(StandardHeader() +
       Crlf({"<New word or phrase> Could not save the default language to Languages.txt: ",
             "<Espa\xF1ol> No se pudo guardar el idioma predeterminado en Languages.txt: ",
             "<New word or phrase> cannot write Languages.old",
             "<Espa\xF1ol> no se puede escribir Languages.old", "<end>"}));
  SelectLanguage(1);
  io::SetWriteFaultForTesting([](std::string_view prefix) { return prefix == ".Languages.old." ? EIO : 0; });
  EXPECT_FALSE(SaveDefaultLanguage(hooks_));
  io::SetWriteFaultForTesting(nullptr);
  EXPECT_EQ(messages_, std::vector<std::string>{
                           "No se pudo guardar el idioma predeterminado en Languages.txt: no se puede "
                           "escribir Languages.old (" + io::ErrorText(EIO) + ")"});
}

// ---- Links: never written through; a linked Languages.txt stays a link ----

TEST_F(SaveDefaultLanguageTest, LinksAreReplacedOrFollowedSafely) {
  struct Case {
    const char* name;
    std::function<void()> arrange;
    bool saves;
    std::function<void(const std::string& original, const std::string& saved)> check;
  };
  const std::string victim = "not a language file\r\n";
  auto regular = [](const fs::path& p) { return fs::is_regular_file(fs::symlink_status(p)); };
  const std::vector<Case> cases = {
      {"temp.txt links to another file",
       [&]() {
         WriteFile(File("victim.txt"), victim);
         fs::create_symlink("victim.txt", File("temp.txt"));
       },
       true,
       [&](const std::string&, const std::string& saved) {
         EXPECT_EQ(Read("victim.txt"), victim);
         EXPECT_TRUE(regular(File("temp.txt")));
         EXPECT_EQ(Read("temp.txt"), saved);
       }},
      {"Languages.old links to another file",
       [&]() {
         WriteFile(File("victim.txt"), victim);
         fs::create_symlink(File("victim.txt"), File("Languages.old"));
       },
       true,
       [&](const std::string& original, const std::string&) {
         EXPECT_EQ(Read("victim.txt"), victim);
         EXPECT_TRUE(regular(File("Languages.old")));
         EXPECT_EQ(Read("Languages.old"), original);
       }},
      {"temp.txt and Languages.old are dangling links",
       [&]() {
         fs::create_symlink("nowhere1.txt", File("temp.txt"));
         fs::create_symlink("nowhere2.txt", File("Languages.old"));
       },
       true,
       [&](const std::string& original, const std::string& saved) {
         EXPECT_FALSE(Exists("nowhere1.txt"));
         EXPECT_FALSE(Exists("nowhere2.txt"));
         EXPECT_EQ(Read("temp.txt"), saved);
         EXPECT_EQ(Read("Languages.old"), original);
       }},
      {"a stray Languages.txt.new links to another file",
       [&]() {
         WriteFile(File("victim.txt"), victim);
         fs::create_symlink("victim.txt", File("Languages.txt.new"));
       },
       true,
       [&](const std::string&, const std::string&) {
         EXPECT_EQ(Read("victim.txt"), victim);
         EXPECT_TRUE(fs::is_symlink(File("Languages.txt.new")));
       }},
      {"Languages.txt links to a file in another folder",
       [&]() {
         fs::create_directory(File("store"));
         fs::rename(File("Languages.txt"), File("store/real.txt"));
         fs::create_symlink(File("store/real.txt"), File("Languages.txt"));
       },
       true,
       [&](const std::string& original, const std::string& saved) {
         EXPECT_TRUE(fs::is_symlink(File("Languages.txt")));
         EXPECT_EQ(fs::read_symlink(File("Languages.txt")), File("store/real.txt"));
         EXPECT_EQ(Read("store/real.txt"), saved);
         EXPECT_EQ(Read("Languages.old"), original);
         EXPECT_EQ(Read("temp.txt"), saved);
         EXPECT_EQ(Entries("store"), std::vector<std::string>{"real.txt"});
       }},
      {"Languages.txt is a chain of relative links",
       [&]() {
         fs::create_directory(File("store"));
         fs::rename(File("Languages.txt"), File("store/real.txt"));
         fs::create_symlink("real.txt", File("store/link.txt"));
         fs::create_symlink("store/link.txt", File("Languages.txt"));
       },
       true,
       [&](const std::string&, const std::string& saved) {
         EXPECT_EQ(fs::read_symlink(File("Languages.txt")), "store/link.txt");
         EXPECT_EQ(fs::read_symlink(File("store/link.txt")), "real.txt");
         EXPECT_EQ(Read("store/real.txt"), saved);
         EXPECT_EQ(Entries("store"), (std::vector<std::string>{"link.txt", "real.txt"}));
       }},
      {"Languages.txt is a dangling link",
       [&]() {
         fs::remove(File("Languages.txt"));
         fs::create_symlink("gone.txt", File("Languages.txt"));
       },
       false,
       [&](const std::string&, const std::string&) {
         EXPECT_TRUE(fs::is_symlink(File("Languages.txt")));
         EXPECT_FALSE(Exists("gone.txt"));
         EXPECT_FALSE(Exists("temp.txt"));
         EXPECT_FALSE(Exists("Languages.old"));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir_);
    fs::create_directory(dir_);
    const std::string original = SampleFile();
    Load(original);
    SelectLanguage(2);
    std::string saved = original;
    const std::string from = "Default = Espa\xF1ol\r\n";
    saved.replace(saved.find(from), from.size(), "Default = Fran\xE7" "ais\r\n");
    c.arrange();
    const auto before = Entries("");
    messages_.clear();
    EXPECT_EQ(SaveDefaultLanguage(hooks_), c.saves);
    EXPECT_EQ(messages_.size(), c.saves ? 0u : 1u);
    c.check(original, saved);
    // Nothing but temp.txt and Languages.old is ever added beside the file.
    for (const std::string& name : Entries("")) {
      const bool expected = std::find(before.begin(), before.end(), name) != before.end() ||
                            name == "temp.txt" || name == "Languages.old";
      EXPECT_TRUE(expected) << name;
    }
  }
}

// ---- Two savers at once ---------------------------------------------------

TEST_F(SaveDefaultLanguageTest, ASaverWaitsBrieflyThenReportsTheFileBusy) {
  const std::string original = SampleFile();
  Load(original);
  SelectLanguage(2);
  const int other = ::open(File("Languages.txt").c_str(), O_RDONLY);
  ASSERT_GE(other, 0);
  ASSERT_EQ(::flock(other, LOCK_EX), 0);
  const bool result = SaveDefaultLanguageWaiting(hooks_, std::chrono::milliseconds(100));
  ExpectFailureKept(result, original);
  EXPECT_NE(messages_[0].find("busy"), std::string::npos) << messages_[0];
  EXPECT_FALSE(Exists("temp.txt"));
  EXPECT_FALSE(Exists("Languages.old"));
  ::close(other);

  messages_.clear();
  EXPECT_TRUE(SaveDefaultLanguageWaiting(hooks_, std::chrono::milliseconds(100)));
  EXPECT_TRUE(messages_.empty());
}

TEST_F(SaveDefaultLanguageTest, ASaverGoesOnWhenTheOtherFinishes) {
  const std::string original = SampleFile();
  Load(original);
  SelectLanguage(2);
  const int other = ::open(File("Languages.txt").c_str(), O_RDONLY);
  ASSERT_GE(other, 0);
  ASSERT_EQ(::flock(other, LOCK_EX), 0);
  std::thread release([other] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ::close(other);
  });
  const bool result = SaveDefaultLanguageWaiting(hooks_, std::chrono::seconds(10));
  release.join();
  EXPECT_TRUE(result);
  EXPECT_TRUE(messages_.empty());
  EXPECT_NE(Read("Languages.txt").find("\r\nDefault = Fran\xE7" "ais\r\n"), std::string::npos);
}

TEST_F(SaveDefaultLanguageTest, SaversRunningTogetherMixNothing) {
  // Each save renames a new file over the one the other saver may be waiting
  // on; the waiter must lock the file now in place, not the replaced one.
  const std::string original = SampleFile();
  Load(original);
  SelectLanguage(2);
  std::string saved = original;
  const std::string from = "Default = Espa\xF1ol\r\n";
  saved.replace(saved.find(from), from.size(), "Default = Fran\xE7" "ais\r\n");
  std::mutex mutex;
  Hooks hooks;
  hooks.message = [&](const std::string& text) {
    std::lock_guard<std::mutex> lock(mutex);
    messages_.push_back(text);
  };
  auto saver = [&] {
    for (int k = 0; k < 20; ++k) SaveDefaultLanguageWaiting(hooks, std::chrono::seconds(10));
  };
  std::thread a(saver), b(saver);
  a.join();
  b.join();
  EXPECT_EQ(messages_, std::vector<std::string>{});
  EXPECT_EQ(Read("Languages.txt"), saved);
  EXPECT_EQ(Read("temp.txt"), saved);
  EXPECT_EQ(Read("Languages.old"), saved);
  EXPECT_EQ(Entries(""), (std::vector<std::string>{"Languages.old", "Languages.txt", "temp.txt"}));
}

TEST_F(SaveDefaultLanguageTest, FailureWithoutMessageHookDoesNotCrash) {
  EXPECT_FALSE(SaveDefaultLanguage(Hooks{}));
}

}  // namespace
}  // namespace klarion::i18n::testing
