/*
 * Gives each translation test a fresh module state and its own temporary program directory, and
 * records the loader's messages and yields through a Hooks value that every Load call passes on.
 * Crlf, StandardHeader and WriteFile build a Languages.txt byte for byte, and ReadFile reads
 * output back. IsValidUtf8ForTest checks text apart from the module's own check.
 */
#pragma once
// Shared by the translation tests: a private directory holding Languages.txt,
// hooks that record what the loader reports, and helpers to build files.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "i18n/languages.h"

namespace klarion::i18n::testing {

namespace fs = std::filesystem;

// Lines joined, each ended by CR LF (the file's own line end).
inline std::string Crlf(std::initializer_list<std::string_view> lines) {
  std::string out;
  for (std::string_view line : lines) {
    out.append(line);
    out.append("\r\n");
  }
  return out;
}
inline std::string Crlf(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& line : lines) out += line + "\r\n";
  return out;
}

// The usual header: English, Español (CP1252 bytes) and Français, default Español.
inline std::string StandardHeader(std::string_view defaultName = "Espa\xF1ol") {
  // The literal is split after \xE7 because a hex escape takes every hex digit that follows, so
  // "\xE7ais" would swallow the 'a'.
  return Crlf({"Default = " + std::string(defaultName), "English", "Espa\xF1ol", "Fran\xE7" "ais",
               "<end>", "Distributed by = Norvex", "InitialSplash = Yes",
               "InitialBegForSupport = No"});
}

inline std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteFile(const fs::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // gtest's ASSERT only returns from this void helper; the calling test goes on after a failed
  // write unless it checks HasFatalFailure.
  ASSERT_TRUE(out.good()) << path;
}

// Well-formed UTF-8 (written here apart from the module's own check).
inline bool IsValidUtf8ForTest(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size()) {
    const auto b = static_cast<unsigned char>(s[i]);
    std::size_t len = 0;
    char32_t cp = 0;
    if (b < 0x80) {
      ++i;
      continue;
    } else if ((b & 0xE0) == 0xC0) {
      len = 2;
      cp = b & 0x1F;
    } else if ((b & 0xF0) == 0xE0) {
      len = 3;
      cp = b & 0x0F;
    } else if ((b & 0xF8) == 0xF0) {
      len = 4;
      cp = b & 0x07;
    } else {
      return false;
    }
    // A sequence cut off by the end of the string is rejected rather than read past it.
    if (i + len > s.size()) return false;
    for (std::size_t k = 1; k < len; ++k) {
      const auto c = static_cast<unsigned char>(s[i + k]);
      if ((c & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (c & 0x3F);
    }
    // Rejects overlong forms: C0 80 decodes to 0, below the two-byte minimum of 0x80, so it fails.
    const char32_t minimum = len == 2 ? 0x80 : len == 3 ? 0x800 : 0x10000;
    // Surrogate code points D800..DFFF and anything above 10FFFF are not valid UTF-8 either.
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += len;
  }
  return true;
}

// Every test gets a fresh module state and its own program directory.
class I18nTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "klarion-i18n-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in place, so it needs the string's own writable buffer.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    SetProgramDirectory(dir_);
    Reset();
    hooks_.message = [this](const std::string& text) { messages_.push_back(text); };
    hooks_.yield = [this] { ++yields_; };
  }
  void TearDown() override {
    std::error_code ec;
    // Gives the owner full rights back before deleting, so a test that made the directory
    // unreadable still leaves nothing behind.
    fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(dir_, ec);
    Reset();
    SetProgramDirectory({});
  }

  fs::path File(std::string_view name) const { return dir_ / name; }
  void WriteLanguages(std::string_view bytes) { WriteFile(File("Languages.txt"), bytes); }
  void Load(std::string_view bytes) {
    WriteLanguages(bytes);
    LoadLanguageFile(hooks_);
  }
  void LoadAgain() { LoadLanguageFile(hooks_); }
  const LanguageState& S() const { return State(); }

  fs::path dir_;
  Hooks hooks_;
  std::vector<std::string> messages_;
  int yields_ = 0;
};

}  // namespace klarion::i18n::testing
