// Deleting through the project with the system's real piping tree: what goes, what stays
// unconnected, and the tree that remains, in memory and as stored.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "design/DesignStore.h"
#include "design/PipingTestSystem.h"
#include "design/model/QsBSBPlacement.h"
#include "design/model/QsHeaderPlacement.h"
#include "design/model/QsIndPlacement.h"
#include "design/model/QsOutPlacement.h"
#include "design/model/QsPipingNodes.h"
#include "design/piping/PlacementNodes.h"
#include "design/piping/SystemPiping.h"
#include "support/TestSupport.h"

namespace {

using testsupport::Ansi;

// The fixture builds one system with a box, a header and five units; `below` holds only the four
// units that hang below the box, so Ind 5 can be checked apart from them.
class DeletionWithPiping : public ::testing::Test {
 protected:
  // Out 1 > (BS 1 > (Ind 1, Ind 2, header > (Ind 3, Ind 4)), Ind 5).
  void SetUp() override {
    system = d.AddSystem("QHR-10", 0);
    // The box hangs directly below the system, with the system given both as owner and as the
    // parent to connect to.
    box = AddBSBoxPlacement(*d.project, *system, *system, nullptr);
    below.push_back(d.AddUnit(system, box, "QFC-20"));
    below.push_back(d.AddUnit(system, box));
    Cls_QsHeaderPlacement* header = AddHeaderPlacement(*d.project, *system, *box, nullptr, 3);
    below.push_back(d.AddUnit(system, header));
    below.push_back(d.AddUnit(system, header));
    // Ind 5 goes straight under the system and is left out of `below`, so it is the one unit that
    // stays connected after the box is deleted.
    d.AddUnit(system, system);
  }

  // Counts every record of one table through the store's factory, so a test can check that no
  // record of a kind is left behind.
  std::size_t Stored(int table) {
    return CTDbObject::AllObjects(table, false, &d.store.factory).size();
  }

  DesignStore d;
  Cls_QsOutPlacement* system = nullptr;
  Cls_QsBSBPlacement* box = nullptr;
  std::vector<Cls_QsIndPlacement*> below;
  // The tree as stored before any deletion, with joint nodes J between the branches; tests compare
  // against it to show whether anything changed.
  const std::string shape = Ansi("Out 1(J(BS 1(J(Ind 1, J(Ind 2, \"Гр1[Ind 3, Ind 4]))), Ind 5))");
};

TEST_F(DeletionWithPiping, ABoxGoesWithItsHeaderAndTheJointsThatHeldThem) {
  ASSERT_EQ(StoredShape(*system), shape);
  // The deletion asks for confirmation first; the scripted Yes answers it, and the test then
  // expects that question to be the only dialog.
  d.store.ui.ScriptButton(kBtnYes);
  ASSERT_TRUE(DeletePlacementNode(*d.project, *box));
  ASSERT_EQ(d.store.ui.Shown().size(), 1u);
  EXPECT_EQ(d.store.ui.Shown()[0].kind, TShownKind::Question);

  // The tree in memory is the one the store holds.
  EXPECT_EQ(Shape(GetRootNode(*system)), "Out 1(Ind 5)");
  EXPECT_EQ(StoredShape(*system), "Out 1(Ind 5)");
  ExpectConsistent(*system);
  // Two nodes are left, one for Out 1 and one for Ind 5, so no joint remains in the stored tree.
  EXPECT_EQ(StoredNodeCount(*system), 2u);
  EXPECT_EQ(Stored(Cls_QsJointPipingNode::kTableId), 0u);
  EXPECT_EQ(Stored(Cls_QsHeaderPipingNode::kTableId), 0u);
  EXPECT_EQ(Stored(Cls_QsHeaderPlacement::kTableId), 0u);
  EXPECT_EQ(Stored(Cls_QsBSBPlacement::kTableId), 0u);

  // The indoor units stay in the project, connected nowhere and without piping.
  for (Cls_QsIndPlacement* unit : below) {
    EXPECT_EQ(unit->GetParent(), nullptr) << unit->Name();
    EXPECT_FALSE(unit->GetParentRef().IsSet()) << unit->Name();
    EXPECT_TRUE(
        unit->RelatedObjects(Cls_QsDevicePipingNode::kTableId, Cls_QsDevicePipingNode::kPlacement)
            .empty())
        << unit->Name();
  }
  // The system plus the four disconnected units make five top-level placements.
  EXPECT_EQ(d.project->GetTopLevelPlacements().size(), 5u);

  // A project opened from the store reads the same trees.
  Cls_QsProject opened(d.project->RecordId(), &d.store.factory);
  // Six placements are read back: the system, Ind 5 and the four loose units; the box and header
  // records are gone.
  ASSERT_EQ(opened.GetPlacements().size(), 6u);
  for (Cls_QsDevicePlacement* top : opened.GetTopLevelPlacements()) {
    if (auto* read = dynamic_cast<Cls_QsOutPlacement*>(top)) {
      EXPECT_EQ(StoredShape(*read), "Out 1(Ind 5)");
    } else {
      EXPECT_TRUE(top->Children().empty()) << top->Name();
    }
  }
}

TEST_F(DeletionWithPiping, NothingGoesFromASystemWithLengthsByHand) {
  // A locked system is posted so the lock is in the store before deletion is tried.
  system->SetLocked(true);
  system->Post();
  const std::size_t nodes = StoredNodeCount(*system);
  d.store.ui.ScriptButton(kBtnYes);
  // Both a box and a unit below the header are tried; each must be refused with its own error.
  for (Cls_QsDevicePlacement* p : std::vector<Cls_QsDevicePlacement*>{box, below[2]}) {
    // The shown dialogs are cleared so that each attempt is checked on its own.
    d.store.ui.ClearShown();
    EXPECT_FALSE(DeletePlacementNode(*d.project, *p));
    ASSERT_EQ(d.store.ui.Shown().size(), 1u);
    EXPECT_EQ(d.store.ui.Shown()[0].kind, TShownKind::Error);
    EXPECT_NE(d.store.ui.Shown()[0].text.find(testsupport::Ansi("Невозможно удалить")),
              std::string::npos);
  }
  EXPECT_EQ(StoredShape(*system), shape);
  EXPECT_EQ(StoredNodeCount(*system), nodes);
  // All eight placements remain: the system, the box, the header and five units.
  EXPECT_EQ(d.project->GetPlacements().size(), 8u);
}

}  // namespace
