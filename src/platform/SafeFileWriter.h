#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/FileStream.h"
#include "platform/Stream.h"

// The folder a file path is in: "." for a bare file name, "/" for a file in the root.
std::string FolderOf(const std::string& path);

// Writes a file so that the previous file of that name survives until the new one is complete:
// the bytes go to a temporary file in the same folder, and Commit() flushes and closes it and
// renames it over the target in one step. Destroying the writer without Commit() drops the
// temporary file and leaves the target untouched.
//
// The temporary file has no name while it is written (O_TMPFILE), so a process killed meanwhile
// leaves nothing behind; it is named "TARGET.~tmpXXXXXX" only for the moment between Commit's
// link and rename. Where the file system has no unnamed files the writer falls back to creating
// it under that name. Either way the temporary file carries an exclusive advisory lock (flock)
// for as long as the writer lives, and every writer removes the temporary files in its folder
// (of any target) that nobody holds locked: those of a process that was killed.
class CTSafeFileWriter {
 public:
  // Creates the temporary file; on failure Stream() is null and ErrorText() says why.
  explicit CTSafeFileWriter(std::string targetPath);
  ~CTSafeFileWriter();
  CTSafeFileWriter(const CTSafeFileWriter&) = delete;
  CTSafeFileWriter& operator=(const CTSafeFileWriter&) = delete;

  bool IsOpen() const { return stream_ != nullptr; }
  // The new file's bytes; its errors name the target.
  CTStream* Stream();
  const std::string& ErrorText() const { return error_; }
  const std::string& TargetPath() const { return target_; }

  // Makes the new file the target; returns false (with ErrorText) when that failed, in which
  // case the target is unchanged and the temporary file is gone.
  bool Commit();

 private:
  class CTFailingWrites;

  // The two ways to the temporary file; each leaves lockFd_ and stream_ set when it succeeds.
  enum class Opened { kOpened, kUnsupported, kFailed };
  Opened OpenUnnamed(unsigned mode);
  bool OpenNamed(unsigned mode);
  // Gives the unnamed file a fresh name beside the target; false with errno set.
  bool LinkUnnamed();
  // Removes the temporary file's name (if it has one) and lets its lock go.
  void Discard();

  std::string target_;
  std::string temp_;  // the temporary file's name while it has one
  std::string error_;
  std::unique_ptr<CTFileStream> stream_;
  std::unique_ptr<CTFailingWrites> failing_;
  int lockFd_ = -1;  // holds the temporary file's lock (and, when unnamed, the file itself)
  int failAt_ = 0;   // LTSaveFault::Step of an installed fault
};

// Writes a whole file through CTSafeFileWriter: write puts the bytes into the stream it is given.
// False when the file could not be written, with the reason (the system's, or what the stream
// threw); the previous file is then unchanged.
bool WriteFileSafely(const std::string& path, const std::function<void(CTStream&)>& write,
                     std::string& reason);

// A failure the safe file writer meets on purpose, so that tests can prove that a save failing
// at any of its steps keeps the previous file: the writes fail once the file holds
// bytesBeforeFailure bytes (as on a full disk: the write that crosses the limit writes up to it,
// the next one fails), or the flush, the close or the rename fails. namedTemporary makes the
// writer create its temporary file under a name, as on a file system without unnamed files. The
// program never installs one.
struct LTSaveFault {
  enum Step { kNone, kWrite, kSync, kClose, kRename };
  Step step = kNone;
  std::uint64_t bytesBeforeFailure = 0;
  bool namedTemporary = false;
};

// Installs a fault for the writers of one target path created while it lives (one at a time).
class CTScopedSaveFault {
 public:
  CTScopedSaveFault(std::string targetPath, LTSaveFault fault);
  ~CTScopedSaveFault();
  CTScopedSaveFault(const CTScopedSaveFault&) = delete;
  CTScopedSaveFault& operator=(const CTScopedSaveFault&) = delete;
};
