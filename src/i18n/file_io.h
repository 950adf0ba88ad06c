#pragma once
// POSIX file access for the language file: reading regular files line by line
// or whole, and writing files completely and durably with every call checked.
#include <sys/types.h>

#include <cstddef>
#include <filesystem>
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

// The whole content of a regular file. False with errno's reason in err.
bool ReadWholeFile(const std::filesystem::path& path, std::string& out, int& err,
                   mode_t* mode = nullptr);

// Creates or empties path and writes data completely, then fsyncs and closes
// it, checking every call. False with the reason in err. mode is applied to
// the file when given (>= 0). With removeOnFailure, a file it created or
// emptied is unlinked again when a later call fails.
bool WriteWholeFile(const std::filesystem::path& path, std::string_view data, int& err,
                    int mode = -1, bool removeOnFailure = false);

// fsync of a directory, so that a rename in it is durable. Best effort.
void SyncDirectory(const std::filesystem::path& dir);

// The text of an errno value, as valid UTF-8.
std::string ErrorText(int err);

}  // namespace klarion::i18n::io
