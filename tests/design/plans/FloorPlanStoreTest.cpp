// A floor's plan drawing kept in the project: stored compressed with the floor, read back
// after a save, replaced, and refused with a message that names the file and leaves the project
// as it was.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "DxfText.h"
#include "design/ProjectTestStore.h"
#include "design/model/QsFloors.h"
#include "design/model/QsProject.h"
#include "design/plans/FloorPlans.h"
#include "support/TestSupport.h"

namespace {

using plantest::DxfFile;
using plantest::Line;

// Each test gets a fresh store holding one inserted project named P and one floor named 1 linked
// to it; store is declared first, so it exists before project and floor are built on its factory.
class FloorPlanStore : public ::testing::Test {
 protected:
  void SetUp() override {
    project.SetName("P");
    project.Insert();
    floor.SetName("1");
    floor.SetProject(&project);
    floor.Insert();
  }
  // Counts the floor plan records in the given store, so tests can see that a refused file adds
  // none and a replacement keeps exactly one.
  std::size_t PlanRecords(ProjectTestStore& s) {
    return CTDbObject::AllObjects(Cls_QsFloorPlan::kTableId, false, &s.factory).size();
  }

  ProjectTestStore store;
  Cls_QsProject project{0, &store.factory};
  Cls_QsFloor floor{0, &store.factory};
};

TEST_F(FloorPlanStore, APlanIsKeptWithItsFloorAndReadBackAfterASave) {
  // A 20 x 10 m floor drawn in millimetres.
  const std::string dxf = DxfFile(plantest::Units(4), "", "",
                                  Line(0, 0, 20000, 0) + Line(20000, 0, 20000, 10000) +
                                      Line(20000, 10000, 0, 10000) + Line(0, 10000, 0, 0));
  const LTPlanAttach attached = AttachDxfPlan(floor, "floor-1.dxf", dxf);
  ASSERT_TRUE(attached.ok) << attached.message;
  const std::string text = store.SaveText();
  EXPECT_EQ(text.find("ENTITIES"), std::string::npos);  // stored compressed

  // Loading the saved text into a separate store shows that the plan survives a save, not only the
  // objects in memory.
  ProjectTestStore copy;
  ASSERT_TRUE(copy.LoadText(text));
  auto loaded = CTDbObject::AllObjects(Cls_QsFloor::kTableId, false, &copy.factory);
  ASSERT_EQ(loaded.size(), 1u);
  const LTPlanReadResult drawing = FloorPlanDrawing(static_cast<Cls_QsFloor&>(*loaded[0]));
  ASSERT_TRUE(drawing.Ok());
  EXPECT_EQ(drawing.drawing.paths.size(), 4u);
  EXPECT_DOUBLE_EQ(drawing.drawing.metresPerUnit, 0.001);
  EXPECT_DOUBLE_EQ(drawing.drawing.Bounds().max.x * drawing.drawing.metresPerUnit, 20);

  // Another drawing replaces it; a scale set by two points is kept.
  ASSERT_TRUE(AttachDxfPlan(floor, "floor-1b.dxf", DxfFile("", "", "", Line(0, 0, 500, 0))).ok);
  EXPECT_EQ(PlanRecords(store), 1u);
  // The second file has no $INSUNITS, so its scale is 0 until set; 500 units over 5 m gives 0.01 m
  // per unit, and a scale of 0 is refused.
  EXPECT_EQ(FloorPlanDrawing(floor).drawing.metresPerUnit, 0);
  ASSERT_TRUE(SetFloorPlanScale(floor, ScaleFromTwoPoints({0, 0}, {500, 0}, 5)));
  EXPECT_DOUBLE_EQ(FloorPlanDrawing(floor).drawing.metresPerUnit, 0.01);
  EXPECT_FALSE(SetFloorPlanScale(floor, 0));
}

TEST_F(FloorPlanStore, ARefusedFileNamesItselfAndChangesNothing) {
  const std::string good = DxfFile(plantest::Units(6), "", "", Line(0, 0, 1, 0));
  LTPlanLimits small;
  small.maxBytes = 100;
  // With a 100-byte limit the message reads 0 МБ, the limit being shown in megabytes.
  const struct {
    std::string bytes;
    LTPlanLimits limits;
    const char* message;
  } cases[] = {
      {good.substr(0, good.size() - 10),
       {},
       "Чертёж «plan.dxf» не принят: файл обрезан или повреждён: у чертежа нет конца."},
      {"%PDF-1.7", {}, "Чертёж «plan.dxf» не принят: это не чертёж DXF в текстовом виде."},
      {good, small, "Чертёж «plan.dxf» не принят: файл больше 0 МБ."},
  };
  for (const auto& c : cases) {
    const LTPlanAttach attached = AttachDxfPlan(floor, "plan.dxf", c.bytes, c.limits);
    EXPECT_FALSE(attached.ok);
    EXPECT_EQ(attached.message, testsupport::Ansi(c.message));
    EXPECT_EQ(PlanRecords(store), 0u);
  }
  // After every refusal the floor still has no plan, which reads back as kNothingDrawn.
  EXPECT_EQ(FloorPlanDrawing(floor).error, TPlanReadError::kNothingDrawn);
}

}  // namespace
