#pragma once

#include <memory>
#include <string>
#include <vector>

#include "design/model/ProjectFields.h"
#include "objectstore/DbObject.h"

// The rooms of a project and the project's choice of safety standards, for the room
// refrigerant check (RoomSafety.h). They live in tables of their own, which a program that does
// not know them skips, so that a project with rooms still opens there.

// Occupancy categories of EN 378-1: general, supervised, authorised.
enum class TRoomOccupancy : int { kA = 0, kB = 1, kC = 2 };

// One room: its floor area and height, or its volume, whether it is on the lowest underground
// floor, its occupancy category and its group (rooms of one group are joined by permanent
// openings and count as one room).
class Cls_QsRoom : public CTDbObject {
 public:
  static constexpr int kTableId = 230;

  enum Fields : int {
    kName = 1,
    kArea = 2,
    kHeight = 3,
    kVolume = 4,
    kUnderground = 5,
    kOccupancy = 6,
    kGroup = 7,
    kProject = 8,  // + 9
    kExits = 10,
    kOpening = 11,
    kFieldCount = 12
  };

  explicit Cls_QsRoom(int recordId, CTBaseFactory* factory = nullptr);

  static void DefineFields(CTTableInfo& table, const std::string& idFieldName = "");
  int TableId() const override { return kTableId; }

  void GetName(int& charset, std::string& text) const override;
  void SetName(const std::string& text) override;

  // Floor area (m²), height (m) and volume (m³); 0 where not given. A given volume counts
  // instead of area times height.
  double GetArea() { return GetDouble(kArea); }
  void SetArea(double value) { SetDouble(kArea, value); }
  double GetHeight() { return GetDouble(kHeight); }
  void SetHeight(double value) { SetDouble(kHeight, value); }
  double GetVolume() { return GetDouble(kVolume); }
  void SetVolume(double value) { SetDouble(kVolume, value); }
  bool GetUnderground() { return GetBool(kUnderground); }
  void SetUnderground(bool value) { SetBool(kUnderground, value); }
  // On the ground floor or above it, with emergency exits enough (EN 378-1 Table C.1): in
  // supervised and authorised occupancy the toxicity limit then does not restrict the charge.
  // Not given (false) is the safe reading.
  bool GetAboveGroundWithExits() { return GetBool(kExits); }
  void SetAboveGroundWithExits(bool value) { SetBool(kExits, value); }
  // TRoomOccupancy as stored; RoomSafety reads an unknown value as general occupancy.
  int GetOccupancy() { return GetInt(kOccupancy); }
  void SetOccupancy(int value) { SetInt(kOccupancy, value); }
  // Blank: the room stands alone.
  std::string GetGroup() { return GetString(kGroup); }
  void SetGroup(const std::string& value) { SetString(kGroup, value); }
  // The free area (m²) of the permanent opening at floor level that joins the room to the other
  // rooms of its group; 0: not given. Rooms of a group count as one only when each room has an
  // opening as large as the check asks of it.
  double GetOpeningArea() { return GetDouble(kOpening); }
  void SetOpeningArea(double value) { SetDouble(kOpening, value); }
  LTRecordRef GetProjectRef() { return ReadReference(*this, kProject); }
  void SetProject(const CTDbObject* project) { SetReference(kProject, project); }
};

// A room an indoor-side unit serves: the room it stands in, or one of the rooms a ducted unit
// supplies. The sequence number keeps a unit's rooms in the order they were given.
class Cls_QsRoomUnit : public CTDbObject {
 public:
  static constexpr int kTableId = 231;

  enum Fields : int {
    kRoom = 1,       // + 2
    kPlacement = 3,  // + 4
    kSeqNr = 5,
    kReleaseHeight = 6,
    kFieldCount = 7
  };

  explicit Cls_QsRoomUnit(int recordId, CTBaseFactory* factory = nullptr);

  static void DefineFields(CTTableInfo& table, const std::string& idFieldName = "");
  int TableId() const override { return kTableId; }

  LTRecordRef GetRoomRef() { return ReadReference(*this, kRoom); }
  void SetRoom(const CTDbObject* room) { SetReference(kRoom, room); }
  LTRecordRef GetPlacementRef() { return ReadReference(*this, kPlacement); }
  void SetPlacement(const CTDbObject* placement) { SetReference(kPlacement, placement); }
  int GetSeqNr() { return GetInt(kSeqNr); }
  void SetSeqNr(int value) { SetInt(kSeqNr, value); }
  // The release height h0 of the unit in this room (m): for a ducted unit the lowest duct
  // opening into the room. 0: not given, the height of the family's mounting counts.
  double GetReleaseHeight() { return GetDouble(kReleaseHeight); }
  void SetReleaseHeight(double value) { SetDouble(kReleaseHeight, value); }
};

// The project's safety standards: the name of a standard set the catalogue holds limits for
// (TBL_RefrigerantLimit). A project without this record uses kDefaultSafetyStandard.
class Cls_QsSafetySettings : public CTDbObject {
 public:
  static constexpr int kTableId = 232;

  enum Fields : int {
    kStandard = 1,
    kProject = 2,  // + 3
    kFieldCount = 4
  };

  explicit Cls_QsSafetySettings(int recordId, CTBaseFactory* factory = nullptr);

  static void DefineFields(CTTableInfo& table, const std::string& idFieldName = "");
  int TableId() const override { return kTableId; }

  std::string GetStandard() { return GetString(kStandard); }
  void SetStandard(const std::string& value) { SetString(kStandard, value); }
  LTRecordRef GetProjectRef() { return ReadReference(*this, kProject); }
  void SetProject(const CTDbObject* project) { SetReference(kProject, project); }
};

inline constexpr const char kDefaultSafetyStandard[] = "EN 378-1:2016 + IEC 60335-2-40:2018";

class Cls_QsProject;

// The standard set the project names; the default when it names none.
std::string ProjectSafetyStandard(Cls_QsProject& project);
// Stores the standard set (the default removes the project's record, so that a project that
// keeps the default holds nothing of it).
void SetProjectSafetyStandard(Cls_QsProject& project, const std::string& standard);

// -- Rooms and the units that serve them, for the windows ------------------------------------

// The project's rooms in the project's order, the order they were made in (the order the check
// and the report list them).
std::vector<std::unique_ptr<Cls_QsRoom>> ProjectRooms(Cls_QsProject& project);
// The record ids of the rooms a unit serves, in the order they were given.
std::vector<int> UnitRoomIds(CTDbObject& unit);
// Makes a stored unit serve exactly these rooms, in this order; writes nothing when it already
// does, so that an unchanged choice is no change of the project.
void SetUnitRoomIds(CTDbObject& unit, const std::vector<int>& roomIds);
// The release height given for a unit in one of its rooms (m; 0: not given, or not its room),
// and setting it (writes nothing when unchanged or when the unit does not serve the room).
double UnitReleaseHeight(CTDbObject& unit, int roomId);
void SetUnitReleaseHeight(CTDbObject& unit, int roomId, double height);
// Deletes a room and every unit's link to it.
void DeleteRoom(Cls_QsRoom& room);
