#pragma once
// The translation module: the language file, the phrase table, phrase lookup
// and the process-wide language settings. Texts handed out are UTF-8; the
// table keeps the file's bytes as read and decodes them per language.
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace klarion::i18n {

inline constexpr int kMaxLanguages = 13;
// Phrase entries a language file may hold; a file with more is read as having none.
inline constexpr int kMaxPhrases = 1000;

// What the loader and the rewrite need from the user interface.
struct Hooks {
  std::function<void(const std::string& utf8)> message;  // a message box with an OK button
  std::function<void()> yield;                             // let pending window events run
};

struct LanguageState {
  // Phrases[language][phrase]; phrase 0 holds the language names. Raw bytes.
  // No "{}" initializer: clang 14 crashes on it (strings start empty anyway).
  std::array<std::array<std::string, kMaxPhrases + 1>, kMaxLanguages> Phrases;
  std::int16_t LanguageCount = 0;
  std::int16_t PhraseCount = 0;
  std::int16_t CurrentLanguage = 0;
  std::int16_t DefaultLanguage = -1;
  std::string DefaultLanguageName;  // raw bytes
  std::string DistributedBy;
  bool InitialSplash = false;
  bool InitialBegForSupport = false;
  bool Utf8File = false;  // the file began with a UTF-8 byte-order mark
  std::string FontName = "MS Shell Dlg";  // UTF-8
  std::int16_t FontCharset = 0;
};

// The process-wide module state.
LanguageState& State();
// Back to a fresh, empty state (start of a run; tests).
void Reset();

// The directory the program reads Languages.txt from and rewrites it in.
// Setting it ends a search set by SetLanguageFolders: exactly dir is used.
void SetProgramDirectory(const std::filesystem::path& dir);
const std::filesystem::path& ProgramDirectory();

// Where an installed program keeps Languages.txt: the user's own folder, then
// the shared folders in order (beside the program, the installed data folder).
struct LanguageFolders {
  std::filesystem::path user;
  std::vector<std::filesystem::path> shared;
};
// The first folder of user, shared... whose Languages.txt opens as a regular
// file; when none does, the first shared folder (user when there is none).
std::filesystem::path FindLanguageFolder(const LanguageFolders& folders);
// From now on each LoadLanguageFile makes ProgramDirectory() the folder
// FindLanguageFolder finds, and SaveDefaultLanguage writes the user's own
// copy when the folder of the file read cannot be written.
void SetLanguageFolders(LanguageFolders folders);

// Reads the language file. Starts from a fresh state (as at program start), reads
// ProgramDirectory()/Languages.txt (after the search of SetLanguageFolders), then decodes the table and builds the
// lookup index. Never throws; a file that cannot be opened is "missing".
void LoadLanguageFile(const Hooks& hooks);
std::int16_t LanguageIndexOfTag(std::string_view line);
std::string TextAfterTag(std::string_view line);

// The phrase in the current language, as UTF-8. phrase is the UTF-8 English
// key; a hash lookup of keys decoded at load (the first equal key wins).
std::string Translate(std::string_view phrase);
// Translate with another language temporarily current.
std::string TranslateIn(int language, std::string_view phrase);
// The phrases asked of Translate since the file was loaded that it does not
// hold (so show in English whatever the language), sorted.
std::vector<std::string> PhrasesNotInFile();
// Name of language i as UTF-8 for a caption (empty when not listed),
// shortened as ShortenForDisplay does; the stored name stays whole.
std::string LanguageName(int i);
// A UTF-8 text as a message or a caption shows it: the first maxChars
// characters followed by "…" when it has more, else the text itself.
inline constexpr std::size_t kMaxShownChars = 200;
std::string ShortenForDisplay(std::string_view utf8, std::size_t maxChars = kMaxShownChars);
// The number at the start of a text, 0 when it has none: leading spaces and
// TABs skipped, then [+-]digits[.digits][e[+-]digits] read with "." as the
// decimal point whatever the locale.
double NumberInText(std::string_view text);
// Character-set number of a text: the number rounded half to even; outside
// 0..255 (after rounding) counts as 0.
std::int16_t CharsetFromText(std::string_view text);
// FontName and FontCharset for the current language.
void SetFontSettings();
// The character-set number language i's texts are decoded with (the number in
// its translation of "CharacterSet", 0..255, else 0). Added.
std::int16_t LanguageCharset(int i);
// Decodes the table again and rebuilds the lookup index. LoadLanguageFile and
// Reset do this themselves; call it only after changing State().Phrases,
// PhraseCount or Utf8File by hand (tests). Added.
void RebuildLookup();

// Core of the language choice for item i: the default and current language
// become i and the font settings follow. The windows do the rest. Does
// nothing and returns false when i is not a listed language
// (0..LanguageCount-1); the choice must then go no further (no save).
bool SelectLanguage(int i);
// Rewrites Languages.txt with the new "Default = " line (raw
// DefaultLanguageName), holding an advisory lock on the file meanwhile (a
// second saver waits up to 2 s, then fails as busy). Leaves the new file as
// temp.txt and the old one as Languages.old beside Languages.txt. Every file
// is written under a fresh unique name and renamed into place, so no link is
// written through; a Languages.txt that is a link stays one and its target is
// replaced. Returns false and shows one message on failure, leaving
// Languages.txt and the previous Languages.old untouched.
// With folders set (SetLanguageFolders), a Languages.txt whose folder cannot
// be written is first copied whole into the user's folder (created when
// missing, the copy renamed into place), which then becomes
// ProgramDirectory() and is rewritten as above; the shared file stays as it was.
bool SaveDefaultLanguage(const Hooks& hooks);

}  // namespace klarion::i18n
