// The translation module: the loader of Languages.txt, the phrase lookup
// and the font settings. The rewrite of the file lives in
// language_file_writer.cpp.
#include "i18n/languages.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <unistd.h>
#include <memory>
#include <new>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>

#include "i18n/codepage.h"
#include "i18n/file_io.h"
#include "i18n/languages_internal.h"
#include "base/numeric.h"

namespace klarion::i18n {

namespace {

// Decoded texts and the lookup index, built from the raw table in one go
// (RebuildLookup) so that a lookup never converts anything.
struct TransparentHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view s) const noexcept {
    return std::hash<std::string_view>{}(s);
  }
};

struct Lookup {
  // Texts[language][phrase] as UTF-8; empty exactly where the raw slot is empty.
  std::array<std::array<std::string, kMaxPhrases + 1>, kMaxLanguages> Texts;  // no "{}": clang 14 crashes
  // The character-set number each language's texts are written in.
  std::array<std::int16_t, kMaxLanguages> Charset{};
  // Decoded English key → first entry (1..PhraseCount) with that key.
  std::unordered_map<std::string, int, TransparentHash, std::equal_to<>> Index;
  // Phrases asked for since the load that the file does not hold.
  std::set<std::string, std::less<>> NotInFile;
};

LanguageState g_state;
Lookup g_lookup;
std::filesystem::path g_dir;
std::optional<LanguageFolders> g_folders;

void ResetLookup() {
  for (auto& language : g_lookup.Texts) {
    for (auto& text : language) text.clear();
  }
  g_lookup.Charset.fill(0);
  g_lookup.Index.clear();
  g_lookup.NotInFile.clear();
}

// Back to a fresh state in place (the table is large; no temporary copy).
void ResetState() {
  std::destroy_at(&g_state);
  ::new (static_cast<void*>(&g_state)) LanguageState();
  ResetLookup();
}

bool BeginsWith(std::string_view line, std::string_view prefix) {
  return line.substr(0, prefix.size()) == prefix;
}

bool IsIgnorable(std::string_view line) { return line.empty() || line.front() == '\''; }

// "Characters" of a line: bytes in an 8-bit file, code points in a UTF-8 file.
std::size_t CharCount(std::string_view line) {
  return g_state.Utf8File ? Utf8CharCount(line) : line.size();
}

constexpr std::string_view kBom = "\xEF\xBB\xBF";

constexpr const char* kE1 =
    "Error in Languages.txt file. First active line should be 'Default = ' followed by a "
    "language name.";
constexpr const char* kE2 =
    "Error in Languages.txt file. Too many languages in translation file, or missing '<end>' and "
    "end of language list.";
constexpr const char* kE3 =
    "Error in Languages.txt file. Missing 'Distributed by = ' after end of language list.";
constexpr const char* kE4 =
    "Error in Languages.txt file. Missing 'InitialSplash = ' after 'Distributed by ='.";
constexpr const char* kE5 =
    "Error in Languages.txt file. Missing 'InitialBegForSupport = ' after 'InitialSplash = '";
constexpr const char* kE6 =
    "Error in Languages.txt file. The Default Language is not among the languges listed.";

class Loader {
 public:
  Loader(LanguageState& s, const Hooks& hooks, int fd) : s_(s), hooks_(hooks), reader_(fd) {}

  void Run() {
    // 2. The first active line.
    if (!ReadActive()) return;
    // 3.
    s_.DistributedBy = "Norvex";
    // 4.
    if (!BeginsWith(line_, "Default = ")) return Message(kE1);
    s_.DefaultLanguageName = line_.substr(10);
    s_.DefaultLanguage = -1;
    // 5. The language list.
    int yieldCounter = 0;
    for (;;) {
      if (!Read()) return;
      if (++yieldCounter > 40) {
        yieldCounter = 0;
        if (hooks_.yield) hooks_.yield();
      }
      if (IsIgnorable(line_)) continue;
      if (BeginsWith(line_, "<end>")) break;
      if (s_.LanguageCount >= kMaxLanguages) return Message(kE2);
      const int n = s_.LanguageCount;
      s_.Phrases[n][0] = line_;
      ++s_.LanguageCount;
      if (line_ == s_.DefaultLanguageName) s_.DefaultLanguage = static_cast<std::int16_t>(n);
    }
    // 6.
    if (!ReadActive()) return;
    if (!BeginsWith(line_, "Distributed by = ")) return Message(kE3);
    s_.DistributedBy = line_.substr(17);
    // 7.
    if (!ReadActive()) return;
    if (!BeginsWith(line_, "InitialSplash = ")) return Message(kE4);
    s_.InitialSplash = line_.substr(16) == "Yes";
    // 8.
    if (!ReadActive()) return;
    if (!BeginsWith(line_, "InitialBegForSupport = ")) return Message(kE5);
    s_.InitialBegForSupport = line_.substr(23) == "Yes";
    // 9.
    if (s_.DefaultLanguage == -1) return Message(kE6);
    // 10. The phrase section.
    phrase_ = 0;
    continuation_ = s_.LanguageCount - 1;
    for (;;) {
      if (!Read()) return;  // no closing <end>: silent stop
      if (IsIgnorable(line_)) continue;
      if (BeginsWith(line_, "<end>")) {
        // 11.
        s_.PhraseCount = static_cast<std::int16_t>(phrase_);
        s_.CurrentLanguage = s_.DefaultLanguage;
        return;
      }
      if (BeginsWith(line_, "<New word or phrase>")) {
        if (!OpenEntry()) return;
        continue;
      }
      const char first = line_.front();
      if ((first == '\t' || first == ' ') && CharCount(line_) > 2) {
        const std::size_t start = line_.find_first_not_of(" \t");
        std::string& slot = s_.Phrases[continuation_][phrase_];
        slot += ' ';
        if (start != std::string::npos) slot.append(line_, start, std::string::npos);
        continue;
      }
      const int language = LanguageIndexOfTag(line_);
      if (language >= 1) {
        s_.Phrases[language][phrase_] = TextAfterTag(line_);
        continuation_ = language;
        continue;
      }
      // A problem line: reported, then a new phrase entry.
      Message("Problem in Languages.txt file: '" + DecodeForMessage(line_) + "' at line  " +
              std::to_string(lineNumber_) + "(Previous line:" + DecodeForMessage(previous_) + ")");
      if (!OpenEntry()) return;
    }
  }

 private:
  // Reads the next line; false at the end of the file or on a read error.
  bool Read() {
    previous_.swap(line_);
    if (!reader_.Next(line_)) return false;
    ++lineNumber_;
    if (lineNumber_ == 1 && BeginsWith(line_, kBom)) {
      s_.Utf8File = true;
      line_.erase(0, kBom.size());
    }
    return true;
  }

  bool ReadActive() {
    do {
      if (!Read()) return false;
    } while (IsIgnorable(line_));
    return true;
  }

  // Opens the next phrase entry with the text after the line's tag as its
  // English key; false (a silent stop) when all kMaxPhrases entries are taken.
  bool OpenEntry() {
    if (phrase_ >= kMaxPhrases) return false;
    ++phrase_;
    s_.Phrases[0][phrase_] = TextAfterTag(line_);
    continuation_ = 0;
    return true;
  }

  // A line quoted in a message, shortened as ShortenForDisplay does. Only
  // its start is decoded: a character takes at most 4 bytes, so that many
  // bytes of one character more than shown are enough to know it goes on.
  std::string DecodeForMessage(std::string_view text) const {
    const std::string_view start = text.substr(0, 4 * (kMaxShownChars + 1));
    return ShortenForDisplay(s_.Utf8File ? SanitizeUtf8(start) : DecodeCharset(start, 0));
  }

  void Message(const std::string& text) const {
    if (hooks_.message) hooks_.message(text);
  }

  LanguageState& s_;
  const Hooks& hooks_;
  io::LineReader reader_;
  std::string line_;
  std::string previous_;
  long long lineNumber_ = 0;
  int phrase_ = 0;
  int continuation_ = 0;
};

// The first entry of 1..PhraseCount whose decoded key equals phrase, or 0.
int EntryOf(std::string_view phrase) {
  const auto it = g_lookup.Index.find(phrase);
  return it == g_lookup.Index.end() ? 0 : it->second;
}

}  // namespace

LanguageState& State() { return g_state; }

void Reset() { ResetState(); }

void SetProgramDirectory(const std::filesystem::path& dir) {
  g_dir = dir;
  g_folders.reset();
}
const std::filesystem::path& ProgramDirectory() { return g_dir; }

std::filesystem::path FindLanguageFolder(const LanguageFolders& folders) {
  auto holdsFile = [](const std::filesystem::path& dir) {
    if (dir.empty()) return false;
    int err = 0;
    const int fd = io::OpenRegularForRead(dir / "Languages.txt", err);
    if (fd < 0) return false;
    ::close(fd);
    return true;
  };
  if (holdsFile(folders.user)) return folders.user;
  for (const auto& dir : folders.shared) {
    if (holdsFile(dir)) return dir;
  }
  return folders.shared.empty() ? folders.user : folders.shared.front();
}

void SetLanguageFolders(LanguageFolders folders) {
  g_folders = std::move(folders);
  g_dir = FindLanguageFolder(*g_folders);
}

const LanguageFolders* SearchedFolders() { return g_folders ? &*g_folders : nullptr; }
void UseLanguageFolder(const std::filesystem::path& dir) { g_dir = dir; }

std::filesystem::path LanguageFilePath(std::string_view name) {
  return g_dir.empty() ? std::filesystem::path(name) : g_dir / name;
}

void LoadLanguageFile(const Hooks& hooks) {
  // 1. The loader runs once on a fresh state; a second call starts afresh too.
  ResetState();
  if (g_folders) g_dir = FindLanguageFolder(*g_folders);
  int err = 0;
  const int fd = io::OpenRegularForRead(LanguageFilePath("Languages.txt"), err);
  if (fd >= 0) {
    Loader loader(g_state, hooks, fd);  // closes the file when done
    loader.Run();
  }
  RebuildLookup();
}

void RebuildLookup() {
  ResetLookup();
  const LanguageState& s = g_state;
  const int phraseCount = std::clamp<int>(s.PhraseCount, 0, kMaxPhrases);
  auto decode = [&](std::string_view raw, int charset) {
    return s.Utf8File ? SanitizeUtf8(raw) : DecodeCharset(raw, charset);
  };

  // Language 0: its CharacterSet slot is the key "CharacterSet" itself, so
  // its number is 0 and the keys are CP1252 (UTF-8 in a UTF-8 file).
  for (int p = 0; p <= kMaxPhrases; ++p) {
    if (!s.Phrases[0][p].empty()) g_lookup.Texts[0][p] = decode(s.Phrases[0][p], 0);
  }
  for (int p = 1; p <= phraseCount; ++p) {
    g_lookup.Index.emplace(g_lookup.Texts[0][p], p);  // the first equal key wins
  }
  const int characterSetEntry = EntryOf("CharacterSet");
  for (int l = 0; l < kMaxLanguages; ++l) {
    const std::string& raw = characterSetEntry > 0 ? s.Phrases[l][characterSetEntry] : std::string();
    g_lookup.Charset[l] = CharsetFromText(raw.empty() ? std::string_view("CharacterSet") : raw);
  }
  for (int l = 1; l < kMaxLanguages; ++l) {
    for (int p = 0; p <= kMaxPhrases; ++p) {
      if (!s.Phrases[l][p].empty()) g_lookup.Texts[l][p] = decode(s.Phrases[l][p], g_lookup.Charset[l]);
    }
  }
}

std::int16_t LanguageIndexOfTag(std::string_view line) {
  if (CharCount(line) < 4) return -1;
  std::string tag;
  for (char ch : line) {
    if (ch == '<') continue;
    if (ch == '>') break;
    tag.push_back(ch);
  }
  const int count = std::min<int>(g_state.LanguageCount, kMaxLanguages);
  for (int l = count - 1; l >= 1; --l) {
    if (g_state.Phrases[l][0] == tag) return static_cast<std::int16_t>(l);
  }
  return -1;
}

std::string TextAfterTag(std::string_view line) {
  const std::size_t gt = line.find('>');
  if (gt == std::string_view::npos) return {};
  const std::size_t start = line.find_first_not_of(" \t", gt + 1);
  if (start == std::string_view::npos) return {};
  return std::string(line.substr(start));
}

std::string Translate(std::string_view phrase) {
  return TranslateIn(g_state.CurrentLanguage, phrase);
}

std::string TranslateIn(int language, std::string_view phrase) {
  if (language < 0 || language >= kMaxLanguages) return std::string(phrase);
  const int p = EntryOf(phrase);
  if (p == 0) {
    if (!g_lookup.Index.empty() && !phrase.empty() && !g_lookup.NotInFile.contains(phrase))
      g_lookup.NotInFile.emplace(phrase);
    return std::string(phrase);
  }
  const std::string& text = g_lookup.Texts[language][p];
  return text.empty() ? std::string(phrase) : text;
}

std::vector<std::string> PhrasesNotInFile() {
  return {g_lookup.NotInFile.begin(), g_lookup.NotInFile.end()};
}

std::string LanguageName(int i) {
  if (i < 0 || i >= kMaxLanguages || i >= g_state.LanguageCount) return {};
  return ShortenForDisplay(g_lookup.Texts[i][0]);
}

std::string ShortenForDisplay(std::string_view utf8, std::size_t maxChars) {
  std::size_t chars = 0;
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    if ((static_cast<unsigned char>(utf8[i]) & 0xC0) == 0x80) continue;  // continuation byte
    if (chars == maxChars) return std::string(utf8.substr(0, i)) + "\u2026";
    ++chars;
  }
  return std::string(utf8);
}

std::int16_t LanguageCharset(int i) {
  if (i < 0 || i >= kMaxLanguages) return 0;
  return g_lookup.Charset[i];
}

double NumberInText(std::string_view text) {
  std::size_t i = 0;
  const std::size_t n = text.size();
  auto isDigit = [&](std::size_t k) { return k < n && text[k] >= '0' && text[k] <= '9'; };
  while (i < n && (text[i] == ' ' || text[i] == '\t')) ++i;
  const std::size_t start = i;
  if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
  std::size_t digits = 0;
  while (isDigit(i)) ++i, ++digits;
  if (i < n && text[i] == '.') {
    std::size_t j = i + 1, fraction = 0;
    while (isDigit(j)) ++j, ++fraction;
    if (digits + fraction > 0) {
      i = j;
      digits += fraction;
    }
  }
  if (digits == 0) return 0;
  if (i < n && (text[i] == 'e' || text[i] == 'E')) {
    std::size_t j = i + 1;
    if (j < n && (text[j] == '+' || text[j] == '-')) ++j;
    if (isDigit(j)) {
      while (isDigit(j)) ++j;
      i = j;
    }
  }
  // from_chars reads "." as the decimal point whatever the program's locale;
  // it takes no '+'.
  const std::string_view number = text.substr(start, i - start);
  const bool negative = number.front() == '-';
  const std::string_view unsigned_ = number.substr(number.front() == '+' || negative ? 1 : 0);
  double value = 0;
  const auto [end, error] = std::from_chars(unsigned_.data(), unsigned_.data() + unsigned_.size(), value);
  if (error == std::errc::result_out_of_range) {
    // Beyond a double: the number's decimal magnitude tells huge (infinity,
    // as strtod gives) from tiny (zero).
    const std::size_t e = std::min(unsigned_.find_first_of("eE"), unsigned_.size());
    const std::string_view mantissa = unsigned_.substr(0, e);
    const long long point = static_cast<long long>(std::min(mantissa.find('.'), mantissa.size()));
    const long long first = static_cast<long long>(mantissa.find_first_of("123456789"));
    long long exponent = 0;
    if (e < unsigned_.size()) {
      std::string_view digits = unsigned_.substr(e + 1);
      const bool down = !digits.empty() && digits.front() == '-';
      if (!digits.empty() && (digits.front() == '+' || down)) digits.remove_prefix(1);
      if (std::from_chars(digits.data(), digits.data() + digits.size(), exponent).ec != std::errc{})
        exponent = 1LL << 40;  // more digits than a long long holds
      if (down) exponent = -exponent;
    }
    value = (first < point ? point - first : point - first + 1) + exponent > 0 ? HUGE_VAL : 0.0;
  }
  return negative ? -value : value;
}

std::int16_t CharsetFromText(std::string_view text) {
  // Round half to even (std::nearbyint); saturates far outside 16 bits.
  const std::int16_t charset = roundToInt16(NumberInText(text));
  return (charset >= 0 && charset <= 255) ? charset : std::int16_t{0};
}

void SetFontSettings() {
  g_state.FontName = Translate("MS Shell Dlg");
  g_state.FontCharset = CharsetFromText(Translate("CharacterSet"));
}

bool SelectLanguage(int i) {
  if (i < 0 || i >= kMaxLanguages || i >= g_state.LanguageCount) return false;
  g_state.DefaultLanguageName = g_state.Phrases[i][0];
  g_state.DefaultLanguage = static_cast<std::int16_t>(i);
  g_state.CurrentLanguage = static_cast<std::int16_t>(i);
  SetFontSettings();
  return true;
}

}  // namespace klarion::i18n
