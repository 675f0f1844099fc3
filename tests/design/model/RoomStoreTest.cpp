// Project files with and without rooms between programs with and without the room tables: the
// room tables are tables of their own, so that a file keeps its records either way.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "design/ProjectTestStore.h"
#include "design/model/QsIndPlacement.h"
#include "design/model/QsProject.h"
#include "design/model/QsRooms.h"

namespace {

// Each table declaration of a saved project ends with a line "0", and so do the declarations
// together; what follows are the records.
constexpr const char kDeclarationsEnd[] = "\r\n0\r\n0\r\n";

std::string RoomFileDeclarations(const std::string& file) {
  return file.substr(0, file.find(kDeclarationsEnd) + 5);
}

std::string RoomFileRecords(const std::string& file) {
  return file.substr(file.find(kDeclarationsEnd) + 5);
}

// A project with one unit, saved; with rooms, two rooms the unit serves and a standard set.
std::string SavedRoomProject(bool withRoomTables, bool withRooms) {
  ProjectTestStore store(withRoomTables);
  Cls_QsProject project(0, &store.factory);
  project.SetName("P");
  project.Insert();
  Cls_QsIndPlacement unit(0, &store.factory);
  unit.SetProject(&project);
  unit.SetName("U1");
  unit.Insert();
  if (withRooms) {
    for (const char* name : {"R1", "R2"}) {
      Cls_QsRoom room(0, &store.factory);
      room.SetName(name);
      room.SetArea(20);
      room.SetHeight(2.75);
      room.SetProject(&project);
      room.Insert();
      Cls_QsRoomUnit link(0, &store.factory);
      link.SetRoom(&room);
      link.SetPlacement(&unit);
      link.Insert();
    }
    SetProjectSafetyStandard(project, "EN 378-1:2016");
  }
  return store.SaveText();
}

// Loads a file into a store of the schema and saves it again.
std::string RoomFileLoadedAndSaved(bool withRoomTables, const std::string& file) {
  ProjectTestStore store(withRoomTables);
  EXPECT_TRUE(store.LoadText(file));
  return store.SaveText();
}

TEST(RoomStore, AProjectWithoutRoomsKeepsItsRecordsByteForByte) {
  const std::string before = SavedRoomProject(false, false);
  const std::string after = RoomFileLoadedAndSaved(true, before);
  EXPECT_EQ(RoomFileRecords(after), RoomFileRecords(before));
  // The declarations gain the room tables only, after the tables the file had.
  const std::string declared = RoomFileDeclarations(after);
  EXPECT_EQ(declared.substr(0, RoomFileDeclarations(before).size()), RoomFileDeclarations(before));
  EXPECT_NE(declared.find("Tbl_QsRoom 230"), std::string::npos);
  // And a program with the room tables writes it the same again.
  EXPECT_EQ(RoomFileLoadedAndSaved(true, after), after);
}

TEST(RoomStore, AProgramWithoutTheRoomTablesKeepsTheRoomsThroughASave) {
  const std::string withRooms = SavedRoomProject(true, true);
  const std::string passedThrough = RoomFileLoadedAndSaved(false, withRooms);
  // The older program opens the project and saves it with the room records unchanged...
  EXPECT_EQ(RoomFileRecords(passedThrough), RoomFileRecords(withRooms));
  // ... and the program that knows them reads them back.
  ProjectTestStore store(true);
  ASSERT_TRUE(store.LoadText(passedThrough));
  auto project = CTDbObject::SingleObject(Cls_QsProject::kTableId, true, &store.factory);
  auto* p = dynamic_cast<Cls_QsProject*>(project.get());
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(ProjectSafetyStandard(*p), "EN 378-1:2016");
  const auto rooms = p->RelatedObjects(Cls_QsRoom::kTableId, Cls_QsRoom::kProject);
  ASSERT_EQ(rooms.size(), 2u);
  auto* r2 = dynamic_cast<Cls_QsRoom*>(rooms[1].get());
  ASSERT_NE(r2, nullptr);
  EXPECT_EQ(r2->Name(), "R2");
  EXPECT_EQ(r2->GetHeight(), 2.75);
  EXPECT_EQ(r2->RelatedObjects(Cls_QsRoomUnit::kTableId, Cls_QsRoomUnit::kRoom).size(), 1u);
}

TEST(RoomStore, RoomsOfAUnitTheOlderProgramDeletedStillOpen) {
  std::string file;
  {
    ProjectTestStore older(false);
    ASSERT_TRUE(older.LoadText(SavedRoomProject(true, true)));
    auto unit = CTDbObject::AllObjects(Cls_QsIndPlacement::kTableId, false, &older.factory);
    ASSERT_EQ(unit.size(), 1u);
    unit.front()->Delete();
    file = older.SaveText();
  }
  ProjectTestStore store(true);
  ASSERT_TRUE(store.LoadText(file));
  // The links name a unit that is gone: the room check skips them.
  EXPECT_EQ(CTDbObject::AllObjects(Cls_QsRoomUnit::kTableId, false, &store.factory).size(), 2u);
  EXPECT_TRUE(CTDbObject::AllObjects(Cls_QsIndPlacement::kTableId, false, &store.factory).empty());
}

}  // namespace
