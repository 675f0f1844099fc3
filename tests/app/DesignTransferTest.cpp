// The desktop program's import and export of JSON designs through the application core: an
// exported project imports as the same design, and a design that the reader or the catalogue
// refuses changes nothing in the open project while every error line is shown.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/QRNSolvoMain.h"
#include "design/MixedDesign.h"
#include "design/ProgramEnvironment.h"
#include "design/model/QsProject.h"
#include "i18n/MessageButtons.h"
#include "i18n/MessageCatalog.h"
#include "platform/CodePage.h"
#include "platform/SettingsStore.h"
#include "preferences/Preferences.h"
#include "support/TestSupport.h"

namespace {

class DesignTransfer : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(programtest::Connected());
    ASSERT_EQ(core.StartUp({}), TStartUpResult::kRunning);
    // Three systems of six units: heat recovery with BS boxes and heat pump, selected.
    ASSERT_TRUE(BuildMixedDesign(core.Project(), core.OutdoorUnits(), {3, 6}));
    core.RecalculateProject();
    ASSERT_TRUE(core.SaveProjectTo(projectFile));
    programtest::Ui().ClearShown();
  }

  // The open project as a design (the export's text), written to a file of its own.
  std::string Exported(const std::string& name) {
    const std::string file = dir.File(name);
    EXPECT_TRUE(core.ExportDesignTo(file));
    return testsupport::ReadFile(file);
  }

  std::string ProjectFileName() { return core.Factory().Database(CTFactory::kProject).fileName; }

  testsupport::TempDir dir;
  CTSettingsStore settings{dir.File("user.txt"), dir.File("machine.txt")};
  CTScopedProcessSettings scopedSettings{settings};
  CTPreferences preferences;
  CTScopedPreferences scoped{preferences};
  CTQRNSolvoMainImpl core;
  std::string projectFile = dir.File("mixed.qrn");
};

TEST_F(DesignTransfer, AnExportedProjectImportsAsTheSameDesign) {
  const std::string first = Exported("first.json");
  ASSERT_FALSE(first.empty());
  EXPECT_TRUE(programtest::Ui().Shown().empty()) << "the export warned";
  const std::size_t placements = core.Project().GetPlacements().size();

  ASSERT_TRUE(core.ImportDesignFrom(dir.File("first.json")));
  // A new project, not saved anywhere yet.
  EXPECT_TRUE(core.IsModified());
  EXPECT_EQ(ProjectFileName(), "");
  EXPECT_EQ(core.Project().GetPlacements().size(), placements);
  EXPECT_EQ(Exported("second.json"), first);
}

struct RefusedDesign {
  const char* name;
  const char* text;
  bool built;                      // refused by the catalogue, after the save question
  std::vector<std::string> lines;  // every one must be shown
};

// Refused by the reader (nothing built) and by the catalogue (built, then undone): either way
// the open project stays as it was, with its file name and modified flag.
TEST_F(DesignTransfer, ARefusedDesignChangesNothingAndShowsEveryErrorLine) {
  const RefusedDesign cases[] = {
      {"syntax", "{\"version\": 1,", false, {"design: "}},
      {"keys",
       R"({"version": 1, "colour": "red", "project": {"name": 5}})",
       false,
       {"colour: unknown key", "project.name: "}},
      {"catalogue",
       R"({"indoor_units": [{"name": "A", "model": "QXX-999"}],
           "systems": [{"name": "S", "series": "QOH", "connections": ["A"]}]})",
       true,
       {"indoor_units[0].model: "}},
  };
  core.Project().AddOutdoorPlacement();  // a change not saved yet
  ASSERT_TRUE(core.IsModified());
  const std::string before = Exported("before.json");
  const std::size_t placements = core.Project().GetPlacements().size();
  for (const RefusedDesign& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string file = dir.File(std::string(c.name) + ".json");
    testsupport::WriteFile(file, c.text);
    programtest::Ui().ClearShown();
    // A design the reader refuses asks nothing. One that only the catalogue refuses is built
    // after the save question, which the user answers No; the project stays modified all the
    // same.
    if (c.built) programtest::Ui().ScriptButton(kBtnNo);
    EXPECT_FALSE(core.ImportDesignFrom(file));
    EXPECT_TRUE(programtest::Ui().ScriptUsed());
    const auto& shown = programtest::Ui().Shown();
    ASSERT_EQ(shown.size(), c.built ? 2u : 1u);
    const std::string& message = shown.back().text;
    EXPECT_EQ(message.rfind(TBaseMsg::GetText(10122, {Cp1251FromUtf8(file), ""}), 0), 0u)
        << Utf8FromCp1251(message);
    for (const std::string& line : c.lines) {
      EXPECT_NE(message.find(Cp1251FromUtf8(line)), std::string::npos)
          << line << " in " << Utf8FromCp1251(message);
    }
    EXPECT_TRUE(core.IsModified());
    EXPECT_EQ(ProjectFileName(), projectFile);
    EXPECT_EQ(core.Project().GetPlacements().size(), placements);
    programtest::Ui().ClearShown();
    EXPECT_EQ(Exported(std::string(c.name) + "-after.json"), before);
  }
}

TEST_F(DesignTransfer, CancellingTheSaveQuestionImportsNothing) {
  const std::string design = Exported("design.json");
  core.Project().AddOutdoorPlacement();
  const std::size_t placements = core.Project().GetPlacements().size();
  programtest::Ui().ClearShown();
  programtest::Ui().ScriptButton(kBtnCancel);
  EXPECT_FALSE(core.ImportDesignFrom(dir.File("design.json")));
  ASSERT_EQ(programtest::Ui().Shown().size(), 1u);  // the save question alone
  EXPECT_EQ(core.Project().GetPlacements().size(), placements);
  EXPECT_TRUE(core.IsModified());
}

TEST_F(DesignTransfer, AnExportThatCannotBeWrittenSaysSo) {
  const std::string file = dir.File("no-such-folder/design.json");
  EXPECT_FALSE(core.ExportDesignTo(file));
  ASSERT_EQ(programtest::Ui().Shown().size(), 1u);
  EXPECT_EQ(programtest::Ui().Shown()[0].text,
            TBaseMsg::GetText(-3, {file}) + "\n(No such file or directory)");
}

}  // namespace
