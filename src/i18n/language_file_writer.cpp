// SaveDefaultLanguage, in a safe form: the new file is made
// completely before anything is replaced, every write is checked, and
// Languages.txt is replaced by a rename, so that a failure at any point leaves
// it as it was.
#include <cerrno>
#include <cstdio>
#include <string>
#include <string_view>
#include <system_error>

#include <unistd.h>

#include "i18n/file_io.h"
#include "i18n/languages.h"
#include "i18n/languages_internal.h"

namespace klarion::i18n {

namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";
constexpr std::string_view kDefault = "Default = ";

// The rewritten file: lines up to the first "Default = " line copied with
// CR LF, that line replaced, everything after it copied byte for byte.
// False when the file has no such line.
bool Rewrite(std::string_view original, std::string_view defaultName, std::string& out) {
  out.clear();
  out.reserve(original.size() + defaultName.size() + 16);
  std::size_t pos = 0;
  if (original.substr(0, kBom.size()) == kBom) {
    out.append(kBom);
    pos = kBom.size();
  }
  while (pos < original.size()) {
    const std::size_t nl = original.find('\n', pos);
    const std::size_t next = nl == std::string_view::npos ? original.size() : nl + 1;
    std::size_t end = nl == std::string_view::npos ? original.size() : nl;
    if (nl != std::string_view::npos && end > pos && original[end - 1] == '\r') --end;
    const std::string_view line = original.substr(pos, end - pos);
    if (line.substr(0, kDefault.size()) == kDefault) {
      out.append(kDefault);
      out.append(defaultName);
      out.append("\r\n");
      out.append(original.substr(next));
      return true;
    }
    out.append(line);
    out.append("\r\n");
    pos = next;
  }
  return false;
}

}  // namespace

bool SaveDefaultLanguage(const Hooks& hooks) {
  auto fail = [&](const std::string& reason) {
    if (hooks.message) hooks.message("Could not save the default language to Languages.txt: " + reason);
    return false;
  };
  auto because = [](const char* what, int err) {
    return std::string(what) + " (" + io::ErrorText(err) + ")";
  };

  const std::filesystem::path languages = LanguageFilePath("Languages.txt");
  const std::filesystem::path temp = LanguageFilePath("temp.txt");
  const std::filesystem::path old = LanguageFilePath("Languages.old");
  const std::filesystem::path fresh = LanguageFilePath("Languages.txt.new");

  // 1-4. Read the file and make the new text.
  std::string original;
  int err = 0;
  mode_t mode = 0;
  if (!io::ReadWholeFile(languages, original, err, &mode)) {
    return fail(because("cannot read Languages.txt", err));
  }
  std::string rewritten;
  if (!Rewrite(original, State().DefaultLanguageName, rewritten)) {
    return fail("the file has no line beginning with 'Default = '");
  }
  // 5. temp.txt, complete and on disk.
  if (!io::WriteWholeFile(temp, rewritten, err)) {
    return fail(because("cannot write temp.txt", err));
  }
  // 6-7. Keep the previous file as Languages.old, replacing an old one.
  if (!io::WriteWholeFile(old, original, err, static_cast<int>(mode & 07777))) {
    return fail(because("cannot write Languages.old", err));
  }
  // Replace Languages.txt in one step: write beside it, then rename over it.
  if (!io::WriteWholeFile(fresh, rewritten, err, static_cast<int>(mode & 07777), true)) {
    return fail(because("cannot write Languages.txt.new", err));
  }
  if (std::rename(fresh.c_str(), languages.c_str()) != 0) {
    err = errno;
    ::unlink(fresh.c_str());
    return fail(because("cannot replace Languages.txt", err));
  }
  io::SyncDirectory(ProgramDirectory());
  return true;
}

}  // namespace klarion::i18n
