/*
 * Reads the factory's tables once and answers a design's name lookups from memory. The constructor
 * keeps the outdoor and indoor units in table order and the refrigerants in use. It indexes indoor
 * and ventilation units, both option tables and all refrigerants by lower-cased name, gathers
 * header outlet counts, builds the central control tab's two lists and folds every outdoor unit
 * into the dialog bounds. Name lookups lower-case the asked name and return null on a miss. Series
 * and family checks scan the indoor units and return the catalogue's own spelling. The free
 * controller functions translate between a design's "model" or "model+component" names and the
 * offered choices.
 */
#include "designfile/DesignCatalogue.h"

#include <algorithm>
#include <cmath>

#include "catalogue/DeviceOptions.h"
#include "catalogue/Devices.h"
#include "catalogue/IndoorUnits.h"
#include "catalogue/OutdoorUnits.h"
#include "catalogue/PipingTables.h"
#include "i18n/TextCase.h"
#include "i18n/TextTrim.h"

namespace {

// Every record of a table that is not deleted, as the catalogue's cached instances, in table
// order.
template <class T>
std::vector<T*> CachedRecords(int tableId, CTBaseFactory& factory) {
  std::vector<T*> records;
  for (const auto& object : CTDbObject::AllObjects(tableId, false, &factory)) {
    // The cached instance is taken so that lookups return the objects the rest of the program
    // shares; dynamic_cast gives null for a record that is not a T, and such records are skipped
    // like deleted ones.
    auto* record =
        dynamic_cast<T*>(CTDbObject::CachedObject(tableId, object->RecordId(), &factory));
    if (record && !record->IsDeleted()) records.push_back(record);
  }
  return records;
}

// Indexes records by their lower-case name; the first of a name wins.
template <class T, class M>
void IndexByName(const std::vector<T*>& records, M& byName) {
  // emplace keeps an existing key, so of two names that differ only in case the earlier record in
  // table order wins.
  for (T* record : records) byName.emplace(LowerText(record->Name()), record);
}

template <class M>
typename M::mapped_type Lookup(const M& byName, const std::string& name) {
  // The asked name is lower-cased the same way as the keys, so "R410A" and "r410a" find the same
  // record; a miss gives a null of the map's pointer type.
  const auto it = byName.find(LowerText(name));
  return it == byName.end() ? nullptr : it->second;
}

}  // namespace

CTDesignCatalogue::CTDesignCatalogue(CTBaseFactory& factory) : factory_(factory) {
  for (Cls_OutdoorUnit* unit : CachedRecords<Cls_OutdoorUnit>(Cls_OutdoorUnit::kTableId, factory)) {
    outdoorUnits_.push_back(unit);
  }
  indoorUnits_ = CachedRecords<Cls_IndoorUnit>(Cls_IndoorUnit::kTableId, factory);
  IndexByName(indoorUnits_, indoorByName_);
  IndexByName(CachedRecords<Cls_AEX>(Cls_AEX::kTableId, factory), ventilationByName_);
  IndexByName(CachedRecords<Cls_DeviceOption>(Cls_IndOption::kTableId, factory), indoorOptions_);
  IndexByName(CachedRecords<Cls_DeviceOption>(Cls_AEXOption::kTableId, factory),
              ventilationOptions_);
  // refrigerants_ holds only refrigerants in use, while the name index below covers every
  // refrigerant record not deleted, so Refrigerant can find one that FirstRefrigerant never
  // returns.
  for (const auto& used : Cls_Refrigerant::GetUsedRefrigerants(&factory)) {
    if (CTDbObject* r = CTDbObject::CachedObject(used->TableId(), used->RecordId(), &factory)) {
      refrigerants_.push_back(r);
    }
  }
  IndexByName(CachedRecords<CTDbObject>(Cls_Refrigerant::kTableId, factory), refrigerantsByName_);
  for (Cls_HeaderJoint* header :
       CachedRecords<Cls_HeaderJoint>(Cls_HeaderJoint::kTableId, factory)) {
    const int n = header->Connections();
    // Joints with 2 or fewer connections are not header sizes, and repeats are dropped; with
    // counts 4, 3, 4, 2, 8 the sorted result is {3, 4, 8}.
    if (n > 2 && std::find(headerSizes_.begin(), headerSizes_.end(), n) == headerSizes_.end()) {
      headerSizes_.push_back(n);
    }
  }
  std::sort(headerSizes_.begin(), headerSizes_.end());

  // The central control tab's two lists, from the same choice list the program builds.
  controllerChoices_ = Cls_CentralController::GetChoiceList(&factory);
  const LTControllerVariantList choices = ControllerVariantsOf(controllerChoices_);
  basicControllers_ = OfferedControllers(choices, false);
  managementSystems_ = OfferedControllers(choices, true);

  bool first = true;
  for (Cls_OutdoorUnit* unit : outdoorUnits_) {
    const double highest = std::round(unit->GetMaxCombinationRatio(true));
    // The first unit replaces the starting 100, so the result is the least rounded maximum ratio:
    // 129.6 and 150 give 130. With no outdoor units it stays 100.
    highLimitMin_ = first ? highest : std::min(highLimitMin_, highest);
    first = false;
    for (Cls_IndoorUnit* indoor : unit->GetCompatibleIndoorUnits()) {
      // Starts at 100 and only rises, so it is never below 100; the piping bounds likewise never
      // fall below their starting 10, and largestActualLength_ stays 0 unless some unit gives
      // more.
      highLimitMax_ = std::max(highLimitMax_, std::round(indoor->ConnRatioIncreasedTo()));
    }
    pipingLengthBound_ = std::max(pipingLengthBound_, unit->MaxLength());
    firstBranchBound_ = std::max(firstBranchBound_, unit->MaxFirstBranchToIndoor());
    largestActualLength_ = std::max(largestActualLength_, unit->MaxActualLength());
  }
}

CTDbObject* CTDesignCatalogue::Refrigerant(const std::string& name) const {
  return Lookup(refrigerantsByName_, name);
}

CTDbObject* CTDesignCatalogue::FirstRefrigerant() const {
  return refrigerants_.empty() ? nullptr : refrigerants_.front();
}

Cls_IndoorUnit* CTDesignCatalogue::IndoorUnit(const std::string& name) const {
  return Lookup(indoorByName_, name);
}

Cls_AEX* CTDesignCatalogue::VentilationUnit(const std::string& name) const {
  return Lookup(ventilationByName_, name);
}

Cls_DeviceOption* CTDesignCatalogue::IndoorOption(const std::string& name) const {
  return Lookup(indoorOptions_, name);
}

Cls_DeviceOption* CTDesignCatalogue::VentilationOption(const std::string& name) const {
  return Lookup(ventilationOptions_, name);
}

std::string CTDesignCatalogue::IndoorSeries(const std::string& series) const {
  for (Cls_IndoorUnit* unit : indoorUnits_) {
    // Returns the unit's spelling, not the asked one, so "abc" comes back as the catalogue writes
    // it; an empty result means no indoor model has the series.
    if (EqualNoCase(unit->Series(), series)) return unit->Series();
  }
  return {};
}

std::string CTDesignCatalogue::IndoorFamily(const std::string& series,
                                            const std::string& family) const {
  for (Cls_IndoorUnit* unit : indoorUnits_) {
    if (EqualNoCase(unit->Series(), series) && EqualNoCase(unit->Family(), family)) {
      return unit->Family();
    }
  }
  return {};
}

std::vector<Cls_OutdoorUnit*> CTDesignCatalogue::OutdoorUnitsOf(const CTDbObject* refrigerant,
                                                                const std::string& series,
                                                                int family) const {
  std::vector<Cls_OutdoorUnit*> units;
  for (Cls_OutdoorUnit* unit : outdoorUnits_) {
    const LTRecordRef ref = unit->RefrigerantRef();
    // A null refrigerant matches no unit, so the result is then empty.
    const bool sameRefrigerant = refrigerant && ref.tableId == refrigerant->TableId() &&
                                 ref.recordId == refrigerant->RecordId();
    if (sameRefrigerant && EqualNoCase(unit->Series(), series) &&
        (family < 0 || unit->Family() == family)) {
      units.push_back(unit);
    }
  }
  return units;
}

namespace {

std::string FullControllerName(const LTControllerVariant& choice) {
  std::string name = TrimText(choice.controller->Name());
  for (const Cls_CentralController* component : choice.subComponents) {
    // Trimmed names joined by "+" with no spaces, for example "QCC-64+QEM-16".
    name += "+" + TrimText(component->Name());
  }
  return name;
}

// The first offered choice of the choice's model.
const LTControllerVariant* FirstOfModel(const LTControllerVariantList& offered,
                                        const std::string& model) {
  for (const LTControllerVariant& choice : offered) {
    // Only the trimmed model name is compared; the sub-components are ignored.
    if (EqualNoCase(TrimText(choice.controller->Name()), model)) return &choice;
  }
  return nullptr;
}

}  // namespace

LTControllerVariantList OfferedControllers(const LTControllerVariantList& choices,
                                           bool management) {
  LTControllerVariantList offered;
  for (const LTControllerVariant& choice : choices) {
    const int type = choice.controller->Type();
    // ?: binds looser than ||, so the false branch is the whole test type == 0 || type == 2; a
    // kind other than 0, 1 or 2 appears in neither list.
    if (management ? type == 1 : type == 0 || type == 2) offered.push_back(choice);
  }
  return offered;
}

const LTControllerVariant* FindDesignController(const LTControllerVariantList& offered,
                                                const std::string& name) {
  for (const LTControllerVariant& choice : offered) {
    // Full names are tried over every choice first; only when none matches is the name taken as a
    // bare model.
    if (EqualNoCase(FullControllerName(choice), name)) return &choice;
  }
  return FirstOfModel(offered, name);
}

std::string DesignControllerName(const LTControllerVariantList& offered,
                                 const LTControllerVariant& choice) {
  const std::string model = TrimText(choice.controller->Name());
  const LTControllerVariant* first = FirstOfModel(offered, model);
  // When the choice is the first of its model, the bare model finds it through
  // FindDesignController's fallback; otherwise the full name is given.
  return first && first->SameAs(choice) ? model : FullControllerName(choice);
}
