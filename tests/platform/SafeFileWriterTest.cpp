// What a writer killed in the middle of a save leaves behind: the previous file whole, and no
// temporary file once the next save of the same file has run, without breaking a save that is
// still going on.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/SafeFileWriter.h"
#include "support/TestSupport.h"

using testsupport::TempDir;

namespace {

// The names in a folder, sorted.
std::vector<std::string> NamesIn(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

bool HasUnnamedFiles(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

// A child process saves a large file over target and is killed while it writes: it tells over a
// pipe once 8 MiB are written, then goes on writing (over the same bytes, so that the file stays
// that size) until the kill ends it.
void KillWhileSaving(const std::string& target, bool namedTemporary) {
  int ready[2];
  ASSERT_EQ(::pipe2(ready, O_CLOEXEC), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(ready[0]);
    std::optional<CTScopedSaveFault> named;
    if (namedTemporary) named.emplace(target, LTSaveFault{LTSaveFault::kNone, 0, true});
    CTSafeFileWriter writer(target);
    if (!writer.IsOpen()) ::_exit(2);
    const std::string block(1 << 20, 'n');
    try {
      for (int i = 0; i < 8; ++i) writer.Stream()->WriteAll(block);
      const char written = 'w';
      if (::write(ready[1], &written, 1) != 1) ::_exit(3);
      for (;;) {
        writer.Stream()->Seek(0, CTStream::Origin::Begin);
        for (int i = 0; i < 8; ++i) writer.Stream()->WriteAll(block);
      }
    } catch (...) {
      ::_exit(4);
    }
  }
  ::close(ready[1]);
  char written = 0;
  const ssize_t told = ::read(ready[0], &written, 1);
  ::close(ready[0]);
  ::kill(child, SIGKILL);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_EQ(told, 1) << "the child could not write, status " << status;
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
}

}  // namespace

// The file being written has no name: a killed save leaves nothing beside the target.
TEST(SafeFileWriterKilled, AnUnnamedTemporaryFileLeavesNothing) {
  TempDir dir;
  if (!HasUnnamedFiles(dir.Path())) GTEST_SKIP() << "no unnamed files on this file system";
  const std::string target = dir.File("project.qrn");
  testsupport::WriteFile(target, "previous");
  KillWhileSaving(target, false);
  EXPECT_EQ(NamesIn(dir.Path()), std::vector<std::string>{"project.qrn"});
  EXPECT_EQ(testsupport::ReadFile(target), "previous");
}

// Where the temporary file needs a name, the one a killed save left is removed by the next save
// into the same folder (of that file or any other), and so is an unlocked file named like one (a
// version that took no lock).
// The temporary file of a save still going on is left alone, and both saves succeed; files only
// named similarly are never touched.
TEST(SafeFileWriterKilled, TheNextSaveRemovesStaleTemporaryFilesOnly) {
  TempDir dir;
  const std::string target = dir.File("project.qrn");
  testsupport::WriteFile(target, "previous");
  KillWhileSaving(target, true);
  std::vector<std::string> stale = NamesIn(dir.Path());
  ASSERT_EQ(stale.size(), 2u);
  EXPECT_EQ(testsupport::ReadFile(target), "previous");

  // Stale: of this file, of other files of the folder.
  const std::vector<std::string> planted = {"project.qrn.~tmpAbc123", "other.qrn.~tmpAbc123",
                                            "project.qr.~tmpAbc123"};
  const std::vector<std::string> unrelated = {"project.qrn.~tmpAbc1234", "project.qrn.~tmpAbc12",
                                              "project.qrn.~tmpAb-123", "project.qrn~tmpAbc123",
                                              ".~tmpAbc123"};
  for (const auto& names : {planted, unrelated}) {
    for (const std::string& name : names) testsupport::WriteFile(dir.File(name), "x");
  }
  std::filesystem::create_directory(dir.File("project.qrn.~tmpFolder"));

  const CTScopedSaveFault named(target, {LTSaveFault::kNone, 0, true});
  CTSafeFileWriter first(target);
  ASSERT_TRUE(first.IsOpen());
  first.Stream()->WriteAll(std::string("first"));
  std::vector<std::string> expected = unrelated;
  expected.push_back("project.qrn");
  expected.push_back("project.qrn.~tmpFolder");
  std::vector<std::string> withFirst = NamesIn(dir.Path());
  ASSERT_EQ(withFirst.size(), expected.size() + 1);  // the first save's temporary file
  for (const std::string& name : stale) {
    if (name != "project.qrn") {
      EXPECT_FALSE(testsupport::FileExists(dir.File(name))) << name;
    }
  }
  for (const std::string& name : planted) EXPECT_FALSE(testsupport::FileExists(dir.File(name)));

  // A second save of the same file while the first is still writing.
  CTSafeFileWriter second(target);
  ASSERT_TRUE(second.IsOpen());
  second.Stream()->WriteAll(std::string("second"));
  std::vector<std::string> withBoth = NamesIn(dir.Path());
  for (const std::string& name : withFirst) {
    EXPECT_TRUE(std::find(withBoth.begin(), withBoth.end(), name) != withBoth.end()) << name;
  }
  ASSERT_TRUE(first.Commit()) << first.ErrorText();
  EXPECT_EQ(testsupport::ReadFile(target), "first");
  ASSERT_TRUE(second.Commit()) << second.ErrorText();
  EXPECT_EQ(testsupport::ReadFile(target), "second");
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(NamesIn(dir.Path()), expected);
}
