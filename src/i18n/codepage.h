#pragma once
// Code pages of the language file: Windows GDI character-set numbers, the
// code page each one names, and the conversion of 8-bit texts to UTF-8.
// Conversions go through iconv of the C library; no character table lives here.
#include <cstddef>
#include <string>
#include <string_view>

namespace klarion::i18n {

// The iconv name of the code page a Windows character-set number names:
// 0 → CP1252, 238 → CP1250, 204 → CP1251, 161 → CP1253, 162 → CP1254,
// 177 → CP1255, 178 → CP1256, 186 → CP1257, 222 → CP874, 128 → CP932,
// 129 → CP949, 134 → CP936, 136 → CP950; any other number → CP1252.
const char* CodePageOfCharset(int charset);

// 8-bit text in the given iconv code page → UTF-8. A byte (or byte sequence)
// the code page does not define becomes U+FFFD; the conversion never fails.
// When the converter cannot be opened at all, ASCII passes and every other
// byte becomes U+FFFD.
std::string DecodeCodePage(std::string_view bytes, const char* codePage);
// DecodeCodePage with the code page of a character-set number.
std::string DecodeCharset(std::string_view bytes, int charset);

// UTF-8 text with every byte that is not part of a well-formed sequence
// (overlong forms, surrogates and values above U+10FFFF included) replaced by U+FFFD.
std::string SanitizeUtf8(std::string_view bytes);
bool IsValidUtf8(std::string_view bytes);
// Number of characters of a UTF-8 text: every byte that is not a continuation byte counts.
std::size_t Utf8CharCount(std::string_view bytes);

}  // namespace klarion::i18n
