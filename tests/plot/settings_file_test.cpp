/*
 * Exercises reading and writing of a window's settings file. Write turns a File into text, and
 * Parse reads text back into named values, each with its line number; Parse is given a predicate
 * naming the known toy windows and, optionally, the window expected. Check tests those values
 * against a table of Specs, and Describe turns an Error into a message through a translation
 * function. The load helper chains Parse and Check, and ReadText fetches a file's text from disk,
 * refusing what is missing, oversized, binary or unreadable.
 */
#include "plot/settings_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>

namespace klarion::settings {
namespace {

namespace fs = std::filesystem;

// Each Spec gives a name, a lower and upper limit and a kind; the cases below show a Switch taking
// only 0 or 1, a Whole rejecting 10.5, and a Single written as a float.
const std::vector<Spec> kSpecs = {
    {"optThreePhase", 0, 1, Kind::Switch},
    {"sldrLoad", 10, 5000, Kind::Number},
    {"sldrPhase(1)", -3.14159, 3.14159, Kind::Number},
    {"pctGraphs.cursor", 1, 256, Kind::Whole},
    {"pctVectors.angleA", -12.6, 12.6, Kind::Single},
};

// frmFlicker is a known toy but not the one being loaded, so its file gives kOtherWindow, while an
// unlisted name such as frmNope gives kUnknownWindow.
bool isToy(const std::string& w) { return w == "frmVoltageSagEffects" || w == "frmFlicker"; }

std::string header(const std::string& window = "frmVoltageSagEffects") {
  return "klarion-settings = 1\nwindow = " + window + "\n";
}

// Parse, then the values' check: the first faulty line of either.
std::optional<Error> load(const std::string& text, const std::string& window = "frmVoltageSagEffects") {
  const Parsed p = Parse(text, isToy, window);
  // With no header read, only Parse's error counts and the values are left unchecked.
  if (!p.headerRead) return p.error;
  // The last two bad-file cases show First returning whichever fault lies on the earlier line.
  return First(p.error, Check(p.file.values, kSpecs));
}

TEST(SettingsFile, WrittenTextReadsBackToTheSameValues) {
  File f{"frmVoltageSagEffects",
         {{"optThreePhase", 1}, {"sldrLoad", 2345.678901234567}, {"sldrPhase(1)", -1.0471975511965976},
          {"pctGraphs.cursor", 160}, {"pctVectors.angleA", static_cast<float>(2.0943951)}}};
  const std::string text = Write(f, kSpecs);
  // A person's file: the header, one line a setting, numbers with a dot, the end line.
  EXPECT_NE(text.find("klarion-settings = 1\nwindow = frmVoltageSagEffects\n"), std::string::npos);
  EXPECT_NE(text.find("\noptThreePhase = 1\n"), std::string::npos);
  EXPECT_NE(text.find("\npctGraphs.cursor = 160\n"), std::string::npos);
  EXPECT_NE(text.find("\npctVectors.angleA = 2.0943952\n"), std::string::npos);  // the float's shortest form
  EXPECT_TRUE(text.ends_with("\nend\n"));

  const Parsed p = Parse(text, isToy, "frmVoltageSagEffects");
  ASSERT_FALSE(p.error) << p.error->phrase;
  EXPECT_FALSE(Check(p.file.values, kSpecs));
  ASSERT_EQ(p.file.values.size(), f.values.size());
  for (std::size_t i = 0; i < f.values.size(); ++i) {
    EXPECT_EQ(p.file.values[i].name, f.values[i].name);
    // The Single value was narrowed to float before writing and reads back as the double nearest
    // 2.0943952, so only its float form can match.
    if (f.values[i].name == "pctVectors.angleA")
      EXPECT_EQ(static_cast<float>(p.file.values[i].value), static_cast<float>(f.values[i].value));
    else
      EXPECT_EQ(p.file.values[i].value, f.values[i].value) << f.values[i].name;
  }
}

TEST(SettingsFile, HandEditedFilesAreRead) {
  // A byte-order mark, CR LF, comments, blank lines, spaces, a plus sign, no window given to match.
  const std::string text =
      "\xEF\xBB\xBF# a lecture case\r\n\r\nklarion-settings=1\r\n  window =frmVoltageSagEffects  \r\n"
      "# the load\r\nsldrLoad = +2500\r\n\toptThreePhase= 1\r\nend\r\n\r\n# after the end, a comment\r\n";
  // No window argument: the window the file names is accepted as it stands.
  const Parsed p = Parse(text, isToy);
  ASSERT_FALSE(p.error) << p.error->phrase << " " << p.error->line;
  EXPECT_EQ(p.file.window, "frmVoltageSagEffects");
  ASSERT_EQ(p.file.values.size(), 2u);
  EXPECT_EQ(p.file.values[0].name, "sldrLoad");
  EXPECT_EQ(p.file.values[0].value, 2500);
  EXPECT_EQ(p.file.values[0].line, 6);
  EXPECT_EQ(p.file.values[1].line, 7);
  EXPECT_FALSE(Check(p.file.values, kSpecs));
}

// A line of 0 marks faults of the file as a whole, such as empty or binary text, rather than of
// one line.
struct BadFile {
  const char* what;
  std::string text;
  int line;
  const char* phrase;
};

TEST(SettingsFile, EachBadFileNamesItsFirstFaultyLine) {
  const std::string h = header();
  // The NUL and PNG texts are built with explicit lengths so that their zero bytes stay in the
  // string; a text that stops before its end line reports the last line it has.
  const BadFile cases[] = {
      {"empty", "", 0, phrase::kEmpty},
      {"only blanks and comments", "\n  \n# nothing\n", 0, phrase::kEmpty},
      {"another program's text", "[Desktop Entry]\nName=x\n", 1, phrase::kNotSettings},
      {"a language file", "Default = English\n<end>\n", 1, phrase::kNotSettings},
      {"format not a number", "klarion-settings = one\n", 1, phrase::kBadFormat},
      {"format not whole", "klarion-settings = 1.5\n", 1, phrase::kBadFormat},
      {"newer format", "# x\nklarion-settings = 2\nwindow = frmVoltageSagEffects\nend\n", 2, phrase::kNewer},
      {"no window line", "klarion-settings = 1\nsldrLoad = 10\nend\n", 2, phrase::kNoWindow},
      {"cut after the format", "klarion-settings = 1\n", 1, phrase::kNoWindow},
      {"unknown window", header("frmNope") + "end\n", 2, phrase::kUnknownWindow},
      {"another toy's file", header("frmFlicker") + "end\n", 2, phrase::kOtherWindow},
      {"unknown name", h + "sldrLoad = 20\nknobNope = 1\nend\n", 4, phrase::kUnknownName},
      {"name of a newer version", h + "optThreePhase = 1\nsldrLoad = 20\nsldrNewer = 3\nend\n", 5,
       phrase::kUnknownName},
      {"named twice", h + "sldrLoad = 20\nsldrLoad = 30\nend\n", 4, phrase::kTwice},
      {"not a number", h + "sldrLoad = lots\nend\n", 3, phrase::kNotNumber},
      {"a comma for the dot", h + "sldrLoad = 20,5\nend\n", 3, phrase::kNotNumber},
      {"infinite", h + "sldrLoad = inf\nend\n", 3, phrase::kNotNumber},
      {"not a number", h + "sldrLoad = nan\nend\n", 3, phrase::kNotNumber},
      {"empty value", h + "sldrLoad =\nend\n", 3, phrase::kNotNumber},
      {"no equals sign", h + "sldrLoad 20\nend\n", 3, phrase::kNotAssignment},
      {"no name", h + "= 20\nend\n", 3, phrase::kNotAssignment},
      {"above the limit", h + "sldrLoad = 5000.001\nend\n", 3, phrase::kOutside},
      {"below the limit", h + "optThreePhase = 1\nsldrLoad = 9\nend\n", 4, phrase::kOutside},
      {"a switch of 2", h + "optThreePhase = 2\nend\n", 3, phrase::kNotSwitch},
      {"a switch of 0.5", h + "optThreePhase = 0.5\nend\n", 3, phrase::kNotSwitch},
      {"a cursor between samples", h + "pctGraphs.cursor = 10.5\nend\n", 3, phrase::kNotWhole},
      {"truncated: no end line", h + "optThreePhase = 1\nsldrLoad = 25", 4, phrase::kNoEnd},
      {"text after the end", h + "end\nsldrLoad = 20\n", 4, phrase::kAfterEnd},
      {"a NUL byte", h + std::string("sldrLoad = 2\0\nend\n", 18), 0, phrase::kBinary},
      {"invalid UTF-8", h + "# caf\xE9\nend\n", 0, phrase::kBinary},
      {"overlong UTF-8", h + "# \xC0\xAF\nend\n", 0, phrase::kBinary},
      {"UTF-8 cut in a character", h + "end\n# \xE2\x82", 0, phrase::kBinary},
      {"PNG header", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), 0, phrase::kBinary},
      // The earlier of a syntax fault and a value fault is the one reported.
      {"value fault before a syntax fault", h + "sldrLoad = 1\nsldrLoad 20\nend\n", 3, phrase::kOutside},
      {"syntax fault before a value fault", h + "sldrLoad 20\nsldrLoad = 1\nend\n", 3, phrase::kNotAssignment},
  };
  for (const BadFile& c : cases) {
    // Every case goes through both Parse and Check, as a real load does.
    const std::optional<Error> e = load(c.text);
    ASSERT_TRUE(e) << c.what;
    EXPECT_EQ(e->line, c.line) << c.what;
    EXPECT_STREQ(e->phrase, c.phrase) << c.what;
  }
}

TEST(SettingsFile, MessagesNameTheLineAndWhatIsWrong) {
  const auto e = load(header() + "sldrLoad = 7000\nend\n");
  ASSERT_TRUE(e);
  // An identity translation, so the English phrases can be compared as they are.
  const auto same = [](const char* p) { return std::string(p); };
  EXPECT_EQ(Describe(*e, same), "line 3: Outside the limits: sldrLoad = 7000 (10 .. 5000)");
  EXPECT_EQ(Describe({0, phrase::kEmpty, {}}, same), "The file is empty");
  // Each phrase goes through the translation.
  EXPECT_EQ(Describe(*e, [](const char* p) { return std::string("<") + p + ">"; }),
            "<line> 3: <Outside the limits>: sldrLoad = 7000 (10 .. 5000)");
}

TEST(SettingsFile, NumbersAreWrittenWithADotInTheirShortestForm) {
  EXPECT_EQ(FormatNumber(0.1, Kind::Number), "0.1");
  // Tiny magnitudes switch to exponent form with a two-digit exponent.
  EXPECT_EQ(FormatNumber(-1e-7, Kind::Number), "-1e-07");
  EXPECT_EQ(FormatNumber(2500, Kind::Number), "2500");
  EXPECT_EQ(FormatNumber(1, Kind::Switch), "1");
  // A Single is formatted from the float, so 0.7f gives 0.7 rather than the longer digits of its
  // double value.
  EXPECT_EQ(FormatNumber(static_cast<float>(0.7), Kind::Single), "0.7");
}

// ParseAssignment reads one name=value pair as given on the command line and reports a failure
// through the Error it is passed.
TEST(SettingsFile, AssignmentsOfTheCommandLine) {
  Error e;
  const auto v = ParseAssignment("sldrPhase(1)=1.0472", e);
  ASSERT_TRUE(v);
  EXPECT_EQ(v->name, "sldrPhase(1)");
  EXPECT_EQ(v->value, 1.0472);
  EXPECT_FALSE(ParseAssignment("knobVolts", e));
  EXPECT_STREQ(e.phrase, phrase::kNotAssignment);
  EXPECT_FALSE(ParseAssignment("knobVolts=1,5", e));
  EXPECT_STREQ(e.phrase, phrase::kNotNumber);
}

class SettingsFileOnDisk : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps concurrent test processes out of each other's directory; TearDown
    // removes it with everything inside.
    dir_ = fs::temp_directory_path() / ("klarion_settings_test_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string write(const std::string& name, const std::string& text) {
    const fs::path p = dir_ / name;
    // Binary mode writes the bytes unchanged, so the text and zero bytes reach the file exactly as
    // given.
    std::ofstream(p, std::ios::binary) << text;
    return p.string();
  }
  fs::path dir_;
};

TEST_F(SettingsFileOnDisk, ReadsTextAndRefusesWhatIsNotASmallTextFile) {
  const std::string good = header() + "sldrLoad = 20\nend\n";
  const Text t = ReadText(write("good.klarion", good));
  ASSERT_FALSE(t.error);
  EXPECT_EQ(t.text, good);

  EXPECT_STREQ(ReadText((dir_ / "missing.klarion").string()).error->phrase, phrase::kUnreadable);
  // A directory path is refused the same way as a missing file.
  EXPECT_STREQ(ReadText(dir_.string()).error->phrase, phrase::kUnreadable);

  // Refused by its size before it is read: a sparse 100 MB file costs no time.
  const std::string big = write("big.klarion", "");
  fs::resize_file(big, 100u * 1024 * 1024);
  EXPECT_STREQ(ReadText(big).error->phrase, phrase::kTooLarge);
  const std::string justOver = write("over.klarion", "");
  // One byte past kMaxFileBytes is already refused.
  fs::resize_file(justOver, kMaxFileBytes + 1);
  EXPECT_STREQ(ReadText(justOver).error->phrase, phrase::kTooLarge);

  // Small enough to read, but 64 zero bytes are taken as binary.
  EXPECT_STREQ(ReadText(write("zeros.klarion", std::string(64, '\0'))).error->phrase, phrase::kBinary);

  const std::string locked = write("locked.klarion", good);
  fs::permissions(locked, fs::perms::none);
  // Root ignores the permission bits and could still read the file, so the refusal is checked only
  // for other users.
  if (::geteuid() != 0) {
    EXPECT_STREQ(ReadText(locked).error->phrase, phrase::kUnreadable);
  }
}

}  // namespace
}  // namespace klarion::settings
