/*
 * Keeps one recovery copy of the open project per running process in a folder, written by a
 * background worker thread. Write and Discard queue the newest snapshot or a removal under the
 * mutex and wake the worker. Run takes the job, writes without holding the mutex, then clears
 * busy_ and signals idle_, so Flush can wait until nothing is queued or in progress. Each instance
 * holds an exclusive flock on its own pid-named lock file, which lets LeftCopies tell copies of a
 * crashed instance (lock free) from those of a running one.
 */
#include "app/RecoveryFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>
#include <utility>

#include "platform/SafeFileWriter.h"
#include "platform/Stream.h"

namespace {

constexpr const char* kRecoveryPrefix = "recovery-";
// A left info file larger than this is no info file of ours.
constexpr std::uintmax_t kMaxInfoBytes = 64 * 1024;

// Whether someone holds the lock file locked; a file that cannot be opened counts as free.
bool HeldByAnother(const std::string& lockPath) {
  // Opened without O_CREAT, so a missing lock file counts as free; closing the descriptor releases
  // the trial lock taken here.
  const int fd = ::open(lockPath.c_str(), O_RDWR | O_CLOEXEC);
  if (fd < 0) return false;
  const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
  ::close(fd);
  return held;
}

std::string ReadSmallFile(const std::string& path) {
  std::error_code error;
  const auto size = std::filesystem::file_size(path, error);
  // A read error or an oversized file gives empty text, so the copy keeps the fields LTLeftCopy
  // starts with.
  if (error || size > kMaxInfoBytes) return {};
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

// stopping_ is set under the mutex so the worker sees it on waking; Run finishes a queued job
// before it returns, and the lock file is closed only after the join, so it stays held until the
// last write.
CTRecoveryFile::~CTRecoveryFile() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  if (worker_.joinable()) worker_.join();
  if (lockFd_ >= 0) ::close(lockFd_);
}

std::string CTRecoveryFile::DefaultFolder() {
  // Only absolute paths are accepted; with neither variable usable the folder is empty and Enable
  // refuses it.
  if (const char* state = std::getenv("XDG_STATE_HOME"); state && *state == '/') {
    return std::string(state) + "/qrnsolvo";
  }
  if (const char* home = std::getenv("HOME"); home && *home == '/') {
    return std::string(home) + "/.local/state/qrnsolvo";
  }
  return {};
}

bool CTRecoveryFile::Enable(const std::string& folder) {
  // A second call returns true without changing the folder.
  if (Enabled() || folder.empty()) return Enabled();
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) return false;
  folder_ = folder;
  lockFd_ = ::open(PathOf(".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  // If the lock cannot be taken, the folder and descriptor are reset to their unset values and
  // nothing is started.
  if (lockFd_ < 0 || ::flock(lockFd_, LOCK_EX | LOCK_NB) != 0) {
    if (lockFd_ >= 0) ::close(lockFd_);
    lockFd_ = -1;
    folder_.clear();
    return false;
  }
  // The worker starts only once the lock is held.
  worker_ = std::thread([this] { Run(); });
  return true;
}

std::string CTRecoveryFile::PathOf(const char* extension) const {
  // For folder "/s" and pid 42 with ".qrn": "/s/recovery-42.qrn".
  return folder_ + "/" + kRecoveryPrefix + std::to_string(::getpid()) + extension;
}

void CTRecoveryFile::Write(LTSnapshot snapshot) {
  if (!Enabled()) return;
  // These scheduling fields are reset outside the mutex; Run never reads them.
  pendingSteps_ = 0;
  firstPending_.reset();
  due_ = false;
  {
    const std::lock_guard lock(mutex_);
    // Only the newest copy matters: one not yet written is replaced.
    queued_ = std::move(snapshot);
    // A write queued after a discard cancels the discard, and a later Discard drops a queued
    // write.
    discardQueued_ = false;
  }
  wake_.notify_all();
}

void CTRecoveryFile::Discard() {
  if (!Enabled()) return;
  pendingSteps_ = 0;
  firstPending_.reset();
  due_ = false;
  {
    const std::lock_guard lock(mutex_);
    queued_.reset();
    discardQueued_ = true;
  }
  wake_.notify_all();
}

void CTRecoveryFile::Flush() {
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [this] { return !queued_ && !discardQueued_ && !busy_; });
}

int CTRecoveryFile::CopiesWritten() const {
  const std::lock_guard lock(mutex_);
  return written_;
}

void CTRecoveryFile::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || queued_ || discardQueued_; });
    // On stopping, a queued job is still carried out before the loop ends.
    if (!queued_ && !discardQueued_) return;  // stopping with nothing to do
    std::optional<LTSnapshot> snapshot = std::move(queued_);
    queued_.reset();
    const bool discard = discardQueued_;
    discardQueued_ = false;
    busy_ = true;
    lock.unlock();
    const std::string project = PathOf(".qrn");
    const std::string info = PathOf(".info");
    if (discard) {
      std::error_code error;
      std::filesystem::remove(info, error);
      std::filesystem::remove(project, error);
    } else if (snapshot) {
      // The project first, then what it is: an info file always names a whole copy. A failure
      // (a full disk) keeps the previous copy; the next change tries again.
      std::string reason;
      // The bytes callback runs here, on the worker thread.
      const std::string bytes = snapshot->bytes ? snapshot->bytes() : std::string();
      const bool wrote = WriteFileSafely(
          project, [&](CTStream& out) { out.WriteAll(bytes); }, reason);
      if (wrote) {
        const std::string text = "file=" + snapshot->info.fileName +
                                 "\nname=" + snapshot->info.projectName +
                                 "\nsaved=" + std::to_string(std::time(nullptr)) + "\n";
        WriteFileSafely(
            info, [&](CTStream& out) { out.WriteAll(text); }, reason);
      }
      if (!wrote) std::fprintf(stderr, "qrnsolvo: recovery copy not written: %s\n", reason.c_str());
    }
    lock.lock();
    busy_ = false;
    // Counts each job that was not a discard, whether or not its write succeeded.
    if (!discard) ++written_;
    idle_.notify_all();
  }
}

std::vector<CTRecoveryFile::LTLeftCopy> CTRecoveryFile::LeftCopies() const {
  std::vector<LTLeftCopy> copies;
  if (folder_.empty()) return copies;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder_, error)) {
    const std::filesystem::path& path = entry.path();
    const std::string name = path.filename().string();
    // Only "recovery-*.info" files are considered; the .qrn and .lock paths are derived from the
    // same stem, e.g. "recovery-42".
    if (path.extension() != ".info" || name.rfind(kRecoveryPrefix, 0) != 0) continue;
    LTLeftCopy copy;
    copy.infoPath = path.string();
    copy.projectPath = (path.parent_path() / path.stem()).string() + ".qrn";
    copy.lockPath = (path.parent_path() / path.stem()).string() + ".lock";
    if (copy.infoPath == PathOf(".info")) continue;  // this instance's own
    if (!std::filesystem::is_regular_file(copy.projectPath, error)) continue;
    // A copy whose lock another process still holds belongs to a running instance and is skipped.
    if (HeldByAnother(copy.lockPath)) continue;  // a running instance's
    std::istringstream lines(ReadSmallFile(copy.infoPath));
    std::string line;
    while (std::getline(lines, line)) {
      const std::size_t eq = line.find('=');
      if (eq == std::string::npos) continue;
      const std::string key = line.substr(0, eq);
      const std::string value = line.substr(eq + 1);
      if (key == "file") copy.fileName = value;
      if (key == "name") copy.projectName = value;
      if (key == "saved")
        copy.saved = static_cast<std::time_t>(std::strtoll(value.c_str(), nullptr, 10));
    }
    copies.push_back(std::move(copy));
  }
  // Newest first by the saved time from the info file.
  std::sort(copies.begin(), copies.end(),
            [](const LTLeftCopy& a, const LTLeftCopy& b) { return a.saved > b.saved; });
  return copies;
}

void CTRecoveryFile::RemoveLeftCopy(const LTLeftCopy& copy) {
  std::error_code error;
  std::filesystem::remove(copy.infoPath, error);
  std::filesystem::remove(copy.projectPath, error);
  // The lock file is removed too, since its process is gone.
  std::filesystem::remove(copy.lockPath, error);
}
