// Saving a project fails in every way a file system lets it fail, and the user loses nothing: the
// previous file stays as it was byte for byte, no temporary file is left beside it, the project
// stays modified and message -3 names the file.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "app/QRNSolvoMain.h"
#include "design/MixedDesign.h"
#include "design/ProgramEnvironment.h"
#include "design/model/QsIndPlacement.h"
#include "design/model/QsOutPlacement.h"
#include "i18n/MessageCatalog.h"
#include "platform/LockedFile.h"
#include "platform/LzssFormat.h"
#include "platform/SafeFileWriter.h"
#include "platform/SettingsStore.h"
#include "preferences/Preferences.h"
#include "support/TestSupport.h"

namespace {

// The names in a folder.
std::vector<std::string> FolderEntries(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// Runs as an unprivileged user for its lifetime when the tests run as root, whom permission
// bits do not stop; the real user stays root, so the effective one can be restored.
class LTUnprivileged {
 public:
  static constexpr uid_t kUser = 65534;
  LTUnprivileged() : switched_(::geteuid() == 0 && ::seteuid(kUser) == 0) {}
  ~LTUnprivileged() {
    if (switched_) (void)::seteuid(0);
  }
  LTUnprivileged(const LTUnprivileged&) = delete;
  LTUnprivileged& operator=(const LTUnprivileged&) = delete;
  // Whether permission bits now apply.
  bool Effective() const { return ::geteuid() != 0; }

 private:
  bool switched_;
};

class ProjectSaving : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(programtest::Connected());
    ASSERT_EQ(core.StartUp({}), TStartUpResult::kRunning);
    // A project of the demo's size: three systems of six units, selected.
    ASSERT_TRUE(BuildMixedDesign(core.Project(), core.OutdoorUnits(), {3, 6}));
    core.RecalculateProject();
    std::filesystem::create_directory(folder);
    ASSERT_TRUE(core.SaveProjectTo(file));
    previous = testsupport::ReadFile(file);
    placements = core.Project().GetPlacements().size();
    // A change the failed saves must not lose.
    core.Project().AddOutdoorPlacement();
    ASSERT_TRUE(core.IsModified());
    programtest::Ui().ClearShown();
  }

  // Saves to target, expecting the failure: -3 shown once with the reason, the project modified
  // and the folder watched as it was.
  void ExpectFailedSave(const std::string& target, const std::string& watched,
                        const std::string& reason) {
    const std::vector<std::string> before = FolderEntries(watched);
    programtest::Ui().ClearShown();
    EXPECT_FALSE(core.SaveProjectTo(target));
    EXPECT_TRUE(core.IsModified());
    ASSERT_EQ(programtest::Ui().Shown().size(), 1u);
    EXPECT_EQ(programtest::Ui().Shown()[0].text,
              TBaseMsg::GetText(-3, {target}) + "\n(" + reason + ")");
    EXPECT_EQ(FolderEntries(watched), before);
  }

  void ExpectPreviousFileKept() {
    ASSERT_TRUE(std::filesystem::is_regular_file(file));
    EXPECT_TRUE(testsupport::ReadFile(file) == previous) << "the previous file changed";
  }

  testsupport::TempDir dir;
  CTSettingsStore settings{dir.File("user.txt"), dir.File("machine.txt")};
  CTScopedProcessSettings scopedSettings{settings};
  CTPreferences preferences;
  CTScopedPreferences scoped{preferences};
  CTQRNSolvoMainImpl core;
  std::string folder = dir.File("projects");
  std::string file = folder + "/office.qrn";
  std::string previous;
  std::size_t placements = 0;
};

TEST_F(ProjectSaving, AFailureAtAnyStepKeepsThePreviousFile) {
  // The size of the new file, from a save that meets no fault.
  const std::string sized = dir.File("sized.qrn");
  ASSERT_TRUE(core.SaveProjectTo(sized));
  const std::uint64_t size = std::filesystem::file_size(sized);
  core.SetModified(true);  // not saved to the file yet

  // Failing writes after every few bytes (about 256 places in the file), and at the edges:
  // nothing written, the magic, each compressed block, the last byte.
  std::set<std::uint64_t> failAfter{0, 1, 2, 3, 4, size - 1};
  for (std::uint64_t n = 0; n < size; n += std::max<std::uint64_t>(1, size / 256)) {
    failAfter.insert(n);
  }
  for (std::uint64_t block = lzss::kBlockSize; block < size; block += lzss::kBlockSize) {
    for (const std::uint64_t n : {block + 2, block + 3, block + 4}) {
      if (n < size) failAfter.insert(n);
    }
  }
  std::vector<LTSaveFault> faults;
  for (const std::uint64_t n : failAfter) faults.push_back({LTSaveFault::kWrite, n});
  for (const auto step : {LTSaveFault::kSync, LTSaveFault::kClose, LTSaveFault::kRename}) {
    faults.push_back({step, 0});
  }
  for (const LTSaveFault& fault : faults) {
    SCOPED_TRACE(testing::Message() << "step " << fault.step << ", after "
                                    << fault.bytesBeforeFailure << " of " << size << " bytes");
    CTScopedSaveFault failing(file, fault);
    const std::string reason =
        fault.step == LTSaveFault::kWrite   ? "write error on " + file + ": No space left on device"
        : fault.step == LTSaveFault::kSync  ? "cannot flush " + file + ": Input/output error"
        : fault.step == LTSaveFault::kClose ? "cannot close " + file + ": Input/output error"
                                            : "Input/output error";
    ExpectFailedSave(file, folder, reason);
    ExpectPreviousFileKept();
    if (HasFatalFailure() || HasNonfatalFailure()) break;
  }

  // The fault counts exactly: with room for the whole file the save succeeds.
  {
    CTScopedSaveFault roomEnough(file, {LTSaveFault::kWrite, size});
    EXPECT_TRUE(core.SaveProjectTo(file));
  }
  EXPECT_FALSE(core.IsModified());
  EXPECT_EQ(std::filesystem::file_size(file), size);
  EXPECT_EQ(FolderEntries(folder), std::vector<std::string>{"office.qrn"});
  // The previous file had what the project had before the change.
  core.Project().AddOutdoorPlacement();
  ASSERT_TRUE(core.SaveProjectTo(dir.File("changed.qrn")));
  testsupport::WriteFile(dir.File("previous.qrn"), previous);
  ASSERT_TRUE(core.LoadProject(dir.File("previous.qrn"), false));
  EXPECT_EQ(core.Project().GetPlacements().size(), placements);
}

TEST_F(ProjectSaving, TargetsThatCannotBeWrittenGiveMessageMinusThree) {
  // A folder that is a file; a folder at the target's name (the rename fails).
  testsupport::WriteFile(dir.File("plain-file"), "x");
  ExpectFailedSave(dir.File("plain-file") + "/office.qrn", dir.Path(), "Not a directory");
  std::filesystem::create_directory(dir.File("projects/folder.qrn"));
  ExpectFailedSave(dir.File("projects/folder.qrn"), folder, "Is a directory");
  EXPECT_TRUE(std::filesystem::is_directory(dir.File("projects/folder.qrn")));
  ExpectPreviousFileKept();
  // The project still belongs to its file: saving again writes there.
  EXPECT_EQ(core.Factory().Database(CTFactory::kProject).fileName, file);
  ASSERT_TRUE(core.SaveProjectTo(file));
  EXPECT_NE(testsupport::ReadFile(file), previous);
}

TEST_F(ProjectSaving, AReadOnlyFolderOrFileIsKept) {
  // The folder and the file belong to the user the save runs as.
  ASSERT_EQ(::chmod(dir.Path().c_str(), 0755), 0);
  if (::geteuid() == 0) {
    ASSERT_EQ(::chown(folder.c_str(), LTUnprivileged::kUser, static_cast<gid_t>(-1)), 0);
    ASSERT_EQ(::chown(file.c_str(), LTUnprivileged::kUser, static_cast<gid_t>(-1)), 0);
  }
  struct LTCase {
    const char* name;
    mode_t folderMode;
    mode_t fileMode;
  };
  for (const LTCase& c : {LTCase{"read-only folder", 0555, 0644}, {"read-only file", 0755, 0444}}) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(::chmod(folder.c_str(), c.folderMode), 0);
    ASSERT_EQ(::chmod(file.c_str(), c.fileMode), 0);
    {
      LTUnprivileged user;
      if (!user.Effective()) GTEST_SKIP() << "running as root, and no other user to switch to";
      ExpectFailedSave(file, folder, "Permission denied");
    }
    ExpectPreviousFileKept();
  }
  ASSERT_EQ(::chmod(folder.c_str(), 0755), 0);
}

TEST_F(ProjectSaving, ATargetAnotherInstanceWritesIsWaitedForThenGivenUp) {
  // Another instance holds the exclusive lock of its save for longer than the retries last.
  const int other = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(other, 0);
  ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
  const int firstDelay = CTLockedFile::FirstDelayMs();
  ExpectFailedSave(file, folder, "the file is being written");
  ::close(other);
  ExpectPreviousFileKept();
  EXPECT_EQ(CTLockedFile::FirstDelayMs(), firstDelay);
  // Once the other instance is done the save goes through.
  EXPECT_TRUE(core.SaveProjectTo(file));
  EXPECT_FALSE(core.IsModified());
}

// A project of 10,000 placements saves and opens again with all of them: ten systems selected
// as an engineer enters them, and units waiting to be connected.
TEST(ProjectScale, TenThousandPlacementsSaveAndOpen) {
  ASSERT_TRUE(programtest::Connected());
  testsupport::TempDir dir;
  CTSettingsStore settings{dir.File("user.txt"), dir.File("machine.txt")};
  CTScopedProcessSettings scopedSettings{settings};
  CTPreferences preferences;
  CTScopedPreferences scoped{preferences};
  CTQRNSolvoMainImpl core;
  ASSERT_EQ(core.StartUp({}), TStartUpResult::kRunning);
  ASSERT_TRUE(BuildMixedDesign(core.Project(), core.OutdoorUnits(), {10, 20}));
  const std::size_t designed = core.Project().GetPlacements().size();
  // The waiting units go straight into the store (the project's Add names each new unit after
  // all others, which a test of this size need not repeat ten thousand times).
  for (std::size_t i = designed; i < 10000; ++i) {
    Cls_QsIndPlacement unit(0, &core.Factory());
    unit.SetProject(&core.Project());
    unit.SetSeries("QRN");
    unit.SetFamily("CF");
    unit.SetName("W" + std::to_string(i));
    unit.SetIuSeqNr(static_cast<int>(i));
    unit.Insert();
  }
  const std::string file = dir.File("large.qrn");
  ASSERT_TRUE(core.SaveProjectTo(file));

  ASSERT_TRUE(core.LoadProject(file, false));
  core.RecalculateProject();
  EXPECT_EQ(core.Project().GetPlacements().size(), 10000u);
  EXPECT_EQ(core.Project().GetIndoorPlacements().size(), 10000u - 10 - 10);
  std::size_t systems = 0;
  std::size_t unconnected = 0;
  for (Cls_QsDevicePlacement* top : core.Project().GetTopLevelPlacements()) {
    if (auto* system = dynamic_cast<Cls_QsOutPlacement*>(top)) {
      ++systems;
      EXPECT_FALSE(system->HasError()) << system->GetErrorText();
    } else {
      ++unconnected;
      EXPECT_EQ(top->GetErrorNumber(), 10042);
    }
  }
  EXPECT_EQ(systems, 10u);
  EXPECT_EQ(unconnected, 10000u - designed);
}

}  // namespace
