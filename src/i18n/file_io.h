#pragma once
// POSIX file access for the language file: reading regular files line by line
// or whole, and writing files completely and durably with every call checked.
#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace klarion::i18n::io {

// Opens a regular file for reading without blocking on FIFOs or devices.
// Returns the descriptor, or -1 with the reason in err (EISDIR for a
// directory, EINVAL for anything else that is not a regular file).
int OpenRegularForRead(const std::filesystem::path& path, int& err, mode_t* mode = nullptr);

// Reads lines from a descriptor it owns. A line ends at LF; a CR directly
// before the LF belongs to the line end, any other CR stays in the line. The
// last line of a file needs no line end.
class LineReader {
 public:
  explicit LineReader(int fd) : fd_(fd), buffer_(64 * 1024) {}
  LineReader(const LineReader&) = delete;
  LineReader& operator=(const LineReader&) = delete;
  ~LineReader();

  // The next line without its line end. False at the end of the file or on a
  // read error (then failed() is true); line is then empty.
  bool Next(std::string& line);
  bool failed() const { return failed_; }

 private:
  bool Fill();  // false at end of file or on error
  int fd_;
  std::vector<char> buffer_;
  std::size_t pos_ = 0;
  std::size_t len_ = 0;
  bool eof_ = false;
  bool failed_ = false;
};

// Everything left to read from a descriptor, which stays open. False with
// the reason in err.
bool ReadAll(int fd, std::string& out, int& err);

// An exclusive advisory lock (flock) on fd, tried again every few
// milliseconds until wait has passed. False with EWOULDBLOCK in err when
// another open file still holds it, or with the reason of another failure.
// The lock goes with the descriptor's last close.
bool LockExclusive(int fd, std::chrono::milliseconds wait, int& err);

// Writes data to a new file in dir named prefix + six random characters,
// created exclusively (an existing file or link of that name is never
// opened), with mode applied, fsynced and closed. created receives its path.
// False with the reason in err, and nothing left behind.
bool WriteNewFile(const std::filesystem::path& dir, std::string_view prefix, std::string_view data,
                  mode_t mode, std::filesystem::path& created, int& err);

// Renames from over to in one step: an existing to, a link included, is
// replaced and never followed. False with the reason in err.
bool ReplaceFile(const std::filesystem::path& from, const std::filesystem::path& to, int& err);

// For tests: when set, WriteNewFile asks it with the prefix after writing
// half of the data; a non-zero result fails the write with that errno, as a
// full disk would.
void SetWriteFaultForTesting(std::function<int(std::string_view prefix)> fault);

// Whether files can be created and renamed in dir by this process (access
// with the effective ids). Tests may answer instead (privileged test runs
// ignore permissions): an empty function restores the real check.
bool DirectoryWritable(const std::filesystem::path& dir);
void SetDirectoryWritableForTesting(std::function<bool(const std::filesystem::path& dir)> check);

// fsync of a directory, so that a rename in it is durable. Best effort.
void SyncDirectory(const std::filesystem::path& dir);

// The text of an errno value, as valid UTF-8.
std::string ErrorText(int err);

}  // namespace klarion::i18n::io
