/*
 * Implements the indoor-unit placement: its stored fields and their defaults, the round trip with
 * the preferences, its display text, capacity counting and option handling. Options flow from the
 * base class: GetOptionCombinations filters the offered interface adapters by whether the stored
 * project has a controller, ReconcileOptions drops remote sensors once no own remote is left, and
 * ReconciledCatalogueOptions maps the result to catalogue options. RefreshRemoteOptions
 * (reconciled options, which may write) and ReadRemoteOptions (stored options) both fill the
 * cached remoteOption_ and remoteSensorOption_, which HasOwnRemote and HasRemoteSensor return
 * unless asked to refresh.
 */
#include "design/model/QsIndPlacement.h"

#include <algorithm>
#include <memory>

#include "catalogue/DeviceOptions.h"
#include "catalogue/IndoorUnits.h"
#include "design/model/PlacementOptions.h"
#include "design/model/QsBSBPlacement.h"
#include "design/model/QsOutPlacement.h"
#include "design/model/QsProject.h"
#include "design/model/QsUsedOption.h"
#include "i18n/MessageCatalog.h"
#include "i18n/MessageNumbers.h"
#include "objectstore/BaseFactory.h"
#include "objectstore/StoreLock.h"
#include "objectstore/TableInfo.h"
#include "preferences/Preferences.h"

// Delegates to the protected constructor with this class's table id; derived placements call that
// constructor with their own id.
Cls_QsIndPlacement::Cls_QsIndPlacement(int recordId, CTBaseFactory* factory)
    : Cls_QsIndPlacement(kTableId, recordId, factory) {}

Cls_QsIndPlacement::Cls_QsIndPlacement(int tableId, int recordId, CTBaseFactory* factory)
    : Cls_QsDevicePlacement(tableId, recordId, factory) {}

// The unit's fields follow the base fields at numbers 11 to 21; a new record gets 24 degrees and
// 50 % for cooling, 20 degrees and 50 % for heating, no required loads, its own remote and
// automatic model choice.
void Cls_QsIndPlacement::DefineFields(CTTableInfo& table, const std::string& idFieldName) {
  Cls_QsDevicePlacement::DefineFields(table, ProjectIdFieldName(idFieldName));
  table.AddField(kIuSeqNr, CTFieldInfo::Integer("Fld_IuSeqNr", true, 0));
  table.AddField(kFamily, CTFieldInfo::String("Fld_Family", false, true, ""));
  table.AddField(kCoolIndoorTemp, CTFieldInfo::Double("Fld_CoolIndoorTemp", true, 24.0));
  table.AddField(kCoolIndoorRH, CTFieldInfo::Double("Fld_CoolIndoorRH", true, 50.0));
  table.AddField(kHeatCapReq, CTFieldInfo::Double("Fld_HeatCapReq", true, 0));
  table.AddField(kHeatIndoorTemp, CTFieldInfo::Double("Fld_HeatIndoorTemp", true, 20.0));
  table.AddField(kHeatIndoorRH, CTFieldInfo::Double("Fld_HeatIndoorRH", true, 50.0));
  table.AddField(kCoolCapReqTotal, CTFieldInfo::Double("Fld_CoolCapReqTotal", true, 0));
  table.AddField(kRemoteType, CTFieldInfo::Integer("Fld_RemoteType", true, kOwnRemote));
  table.AddField(kCoolCapReqSensible, CTFieldInfo::Double("Fld_CoolCapReqSensible", true, 0));
  table.AddField(kManualSelect, CTFieldInfo::Boolean("Fld_ManualSelect", true, false));
}

void Cls_QsIndPlacement::GetDisplayText(int& charset, std::string& text) const {
  GetName(charset, text);
  const CTDbObject* model = GetModel();
  // Every field of the unit is eager, so a partially loaded unit holds them.
  if (model && (Values().GetBool(kManualSelect) || GetParent())) {
    text += " [" + model->Name() + "]";
  } else {
    text += " [" + Values().GetBytes(kFamily) + "]";
  }
}

void Cls_QsIndPlacement::GetTypeName(int& charset, std::string& text) const {
  TBaseMsg::GetText(kMsgIndoorTypeName, charset, text);
}

void Cls_QsIndPlacement::GetNamePrefix(std::string& text) const {
  text = CTPreferences::Current().indoorPrefix;
}

// Each value a new unit takes comes from the current preferences; the model itself is not set
// here.
void Cls_QsIndPlacement::InitDefaults() {
  const CTPreferences& p = CTPreferences::Current();
  SetFamily(p.indoorFamily);
  SetCoolIndoorTemp(p.coolRoomTemp);
  SetCoolIndoorRH(p.coolRoomRH);
  SetCoolCapReqSensible(p.coolLoadSensible);
  SetCoolCapReqTotal(p.coolLoadTotal);
  SetHeatIndoorTemp(p.heatRoomTemp);
  SetHeatIndoorRH(p.heatRoomRH);
  SetHeatCapReq(p.heatLoad);
  SetManualSelect(p.indoorManualSelect);
}

void Cls_QsIndPlacement::StoreAsDefaults() {
  CTPreferences& p = CTPreferences::Current();
  p.indoorFamily = GetFamily();
  p.coolRoomTemp = GetCoolIndoorTemp();
  p.coolRoomRH = GetCoolIndoorRH();
  p.coolLoadSensible = GetCoolCapReqSensible();
  p.coolLoadTotal = GetCoolCapReqTotal();
  p.heatRoomTemp = GetHeatIndoorTemp();
  p.heatRoomRH = GetHeatIndoorRH();
  p.heatLoad = GetHeatCapReq();
  p.indoorManualSelect = GetManualSelect();
  // The model's record id is remembered only for a hand-picked unit that has a model; the base
  // class then stores its own part.
  if (p.indoorManualSelect) {
    if (const CTDbObject* model = GetModel()) p.indoorModel = model->RecordId();
  }
  Cls_QsDevicePlacement::StoreAsDefaults();
}

double Cls_QsIndPlacement::GetCapacityIndexSum(bool counting) {
  auto* model = dynamic_cast<Cls_IndoorUnit*>(GetModel());
  if (!model) return 0;
  // Unconnected, below a BS box, or directly on a heat-pump system the unit always counts.
  auto* system = dynamic_cast<Cls_QsOutPlacement*>(GetSystemAncestor());
  // Example: a model with capacity index 50 with counting false gives 0 directly on a
  // heat-recovery system (family 0) and 50 on a heat-pump system (family 1).
  const bool counts = counting || !system || system->GetFamily() == 1;
  return counts ? model->CapIndex() : 0;
}

void Cls_QsIndPlacement::GetBoxSize(int& width, int& height, bool forPiping) const {
  Cls_QsDevicePlacement::GetBoxSize(width, height, forPiping);
  // The extra 8 is added after the base size, so it applies to diagram and piping boxes alike.
  if (wideBox_) width += 8;
}

// -- Options --------------------------------------------------------------------------------------

bool Cls_QsIndPlacement::IsIndoorOptionOfKind(Cls_DeviceOption& option, int kind) {
  // Both the table and the type must match, so a ventilation-unit option with the same type number
  // is never taken for an indoor option.
  return option.TableId() == Cls_IndOption::kTableId && option.Type() == kind;
}

bool Cls_QsIndPlacement::IsWiredRemote(Cls_DeviceOption& option) const {
  return IsIndoorOptionOfKind(option, kOptionWiredRemote);
}

bool Cls_QsIndPlacement::IsWirelessRemote(Cls_DeviceOption& option) const {
  return IsIndoorOptionOfKind(option, kOptionWirelessRemote);
}

bool Cls_QsIndPlacement::IsRemoteSensor(Cls_DeviceOption& option) const {
  return IsIndoorOptionOfKind(option, kOptionRemoteSensor);
}

LTOptionOfferList Cls_QsIndPlacement::GetOptionCombinations(CTDbObject* model) {
  // The base offers are read first; only interface-adapter offers are changed or removed below.
  LTOptionOfferList offers = Cls_QsDevicePlacement::GetOptionCombinations(model);
  bool hasController = false;
  const LTRecordRef projectRef = GetProjectRef();
  // The project record as stored now (its controllers change while the program runs).
  std::unique_ptr<CTDbObject> stored;
  // The project is loaded only when the reference is set and names the project table, under a
  // shared store lock; otherwise no controller is assumed.
  if (projectRef.tableId == Cls_QsProject::kTableId && projectRef.IsSet()) {
    CTSharedStoreLock lock;
    stored = Factory().InstantiateIfExists(projectRef.tableId, projectRef.recordId);
  }
  if (auto* project = dynamic_cast<Cls_QsProject*>(stored.get())) {
    // The basic controller wins; the intelligent one is used only when no basic controller is
    // referenced, and it must also be found in the cache to count.
    LTRecordRef controller = project->GetBasicControllerRef();
    if (!controller.IsSet()) controller = project->GetIntelligentControllerRef();
    hasController = controller.IsSet() &&
                    CachedObject(controller.tableId, controller.recordId, &Factory()) != nullptr;
  }
  // Offers whose option cannot be resolved or is not an interface adapter stay; adapter offers go
  // without a controller and are marked standard with one.
  std::erase_if(offers, [&](const auto& offer) {
    Cls_DeviceOption* option = CatalogueOption(offer->DeviceOptionRef(), &Factory());
    if (!option || !IsIndoorOptionOfKind(*option, kOptionInterfaceAdapter)) return false;
    if (!hasController) return true;
    offer->SetBool(Cls_DevOptCombination::kIsStandard, true);  // in memory only
    return false;
  });
  return offers;
}

LTUsedOptionList Cls_QsIndPlacement::ReconcileOptions(CTDbObject* model, bool addStandard,
                                                      bool addPreferred) {
  LTUsedOptionList used = Cls_QsDevicePlacement::ReconcileOptions(model, addStandard, addPreferred);
  // Like the options themselves, which remote sensor goes is derived (see the base class).
  const CTDerivedWrites derived(Factory());
  const int remoteType = GetRemoteType();
  // A unit using another unit's remote keeps all its options, remote sensors included.
  if (remoteType == kRemoteOfNextUnit || remoteType == kRemoteOfPreviousUnit) return used;
  std::vector<Cls_DeviceOption*> options;
  // options runs parallel to used, so options[i] belongs to used[i]; an unresolvable reference
  // gives null, which counts as neither remote nor sensor.
  for (const auto& u : used) options.push_back(CatalogueOption(u->GetOptionRef(), &Factory()));
  const bool hasRemote = std::any_of(options.begin(), options.end(), [&](Cls_DeviceOption* o) {
    return o && (IsWiredRemote(*o) || IsWirelessRemote(*o));
  });
  if (hasRemote) return used;
  // Example: used = [remote sensor, filter] with no remote gives the sensor deleted and kept =
  // [filter].
  LTUsedOptionList kept;
  for (std::size_t i = 0; i < used.size(); ++i) {
    if (options[i] && IsRemoteSensor(*options[i])) {
      // The sensor record is deleted and is not returned, so callers never see it.
      used[i]->Delete();
    } else {
      kept.push_back(std::move(used[i]));
    }
  }
  return kept;
}

std::vector<Cls_DeviceOption*> Cls_QsIndPlacement::ReconciledCatalogueOptions() {
  std::vector<Cls_DeviceOption*> result;
  // Standard options are always added; preferred ones only while they have not yet been assigned
  // to the unit.
  for (const auto& used : ReconcileOptions(GetModel(), true, !GetPrefOptionsAssigned())) {
    if (Cls_DeviceOption* option = CatalogueOption(used->GetOptionRef(), &Factory())) {
      result.push_back(option);
    }
  }
  return result;
}

void Cls_QsIndPlacement::RefreshRemoteOptions() {
  // Both slots are cleared first, so a unit that lost its remote reports none; the first match
  // wins for each slot.
  remoteOption_ = nullptr;
  remoteSensorOption_ = nullptr;
  for (Cls_DeviceOption* option : ReconciledCatalogueOptions()) {
    if (!remoteOption_ && (IsWiredRemote(*option) || IsWirelessRemote(*option))) {
      remoteOption_ = option;
    }
    if (!remoteSensorOption_ && IsRemoteSensor(*option)) remoteSensorOption_ = option;
  }
}

void Cls_QsIndPlacement::ReadRemoteOptions() {
  remoteOption_ = nullptr;
  remoteSensorOption_ = nullptr;
  // The same search over the stored used options, without reconciling; unresolvable references are
  // skipped.
  for (const auto& used : GetUsedOptions()) {
    Cls_DeviceOption* option = CatalogueOption(used->GetOptionRef(), &Factory());
    if (!option) continue;
    if (!remoteOption_ && (IsWiredRemote(*option) || IsWirelessRemote(*option))) {
      remoteOption_ = option;
    }
    if (!remoteSensorOption_ && IsRemoteSensor(*option)) remoteSensorOption_ = option;
  }
}

bool Cls_QsIndPlacement::HasOwnRemote(bool refresh) {
  // Without refresh the answer of the last refresh or read is returned; before either, it is
  // false.
  if (refresh) RefreshRemoteOptions();
  return remoteOption_ != nullptr;
}

bool Cls_QsIndPlacement::HasRemoteSensor(bool refresh) {
  if (refresh) RefreshRemoteOptions();
  return remoteSensorOption_ != nullptr;
}

bool Cls_QsIndPlacement::HasInterfaceAdapter() {
  // Not cached: each call reconciles the options again.
  const std::vector<Cls_DeviceOption*> options = ReconciledCatalogueOptions();
  return std::any_of(options.begin(), options.end(), [](Cls_DeviceOption* o) {
    return IsIndoorOptionOfKind(*o, kOptionInterfaceAdapter);
  });
}

Cls_QsOutPlacement* Cls_QsIndPlacement::GetOutdoorSystem() const {
  // Walks up through any boxes or headers to the first outdoor placement.
  for (Cls_QsDevicePlacement* p = GetParent(); p; p = p->GetParent()) {
    if (auto* system = dynamic_cast<Cls_QsOutPlacement*>(p)) return system;
  }
  return nullptr;
}

// Example: unconnected gives true; on a cooling-only system (2) false; on a heat-pump system (1)
// true; on a heat-recovery system true only when the nearest system ancestor is a BS box.
bool Cls_QsIndPlacement::CanHeatInSystem() {
  Cls_QsDevicePlacement* ancestor = GetSystemAncestor();
  if (!ancestor) return true;
  Cls_QsDevicePlacement* system = ancestor;
  // For a unit below a BS box, the system is the box's own system ancestor.
  if (Cls_QsDevicePlacement* above = ancestor->GetSystemAncestor()) system = above;
  auto* out = dynamic_cast<Cls_QsOutPlacement*>(system);
  if (!out || out->GetFamily() == 2) return false;
  return out->GetFamily() == 1 || ancestor->TableId() == Cls_QsBSBPlacement::kTableId;
}
