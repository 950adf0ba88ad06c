#include "i18n/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "i18n/codepage.h"

namespace klarion::i18n::io {

int OpenRegularForRead(const std::filesystem::path& path, int& err, mode_t* mode) {
  // O_NONBLOCK: opening a FIFO must not wait for a writer.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) {
    err = errno;
    return -1;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    err = errno;
    ::close(fd);
    return -1;
  }
  if (!S_ISREG(st.st_mode)) {
    err = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
    ::close(fd);
    return -1;
  }
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  if (mode) *mode = st.st_mode;
  return fd;
}

LineReader::~LineReader() {
  if (fd_ >= 0) ::close(fd_);
}

bool LineReader::Fill() {
  if (eof_ || failed_ || fd_ < 0) return false;
  for (;;) {
    const ssize_t n = ::read(fd_, buffer_.data(), buffer_.size());
    if (n > 0) {
      pos_ = 0;
      len_ = static_cast<std::size_t>(n);
      return true;
    }
    if (n == 0) {
      eof_ = true;
      return false;
    }
    if (errno == EINTR) continue;
    failed_ = true;
    return false;
  }
}

bool LineReader::Next(std::string& line) {
  line.clear();
  bool any = false;  // bytes of this line (its line end included) consumed
  for (;;) {
    if (pos_ >= len_ && !Fill()) {
      if (failed_) {
        line.clear();
        return false;
      }
      return any;  // a last line without a line end
    }
    const char* start = buffer_.data() + pos_;
    const std::size_t avail = len_ - pos_;
    const void* nl = std::memchr(start, '\n', avail);
    any = true;
    if (nl) {
      const std::size_t count = static_cast<std::size_t>(static_cast<const char*>(nl) - start);
      line.append(start, count);
      pos_ += count + 1;
      if (!line.empty() && line.back() == '\r') line.pop_back();
      return true;
    }
    line.append(start, avail);
    pos_ = len_;
  }
}

bool ReadWholeFile(const std::filesystem::path& path, std::string& out, int& err, mode_t* mode) {
  out.clear();
  const int fd = OpenRegularForRead(path, err, mode);
  if (fd < 0) return false;
  char chunk[64 * 1024];
  for (;;) {
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n > 0) {
      out.append(chunk, static_cast<std::size_t>(n));
    } else if (n == 0) {
      break;
    } else if (errno != EINTR) {
      err = errno;
      ::close(fd);
      return false;
    }
  }
  ::close(fd);
  return true;
}

bool WriteWholeFile(const std::filesystem::path& path, std::string_view data, int& err, int mode,
                    bool removeOnFailure) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOCTTY, 0666);
  if (fd < 0) {
    err = errno;
    return false;
  }
  auto fail = [&](int e) {
    err = e;
    ::close(fd);
    if (removeOnFailure) ::unlink(path.c_str());
    return false;
  };
  const char* p = data.data();
  std::size_t left = data.size();
  while (left > 0) {
    const ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return fail(errno);
    }
    if (n == 0) return fail(EIO);
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  if (mode >= 0 && ::fchmod(fd, static_cast<mode_t>(mode)) != 0) {
    // Keeping the permissions is a courtesy; the content is what matters.
  }
  if (::fsync(fd) != 0 && errno != EINVAL && errno != EROFS) return fail(errno);
  if (::close(fd) != 0 && errno != EINTR) {
    err = errno;
    if (removeOnFailure) ::unlink(path.c_str());
    return false;
  }
  return true;
}

void SyncDirectory(const std::filesystem::path& dir) {
  const std::filesystem::path d = dir.empty() ? std::filesystem::path(".") : dir;
  const int fd = ::open(d.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

std::string ErrorText(int err) {
  return SanitizeUtf8(std::generic_category().message(err));
}

}  // namespace klarion::i18n::io
