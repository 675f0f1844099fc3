// No work is lost to a crash: the open project's recovery copy follows its changes, a killed
// program's copy comes back on the next start with its last steps, a normal close or a save
// leaves none, and a copy a running instance holds is not offered.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/QRNSolvoMain.h"
#include "app/RecoveryFile.h"
#include "design/ProgramEnvironment.h"
#include "design/model/QsIndPlacement.h"
#include "design/model/QsProject.h"
#include "i18n/MessageButtons.h"
#include "support/TestSupport.h"

namespace {

std::vector<std::string> FilesIn(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  return names;
}

// Makes a step of the user's: a unit added under a name.
void AddUnit(CTQRNSolvoMainImpl& core, const std::string& name) {
  core.BeginCommand("add");
  Cls_QsIndPlacement* unit = core.Project().AddIndoorPlacement();
  unit->SetName(name);
  unit->Post();
  core.EndCommand(true);
}

class Recovery : public ::testing::Test {
 public:
  void SetUp() override {
    ASSERT_TRUE(programtest::Connected());
    programtest::Ui().ClearShown();
  }
  testsupport::TempDir dir;
};

TEST_F(Recovery, AKilledProgramsProjectComesBackWithItsLastSteps) {
  const std::string folder = dir.File("state");
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The program that is killed: four steps, the copy on disk, then SIGKILL.
    CTQRNSolvoMainImpl core;
    if (core.StartUp({}) != TStartUpResult::kRunning || !core.EnableRecovery(folder)) _exit(3);
    core.BeginCommand("name");
    core.EditProjectIdentity(TQsControl::kProjectName, "Склад");
    core.EndCommand(false);
    // Six steps: the copy is made after every third.
    for (const char* name : {"1.01", "1.02", "1.03", "1.04", "1.05"}) AddUnit(core, name);
    core.RecoveryIdle();
    core.Recovery().Flush();
    ::kill(::getpid(), SIGKILL);
    _exit(4);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended with " << WEXITSTATUS(status);

  CTQRNSolvoMainImpl core;
  ASSERT_EQ(core.StartUp({}), TStartUpResult::kRunning);
  ASSERT_TRUE(core.EnableRecovery(folder));
  programtest::Ui().ScriptButton(kBtnYes);
  ASSERT_TRUE(core.OfferRecovery());
  // The question named the project.
  ASSERT_FALSE(programtest::Ui().Shown().empty());
  EXPECT_NE(programtest::Ui().Shown().front().text.find("Склад"), std::string::npos);
  EXPECT_EQ(core.Project().Name(), "Склад");
  std::vector<std::string> units;
  for (Cls_QsIndPlacement* unit : core.Project().GetIndoorPlacements()) {
    units.push_back(unit->Name());
  }
  EXPECT_EQ(units, (std::vector<std::string>{"1.01", "1.02", "1.03", "1.04", "1.05"}));
  // Unsaved, without a file; the killed program's copy is gone, this one's own is there.
  EXPECT_TRUE(core.IsModified());
  EXPECT_EQ(core.ProjectFileName(), "");
  EXPECT_TRUE(core.Recovery().LeftCopies().empty());
  const std::vector<std::string> files = FilesIn(folder);
  EXPECT_NE(
      std::find(files.begin(), files.end(), "recovery-" + std::to_string(::getpid()) + ".qrn"),
      files.end());
  // Closed as the user asks (without saving): nothing is left but the lock of this instance.
  programtest::Ui().ScriptButton(kBtnNo);
  EXPECT_TRUE(core.QueryClose());
  for (const std::string& name : FilesIn(folder)) {
    EXPECT_EQ(std::filesystem::path(name).extension(), ".lock") << name;
  }
}

TEST_F(Recovery, TheCopyFollowsTheChangesAndGoesWithASave) {
  const std::string folder = dir.File("state");
  CTQRNSolvoMainImpl core;
  ASSERT_EQ(core.StartUp({}), TStartUpResult::kRunning);
  ASSERT_TRUE(core.EnableRecovery(folder));
  const std::string copy = folder + "/recovery-" + std::to_string(::getpid()) + ".qrn";
  // Fewer changes than a copy waits for: none yet.
  AddUnit(core, "a");
  core.RecoveryIdle();
  core.Recovery().Flush();
  EXPECT_FALSE(std::filesystem::exists(copy));
  for (int i = 1; i < CTRecoveryFile::kStepsPerCopy; ++i) AddUnit(core, "b" + std::to_string(i));
  core.RecoveryIdle();
  core.Recovery().Flush();
  ASSERT_TRUE(std::filesystem::exists(copy));
  EXPECT_EQ(core.Recovery().CopiesWritten(), 1);
  // An undo is a change too; undone back to the project as it was opened, the copy goes.
  for (int i = 0; i < CTRecoveryFile::kStepsPerCopy; ++i) AddUnit(core, "u" + std::to_string(i));
  // (A copy not yet written when the next is asked for is replaced by it: waited for here.)
  core.RecoveryIdle();
  core.Recovery().Flush();
  for (int i = 0; i < CTRecoveryFile::kStepsPerCopy; ++i) ASSERT_TRUE(core.Undo());
  core.RecoveryIdle();
  core.Recovery().Flush();
  EXPECT_EQ(core.Recovery().CopiesWritten(), 3);
  while (core.Undo()) {
  }
  core.RecoveryIdle();
  core.Recovery().Flush();
  EXPECT_FALSE(std::filesystem::exists(copy));
  // Saved: the file holds the work, the copy goes.
  core.EditProjectIdentity(TQsControl::kProjectName, "P");
  ASSERT_TRUE(core.SaveProjectTo(dir.File("p.qrn")));
  core.RecoveryIdle();
  core.Recovery().Flush();
  EXPECT_FALSE(std::filesystem::exists(copy));
  // This instance's own copy is never offered to it.
  AddUnit(core, "c");
  core.Recovery().Write({[] { return std::string("bytes"); }, {"", "P"}});
  core.RecoveryIdle();
  core.Recovery().Flush();
  EXPECT_TRUE(core.Recovery().LeftCopies().empty());
  programtest::Ui().ScriptButton(kBtnNo);
  EXPECT_TRUE(core.QueryClose());
}

TEST_F(Recovery, ALeftCopyTheUserDeclinesIsRemoved) {
  const std::string folder = dir.File("state");
  std::filesystem::create_directories(folder);
  // What a killed instance leaves: a copy and its info, the lock nobody holds.
  {
    std::FILE* f = std::fopen((folder + "/recovery-1.qrn").c_str(), "w");
    std::fputs("not even a project", f);
    std::fclose(f);
    f = std::fopen((folder + "/recovery-1.info").c_str(), "w");
    std::fputs("file=/nowhere/x.qrn\nname=X\nsaved=1700000000\n", f);
    std::fclose(f);
  }
  CTQRNSolvoMainImpl core;
  ASSERT_EQ(core.StartUp({}), TStartUpResult::kRunning);
  ASSERT_TRUE(core.EnableRecovery(folder));
  ASSERT_EQ(core.Recovery().LeftCopies().size(), 1u);
  programtest::Ui().ScriptButton(kBtnNo);
  EXPECT_FALSE(core.OfferRecovery());
  EXPECT_TRUE(core.Recovery().LeftCopies().empty());
  EXPECT_FALSE(std::filesystem::exists(folder + "/recovery-1.qrn"));
  // A copy that cannot be read is refused with the store's message and removed; the project
  // stays as it was.
  {
    std::FILE* f = std::fopen((folder + "/recovery-2.qrn").c_str(), "w");
    std::fputs("not even a project", f);
    std::fclose(f);
    f = std::fopen((folder + "/recovery-2.info").c_str(), "w");
    std::fputs("file=\nname=Y\nsaved=1700000000\n", f);
    std::fclose(f);
  }
  programtest::Ui().ScriptButton(kBtnYes);
  EXPECT_FALSE(core.OfferRecovery());
  EXPECT_TRUE(core.HasProject());
  EXPECT_FALSE(core.IsModified());
  EXPECT_TRUE(core.Recovery().LeftCopies().empty());
}

}  // namespace
