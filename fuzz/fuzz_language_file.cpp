// libFuzzer target for the translation core: the input becomes Languages.txt
// in a private directory; the loader, the lookup, the language choice and the
// rewrite run on it, and their promises are checked.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "i18n/codepage.h"
#include "i18n/languages.h"

namespace {

namespace fs = std::filesystem;
namespace i18n = klarion::i18n;

void Check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "fuzz_language_file: broken promise: %s\n", what);
    std::abort();
  }
}

// A private directory, on tmpfs when there is one (the rewrite fsyncs);
// removed when the fuzzer exits normally.
const fs::path& Dir() {
  static const fs::path* const dir = [] {
    std::string base = "/dev/shm";
    if (::access(base.c_str(), W_OK) != 0) {
      const char* tmp = std::getenv("TMPDIR");
      base = tmp && *tmp ? tmp : "/tmp";
    }
    std::string pattern = base + "/klarion-fuzz-XXXXXX";
    if (!::mkdtemp(pattern.data())) {
      std::perror("mkdtemp");
      std::abort();
    }
    return new fs::path(pattern);  // never destroyed: the atexit handler still needs it
  }();
  static const bool cleanup = [] {
    std::atexit([] {
      std::error_code ec;
      fs::remove_all(*dir, ec);
    });
    return true;
  }();
  (void)cleanup;
  return *dir;
}

void WriteAll(const fs::path& path, const std::uint8_t* data, std::size_t size) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  Check(fd >= 0, "cannot create Languages.txt");
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    Check(n > 0, "cannot write Languages.txt");
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  ::close(fd);
}

std::string ReadAll(const fs::path& path) {
  std::string out;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return out;
  char buf[65536];
  ssize_t n;
  while ((n = ::read(fd, buf, sizeof buf)) > 0) out.append(buf, static_cast<std::size_t>(n));
  ::close(fd);
  return out;
}

// How many inputs reached the paths that only large inputs reach; printed at
// exit so that a run shows it exercised them.
struct Reached {
  long phraseEntryLast = 0;  // the loader opened the last phrase entry (kMaxPhrases)
  long phraseLimit = 0;      // kMaxPhrases entries loaded and the file closed by <end>
  long pastReadBuffer = 0;  // an input longer than the loader's 64 KiB read buffer
};
Reached& Counts() {
  static Reached* const counts = [] {
    static Reached r;
    std::atexit([] {
      std::fprintf(stderr,
                   "fuzz_language_file: inputs opening the last phrase entry: %ld; loading every phrase entry: "
                   "%ld; longer than the read buffer: %ld\n",
                   r.phraseEntryLast, r.phraseLimit, r.pastReadBuffer);
    });
    return &r;
  }();
  return *counts;
}

// No file under a temporary (hidden) name is left in the folder.
bool NoTemporaryFiles(const fs::path& dir) {
  for (const auto& entry : fs::directory_iterator(dir)) {
    if (entry.path().filename().string().front() == '.') return false;
  }
  return true;
}

void CheckState() {
  const i18n::LanguageState& s = i18n::State();
  Check(s.LanguageCount >= 0 && s.LanguageCount <= i18n::kMaxLanguages, "LanguageCount in 0..13");
  Check(s.PhraseCount >= 0 && s.PhraseCount <= i18n::kMaxPhrases, "PhraseCount in 0..kMaxPhrases");
  Check(s.CurrentLanguage >= 0 && s.CurrentLanguage < std::max<int>(1, s.LanguageCount),
        "CurrentLanguage is a listed language");
  Check(s.DefaultLanguage >= -1 && s.DefaultLanguage < s.LanguageCount, "DefaultLanguage");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fs::path& dir = Dir();
  for (const char* name : {"temp.txt", "Languages.old", "Languages.txt.new"}) {
    ::unlink((dir / name).c_str());
  }
  const fs::path languages = dir / "Languages.txt";
  WriteAll(languages, data, size);

  i18n::Reset();
  i18n::SetProgramDirectory(dir);
  std::vector<std::string> messages;
  int yields = 0;
  i18n::Hooks hooks{[&](const std::string& text) { messages.push_back(text); },
                    [&] { ++yields; }};

  i18n::LoadLanguageFile(hooks);
  CheckState();
  {
    const i18n::LanguageState& s = i18n::State();
    Reached& counts = Counts();
    if (!s.Phrases[0][i18n::kMaxPhrases].empty()) ++counts.phraseEntryLast;
    if (s.PhraseCount == i18n::kMaxPhrases) ++counts.phraseLimit;
    if (size > 64 * 1024) ++counts.pastReadBuffer;
  }
  for (const std::string& m : messages) {
    Check(i18n::IsValidUtf8(m), "messages are UTF-8");
    // A quoted line shows at most 200 characters (4 bytes each at most) and "…".
    Check(m.size() <= 2 * (4 * i18n::kMaxShownChars + 3) + 100, "quoted lines are shortened");
  }
  Check(messages.size() <= static_cast<std::size_t>(i18n::kMaxPhrases) + 1 + 1, "message count");
  Check(static_cast<std::size_t>(yields) <= size / 41 + 1, "yield count");

  const std::string raw(reinterpret_cast<const char*>(data), std::min<std::size_t>(size, 24));
  const std::string keys[] = {"Volts", "CharacterSet", "MS Shell Dlg", "120º", "¡Gracias!", "",
                              i18n::SanitizeUtf8(raw)};
  for (const std::string& key : keys) {
    Check(i18n::IsValidUtf8(i18n::Translate(key)), "Translate gives UTF-8");
    for (int l = 0; l < i18n::kMaxLanguages; ++l) {
      Check(i18n::IsValidUtf8(i18n::TranslateIn(l, key)), "TranslateIn gives UTF-8");
    }
  }
  for (int l = -1; l <= i18n::kMaxLanguages; ++l) {
    Check(i18n::IsValidUtf8(i18n::LanguageName(l)), "LanguageName gives UTF-8");
  }
  i18n::SetFontSettings();
  Check(i18n::State().FontCharset >= 0 && i18n::State().FontCharset <= 255, "FontCharset");
  Check(i18n::IsValidUtf8(i18n::State().FontName), "FontName is UTF-8");

  const int count = i18n::State().LanguageCount;
  for (int i : {-1, 13, 0, count - 1, count / 2, 1}) {
    i18n::SelectLanguage(i);
    CheckState();
    Check(i18n::State().FontCharset >= 0 && i18n::State().FontCharset <= 255, "FontCharset");
  }

  const std::string before = ReadAll(languages);
  messages.clear();
  const bool saved = i18n::SaveDefaultLanguage(hooks);
  const std::string after = ReadAll(languages);
  if (saved) {
    Check(messages.empty(), "no message on success");
    Check(ReadAll(dir / "temp.txt") == after, "temp.txt holds the new file");
    Check(ReadAll(dir / "Languages.old") == before, "Languages.old holds the old file");
    Check(NoTemporaryFiles(dir), "no temporary file left");
    // The rewritten file loads as well.
    i18n::LoadLanguageFile(hooks);
    CheckState();
  } else {
    Check(messages.size() == 1, "one message on failure");
    Check(i18n::IsValidUtf8(messages[0]), "failure message is UTF-8");
    Check(after == before, "Languages.txt untouched on failure");
    Check(NoTemporaryFiles(dir), "no temporary file left after a failure");
  }
  return 0;
}
