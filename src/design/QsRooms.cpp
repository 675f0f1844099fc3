/*
 * Stored records for rooms, for the link between a room and a unit placement with its sequence
 * number, and for one safety-settings record per project. The two free functions read and write
 * that record's standard. A record is kept only while the standard differs from the default, so a
 * missing record, or one with an empty standard, reads as the default.
 */
#include "design/QsRooms.h"

#include <memory>

#include "design/QsProject.h"
#include "objectstore/TableInfo.h"

Cls_QsRoom::Cls_QsRoom(int recordId, CTBaseFactory* factory)
    : CTDbObject(kTableId, recordId, factory) {}

void Cls_QsRoom::DefineFields(CTTableInfo& table, const std::string& idFieldName) {
  CTDbObject::DefineFields(table, ProjectIdFieldName(idFieldName));
  // The name is the only field given the extra trailing argument.
  table.AddField(kName, CTFieldInfo::String("Fld_Name", false, true, ""), true);
  table.AddField(kArea, CTFieldInfo::Double("Fld_Area", true, 0));
  table.AddField(kHeight, CTFieldInfo::Double("Fld_Height", true, 0));
  table.AddField(kVolume, CTFieldInfo::Double("Fld_Volume", true, 0));
  table.AddField(kUnderground, CTFieldInfo::Boolean("Fld_Underground", true, false));
  table.AddField(kOccupancy, CTFieldInfo::Integer("Fld_Occupancy", true, 0));
  table.AddField(kGroup, CTFieldInfo::String("Fld_Group", false, true, ""));
  AddReferenceFields(table, kProject, "Fld_QsProject");
}

void Cls_QsRoom::GetName(int& charset, std::string& text) const {
  charset = 0;
  // The name is returned as stored bytes, with the charset reported as 0.
  text = Values().GetBytes(kName);
}

void Cls_QsRoom::SetName(const std::string& text) {
  SetString(kName, text);
}

Cls_QsRoomUnit::Cls_QsRoomUnit(int recordId, CTBaseFactory* factory)
    : CTDbObject(kTableId, recordId, factory) {}

void Cls_QsRoomUnit::DefineFields(CTTableInfo& table, const std::string& idFieldName) {
  CTDbObject::DefineFields(table, ProjectIdFieldName(idFieldName));
  AddReferenceFields(table, kRoom, "Fld_QsRoom");
  AddReferenceFields(table, kPlacement, "Fld_QsDevicePlacement");
  table.AddField(kSeqNr, CTFieldInfo::Integer("Fld_SeqNr", true, 0));
}

Cls_QsSafetySettings::Cls_QsSafetySettings(int recordId, CTBaseFactory* factory)
    : CTDbObject(kTableId, recordId, factory) {}

void Cls_QsSafetySettings::DefineFields(CTTableInfo& table, const std::string& idFieldName) {
  CTDbObject::DefineFields(table, ProjectIdFieldName(idFieldName));
  table.AddField(kStandard, CTFieldInfo::String("Fld_Standard", false, true, ""));
  AddReferenceFields(table, kProject, "Fld_QsProject");
}

std::string ProjectSafetyStandard(Cls_QsProject& project) {
  // An unstored project has no settings to look up, so it reads as the default.
  if (!project.IsStored()) return kDefaultSafetyStandard;
  std::unique_ptr<CTDbObject> stored =
      project.RelatedObject(Cls_QsSafetySettings::kTableId, Cls_QsSafetySettings::kProject);
  auto* settings = dynamic_cast<Cls_QsSafetySettings*>(stored.get());
  if (!settings || settings->GetStandard().empty()) return kDefaultSafetyStandard;
  return settings->GetStandard();
}

void SetProjectSafetyStandard(Cls_QsProject& project, const std::string& standard) {
  std::unique_ptr<CTDbObject> stored =
      project.RelatedObject(Cls_QsSafetySettings::kTableId, Cls_QsSafetySettings::kProject);
  auto* settings = dynamic_cast<Cls_QsSafetySettings*>(stored.get());
  // Setting the default, or an empty standard, deletes any existing record instead of storing the
  // default text.
  if (standard.empty() || standard == kDefaultSafetyStandard) {
    if (settings) settings->Delete();
    return;
  }
  if (settings) {
    // An unchanged standard is not written again, so repeated calls cost no store update.
    if (settings->GetStandard() == standard) return;
    settings->SetStandard(standard);
    settings->Post();
    return;
  }
  // With no record yet, a new one is built locally, linked to the project and inserted.
  Cls_QsSafetySettings created(0, &project.Factory());
  created.SetStandard(standard);
  created.SetProject(&project);
  created.Insert();
}
