#include "platform/SafeFileWriter.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <vector>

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
  struct stat info {};
  const bool exists = ::stat(target_.c_str(), &info) == 0;
  std::vector<char> pattern(target_.begin(), target_.end());
  const std::string suffix = ".~tmpXXXXXX";
  pattern.insert(pattern.end(), suffix.begin(), suffix.end());
  pattern.push_back('\0');
  const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
  if (fd < 0) {
    error_ = std::strerror(errno);
    return;
  }
  temp_ = pattern.data();
  // Keep the permissions of the file being replaced; a new file gets the usual 0666 & ~umask.
  // The temporary file is opened for writing only after that, so a file the user may not write
  // (one marked read-only) is not replaced either.
  if (exists) {
    (void)::fchmod(fd, info.st_mode & 07777);
  } else {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    (void)::fchmod(fd, 0666 & ~mask);
  }
  ::close(fd);
  stream_ = CTFileStream::Open(temp_, CTFileStream::Mode::Create, &error_);
  if (!stream_) {
    ::unlink(temp_.c_str());
    return;
  }
  const LTSaveFault fault = SaveFaultFor(target_);
  failAt_ = fault.step;
  if (fault.step == LTSaveFault::kWrite) {
    failing_ = std::make_unique<CTFailingWrites>(*stream_, fault.bytesBeforeFailure);
  }
}

CTSafeFileWriter::~CTSafeFileWriter() {
  failing_.reset();
  if (stream_) {
    stream_.reset();
    ::unlink(temp_.c_str());
  }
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
      throw CTStreamError(FaultText("cannot flush", temp_, EIO));
    }
    stream_->Sync();
    failing_.reset();
    stream_->Close();
    if (failAt_ == LTSaveFault::kClose) {
      throw CTStreamError(FaultText("cannot close", temp_, EIO));
    }
  } catch (const CTStreamError& e) {
    error_ = e.what();
    failing_.reset();
    stream_.reset();
    ::unlink(temp_.c_str());
    return false;
  }
  stream_.reset();
  const bool renamed =
      failAt_ != LTSaveFault::kRename && ::rename(temp_.c_str(), target_.c_str()) == 0;
  if (!renamed) {
    error_ = std::strerror(failAt_ == LTSaveFault::kRename ? EIO : errno);
    ::unlink(temp_.c_str());
    return false;
  }
  // Make the rename itself durable.
  const int dir = ::open(FolderOf(target_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    (void)::fsync(dir);
    ::close(dir);
  }
  return true;
}
