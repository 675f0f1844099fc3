/*
 * Defines the refrigerant limit table's columns and two lookups over all of its records.
 * FindRefrigerantLimit walks the records in catalogue order and copies the first record that
 * matches both the standard name and the refrigerant reference into a plain struct.
 * RefrigerantLimitStandards collects the distinct standard names. Both lookups skip any object
 * that is not a Cls_RefrigerantLimit.
 */
#include "catalogue/RefrigerantLimits.h"

#include <algorithm>
#include <memory>

#include "objectstore/BaseFactory.h"

void Cls_RefrigerantLimit::DefineFields(CTTableInfo& table, const std::string& idFieldName) {
  CTDbObject::DefineFields(table, IdFieldName(idFieldName, "RFL_ID"));
  AddStringField(table, kStandard, "RFL_Standard");
  // A reference takes two field numbers (2 and 3), which is why kSafetyClass starts at 4.
  AddReferenceFields(table, kRefrigerant, "RFL_Refrigerant");
  AddStringField(table, kSafetyClass, "RFL_SafetyClass");
  AddDoubleField(table, kPracticalLimit, "RFL_PracticalLimit");
  AddDoubleField(table, kToxicityLimit, "RFL_ToxicityLimit");
  AddDoubleField(table, kLowerFlammabilityLimit, "RFL_LowerFlammabilityLimit");
  AddBoolField(table, kAreaRule, "RFL_AreaRule");
  AddDoubleField(table, kMolarMass, "RFL_MolarMass");
}

bool FindRefrigerantLimit(const std::string& standard, const LTRecordRef& refrigerant,
                          LTRefrigerantLimit& limit, CTBaseFactory* factory) {
  // An unset reference can match no record, so the table is not loaded at all.
  if (!refrigerant.IsSet()) return false;
  factory = CTBaseFactory::OrDefault(factory);
  for (const auto& object :
       CTDbObject::AllObjects(Cls_RefrigerantLimit::kTableId, false, factory)) {
    auto* record = dynamic_cast<Cls_RefrigerantLimit*>(object.get());
    if (!record || record->Standard() != standard) continue;
    const LTRecordRef ref = record->RefrigerantRef();
    // Both the table id and the record id must match; the same record number in another table is
    // skipped.
    if (ref.tableId != refrigerant.tableId || ref.recordId != refrigerant.recordId) continue;
    // The values are copied into the struct's own strings and doubles, so the caller keeps them
    // after this loop's objects are gone.
    limit = {record->Standard(),
             record->SafetyClass(),
             record->PracticalLimit(),
             record->ToxicityLimit(),
             record->LowerFlammabilityLimit(),
             record->AreaRule(),
             record->MolarMass()};
    // The first match wins, and any later duplicate for the same pair is ignored.
    return true;
  }
  // On false, limit is left as the caller passed it.
  return false;
}

std::vector<std::string> RefrigerantLimitStandards(CTBaseFactory* factory) {
  factory = CTBaseFactory::OrDefault(factory);
  std::vector<std::string> names;
  for (const auto& object :
       CTDbObject::AllObjects(Cls_RefrigerantLimit::kTableId, false, factory)) {
    auto* record = dynamic_cast<Cls_RefrigerantLimit*>(object.get());
    if (!record) continue;
    // The linear search keeps the order in which names are first seen. For example, records for A,
    // B, A give {A, B}.
    if (std::find(names.begin(), names.end(), record->Standard()) == names.end()) {
      names.push_back(record->Standard());
    }
  }
  return names;
}
