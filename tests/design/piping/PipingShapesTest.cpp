// The default shapes of the piping tree after connecting, disconnecting, moving and resetting,
// and the tree after a save and load of the project.

#include <gtest/gtest.h>

#include <map>

#include "design/PipingTestSystem.h"
#include "design/piping/PipingLengths.h"
#include "design/piping/PipingTree.h"
#include "design/piping/SystemPiping.h"

namespace {

// Each test gets a fresh store, a fixture built on that store's factory and one system named Out.
// The members are initialized in declaration order, so store must come before fixture and fixture
// before out.
class PipingShapes : public ::testing::Test {
 protected:
  ProjectTestStore store;
  PipingFixture fixture{store.factory};
  Cls_QsOutPlacement& out = fixture.AddSystem("Out");

  // The system's tree in memory, checked against the store.
  std::string Checked() {
    // In these strings J(a, b) is a joint with two branches, H[...] is a header with its units in
    // order, and B1(...) is a box with the tree below it. Returning the shape lets each test
    // compare it with the expected text in one line.
    const std::string shape = Shape(GetRootNode(out));
    EXPECT_EQ(StoredShape(out), shape);
    ExpectConsistent(out);
    return shape;
  }
  // Adds indoor units U1 to Ucount, each connected directly below out, and returns them in the
  // order they were added. With count 0 the vector is empty.
  std::vector<TestIndoor*> Chain(int count) {
    std::vector<TestIndoor*> units;
    for (int i = 1; i <= count; ++i) {
      units.push_back(&fixture.AddIndoor("U" + std::to_string(i), out));
    }
    return units;
  }
  // changed is only an out parameter. The return value and changed are checked separately, because
  // a call can succeed without changing anything.
  bool Move(const Cls_QsDevicePlacement& placement, bool& changed) {
    return MoveBranchTowardsOutdoor(out, NodeOf(out, placement), changed);
  }
};

TEST_F(PipingShapes, UnitsAppendedFormAChainOfJoints) {
  EXPECT_EQ(Checked(), "Out");
  fixture.AddIndoor("U1", out);
  EXPECT_EQ(Checked(), "Out(U1)");
  fixture.AddIndoor("U2", out);
  EXPECT_EQ(Checked(), "Out(J(U1, U2))");
  fixture.AddIndoor("U3", out);
  EXPECT_EQ(Checked(), "Out(J(U1, J(U2, U3)))");
  // There are six nodes: the root, U1, U2, U3 and the two joints that three appended units need.
  EXPECT_EQ(StoredNodeCount(out), 6u);
}

TEST_F(PipingShapes, DisconnectingAUnitRemovesItsJoint) {
  const auto units = Chain(3);
  // Keeps the record id of the outer joint J(U1, J(U2, U3)). After U2 leaves, the assertion below
  // shows that the inner joint was removed and the outer one kept.
  const int outerJoint = GetRootNode(out)->ChildAt(0)->RecordId();
  DisconnectPlacement(out, units[1]);
  EXPECT_EQ(Checked(), "Out(J(U1, U3))");
  // Four nodes remain: the root, the kept joint, U1 and U3.
  EXPECT_EQ(StoredNodeCount(out), 4u);
  EXPECT_EQ(GetRootNode(out)->ChildAt(0)->RecordId(), outerJoint);

  DisconnectPlacement(out, units[0]);
  EXPECT_EQ(Checked(), "Out(U3)");
  DisconnectPlacement(out, units[2]);
  EXPECT_EQ(Checked(), "Out");
  // Nothing to do: a placement without node, and the system's own node.
  DisconnectPlacement(out, units[2]);
  DisconnectPlacement(out, &out);
  EXPECT_EQ(Checked(), "Out");
}

TEST_F(PipingShapes, UnitsConnectedBeforeASiblingSplitItsPipe) {
  auto& u1 = fixture.AddIndoor("U1", out);
  // The fourth argument names the sibling the new unit goes before, so P1 comes ahead of U1.
  fixture.AddIndoor("P1", out, nullptr, &u1);
  EXPECT_EQ(Checked(), "Out(J(P1, U1))");
  auto& u2 = fixture.AddIndoor("U2", out);
  fixture.AddIndoor("P2", out, nullptr, &u2);
  EXPECT_EQ(Checked(), "Out(J(P1, J(U1, J(P2, U2))))");
  std::vector<std::string> order;
  for (auto* p : out.Children()) order.push_back(p->Name());
  // The connection tree's child order matches the piping order: each P unit comes just before the
  // unit it was connected in front of.
  EXPECT_EQ(order, (std::vector<std::string>{"P1", "U1", "P2", "U2"}));
}

TEST_F(PipingShapes, UnitsWithoutPipingHaveNoNode) {
  fixture.AddIndoor("U1", out);
  auto& a1 = fixture.AddAEX("A1", out);
  EXPECT_EQ(Checked(), "Out(U1)");
  // Two nodes: the root and U1. A1 is connected but gets no node.
  EXPECT_EQ(StoredNodeCount(out), 2u);
  fixture.AddIndoor("U2", out);
  EXPECT_EQ(Checked(), "Out(J(U1, U2))");
  // Before a unit without node the new unit goes before the next piped sibling, so that the
  // piping keeps the order of the connection tree (U1, P, A1, U2).
  auto& p = fixture.AddIndoor("P", out, nullptr, &a1);
  EXPECT_EQ(Checked(), "Out(J(U1, J(P, U2)))");
  EXPECT_EQ(out.Children()[1], &p);
  // Before a unit without node and with no piped sibling after it: at the end of the piping.
  auto& a2 = fixture.AddAEX("A2", out);
  fixture.AddIndoor("Q", out, nullptr, &a2);
  EXPECT_EQ(Checked(), "Out(J(U1, J(P, J(U2, Q))))");
  EXPECT_EQ(out.Children().back(), &a2);
}

TEST_F(PipingShapes, HeaderChildrenKeepTheHeaderPlacementsOrder) {
  auto& header = fixture.AddHeader("H", out, 4);
  auto& u1 = fixture.AddIndoor("U1", out, &header);
  fixture.AddIndoor("U2", out, &header);
  fixture.AddIndoor("U3", out, &header, &u1);
  // U3 was added in front of U1, so the header lists U3, U1, U2 rather than the order in which
  // they were added.
  EXPECT_EQ(Checked(), "Out(H[U3, U1, U2])");
  // The outdoor tab reorders the placements and renumbers them; the tree follows the header
  // placement, whatever the nodes' stored numbers.
  std::swap(header.Children()[0], header.Children()[2]);
  header.RenumberChildren();
  EXPECT_EQ(StoredShape(out), "Out(H[U2, U1, U3])");
  ResetPipingLayout(out);
  EXPECT_EQ(Checked(), "Out(H[U2, U1, U3])");

  fixture.AddIndoor("U4", out);
  EXPECT_EQ(Checked(), "Out(J(H[U2, U1, U3], U4))");
  // The header node's connection count stays at the 4 given when it was created, not the three
  // units connected to it.
  EXPECT_EQ(NodeOf(out, header)->GetConnectionCount(), 4);
  DisconnectPlacement(out, &u1);
  EXPECT_EQ(Checked(), "Out(J(H[U2, U3], U4))");
}

TEST_F(PipingShapes, BoxesStartTreesOfTheirOwn) {
  fixture.AddIndoor("U1", out);
  auto& box = fixture.AddBox("B1", out);
  EXPECT_EQ(Checked(), "Out(J(U1, B1))");
  fixture.AddIndoor("U2", out, &box);
  fixture.AddIndoor("U3", out, &box);
  fixture.AddIndoor("U4", out);
  EXPECT_EQ(Checked(), "Out(J(U1, J(B1(J(U2, U3)), U4)))");
  auto& header = fixture.AddHeader("H", out, 2, &box);
  fixture.AddIndoor("U5", out, &header);
  EXPECT_EQ(Checked(), "Out(J(U1, J(B1(J(U2, J(U3, H[U5]))), U4)))");
  // A box that is disconnected leaves its units' piping where the box was.
  DisconnectPlacement(out, &box);
  EXPECT_EQ(Shape(GetRootNode(out)), "Out(J(U1, J(J(U2, J(U3, H[U5])), U4)))");
}

TEST_F(PipingShapes, MovingABranchTowardsTheOutdoorUnit) {
  const auto units = Chain(4);
  // In Out(J(U1, J(U2, J(U3, U4)))) this is the joint holding U2. After the move it becomes the
  // root's first child, so the move reuses the joint record instead of creating a new one.
  const int j2 = NodeOf(out, *units[1])->GetParent()->RecordId();
  bool changed = false;
  // Moving U3 turns J(U1, J(U2, J(U3, U4))) into J(J(U1, U2), J(U3, U4)).
  EXPECT_TRUE(Move(*units[2], changed));
  EXPECT_TRUE(changed);
  EXPECT_EQ(Checked(), "Out(J(J(U1, U2), J(U3, U4)))");
  EXPECT_EQ(GetRootNode(out)->ChildAt(0)->RecordId(), j2);
}

TEST_F(PipingShapes, MovesThatAreRefused) {
  const auto units = Chain(3);
  // changed starts as true so that the refused move below shows it being reset to false.
  bool changed = true;
  // U2 is the first branch of its joint, whose parent hangs directly below the root.
  EXPECT_FALSE(Move(*units[1], changed));
  EXPECT_FALSE(changed);
  EXPECT_EQ(Checked(), "Out(J(U1, J(U2, U3)))");
  // U3 is a second branch, so it can move: J(U1, J(U2, U3)) becomes J(J(U1, U2), U3).
  EXPECT_TRUE(Move(*units[2], changed));
  EXPECT_EQ(Checked(), "Out(J(J(U1, U2), U3))");
  // The root moves nowhere and succeeds.
  EXPECT_TRUE(MoveBranchTowardsOutdoor(out, GetRootNode(out), changed));
  EXPECT_FALSE(changed);
  // A node of another tree, or none.
  EXPECT_FALSE(MoveBranchTowardsOutdoor(out, nullptr, changed));

  auto& header = fixture.AddHeader("H", out, 3);
  auto& u5 = fixture.AddIndoor("U5", out, &header);
  fixture.AddIndoor("U6", out, &header);
  // A unit below a header can't be moved, and the tree text must come out exactly as before.
  const std::string before = Checked();
  EXPECT_FALSE(Move(u5, changed));
  EXPECT_EQ(Checked(), before);
}

TEST_F(PipingShapes, MovingWithinABoxStopsAtTheBox) {
  fixture.AddIndoor("U1", out);
  auto& box = fixture.AddBox("B1", out);
  fixture.AddIndoor("U2", out, &box);
  fixture.AddIndoor("U3", out, &box);
  auto& u4 = fixture.AddIndoor("U4", out, &box);
  bool changed = false;
  // Inside the box the chain J(U2, J(U3, U4)) becomes J(J(U2, U3), U4). The move stops at B1 and
  // never reaches the joint with U1.
  EXPECT_TRUE(Move(u4, changed));
  EXPECT_EQ(Checked(), "Out(J(U1, B1(J(J(U2, U3), U4))))");
}

TEST_F(PipingShapes, MovingBelowAJointReachedThroughItsFirstBranch) {
  // Out(J1(J2(U1, J3(U2, U3)), U4)), by moving U1's joint up first.
  const auto units = Chain(4);
  bool changed = false;
  ASSERT_TRUE(Move(*units[2], changed));  // Out(J(J(U1, U2), J(U3, U4)))
  ASSERT_EQ(Checked(), "Out(J(J(U1, U2), J(U3, U4)))");
  // U2 is the second branch of J(U1, U2), the first branch below the root's joint. Moving it
  // restores the plain chain that Chain(4) built.
  EXPECT_TRUE(Move(*units[1], changed));
  EXPECT_EQ(Checked(), "Out(J(U1, J(U2, J(U3, U4))))");
}

TEST_F(PipingShapes, ResetGrowsTheDefaultTreeWithoutLengths) {
  const auto units = Chain(4);
  bool changed = false;
  ASSERT_TRUE(Move(*units[2], changed));
  for (Cls_QsPipingNode* node : GetPipingNodes(out)) {
    if (node->IsRoot()) continue;
    // Every node except the root gets a length of 7.5, so the reset below can be seen to clear
    // them.
    ASSERT_TRUE(EnterBranchLength(*node, 7.5, 0));
  }
  // The connection tree changed too: U4 now first.
  std::rotate(out.Children().begin(), out.Children().begin() + 3, out.Children().end());
  out.RenumberChildren();
  // The reset regrows the default chain in the new child order and leaves every branch length at
  // 0, the root's included.
  ResetPipingLayout(out);
  EXPECT_EQ(Checked(), "Out(J(U4, J(U1, J(U2, U3))))");
  for (Cls_QsPipingNode* node : GetPipingNodes(out)) {
    EXPECT_EQ(node->GetBranchLength(), 0);
  }
  std::vector<std::string> order;
  for (auto* p : out.Children()) order.push_back(p->Name());
  EXPECT_EQ(order, (std::vector<std::string>{"U4", "U1", "U2", "U3"}));
}

TEST_F(PipingShapes, ResetKeepsBoxesHeadersAndUnitsWithoutNode) {
  auto& box = fixture.AddBox("B1", out);
  fixture.AddIndoor("U1", out, &box);
  fixture.AddAEX("A1", out, &box);
  auto& header = fixture.AddHeader("H", out, 3, &box);
  fixture.AddIndoor("U2", out, &header);
  fixture.AddIndoor("U3", out, &header);
  fixture.AddIndoor("U4", out);
  const std::string grown = Checked();
  EXPECT_EQ(grown, "Out(J(B1(J(U1, H[U2, U3])), U4))");
  ResetPipingLayout(out);
  EXPECT_EQ(Checked(), grown);
  // Besides keeping the shape, the reset leaves the connection tree alone: the box still holds U1,
  // A1 and H, with A1 in the middle even though it has no node.
  ASSERT_EQ(box.Children().size(), 3u);
  EXPECT_EQ(box.Children()[1]->Name(), "A1");
}

TEST_F(PipingShapes, AConnectedPlacementConnectedAgainLeavesItsOldPlace) {
  auto& u1 = fixture.AddIndoor("U1", out);
  fixture.AddIndoor("U2", out);
  auto& box = fixture.AddBox("B1", out);
  // Reconnecting U1 below the box takes it out of the root's joint. J(U1, U2) collapses to U2, and
  // U1 reappears as the box's only branch.
  ConnectPlacement(out, &u1, &box, nullptr);
  EXPECT_EQ(Checked(), "Out(J(U2, B1(U1)))");
  // Into another system.
  auto& other = fixture.AddSystem("Other");
  // Connecting U1 into another system removes its node from Out, leaving B1 empty, and gives it a
  // node in Other.
  ConnectPlacement(other, &u1, &other, nullptr);
  EXPECT_EQ(Checked(), "Out(J(U2, B1))");
  EXPECT_EQ(Shape(GetRootNode(other)), "Other(U1)");
  ExpectConsistent(other);
  // Never below itself.
  ConnectPlacement(out, &box, &box, nullptr);
  EXPECT_EQ(Checked(), "Out(J(U2, B1))");
}

TEST(PipingRoundTrip, SavedTreeLoadsWithItsShapeLengthsAndOrder) {
  std::string saved;
  std::string shape;
  std::map<std::string, double> lengths;
  {
    ProjectTestStore store;
    PipingFixture fixture(store.factory);
    Cls_QsOutPlacement& out = fixture.AddSystem("Out");
    fixture.AddIndoor("U1", out);
    auto& box = fixture.AddBox("B1", out);
    auto& header = fixture.AddHeader("H", out, 3, &box);
    auto& u2 = fixture.AddIndoor("U2", out, &header);
    fixture.AddIndoor("U3", out, &header, &u2);
    fixture.AddAEX("A1", out);
    fixture.AddIndoor("U4", out);
    fixture.AddIndoor("U5", out);
    bool changed = false;
    // Moving U4 joins U4 and U5 under their own joint at the top, as the shape checked below
    // shows.
    ASSERT_TRUE(MoveBranchTowardsOutdoor(out, NodeOf(out, *FindPlacement(fixture.placements, "U4")),
                                         changed));
    double length = 1;
    for (Cls_QsPipingNode* node : GetPipingNodes(out)) {
      if (node->IsRoot()) continue;
      // Lengths run 1, 2.5, 4 and so on in GetPipingNodes order. Joints get lengths too, but only
      // nodes with a placement are recorded. Each value is an exact multiple of 0.5, so the
      // EXPECT_EQ on doubles below is exact.
      ASSERT_TRUE(EnterBranchLength(*node, length, 0));
      if (node->GetPlacement()) lengths[node->GetPlacement()->Name()] = length;
      length += 1.5;
    }
    shape = Shape(GetRootNode(out));
    saved = store.SaveText();
  }
  EXPECT_EQ(shape, "Out(J(J(U1, B1(H[U3, U2])), J(U4, U5)))");

  ProjectTestStore store;
  ASSERT_TRUE(store.LoadText(saved));
  const auto placements = LinkedPlacements(store.factory);
  auto* out = dynamic_cast<Cls_QsOutPlacement*>(FindPlacement(placements, "Out"));
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(Shape(GetRootNode(*out)), shape);
  ExpectConsistent(*out);
  for (const auto& [name, length] : lengths) {
    EXPECT_EQ(NodeOf(*out, *FindPlacement(placements, name))->GetBranchLength(), length) << name;
  }
}

}  // namespace
