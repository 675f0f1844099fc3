// Project files with and without floors between programs with and without the floor tables:
// a project without floors is written byte for byte as before the tables existed, and a file
// with floors keeps them through a program that does not know them.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "design/ProjectTestStore.h"
#include "design/model/QsFloors.h"
#include "design/model/QsIndPlacement.h"
#include "design/model/QsProject.h"

namespace {

// A project with one unit, saved; with floors, two floors, the unit placed on the upper one and
// nothing else.
std::string SavedFloorProject(bool withFloorTables, bool withFloors) {
  ProjectTestStore store(true, withFloorTables);
  Cls_QsProject project(0, &store.factory);
  project.SetName("P");
  project.Insert();
  Cls_QsIndPlacement unit(0, &store.factory);
  unit.SetProject(&project);
  unit.SetName("U1");
  unit.Insert();
  if (withFloors) {
    std::vector<std::unique_ptr<Cls_QsFloor>> floors;
    for (const double level : {3.5, 0.0}) {
      auto floor = std::make_unique<Cls_QsFloor>(0, &store.factory);
      floor->SetName(level > 0 ? "2" : "1");
      floor->SetLevel(level);
      floor->SetHeight(3.5);
      floor->SetProject(&project);
      floor->Insert();
      floors.push_back(std::move(floor));
    }
    Cls_QsPlanPosition position(0, &store.factory);
    position.SetPlacement(&unit);
    position.SetFloor(floors[0].get());
    position.SetX(12.5);
    position.SetY(4);
    position.Insert();
  }
  return store.SaveText();
}

std::string FloorFileLoadedAndSaved(bool withFloorTables, const std::string& file) {
  ProjectTestStore store(true, withFloorTables);
  EXPECT_TRUE(store.LoadText(file));
  return store.SaveText();
}

TEST(FloorStore, AProjectWithoutFloorsIsWrittenAsBefore) {
  const std::string before = SavedFloorProject(false, false);
  EXPECT_EQ(SavedFloorProject(true, false), before);
  EXPECT_EQ(FloorFileLoadedAndSaved(true, before), before);
  EXPECT_EQ(before.find("Tbl_QsFloor"), std::string::npos);
}

TEST(FloorStore, FloorsPassThroughAProgramWithoutTheFloorTables) {
  const std::string withFloors = SavedFloorProject(true, true);
  EXPECT_NE(withFloors.find("Tbl_QsFloor 240"), std::string::npos);
  const std::string passedThrough = FloorFileLoadedAndSaved(false, withFloors);
  ProjectTestStore store;
  ASSERT_TRUE(store.LoadText(passedThrough));
  auto project = CTDbObject::SingleObject(Cls_QsProject::kTableId, true, &store.factory);
  auto* p = dynamic_cast<Cls_QsProject*>(project.get());
  ASSERT_NE(p, nullptr);
  const auto floors = ProjectFloors(*p);
  ASSERT_EQ(floors.size(), 2u);
  EXPECT_EQ(floors[0]->Name(), "1");  // lowest first
  EXPECT_EQ(floors[1]->GetLevel(), 3.5);
  const auto positions =
      floors[1]->RelatedObjects(Cls_QsPlanPosition::kTableId, Cls_QsPlanPosition::kFloor);
  ASSERT_EQ(positions.size(), 1u);
  auto* position = dynamic_cast<Cls_QsPlanPosition*>(positions[0].get());
  ASSERT_NE(position, nullptr);
  EXPECT_EQ(position->GetX(), 12.5);
  // And the program with the tables writes what it read.
  EXPECT_EQ(FloorFileLoadedAndSaved(true, passedThrough), passedThrough);
}

// A route's bends as stored; text that is not such a list loses its bends, nothing else.
TEST(FloorStore, RouteBendsReadBackAndDamagedOnesAreDropped) {
  const std::vector<LTRoutePoint> points{{3, 12.5, -4}, {4, 12.5, -4}, {4, 0.001, 20}};
  const std::string text = RoutePointsText(points);
  EXPECT_EQ(text, "3:12.5,-4;4:12.5,-4;4:0.001,20");
  std::vector<LTRoutePoint> read;
  ASSERT_TRUE(ParseRoutePoints(text, read));
  ASSERT_EQ(read.size(), 3u);
  EXPECT_EQ(read[2].floor, 4);
  EXPECT_EQ(read[2].x, 0.001);
  EXPECT_TRUE(ParseRoutePoints("", read));
  EXPECT_TRUE(read.empty());
  for (const char* damaged : {"3:1,2;", "x:1,2", "3:1;2", "3:1,2,3", "3:nan,1", "3:1e999,1", ";"}) {
    EXPECT_FALSE(ParseRoutePoints(damaged, read)) << damaged;
    EXPECT_TRUE(read.empty()) << damaged;
  }
}

}  // namespace
