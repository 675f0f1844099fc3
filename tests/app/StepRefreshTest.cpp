// A user action, an undo and a redo check only the systems the step touched again. The project
// must then stand exactly as a check of every system would leave it: each action of a table is
// done on a design of several systems, and the check results of every placement (error, model,
// capacities, piping lengths) and the database contents are compared with those a full
// recalculation gives, after the action, after its undo and after its redo.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "app/EditHistory.h"
#include "app/QRNSolvoMain.h"
#include "catalogue/PipingTables.h"
#include "design/MixedDesign.h"
#include "design/ProgramEnvironment.h"
#include "design/model/ProgramFactory.h"
#include "design/model/QsIndPlacement.h"
#include "design/model/QsOutPlacement.h"
#include "design/model/QsPipingNodes.h"
#include "design/model/QsProject.h"
#include "design/model/QsRooms.h"
#include "design/piping/PlacementNodes.h"
#include "design/piping/SystemPiping.h"
#include "design/safety/RoomSafety.h"
#include "design/selection/ProjectSystemCopy.h"
#include "design/selection/Recalculation.h"
#include "i18n/MessageButtons.h"
#include "objectstore/BaseFactory.h"
#include "objectstore/DbEngine.h"
#include "platform/MemoryStream.h"

namespace {

// The first line in which two listings differ, for a short failure message.
std::string FirstDifference(const std::string& a, const std::string& b) {
  std::size_t start = 0;
  while (start < a.size() && start < b.size()) {
    const std::size_t endA = a.find('\n', start);
    const std::size_t endB = b.find('\n', start);
    const std::string lineA = a.substr(start, endA - start);
    const std::string lineB = b.substr(start, endB - start);
    if (lineA != lineB) return "\n  " + lineA + "\n  " + lineB;
    if (endA == std::string::npos || endB == std::string::npos) break;
    start = endA + 1;
  }
  return a == b ? std::string() : "\n  (one listing ends early)";
}

#define EXPECT_SAME(a, b)                                           \
  do {                                                              \
    const std::string first = (a);                                  \
    const std::string second = (b);                                 \
    EXPECT_TRUE(first == second) << FirstDifference(first, second); \
  } while (false)

std::string Number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.9g", value);
  return text;
}

class StepRefresh : public ::testing::Test {
 public:
  void SetUp() override {
    ASSERT_TRUE(programtest::Connected());
    programtest::Ui().ClearShown();
    ASSERT_EQ(core.StartUp({}), TStartUpResult::kRunning);
  }

  // A new project holding four systems of five units and two units connected nowhere, checked
  // in full; the history starts after it.
  void BuildDesign() {
    core.SetModified(false);
    core.NewProject();
    for (const auto& refrigerant : core.Refrigerants()) {
      if (refrigerant->Name() == "R410A") {
        core.Project().ChangeRefrigerant(refrigerant.get(), core.OutdoorUnits());
      }
    }
    ASSERT_TRUE(BuildMixedDesign(core.Project(), core.OutdoorUnits(), {4, 5}));
    for (const char* name : {"free 1", "free 2"}) {
      Cls_QsIndPlacement* unit = core.Project().AddIndoorPlacement();
      unit->SetName(name);
      unit->Post();
    }
    core.RecalculateProject();
    core.History().Attach(core.Factory().Engine(CTFactory::kProject));
  }

  // What a check leaves on every placement, in record order.
  std::string CheckResults() {
    std::vector<std::tuple<int, int, std::string>> lines;
    for (const auto& p : core.Project().GetPlacements()) {
      int charset = 0;
      std::string text;
      p->GetDisplayText(charset, text);
      std::string line = text + " seq=" + std::to_string(p->GetSeqNr());
      if (const Cls_QsDevicePlacement* parent = p->GetParent()) {
        line += " under=" + std::to_string(parent->TableId()) + ":" +
                std::to_string(parent->RecordId());
      }
      line += " error=" + std::to_string(p->GetErrorLevel()) + "/" + p->GetErrorText();
      if (auto* unit = dynamic_cast<Cls_QsIndPlacement*>(p.get())) {
        line += " factors=" + Number(unit->CoolPipingFactor()) + "/" +
                Number(unit->HeatPipingFactor()) + " lengths=" + Number(unit->ActualLength()) +
                "/" + Number(unit->EquivalentLength()) + "/" + Number(unit->EffectiveLength());
      }
      if (auto* system = dynamic_cast<Cls_QsOutPlacement*>(p.get())) {
        // By record: the store lists a system's nodes in the order their references were
        // written, which an undo changes (the tree itself does not change).
        std::vector<std::string> nodes;
        for (Cls_QsPipingNode* node : GetPipingNodes(*system)) {
          nodes.push_back(std::to_string(node->TableId()) + ":" + std::to_string(node->RecordId()) +
                          "=" + Number(node->GetBranchLength()));
        }
        std::sort(nodes.begin(), nodes.end());
        for (const std::string& node : nodes) line += " node " + node;
      }
      lines.emplace_back(p->TableId(), p->RecordId(), line);
    }
    std::sort(lines.begin(), lines.end());
    std::string all;
    for (const auto& [table, record, line] : lines) {
      all += std::to_string(table) + ":" + std::to_string(record) + " " + line + "\n";
    }
    return all;
  }

  // Every record of the project database.
  std::string Contents() {
    CTDbEngine* engine = core.Factory().Engine(CTFactory::kProject);
    CTMemoryStream stream;
    for (int table = 0; table < 400; ++table) engine->ExportTable(stream, table);
    return stream.Text();
  }

  // The check results after every system is checked again (as derived data: no step).
  std::string FullCheckResults() {
    {
      const CTDerivedWrites derived(core.Factory());
      RecalculateAll(core.Project(), core.OutdoorUnits());
    }
    return CheckResults();
  }

  std::vector<Cls_QsOutPlacement*> Systems() {
    std::vector<Cls_QsOutPlacement*> systems;
    for (Cls_QsDevicePlacement* top : core.Project().GetTopLevelPlacements()) {
      if (auto* system = dynamic_cast<Cls_QsOutPlacement*>(top)) systems.push_back(system);
    }
    // In record order: the design leaves every system at sequence number 0.
    std::sort(systems.begin(), systems.end(),
              [](auto* a, auto* b) { return a->RecordId() < b->RecordId(); });
    return systems;
  }
  Cls_QsIndPlacement* UnitOf(Cls_QsOutPlacement& system, std::size_t index) {
    std::vector<Cls_QsIndPlacement*> units;
    for (Cls_QsIndPlacement* unit : core.Project().GetIndoorPlacements()) {
      if (unit->GetOutdoorSystem() == &system) units.push_back(unit);
    }
    return units.at(index);
  }
  Cls_QsIndPlacement* FreeUnit() {
    for (Cls_QsIndPlacement* unit : core.Project().GetIndoorPlacements()) {
      if (!unit->GetParent()) return unit;
    }
    return nullptr;
  }

  CTQRNSolvoMainImpl core;
};

TEST_F(StepRefresh, ChecksOnlyWhatAStepTouchedAndEndsAsAFullCheck) {
  struct Case {
    const char* name;
    bool everything;  // whether the step is followed as a change of everything
    std::function<void(StepRefresh&)> action;
  };
  const std::vector<Case> cases = {
      {"rename a connected unit", false,
       [](StepRefresh& t) {
         Cls_QsIndPlacement* unit = t.UnitOf(*t.Systems()[1], 2);
         unit->SetName("renamed");
         unit->Post();
       }},
      {"raise a unit's load", false,
       [](StepRefresh& t) {
         Cls_QsIndPlacement* unit = t.UnitOf(*t.Systems()[0], 0);
         unit->SetCoolCapReqTotal(unit->GetCoolCapReqTotal() * 3);
         unit->SetCoolCapReqSensible(unit->GetCoolCapReqSensible() * 3);
         unit->Post();
       }},
      {"move a unit to another system", false,
       [](StepRefresh& t) {
         Cls_QsOutPlacement* target = t.Systems()[3];
         Cls_QsIndPlacement* unit = t.UnitOf(*t.Systems()[2], 1);
         Disconnect(*unit);
         ConnectPlacement(*target, unit, target, nullptr);
       }},
      {"disconnect a unit", false,
       [](StepRefresh& t) { Disconnect(*t.UnitOf(*t.Systems()[1], 4)); }},
      {"connect a free unit", false,
       [](StepRefresh& t) {
         Cls_QsOutPlacement* system = t.Systems()[1];
         ConnectPlacement(*system, t.FreeUnit(), system, nullptr);
       }},
      {"delete a connected unit", false,
       [](StepRefresh& t) {
         ASSERT_TRUE(DeletePlacementNode(t.core.Project(), *t.UnitOf(*t.Systems()[3], 0)));
       }},
      {"delete a system", false,
       [](StepRefresh& t) {
         programtest::Ui().ScriptButton(kBtnYes);
         ASSERT_TRUE(DeletePlacementNode(t.core.Project(), *t.Systems()[2]));
       }},
      {"copy a system", false,
       [](StepRefresh& t) {
         CopySystem(t.core.Project(), *t.Systems()[0], "copy of", t.core.OutdoorUnits());
       }},
      {"enter a branch length", false,
       [](StepRefresh& t) {
         Cls_QsPipingNode* node = GetPipingNodes(*t.Systems()[1]).back();
         node->SetBranchLength(node->GetBranchLength() + 35);
         node->Post();
       }},
      {"name the project", false,
       [](StepRefresh& t) { t.core.EditProjectIdentity(TQsControl::kProjectName, "Office"); }},
      {"change the refrigerant", true,
       [](StepRefresh& t) {
         for (const auto& refrigerant : t.core.Refrigerants()) {
           if (refrigerant->Name() != "R410A") {
             t.core.Project().ChangeRefrigerant(refrigerant.get(), t.core.OutdoorUnits());
             return;
           }
         }
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BuildDesign();
    const std::string beforeContents = Contents();
    const std::string before = CheckResults();
    EXPECT_SAME(before, FullCheckResults());
    {
      const CTUserAction action(core.History(), c.name);
      c.action(*this);
      core.RecalculateProject();
    }
    EXPECT_EQ(core.LastStepChange().everything, c.everything);
    const std::string done = CheckResults();
    const std::string doneContents = Contents();
    EXPECT_NE(done + doneContents, before + beforeContents);
    EXPECT_SAME(done, FullCheckResults());
    EXPECT_SAME(Contents(), doneContents);

    ASSERT_TRUE(core.Undo());
    EXPECT_SAME(Contents(), beforeContents);
    EXPECT_SAME(CheckResults(), before);
    EXPECT_SAME(FullCheckResults(), before);
    EXPECT_FALSE(core.IsModified());

    ASSERT_TRUE(core.Redo());
    EXPECT_SAME(Contents(), doneContents);
    EXPECT_SAME(CheckResults(), done);
    EXPECT_SAME(FullCheckResults(), done);
    EXPECT_TRUE(core.IsModified());
  }
}

// Fifty random actions of the kinds above, each checked against a full check when done, then
// all undone and redone with the check results and the contents of every state compared.
TEST_F(StepRefresh, AMixedSequenceStaysAsAFullCheckLeavesIt) {
  BuildDesign();
  std::mt19937 random(29);
  const auto pick = [&random](std::size_t count) {
    return static_cast<std::size_t>(random() % count);
  };
  const auto connectedUnit = [&]() -> Cls_QsIndPlacement* {
    std::vector<Cls_QsIndPlacement*> units;
    for (Cls_QsIndPlacement* unit : core.Project().GetIndoorPlacements()) {
      if (unit->GetParent()) units.push_back(unit);
    }
    return units.empty() ? nullptr : units[pick(units.size())];
  };
  std::vector<std::string> checks = {CheckResults()};
  std::vector<std::string> contents = {Contents()};
  for (int i = 0; i < 50; ++i) {
    const int kind = static_cast<int>(pick(8));
    SCOPED_TRACE("action " + std::to_string(i) + " of kind " + std::to_string(kind));
    {
      const CTUserAction action(core.History(), "action " + std::to_string(i));
      const std::vector<Cls_QsOutPlacement*> systems = Systems();
      Cls_QsOutPlacement* system = systems[pick(systems.size())];
      Cls_QsIndPlacement* unit = connectedUnit();
      switch (kind) {
        case 0:
          if (unit) {
            unit->SetName("N" + std::to_string(i));
            unit->Post();
          }
          break;
        case 1:
          if (unit) {
            unit->SetCoolCapReqTotal(1.5 + static_cast<double>(pick(60)) / 10);
            unit->Post();
          }
          break;
        case 2:
          if (unit) {
            Disconnect(*unit);
            ConnectPlacement(*system, unit, system, nullptr);
          }
          break;
        case 3:
          if (unit) Disconnect(*unit);
          break;
        case 4:
          if (Cls_QsIndPlacement* free = FreeUnit())
            ConnectPlacement(*system, free, system, nullptr);
          break;
        case 5:
          if (unit) DeletePlacementNode(core.Project(), *unit);
          break;
        case 6: {
          Cls_QsPipingNode* node = GetPipingNodes(*system).back();
          node->SetBranchLength(static_cast<double>(5 + pick(40)));
          node->Post();
          break;
        }
        default:
          core.EditProjectIdentity(TQsControl::kProjectName, "P" + std::to_string(i));
      }
      core.RecalculateProject();
    }
    const std::string done = CheckResults();
    EXPECT_SAME(done, FullCheckResults());
    if (contents.back() == Contents()) continue;  // nothing changed: no step
    checks.push_back(done);
    contents.push_back(Contents());
  }
  ASSERT_GT(checks.size(), 30u);
  for (std::size_t i = checks.size() - 1; i > 0; --i) {
    SCOPED_TRACE("undo to state " + std::to_string(i - 1));
    ASSERT_TRUE(core.Undo());
    EXPECT_SAME(Contents(), contents[i - 1]);
    EXPECT_SAME(CheckResults(), checks[i - 1]);
  }
  EXPECT_FALSE(core.Undo());
  for (std::size_t i = 1; i < checks.size(); ++i) {
    SCOPED_TRACE("redo to state " + std::to_string(i));
    ASSERT_TRUE(core.Redo());
    EXPECT_SAME(Contents(), contents[i]);
    EXPECT_SAME(CheckResults(), checks[i]);
  }
  EXPECT_SAME(FullCheckResults(), checks.back());
}

// A room served by units of two systems: a step that raises one system's charge until the room
// fails warns the units of both, and the change names the system that was not checked again
// too, so that the views show its unit's new warning.
TEST_F(StepRefresh, ARoomSharedBySystemsAnnouncesBoth) {
  BuildDesign();
  const std::vector<Cls_QsOutPlacement*> systems = Systems();
  // Units of the two heat-pump systems, which carry no warning of their own.
  Cls_QsIndPlacement* first = UnitOf(*systems[1], 0);
  Cls_QsIndPlacement* second = UnitOf(*systems[3], 0);
  Cls_QsRoom room(0, &core.Factory());
  room.SetName("shared");
  room.SetVolume(1000);
  room.SetProject(&core.Project());
  room.Insert();
  for (Cls_QsIndPlacement* unit : {first, second}) {
    Cls_QsRoomUnit link(0, &core.Factory());
    link.SetRoom(&room);
    link.SetPlacement(unit);
    link.Insert();
  }
  // The room just holds the larger of the two charges.
  RecalculateAll(core.Project(), core.OutdoorUnits());
  const LTRoomSafetyReport report = EvaluateRoomSafety(core.Project());
  ASSERT_EQ(report.rows.size(), 1u);
  const LTRoomSafetyRow& row = report.rows.front();
  ASSERT_EQ(row.verdict, TRoomVerdict::kPass);
  const double charge = row.circuits[row.governing].charge;
  room.SetVolume(charge / report.limits.practicalLimit * 1.01);
  room.Post();
  RecalculateAll(core.Project(), core.OutdoorUnits());
  core.History().Attach(core.Factory().Engine(CTFactory::kProject));
  ASSERT_FALSE(first->HasWarning() || first->HasError());
  ASSERT_FALSE(second->HasWarning() || second->HasError());

  Cls_QsOutPlacement* governing = nullptr;
  for (Cls_QsOutPlacement* system : {systems[1], systems[3]}) {
    if (system->Name() == row.circuits[row.governing].system) governing = system;
  }
  ASSERT_NE(governing, nullptr);
  Cls_QsOutPlacement* other = governing == systems[1] ? systems[3] : systems[1];
  {
    const CTUserAction action(core.History(), "longer piping");
    governing->SetPipingLength(governing->GetPipingLength() + 60);
    governing->Post();
    core.RecalculateProject();
  }
  EXPECT_TRUE(first->HasWarning());
  EXPECT_TRUE(second->HasWarning());
  const LTDesignChange change = core.LastStepChange();
  ASSERT_FALSE(change.everything);
  EXPECT_TRUE(change.Touches({governing->TableId(), governing->RecordId()}));
  EXPECT_TRUE(change.Touches({other->TableId(), other->RecordId()}));
  EXPECT_FALSE(change.Touches({systems[0]->TableId(), systems[0]->RecordId()}));
  const std::string done = CheckResults();
  EXPECT_SAME(done, FullCheckResults());

  // Undone, both warnings go, and the undo names both systems to the views as well.
  ASSERT_TRUE(core.Undo());
  const std::vector<Cls_QsIndPlacement*> units = core.Project().GetIndoorPlacements();
  for (Cls_QsIndPlacement* unit : units) EXPECT_FALSE(IsRoomSafetyMessage(unit->GetErrorNumber()));
  EXPECT_SAME(CheckResults(), FullCheckResults());
}

// The change a step announces names the systems it touched, before and after: a unit moved
// between systems touches both, and undoing it touches the same two.
TEST_F(StepRefresh, TheChangeNamesTheSystemsOnBothSides) {
  BuildDesign();
  Cls_QsOutPlacement* from = Systems()[0];
  Cls_QsOutPlacement* to = Systems()[2];
  const LTRecordRef fromRef{from->TableId(), from->RecordId()};
  const LTRecordRef toRef{to->TableId(), to->RecordId()};
  {
    const CTUserAction action(core.History(), "move");
    Cls_QsIndPlacement* unit = UnitOf(*from, 0);
    Disconnect(*unit);
    ConnectPlacement(*to, unit, to, nullptr);
    core.RecalculateProject();
  }
  const LTDesignChange change = core.LastStepChange();
  ASSERT_FALSE(change.everything);
  EXPECT_EQ(change.tops.size(), 2u);
  EXPECT_TRUE(change.Touches(fromRef));
  EXPECT_TRUE(change.Touches(toRef));
  EXPECT_FALSE(change.Touches({Systems()[1]->TableId(), Systems()[1]->RecordId()}));

  // The untouched systems keep their objects through the undo; the touched ones are read anew.
  Cls_QsOutPlacement* untouched = Systems()[1];
  ASSERT_TRUE(core.Undo());
  EXPECT_EQ(Systems()[1], untouched);
  EXPECT_EQ(core.Project().FindTopLevelPlacement(fromRef)->RecordId(), fromRef.recordId);
}

}  // namespace
