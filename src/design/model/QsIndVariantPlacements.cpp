/*
 * Implements the three other indoor-side devices. The adapter-connected device stores a two-field
 * reference to a catalogue interface-adapter option and shows that option where others show a
 * model; the ventilation unit classifies its remote controllers by ventilation-option kinds; the
 * DX-coil unit only registers the indoor fields. The adapter-connected device and the ventilation
 * unit take their defaults from the shared preferences and save the preferences as soon as they
 * store them.
 */
#include "design/model/QsIndVariantPlacements.h"

#include "catalogue/DeviceOptions.h"
#include "design/model/PlacementOptions.h"
#include "i18n/MessageCatalog.h"
#include "i18n/MessageNumbers.h"
#include "objectstore/TableInfo.h"
#include "preferences/Preferences.h"

namespace {

// Ventilation-unit option kinds.
constexpr int kKindVentilationRemote = 3;
constexpr int kKindVentilationWirelessRemote = 4;

// Table and type must both match, so an indoor option with the same type number never counts as a
// ventilation option.
bool IsVentilationOptionOfKind(Cls_DeviceOption& option, int kind) {
  return option.TableId() == Cls_AEXOption::kTableId && option.Type() == kind;
}

}  // namespace

// -- Adapter-connected device ---------------------------------------------------------------------

Cls_QsHXB415Placement::Cls_QsHXB415Placement(int recordId, CTBaseFactory* factory)
    : Cls_QsIndPlacement(kTableId, recordId, factory) {}

void Cls_QsHXB415Placement::DefineFields(CTTableInfo& table, const std::string& idFieldName) {
  Cls_QsIndPlacement::DefineFields(table, ProjectIdFieldName(idFieldName));
  // Two reference fields, kAdapter and kAdapter + 1, are added after all indoor-unit fields.
  AddReferenceFields(table, kAdapter, "Fld_IndOption");
}

Cls_DeviceOption* Cls_QsHXB415Placement::GetAdapter() const {
  // The reference is eager, so a partially loaded placement holds it.
  const LTRecordRef ref{Values().GetInt(kAdapter), Values().GetInt(kAdapter + 1)};
  // Null when the reference names no catalogue option, as with an unset reference.
  return CatalogueOption(ref, &Factory());
}

void Cls_QsHXB415Placement::GetDisplayText(int& charset, std::string& text) const {
  GetName(charset, text);
  if (const Cls_DeviceOption* adapter = GetAdapter()) text += " [" + adapter->Name() + "]";
}

void Cls_QsHXB415Placement::GetTypeName(int& charset, std::string& text) const {
  TBaseMsg::GetText(kMsgOtherDevice, charset, text);
}

void Cls_QsHXB415Placement::GetModelName(int& charset, std::string& text) const {
  // Cleared first, so without an adapter the caller gets charset 0 and empty text.
  charset = 0;
  text.clear();
  if (const Cls_DeviceOption* adapter = GetAdapter()) adapter->GetName(charset, text);
}

void Cls_QsHXB415Placement::InitDefaults() {
  Cls_DeviceOption* adapter = CatalogueOption(CTPreferences::Current().adapterOption, &Factory());
  // A remembered option that is not an indoor interface adapter leaves the adapter unset; the unit
  // is marked hand-picked in either case.
  if (adapter && IsIndoorOptionOfKind(*adapter, kOptionInterfaceAdapter)) SetAdapter(adapter);
  SetManualSelect(true);
}

void Cls_QsHXB415Placement::StoreAsDefaults() {
  // Only the adapter is remembered; the indoor-unit defaults are not stored for this device.
  CTPreferences::Current().adapterOption = GetAdapterRef();
  CTPreferences::Current().Save();
}

// -- Ventilation unit -----------------------------------------------------------------------------

Cls_QsAEXPlacement::Cls_QsAEXPlacement(int recordId, CTBaseFactory* factory)
    : Cls_QsIndPlacement(kTableId, recordId, factory) {}

void Cls_QsAEXPlacement::DefineFields(CTTableInfo& table, const std::string& idFieldName) {
  Cls_QsIndPlacement::DefineFields(table, ProjectIdFieldName(idFieldName));
}

void Cls_QsAEXPlacement::GetTypeName(int& charset, std::string& text) const {
  TBaseMsg::GetText(kMsgVentilationUnit, charset, text);
}

void Cls_QsAEXPlacement::InitDefaults() {
  // Nothing else is taken from the preferences, so room conditions and loads keep the field
  // defaults.
  SetManualSelect(true);
}

void Cls_QsAEXPlacement::StoreAsDefaults() {
  // The model is remembered only when chosen by hand and set; the indoor-unit defaults are not
  // stored.
  if (GetManualSelect()) {
    if (const CTDbObject* model = GetModel()) {
      CTPreferences::Current().ventilationModel = model->RecordId();
    }
  }
  CTPreferences::Current().Save();
}

bool Cls_QsAEXPlacement::IsWiredRemote(Cls_DeviceOption& option) const {
  // Only ventilation-option kinds count, so an indoor wired remote never counts as this unit's
  // remote.
  return IsVentilationOptionOfKind(option, kKindVentilationRemote);
}

bool Cls_QsAEXPlacement::IsWirelessRemote(Cls_DeviceOption& option) const {
  return IsVentilationOptionOfKind(option, kKindVentilationWirelessRemote);
}

// -- Ventilation unit with DX coil ----------------------------------------------------------------

Cls_QsAXDPlacement::Cls_QsAXDPlacement(int recordId, CTBaseFactory* factory)
    : Cls_QsIndPlacement(kTableId, recordId, factory) {}

// No fields of its own; it stores exactly the indoor-unit fields.
void Cls_QsAXDPlacement::DefineFields(CTTableInfo& table, const std::string& idFieldName) {
  Cls_QsIndPlacement::DefineFields(table, ProjectIdFieldName(idFieldName));
}
