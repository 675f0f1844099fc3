#include "platform/SafeFileWriter.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <random>
#include <string_view>

namespace {

// The fault a test installed (CTScopedSaveFault), with the target it is for.
struct LTInstalledSaveFault {
  std::mutex mutex;
  bool active = false;
  std::string path;
  LTSaveFault fault;
};

LTInstalledSaveFault& InstalledSaveFault() {
  static LTInstalledSaveFault installed;
  return installed;
}

LTSaveFault SaveFaultFor(const std::string& path) {
  LTInstalledSaveFault& installed = InstalledSaveFault();
  std::lock_guard<std::mutex> lock(installed.mutex);
  return installed.active && installed.path == path ? installed.fault : LTSaveFault{};
}

std::string FaultText(const std::string& what, const std::string& path, int error) {
  return what + " " + path + ": " + std::strerror(error);
}

// A temporary file is named after its target: the target's name, this mark and six letters or
// digits (as mkostemp makes them).
constexpr std::string_view kTempMark = ".~tmp";
constexpr std::size_t kTempRandomLength = 6;
constexpr std::string_view kTempLetters =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

// Whether a name is that of a temporary file of some target: a name, the mark and the letters.
bool IsTemporaryName(std::string_view name) {
  if (name.size() <= kTempMark.size() + kTempRandomLength) return false;
  const std::size_t mark = name.size() - kTempRandomLength - kTempMark.size();
  if (name.substr(mark, kTempMark.size()) != kTempMark) return false;
  const std::string_view random = name.substr(mark + kTempMark.size());
  return std::all_of(random.begin(), random.end(),
                     [](char c) { return kTempLetters.find(c) != std::string_view::npos; });
}

// A fresh temporary name for the target. The names only need to differ from the names in the
// folder (a name taken is tried again), so the generator is seeded from the process and the
// clock.
std::string RandomTemporaryName(const std::string& target) {
  thread_local std::mt19937_64 generator(
      (static_cast<std::uint64_t>(::getpid()) << 32) ^
      static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
  std::string name = target;
  name += kTempMark;
  std::uniform_int_distribution<std::size_t> letter(0, kTempLetters.size() - 1);
  for (std::size_t i = 0; i < kTempRandomLength; ++i) name += kTempLetters[letter(generator)];
  return name;
}

// Whether the descriptor's file is still the one the name leads to.
bool NameLeadsTo(int fd, const std::string& name) {
  struct stat held {};
  struct stat named {};
  return ::fstat(fd, &held) == 0 && ::lstat(name.c_str(), &named) == 0 &&
         held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

// Removes the temporary files that a killed writer left behind in the target's folder, of any
// target: a file written once is not always written again, and its folder is where the user
// looks.
//
// A temporary file is stale when no writer holds its lock. Every writer keeps an exclusive flock
// on its temporary file for as long as the file has a name: the unnamed file is locked before it
// is ever linked, the named one right after it is created (OpenNamed). The system lets a lock go
// when its process ends, however it ends, so a temporary file that can be locked here belongs to
// a process that is gone (or to a version of the program that took no lock) and is removed, and
// one that cannot is being written and is left alone. Age is not used: a slow writer is still
// live, and no clock tells whether a process is.
//
// The name is removed while the lock is held and only when it still leads to the file locked, so
// a temporary file renamed over the target in the meantime is not touched. Only regular files of
// the user the program runs as are considered: someone else's file that happens to be named like
// a temporary one is not ours to remove. Where the file system has no locks nothing is removed.
void RemoveStaleTemporaries(const std::string& target) {
  DIR* folder = ::opendir(FolderOf(target).c_str());
  if (!folder) return;
  const int folderFd = ::dirfd(folder);
  while (const dirent* entry = ::readdir(folder)) {
    if (!IsTemporaryName(entry->d_name)) continue;
    const int fd =
        ::openat(folderFd, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat held {};
    struct stat named {};
    if (::fstat(fd, &held) == 0 && S_ISREG(held.st_mode) && held.st_uid == ::geteuid() &&
        ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
        ::fstatat(folderFd, entry->d_name, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
        held.st_dev == named.st_dev && held.st_ino == named.st_ino) {
      (void)::unlinkat(folderFd, entry->d_name, 0);
    }
    ::close(fd);
  }
  ::closedir(folder);
}

// Takes the exclusive lock of a temporary file, waiting while a writer looking for stale files
// holds it for a moment. A file system without locks leaves the file unlocked, which is safe:
// the files nobody can lock are never taken for stale.
void LockTemporaryFile(int fd) {
  while (::flock(fd, LOCK_EX) != 0 && errno == EINTR) {
  }
}

std::string ProcPath(int fd) {
  return "/proc/self/fd/" + std::to_string(fd);
}

}  // namespace

CTScopedSaveFault::CTScopedSaveFault(std::string targetPath, LTSaveFault fault) {
  LTInstalledSaveFault& installed = InstalledSaveFault();
  std::lock_guard<std::mutex> lock(installed.mutex);
  installed.active = true;
  installed.path = std::move(targetPath);
  installed.fault = fault;
}

CTScopedSaveFault::~CTScopedSaveFault() {
  LTInstalledSaveFault& installed = InstalledSaveFault();
  std::lock_guard<std::mutex> lock(installed.mutex);
  installed.active = false;
}

// The temporary file's stream with the writes of an installed fault failing as on a full disk.
class CTSafeFileWriter::CTFailingWrites : public CTStream {
 public:
  CTFailingWrites(CTFileStream& file, std::uint64_t budget) : file_(file), budget_(budget) {}

  std::size_t Read(void* buffer, std::size_t count) override { return file_.Read(buffer, count); }
  std::size_t Write(const void* buffer, std::size_t count) override {
    if (count > 0 && budget_ == 0) {
      throw CTStreamError(FaultText("write error on", file_.Path(), ENOSPC));
    }
    const std::size_t written =
        file_.Write(buffer, static_cast<std::size_t>(std::min<std::uint64_t>(count, budget_)));
    budget_ -= written;
    return written;
  }
  std::int64_t Seek(std::int64_t offset, Origin origin) override {
    return file_.Seek(offset, origin);
  }
  std::int64_t Size() override { return file_.Size(); }

 private:
  CTFileStream& file_;
  std::uint64_t budget_;
};

std::string FolderOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

CTSafeFileWriter::CTSafeFileWriter(std::string targetPath) : target_(std::move(targetPath)) {
  // Keep the permissions of the file being replaced; a new file gets the usual 0666 & ~umask.
  struct stat info {};
  mode_t mode;
  if (::stat(target_.c_str(), &info) == 0) {
    mode = info.st_mode & 07777;
  } else {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }
  RemoveStaleTemporaries(target_);
  const LTSaveFault fault = SaveFaultFor(target_);
  const Opened opened = fault.namedTemporary ? Opened::kUnsupported : OpenUnnamed(mode);
  if (opened == Opened::kFailed) return;
  if (opened == Opened::kUnsupported && !OpenNamed(mode)) return;
  failAt_ = fault.step;
  if (fault.step == LTSaveFault::kWrite) {
    failing_ = std::make_unique<CTFailingWrites>(*stream_, fault.bytesBeforeFailure);
  }
}

CTSafeFileWriter::Opened CTSafeFileWriter::OpenUnnamed(unsigned mode) {
  const int fd = ::open(FolderOf(target_).c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
  if (fd < 0) {
    // What kernels and file systems without unnamed files answer.
    if (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL) return Opened::kUnsupported;
    error_ = std::strerror(errno);
    return Opened::kFailed;
  }
  // Nobody else can reach the file yet: the lock is there before the file ever has a name.
  LockTemporaryFile(fd);
  (void)::fchmod(fd, static_cast<mode_t>(mode));
  // The file is opened again for writing, through its descriptor's entry in /proc, once it has
  // the permissions of the file it replaces, so that a file the user may not write (one marked
  // read-only) is not replaced either.
  int writing;
  do {
    writing = ::open(ProcPath(fd).c_str(), O_WRONLY | O_CLOEXEC);
  } while (writing < 0 && errno == EINTR);
  if (writing < 0) {
    const int error = errno;
    ::close(fd);
    // Without /proc the file could not be linked at the commit either.
    if (error == ENOENT) return Opened::kUnsupported;
    error_ = std::strerror(error);
    return Opened::kFailed;
  }
  lockFd_ = fd;
  stream_ = CTFileStream::Adopt(writing, target_);
  return Opened::kOpened;
}

bool CTSafeFileWriter::OpenNamed(unsigned mode) {
  // A writer removing stale temporary files between the creation of this one and its lock may
  // have taken it for stale and removed it: it is used only when its name still leads to it, and
  // otherwise another is made.
  for (int attempt = 0; lockFd_ < 0; ++attempt) {
    if (attempt == 100) {
      error_ = "cannot keep a temporary file beside " + target_;
      return false;
    }
    std::string pattern = target_ + std::string(kTempMark) + "XXXXXX";
    const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0) {
      error_ = std::strerror(errno);
      return false;
    }
    LockTemporaryFile(fd);
    if (NameLeadsTo(fd, pattern)) {
      lockFd_ = fd;
      temp_ = std::move(pattern);
    } else {
      ::close(fd);
    }
  }
  (void)::fchmod(lockFd_, static_cast<mode_t>(mode));
  // Opened again for writing once it has the permissions of the file it replaces, so that a file
  // the user may not write (one marked read-only) is not replaced either.
  int writing;
  do {
    writing = ::open(temp_.c_str(), O_WRONLY | O_CLOEXEC);
  } while (writing < 0 && errno == EINTR);
  if (writing < 0) {
    error_ = std::strerror(errno);
    Discard();
    return false;
  }
  stream_ = CTFileStream::Adopt(writing, target_);
  return true;
}

bool CTSafeFileWriter::LinkUnnamed() {
  // linkat cannot replace a file, so the unnamed file gets a fresh name of its own first; the
  // rename then replaces the target in one step.
  const std::string source = ProcPath(lockFd_);
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string name = RandomTemporaryName(target_);
    if (::linkat(AT_FDCWD, source.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
      temp_ = std::move(name);
      return true;
    }
    if (errno != EEXIST) return false;
  }
  errno = EEXIST;
  return false;
}

void CTSafeFileWriter::Discard() {
  // The name goes before the lock, so that nobody takes the file for stale meanwhile.
  if (!temp_.empty()) {
    ::unlink(temp_.c_str());
    temp_.clear();
  }
  if (lockFd_ >= 0) {
    ::close(lockFd_);
    lockFd_ = -1;
  }
}

CTSafeFileWriter::~CTSafeFileWriter() {
  failing_.reset();
  stream_.reset();
  Discard();
}

CTStream* CTSafeFileWriter::Stream() {
  if (failing_) return failing_.get();
  return stream_.get();
}

bool CTSafeFileWriter::Commit() {
  if (!stream_) {
    if (error_.empty()) error_ = "file is not open";
    return false;
  }
  try {
    if (failAt_ == LTSaveFault::kSync) {
      throw CTStreamError(FaultText("cannot flush", target_, EIO));
    }
    stream_->Sync();
    failing_.reset();
    stream_->Close();
    if (failAt_ == LTSaveFault::kClose) {
      throw CTStreamError(FaultText("cannot close", target_, EIO));
    }
  } catch (const CTStreamError& e) {
    error_ = e.what();
    failing_.reset();
    stream_.reset();
    Discard();
    return false;
  }
  stream_.reset();
  if (temp_.empty() && !LinkUnnamed()) {
    error_ = std::strerror(errno);
    Discard();
    return false;
  }
  if (failAt_ == LTSaveFault::kRename || ::rename(temp_.c_str(), target_.c_str()) != 0) {
    error_ = std::strerror(failAt_ == LTSaveFault::kRename ? EIO : errno);
    Discard();
    return false;
  }
  // The new file is the target: it has no temporary name left, and its lock goes at once, so
  // that readers of the target are not kept waiting.
  temp_.clear();
  Discard();
  // Make the rename itself durable.
  const int dir = ::open(FolderOf(target_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    (void)::fsync(dir);
    ::close(dir);
  }
  return true;
}

bool WriteFileSafely(const std::string& path, const std::function<void(CTStream&)>& write,
                     std::string& reason) {
  CTSafeFileWriter writer(path);
  if (!writer.IsOpen()) {
    reason = writer.ErrorText();
    return false;
  }
  try {
    write(*writer.Stream());
  } catch (const CTStreamError& e) {
    reason = e.what();
    return false;
  }
  if (!writer.Commit()) {
    reason = writer.ErrorText();
    return false;
  }
  return true;
}
