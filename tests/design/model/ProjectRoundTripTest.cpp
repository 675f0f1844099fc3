/*
 * Checks the project file format field by field. Every concrete project table gets one record with
 * all its fields set away from their defaults; the project is saved as text, loaded into a fresh
 * store and read back. Each FieldCase pairs a setter call with checks on the getter and on the raw
 * stored field, and AllCases maps table ids to these cases. Plain values are set before a record
 * is inserted. References and the blob are set only after every record, catalogue targets
 * included, is stored. Records links the names the cases use to those stored records.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include "design/ProjectTestStore.h"
#include "design/model/QsBSBPlacement.h"
#include "design/model/QsCentralControl.h"
#include "design/model/QsFloors.h"
#include "design/model/QsHeaderPlacement.h"
#include "design/model/QsIndPlacement.h"
#include "design/model/QsIndVariantPlacements.h"
#include "design/model/QsOutPlacement.h"
#include "design/model/QsPipingNodes.h"
#include "design/model/QsProject.h"
#include "design/model/QsRooms.h"
#include "design/model/QsUsedOption.h"
#include "objectstore/DbEngine.h"
#include "objectstore/TableInfo.h"
#include "platform/MemoryStream.h"
#include "support/TestSupport.h"

// Lets gtest print an LTRecordRef as (table, record) when an EXPECT_EQ on references fails,
// instead of its raw bytes.
void PrintTo(const LTRecordRef& ref, std::ostream* out) {
  *out << "(" << ref.tableId << ", " << ref.recordId << ")";
}

namespace {

using namespace std::string_literals;

// The stored records by name: project records by their table's display name, catalogue records
// by the names below.
using Records = std::map<std::string, CTDbObject*>;

// One accessor pair and the value it is tried with. A reference is set once every record is
// stored, because its target must be stored.
struct FieldCase {
  // For a reference this is the stem plus "_CLS_REF"; the coverage check derives the companion
  // _OBJ_REF name from it.
  std::string field;  // the field's name, or for a reference the name of its class half
  // True moves set into the second phase, after every record is stored; the blob case uses this
  // flag for that reason too.
  bool reference;
  std::function<void(CTDbObject&, const Records&)> set;
  std::function<void(CTDbObject&, const Records&)> expect;
};

// Reads the raw field with the getter matching V, chosen at compile time; any other V goes to
// GetString. So string values are passed as std::string ("s" literals), and numbers must carry
// their exact type. For example, 130.0 makes V double and uses GetDouble, whereas 130 would make V
// int and read the field through GetInt.
template <class V>
V RawValue(CTDbObject& object, int index) {
  if constexpr (std::is_same_v<V, bool>) {
    return object.GetBool(index);
  } else if constexpr (std::is_same_v<V, int>) {
    return object.GetInt(index);
  } else if constexpr (std::is_same_v<V, double>) {
    return object.GetDouble(index);
  } else {
    return object.GetString(index);
  }
}

// The getter gives back what the setter wrote, and it sits in the field of that name, where it
// differs from the field's default.
template <class C, class V, class Set, class Get>
FieldCase Value(const std::string& field, Set set, Get get, V value) {
  // Both lambdas copy field, the member pointers and value, so they stay valid after Value
  // returns; set calls the setter on the object cast to C.
  return {field, false, [=](CTDbObject& o, const Records&) { (static_cast<C&>(o).*set)(value); },
          [=](CTDbObject& o, const Records&) {
            EXPECT_EQ((static_cast<C&>(o).*get)(), value) << field;
            // A name that is not found, or that resolves to field 0, fails here; the coverage loop
            // also starts at 1. As in any void function, ASSERT leaves only this lambda, and the
            // remaining cases still run.
            const int index = o.Table().FieldIndexByName(field);
            ASSERT_GT(index, 0) << field;
            EXPECT_EQ(RawValue<V>(o, index), value) << field;
            // A value equal to the field's default would pass the other checks even if nothing had
            // been written, so each test value must differ from the default.
            EXPECT_FALSE(o.Values().IsDefault(index)) << field;
          }};
}

template <class C, class Set, class Get>
FieldCase Reference(const std::string& stem, Set set, Get get, const std::string& target) {
  // A reference is stored in two adjacent fields, stem_CLS_REF and stem_OBJ_REF at the next index,
  // which GetReference reads as a table id and a record id. The expected pair comes from the
  // target in Records, and Records::at throws if a case names a target that was never stored.
  const std::string field = stem + "_CLS_REF";
  return {
      field, true,
      [=](CTDbObject& o, const Records& records) { (static_cast<C&>(o).*set)(records.at(target)); },
      [=](CTDbObject& o, const Records& records) {
        const CTDbObject& t = *records.at(target);
        const LTRecordRef expected{t.TableId(), t.RecordId()};
        EXPECT_EQ((static_cast<C&>(o).*get)(), expected) << field;
        const int index = o.Table().FieldIndexByName(field);
        ASSERT_GT(index, 0) << field;
        EXPECT_EQ(o.Table().FieldIndexByName(stem + "_OBJ_REF"), index + 1) << field;
        LTRecordRef raw;
        o.GetReference(index, raw.tableId, raw.recordId);
        EXPECT_EQ(raw, expected) << field;
      }};
}

// Takes the left list by value and appends the right one, so the shared placement cases can be
// extended per table.
std::vector<FieldCase> operator+(std::vector<FieldCase> a, const std::vector<FieldCase>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// These are the fields every placement table shares; parent and device name the Records entries
// that the two references point at. With name "IU1" the series value is "SER-IU1".
template <class C>
std::vector<FieldCase> PlacementCases(const std::string& name, const std::string& parent,
                                      const std::string& device) {
  return {
      Value<C>("Fld_Name", &C::SetName, &C::Name, name),
      Value<C>("Fld_SeqNr", &C::SetSeqNr, &C::GetSeqNr, 4),
      Value<C>("Fld_Series", &C::SetSeries, &C::GetSeries, "SER-"s + name),
      Value<C>("Fld_PrefOptionsAssigned", &C::SetPrefOptionsAssigned, &C::GetPrefOptionsAssigned,
               true),
      Reference<C>("Fld_QsDevicePlacement", &C::SetParent, &C::GetParentRef, parent),
      Reference<C>("Fld_QsProject", &C::SetProject, &C::GetProjectRef, "QsProject"),
      Reference<C>("Fld_Device", &C::SetDevice, &C::GetDeviceRef, device),
  };
}

// Indoor-type placements hang under the outdoor placement record.
template <class C>
std::vector<FieldCase> IndoorCases(const std::string& name, const std::string& device) {
  return PlacementCases<C>(name, "QsOutPlacement", device) +
         std::vector<FieldCase>{
             Value<C>("Fld_IuSeqNr", &C::SetIuSeqNr, &C::GetIuSeqNr, 7),
             Value<C>("Fld_Family", &C::SetFamily, &C::GetFamily, "WALL"s),
             Value<C>("Fld_CoolIndoorTemp", &C::SetCoolIndoorTemp, &C::GetCoolIndoorTemp, 26.5),
             Value<C>("Fld_CoolIndoorRH", &C::SetCoolIndoorRH, &C::GetCoolIndoorRH, 55.5),
             Value<C>("Fld_HeatCapReq", &C::SetHeatCapReq, &C::GetHeatCapReq, 3.2),
             Value<C>("Fld_HeatIndoorTemp", &C::SetHeatIndoorTemp, &C::GetHeatIndoorTemp, 21.5),
             Value<C>("Fld_HeatIndoorRH", &C::SetHeatIndoorRH, &C::GetHeatIndoorRH, 45.5),
             Value<C>("Fld_CoolCapReqTotal", &C::SetCoolCapReqTotal, &C::GetCoolCapReqTotal, 2.8),
             Value<C>("Fld_RemoteType", &C::SetRemoteTypeValue, &C::GetRemoteType,
                      static_cast<int>(Cls_QsIndPlacement::kRemoteOfPreviousUnit)),
             Value<C>("Fld_CoolCapReqSensible", &C::SetCoolCapReqSensible,
                      &C::GetCoolCapReqSensible, 2.1),
             Value<C>("Fld_ManualSelect", &C::SetManualSelect, &C::GetManualSelect, true),
         };
}

template <class C>
std::vector<FieldCase> PipingNodeCases(double length, int seqNr, const std::string& parent) {
  return {
      Value<C>("Fld_BranchLength", &C::SetBranchLength, &C::GetBranchLength, length),
      Value<C>("Fld_SeqNr", &C::SetSeqNr, &C::GetSeqNr, seqNr),
      Reference<C>("Fld_QsOutPlacement", &C::SetSystem, &C::GetSystemRef, "QsOutPlacement"),
      Reference<C>("Fld_QsPipingNode", &C::SetParentNode, &C::GetParentNodeRef, parent),
  };
}

// Joint-type nodes add a reference to the catalogue's header-joint record.
template <class C>
std::vector<FieldCase> JointNodeCases(double length, int seqNr, const std::string& parent) {
  return PipingNodeCases<C>(length, seqNr, parent) +
         std::vector<FieldCase>{Reference<C>("Fld_HeaderJoint", &C::SetHeaderJoint,
                                             &C::GetHeaderJointRef, "HeaderJoint")};
}

// Every concrete project table with a value for each of its fields.
std::map<int, std::vector<FieldCase>> AllCases() {
  using P = Cls_QsProject;
  using O = Cls_QsOutPlacement;
  using U = Cls_QsUsedOption;
  using K = Cls_QsCenCoPlacement;
  using H = Cls_QsHeaderPlacement;
  using X = Cls_QsHXB415Placement;
  std::map<int, std::vector<FieldCase>> cases;
  // The names built with testsupport::Ansi, and an address containing CR LF, a backslash and a
  // tab, must all come back unchanged through the text file.
  cases[P::kTableId] = {
      Value<P>("Fld_ToolVersion", &P::SetToolVersion, &P::GetToolVersion, "0.1.0"s),
      Value<P>("Fld_AwardString", &P::SetAwardString, &P::GetAwardString, "award 2024"s),
      Value<P>("Fld_UseBasicControllerSubComponents", &P::SetUseBasicControllerSubComponents,
               &P::GetUseBasicControllerSubComponents, true),
      Value<P>("Fld_DbVersion", &P::SetDbVersion, &P::GetDbVersion, "1.4"s),
      Value<P>("Fld_Name", &P::SetName, &P::Name, testsupport::Ansi("Офис \"Север\"")),
      Value<P>("Fld_OuFamily", &P::SetOuFamily, &P::GetOuFamily, 2),
      Value<P>("Fld_IuFamily", &P::SetIuFamily, &P::GetIuFamily, "CEIL"s),
      Value<P>("Fld_ProjectReference", &P::SetProjectReference, &P::GetProjectReference, "REF-17"s),
      Value<P>("Fld_ClientName", &P::SetClientName, &P::GetClientName, testsupport::Ansi("Клиент")),
      Value<P>("Fld_ClientAddress", &P::SetClientAddress, &P::GetClientAddress,
               "Street 1\r\nTown\\North\t2"s),
      Value<P>("Fld_OstrelDefinedVersion", &P::SetOstrelDefinedVersion, &P::GetOstrelDefinedVersion,
               "5.3"s),
      Reference<P>("Fld_Refrigerant", &P::SetRefrigerant, &P::GetRefrigerantRef, "Refrigerant"),
      Reference<P>("Fld_CentralController", &P::SetBasicController, &P::GetBasicControllerRef,
                   "Controller"),
      Reference<P>("Fld_CentralController2", &P::SetIntelligentController,
                   &P::GetIntelligentControllerRef, "Controller2"),
  };
  cases[Cls_QsIndPlacement::kTableId] = IndoorCases<Cls_QsIndPlacement>("IU1", "IndoorUnit");
  // The outdoor placement's parent is the BS box placement, whose own parent is the header
  // placement; the references only have to point at stored records, not form a real tree.
  cases[O::kTableId] =
      PlacementCases<O>("OU1", "QsBSBPlacement", "OutdoorUnit") +
      std::vector<FieldCase>{
          Value<O>("Fld_CcUseSubComponents", &O::SetCcUseSubComponents, &O::GetCcUseSubComponents,
                   true),
          Value<O>("Fld_AllowHighCombPerc", &O::SetAllowHighCombPerc, &O::GetAllowHighCombPerc,
                   true),
          Value<O>("Fld_MaxCombination", &O::SetHighCombinationLimit, &O::GetHighCombinationLimit,
                   130.0),
          Value<O>("Fld_DistBranchToIndoors", &O::SetDistBranchToIndoors,
                   &O::GetDistBranchToIndoors, 40.0),
          Value<O>("Fld_Locked", &O::SetLocked, &O::GetLocked, true),
          Value<O>("Fld_Family", &O::SetFamily, &O::GetFamily, 2),
          Value<O>("Fld_SelCombination", &O::SetSelCombination, &O::GetSelCombination, 110.0),
          Value<O>("Fld_PipingHeightDiff", &O::SetPipingHeightDiff, &O::GetPipingHeightDiff, -10.0),
          Value<O>("Fld_CcFlags", &O::SetCcFlags, &O::GetCcFlags, 1),
          Value<O>("Fld_PipingLength", &O::SetPipingLength, &O::GetPipingLength, 65.0),
          Value<O>("Fld_CoolOutdoorTemp", &O::SetCoolOutdoorTemp, &O::GetCoolOutdoorTemp, 35.0),
          Value<O>("Fld_CoolOutdoorRH", &O::SetCoolOutdoorRH, &O::GetCoolOutdoorRH, 45.0),
          Value<O>("Fld_HeatOutdoorTemp", &O::SetHeatOutdoorTemp, &O::GetHeatOutdoorTemp, -7.0),
          Value<O>("Fld_HeatOutdoorRH", &O::SetHeatOutdoorRH, &O::GetHeatOutdoorRH, 85.0),
          Value<O>("Fld_CcSeqNr", &O::SetCcSeqNr, &O::GetCcSeqNr, 9),
          Reference<O>("Fld_QsCenCoPlacement", &O::SetCentralControlPlacement,
                       &O::GetCentralControlPlacementRef, "QsCenCoPlacement"),
          Reference<O>("Fld_CentralController", &O::SetPreferredController,
                       &O::GetPreferredControllerRef, "Controller2"),
      };
  cases[Cls_QsBSBPlacement::kTableId] =
      PlacementCases<Cls_QsBSBPlacement>("BS1", "QsHeaderPlacement", "BSBox");
  // The piping nodes' parents run device node to joint node, joint node to header node, and header
  // node to device node. This cycle can be built because references are set only after all three
  // records exist.
  cases[Cls_QsDevicePipingNode::kTableId] =
      PipingNodeCases<Cls_QsDevicePipingNode>(12.5, 1, "QsJointPipingNode") +
      std::vector<FieldCase>{Reference<Cls_QsDevicePipingNode>(
          "Fld_QsDevicePlacement", &Cls_QsDevicePipingNode::SetPlacement,
          &Cls_QsDevicePipingNode::GetPlacementRef, "QsIndPlacement")};
  cases[U::kTableId] = {
      Reference<U>("Fld_DeviceOption", &U::SetOption, &U::GetOptionRef, "IndOption"),
      Reference<U>("Fld_QsDevicePlacement", &U::SetPlacement, &U::GetPlacementRef,
                   "QsIndPlacement"),
  };
  cases[K::kTableId] = {
      Reference<K>("Fld_QsProject", &K::SetProject, &K::GetProjectRef, "QsProject"),
      Reference<K>("Fld_CentralController", &K::SetController, &K::GetControllerRef, "Controller"),
  };
  cases[Cls_QsHeaderPipingNode::kTableId] =
      JointNodeCases<Cls_QsHeaderPipingNode>(3.75, 2, "QsDevicePipingNode") +
      std::vector<FieldCase>{Reference<Cls_QsHeaderPipingNode>(
          "Fld_QsHeaderPlacement", &Cls_QsHeaderPipingNode::SetHeaderPlacement,
          &Cls_QsHeaderPipingNode::GetHeaderPlacementRef, "QsHeaderPlacement")};
  cases[Cls_QsJointPipingNode::kTableId] =
      JointNodeCases<Cls_QsJointPipingNode>(0.5, 3, "QsHeaderPipingNode");
  cases[H::kTableId] = PlacementCases<H>("HD1", "QsOutPlacement", "HeaderJoint") +
                       std::vector<FieldCase>{Value<H>("Fld_NbConnections", &H::SetNbConnections,
                                                       &H::GetNbConnections, 6)};
  // Cls_QsHXB415Placement adds, on top of the indoor fields, an adapter reference to the IndOption
  // catalogue record.
  cases[X::kTableId] = IndoorCases<X>("OD1", "IndoorUnit") +
                       std::vector<FieldCase>{Reference<X>("Fld_IndOption", &X::SetAdapter,
                                                           &X::GetAdapterRef, "IndOption")};
  // The AEX placement points at its own catalogue record, "AEX", which sits in a different table
  // from IndoorUnit.
  cases[Cls_QsAEXPlacement::kTableId] = IndoorCases<Cls_QsAEXPlacement>("AEX1", "AEX");
  cases[Cls_QsAXDPlacement::kTableId] = IndoorCases<Cls_QsAXDPlacement>("AXD1", "IndoorUnit");
  using Room = Cls_QsRoom;
  cases[Room::kTableId] = {
      Value<Room>("Fld_Name", &Room::SetName, &Room::Name, "R1"s),
      Value<Room>("Fld_Area", &Room::SetArea, &Room::GetArea, 24.5),
      Value<Room>("Fld_Height", &Room::SetHeight, &Room::GetHeight, 2.75),
      Value<Room>("Fld_Volume", &Room::SetVolume, &Room::GetVolume, 70.0),
      Value<Room>("Fld_Underground", &Room::SetUnderground, &Room::GetUnderground, true),
      Value<Room>("Fld_AboveGroundWithExits", &Room::SetAboveGroundWithExits,
                  &Room::GetAboveGroundWithExits, true),
      Value<Room>("Fld_Occupancy", &Room::SetOccupancy, &Room::GetOccupancy, 2),
      Value<Room>("Fld_Group", &Room::SetGroup, &Room::GetGroup, "G"s),
      Value<Room>("Fld_OpeningArea", &Room::SetOpeningArea, &Room::GetOpeningArea, 0.05),
      Reference<Room>("Fld_QsProject", &Room::SetProject, &Room::GetProjectRef, "QsProject"),
  };
  using Floor = Cls_QsFloor;
  cases[Floor::kTableId] = {
      Value<Floor>("Fld_Name", &Floor::SetName, &Floor::Name, "1"s),
      Value<Floor>("Fld_Level", &Floor::SetLevel, &Floor::GetLevel, 3.5),
      Value<Floor>("Fld_Height", &Floor::SetHeight, &Floor::GetHeight, 3.3),
      Value<Floor>("Fld_CeilingVoid", &Floor::SetCeilingVoid, &Floor::GetCeilingVoid, 0.45),
      Value<Floor>("Fld_Roof", &Floor::SetRoof, &Floor::GetRoof, true),
      Value<Floor>("Fld_SeqNr", &Floor::SetSeqNr, &Floor::GetSeqNr, 2),
      Reference<Floor>("Fld_QsProject", &Floor::SetProject, &Floor::GetProjectRef, "QsProject"),
  };
  using Position = Cls_QsPlanPosition;
  cases[Position::kTableId] = {
      Reference<Position>("Fld_QsDevicePlacement", &Position::SetPlacement,
                          &Position::GetPlacementRef, "QsIndPlacement"),
      Reference<Position>("Fld_QsPipingNode", &Position::SetNode, &Position::GetNodeRef,
                          "QsJointPipingNode"),
      Reference<Position>("Fld_QsFloor", &Position::SetFloor, &Position::GetFloorRef, "QsFloor"),
      Value<Position>("Fld_X", &Position::SetX, &Position::GetX, 12.25),
      Value<Position>("Fld_Y", &Position::SetY, &Position::GetY, -3.5),
      Value<Position>("Fld_Rotation", &Position::SetRotation, &Position::GetRotation, 90.0),
      Value<Position>("Fld_Height", &Position::SetHeight, &Position::GetHeight, 2.6),
  };
  using Route = Cls_QsPlanRoute;
  // Points uses the route text format of floor:x,y entries separated by semicolons, as
  // RoutePointsText writes it.
  cases[Route::kTableId] = {
      Reference<Route>("Fld_QsPipingNode", &Route::SetNode, &Route::GetNodeRef,
                       "QsJointPipingNode"),
      Value<Route>("Fld_Points", &Route::SetPoints, &Route::GetPoints, "1:2.5,3;2:2.5,3"s),
      Value<Route>("Fld_TypedLength", &Route::SetTypedLength, &Route::GetTypedLength, 12.5),
  };
  using Plan = Cls_QsFloorPlan;
  cases[Plan::kTableId] = {
      Reference<Plan>("Fld_QsFloor", &Plan::SetFloor, &Plan::GetFloorRef, "QsFloor"),
      Value<Plan>("Fld_Kind", &Plan::SetKind, &Plan::GetKind, 2),
      Value<Plan>("Fld_FileName", &Plan::SetFileName, &Plan::GetFileName, "plan.dxf"s),
      Value<Plan>("Fld_Size", &Plan::SetSize, &Plan::GetSize, 1234),
      Value<Plan>("Fld_MetresPerUnit", &Plan::SetMetresPerUnit, &Plan::GetMetresPerUnit, 0.001),
      Value<Plan>("Fld_OriginX", &Plan::SetOriginX, &Plan::GetOriginX, 1.5),
      Value<Plan>("Fld_OriginY", &Plan::SetOriginY, &Plan::GetOriginY, -2.5),
      // The drawing's bytes: a blob, written through the engine once the record is stored.
      {"Fld_Data", true,
       [](CTDbObject& o, const Records&) {
         // The bytes are built with an explicit length of 6 so the embedded zero byte is kept.
         // WriteBlob needs the stored record, which is why this case is flagged as a reference.
         CTMemoryStream bytes(std::string("Q3T\0\x01\xFF", 6));
         o.Table().Engine()->WriteBlob(o, Plan::kData, bytes);
       },
       [](CTDbObject& o, const Records&) {
         CTMemoryStream bytes;
         // The blob is read back into a fresh stream and compared byte for byte, length included.
         ASSERT_TRUE(o.GetBlob(Plan::kData, bytes));
         EXPECT_EQ(bytes.Text(), std::string("Q3T\0\x01\xFF", 6));
       }},
  };
  using RoomUnit = Cls_QsRoomUnit;
  cases[RoomUnit::kTableId] = {
      Reference<RoomUnit>("Fld_QsRoom", &RoomUnit::SetRoom, &RoomUnit::GetRoomRef, "QsRoom"),
      Reference<RoomUnit>("Fld_QsDevicePlacement", &RoomUnit::SetPlacement,
                          &RoomUnit::GetPlacementRef, "QsIndPlacement"),
      Value<RoomUnit>("Fld_SeqNr", &RoomUnit::SetSeqNr, &RoomUnit::GetSeqNr, 3),
      Value<RoomUnit>("Fld_ReleaseHeight", &RoomUnit::SetReleaseHeight, &RoomUnit::GetReleaseHeight,
                      0.4),
  };
  using Safety = Cls_QsSafetySettings;
  cases[Safety::kTableId] = {
      Value<Safety>("Fld_Standard", &Safety::SetStandard, &Safety::GetStandard, "EN 378-1:2016"s),
      Reference<Safety>("Fld_QsProject", &Safety::SetProject, &Safety::GetProjectRef, "QsProject"),
  };
  // A project table missing from this map fails the test at the coverage assertion, and a field
  // missing from a table's list fails the per-field check.
  return cases;
}

// Catalogue records that the references point at.
const std::vector<std::pair<std::string, int>> kCatalogueRecords = {
    {"BSBox", 76},        {"Controller", 80},   {"Controller2", 80},
    {"HeaderJoint", 105}, {"IndoorUnit", 109},  {"IndOption", 110},
    {"OutdoorUnit", 119}, {"Refrigerant", 128}, {"AEX", 144},
};

}  // namespace

// One record of every concrete project table, every field set to a value other than its default,
// goes through a project file and comes back through the getters of a fresh store.
TEST(ProjectRoundTrip, EveryFieldOfEveryTableSurvivesAFile) {
  const auto cases = AllCases();
  // Catalogue records are created only in the original store, and SaveText writes only the project
  // database. The copy therefore gets the catalogue targets as reference ids alone.
  ProjectTestStore original;
  // owned keeps every created object alive, because Records only holds raw pointers into it.
  std::vector<std::unique_ptr<CTDbObject>> owned;
  Records records;
  // Controller and Controller2 are two records of the same table, so the two controller references
  // are told apart by record id.
  for (const auto& [name, tableId] : kCatalogueRecords) {
    owned.push_back(original.factory.CreateObject(tableId, 0));
    owned.back()->Insert();
    records[name] = owned.back().get();
  }
  for (const auto& table : original.factory.Tables()) {
    // Null slots in the table list, catalogue tables (database 0) and abstract tables are skipped.
    if (!table || table->DatabaseIndex() != 1 || table->IsAbstract()) continue;
    ASSERT_TRUE(cases.count(table->Id())) << table->TableName() << " has no cases";
    // Every field of the table is tried.
    std::set<std::string> covered;
    for (const FieldCase& c : cases.at(table->Id())) {
      covered.insert(c.field);
      // For "Fld_QsProject_CLS_REF" (21 characters) the first 13 are kept, giving
      // "Fld_QsProject_OBJ_REF". The blob case "Fld_Data" has 8 characters, so it only adds an
      // unused "_OBJ_REF".
      if (c.reference) covered.insert(c.field.substr(0, c.field.size() - 8) + "_OBJ_REF");
    }
    for (int i = 1; i < table->FieldCount(); ++i) {
      EXPECT_TRUE(covered.count(table->Field(i)->Name()))
          << table->TableName() << " " << table->Field(i)->Name();
    }
    // A table without a registered class gives null here and stops the test.
    owned.push_back(original.factory.CreateObject(table->Id(), 0));
    ASSERT_TRUE(owned.back()) << table->TableName() << " has no class";
    CTDbObject& object = *owned.back();
    for (const FieldCase& c : cases.at(table->Id())) {
      if (!c.reference) c.set(object, records);
    }
    object.Insert();
    // Records are keyed by the table's display name; the reference cases use these names, such as
    // "QsProject" and "QsIndPlacement", as their targets.
    records[table->DisplayName()] = &object;
  }
  // Second phase: with every record stored, the references and the blob are set on each record.
  for (const auto& [tableId, tableCases] : cases) {
    CTDbObject& object = *records.at(original.factory.TableById(tableId)->DisplayName());
    for (const FieldCase& c : tableCases) {
      if (c.reference) c.set(object, records);
    }
  }

  const std::string text = original.SaveText();
  ProjectTestStore copy;
  ASSERT_TRUE(copy.LoadText(text));
  // Saving the loaded copy must give the same text, so loading neither drops nor reorders anything
  // the writer emits.
  EXPECT_EQ(copy.SaveText(), text);
  for (const auto& [tableId, tableCases] : cases) {
    const CTDbObject& stored = *records.at(original.factory.TableById(tableId)->DisplayName());
    auto all = CTDbObject::AllObjects(tableId, false, &copy.factory);
    ASSERT_EQ(all.size(), 1u) << tableId;
    // Record ids must survive the file, because the reference checks compare against the ids of
    // the original's records.
    ASSERT_EQ(all[0]->RecordId(), stored.RecordId());
    // Instantiated by id: the eager fields first, the rest on first access.
    auto loaded = copy.factory.CreateObject(tableId, stored.RecordId());
    ASSERT_TRUE(loaded);
    SCOPED_TRACE(loaded->Table().TableName());
    for (const FieldCase& c : tableCases) c.expect(*loaded, records);
  }
}
