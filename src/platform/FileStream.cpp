/*
 * Wraps a POSIX file descriptor as a CTStream. Open turns the mode into open flags, retries when a
 * signal interrupts it, and refuses directories. Read, Write, Sync and Close throw CTStreamError
 * with the path and the system's reason, while Seek and Size report failure as -1. The stream owns
 * its descriptor: either Close or the destructor closes it, and never both.
 */
#include "platform/FileStream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

std::unique_ptr<CTFileStream> CTFileStream::Open(const std::string& path, Mode mode,
                                                 std::string* errorText) {
  int flags = O_CLOEXEC;
  switch (mode) {
    case Mode::Read:
      flags |= O_RDONLY;
      break;
    case Mode::Create:
      // Create empties an existing file; ReadWrite keeps the content and creates the file only
      // when it is missing.
      flags |= O_WRONLY | O_CREAT | O_TRUNC;
      break;
    case Mode::ReadWrite:
      flags |= O_RDWR | O_CREAT;
      break;
  }
  int fd;
  do {
    // The mode 0666 is reduced by the process umask.
    fd = ::open(path.c_str(), flags, 0666);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    if (errorText) *errorText = std::strerror(errno);
    return nullptr;
  }
  struct stat info {};
  // A directory opens read-only without error, so it is caught here. Write modes already fail in
  // open with EISDIR.
  if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
    ::close(fd);
    if (errorText) *errorText = std::strerror(EISDIR);
    return nullptr;
  }
  return std::unique_ptr<CTFileStream>(new CTFileStream(fd, path));
}

std::unique_ptr<CTFileStream> CTFileStream::Adopt(int fd, std::string path) {
  return std::unique_ptr<CTFileStream>(new CTFileStream(fd, std::move(path)));
}

CTFileStream::~CTFileStream() {
  if (fd_ >= 0) ::close(fd_);
}

void CTFileStream::Close() {
  const int fd = fd_;
  // fd_ is cleared before the close, so the destructor does not close the descriptor again, even
  // when the close fails and this throws.
  fd_ = -1;
  // A close interrupted by a signal has closed the descriptor all the same on this system, so
  // it is not repeated (the descriptor may already belong to another file).
  if (::close(fd) != 0 && errno != EINTR) {
    throw CTStreamError("cannot close " + path_ + ": " + std::strerror(errno));
  }
}

std::size_t CTFileStream::Read(void* buffer, std::size_t count) {
  for (;;) {
    const ssize_t n = ::read(fd_, buffer, count);
    // A short count is possible and 0 means end of file, so callers loop until they have what they
    // need.
    if (n >= 0) return static_cast<std::size_t>(n);
    if (errno != EINTR) throw CTStreamError("read error on " + path_ + ": " + std::strerror(errno));
  }
}

std::size_t CTFileStream::Write(const void* buffer, std::size_t count) {
  for (;;) {
    const ssize_t n = ::write(fd_, buffer, count);
    // Fewer bytes than count may be written; the caller has to write the rest.
    if (n >= 0) return static_cast<std::size_t>(n);
    if (errno != EINTR)
      throw CTStreamError("write error on " + path_ + ": " + std::strerror(errno));
  }
}

std::int64_t CTFileStream::Seek(std::int64_t offset, Origin origin) {
  const int whence = origin == Origin::Begin     ? SEEK_SET
                     : origin == Origin::Current ? SEEK_CUR
                                                 : SEEK_END;
  const off_t result = ::lseek(fd_, static_cast<off_t>(offset), whence);
  return result < 0 ? -1 : static_cast<std::int64_t>(result);
}

std::int64_t CTFileStream::Size() {
  struct stat info {};
  // The size comes from fstat, so it does not depend on or move the current position.
  if (::fstat(fd_, &info) != 0) return -1;
  return static_cast<std::int64_t>(info.st_size);
}

void CTFileStream::Sync() {
  if (::fsync(fd_) != 0) throw CTStreamError("cannot flush " + path_ + ": " + std::strerror(errno));
}
