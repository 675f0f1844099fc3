// Every user edit is a command: done, undone and redone with the project database compared byte
// for byte, announced to the front end once, and its change description holding every system
// whose check results or records really changed. Dialogs that write while they are open and
// are cancelled leave the database byte-equal, no step and the redo steps. A change outside a
// command of a project that takes commands only is refused in the tests. No window is involved:
// the command line's core makes the same undoable edits.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/QRNSolvoMain.h"
#include "catalogue/PipingTables.h"
#include "commands/Command.h"
#include "commands/IndoorCommands.h"
#include "commands/PlacementCommands.h"
#include "commands/PlanCommands.h"
#include "commands/ProjectCommands.h"
#include "commands/RoomCommands.h"
#include "design/MixedDesign.h"
#include "design/ProgramEnvironment.h"
#include "design/model/ProgramFactory.h"
#include "design/model/QsBSBPlacement.h"
#include "design/model/QsHeaderPlacement.h"
#include "design/model/QsIndPlacement.h"
#include "design/model/QsIndVariantPlacements.h"
#include "design/model/QsOutPlacement.h"
#include "design/model/QsPipingNodes.h"
#include "design/model/QsProject.h"
#include "design/model/QsRooms.h"
#include "design/piping/PlacementNodes.h"
#include "design/piping/SystemPiping.h"
#include "design/plans/PlanMeasure.h"
#include "forms/AdapterDialog.h"
#include "forms/BSBoxDialog.h"
#include "forms/BranchLengthDialog.h"
#include "forms/FloorPlansTab.h"
#include "forms/IndoorDialog.h"
#include "forms/ListSplice.h"
#include "forms/OutdoorDialog.h"
#include "forms/PipingTab.h"
#include "forms/RoomDialog.h"
#include "forms/RoomsList.h"
#include "forms/VentilationDialog.h"
#include "i18n/MessageButtons.h"
#include "i18n/MessageCatalog.h"
#include "objectstore/DbEngine.h"
#include "objectstore/DbException.h"
#include "objectstore/MemDbEngine.h"
#include "platform/MemoryStream.h"
#include "support/TestSupport.h"

namespace {

using testsupport::Ansi;

// A front end that records what the core hands it.
class LTRecordingFrontEnd : public CTFrontEnd {
 public:
  // Keeps every announced change in the order it arrives. A command must add exactly one entry,
  // and an undo and a redo each add another, which is why the command table expects three after
  // undo and redo.
  void ShowChange(const LTDesignChange& change) override { changes.push_back(change); }
  // Counts the calls and drops the images. The command table expects exactly one more call per
  // command, so recomputing the tab states twice in a step shows up here.
  void SetTabImages(const std::array<int, kTabCount>&) override { ++tabStates; }
  std::vector<LTDesignChange> changes;
  int tabStates = 0;
};

// Each test starts from a fresh core. Outside changes are strict, the recording front end is
// attached, and the design is built as one command before the history is attached. Helpers read
// systems and units anew from the project, because an undo may replace the placement objects a
// test held.
class CommandTable : public ::testing::Test {
 public:
  void SetUp() override {
    ASSERT_TRUE(programtest::Connected());
    // This is set before the design is built and before any test edit.
    // AChangeOutsideACommandIsRefused depends on a Post outside a command being refused with
    // CTDbException.
    CTMemDbEngine::SetStrictOutsideChanges(true);
    // Clears whatever an earlier test left shown, so messages read later come only from this test.
    programtest::Ui().ClearShown();
    // The front end is attached before StartUp so that start-up hands go to the recorder too.
    // BuildDesign clears the recorded changes afterwards.
    core.SetFrontEnd(&frontEnd);
    // With no arguments the core must end up running. The ASSERT stops the test here otherwise.
    ASSERT_EQ(core.StartUp({}), TStartUpResult::kRunning);
    BuildDesign();
  }
  void TearDown() override {
    // The modified flag is cleared before the front end is detached, so the core is left with no
    // unsaved state at teardown.
    core.SetModified(false);
    // After this the core holds no pointer to the recorder.
    core.SetFrontEnd(nullptr);
  }

  // Two heat-pump systems of four units, a free unit and a room with a unit; made as one
  // command, and the history starts after it, every change of the project a command's.
  void BuildDesign() {
    // The whole design is one command. Its announcement is thrown away at the end of this method,
    // so every test starts with no recorded changes.
    core.BeginCommand("design");
    // Only a refrigerant named R410A is chosen. If the core offers none by that name, the project
    // keeps the refrigerant it had.
    for (const auto& refrigerant : core.Refrigerants()) {
      if (refrigerant->Name() == "R410A") {
        core.Project().ChangeRefrigerant(refrigerant.get(), core.OutdoorUnits());
      }
    }
    ASSERT_TRUE(BuildMixedDesign(core.Project(), core.OutdoorUnits(), {2, 4}));
    // The unit gets no parent, and it is posted while the design's command is still open. FreeUnit
    // and the drop cases rely on it.
    Cls_QsIndPlacement* free = core.Project().AddIndoorPlacement();
    free->SetName("free");
    free->Post();
    core.EndCommand(true);
    // From here on every change of the project must come through a command.
    core.SetCommandsOnly(true);
    // The history is attached only after the design's command has ended, so that command is no
    // undo step. NestedCommandsAreOneStep relies on this: after one undo, nothing is left to undo.
    core.History().Attach(core.Factory().Engine(CTFactory::kProject), true);
    // Drops the design's announcement so each test counts only its own.
    frontEnd.changes.clear();
  }

  // Exports each table id from 0 to 399, in order, into one text. Tests compare these strings byte
  // for byte before an edit, after it, and after undo and redo.
  std::string Contents() {
    CTDbEngine* engine = core.Factory().Engine(CTFactory::kProject);
    CTMemoryStream stream;
    for (int table = 0; table < 400; ++table) engine->ExportTable(stream, table);
    return stream.Text();
  }

  // What the check leaves on the placements below each top-level placement, with their
  // records: the part of the project each top of a change description stands for.
  std::map<std::uint64_t, std::string> ResultsByTop() {
    // Lines are grouped by the record key of their top-level ancestor. Each line starts with its
    // own key, so sorting a group puts it in key order whatever order the placements were read in.
    std::map<std::uint64_t, std::vector<std::string>> lines;
    for (const auto& p : core.Project().GetPlacements()) {
      int charset = 0;
      std::string text;
      // GetDisplayText fills both values, but only the text goes into the line.
      p->GetDisplayText(charset, text);
      // The line joins what the check leaves (error text and sequence number) with the placement's
      // identity (record id, shown text and name). A change to any of them makes its top compare
      // unequal.
      std::string line = std::to_string(p->RecordId()) + " " + text + " " + p->Name() +
                         " error=" + p->GetErrorText() + " seq=" + std::to_string(p->GetSeqNr());
      // The parent's key is added so that moving a unit under another placement changes the line
      // even when everything else is equal.
      if (const Cls_QsDevicePlacement* parent = p->GetParent()) {
        line += " under=" + std::to_string(RecordKeyOf(*parent));
      }
      // Only systems get node lengths. They are sorted as strings, so a change in node order alone
      // leaves the line equal, while a changed branch length does not.
      if (auto* system = dynamic_cast<Cls_QsOutPlacement*>(p.get())) {
        std::vector<std::string> nodes;
        for (Cls_QsPipingNode* node : GetPipingNodes(*system)) {
          nodes.push_back(std::to_string(node->GetBranchLength()));
        }
        std::sort(nodes.begin(), nodes.end());
        for (const std::string& node : nodes) line += " node=" + node;
      }
      lines[RecordKeyOf(*p->GetTopAncestor())].push_back(std::to_string(RecordKeyOf(*p)) + " " +
                                                         line);
    }
    // In record order: an undo reads placements anew, in another order.
    std::map<std::uint64_t, std::string> tops;
    for (auto& [top, group] : lines) {
      std::sort(group.begin(), group.end());
      for (const std::string& line : group) tops[top] += line + "\n";
    }
    return tops;
  }

  // Systems are sorted by record id, so Systems()[0] and Systems()[1] name the same systems before
  // and after an undo rereads the placements in another order.
  std::vector<Cls_QsOutPlacement*> Systems() {
    std::vector<Cls_QsOutPlacement*> systems;
    for (Cls_QsDevicePlacement* top : core.Project().GetTopLevelPlacements()) {
      if (auto* system = dynamic_cast<Cls_QsOutPlacement*>(top)) systems.push_back(system);
    }
    std::sort(systems.begin(), systems.end(),
              [](auto* a, auto* b) { return a->RecordId() < b->RecordId(); });
    return systems;
  }
  // Returns the index-th indoor placement of that system, in the project's order. at() throws
  // std::out_of_range when the system has fewer units.
  Cls_QsIndPlacement* UnitOf(Cls_QsOutPlacement& system, std::size_t index) {
    std::vector<Cls_QsIndPlacement*> units;
    for (Cls_QsIndPlacement* unit : core.Project().GetIndoorPlacements()) {
      if (unit->GetOutdoorSystem() == &system) units.push_back(unit);
    }
    return units.at(index);
  }
  // Returns the first unit with no parent, or nullptr when every unit has one.
  Cls_QsIndPlacement* FreeUnit() {
    for (Cls_QsIndPlacement* unit : core.Project().GetIndoorPlacements()) {
      if (!unit->GetParent()) return unit;
    }
    return nullptr;
  }
  // Clears the modified flag, then starts a new project and builds the design again, so every case
  // begins from the same contents.
  void BuildDesignAgain() {
    core.SetModified(false);
    core.NewProject();
    BuildDesign();
  }
  // A step the history can take again: an edit undone.
  void MakeRedoStep() {
    // The client name is edited and the edit undone. This leaves the contents as they were and
    // exactly one step to redo. AnEditThatChangesNothingKeepsTheRedoSteps redoes it and reads
    // "redo me" back.
    EditIdentityText(core, TQsControl::kClientName, "redo me");
    ASSERT_TRUE(core.Undo());
    ASSERT_TRUE(core.History().CanRedo());
    // The edit's and the undo's announcements are cleared, so a case counts only its own.
    frontEnd.changes.clear();
  }

  // Declared before core, so the recorder is destroyed after the core that points to it.
  LTRecordingFrontEnd frontEnd;
  CTQRNSolvoMainImpl core;
  // Written by the BS box case's prepare step and read by its command. It carries the box across
  // the MakeRedoStep that runs between the two.
  LTRecordRef boxRecord;
};

// Each case runs on a freshly built design. The command must change the contents, be announced
// once with the tab states computed once, and name every top whose results changed. Its undo must
// restore the bytes and results exactly, and its redo must restore the state after the command.
TEST_F(CommandTable, EveryCommandIsOneStepUndoneAndRedoneExactlyAndSaysWhatChanged) {
  struct Case {
    const char* name;
    std::function<void(CommandTable&)> command;
  };
  const std::vector<Case> cases = {
      {"identity",
       [](CommandTable& t) { EditIdentityText(t.core, TQsControl::kProjectName, "Офис"); }},
      {"refrigerant",
       [](CommandTable& t) {
         for (std::size_t i = 0; i < t.core.Refrigerants().size(); ++i) {
           // Takes the first refrigerant not named R410A, so the project's refrigerant really
           // changes. If only R410A were offered, the case would change nothing and fail on the
           // contents check.
           if (t.core.Refrigerants()[i]->Name() != "R410A") {
             ChooseRefrigerant(t.core, i);
             return;
           }
         }
       }},
      {"add units",
       [](CommandTable& t) {
         // Two units, each needing 3.5 of total cooling, are made and posted inside the callback
         // AddIndoorUnits runs within its command.
         AddIndoorUnits(t.core, [&](const std::vector<Cls_QsIndPlacement*>&) {
           for (int i = 0; i < 2; ++i) {
             Cls_QsIndPlacement* unit = t.core.Project().AddIndoorPlacement();
             unit->SetCoolCapReqTotal(3.5);
             unit->Post();
           }
         });
       }},
      {"edit a connected unit",
       [](CommandTable& t) {
         Cls_QsIndPlacement* unit = t.UnitOf(*t.Systems()[0], 1);
         // The callback returns true to confirm. The cancelled-dialog test returns false from the
         // same kind of callback and expects no trace.
         EditIndoorUnits(t.core, {unit}, [](const std::vector<Cls_QsIndPlacement*>& units) {
           units[0]->SetCoolCapReqTotal(units[0]->GetCoolCapReqTotal() + 2);
           units[0]->Post();
           return true;
         });
       }},
      {"delete a connected unit",
       [](CommandTable& t) {
         // Scripts the Yes answer for the question the deletion asks, so the deletion goes ahead
         // without a window.
         programtest::Ui().ScriptButton(kBtnYes);
         DeleteIndoorUnits(t.core, {t.UnitOf(*t.Systems()[1], 0)});
       }},
      {"move a unit in the list",
       [](CommandTable& t) {
         const auto units = t.core.Project().GetIndoorPlacements();
         // Moves the last unit before the first, a real change of order. The no-change test moves
         // a unit before itself.
         MoveIndoorUnit(t.core, *units.back(), *units.front());
       }},
      {"add a system",
       [](CommandTable& t) {
         AddSystem(t.core, [](Cls_QsDevicePlacement& system) {
           system.SetName("New");
           system.Post();
           return true;
         });
       }},
      {"edit a system",
       [](CommandTable& t) {
         Cls_QsOutPlacement* system = t.Systems()[0];
         EditPlacement(t.core, *system, [](Cls_QsDevicePlacement& edited) {
           auto& s = static_cast<Cls_QsOutPlacement&>(edited);
           // Adds 30 to the system's piping length, so the check has new results to write for that
           // system's top.
           s.SetPipingLength(s.GetPipingLength() + 30);
           s.Post();
           return true;
         });
       }},
      {"drop the free unit onto a system",
       [](CommandTable& t) { DropOnto(t.core, *t.FreeUnit(), *t.Systems()[0]); }},
      {"drop a unit onto another system",
       [](CommandTable& t) { DropOnto(t.core, *t.UnitOf(*t.Systems()[0], 0), *t.Systems()[1]); }},
      {"move a system before another",
       [](CommandTable& t) { DropOnto(t.core, *t.Systems()[1], *t.Systems()[0]); }},
      {"copy a system", [](CommandTable& t) { CopyOutdoorSystem(t.core, *t.Systems()[1]); }},
      {"delete a system",
       [](CommandTable& t) {
         programtest::Ui().ScriptButton(kBtnYes);
         DeletePlacement(t.core, *t.Systems()[0]);
       }},
      {"add a room",
       [](CommandTable& t) {
         AddRoom(t.core, [&](Cls_QsRoom*) {
           CTRoomDialog dialog(t.core.Project(), nullptr);
           dialog.SetName("Hall");
           // Returns the new room's id only when the dialog accepts; 0 means nothing was added, as
           // in the room case of the cancelled-dialog test.
           return dialog.Accept() ? dialog.RoomId() : 0;
         });
       }},
      {"add a floor",
       [](CommandTable& t) {
         AddFloor(t.core, {"1", 0, 3.5, 0.5, false});
       }},
      {"choose the safety standards",
       [](CommandTable& t) {
         // Chooses the first offered standard that differs from the project's current one, so the
         // project really changes.
         for (const std::string& standard : SafetyStandardChoices(t.core.Project())) {
           if (standard != ProjectSafetyStandard(t.core.Project())) {
             ChooseSafetyStandard(t.core, standard);
             return;
           }
         }
       }},
      {"lengths entered by hand, one branch length",
       [](CommandTable& t) {
         // The piping tab's command inside another: one step.
         CTCommand outer(t.core, EditName(TTextId::kActionEnterLength));
         Cls_QsOutPlacement* system = t.Systems()[1];
         // The lock is posted inside the outer command, so it joins the same undo step as the
         // entered length.
         system->SetLocked(true);
         system->Post();
         // The tab's dialog callback sets 17.5 and returns whatever Accept returns, as a confirmed
         // window would.
         CTPipingTab tab(t.core, {}, [](Cls_QsPipingNode& node) {
           CTBranchLengthDialog dialog(node, 200);
           dialog.Length().SetValue(17.5);
           return dialog.Accept();
         });
         tab.Fill(system);
         for (Cls_QsPipingNode* node : GetPipingNodes(*system)) {
           // Skips the root and enters a length for the first other node. The return leaves the
           // lambda, which ends the outer command.
           if (!node->IsRoot()) {
             tab.EnterLength(*node);
             return;
           }
         }
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    core.SetModified(false);
    BuildDesignAgain();
    const std::string before = Contents();
    const auto topsBefore = ResultsByTop();
    // The tab-state count before the command; exactly one more is expected afterwards.
    const int tabStates = frontEnd.tabStates;
    c.command(*this);
    const std::string after = Contents();
    // Every case must change something, otherwise the undo and redo checks would compare equal
    // trivially.
    ASSERT_NE(after, before);
    // One step, shown once, the tab states computed once.
    ASSERT_EQ(frontEnd.changes.size(), 1u);
    EXPECT_EQ(frontEnd.tabStates, tabStates + 1);
    ASSERT_TRUE(core.History().CanUndo());
    EXPECT_FALSE(core.History().UndoName().empty());
    // Every top whose results or placements changed is named (or the whole project is).
    const LTDesignChange& change = frontEnd.changes.front();
    // Only a new refrigerant refits every placement; the other edits name what they touched.
    if (std::string(c.name) != "refrigerant") {
      EXPECT_FALSE(change.everything);
    }
    const auto topsAfter = ResultsByTop();
    std::set<std::uint64_t> keys;
    for (const auto& [key, results] : topsBefore) keys.insert(key);
    for (const auto& [key, results] : topsAfter) keys.insert(key);
    for (const std::uint64_t key : keys) {
      const auto b = topsBefore.find(key);
      const auto a = topsAfter.find(key);
      // A top counts as changed when it exists only before (deleted), only after (added), or with
      // different text. For example, deleting system 0 removes its key after the command, so the
      // change must touch it.
      const bool changed = b == topsBefore.end() || a == topsAfter.end() || b->second != a->second;
      if (!changed) continue;
      // The key holds the table id in its high 32 bits and the record id in its low 32. Key
      // 0x0000000500000007 gives table 5, record 7.
      const LTRecordRef top{static_cast<int>(key >> 32), static_cast<int>(key & 0xFFFFFFFFu)};
      EXPECT_TRUE(change.Touches(top)) << "not announced: " << top.tableId << ":" << top.recordId;
    }
    // Undone: the database as before, byte for byte; redone: as after.
    ASSERT_TRUE(core.Undo());
    // Bytes and results are both compared. The results catch differences in objects the undo
    // reread that the exported tables alone would not show.
    EXPECT_EQ(Contents(), before);
    EXPECT_EQ(ResultsByTop(), topsBefore);
    ASSERT_TRUE(core.Redo());
    EXPECT_EQ(Contents(), after);
    EXPECT_EQ(ResultsByTop(), topsAfter);
    // The command, the undo and the redo each announce once, so three changes in all.
    EXPECT_EQ(frontEnd.changes.size(), 3u);
  }
}

// Laying a system out on the floors is one step per edit; the edit that places the last end of
// its pipes measures the system in the same step, announces it, and undoes byte for byte.
TEST_F(CommandTable, PlanEditsAreOneStepEachAndTheLastPlacementMeasuresTheSystem) {
  const int ground = AddFloor(core, {"1", 0, 3.5, 0.5, false});
  const int roof = AddFloor(core, {"Roof", 3.5, 0, 0, true});
  ASSERT_TRUE(ground && roof);
  // AddFloor returns a nonzero id on success and 0 on refusal. "ROOF" is refused because "Roof"
  // already exists and names compare without case.
  EXPECT_EQ(AddFloor(core, {"ROOF", 7, 0, 0, true}), 0);  // names are one whatever their case
  // The system is read anew after every edit: a command may replace the placements' objects.
  const auto system = [this]() -> Cls_QsOutPlacement& { return *Systems()[0]; };
  const auto lengths = [&] {
    std::vector<double> values;
    for (Cls_QsPipingNode* node : GetPipingNodes(system()))
      values.push_back(node->GetBranchLength());
    return values;
  };
  std::vector<LTRecordRef> elements;
  // Each element is the node's placement when it has one, otherwise the node itself. These are the
  // things the plan places on floors.
  for (Cls_QsPipingNode* node : GetPipingNodes(system())) {
    const CTDbObject& element = node->GetPlacement()
                                    ? static_cast<const CTDbObject&>(*node->GetPlacement())
                                    : static_cast<const CTDbObject&>(*node);
    elements.push_back({element.TableId(), element.RecordId()});
  }
  // More than two elements are needed, so one goes on the roof and at least one on the ground
  // before the last end.
  ASSERT_GT(elements.size(), 2u);
  const std::vector<double> estimated = lengths();
  // Places all elements but the last: the first on the roof, the rest on the ground at (2i, i).
  // For example, element 2 goes to (4, 2).
  for (std::size_t i = 0; i + 1 < elements.size(); ++i) {
    const int floor = i == 0 ? roof : ground;
    ASSERT_TRUE(PlaceOnFloor(core, elements[i], floor, 2.0 * i, 1.0 * i));
  }
  // While an end is still unplaced, the system is not locked.
  EXPECT_FALSE(system().GetLocked());
  // The contents before the last placement. Undoing the length entry, the route and this placement
  // must return to exactly this.
  const std::string contents = Contents();
  frontEnd.changes.clear();
  // Placing the last end at (30, -4) is one step. It announces the system, locks it, and gives
  // lengths that differ from the estimated ones.
  ASSERT_TRUE(PlaceOnFloor(core, elements.back(), ground, 30, -4));
  ASSERT_EQ(frontEnd.changes.size(), 1u);
  EXPECT_TRUE(frontEnd.changes.front().Touches({system().TableId(), system().RecordId()}));
  EXPECT_TRUE(system().GetLocked());
  EXPECT_NE(lengths(), estimated);
  // A route is an edit of its own and measures again.
  Cls_QsPipingNode* last = GetPipingNodes(system()).back();
  // A route through one point, (30, 20) on the ground, is a second step of its own.
  ASSERT_TRUE(SetPipeRoute(core, {last->TableId(), last->RecordId()}, {{ground, 30, 20}}));
  // The branch-length dialog says the length comes from the plan; typed by hand, it is kept
  // over the plan and the dialog says so.
  const LTRecordRef lastRef{last->TableId(), last->RecordId()};
  // Finds the node by record id, since an edit may replace the node objects. It falls back to the
  // last node.
  const auto nodeOf = [&]() -> Cls_QsPipingNode& {
    for (Cls_QsPipingNode* node : GetPipingNodes(system())) {
      if (node->RecordId() == lastRef.recordId) return *node;
    }
    return *GetPipingNodes(system()).back();
  };
  // Before anything is typed, the dialog's source text, in the program's code page, says the
  // length comes from the plan.
  EXPECT_NE(CTBranchLengthDialog(nodeOf(), 200).SourceText().find(Ansi("с плана")),
            std::string::npos);
  CTPipingTab tab(core, {}, [](Cls_QsPipingNode& node) {
    CTBranchLengthDialog dialog(node, 200);
    dialog.Length().SetValue(17.5);
    // The dialog's text is set to the length as the window would show it, so Accept treats the
    // length as typed.
    dialog.SetText(dialog.Length().Text());  // typed as the window would show it
    return dialog.Accept();
  });
  tab.Fill(&system());
  tab.EnterLength(nodeOf());
  // The typed 17.5 is both the branch length and the typed length, and it is kept over the plan.
  EXPECT_EQ(nodeOf().GetBranchLength(), 17.5);
  EXPECT_EQ(TypedPipeLength(nodeOf()), 17.5);
  EXPECT_NE(CTBranchLengthDialog(nodeOf(), 200).SourceText().find(Ansi("вручную")),
            std::string::npos);
  // Three undos take back, in turn, the typed length, the route and the last placement.
  ASSERT_TRUE(core.Undo());
  ASSERT_TRUE(core.Undo());
  ASSERT_TRUE(core.Undo());
  EXPECT_EQ(Contents(), contents);
  // With the last placement undone, the system is unlocked again.
  EXPECT_FALSE(system().GetLocked());
}

// The floor-plans tab's logic: devices dropped onto the shown floor, moved and taken off, each
// through a command, the lists read anew after every edit and undo.
TEST_F(CommandTable, TheFloorPlansTabPlacesMovesAndTakesOffThroughCommands) {
  CTFloorPlansTab tab(core);
  tab.Fill();
  // No floors exist yet, so the first Drop is refused.
  EXPECT_TRUE(tab.Floors().empty());
  ASSERT_FALSE(tab.Unplaced().empty());
  EXPECT_FALSE(tab.Drop(tab.Unplaced().front().element, 1, 1));  // no floor to drop onto
  const int ground = AddFloor(core, {"1", 0, 3.5, 0.5, false});
  tab.Fill();
  // After the floor is added, Fill shows that new floor.
  ASSERT_EQ(tab.ShownFloor(), ground);
  const std::size_t unplaced = tab.Unplaced().size();
  const LTRecordRef unit = tab.Unplaced().front().element;
  ASSERT_TRUE(tab.Drop(unit, 5, 6));
  EXPECT_EQ(tab.Unplaced().size(), unplaced - 1);
  ASSERT_EQ(tab.Placed().size(), 1u);
  EXPECT_EQ(tab.Placed().front().element, unit);
  EXPECT_EQ(tab.Placed().front().x, 5);
  // Dropping an already placed unit again moves it instead of placing it twice.
  ASSERT_TRUE(tab.Drop(unit, 7, 6));
  EXPECT_EQ(tab.Placed().front().x, 7);
  ASSERT_TRUE(core.Undo());
  // Lists are read anew only by Fill, so it is called after the undo. The undo puts the unit back
  // at x = 5.
  tab.Fill();
  ASSERT_EQ(tab.Placed().size(), 1u);
  EXPECT_EQ(tab.Placed().front().x, 5);
  // Taking the unit off returns it to the unplaced list, at the count it started with.
  ASSERT_TRUE(tab.TakeOff(unit));
  EXPECT_TRUE(tab.Placed().empty());
  EXPECT_EQ(tab.Unplaced().size(), unplaced);
}

// Each case runs on a fresh design. Its optional prepare step runs in its own command before the
// redo step is made. Each dialog writes while it is open and is then cancelled: the contents, undo
// name and redo step must stay, and no command may be left open.
TEST_F(CommandTable, ACancelledDialogLeavesNoTraceAndKeepsTheRedoSteps) {
  struct Case {
    const char* name;
    // Every case is expected to report no change.
    std::function<bool(CommandTable&)> command;  // whether the command reports a change
    std::function<void(CommandTable&)> prepare = {};
  };
  // An option dialog that ticks the first option the placement may take and has not.
  const TOptionDialog tick = [](LTOptionChoice& choice) {
    for (Cls_DeviceOption* option : choice.allowed) {
      if (std::find(choice.chosen.begin(), choice.chosen.end(), option) == choice.chosen.end()) {
        choice.chosen.push_back(option);
        return true;
      }
    }
    return false;
  };
  const std::vector<Case> cases = {
      {"indoor dialog after its options",
       [&](CommandTable& t) {
         Cls_QsIndPlacement* unit = t.UnitOf(*t.Systems()[0], 0);
         // The callback renames the unit and ticks an option while the dialog is open, then
         // returns false as a cancel.
         return EditIndoorUnits(t.core, {unit}, [&](const std::vector<Cls_QsIndPlacement*>& units) {
           CTIndoorDialog dialog(t.core.Project(), *units[0], false);
           dialog.SetName("renamed before the options");
           dialog.EditPlacementOptions(tick);
           return false;
         });
       }},
      {"outdoor dialog after a drop and its options",
       [&](CommandTable& t) {
         Cls_QsOutPlacement* system = t.Systems()[0];
         return EditPlacement(t.core, *system, [&](Cls_QsDevicePlacement&) {
           CTOutdoorDialog dialog(t.core.Project(), t.core.OutdoorUnits(), *system, false);
           // Drops the free unit onto the system inside the dialog, when one exists, before the
           // options are edited.
           if (Cls_QsIndPlacement* free = t.FreeUnit()) {
             dialog.Drop(CTOutdoorDialog::DragSource::kAvailableList, {free}, system);
           }
           dialog.EditPlacementOptions(tick);
           return false;
         });
       }},
      {"a new system's dialog",
       [&](CommandTable& t) {
         // AddSystem's result is compared with nullptr. A cancelled new-system dialog must leave
         // no added system.
         return AddSystem(t.core, [&](Cls_QsDevicePlacement& added) {
                  auto& system = static_cast<Cls_QsOutPlacement&>(added);
                  CTOutdoorDialog dialog(t.core.Project(), t.core.OutdoorUnits(), system, false);
                  if (Cls_QsIndPlacement* free = t.FreeUnit()) {
                    dialog.Drop(CTOutdoorDialog::DragSource::kAvailableList, {free}, &system);
                  }
                  return false;
                }) != nullptr;
       }},
      {"ventilation dialog",
       [&](CommandTable& t) {
         // Expects the AEX placement made by this case's prepare step to be the last indoor
         // placement.
         auto* unit =
             dynamic_cast<Cls_QsAEXPlacement*>(t.core.Project().GetIndoorPlacements().back());
         return EditIndoorUnits(t.core, {unit}, [&](const std::vector<Cls_QsIndPlacement*>&) {
           CTVentilationDialog dialog(t.core.Project(), *unit, false);
           dialog.SetName("renamed");
           dialog.EditPlacementOptions(tick);
           return false;
         });
       },
       [](CommandTable& t) {
         // The command ends when made goes out of scope at the end of the lambda, so the fixture
         // is one step of its own.
         CTCommand made(t.core, "fixture");
         t.core.Project().AddAEXPlacement();
       }},
      {"adapter dialog",
       [&](CommandTable& t) {
         auto* unit =
             dynamic_cast<Cls_QsHXB415Placement*>(t.core.Project().GetIndoorPlacements().back());
         return EditIndoorUnits(t.core, {unit}, [&](const std::vector<Cls_QsIndPlacement*>&) {
           CTAdapterDialog dialog(t.core.Project(), *unit, false);
           dialog.SetName("renamed");
           return false;
         });
       },
       [](CommandTable& t) {
         CTCommand made(t.core, "fixture");
         t.core.Project().AddAdapterPlacement();
       }},
      {"BS box dialog",
       [&](CommandTable& t) {
         // The box is found again through the record the prepare step kept, because the design was
         // rebuilt and commands ran since.
         auto* box = t.core.Project().FindPlacement(t.boxRecord);
         return EditPlacement(t.core, *box, [&](Cls_QsDevicePlacement& edited) {
           CTBSBoxDialog dialog(t.core.Project(), static_cast<Cls_QsBSBPlacement&>(edited), false);
           dialog.SetName("renamed");
           dialog.EditPlacementOptions(tick);
           return false;
         });
       },
       [](CommandTable& t) {
         CTCommand made(t.core, "fixture");
         Cls_QsOutPlacement* system = t.Systems()[0];
         system->SetFamily(0);
         system->Post();
         // The box is made in the same command as the family change. Its record is kept in
         // boxRecord for the command step.
         Cls_QsDevicePlacement* box =
             AddBSBoxPlacement(t.core.Project(), *system, *system, nullptr);
         t.boxRecord = {box->TableId(), box->RecordId()};
       }},
      {"room dialog",
       [&](CommandTable& t) {
         return AddRoom(t.core, [&](Cls_QsRoom*) {
                  CTRoomDialog dialog(t.core.Project(), nullptr);
                  dialog.SetName("Hall");
                  // Returning 0 means no room was made, so AddRoom returns 0 as well.
                  return 0;
                }) != 0;
       }},
      {"branch length",
       [&](CommandTable& t) {
         Cls_QsOutPlacement* system = t.Systems()[1];
         CTPipingTab tab(t.core, {}, [](Cls_QsPipingNode& node) {
           CTBranchLengthDialog dialog(node, 200);
           dialog.Length().SetValue(23);
           // Sets 23 and then cancels, so no length may be stored.
           return false;
         });
         tab.Fill(system);
         tab.EnterLength(*GetPipingNodes(*system).back());
         return false;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    core.SetModified(false);
    BuildDesignAgain();
    if (c.prepare) c.prepare(*this);
    MakeRedoStep();
    const std::string before = Contents();
    const std::string undoName = core.History().UndoName();
    const std::string redoName = core.History().RedoName();
    // The command must report no change and leave everything as it was; the checks below compare
    // before and after.
    EXPECT_FALSE(c.command(*this));
    EXPECT_EQ(Contents(), before);
    EXPECT_EQ(core.History().UndoName(), undoName);
    EXPECT_TRUE(core.History().CanRedo());
    EXPECT_EQ(core.History().RedoName(), redoName);
    // A cancelled dialog must not leave a command open.
    EXPECT_FALSE(core.InCommand());
  }
}

// Edits that change nothing must make no step, announce nothing and keep the redo step.
TEST_F(CommandTable, AnEditThatChangesNothingKeepsTheRedoSteps) {
  MakeRedoStep();
  const std::string before = Contents();
  // The name as it stands, a unit moved before itself, a dialog confirmed without an edit.
  EditIdentityText(core, TQsControl::kProjectName, core.Project().Name());
  const auto units = core.Project().GetIndoorPlacements();
  MoveIndoorUnit(core, *units.front(), *units.front());
  // The dialog is confirmed without any edit.
  EditPlacement(core, *Systems()[0], [](Cls_QsDevicePlacement&) { return true; });
  // An add dialog closed without adding: the unit it was filling in is made and deleted again.
  AddIndoorUnits(core, [&](const std::vector<Cls_QsIndPlacement*>&) {
    Cls_QsIndPlacement* pending = core.Project().AddIndoorPlacement();
    // owned takes the pending unit out of the project's cache. It destroys the object when the
    // lambda returns, after Delete has removed its record.
    std::unique_ptr<Cls_QsDevicePlacement> owned = core.Project().RemoveFromPlacementCache(pending);
    pending->Delete();
  });
  EXPECT_EQ(Contents(), before);
  EXPECT_TRUE(core.History().CanRedo());
  EXPECT_TRUE(frontEnd.changes.empty());
  // The redo step survived, so redoing brings back the client name MakeRedoStep set.
  ASSERT_TRUE(core.Redo());
  EXPECT_EQ(core.Project().GetClientName(), "redo me");
}

TEST_F(CommandTable, AChangeOutsideACommandIsRefused) {
  const std::string before = Contents();
  Cls_QsIndPlacement* unit = FreeUnit();
  // Setting the name alone is accepted. Only the Post that writes it throws, and the contents stay
  // as they were.
  unit->SetName("outside");
  EXPECT_THROW(unit->Post(), CTDbException);
  EXPECT_EQ(Contents(), before);
  // In a command it is fine.
  {
    // The command ends at the closing brace, which makes the same Post an undoable step.
    CTCommand command(core, "rename");
    unit->Post();
  }
  // FreeUnit is read anew and still finds the renamed unit.
  EXPECT_EQ(FreeUnit()->Name(), "outside");
  EXPECT_TRUE(core.History().CanUndo());
}

// New systems and copies keep their place in the tree however the project is read again.
// Units dropped where they may not go are refused with the message that says why, by the
// tree's drop and by the outdoor dialog's alike: a header takes no more units than it has
// outlets (10045); a unit that takes no part in the model choice goes onto its system only
// (10085).
TEST_F(CommandTable, DropsOntoAFullHeaderOrOffTheSystemAreRefusedAlike) {
  Cls_QsOutPlacement* system = Systems()[0];
  Cls_QsHeaderPlacement* header = nullptr;
  Cls_QsIndPlacement* spare = nullptr;
  Cls_QsAEXPlacement* ventilation = nullptr;
  // Header, units and AEX placement are made in one command.
  core.BeginCommand("setup");
  // The header is made with the argument 1, the same text the expected message 10045 is filled
  // with.
  header = AddHeaderPlacement(core.Project(), *system, *system, nullptr, 1);
  Cls_QsIndPlacement* on = core.Project().AddIndoorPlacement();
  on->SetName("on the header");
  on->Post();
  // Connecting one unit to the header is what makes the spare unit's drop onto it a refusal.
  ConnectPlacement(*system, on, header, nullptr);
  spare = core.Project().AddIndoorPlacement();
  spare->SetName("spare");
  spare->Post();
  ventilation = core.Project().AddAEXPlacement();
  ventilation->Post();
  core.EndCommand(true);
  const LTRecordRef headerRef{header->TableId(), header->RecordId()};
  // Clears the shown messages, expects the drop to fail, and returns the texts of the messages it
  // showed.
  const auto refusals = [&](const std::function<bool()>& drop) {
    programtest::Ui().ClearShown();
    EXPECT_FALSE(drop());
    std::vector<std::string> texts;
    for (const auto& shown : programtest::Ui().Shown()) texts.push_back(shown.text);
    return texts;
  };
  const std::vector<std::string> headerFull{TBaseMsg::GetText(10045, {"1"})};
  const std::vector<std::string> systemOnly{TBaseMsg::GetText(10085, {})};
  const auto placement = [&](const LTRecordRef& ref) { return core.Project().FindPlacement(ref); };
  const auto unit = [&](const char* name) -> Cls_QsIndPlacement* {
    for (Cls_QsIndPlacement* u : core.Project().GetIndoorPlacements()) {
      if (u->Name() == name) return u;
    }
    return nullptr;
  };
  // The spare unit onto the full header is refused with the header message only.
  EXPECT_EQ(refusals([&] { return DropOnto(core, *unit("spare"), *placement(headerRef)); }),
            headerFull);
  Cls_QsIndPlacement* aex = core.Project().GetIndoorPlacements().back();
  ASSERT_FALSE(aex->TakesPartInModelChoice());
  // The AEX placement takes no part in the model choice. Only the system-only message is shown,
  // not the full-header one.
  EXPECT_EQ(refusals([&] { return DropOnto(core, *aex, *placement(headerRef)); }), systemOnly);
  // The outdoor dialog's drops must show the same messages as the tree's drops.
  CTOutdoorDialog dialog(core.Project(), core.OutdoorUnits(), *Systems()[0], false);
  EXPECT_EQ(refusals([&] {
              return dialog.Drop(CTOutdoorDialog::DragSource::kAvailableList, {unit("spare")},
                                 placement(headerRef));
            }),
            headerFull);
  EXPECT_EQ(refusals([&] {
              return dialog.Drop(CTOutdoorDialog::DragSource::kAvailableList, {aex},
                                 placement(headerRef));
            }),
            systemOnly);
}

TEST_F(CommandTable, NewSystemsAndCopiesKeepTheirPlaces) {
  const auto named = [](const char* name) {
    return [name](Cls_QsDevicePlacement& system) {
      system.SetName(name);
      system.Post();
      return true;
    };
  };
  // The design's first system is the source for the copy.
  Cls_QsOutPlacement* first = Systems()[0];
  AddSystem(core, named("new A"));
  AddSystem(core, named("new B"));
  ASSERT_NE(CopyOutdoorSystem(core, *first), nullptr);
  const auto order = [&] {
    std::vector<std::string> names;
    for (Cls_QsDevicePlacement* top : core.Project().GetTopLevelPlacements()) {
      if (dynamic_cast<Cls_QsOutPlacement*>(top)) names.push_back(top->Name());
    }
    return names;
  };
  const std::vector<std::string> shown = order();
  // Five systems: the design's two, the copy, and the two new ones, in this order: source, copy,
  // the design's second system, new A, new B.
  ASSERT_EQ(shown.size(), 5u);
  EXPECT_EQ(shown[3], "new A");
  EXPECT_EQ(shown[4], "new B");
  // The copy sits right after its source, and its name contains the source's name.
  EXPECT_NE(shown[1].find(shown[0]), std::string::npos);  // the copy follows its source
  // Read again from the store (an undo and a redo), the order stays.
  ASSERT_TRUE(core.Undo());
  ASSERT_TRUE(core.Redo());
  // Dropping the cache makes the next read come from the store, so the order is checked against
  // stored data.
  core.Project().DropPlacementCache();
  EXPECT_EQ(order(), shown);
}

TEST_F(CommandTable, NestedCommandsAreOneStep) {
  {
    // Inner commands nest in this one. Nothing is announced until it ends, and then once.
    CTCommand outer(core, EditName(TTextId::kActionEditUnits));
    EditIdentityText(core, TQsControl::kProjectName, "A");
    DropOnto(core, *FreeUnit(), *Systems()[0]);
    EXPECT_TRUE(frontEnd.changes.empty());
  }
  ASSERT_EQ(frontEnd.changes.size(), 1u);
  ASSERT_TRUE(core.Undo());
  // One undo takes back both edits, and no step is left, since the history began after the design.
  EXPECT_FALSE(core.History().CanUndo());
  EXPECT_NE(FreeUnit(), nullptr);
  // The design never named the project, so after the undo the name is empty again.
  EXPECT_EQ(core.Project().Name(), "");
}

}  // namespace
