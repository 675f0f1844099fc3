#pragma once

#include <chrono>
#include <condition_variable>
#include <ctime>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

// The recovery file of the open project: a copy written to the user's state folder while the
// project has unsaved changes, so that a crash or a kill loses at most the last few steps. The
// desktop program keeps one per running instance:
//   recovery-<pid>.qrn   the project as it stood (the store's plain text form)
//   recovery-<pid>.info  "file=" the project's own file (UTF-8, may be empty), "saved=" the time
//                        of the copy (seconds since 1970), "name=" the project's name (CP1251)
//   recovery-<pid>.lock  held locked while the instance runs
// A copy is due after every few changes and at most a minute after the first change it does
// not hold, and is made when the user pauses. The copy's records are taken on the caller's
// thread (the store is not shared), their text is made and the file written on a thread of its
// own through the safe file writer, so that an edit never waits for the copy or the disk. A copy
// whose lock nobody holds is what a crashed or killed instance left; the next start offers it.
class CTRecoveryFile {
 public:
  // After this many changes a copy is made at once.
  static constexpr int kStepsPerCopy = 3;
  // At most this long after the first change a copy does not hold, a copy is made.
  static constexpr std::chrono::seconds kMaxDelay{60};

  CTRecoveryFile() = default;
  ~CTRecoveryFile();
  CTRecoveryFile(const CTRecoveryFile&) = delete;
  CTRecoveryFile& operator=(const CTRecoveryFile&) = delete;

  // The user's state folder for recovery files: $XDG_STATE_HOME/qrnsolvo, else
  // $HOME/.local/state/qrnsolvo; empty when neither is known.
  static std::string DefaultFolder();
  // Starts keeping copies in the folder (made when missing); false when it cannot be used (no
  // copies are then kept).
  bool Enable(const std::string& folder);
  bool Enabled() const { return !folder_.empty(); }

  // What a copy holds besides the project's bytes.
  struct LTSnapshotInfo {
    std::string fileName;     // the project's own file (UTF-8); empty for a new project
    std::string projectName;  // CP1251
  };
  // The project changed (a command, an undo, a redo): counts the change; when it is time for a
  // copy, one is due. unsaved false: the project stands as saved, and the copy goes.
  void Changed(bool unsaved) {
    if (!Enabled()) return;
    if (!unsaved) return Discard();
    ++pendingSteps_;
    if (!firstPending_) firstPending_ = Clock::now();
    if (pendingSteps_ >= kStepsPerCopy || Clock::now() - *firstPending_ >= kMaxDelay) due_ = true;
  }
  // Whether a copy is due (the front end then calls Idle when the user pauses).
  bool Due() const { return due_; }
  // The program is idle (the front end's short pause after a change, or its timer): takes the
  // due copy from snapshot (what the project holds and what to say of it), or one a change has
  // waited a minute for. Taking the records costs the caller's thread some milliseconds on a
  // large project, which is why it waits for a pause rather than following the change at once.
  template <class Snapshot>
  void Idle(Snapshot&& snapshot) {
    if (!Enabled()) return;
    if (firstPending_ && Clock::now() - *firstPending_ >= kMaxDelay) due_ = true;
    if (due_) Write(snapshot());
  }
  // A copy taken now, whatever the count (after a recovery, so that it is never without one).
  // The project's bytes are made on the writer's thread, from what the caller took.
  struct LTSnapshot {
    std::function<std::string()> bytes;
    LTSnapshotInfo info;
  };
  void Write(LTSnapshot snapshot);
  // The copy goes (the project was saved, or closed as the user asked): its files are removed
  // once the copy being written, if any, is done.
  void Discard();
  // Waits until the copies asked for are on disk (tests; the close).
  void Flush();
  // How many copies were written since Enable (tests).
  int CopiesWritten() const;

  // A copy a crashed or killed instance left in the folder.
  struct LTLeftCopy {
    std::string projectPath;  // the copy's project bytes
    std::string infoPath;
    std::string lockPath;
    std::string fileName;     // the project's own file (UTF-8)
    std::string projectName;  // CP1251
    std::time_t saved = 0;
  };
  // The copies in the folder that no running instance holds, newest first.
  std::vector<LTLeftCopy> LeftCopies() const;
  // Removes a left copy's files.
  static void RemoveLeftCopy(const LTLeftCopy& copy);

 private:
  using Clock = std::chrono::steady_clock;
  void Run();
  std::string PathOf(const char* extension) const;

  std::string folder_;
  int lockFd_ = -1;
  int pendingSteps_ = 0;
  std::optional<Clock::time_point> firstPending_;
  bool due_ = false;

  // The writer thread and what it is asked to do.
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::optional<LTSnapshot> queued_;
  bool discardQueued_ = false;
  bool busy_ = false;
  bool stopping_ = false;
  int written_ = 0;
  std::thread worker_;
};
