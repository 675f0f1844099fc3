// The integrity check on a project of the design fixture, damaged in memory: what each damage is
// repaired to, that the repair is said, and that checking again finds nothing. The same damages
// read from a file through the program are checked in tests/app/ProjectIntegrityTest.cpp.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "design/DesignStore.h"
#include "design/integrity/ProjectIntegrity.h"
#include "design/model/QsIndPlacement.h"
#include "design/model/QsOutPlacement.h"
#include "design/model/QsPipingNodes.h"
#include "design/piping/SystemPiping.h"
#include "i18n/MessageNumbers.h"

namespace {

struct LTDamage {
  const char* what;
  std::function<void(Cls_QsOutPlacement&, Cls_QsIndPlacement&)> damage;
  std::vector<int> repairs;
};

TEST(ProjectIntegrityRules, EachDamageIsRepairedOnceAndSaid) {
  const LTDamage cases[] = {
      {"nothing", [](Cls_QsOutPlacement&, Cls_QsIndPlacement&) {}, {}},
      {"a branch length beyond any piping",
       [](Cls_QsOutPlacement& system, Cls_QsIndPlacement& unit) {
         for (Cls_QsPipingNode* node : GetPipingNodes(system)) {
           if (node->GetPlacement() == &unit) {
             node->SetBranchLength(1e308);
             node->Post();
           }
         }
       },
       {kMsgRepairBranchLength}},
      {"an impossible room temperature",
       [](Cls_QsOutPlacement&, Cls_QsIndPlacement& unit) {
         unit.SetCoolIndoorTemp(1e308);
         unit.Post();
       },
       {kMsgRepairValue}},
  };
  for (const LTDamage& c : cases) {
    DesignStore d;
    Cls_QsOutPlacement* system = d.AddSystem();
    Cls_QsIndPlacement* unit = d.AddUnit(system, system);
    d.AddUnit(system, system);
    c.damage(*system, *unit);
    system->DropPipingTree();

    std::vector<int> repairs;
    for (const LTProjectRepair& repair : RepairProjectIntegrity(*d.project, 0)) {
      repairs.push_back(repair.message);
    }
    EXPECT_EQ(repairs, c.repairs) << c.what;
    EXPECT_TRUE(RepairProjectIntegrity(*d.project, 0).empty()) << c.what;
  }
}

}  // namespace
