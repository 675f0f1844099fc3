/*
 * Implements the project record: its field layout, name and type texts, defaults exchanged with
 * the preferences, the check that a file's format version may be opened, and the creation of new
 * placements. Every new placement passes through AddPlacement, which fills the placement cache
 * first, links the placement to the project, inserts, names and posts it, and then hands ownership
 * to the cache. An outdoor system additionally gets its central-control order and a stored root
 * piping node. Central-controller groups are only held in memory.
 */
#include "design/model/QsProject.h"

#include <optional>

#include "catalogue/PipingTables.h"
#include "design/model/QsBSBPlacement.h"
#include "design/model/QsCentralControl.h"
#include "design/model/QsHeaderPlacement.h"
#include "design/model/QsIndPlacement.h"
#include "design/model/QsIndVariantPlacements.h"
#include "design/model/QsOutPlacement.h"
#include "design/model/QsPipingNodes.h"
#include "i18n/MessageCatalog.h"
#include "i18n/MessageNumbers.h"
#include "i18n/TextTrim.h"
#include "objectstore/BaseFactory.h"
#include "objectstore/FloatText.h"
#include "objectstore/TableInfo.h"
#include "preferences/Preferences.h"

namespace {

// A version text as a number; an unreadable text counts as 0.
double VersionNumber(const std::string& text) {
  // Unreadable text becomes 0, which IsFormatVersionAccepted then rejects.
  return ParseStoreFloat(TrimText(text)).value_or(0.0);
}

}  // namespace

Cls_QsProject::Cls_QsProject(int recordId, CTBaseFactory* factory)
    : CTDbObject(kTableId, recordId, factory) {}

Cls_QsProject::~Cls_QsProject() = default;

void Cls_QsProject::DefineFields(CTTableInfo& table, const std::string& idFieldName) {
  CTDbObject::DefineFields(table, ProjectIdFieldName(idFieldName));
  table.AddField(kToolVersion, CTFieldInfo::String("Fld_ToolVersion", false, true, ""));
  table.AddField(kAwardString, CTFieldInfo::String("Fld_AwardString", false, true, ""));
  table.AddField(kUseBasicControllerSubComponents,
                 CTFieldInfo::Boolean("Fld_UseBasicControllerSubComponents", true, false));
  table.AddField(kDbVersion, CTFieldInfo::String("Fld_DbVersion", false, true, kFormatVersion));
  table.AddField(kName, CTFieldInfo::String("Fld_Name", false, true, ""), true);
  table.AddField(kOuFamily, CTFieldInfo::Integer("Fld_OuFamily", true, 1));
  table.AddField(kIuFamily, CTFieldInfo::String("Fld_IuFamily", false, true, ""));
  // The texts of the project's header are read only where they are shown.
  table.AddField(kProjectReference, CTFieldInfo::String("Fld_ProjectReference", false, false, ""));
  table.AddField(kClientName, CTFieldInfo::String("Fld_ClientName", false, false, ""));
  table.AddField(kClientAddress, CTFieldInfo::String("Fld_ClientAddress", false, false, ""));
  table.AddField(kOstrelDefinedVersion,
                 CTFieldInfo::String("Fld_OstrelDefinedVersion", false, true, ""));
  AddReferenceFields(table, kRefrigerant, "Fld_Refrigerant");
  AddReferenceFields(table, kBasicController, "Fld_CentralController");
  AddReferenceFields(table, kIntelligentController, "Fld_CentralController2");
}

// The name field is eager, so a partially loaded project already holds it.
void Cls_QsProject::GetName(int& charset, std::string& text) const {
  charset = 0;
  // The raw stored bytes are returned, with charset always 0.
  text = Values().GetBytes(kName);
}

void Cls_QsProject::SetName(const std::string& text) {
  SetString(kName, text);
}

void Cls_QsProject::GetTypeName(int& charset, std::string& text) const {
  TBaseMsg::GetText(kMsgProjectTypeName, charset, text);
}

void Cls_QsProject::InitDefaults() {
  const CTPreferences& p = CTPreferences::Current();
  // The preferred refrigerant is taken only when it is set, its table is known to the factory and
  // descends from the refrigerant table, and the record is found in the cache; otherwise the
  // current refrigerant stays. The two families are copied in every case.
  if (p.refrigerant.IsSet()) {
    const CTTableInfo* table = Factory().TableById(p.refrigerant.tableId);
    if (table && table->DescendsFrom(Cls_Refrigerant::kTableId)) {
      if (CTDbObject* refrigerant =
              CachedObject(p.refrigerant.tableId, p.refrigerant.recordId, &Factory())) {
        SetRefrigerant(refrigerant);
      }
    }
  }
  SetOuFamily(p.outdoorFamily);
  SetIuFamily(p.indoorFamily);
}

void Cls_QsProject::StoreAsDefaults() {
  CTPreferences& p = CTPreferences::Current();
  p.refrigerant = GetRefrigerantRef();
  p.outdoorFamily = GetOuFamily();
  p.indoorFamily = GetIuFamily();
  // The preferences are saved at once, not only kept in memory.
  p.Save();
}

std::unique_ptr<Cls_QsOutPlacement> Cls_QsProject::CreateOutdoorPlacement() {
  return std::make_unique<Cls_QsOutPlacement>(0, &Factory());
}

// Compares the trimmed text, so " A " against a stored "A" counts as unchanged: nothing is posted
// and false is returned.
bool Cls_QsProject::SetIdentificationText(int field, const std::string& text) {
  const std::string trimmed = TrimText(text);
  if (GetString(field) == trimmed) return false;
  SetString(field, trimmed);
  Post();
  return true;
}

bool Cls_QsProject::IsFormatVersionAccepted(const std::string& fileVersion,
                                            const std::string& programVersion) {
  const double file = VersionNumber(fileVersion);
  const double program = VersionNumber(programVersion);
  // Example: file 1.1 with program 1.2 is accepted; file 1.0 with program 1.2 is rejected; file
  // 1.3 with program 1.1 is rejected, as the program is below 1.2 and the numbers differ.
  if (file == 0 || program == 0) return false;
  return file == program || (program >= 1.2 && file >= 1.1);
}

bool Cls_QsProject::HasAXDSeries() const {
  // A series of only whitespace counts as none.
  return !TrimText(defaultAXDSeries_).empty();
}

// -- New placements -------------------------------------------------------------------------------

template <class T>
T* Cls_QsProject::AddPlacement(std::unique_ptr<T> placement) {
  // The cache is read before the new record exists, so that the record is not read twice.
  GetPlacements();
  placement->SetProject(this);
  // Defaults are filled before Insert so that the inserted record holds them; the name is set
  // after Insert and stored by the Post that follows.
  placement->InitDefaults();
  placement->Insert();
  std::string name;
  placement->MakeDefaultName(name);
  placement->SetName(name);
  placement->Post();
  // The pointer is taken before ownership moves to the cache; it stays valid only while the cache
  // keeps the placement.
  T* added = placement.get();
  AddToPlacementCache(std::move(placement));
  return added;
}

Cls_QsIndPlacement* Cls_QsProject::AddIndoorPlacement() {
  auto placement = std::make_unique<Cls_QsIndPlacement>(0, &Factory());
  placement->SetSeries(defaultIndoorSeries_);
  return AddPlacement(std::move(placement));
}

Cls_QsHXB415Placement* Cls_QsProject::AddAdapterPlacement() {
  return AddPlacement(std::make_unique<Cls_QsHXB415Placement>(0, &Factory()));
}

Cls_QsAEXPlacement* Cls_QsProject::AddAEXPlacement() {
  return AddPlacement(std::make_unique<Cls_QsAEXPlacement>(0, &Factory()));
}

Cls_QsAXDPlacement* Cls_QsProject::AddAXDPlacement() {
  auto placement = std::make_unique<Cls_QsAXDPlacement>(0, &Factory());
  placement->SetSeries(defaultAXDSeries_);
  return AddPlacement(std::move(placement));
}

Cls_QsOutPlacement* Cls_QsProject::AddOutdoorPlacement() {
  std::unique_ptr<Cls_QsOutPlacement> created = CreateOutdoorPlacement();
  created->SetSeries(CTPreferences::Current().outdoorSeries);
  Cls_QsOutPlacement* system = AddPlacement(std::move(created));
  // The record id is known only after AddPlacement has inserted the system, so the order number
  // needs this second Post.
  system->SetCcSeqNr(system->RecordId());
  system->Post();
  // The root node is a local object that is inserted and then destroyed; its parent reference
  // stays unset, which marks it as the root, and both its system and its placement are the new
  // system.
  Cls_QsDevicePipingNode root(0, &Factory());
  root.SetSystem(system);
  root.SetPlacement(system);
  root.Insert();
  return system;
}

Cls_QsBSBPlacement* Cls_QsProject::CreateBSBoxPlacement() {
  auto created = std::make_unique<Cls_QsBSBPlacement>(0, &Factory());
  created->SetSeries(defaultBoxSeries_);
  return AddPlacement(std::move(created));
}

Cls_QsHeaderPlacement* Cls_QsProject::CreateHeaderPlacement(int connections) {
  auto created = std::make_unique<Cls_QsHeaderPlacement>(0, &Factory());
  // Set before AddPlacement so that the inserted record already carries the outlet count.
  created->SetNbConnections(connections);
  return AddPlacement(std::move(created));
}

void Cls_QsProject::SetCentralControllerGroups(LTCentralGroupList groups) {
  // Replaces any earlier groups entirely.
  centralGroups_ = std::move(groups);
}
