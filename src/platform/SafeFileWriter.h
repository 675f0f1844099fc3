#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/FileStream.h"

// The folder a file path is in: "." for a bare file name, "/" for a file in the root.
std::string FolderOf(const std::string& path);

// Writes a file so that the previous file of that name survives until the new one is complete:
// the bytes go to a temporary file in the same folder, and Commit() flushes, closes and renames
// it over the target in one step. Destroying the writer without Commit() removes the temporary
// file and leaves the target untouched.
class CTSafeFileWriter {
 public:
  // Creates the temporary file; on failure Stream() is null and ErrorText() says why.
  explicit CTSafeFileWriter(std::string targetPath);
  ~CTSafeFileWriter();
  CTSafeFileWriter(const CTSafeFileWriter&) = delete;
  CTSafeFileWriter& operator=(const CTSafeFileWriter&) = delete;

  bool IsOpen() const { return stream_ != nullptr; }
  CTStream* Stream();
  const std::string& ErrorText() const { return error_; }
  const std::string& TargetPath() const { return target_; }

  // Makes the new file the target; returns false (with ErrorText) when that failed, in which
  // case the target is unchanged and the temporary file is gone.
  bool Commit();

 private:
  class CTFailingWrites;

  std::string target_;
  std::string temp_;
  std::string error_;
  std::unique_ptr<CTFileStream> stream_;
  std::unique_ptr<CTFailingWrites> failing_;
  int failAt_ = 0;  // LTSaveFault::Step of an installed fault
};

// A failure the safe file writer meets on purpose, so that tests can prove that a save failing
// at any of its steps keeps the previous file: the writes fail once the file holds
// bytesBeforeFailure bytes (as on a full disk: the write that crosses the limit writes up to it,
// the next one fails), or the flush, the close or the rename fails. The program never installs
// one.
struct LTSaveFault {
  enum Step { kNone, kWrite, kSync, kClose, kRename };
  Step step = kNone;
  std::uint64_t bytesBeforeFailure = 0;
};

// Installs a fault for the writers of one target path created while it lives (one at a time).
class CTScopedSaveFault {
 public:
  CTScopedSaveFault(std::string targetPath, LTSaveFault fault);
  ~CTScopedSaveFault();
  CTScopedSaveFault(const CTScopedSaveFault&) = delete;
  CTScopedSaveFault& operator=(const CTScopedSaveFault&) = delete;
};
