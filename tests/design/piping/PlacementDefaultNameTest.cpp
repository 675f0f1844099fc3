#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "design/DesignStore.h"
#include "design/model/QsBSBPlacement.h"
#include "design/model/QsDevicePlacement.h"
#include "design/model/QsIndPlacement.h"
#include "design/model/QsIndVariantPlacements.h"
#include "design/model/QsOutPlacement.h"
#include "design/model/QsProject.h"
#include "design/piping/PlacementNodes.h"
#include "design/piping/SystemPiping.h"
#include "objectstore/DbObject.h"

namespace {

// The default name read the slow way: the names of every stored placement numbered with the
// placement (all indoor-side kinds together), the placement itself left out.
std::string ScannedDefaultName(Cls_QsDevicePlacement& placement) {
  const bool indoor = placement.Table().DescendsFrom(Cls_QsIndPlacement::kTableId);
  std::vector<std::string> names;
  for (const auto& other :
       CTDbObject::AllObjects(indoor ? Cls_QsIndPlacement::kTableId : placement.TableId(), indoor,
                              &placement.Factory())) {
    if (other->RecordId() == placement.RecordId() && other->TableId() == placement.TableId()) {
      continue;
    }
    names.push_back(other->Name());
  }
  std::string prefix;
  placement.GetNamePrefix(prefix);
  return NextDefaultName(prefix, names);
}

// One step of a scenario. Adding: action is the kind ("out", "ind", "aex", "axd", "adapter",
// "box"), label names the new placement for later steps, text is the name it must get, and on
// (for boxes and indoor units) the placement it is connected below. "rename": the labelled
// placement is given the name text. "delete": the project deletes it with its checks.
// "erase": the store alone deletes its record, so that the store's cascade deletes what is
// connected below it. "prefix": new indoor-side placements are named with the prefix text.
// "reopen": the project is saved and loaded again into the same store.
struct LTNameStep {
  std::string action;
  std::string label = {};
  std::string text = {};
  std::string on = {};
};

struct LTNameScenario {
  std::string title;
  std::vector<LTNameStep> steps;
};

class LTNameScenarioRun {
 public:
  void Run(const LTNameScenario& scenario) {
    for (std::size_t i = 0; i < scenario.steps.size(); ++i) {
      SCOPED_TRACE(scenario.title + ", step " + std::to_string(i + 1));
      Do(scenario.steps[i]);
      // Whatever the step did, a new placement of any kind would be named as the scan says.
      for (const auto& [label, placement] : placements_) {
        std::string name;
        placement->MakeDefaultName(name);
        EXPECT_EQ(name, ScannedDefaultName(*placement)) << label;
      }
    }
  }

 private:
  void Do(const LTNameStep& step) {
    Cls_QsProject& project = *d_.project;
    Cls_QsDevicePlacement* added = nullptr;
    Cls_QsDevicePlacement* on = step.on.empty() ? nullptr : placements_.at(step.on);
    if (step.action == "out") {
      added = project.AddOutdoorPlacement();
    } else if (step.action == "ind") {
      added = project.AddIndoorPlacement();
    } else if (step.action == "aex") {
      added = project.AddAEXPlacement();
    } else if (step.action == "axd") {
      added = project.AddAXDPlacement();
    } else if (step.action == "adapter") {
      added = project.AddAdapterPlacement();
    } else if (step.action == "box") {
      added = AddBSBoxPlacement(project, SystemOf(*on), *on, nullptr);
    } else if (step.action == "rename") {
      Cls_QsDevicePlacement& placement = *placements_.at(step.label);
      placement.SetName(step.text);
      placement.Post();
    } else if (step.action == "delete") {
      ASSERT_TRUE(DeletePlacementNode(project, *placements_.at(step.label)));
      placements_.erase(step.label);
    } else if (step.action == "erase") {
      const std::map<std::string, std::string> labelled = LabelsByName();
      placements_.at(step.label)->Delete();
      // The cache still holds the placements the store deleted: it is read again.
      d_.project->DropPlacementCache();
      Relabel(labelled);
    } else if (step.action == "prefix") {
      d_.preferences.indoorPrefix = step.text;
    } else if (step.action == "reopen") {
      Reopen();
    } else {
      FAIL() << "unknown action " << step.action;
    }
    if (!added) return;
    EXPECT_EQ(added->Name(), step.text);
    if (step.action == "ind" && on) ConnectPlacement(SystemOf(*on), added, on, nullptr);
    placements_[step.label] = added;
  }

  static Cls_QsOutPlacement& SystemOf(Cls_QsDevicePlacement& placement) {
    return dynamic_cast<Cls_QsOutPlacement&>(*placement.GetTopAncestor());
  }

  // The labels by the names of their placements, so that they can follow the placements into
  // a cache read again.
  std::map<std::string, std::string> LabelsByName() const {
    std::map<std::string, std::string> labelled;
    for (const auto& [label, placement] : placements_) labelled[placement->Name()] = label;
    return labelled;
  }
  void Relabel(const std::map<std::string, std::string>& labelled) {
    placements_.clear();
    for (const auto& placement : d_.project->GetPlacements()) {
      const auto it = labelled.find(placement->Name());
      if (it != labelled.end()) placements_[it->second] = placement.get();
    }
  }

  void Reopen() {
    const std::map<std::string, std::string> labelled = LabelsByName();
    const std::string file = d_.store.SaveText();
    placements_.clear();
    d_.project.reset();
    ASSERT_TRUE(d_.store.LoadText(file));
    d_.project.reset(dynamic_cast<Cls_QsProject*>(
        CTDbObject::SingleObject(Cls_QsProject::kTableId, false, &d_.store.factory).release()));
    ASSERT_TRUE(d_.project);
    Relabel(labelled);
    ASSERT_EQ(placements_.size(), labelled.size());
  }

  DesignStore d_;
  std::map<std::string, Cls_QsDevicePlacement*> placements_;
};

TEST(PlacementDefaultName, ScenariosAgreeWithTheStoredNames) {
  const std::vector<LTNameScenario> scenarios = {
      {"deleting the highest number lowers the next one",
       {{"out", "a", "Out 1"},
        {"out", "b", "Out 2"},
        {"out", "c", "Out 3"},
        {"delete", "c"},
        {"out", "d", "Out 3"},
        {"delete", "a"},
        {"out", "e", "Out 4"},
        {"delete", "d"},
        {"delete", "e"},
        {"out", "f", "Out 3"}}},
      {"a renamed placement counts with its new number",
       {{"out", "a", "Out 1"},
        {"out", "b", "Out 2"},
        {"rename", "b", "Main"},
        {"out", "c", "Out 2"},
        {"rename", "a", "Main 007"},
        {"out", "d", "Out 8"},
        {"rename", "a", "Roof"},
        {"out", "e", "Out 9"},
        {"rename", "e", "Roof 2"},
        {"rename", "d", "Up"},
        {"out", "f", "Out 3"}}},
      {"numbers of any length",
       {{"out", "a", "Out 1"},
        {"rename", "a", "X99999999999999999999"},
        {"out", "b", "Out 100000000000000000000"},
        {"out", "c", "Out 100000000000000000001"},
        {"delete", "c"},
        {"out", "d", "Out 100000000000000000001"},
        {"delete", "b"},
        {"delete", "d"},
        {"out", "e", "Out 100000000000000000000"},
        {"rename", "a", "Out 0000000000000000000000009"},
        {"out", "f", "Out 100000000000000000001"},
        {"delete", "e"},
        {"delete", "f"},
        {"out", "g", "Out 10"}}},
      {"any prefix counts within the kind, no name counts for another kind",
       {{"out", "a", "Out 1"},
        {"rename", "a", "Ind 50"},
        {"ind", "u", "Ind 1"},
        {"out", "b", "Out 51"},
        {"rename", "u", "Room-7"},
        {"ind", "v", "Ind 8"},
        {"prefix", "", "Room-"},
        {"aex", "w", "Room-9"},
        {"box", "x", "BS 1", "b"},
        {"rename", "x", "Ind 99"},
        {"ind", "y", "Room-10"},
        {"box", "z", "BS 100", "b"}}},
      {"indoor units and their variants are numbered together",
       {{"ind", "a", "Ind 1"},
        {"aex", "b", "Ind 2"},
        {"axd", "c", "Ind 3"},
        {"adapter", "d", "Ind 4"},
        {"delete", "d"},
        {"ind", "e", "Ind 4"},
        {"rename", "c", "Ind 30"},
        {"aex", "f", "Ind 31"},
        {"delete", "c"},
        {"adapter", "g", "Ind 32"},
        {"delete", "f"},
        {"delete", "g"},
        {"axd", "h", "Ind 5"},
        {"out", "s", "Out 1"}}},
      {"after reopening the saved project",
       {{"ind", "a", "Ind 1"},
        {"ind", "b", "Ind 2"},
        {"ind", "c", "Ind 3"},
        {"rename", "b", "Ind 40"},
        {"out", "s", "Out 1"},
        {"reopen"},
        {"ind", "d", "Ind 41"},
        {"out", "t", "Out 2"},
        {"delete", "b"},
        {"delete", "d"},
        {"ind", "e", "Ind 4"},
        {"reopen"},
        {"delete", "c"},
        {"ind", "f", "Ind 5"},
        {"delete", "t"},
        {"out", "u", "Out 2"}}},
      {"placements the store's cascade deletes",
       {{"ind", "w", "Ind 1"},
        {"out", "s", "Out 1"},
        {"box", "x", "BS 1", "s"},
        {"ind", "u", "Ind 2", "x"},
        {"ind", "v", "Ind 3", "x"},
        {"erase", "x"},
        {"ind", "y", "Ind 2"},
        {"box", "z", "BS 1", "s"}}},
  };
  for (const LTNameScenario& scenario : scenarios) LTNameScenarioRun().Run(scenario);
}

}  // namespace
