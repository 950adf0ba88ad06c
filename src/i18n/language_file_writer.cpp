// SaveDefaultLanguage, in a safe form: the language file is locked for the
// length of a save, every file is made completely under a fresh name before
// anything is replaced, every write is checked, and each file is put in place
// by a rename, so that a failure at any point leaves Languages.txt and the
// previous Languages.old as they were and no link is ever written through.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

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

// Closes a descriptor (and so releases its lock) and removes the files
// not yet renamed into place, whichever way the save ends.
class Cleanup {
 public:
  Cleanup() = default;
  Cleanup(const Cleanup&) = delete;
  Cleanup& operator=(const Cleanup&) = delete;
  ~Cleanup() {
    for (const auto& path : files_) ::unlink(path.c_str());
    if (fd_ >= 0) ::close(fd_);
  }
  void hold(int fd) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = fd;
  }
  void add(const std::filesystem::path& path) { files_.push_back(path); }
  void placed(const std::filesystem::path& path) { std::erase(files_, path); }

 private:
  int fd_ = -1;
  std::vector<std::filesystem::path> files_;
};

// The file a path names once every link is followed; false with errno's
// reason when that fails (a dangling link, a missing file).
bool Resolve(const std::filesystem::path& path, std::filesystem::path& out, int& err) {
  char* real = ::realpath(path.c_str(), nullptr);
  if (!real) {
    err = errno;
    return false;
  }
  out = real;
  std::free(real);
  return true;
}

bool SameFile(int fd, const std::filesystem::path& path) {
  struct stat a {}, b {};
  return ::fstat(fd, &a) == 0 && ::stat(path.c_str(), &b) == 0 && a.st_dev == b.st_dev &&
         a.st_ino == b.st_ino;
}

// Whether the save can write where Languages.txt was read: its folder and,
// for a link, the folder of the file it names.
bool FolderWritable(const std::filesystem::path& dir) {
  if (!io::DirectoryWritable(dir)) return false;
  std::filesystem::path target;
  int err = 0;
  if (!Resolve(LanguageFilePath("Languages.txt"), target, err)) return true;  // the save reports it
  return io::DirectoryWritable(target.parent_path());
}

// Copies the Languages.txt just read into the user's folder, whole, under a
// fresh name renamed into place; a copy already there is kept. False with
// the reason in what and err, and nothing left behind.
bool MakeUserCopy(const std::filesystem::path& user, const char*& what, int& err) {
  what = "cannot write Languages.txt";
  std::error_code ec;
  std::filesystem::create_directories(user, ec);
  if (ec) {
    err = ec.value();
    return false;
  }
  const std::filesystem::path copy = user / "Languages.txt";
  struct stat st {};
  if (::lstat(copy.c_str(), &st) == 0) return true;  // another run made it meanwhile
  mode_t mode = 0;
  const int fd = io::OpenRegularForRead(LanguageFilePath("Languages.txt"), err, &mode);
  std::string bytes;
  const bool read = fd >= 0 && io::ReadAll(fd, bytes, err);
  if (fd >= 0) ::close(fd);
  if (!read) {
    what = "cannot read Languages.txt";
    return false;
  }
  std::filesystem::path made;
  // The user's copy is theirs to change, whatever the shared file's mode.
  if (!io::WriteNewFile(user, ".Languages.txt.", bytes, (mode & 0666) | S_IRUSR | S_IWUSR, made, err)) {
    return false;
  }
  if (!io::ReplaceFile(made, copy, err)) {
    ::unlink(made.c_str());
    return false;
  }
  io::SyncDirectory(user);
  return true;
}

}  // namespace

bool SaveDefaultLanguageWaiting(const Hooks& hooks, std::chrono::milliseconds lockWait) {
  auto fail = [&](const std::string& reason) {
    if (hooks.message) {
      hooks.message(Translate("Could not save the default language to Languages.txt: ") + reason);
    }
    return false;
  };
  auto because = [](const char* what, int err) {
    return Translate(what) + " (" + io::ErrorText(err) + ")";
  };

  int err = 0;
  // An installed, read-only file: the user's own copy is made and rewritten.
  if (const LanguageFolders* folders = SearchedFolders();
      folders && !folders->user.empty() && !FolderWritable(ProgramDirectory())) {
    std::error_code ec;
    if (!std::filesystem::equivalent(ProgramDirectory(), folders->user, ec)) {
      const char* what = nullptr;
      if (!MakeUserCopy(folders->user, what, err)) return fail(because(what, err));
      UseLanguageFolder(folders->user);
    }
  }

  const std::filesystem::path dir = ProgramDirectory().empty() ? "." : ProgramDirectory();
  Cleanup cleanup;

  // A Languages.txt that is a link stays one: its target is what gets replaced.
  std::filesystem::path target;
  if (!Resolve(LanguageFilePath("Languages.txt"), target, err)) {
    return fail(because("cannot read Languages.txt", err));
  }
  // The lock keeps a second saver out until this one is done. The file is
  // renamed over while locked, so a saver that waited on the previous file
  // takes the lock again on the file now in place.
  mode_t mode = 0;
  int lockedFd = -1;
  const auto deadline = std::chrono::steady_clock::now() + lockWait;
  for (;;) {
    lockedFd = io::OpenRegularForRead(target, err, &mode);
    if (lockedFd < 0) return fail(because("cannot read Languages.txt", err));
    cleanup.hold(lockedFd);
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (!io::LockExclusive(lockedFd, std::max(left, std::chrono::milliseconds(0)), err)) {
      if (err == EWOULDBLOCK) return fail(Translate("the file is busy: another program is saving it"));
      return fail(because("cannot lock Languages.txt", err));
    }
    if (SameFile(lockedFd, target)) break;
    if (std::chrono::steady_clock::now() >= deadline) {
      return fail(Translate("the file is busy: another program is saving it"));
    }
  }

  // 1-4. Read the file and make the new text.
  std::string original;
  if (!io::ReadAll(lockedFd, original, err)) return fail(because("cannot read Languages.txt", err));
  std::string rewritten;
  if (!Rewrite(original, State().DefaultLanguageName, rewritten)) {
    return fail(Translate("the file has no line beginning with 'Default = '"));
  }

  // 5. Every file is written complete under a fresh name first; only then is
  // anything renamed into place, so a failure (a full disk) replaces nothing.
  const mode_t fileMode = mode & 07777;
  std::filesystem::path newTemp, newOld, newLanguages;
  if (!io::WriteNewFile(dir, ".temp.txt.", rewritten, fileMode, newTemp, err)) {
    return fail(because("cannot write temp.txt", err));
  }
  cleanup.add(newTemp);
  if (!io::WriteNewFile(dir, ".Languages.old.", original, fileMode, newOld, err)) {
    return fail(because("cannot write Languages.old", err));
  }
  cleanup.add(newOld);
  if (!io::WriteNewFile(target.parent_path(), ".Languages.txt.", rewritten, fileMode, newLanguages,
                        err)) {
    return fail(because("cannot write Languages.txt", err));
  }
  cleanup.add(newLanguages);

  // 6-7. temp.txt and Languages.old are replaced, links and all, never
  // written through; then Languages.txt (its target) in one step.
  if (!io::ReplaceFile(newTemp, LanguageFilePath("temp.txt"), err)) {
    return fail(because("cannot write temp.txt", err));
  }
  cleanup.placed(newTemp);
  if (!io::ReplaceFile(newOld, LanguageFilePath("Languages.old"), err)) {
    return fail(because("cannot write Languages.old", err));
  }
  cleanup.placed(newOld);
  if (!io::ReplaceFile(newLanguages, target, err)) {
    return fail(because("cannot replace Languages.txt", err));
  }
  cleanup.placed(newLanguages);
  io::SyncDirectory(dir);
  io::SyncDirectory(target.parent_path());
  return true;
}

bool SaveDefaultLanguage(const Hooks& hooks) {
  return SaveDefaultLanguageWaiting(hooks, std::chrono::seconds(2));
}

}  // namespace klarion::i18n
