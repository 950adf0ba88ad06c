// Code pages: each language's texts decoded with the code page of its
// "CharacterSet" number, a UTF-8 file with a byte-order mark, and the keys.
#include "i18n/codepage.h"
#include "i18n/i18n_test_support.h"

namespace klarion::i18n::testing {
namespace {

// A file in 8-bit code pages: English (CP1252 keys), Español (0), Polski
// (238), Русский (204), Ελληνικά (161), 日本語 (128).
std::string EightBitFile() {
  return Crlf({
      "' the header is CP1252 except each language's own name",
      "Default = Polski",
      "English",
      "Espa\xF1ol",
      "Polski",
      "\xD0\xF3\xF1\xF1\xEA\xE8\xE9",               // Русский in CP1251
      "\xC5\xEB\xEB\xE7\xED\xE9\xEA\xDC",           // Ελληνικά in CP1253
      "\x93\xFA\x96{\x8C\xEA",                      // 日本語 in CP932
      "<end>",
      "Distributed by = Norvex",
      "InitialSplash = No",
      "InitialBegForSupport = No",
      "<New word or phrase> CharacterSet",
      "<Espa\xF1ol> 0",
      "<Polski> 238",
      "<\xD0\xF3\xF1\xF1\xEA\xE8\xE9> 204",
      "<\xC5\xEB\xEB\xE7\xED\xE9\xEA\xDC> 161",
      "<\x93\xFA\x96{\x8C\xEA> 128",
      "<New word or phrase> MS Shell Dlg",
      "<Polski> Tahoma",
      "<New word or phrase> Power",
      "<Espa\xF1ol> Potencia",
      "<Polski> Za\xBF\xF3\xB3\xE6 g\xEA\x9Cl\xB9 ja\x9F\xF1",           // Zażółć gęślą jaźń
      "<\xD0\xF3\xF1\xF1\xEA\xE8\xE9> \xCC\xEE\xF9\xED\xEE\xF1\xF2\xFC",  // Мощность
      "<\xC5\xEB\xEB\xE7\xED\xE9\xEA\xDC> \xC9\xF3\xF7\xFD\xF2",          // Ισχύς
      "<\x93\xFA\x96{\x8C\xEA> \x93" "d\x97\xCD",                         // 電力
      "<New word or phrase> 120\xBA",
      "<Espa\xF1ol> 120\xBA (grados)",
      "<Polski> 120\xB0",
      "<New word or phrase> \xA1Gracias!",
      "<Espa\xF1ol> \xA1Muchas gracias!",
      "<\xD0\xF3\xF1\xF1\xEA\xE8\xE9> \xD1\xEF\xE0\xF1\xE8\xE1\xEE!",     // Спасибо!
      "<end>",
  });
}

// The same content as UTF-8 with a byte-order mark.
std::string Utf8File() {
  return "\xEF\xBB\xBF" + Crlf({
                              "' the whole file is UTF-8",
                              "Default = Русский",
                              "English",
                              "Español",
                              "Polski",
                              "Русский",
                              "<end>",
                              "Distributed by = Norvex",
                              "InitialSplash = Yes",
                              "InitialBegForSupport = No",
                              "<New word or phrase> CharacterSet",
                              "<Polski> 238",
                              "<Русский> 204",
                              "<New word or phrase> Power",
                              "<Polski> Zażółć gęślą jaźń",
                              "<Русский> Мощность",
                              "<New word or phrase> 120º",
                              "<Español> 120º (grados)",
                              "<Русский> 120°",
                              "<New word or phrase> ¡Gracias!",
                              "<Español> ¡Muchas gracias!",
                              "<Русский> Спасибо!",
                              "<end>",
                          });
}

class LanguageEncoding : public I18nTest {};

TEST_F(LanguageEncoding, EightBitFileDecodesEachLanguageWithItsCodePage) {
  Load(EightBitFile());
  ASSERT_TRUE(messages_.empty()) << messages_.front();
  EXPECT_FALSE(S().Utf8File);
  EXPECT_EQ(S().CurrentLanguage, 2);
  EXPECT_EQ(S().LanguageCount, 6);
  // The table keeps the bytes as read.
  EXPECT_EQ(S().Phrases[2][3], "Za\xBF\xF3\xB3\xE6 g\xEA\x9Cl\xB9 ja\x9F\xF1");
  EXPECT_EQ(S().DefaultLanguageName, "Polski");

  EXPECT_EQ(Translate("Power"), "Zażółć gęślą jaźń");
  EXPECT_EQ(TranslateIn(1, "Power"), "Potencia");
  EXPECT_EQ(TranslateIn(3, "Power"), "Мощность");
  EXPECT_EQ(TranslateIn(4, "Power"), "Ισχύς");
  EXPECT_EQ(TranslateIn(5, "Power"), "電力");
  EXPECT_EQ(TranslateIn(0, "Power"), "Power");

  EXPECT_EQ(LanguageName(0), "English");
  EXPECT_EQ(LanguageName(1), "Español");
  EXPECT_EQ(LanguageName(2), "Polski");
  EXPECT_EQ(LanguageName(3), "Русский");
  EXPECT_EQ(LanguageName(4), "Ελληνικά");
  EXPECT_EQ(LanguageName(5), "日本語");
  EXPECT_EQ(LanguageName(6), "");

  EXPECT_EQ(LanguageCharset(0), 0);
  EXPECT_EQ(LanguageCharset(1), 0);
  EXPECT_EQ(LanguageCharset(2), 238);
  EXPECT_EQ(LanguageCharset(3), 204);
  EXPECT_EQ(LanguageCharset(4), 161);
  EXPECT_EQ(LanguageCharset(5), 128);
}

TEST_F(LanguageEncoding, NonAsciiKeysMatchInACp1252File) {
  Load(EightBitFile());
  SelectLanguage(1);
  EXPECT_EQ(Translate("120º"), "120º (grados)");
  EXPECT_EQ(Translate("¡Gracias!"), "¡Muchas gracias!");
  EXPECT_EQ(TranslateIn(2, "120º"), "120°");
  EXPECT_EQ(TranslateIn(3, "¡Gracias!"), "Спасибо!");
  // The raw CP1252 bytes are not a UTF-8 key.
  EXPECT_EQ(Translate("120\xBA"), "120\xBA");
}

TEST_F(LanguageEncoding, Utf8FileWithBomIsUtf8Throughout) {
  Load(Utf8File());
  ASSERT_TRUE(messages_.empty()) << messages_.front();
  EXPECT_TRUE(S().Utf8File);
  EXPECT_EQ(S().DefaultLanguageName, "Русский");
  EXPECT_EQ(S().CurrentLanguage, 3);
  EXPECT_TRUE(S().InitialSplash);
  EXPECT_EQ(Translate("Power"), "Мощность");
  EXPECT_EQ(TranslateIn(2, "Power"), "Zażółć gęślą jaźń");
  EXPECT_EQ(TranslateIn(1, "120º"), "120º (grados)");
  EXPECT_EQ(TranslateIn(1, "¡Gracias!"), "¡Muchas gracias!");
  EXPECT_EQ(Translate("¡Gracias!"), "Спасибо!");
  EXPECT_EQ(LanguageName(1), "Español");
  EXPECT_EQ(LanguageName(3), "Русский");
  EXPECT_EQ(S().FontCharset, 0);  // SetFontSettings is the caller's step
  SetFontSettings();
  EXPECT_EQ(S().FontCharset, 204);
}

TEST_F(LanguageEncoding, InvalidUtf8AfterBomBecomesReplacementCharacters) {
  Load("\xEF\xBB\xBF" + Crlf({"Default = English", "English", "Fran\xE7" "ais", "<end>",
                              "Distributed by = X", "InitialSplash = No",
                              "InitialBegForSupport = No", "<New word or phrase> Caf\xE9",
                              "<Fran\xE7" "ais> \xC0 bient\xF4t \xED\xA0\x80 \xF4\x90\x80\x80 \xC0\xAF",
                              "<Nobody \xFF> x", "<end>"}));
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_EQ(messages_[0],
            "Problem in Languages.txt file: '<Nobody \uFFFD> x' at line  10(Previous line:<Fran\uFFFD"
            "ais> \uFFFD bient\uFFFDt \uFFFD\uFFFD\uFFFD \uFFFD\uFFFD\uFFFD\uFFFD \uFFFD\uFFFD)");
  EXPECT_EQ(LanguageName(1), "Fran\uFFFD" "ais");
  EXPECT_EQ(TranslateIn(1, "Caf\uFFFD"),
            "\uFFFD bient\uFFFDt \uFFFD\uFFFD\uFFFD \uFFFD\uFFFD\uFFFD\uFFFD \uFFFD\uFFFD");
}

TEST_F(LanguageEncoding, ProblemMessageOfACp1252FileIsUtf8) {
  Load(StandardHeader() + Crlf({"<New word or phrase> a", "<Espa\xF1" "ola> \xBFQu\xE9?", "<end>"}));
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_EQ(messages_[0],
            "Problem in Languages.txt file: '<Española> ¿Qué?' at line  10(Previous line:<New word "
            "or phrase> a)");
}

TEST_F(LanguageEncoding, ProblemMessageQuotesTwoHundredCharactersOfALongLine) {
  // 300 letters ñ: one byte each in CP1252, two in UTF-8; either way the
  // message shows 200 of them and "…", the rest of it word for word.
  std::string enye200;
  for (int k = 0; k < 200; ++k) enye200 += "\u00F1";
  auto expected = [&](int line) {
    return "Problem in Languages.txt file: '" + enye200 + "\u2026' at line  " + std::to_string(line) +
           "(Previous line:<New word or phrase> a)";
  };
  Load(StandardHeader() + Crlf({"<New word or phrase> a", std::string(300, '\xF1'), "<end>"}));
  EXPECT_EQ(messages_, std::vector<std::string>{expected(10)});

  messages_.clear();
  std::string utf8Line;
  for (int k = 0; k < 300; ++k) utf8Line += "\u00F1";
  Load("\xEF\xBB\xBF" + Crlf({"Default = Espa\u00F1ol", "English", "Espa\u00F1ol", "<end>",
                              "Distributed by = Norvex", "InitialSplash = Yes",
                              "InitialBegForSupport = No", "<New word or phrase> a", utf8Line,
                              "<end>"}));
  EXPECT_EQ(messages_, std::vector<std::string>{expected(9)});
}

TEST_F(LanguageEncoding, UndefinedCp1252BytesBecomeReplacementCharacters) {
  Load(StandardHeader() + Crlf({"<New word or phrase> a", "<Espa\xF1ol> x\x81y\x9Dz", "<end>"}));
  EXPECT_EQ(TranslateIn(1, "a"), "x\uFFFDy\uFFFDz");
}

TEST_F(LanguageEncoding, UnknownCharsetNumbersFallBackToCp1252) {
  Load(StandardHeader() + Crlf({"<New word or phrase> CharacterSet", "<Espa\xF1ol> 77",
                                "<Fran\xE7" "ais> 99999", "<New word or phrase> a",
                                "<Espa\xF1ol> \xE9", "<Fran\xE7" "ais> \xE8", "<end>"}));
  EXPECT_EQ(LanguageCharset(1), 77);
  EXPECT_EQ(LanguageCharset(2), 0);
  EXPECT_EQ(TranslateIn(1, "a"), "é");
  EXPECT_EQ(TranslateIn(2, "a"), "è");
}

TEST_F(LanguageEncoding, TruncatedDoubleByteSequenceDoesNotBreakTheText) {
  Load(Crlf({"Default = X", "English", "X", "<end>", "Distributed by = N", "InitialSplash = No",
             "InitialBegForSupport = No", "<New word or phrase> CharacterSet", "<X> 128",
             "<New word or phrase> a", "<X> \x93" "d\x97", "<New word or phrase> b",
             "<X> \x80\xA0\xFD", "<end>"}));
  EXPECT_EQ(Translate("a"), "電\uFFFD");
  const std::string b = Translate("b");
  EXPECT_TRUE(IsValidUtf8ForTest(b)) << b;
  EXPECT_NE(b, "b");
}

// ---- The code page functions themselves -------------------------------------

struct CharsetCase {
  int charset;
  const char* codePage;
};

class LanguageCodePage : public ::testing::TestWithParam<CharsetCase> {};

TEST_P(LanguageCodePage, NamesTheWindowsCodePage) {
  EXPECT_STREQ(CodePageOfCharset(GetParam().charset), GetParam().codePage);
}

INSTANTIATE_TEST_SUITE_P(
    Table, LanguageCodePage,
    ::testing::Values(CharsetCase{0, "CP1252"}, CharsetCase{238, "CP1250"},
                      CharsetCase{204, "CP1251"}, CharsetCase{161, "CP1253"},
                      CharsetCase{162, "CP1254"}, CharsetCase{177, "CP1255"},
                      CharsetCase{178, "CP1256"}, CharsetCase{186, "CP1257"},
                      CharsetCase{222, "CP874"}, CharsetCase{128, "CP932"},
                      CharsetCase{129, "CP949"}, CharsetCase{134, "CP936"},
                      CharsetCase{136, "CP950"}, CharsetCase{1, "CP1252"},
                      CharsetCase{2, "CP1252"}, CharsetCase{255, "CP1252"},
                      CharsetCase{-1, "CP1252"}));

TEST(LanguageCodePageDecode, EveryCodePageConverts) {
  // One letter each, from its code page's own bytes.
  EXPECT_EQ(DecodeCharset("\xE9", 0), "é");
  EXPECT_EQ(DecodeCharset("\xB9", 238), "ą");
  EXPECT_EQ(DecodeCharset("\xE6", 204), "ж");
  EXPECT_EQ(DecodeCharset("\xE1", 161), "α");
  EXPECT_EQ(DecodeCharset("\xFE", 162), "ş");
  EXPECT_EQ(DecodeCharset("\xE0", 177), "א");
  EXPECT_EQ(DecodeCharset("\xC7", 178), "ا");
  EXPECT_EQ(DecodeCharset("\xE0", 186), "ą");
  EXPECT_EQ(DecodeCharset("\xA1", 222), "ก");
  EXPECT_EQ(DecodeCharset("\x82\xA0", 128), "あ");
  EXPECT_EQ(DecodeCharset("\xB0\xA1", 129), "가");
  EXPECT_EQ(DecodeCharset("\xD6\xD0", 134), "中");
  EXPECT_EQ(DecodeCharset("\xA4\xA4", 136), "中");
  EXPECT_EQ(DecodeCharset("", 128), "");
  EXPECT_EQ(DecodeCharset(std::string_view("a\0b", 3), 0), std::string("a\0b", 3));
}

TEST(LanguageCodePageDecode, LongTextsGrowTheBuffer) {
  const std::string bytes(100000, '\x82');  // ‚ (U+201A), three bytes in UTF-8
  const std::string text = DecodeCharset(bytes, 0);
  EXPECT_EQ(text.size(), 300000u);
  EXPECT_EQ(text.substr(0, 3), "‚");
}

TEST(LanguageCodePageDecode, UnknownConverterKeepsAscii) {
  EXPECT_EQ(DecodeCodePage("ab\xE9", "NO-SUCH-CODE-PAGE"), "ab\uFFFD");
}

struct Utf8Case {
  std::string in;
  std::string out;
};

class LanguageUtf8Sanitize : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(LanguageUtf8Sanitize, ReplacesEveryBadByte) {
  EXPECT_EQ(SanitizeUtf8(GetParam().in), GetParam().out);
  EXPECT_TRUE(IsValidUtf8ForTest(SanitizeUtf8(GetParam().in)));
  EXPECT_EQ(IsValidUtf8(GetParam().in), GetParam().in == GetParam().out);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LanguageUtf8Sanitize,
    ::testing::Values(Utf8Case{"", ""}, Utf8Case{"abc", "abc"}, Utf8Case{"ñ€𝄞", "ñ€𝄞"},
                      Utf8Case{"\xFF", "\uFFFD"}, Utf8Case{"a\xC3", "a\uFFFD"},
                      Utf8Case{"\xC0\x80", "\uFFFD\uFFFD"},         // overlong NUL
                      Utf8Case{"\xE0\x80\xAF", "\uFFFD\uFFFD\uFFFD"},  // overlong
                      Utf8Case{"\xED\xA0\x80", "\uFFFD\uFFFD\uFFFD"},  // surrogate
                      Utf8Case{"\xF4\x90\x80\x80", "\uFFFD\uFFFD\uFFFD\uFFFD"},  // > U+10FFFF
                      Utf8Case{"\xE2\x82", "\uFFFD\uFFFD"}, Utf8Case{"\x80x", "\uFFFDx"}));

}  // namespace
}  // namespace klarion::i18n::testing
