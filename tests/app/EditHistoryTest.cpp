// Undo and redo of user actions through the application core: each action done, undone and
// redone, with the project database's contents compared byte for byte, the steps' names, the
// modified mark following the history, and a long sequence of mixed actions undone to the start.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "app/EditHistory.h"
#include "app/QRNSolvoMain.h"
#include "design/ProgramEnvironment.h"
#include "design/model/ProgramFactory.h"
#include "design/model/QsIndPlacement.h"
#include "design/model/QsOutPlacement.h"
#include "design/model/QsProject.h"
#include "design/piping/PlacementNodes.h"
#include "design/piping/SystemPiping.h"
#include "i18n/ProgramLanguage.h"
#include "i18n/TextId.h"
#include "objectstore/DbEngine.h"
#include "platform/MemoryStream.h"
#include "support/TestSupport.h"

namespace {

class EditHistory : public ::testing::Test {
 public:
  void SetUp() override {
    ASSERT_TRUE(programtest::Connected());
    programtest::Ui().ClearShown();
    ASSERT_EQ(core.StartUp({}), TStartUpResult::kRunning);
  }

  // Every record of the project database as the engine shows it now, table by table.
  std::string Contents() {
    CTDbEngine* engine = core.Factory().Engine(CTFactory::kProject);
    CTMemoryStream stream;
    for (int table = 0; table < 400; ++table) engine->ExportTable(stream, table);
    return stream.Text();
  }

  // Does one action under its name, as a command does: the project checked again within it.
  template <class Body>
  void Act(const std::string& name, Body&& body) {
    core.BeginCommand(name);
    body();
    core.EndCommand(true);
  }

  Cls_QsIndPlacement* AddUnit(const std::string& name) {
    Cls_QsIndPlacement* unit = nullptr;
    Act("add " + name, [&] {
      unit = core.Project().AddIndoorPlacement();
      unit->SetName(name);
      unit->Post();
    });
    return unit;
  }

  CTQRNSolvoMainImpl core;
};

TEST_F(EditHistory, EachActionIsUndoneAndRedoneExactly) {
  struct Case {
    const char* name;
    std::function<void(EditHistory&)> action;
  };
  const std::vector<Case> cases = {
      {"identity",
       [](EditHistory& t) {
         t.Act("name", [&] { t.core.EditProjectIdentity(TQsControl::kProjectName, "Офис"); });
       }},
      {"add unit", [](EditHistory& t) { t.AddUnit("1.01"); }},
      {"add system",
       [](EditHistory& t) {
         t.Act("add system", [&] { t.core.Project().AddOutdoorPlacement(); });
       }},
      {"connect",
       [](EditHistory& t) {
         Cls_QsIndPlacement* unit = t.core.Project().AddIndoorPlacement();
         Cls_QsOutPlacement* system = t.core.Project().AddOutdoorPlacement();
         t.core.History().Attach(t.core.Factory().Engine(CTFactory::kProject));
         t.Act("connect", [&] { ConnectPlacement(*system, unit, system, nullptr); });
       }},
      {"delete unit",
       [](EditHistory& t) {
         Cls_QsIndPlacement* unit = t.core.Project().AddIndoorPlacement();
         t.core.History().Attach(t.core.Factory().Engine(CTFactory::kProject));
         t.Act("delete", [&] { DeletePlacementNode(t.core.Project(), *unit); });
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    core.SetModified(false);  // no question about saving
    core.NewProject();
    c.action(*this);
    // The set-up of a case (outside an action) is committed; only the action is a step.
    EXPECT_TRUE(core.History().CanUndo());
    const std::string done = Contents();
    core.Undo();
    const std::string undone = Contents();

    EXPECT_NE(undone, done);
    EXPECT_FALSE(core.History().CanUndo());
    ASSERT_TRUE(core.History().CanRedo());
    core.Redo();
    EXPECT_EQ(Contents(), done);
    core.Undo();
    EXPECT_EQ(Contents(), undone);
  }
}

TEST_F(EditHistory, NamesTheStepsAndTheModifiedMarkFollows) {
  core.NewProject();
  EXPECT_FALSE(core.IsModified());
  AddUnit("1.01");
  AddUnit("1.02");
  EXPECT_TRUE(core.IsModified());
  EXPECT_EQ(core.History().UndoName(), "add 1.02");
  // An action that changes nothing is no step.
  Act("nothing", [] {});
  EXPECT_EQ(core.History().UndoName(), "add 1.02");

  core.Undo();
  EXPECT_EQ(core.History().UndoName(), "add 1.01");
  EXPECT_EQ(core.History().RedoName(), "add 1.02");
  core.Undo();
  EXPECT_FALSE(core.IsModified());  // back at the state the project was created in
  core.Redo();
  EXPECT_TRUE(core.IsModified());
  // A new action ends the steps undone.
  AddUnit("1.03");
  EXPECT_FALSE(core.History().CanRedo());
  EXPECT_EQ(core.History().UndoName(), "add 1.03");
  // A change outside an action folds the history: nothing can be undone into a wrong state.
  core.Project().AddIndoorPlacement();
  EXPECT_FALSE(core.History().CanUndo());
  // Opening or creating a project starts a new history.
  AddUnit("1.04");
  core.SetModified(false);  // no question about saving
  core.NewProject();
  EXPECT_FALSE(core.History().CanUndo());
}

// A step named by a verb of the table of texts reads in the language chosen since it was taken;
// the subject is the user's text and stays.
TEST_F(EditHistory, StepNamesFollowTheLanguage) {
  core.NewProject();
  {
    const CTUserAction action(core.History(), LTActionName(TTextId::kActionDelete, "1.03"));
    core.Project().AddIndoorPlacement();
  }
  EXPECT_EQ(core.History().UndoName(), testsupport::Ansi("удалить 1.03"));
  {
    const CTScopedProgramLanguage english(kLanguageEnglish);
    EXPECT_EQ(core.History().UndoName(), "delete 1.03");
    core.Undo();
    EXPECT_EQ(core.History().RedoName(), "delete 1.03");
  }
  EXPECT_EQ(core.History().RedoName(), testsupport::Ansi("удалить 1.03"));
}

// A cancelled action (a dialog cancelled after it changed the project) takes back what it did
// and leaves no step, neither to undo nor to redo; the steps before it stay.
TEST_F(EditHistory, ACancelledActionLeavesNoTrace) {
  core.NewProject();
  AddUnit("1.01");
  const std::string before = Contents();
  {
    CTUserAction action(core.History(), "dialog");
    Cls_QsIndPlacement* unit = core.Project().AddIndoorPlacement();
    unit->SetName("2.01");
    unit->Post();
    core.Project().AddOutdoorPlacement();
    EXPECT_TRUE(core.CancelCommand());
  }
  EXPECT_EQ(Contents(), before);
  ASSERT_EQ(core.Project().GetIndoorPlacements().size(), 1u);
  EXPECT_FALSE(core.History().CanRedo());
  EXPECT_EQ(core.History().UndoName(), "add 1.01");
  // An action that changed nothing has nothing to take back.
  {
    CTUserAction action(core.History(), "nothing");
    EXPECT_FALSE(core.CancelCommand());
  }
  EXPECT_EQ(core.History().UndoName(), "add 1.01");
}

TEST_F(EditHistory, SavingKeepsTheHistory) {
  testsupport::TempDir dir;
  core.SetModified(false);
  core.NewProject();
  AddUnit("A");
  ASSERT_TRUE(core.SaveProjectTo(dir.File("a.qrn")));
  EXPECT_FALSE(core.IsModified());
  EXPECT_EQ(core.History().UndoName(), "add A");

  core.Undo();
  EXPECT_TRUE(core.Project().GetIndoorPlacements().empty());
  EXPECT_TRUE(core.IsModified());
  core.Redo();
  EXPECT_FALSE(core.IsModified());  // back at the saved step
  AddUnit("B");
  EXPECT_TRUE(core.IsModified());

  // The file holds the state it was saved in, and reads back to it.
  core.SetModified(false);
  ASSERT_TRUE(core.LoadProject(dir.File("a.qrn"), false));
  ASSERT_EQ(core.Project().GetIndoorPlacements().size(), 1u);
  EXPECT_EQ(core.Project().GetIndoorPlacements().front()->Name(), "A");
  EXPECT_FALSE(core.History().CanUndo());
}

TEST_F(EditHistory, AMixedSequenceUndoesToItsStart) {
  core.NewProject();
  std::vector<std::string> states = {Contents()};
  std::mt19937 random(7);
  std::vector<Cls_QsIndPlacement*> units;
  for (int i = 0; i < 50; ++i) {
    switch (random() % 4) {
      case 0:
        units.push_back(AddUnit("U" + std::to_string(i)));
        break;
      case 1:
        Act("name",
            [&] { core.EditProjectIdentity(TQsControl::kProjectName, "P" + std::to_string(i)); });
        break;
      case 2:
        Act("system", [&] { core.Project().AddOutdoorPlacement(); });
        break;
      default:
        Act("rename", [&] {
          Cls_QsIndPlacement* unit = core.Project().AddIndoorPlacement();
          unit->SetName("R" + std::to_string(i));
          unit->Post();
        });
    }
    states.push_back(Contents());
  }
  for (int i = 50; i > 0; --i) {
    ASSERT_TRUE(core.Undo()) << i;
    ASSERT_EQ(Contents(), states[i - 1]) << i;
  }
  EXPECT_FALSE(core.Undo());
  for (int i = 1; i <= 50; ++i) {
    ASSERT_TRUE(core.Redo()) << i;
    ASSERT_EQ(Contents(), states[i]) << i;
  }
}

}  // namespace
