#include "i18n/file_io.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <thread>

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

bool ReadAll(int fd, std::string& out, int& err) {
  out.clear();
  char chunk[64 * 1024];
  for (;;) {
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n > 0) {
      out.append(chunk, static_cast<std::size_t>(n));
    } else if (n == 0) {
      return true;
    } else if (errno != EINTR) {
      err = errno;
      return false;
    }
  }
}

bool LockExclusive(int fd, std::chrono::milliseconds wait, int& err) {
  const auto deadline = std::chrono::steady_clock::now() + wait;
  for (;;) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return true;
    if (errno == EINTR) continue;
    if (errno != EWOULDBLOCK) {
      err = errno;
      return false;
    }
    if (std::chrono::steady_clock::now() >= deadline) {
      err = EWOULDBLOCK;
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

namespace {
std::function<int(std::string_view)>& WriteFault() {
  static std::function<int(std::string_view)> fault;
  return fault;
}

bool WriteAll(int fd, std::string_view data, int& err) {
  const char* p = data.data();
  std::size_t left = data.size();
  while (left > 0) {
    const ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      err = errno;
      return false;
    }
    if (n == 0) {
      err = EIO;
      return false;
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  return true;
}
}  // namespace

void SetWriteFaultForTesting(std::function<int(std::string_view prefix)> fault) {
  WriteFault() = std::move(fault);
}

bool WriteNewFile(const std::filesystem::path& dir, std::string_view prefix, std::string_view data,
                  mode_t mode, std::filesystem::path& created, int& err) {
  const std::filesystem::path base = dir.empty() ? std::filesystem::path(".") : dir;
  // mkostemp creates with O_CREAT | O_EXCL: a name that exists, even as a
  // dangling link, is never opened; it tries another name instead.
  std::string name = (base / (std::string(prefix) + "XXXXXX")).string();
  const int fd = ::mkostemp(name.data(), O_CLOEXEC);
  if (fd < 0) {
    err = errno;
    return false;
  }
  auto fail = [&](int e) {
    err = e;
    ::close(fd);
    ::unlink(name.c_str());
    return false;
  };
  const std::string_view first = data.substr(0, data.size() / 2);
  if (!WriteAll(fd, first, err)) return fail(err);
  if (WriteFault()) {
    if (const int e = WriteFault()(prefix); e != 0) return fail(e);
  }
  if (!WriteAll(fd, data.substr(first.size()), err)) return fail(err);
  if (::fchmod(fd, mode & 07777) != 0) {
    // The file keeps mkostemp's 0600; the content is what matters.
  }
  if (::fsync(fd) != 0 && errno != EINVAL && errno != EROFS) return fail(errno);
  if (::close(fd) != 0 && errno != EINTR) {
    err = errno;
    ::unlink(name.c_str());
    return false;
  }
  created = name;
  return true;
}

bool ReplaceFile(const std::filesystem::path& from, const std::filesystem::path& to, int& err) {
  if (::rename(from.c_str(), to.c_str()) == 0) return true;
  err = errno;
  return false;
}

namespace {
std::function<bool(const std::filesystem::path&)>& WritableCheck() {
  static std::function<bool(const std::filesystem::path&)> check;
  return check;
}
}  // namespace

bool DirectoryWritable(const std::filesystem::path& dir) {
  const std::filesystem::path d = dir.empty() ? std::filesystem::path(".") : dir;
  if (WritableCheck()) return WritableCheck()(d);
  return ::faccessat(AT_FDCWD, d.c_str(), W_OK | X_OK, AT_EACCESS) == 0;
}

void SetDirectoryWritableForTesting(std::function<bool(const std::filesystem::path& dir)> check) {
  WritableCheck() = std::move(check);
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
