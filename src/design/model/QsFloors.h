#pragma once

#include <memory>
#include <string>
#include <vector>

#include "design/model/ProjectFields.h"
#include "objectstore/DbObject.h"

// The building's floors and the installation laid out on them: where each device and joint
// stands on a floor, and the route of each pipe. Coordinates are metres on the floor, the same
// for every floor, so that a riser keeps its place from floor to floor. The tables are declared
// in a file only while they hold records: a project without floors is written exactly as
// before, and a program that does not know them keeps them as they were read.

class Cls_QsFloor : public CTDbObject {
 public:
  static constexpr int kTableId = 240;

  enum Fields : int {
    kName = 1,
    kLevel = 2,        // m, the finished floor above ground
    kHeight = 3,       // m, floor to floor
    kCeilingVoid = 4,  // m, between the ceiling and the floor above: where pipes run
    kRoof = 5,
    kSeqNr = 6,
    kProject = 7,  // + 8
    kFieldCount = 9
  };

  explicit Cls_QsFloor(int recordId, CTBaseFactory* factory = nullptr);
  static void DefineFields(CTTableInfo& table, const std::string& idFieldName = "");
  int TableId() const override { return kTableId; }

  void GetName(int& charset, std::string& text) const override;
  void SetName(const std::string& text) override;

  double GetLevel() { return GetDouble(kLevel); }
  void SetLevel(double value) { SetDouble(kLevel, value); }
  double GetHeight() { return GetDouble(kHeight); }
  void SetHeight(double value) { SetDouble(kHeight, value); }
  double GetCeilingVoid() { return GetDouble(kCeilingVoid); }
  void SetCeilingVoid(double value) { SetDouble(kCeilingVoid, value); }
  // The roof: outdoor units stand on it, at its level.
  bool GetRoof() { return GetBool(kRoof); }
  void SetRoof(bool value) { SetBool(kRoof, value); }
  int GetSeqNr() { return GetInt(kSeqNr); }
  void SetSeqNr(int value) { SetInt(kSeqNr, value); }
  LTRecordRef GetProjectRef() { return ReadReference(*this, kProject); }
  void SetProject(const CTDbObject* project) { SetReference(kProject, project); }
};

// Where a device placement, or a joint of the piping, stands on a floor.
class Cls_QsPlanPosition : public CTDbObject {
 public:
  static constexpr int kTableId = 241;

  enum Fields : int {
    kPlacement = 1,  // + 2: a device placement, or
    kNode = 3,       // + 4: a joint's piping node
    kFloor = 5,      // + 6
    kX = 7,          // m
    kY = 8,          // m
    kRotation = 9,   // degrees
    kHeight = 10,    // m above the floor of the pipe connection; 0: by the device's mounting
    kFieldCount = 11
  };

  explicit Cls_QsPlanPosition(int recordId, CTBaseFactory* factory = nullptr);
  static void DefineFields(CTTableInfo& table, const std::string& idFieldName = "");
  int TableId() const override { return kTableId; }

  LTRecordRef GetPlacementRef() { return ReadReference(*this, kPlacement); }
  void SetPlacement(const CTDbObject* placement) { SetReference(kPlacement, placement); }
  LTRecordRef GetNodeRef() { return ReadReference(*this, kNode); }
  void SetNode(const CTDbObject* node) { SetReference(kNode, node); }
  LTRecordRef GetFloorRef() { return ReadReference(*this, kFloor); }
  void SetFloor(const CTDbObject* floor) { SetReference(kFloor, floor); }
  double GetX() { return GetDouble(kX); }
  void SetX(double value) { SetDouble(kX, value); }
  double GetY() { return GetDouble(kY); }
  void SetY(double value) { SetDouble(kY, value); }
  double GetRotation() { return GetDouble(kRotation); }
  void SetRotation(double value) { SetDouble(kRotation, value); }
  double GetHeight() { return GetDouble(kHeight); }
  void SetHeight(double value) { SetDouble(kHeight, value); }
};

// The route of the pipe from a piping node up to its parent, between the two ends' positions:
// its bends, each on a floor ("floor id:x,y" joined by ";", from the upstream end). Two bends
// on different floors are joined by a riser. A length typed by hand for the pipe wins over the
// one measured on the floors and is kept through later measuring.
class Cls_QsPlanRoute : public CTDbObject {
 public:
  static constexpr int kTableId = 242;

  enum Fields : int {
    kNode = 1,  // + 2
    kPoints = 3,
    kTypedLength = 4,  // m; 0: none
    kFieldCount = 5
  };

  explicit Cls_QsPlanRoute(int recordId, CTBaseFactory* factory = nullptr);
  static void DefineFields(CTTableInfo& table, const std::string& idFieldName = "");
  int TableId() const override { return kTableId; }

  LTRecordRef GetNodeRef() { return ReadReference(*this, kNode); }
  void SetNode(const CTDbObject* node) { SetReference(kNode, node); }
  std::string GetPoints() { return GetString(kPoints); }
  void SetPoints(const std::string& value) { SetString(kPoints, value); }
  double GetTypedLength() { return GetDouble(kTypedLength); }
  void SetTypedLength(double value) { SetDouble(kTypedLength, value); }
};

// The drawing behind a floor: the file it came from, its bytes (compressed, in the project, so a
// project stays one file), its scale and where its origin lies on the floor.
class Cls_QsFloorPlan : public CTDbObject {
 public:
  static constexpr int kTableId = 243;

  enum Fields : int {
    kFloor = 1,  // + 2
    kKind = 3,   // TPlanKind
    kFileName = 4,
    kData = 5,  // blob: the file in the compressed form
    kSize = 6,  // the file's size in bytes
    kMetresPerUnit = 7,
    kOriginX = 8,  // m on the floor of the drawing's point (0, 0)
    kOriginY = 9,
    kFieldCount = 10
  };
  enum TPlanKind : int { kDxf = 0, kPdf = 1, kPicture = 2 };

  explicit Cls_QsFloorPlan(int recordId, CTBaseFactory* factory = nullptr);
  static void DefineFields(CTTableInfo& table, const std::string& idFieldName = "");
  int TableId() const override { return kTableId; }

  LTRecordRef GetFloorRef() { return ReadReference(*this, kFloor); }
  void SetFloor(const CTDbObject* floor) { SetReference(kFloor, floor); }
  int GetKind() { return GetInt(kKind); }
  void SetKind(int value) { SetInt(kKind, value); }
  std::string GetFileName() { return GetString(kFileName); }
  void SetFileName(const std::string& value) { SetString(kFileName, value); }
  int GetSize() { return GetInt(kSize); }
  void SetSize(int value) { SetInt(kSize, value); }
  double GetMetresPerUnit() { return GetDouble(kMetresPerUnit); }
  void SetMetresPerUnit(double value) { SetDouble(kMetresPerUnit, value); }
  double GetOriginX() { return GetDouble(kOriginX); }
  void SetOriginX(double value) { SetDouble(kOriginX, value); }
  double GetOriginY() { return GetDouble(kOriginY); }
  void SetOriginY(double value) { SetDouble(kOriginY, value); }
};

// A bend of a route: its floor's record id and where it is on the floor.
struct LTRoutePoint {
  int floor = 0;
  double x = 0;
  double y = 0;
};

// The stored text of a route's bends and back; a text that is not such a list reads as no bend
// (false), so that a damaged route only loses its bends.
std::string RoutePointsText(const std::vector<LTRoutePoint>& points);
bool ParseRoutePoints(const std::string& text, std::vector<LTRoutePoint>& points);

class Cls_QsProject;

// The project's floors, lowest first (by level, then by their order).
std::vector<std::unique_ptr<Cls_QsFloor>> ProjectFloors(Cls_QsProject& project);
