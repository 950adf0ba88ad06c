// LoadLanguageFile, LanguageIndexOfTag and TextAfterTag.
#include <sys/stat.h>

#include <random>

#include "i18n/i18n_test_support.h"

namespace klarion::i18n::testing {
namespace {

const std::string kE1 =
    "Error in Languages.txt file. First active line should be 'Default = ' followed by a "
    "language name.";
const std::string kE2 =
    "Error in Languages.txt file. Too many languages in translation file, or missing '<end>' and "
    "end of language list.";
const std::string kE3 =
    "Error in Languages.txt file. Missing 'Distributed by = ' after end of language list.";
const std::string kE4 =
    "Error in Languages.txt file. Missing 'InitialSplash = ' after 'Distributed by ='.";
const std::string kE5 =
    "Error in Languages.txt file. Missing 'InitialBegForSupport = ' after 'InitialSplash = '";
const std::string kE6 =
    "Error in Languages.txt file. The Default Language is not among the languges listed.";

std::vector<std::string> Names(int count) {
  std::vector<std::string> names;
  for (int i = 0; i < count; ++i) names.push_back("Lang" + std::to_string(i));
  return names;
}

// ---- The header: a table of whole files and what the loader leaves --------

struct HeaderCase {
  const char* name;
  std::string file;
  std::vector<std::string> messages;
  int languageCount;
  int phraseCount;
  int currentLanguage;
  int defaultLanguage;
  std::string distributedBy;
  bool splash;
  bool beg;
};

std::vector<HeaderCase> HeaderCases() {
  const std::string fullPhrases =
      Crlf({"<New word or phrase> Fundamental power flow", "<Espa\xF1ol> Flujo de potencia",
            "\tfundamental", "<Fran\xE7" "ais> Flux de puissance fondamental", "<end>"});
  std::vector<std::string> fourteen = {"Default = Lang0"};
  for (const std::string& n : Names(14)) fourteen.push_back(n);
  fourteen.push_back("<end>");
  std::vector<std::string> thirteen = {"Default = Lang12"};
  for (const std::string& n : Names(13)) thirteen.push_back(n);
  for (const char* l : {"<end>", "Distributed by = Acme", "InitialSplash = No",
                        "InitialBegForSupport = Yes", "<end>"})
    thirteen.push_back(l);

  return {
      {"EmptyFile", "", {}, 0, 0, 0, -1, "", false, false},
      {"OnlyIgnorableLines", Crlf({"' comment", "", "'", ""}), {}, 0, 0, 0, -1, "", false, false},
      {"FirstActiveLineNotDefault", Crlf({"' c", "English", "Default = English"}), {kE1}, 0, 0, 0,
       -1, "Norvex", false, false},
      {"DefaultLowerCase", Crlf({"default = English"}), {kE1}, 0, 0, 0, -1, "Norvex", false, false},
      {"DefaultWithoutSecondSpace", Crlf({"Default =English"}), {kE1}, 0, 0, 0, -1, "Norvex", false,
       false},
      {"EndsAfterDefault", Crlf({"Default = English"}), {}, 0, 0, 0, -1, "Norvex", false, false},
      {"EndsInLanguageList", Crlf({"Default = English", "English", "Deutsch"}), {}, 2, 0, 0, 0,
       "Norvex", false, false},
      {"FourteenLanguages", Crlf(fourteen), {kE2}, 13, 0, 0, 0, "Norvex", false, false},
      {"ThirteenLanguages", Crlf(thirteen), {}, 13, 0, 12, 12, "Acme", false, true},
      {"MissingDistributedBy", Crlf({"Default = English", "English", "<end>", "InitialSplash = No"}),
       {kE3}, 1, 0, 0, 0, "Norvex", false, false},
      {"EndsBeforeDistributedBy", Crlf({"Default = English", "English", "<end>", "", "' c"}), {}, 1,
       0, 0, 0, "Norvex", false, false},
      {"MissingInitialSplash",
       Crlf({"Default = English", "English", "<end>", "Distributed by = Acme",
             "InitialBegForSupport = No"}),
       {kE4}, 1, 0, 0, 0, "Acme", false, false},
      {"MissingInitialBegForSupport",
       Crlf({"Default = English", "English", "<end>", "Distributed by = Acme",
             "InitialSplash = Yes", "<end>"}),
       {kE5}, 1, 0, 0, 0, "Acme", true, false},
      {"DefaultNotListed",
       Crlf({"Default = Klingon", "English", "<end>", "Distributed by = Acme", "InitialSplash = Yes",
             "InitialBegForSupport = Yes", "<end>"}),
       {kE6}, 1, 0, 0, -1, "Acme", true, true},
      {"DefaultEmptyName",
       Crlf({"Default = ", "English", "<end>", "Distributed by = Acme", "InitialSplash = Yes",
             "InitialBegForSupport = Yes", "<end>"}),
       {kE6}, 1, 0, 0, -1, "Acme", true, true},
      {"SplashYesWithTrailingSpace",
       Crlf({"Default = English", "English", "<end>", "Distributed by = ", "InitialSplash = Yes ",
             "InitialBegForSupport = yes", "<end>"}),
       {}, 1, 0, 0, 0, "", false, false},
      {"FullExample", "' translations\r\n" + StandardHeader() + fullPhrases, {}, 3, 1, 1, 1, "Norvex",
       true, false},
      {"NoClosingEnd", StandardHeader() + Crlf({"<New word or phrase> Volts", "<Espa\xF1ol> Voltios"}),
       {}, 3, 0, 0, 1, "Norvex", true, false},
      {"CommentsAndBlanksEverywhere",
       Crlf({"", "' a", "Default = English", "'", "English", "", "<end>", "' b", "Distributed by = X",
             "", "InitialSplash = Yes", "' c", "InitialBegForSupport = Yes", "", "<end>"}),
       {}, 1, 0, 0, 0, "X", true, true},
      {"EndTagWithSuffixClosesList",
       Crlf({"Default = English", "English", "<end> of languages", "Distributed by = X",
             "InitialSplash = No", "InitialBegForSupport = No", "<end>"}),
       {}, 1, 0, 0, 0, "X", false, false},
      {"BareLfLineEnds",
       "Default = English\nEnglish\n<end>\nDistributed by = Lf\nInitialSplash = Yes\n"
       "InitialBegForSupport = No\n<end>",
       {}, 1, 0, 0, 0, "Lf", true, false},
  };
}

class LanguageLoaderHeader : public I18nTest, public ::testing::WithParamInterface<HeaderCase> {};

TEST_P(LanguageLoaderHeader, LeavesTheStateThePartDescribes) {
  const HeaderCase& c = GetParam();
  Load(c.file);
  EXPECT_EQ(messages_, c.messages);
  EXPECT_EQ(S().LanguageCount, c.languageCount);
  EXPECT_EQ(S().PhraseCount, c.phraseCount);
  EXPECT_EQ(S().CurrentLanguage, c.currentLanguage);
  EXPECT_EQ(S().DefaultLanguage, c.defaultLanguage);
  EXPECT_EQ(S().DistributedBy, c.distributedBy);
  EXPECT_EQ(S().InitialSplash, c.splash);
  EXPECT_EQ(S().InitialBegForSupport, c.beg);
}

INSTANTIATE_TEST_SUITE_P(Cases, LanguageLoaderHeader, ::testing::ValuesIn(HeaderCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(I18nTest, LanguageLoaderMissingFileLeavesEverythingEmpty) {
  LoadLanguageFile(hooks_);
  EXPECT_TRUE(messages_.empty());
  EXPECT_EQ(S().LanguageCount, 0);
  EXPECT_EQ(S().PhraseCount, 0);
  EXPECT_EQ(S().CurrentLanguage, 0);
  EXPECT_EQ(S().DistributedBy, "");
  EXPECT_FALSE(S().InitialSplash);
  EXPECT_FALSE(S().InitialBegForSupport);
  EXPECT_EQ(Translate("Volts"), "Volts");
  EXPECT_EQ(LanguageName(0), "");
}

TEST_F(I18nTest, LanguageLoaderFullExampleFillsTheTable) {
  Load("' translations for the teaching program\r\n" + StandardHeader() +
       Crlf({"<New word or phrase> Fundamental power flow", "<Espa\xF1ol> Flujo de potencia",
             "\tfundamental", "<Fran\xE7" "ais> Flux de puissance fondamental", "<end>"}));
  ASSERT_TRUE(messages_.empty());
  EXPECT_EQ(S().DefaultLanguageName, "Espa\xF1ol");
  EXPECT_EQ(S().Phrases[0][0], "English");
  EXPECT_EQ(S().Phrases[1][0], "Espa\xF1ol");
  EXPECT_EQ(S().Phrases[2][0], "Fran\xE7" "ais");
  EXPECT_EQ(S().Phrases[0][1], "Fundamental power flow");
  EXPECT_EQ(S().Phrases[1][1], "Flujo de potencia fundamental");
  EXPECT_EQ(S().Phrases[2][1], "Flux de puissance fondamental");
  EXPECT_EQ(Translate("Fundamental power flow"), "Flujo de potencia fundamental");
  EXPECT_EQ(LanguageName(1), "Español");
  EXPECT_EQ(LanguageName(2), "Français");
}

TEST_F(I18nTest, LanguageLoaderFourteenthLanguageKeepsThirteenNames) {
  std::vector<std::string> lines = {"Default = Lang0"};
  for (const std::string& n : Names(14)) lines.push_back(n);
  Load(Crlf(lines));
  EXPECT_EQ(messages_, std::vector<std::string>{kE2});
  for (int i = 0; i < 13; ++i) EXPECT_EQ(S().Phrases[i][0], "Lang" + std::to_string(i));
  EXPECT_EQ(LanguageName(12), "Lang12");
}

TEST_F(I18nTest, LanguageLoaderLaterEqualNameBecomesTheDefault) {
  Load(Crlf({"Default = Deutsch", "English", "Deutsch", "Deutsch", "<end>", "Distributed by = X",
             "InitialSplash = No", "InitialBegForSupport = No", "<end>"}));
  EXPECT_TRUE(messages_.empty());
  EXPECT_EQ(S().DefaultLanguage, 2);
  EXPECT_EQ(S().CurrentLanguage, 2);
}

TEST_F(I18nTest, LanguageLoaderLineOfSpacesIsALanguageName) {
  Load(Crlf({"Default = English", "English", "   ", "<end>"}));
  EXPECT_EQ(S().LanguageCount, 2);
  EXPECT_EQ(S().Phrases[1][0], "   ");
}

// ---- The yield counter: once every 41 lines of the language list ------------

struct YieldCase {
  int commentLines;  // lines of the list besides the one name and the <end>
  int yields;
};

class LanguageLoaderYield : public I18nTest, public ::testing::WithParamInterface<YieldCase> {};

TEST_P(LanguageLoaderYield, YieldsOnceEvery41LinesOfTheList) {
  std::vector<std::string> lines = {"' first", "Default = English", "English"};
  for (int i = 0; i < GetParam().commentLines; ++i) lines.push_back(i % 2 ? "" : "' pad");
  for (const char* l : {"<end>", "Distributed by = X", "InitialSplash = No",
                        "InitialBegForSupport = No"})
    lines.push_back(l);
  for (int i = 0; i < 100; ++i) lines.push_back("' phrase section lines do not count");
  lines.push_back("<end>");
  Load(Crlf(lines));
  EXPECT_TRUE(messages_.empty());
  EXPECT_EQ(yields_, GetParam().yields);
}

// The list holds commentLines + 2 lines (the name and the <end>).
INSTANTIATE_TEST_SUITE_P(Counts, LanguageLoaderYield,
                         ::testing::Values(YieldCase{0, 0}, YieldCase{38, 0}, YieldCase{39, 1},
                                           YieldCase{79, 1}, YieldCase{80, 2}, YieldCase{121, 3},
                                           YieldCase{1000, 24}));

TEST_F(I18nTest, LanguageLoaderMissingYieldHookIsAllowed) {
  std::vector<std::string> lines = {"Default = English", "English"};
  for (int i = 0; i < 100; ++i) lines.push_back("'");
  lines.push_back("<end>");
  WriteLanguages(Crlf(lines));
  LoadLanguageFile(Hooks{});
  EXPECT_EQ(S().LanguageCount, 1);
}

// ---- The phrase section ------------------------------------------------------

std::string Phrases(std::initializer_list<std::string_view> lines) {
  return StandardHeader() + Crlf(lines);
}

TEST_F(I18nTest, LanguageLoaderContinuationAfterNewPhraseExtendsTheKey) {
  Load(Phrases({"<New word or phrase> Harmonic", "\tpower flow", "<Espa\xF1ol> Flujo arm\xF3nico",
                "<end>"}));
  EXPECT_EQ(S().Phrases[0][1], "Harmonic power flow");
  EXPECT_EQ(Translate("Harmonic power flow"), "Flujo armónico");
}

TEST_F(I18nTest, LanguageLoaderContinuationStripsSpacesAndTabs) {
  Load(Phrases({"<New word or phrase> A", "<Espa\xF1ol> B", " \t \tC  D ", "    ", "<end>"}));
  EXPECT_EQ(S().Phrases[1][1], "B C  D  ");
}

TEST_F(I18nTest, LanguageLoaderContinuationBeforeFirstPhraseExtendsLastLanguageName) {
  Load(StandardHeader() + Crlf({"\t(France)", "<New word or phrase> A", "<end>"}));
  EXPECT_EQ(S().Phrases[2][0], "Fran\xE7" "ais (France)");
  EXPECT_TRUE(messages_.empty());
}

TEST_F(I18nTest, LanguageLoaderTranslationBeforeFirstPhraseReplacesAName) {
  Load(StandardHeader() + Crlf({"<Espa\xF1ol> Castellano", "<end>"}));
  EXPECT_EQ(S().Phrases[1][0], "Castellano");
  EXPECT_EQ(LanguageName(1), "Castellano");
  EXPECT_EQ(S().PhraseCount, 0);
}

TEST_F(I18nTest, LanguageLoaderSecondTranslationReplacesTheFirst) {
  Load(Phrases({"<New word or phrase> Volts", "<Espa\xF1ol> V1", "<Espa\xF1ol> V2", "<end>"}));
  EXPECT_EQ(S().Phrases[1][1], "V2");
}

TEST_F(I18nTest, LanguageLoaderShortBlankLineIsAProblemLineWithEmptyKey) {
  Load(Phrases({"<New word or phrase> Volts", " a", "\tpower", "<end>"}));
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_EQ(messages_[0],
            "Problem in Languages.txt file: ' a' at line  10(Previous line:<New word or phrase> "
            "Volts)");
  EXPECT_EQ(S().PhraseCount, 2);
  EXPECT_EQ(S().Phrases[0][2], " power");  // the continuation extends the new, empty key
}

TEST_F(I18nTest, LanguageLoaderTagOfLanguageZeroIsAProblemLine) {
  Load(Phrases({"<New word or phrase> Volts", "<English> Amps", "<end>"}));
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_EQ(S().PhraseCount, 2);
  EXPECT_EQ(S().Phrases[0][2], "Amps");
}

TEST_F(I18nTest, LanguageLoaderProblemMessageIsExact) {
  Load(Crlf({"Default = English", "English", "Espa\xF1ol", "<end>", "Distributed by = X",
             "InitialSplash = No", "InitialBegForSupport = No", "<New word or phrase> Hello",
             "' a comment with \xF1", "<Deutsch> Hallo \xF1", "<end>"}));
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_EQ(messages_[0],
            "Problem in Languages.txt file: '<Deutsch> Hallo ñ' at line  10(Previous line:' a "
            "comment with ñ)");
  EXPECT_EQ(S().PhraseCount, 2);
  EXPECT_EQ(S().Phrases[0][2], "Hallo \xF1");
  EXPECT_EQ(S().CurrentLanguage, 0);
}

TEST_F(I18nTest, LanguageLoaderProblemOnFirstPhraseLineNamesTheHeaderLine) {
  Load(Crlf({"Default = English", "English", "<end>", "Distributed by = X", "InitialSplash = No",
             "InitialBegForSupport = No", "stray"}));
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_EQ(messages_[0],
            "Problem in Languages.txt file: 'stray' at line  7(Previous line:InitialBegForSupport = "
            "No)");
  EXPECT_EQ(S().PhraseCount, 0);  // no closing <end>
}

TEST_F(I18nTest, LanguageLoaderTextAfterClosingEndIsNeverRead) {
  Load(Phrases({"<New word or phrase> Volts", "<end>", "garbage line", "<Nobody> x", "\xFF\xFE"}));
  EXPECT_TRUE(messages_.empty());
  EXPECT_EQ(S().PhraseCount, 1);
}

TEST_F(I18nTest, LanguageLoaderWithoutClosingEndEverythingStaysEnglish) {
  Load(Phrases({"<New word or phrase> Volts", "<Espa\xF1ol> Voltios"}));
  EXPECT_EQ(S().PhraseCount, 0);
  EXPECT_EQ(S().CurrentLanguage, 0);
  EXPECT_EQ(Translate("Volts"), "Volts");
  EXPECT_EQ(TranslateIn(1, "Volts"), "Volts");
  EXPECT_EQ(LanguageName(1), "Español");  // the pickers may list the languages
}

TEST_F(I18nTest, LanguageLoaderEveryEntryUpToTheLimitLoads) {
  // Well over the 300 entries older versions took: new phrases are never dropped.
  static_assert(kMaxPhrases >= 600);
  std::vector<std::string> lines;
  for (int i = 1; i <= kMaxPhrases; ++i) {
    lines.push_back("<New word or phrase> P" + std::to_string(i));
    lines.push_back("<Espa\xF1ol> S" + std::to_string(i));
  }
  lines.push_back("<end>");
  Load(StandardHeader() + Crlf(lines));
  EXPECT_EQ(S().PhraseCount, kMaxPhrases);
  EXPECT_EQ(Translate("P" + std::to_string(kMaxPhrases)), "S" + std::to_string(kMaxPhrases));
  EXPECT_EQ(Translate("P301"), "S301");
  EXPECT_EQ(Translate("P1"), "S1");
}

TEST_F(I18nTest, LanguageLoaderEntryPastTheLimitStopsSilently) {
  std::vector<std::string> lines;
  for (int i = 1; i <= kMaxPhrases + 1; ++i) lines.push_back("<New word or phrase> P" + std::to_string(i));
  lines.push_back("<end>");
  Load(StandardHeader() + Crlf(lines));
  EXPECT_TRUE(messages_.empty());
  EXPECT_EQ(S().PhraseCount, 0);
  EXPECT_EQ(S().CurrentLanguage, 0);
  EXPECT_EQ(Translate("P1"), "P1");
}

TEST_F(I18nTest, LanguageLoaderProblemLineAfterTheLastEntryReportsThenStops) {
  std::vector<std::string> lines;
  for (int i = 1; i <= kMaxPhrases; ++i) lines.push_back("<New word or phrase> P" + std::to_string(i));
  lines.push_back("<Nobody> x");
  lines.push_back("<end>");
  Load(StandardHeader() + Crlf(lines));
  EXPECT_EQ(messages_.size(), 1u);
  EXPECT_EQ(S().PhraseCount, 0);
}

TEST_F(I18nTest, LanguageLoaderLoneCrStaysInTheLine) {
  Load(Crlf({"Default = English", "Eng\rlish", "English", "<end>"}));
  EXPECT_EQ(S().Phrases[0][0], "Eng\rlish");
  EXPECT_EQ(S().Phrases[1][0], "English");
  EXPECT_EQ(S().DefaultLanguage, 1);
}

TEST_F(I18nTest, LanguageLoaderBomIsNotPartOfTheFirstLine) {
  Load("\xEF\xBB\xBF" + Crlf({"Default = English", "English", "<end>", "Distributed by = X",
                              "InitialSplash = No", "InitialBegForSupport = No", "<end>"}));
  EXPECT_TRUE(messages_.empty());
  EXPECT_TRUE(S().Utf8File);
  EXPECT_EQ(S().DefaultLanguageName, "English");
  EXPECT_EQ(S().CurrentLanguage, 0);
}

TEST_F(I18nTest, LanguageLoaderBomOnLaterLineIsKept) {
  Load(Crlf({"Default = English", "\xEF\xBB\xBF" "English", "English", "<end>"}));
  EXPECT_FALSE(S().Utf8File);
  EXPECT_EQ(S().Phrases[0][0], "\xEF\xBB\xBF" "English");
  EXPECT_EQ(S().DefaultLanguage, 1);
}

TEST_F(I18nTest, LanguageLoaderSecondLoadStartsAfresh) {
  Load(Phrases({"<New word or phrase> Volts", "<Espa\xF1ol> Voltios", "<end>"}));
  EXPECT_EQ(Translate("Volts"), "Voltios");
  Load(Crlf({"Default = English", "English", "<end>"}));
  EXPECT_EQ(S().LanguageCount, 1);
  EXPECT_EQ(S().PhraseCount, 0);
  EXPECT_EQ(Translate("Volts"), "Volts");
  EXPECT_EQ(S().Phrases[1][0], "");
}

// ---- LanguageIndexOfTag and TextAfterTag ------------------------------------

struct TagCase {
  const char* line;
  int index;
};

class LanguageIndexOfTagCases : public I18nTest, public ::testing::WithParamInterface<TagCase> {};

TEST_P(LanguageIndexOfTagCases, FindsTheHighestMatchingLanguage) {
  Load(Crlf({"Default = English", "English", "Espa\xF1ol", "Deutsch", "Deutsch", "abc", "<end>"}));
  EXPECT_EQ(LanguageIndexOfTag(GetParam().line), GetParam().index) << GetParam().line;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LanguageIndexOfTagCases,
    ::testing::Values(TagCase{"<Espa\xF1ol> Hola", 1}, TagCase{"<<Espa\xF1ol>> Hola", 1},
                      TagCase{"Espa\xF1ol", 1}, TagCase{"<Esp<a\xF1ol>", 1},
                      TagCase{"<Deutsch> Hallo", 3}, TagCase{"<English> Hello", -1},
                      TagCase{"<deutsch> hallo", -1}, TagCase{"<abc", 4}, TagCase{"abc", -1},
                      TagCase{"<abc>", 4}, TagCase{"", -1}, TagCase{"<>", -1},
                      TagCase{"> Espa\xF1ol", -1}, TagCase{"<Deutsch >", -1}));

struct AfterTagCase {
  const char* line;
  const char* text;
};

class LanguageTextAfterTag : public ::testing::TestWithParam<AfterTagCase> {};

TEST_P(LanguageTextAfterTag, DropsLeadingBlanksAfterTheFirstGreaterThan) {
  EXPECT_EQ(TextAfterTag(GetParam().line), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Cases, LanguageTextAfterTag,
                         ::testing::Values(AfterTagCase{"<a> Hola", "Hola"},
                                           AfterTagCase{"<a> \t \tx y ", "x y "},
                                           AfterTagCase{"<a>x>y", "x>y"},
                                           AfterTagCase{"no tag", ""}, AfterTagCase{"<a>", ""},
                                           AfterTagCase{"<a>  \t ", ""}, AfterTagCase{">", ""},
                                           AfterTagCase{"", ""}));

// ---- Never crash, never hang --------------------------------------------------

TEST_F(I18nTest, LanguageLoaderSurvivesADirectory) {
  fs::create_directory(File("Languages.txt"));
  LoadLanguageFile(hooks_);
  EXPECT_TRUE(messages_.empty());
  EXPECT_EQ(S().LanguageCount, 0);
  EXPECT_EQ(S().DistributedBy, "");
}

TEST_F(I18nTest, LanguageLoaderDoesNotWaitOnAFifo) {
  ASSERT_EQ(::mkfifo(File("Languages.txt").c_str(), 0600), 0);
  LoadLanguageFile(hooks_);
  EXPECT_EQ(S().LanguageCount, 0);
}

TEST_F(I18nTest, LanguageLoaderSurvivesAnUnreadableFile) {
  WriteLanguages(Crlf({"Default = English", "English", "<end>"}));
  fs::permissions(File("Languages.txt"), fs::perms::none);
  LoadLanguageFile(hooks_);  // root may still read it; either way nothing breaks
  EXPECT_TRUE(messages_.empty());
  EXPECT_LE(S().LanguageCount, 1);
}

TEST_F(I18nTest, LanguageLoaderSurvivesTenThousandLanguages) {
  std::vector<std::string> lines = {"Default = Lang0"};
  for (const std::string& n : Names(10000)) lines.push_back(n);
  lines.push_back("<end>");
  Load(Crlf(lines));
  EXPECT_EQ(messages_, std::vector<std::string>{kE2});
  EXPECT_EQ(S().LanguageCount, 13);
}

TEST_F(I18nTest, LanguageLoaderSurvivesAMegabyteLine) {
  const std::string big(1 << 20, 'x');
  Load(StandardHeader() + Crlf({"<New word or phrase> " + big, "<Espa\xF1ol> " + big, "\t" + big,
                                "'" + big, big, "<end>"}));
  ASSERT_EQ(messages_.size(), 1u);  // the bare line is a problem line
  // The message quotes 200 characters of each line, then "…".
  const std::string dots = "\u2026";
  EXPECT_EQ(messages_[0], "Problem in Languages.txt file: '" + big.substr(0, 200) + dots +
                              "' at line  13(Previous line:'" + big.substr(0, 199) + dots + ")");
  EXPECT_EQ(S().Phrases[0][1].size(), big.size());
  EXPECT_EQ(S().Phrases[1][1].size(), 2 * big.size() + 1);
  EXPECT_EQ(Translate(big).size(), 2 * big.size() + 1);
}

TEST_F(I18nTest, LanguageLoaderSurvivesTagOnlyLines) {
  Load(Phrases({"<", ">", "<>", "<<<>>>", "<New word or phrase>", ">>>>", "<Espa\xF1ol>",
                "<Espa\xF1ol", "<end>"}));
  EXPECT_EQ(S().PhraseCount, 6);
  EXPECT_EQ(messages_.size(), 5u);
  EXPECT_EQ(S().Phrases[1][6], "");
  EXPECT_EQ(S().Phrases[0][4], ">>");
  EXPECT_EQ(S().Phrases[0][6], ">>>");
}

TEST_F(I18nTest, LanguageLoaderKeepsNulBytes) {
  const std::string key("Vo\0lts", 6);
  const std::string es("Vol\0tios", 8);
  Load(Phrases({"<New word or phrase> " + key, "<Espa\xF1ol> " + es, "<end>"}));
  EXPECT_EQ(S().Phrases[0][1], key);
  EXPECT_EQ(Translate(key), es);
}

TEST_F(I18nTest, LanguageLoaderSurvivesBinaryFiles) {
  std::mt19937 rng(12345);
  for (int round = 0; round < 50; ++round) {
    std::string bytes(static_cast<std::size_t>(rng() % 5000), '\0');
    for (char& ch : bytes) ch = static_cast<char>(rng());
    if (round % 2) bytes = StandardHeader() + bytes;
    if (round % 5 == 0) bytes = "\xEF\xBB\xBF" + bytes;
    messages_.clear();
    Load(bytes);
    for (const std::string& m : messages_) EXPECT_TRUE(IsValidUtf8ForTest(m));
    for (int l = 0; l < kMaxLanguages; ++l) {
      EXPECT_TRUE(IsValidUtf8ForTest(LanguageName(l)));
      EXPECT_TRUE(IsValidUtf8ForTest(TranslateIn(l, "Volts")));
    }
  }
}

}  // namespace
}  // namespace klarion::i18n::testing
