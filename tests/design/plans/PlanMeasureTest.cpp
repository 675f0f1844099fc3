// A system laid out on two floors and the roof, its pipe lengths worked by hand: the floors 3.5 m
// apart with a 0.5 m ceiling void (pipes at 3.0 and 6.5 m above ground), the roof at 7.0 m.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "design/PipingTestSystem.h"
#include "design/model/QsFloors.h"
#include "design/piping/SystemPiping.h"
#include "design/plans/PlanMeasure.h"

namespace {

class PlanMeasure : public ::testing::Test {
 protected:
  void SetUp() override {
    u1 = &fixture.AddIndoor("U1", out);
    u2 = &fixture.AddIndoor("U2", out);
    joint = GetRootNode(out)->ChildAt(0);
    ASSERT_TRUE(joint && joint->IsJoint());
    ground = AddFloor("1", 0, 3.5, false);
    first = AddFloor("2", 3.5, 3.5, false);
    roof = AddFloor("Roof", 7.0, 0, true);
  }
  Cls_QsFloor* AddFloor(const char* name, double level, double height, bool isRoof) {
    auto floor = std::make_unique<Cls_QsFloor>(0, &store.factory);
    floor->SetName(name);
    floor->SetLevel(level);
    floor->SetHeight(height);
    floor->SetCeilingVoid(0.5);
    floor->SetRoof(isRoof);
    floor->SetProject(fixture.project.get());
    floor->Insert();
    floors.push_back(std::move(floor));
    return floors.back().get();
  }
  Cls_QsPlanPosition& Place(const CTDbObject& element, bool isNode, Cls_QsFloor* floor, double x,
                            double y, double height = 0) {
    auto position = std::make_unique<Cls_QsPlanPosition>(0, &store.factory);
    if (isNode) {
      position->SetNode(&element);
    } else {
      position->SetPlacement(&element);
    }
    position->SetFloor(floor);
    position->SetX(x);
    position->SetY(y);
    position->SetHeight(height);
    position->Insert();
    positions.push_back(std::move(position));
    return *positions.back();
  }
  const LTMeasuredPipe* Pipe(const LTSystemMeasure& m, const Cls_QsPipingNode* node) {
    for (const LTMeasuredPipe& pipe : m.pipes) {
      if (pipe.node == node) return &pipe;
    }
    return nullptr;
  }

  ProjectTestStore store;
  PipingFixture fixture{store.factory};
  Cls_QsOutPlacement& out = fixture.AddSystem("Out");
  TestIndoor *u1 = nullptr, *u2 = nullptr;
  Cls_QsPipingNode* joint = nullptr;
  Cls_QsFloor *ground = nullptr, *first = nullptr, *roof = nullptr;
  std::vector<std::unique_ptr<Cls_QsFloor>> floors;
  std::vector<std::unique_ptr<Cls_QsPlanPosition>> positions;
};

TEST_F(PlanMeasure, PipesAlongTheAxesAlongRoutesAndThroughRisers) {
  // The outdoor unit on the roof at (0, 0), 7.3 m; the joint on the first floor at (10, 0) in
  // its ceiling void, 6.5 m; U1 beside it at (10, 4), a ceiling unit; U2 on the ground floor
  // at (10, -6), connected 2.0 m above that floor.
  Place(out, false, roof, 0, 0);
  Place(*joint, true, first, 10, 0);
  Place(*u1, false, first, 10, 4);
  LTSystemMeasure m = MeasureSystemOnFloors(out);
  EXPECT_EQ(m.pipeCount, 3u);
  EXPECT_FALSE(m.Complete());  // U2 is not placed
  Place(*u2, false, ground, 10, -6, 2.0);
  // U2's pipe drops through a riser at (10, -6) from the first floor's void to the ground
  // floor's.
  Cls_QsPlanRoute route(0, &store.factory);
  route.SetNode(NodeOf(out, *u2));
  route.SetPoints(RoutePointsText({{first->RecordId(), 10, -6}, {ground->RecordId(), 10, -6}}));
  route.Insert();
  m = MeasureSystemOnFloors(out);
  ASSERT_TRUE(m.Complete());
  const struct {
    const char* what;
    const Cls_QsPipingNode* node;
    double horizontal;
    double vertical;
    bool routed;
  } cases[] = {
      // 0.3 down to the roof, 10 across, 0.5 down to the first floor's void.
      {"outdoor unit to joint", joint, 10, 0.8, false},
      {"joint to U1", NodeOf(out, *u1), 4, 0, false},
      // 6 across in the void, 3.5 down the riser, 1.0 down to the connection.
      {"joint to U2", NodeOf(out, *u2), 6, 4.5, true},
  };
  for (const auto& c : cases) {
    const LTMeasuredPipe* pipe = Pipe(m, c.node);
    ASSERT_NE(pipe, nullptr) << c.what;
    EXPECT_NEAR(pipe->horizontal, c.horizontal, 1e-9) << c.what;
    EXPECT_NEAR(pipe->vertical, c.vertical, 1e-9) << c.what;
    EXPECT_NEAR(pipe->length, c.horizontal + c.vertical, 1e-9) << c.what;
    EXPECT_EQ(pipe->routed, c.routed) << c.what;
  }
  ASSERT_TRUE(m.heightsKnown);
  EXPECT_NEAR(m.outdoorHeight, 7.3, 1e-9);
  EXPECT_NEAR(m.highestIndoor, 6.5, 1e-9);
  EXPECT_NEAR(m.lowestIndoor, 2.0, 1e-9);

  // Taken over, the lengths are entered per pipe and the outdoor unit stands above; a second
  // time nothing changes.
  ASSERT_TRUE(TakeMeasuredLengths(out, m));
  EXPECT_TRUE(out.GetLocked());
  EXPECT_EQ(out.GetPipingHeightDiff(), kOutdoorAbove);
  EXPECT_DOUBLE_EQ(joint->GetBranchLength(), 10.8);
  EXPECT_DOUBLE_EQ(NodeOf(out, *u2)->GetBranchLength(), 10.5);
  EXPECT_FALSE(TakeMeasuredLengths(out, MeasureSystemOnFloors(out)));

  // A route damaged in the file gives its pipe no length (not one along the axes nobody drew):
  // the system is not measured whole, and its lengths stay as they are.
  route.SetPoints("2:10,-6;damaged");
  route.Post();
  const LTSystemMeasure damaged = MeasureSystemOnFloors(out);
  EXPECT_FALSE(damaged.Complete());
  EXPECT_EQ(Pipe(damaged, NodeOf(out, *u2)), nullptr);
  EXPECT_FALSE(TakeMeasuredLengths(out, damaged));
}

// Moved 4 m towards the outdoor unit, the joint shortens the main pipe by 4 m and lengthens
// the pipe to U1 by as much; U2's drawn route starts from the joint's new place.
TEST_F(PlanMeasure, MovingTheJointMovesTheLengths) {
  Place(out, false, roof, 0, 0);
  Cls_QsPlanPosition& at = Place(*joint, true, first, 10, 0);
  Place(*u1, false, first, 10, 4);
  Place(*u2, false, first, 10, -6);
  at.SetX(6);
  at.Post();
  const LTSystemMeasure m = MeasureSystemOnFloors(out);
  ASSERT_TRUE(m.Complete());
  EXPECT_NEAR(Pipe(m, joint)->length, 6.8, 1e-9);
  EXPECT_NEAR(Pipe(m, NodeOf(out, *u1))->length, 8, 1e-9);
  EXPECT_NEAR(Pipe(m, NodeOf(out, *u2))->length, 10, 1e-9);

  // A length typed by hand for the pipe to U1 wins, also after the joint moves again; taken
  // back, the measured one counts once more.
  Cls_QsPipingNode* toU1 = NodeOf(out, *u1);
  SetTypedPipeLength(*toU1, 7);
  at.SetX(8);
  at.Post();
  const LTSystemMeasure typed = MeasureSystemOnFloors(out);
  ASSERT_TRUE(typed.Complete());
  EXPECT_TRUE(Pipe(typed, toU1)->typed);
  EXPECT_EQ(Pipe(typed, toU1)->length, 7);
  ASSERT_TRUE(TakeMeasuredLengths(out, typed));
  EXPECT_EQ(toU1->GetBranchLength(), 7);
  EXPECT_TRUE(LengthsFromFloors(out));
  // The diagram's marks: typed over the plan for U1, from the plan for the others.
  const auto sources = PipeLengthSources(out);
  ASSERT_EQ(sources.size(), 3u);
  EXPECT_EQ(sources.at(toU1), TPipeLengthSource::kTyped);
  EXPECT_EQ(sources.at(joint), TPipeLengthSource::kPlan);
  SetTypedPipeLength(*toU1, 0);
  EXPECT_EQ(TypedPipeLength(*toU1), 0);
  EXPECT_NEAR(Pipe(MeasureSystemOnFloors(out), toU1)->length, 6, 1e-9);
}

}  // namespace
