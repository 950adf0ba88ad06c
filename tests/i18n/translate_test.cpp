// Translate, TranslateIn, LanguageName, the font settings, NumberInText,
// CharsetFromText and SelectLanguage.
#include <chrono>
#include <cmath>

#include "i18n/i18n_test_support.h"

namespace klarion::i18n::testing {
namespace {

class Translation : public I18nTest {};

TEST_F(Translation, EmptyTableReturnsThePhrase) {
  EXPECT_EQ(Translate("Volts"), "Volts");
  EXPECT_EQ(Translate(""), "");
  EXPECT_EQ(TranslateIn(3, "Amps"), "Amps");
  SetFontSettings();
  EXPECT_EQ(S().FontName, "MS Shell Dlg");
  EXPECT_EQ(S().FontCharset, 0);
}

TEST_F(Translation, NoFileGivesDefaultFont) {
  LoadLanguageFile(hooks_);
  SetFontSettings();
  EXPECT_EQ(S().FontName, "MS Shell Dlg");
  EXPECT_EQ(S().FontCharset, 0);
}

TEST_F(Translation, LooksUpTheCurrentLanguage) {
  Load(StandardHeader() + Crlf({"<New word or phrase> Volts", "<Espa\xF1ol> Voltios",
                                "<Fran\xE7" "ais> Tension", "<New word or phrase> Amps",
                                "<Fran\xE7" "ais> Amp\xE8res", "<end>"}));
  EXPECT_EQ(S().CurrentLanguage, 1);
  EXPECT_EQ(Translate("Volts"), "Voltios");
  EXPECT_EQ(Translate("Amps"), "Amps");  // empty slot: the phrase itself
  EXPECT_EQ(Translate("volts"), "volts");  // exact, case-sensitive
  EXPECT_EQ(Translate("Volts "), "Volts ");
  EXPECT_EQ(TranslateIn(2, "Amps"), "Ampères");
  EXPECT_EQ(TranslateIn(0, "Volts"), "Volts");
  EXPECT_EQ(TranslateIn(-1, "Volts"), "Volts");
  EXPECT_EQ(TranslateIn(13, "Volts"), "Volts");
  EXPECT_EQ(TranslateIn(7, "Volts"), "Volts");  // a language not listed
  EXPECT_EQ(S().CurrentLanguage, 1);          // TranslateIn leaves it alone
  // Phrase slot 0 (the language names) is never searched.
  EXPECT_EQ(Translate("English"), "English");
}

TEST_F(Translation, FirstEqualKeyWins) {
  Load(StandardHeader() + Crlf({"<New word or phrase> Volts", "<Espa\xF1ol> Primero",
                                "<New word or phrase> Volts", "<Espa\xF1ol> Segundo",
                                "<New word or phrase> Amps", "<end>"}));
  EXPECT_EQ(Translate("Volts"), "Primero");
}

TEST_F(Translation, FirstEqualKeyWinsEvenWhenItsSlotIsEmpty) {
  Load(StandardHeader() + Crlf({"<New word or phrase> Volts", "<New word or phrase> Volts",
                                "<Espa\xF1ol> Segundo", "<end>"}));
  EXPECT_EQ(Translate("Volts"), "Volts");
}

TEST_F(Translation, LanguageZeroCurrentShowsEnglish) {
  Load(StandardHeader("English") +
       Crlf({"<New word or phrase> Volts", "<Espa\xF1ol> Voltios", "<end>"}));
  EXPECT_EQ(S().CurrentLanguage, 0);
  EXPECT_EQ(Translate("Volts"), "Volts");
}

TEST_F(Translation, EmptyKeyEntryIsFound) {
  Load(StandardHeader() + Crlf({"<New word or phrase>", "<Espa\xF1ol> vac\xEDo", "<end>"}));
  EXPECT_EQ(Translate(""), "vacío");
}

TEST_F(Translation, ManyLookupsAreFast) {
  std::vector<std::string> lines;
  for (int i = 1; i <= 300; ++i) {
    lines.push_back("<New word or phrase> Phrase number " + std::to_string(i));
    lines.push_back("<Espa\xF1ol> Frase n\xFAmero " + std::to_string(i));
  }
  lines.push_back("<end>");
  Load(StandardHeader() + Crlf(lines));
  const auto start = std::chrono::steady_clock::now();
  std::size_t total = 0;
  for (int round = 0; round < 200; ++round) {
    for (int i = 1; i <= 300; ++i) total += Translate("Phrase number " + std::to_string(i)).size();
  }
  const auto elapsed = std::chrono::steady_clock::now() - start;
  EXPECT_GT(total, 0u);
  EXPECT_EQ(Translate("Phrase number 300"), "Frase número 300");
  // 60,000 lookups: a hash map does this in a few milliseconds even unoptimised.
  EXPECT_LT(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count(), 2000);
}

TEST_F(Translation, RebuildLookupFollowsHandMadeTables) {
  LanguageState& s = State();
  s.LanguageCount = 2;
  s.Phrases[0][0] = "English";
  s.Phrases[1][0] = "Espa\xF1ol";
  s.Phrases[0][1] = "Volts";
  s.Phrases[1][1] = "Voltios";
  s.PhraseCount = 1;
  s.CurrentLanguage = 1;
  RebuildLookup();
  EXPECT_EQ(Translate("Volts"), "Voltios");
  EXPECT_EQ(LanguageName(1), "Español");
}

// ---- Font settings ---------------------------------------------------------

struct FontCase {
  const char* characterSet;  // the language's translation of "CharacterSet"; null: none
  int charset;
};

class TranslationFontCharset : public I18nTest, public ::testing::WithParamInterface<FontCase> {};

TEST_P(TranslationFontCharset, IsTheRoundedNumberWithin0To255) {
  std::vector<std::string> lines = {"<New word or phrase> MS Shell Dlg", "<Espa\xF1ol> Tahoma",
                                    "<New word or phrase> CharacterSet"};
  if (GetParam().characterSet) lines.push_back(std::string("<Espa\xF1ol> ") + GetParam().characterSet);
  lines.push_back("<end>");
  Load(StandardHeader() + Crlf(lines));
  SetFontSettings();
  EXPECT_EQ(S().FontName, "Tahoma");
  EXPECT_EQ(S().FontCharset, GetParam().charset);
  EXPECT_EQ(LanguageCharset(1), GetParam().charset);
}

// Rounding is half to even; after rounding, anything outside 0..255 counts as 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, TranslationFontCharset,
    ::testing::Values(FontCase{nullptr, 0}, FontCase{"238", 238}, FontCase{"abc", 0},
                      FontCase{"99999", 0}, FontCase{" 238.6", 239}, FontCase{"238.5", 238},
                      FontCase{"239.5", 240}, FontCase{"204 (Cyrillic)", 204},
                      FontCase{"-0.4", 0}, FontCase{"-3", 0}, FontCase{"255.4", 255},
                      FontCase{"255.5", 0}, FontCase{"256", 0}, FontCase{"0.5", 0},
                      FontCase{"1.5", 2}, FontCase{"1e2", 100}, FontCase{"1e999", 0},
                      FontCase{"\t161", 161}, FontCase{"+186", 186}));

TEST_F(Translation, FontSettingsFollowTheCurrentLanguage) {
  Load(StandardHeader() + Crlf({"<New word or phrase> MS Shell Dlg", "<Fran\xE7" "ais> Arial",
                                "<New word or phrase> CharacterSet", "<Espa\xF1ol> 0",
                                "<Fran\xE7" "ais> 238", "<end>"}));
  SetFontSettings();
  EXPECT_EQ(S().FontName, "MS Shell Dlg");  // no Spanish font name
  EXPECT_EQ(S().FontCharset, 0);
  SelectLanguage(2);
  EXPECT_EQ(S().FontName, "Arial");
  EXPECT_EQ(S().FontCharset, 238);
  EXPECT_EQ(TranslateIn(2, "MS Shell Dlg"), "Arial");
}

// ---- NumberInText and CharsetFromText -----------------------------------------

struct NumberCase {
  const char* text;
  double value;
};

class TranslationNumberInText : public ::testing::TestWithParam<NumberCase> {};

TEST_P(TranslationNumberInText, ReadsTheLeadingDecimalNumber) {
  EXPECT_DOUBLE_EQ(NumberInText(GetParam().text), GetParam().value) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TranslationNumberInText,
    ::testing::Values(NumberCase{"", 0}, NumberCase{"abc", 0}, NumberCase{"238", 238},
                      NumberCase{"  238", 238}, NumberCase{"\t 12.5x", 12.5},
                      NumberCase{"-3.25", -3.25}, NumberCase{"+4", 4}, NumberCase{".5", 0.5},
                      NumberCase{"5.", 5}, NumberCase{"1e3", 1000}, NumberCase{"1e", 1},
                      NumberCase{"2E-1", 0.2}, NumberCase{"12abc", 12}, NumberCase{"- 3", 0},
                      NumberCase{".", 0}, NumberCase{"-", 0}, NumberCase{"0x10", 0},
                      NumberCase{"1,5", 1}, NumberCase{"007", 7}, NumberCase{"x12", 0},
                      NumberCase{"\n12", 0}, NumberCase{"1e400", HUGE_VAL}, NumberCase{"-1e400", -HUGE_VAL},
                      NumberCase{"1e-400", 0}, NumberCase{"0.00001e-320", 0}, NumberCase{"12e307", 1.2e308}));

TEST(TranslationCharsetFromText, RoundsAndLimits) {
  EXPECT_EQ(CharsetFromText(" 238.6"), 239);
  EXPECT_EQ(CharsetFromText("abc"), 0);
  EXPECT_EQ(CharsetFromText("99999"), 0);
  EXPECT_EQ(CharsetFromText("-99999"), 0);
  EXPECT_EQ(CharsetFromText("1e400"), 0);
  EXPECT_EQ(CharsetFromText("-1e400"), 0);
  EXPECT_EQ(CharsetFromText("2.5"), 2);
  EXPECT_EQ(CharsetFromText("3.5"), 4);
  EXPECT_EQ(CharsetFromText("-0.5"), 0);
  EXPECT_EQ(CharsetFromText("255"), 255);
}

// ---- SelectLanguage -----------------------------------------------------------

TEST_F(Translation, SelectLanguageMakesItDefaultAndCurrent) {
  Load(StandardHeader() + Crlf({"<New word or phrase> Volts", "<Espa\xF1ol> Voltios",
                                "<Fran\xE7" "ais> Tension", "<end>"}));
  EXPECT_TRUE(SelectLanguage(2));
  EXPECT_EQ(S().DefaultLanguageName, "Fran\xE7" "ais");  // raw bytes
  EXPECT_EQ(S().DefaultLanguage, 2);
  EXPECT_EQ(S().CurrentLanguage, 2);
  EXPECT_EQ(Translate("Volts"), "Tension");
  SelectLanguage(0);
  EXPECT_EQ(S().DefaultLanguageName, "English");
  EXPECT_EQ(Translate("Volts"), "Volts");
}

TEST_F(Translation, SelectLanguageIgnoresUnlistedLanguages) {
  Load(StandardHeader() + Crlf({"<end>"}));
  for (int i : {-1, 3, 12, 13, 1000}) {
    EXPECT_FALSE(SelectLanguage(i)) << i;
    EXPECT_EQ(S().CurrentLanguage, 1);
    EXPECT_EQ(S().DefaultLanguageName, "Espa\xF1ol");
  }
}

TEST_F(Translation, LanguageNameOutsideTheListIsEmpty) {
  Load(StandardHeader() + Crlf({"<end>"}));
  EXPECT_EQ(LanguageName(-1), "");
  EXPECT_EQ(LanguageName(3), "");
  EXPECT_EQ(LanguageName(13), "");
  EXPECT_EQ(LanguageName(2), "Français");
}

// ---- Long texts shown in a message or caption ----------------------------------

TEST(ShortenForDisplay, KeepsTwoHundredCharactersThenAnEllipsis) {
  const std::string dots = "\u2026";
  const std::string n200(200, 'n'), n201(201, 'n');
  std::string enye200, enye201;  // two bytes a character
  for (int k = 0; k < 200; ++k) enye200 += "\u00F1";
  enye201 = enye200 + "\u00F1";
  struct Case {
    std::string text, shown;
  };
  for (const Case& c : {Case{"", ""}, Case{"Volts", "Volts"}, Case{n200, n200},
                        Case{n201, n200 + dots}, Case{n200 + "\u20AC", n200 + dots},
                        Case{enye200, enye200}, Case{enye201, enye200 + dots},
                        Case{"\U0001F50C" + n200, "\U0001F50C" + n200.substr(1) + dots}}) {
    EXPECT_EQ(ShortenForDisplay(c.text), c.shown) << c.text.size();
  }
  EXPECT_EQ(ShortenForDisplay("abcdef", 3), "abc" + dots);
}

TEST_F(Translation, AHugeLanguageNameIsShortenedOnlyWhereShown) {
  const std::string huge(1 << 20, 'L');
  Load(Crlf({"Default = " + huge, "English", huge, "<end>", "Distributed by = Norvex",
             "InitialSplash = No", "InitialBegForSupport = No", "<end>"}));
  EXPECT_EQ(LanguageName(1), std::string(200, 'L') + "\u2026");
  EXPECT_EQ(S().Phrases[1][0], huge);
  EXPECT_TRUE(SelectLanguage(1));
  EXPECT_EQ(S().DefaultLanguageName, huge);
}

}  // namespace
}  // namespace klarion::i18n::testing
