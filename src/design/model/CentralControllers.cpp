/*
 * Turns central-controller records into variants, each a controller with or without its
 * sub-components, taken either from the catalogue's cached instances or from a choice list, and
 * finds a system's variant among them. Variants only point at controllers owned elsewhere, so
 * FindControllerVariant returns a pointer into the list it was given.
 */
#include "design/model/CentralControllers.h"

#include "catalogue/Combinations.h"
#include "catalogue/Devices.h"
#include "catalogue/OutdoorUnits.h"
#include "objectstore/DbObject.h"

namespace {

// Controller kinds: 1 is the intelligent (management) controller, which is never combined; kinds
// from 2 on are offered only with their sub-components.
constexpr int kCcTypeIntelligent = 1;
constexpr int kCcTypeFirstCombinedOnly = 2;

// Null for an unset reference and for a cached record that is not a central controller.
Cls_CentralController* CachedController(const LTRecordRef& ref, CTBaseFactory& factory) {
  if (!ref.IsSet()) return nullptr;
  return dynamic_cast<Cls_CentralController*>(
      CTDbObject::CachedObject(ref.tableId, ref.recordId, &factory));
}

}  // namespace

bool LTControllerVariant::SameAs(const LTControllerVariant& other) const {
  // When either side has no controller, two variants are the same only if both have none.
  if (!controller || !other.controller) return controller == other.controller;
  return controller->TableId() == other.controller->TableId() &&
         controller->RecordId() == other.controller->RecordId() &&
         HasSubComponents() == other.HasSubComponents();
}

LTControllerVariantList BuildControllerVariants(CTBaseFactory* factory) {
  LTControllerVariantList variants;
  CTBaseFactory* f = CTBaseFactory::OrDefault(factory);
  for (const auto& record : CTDbObject::AllObjects(Cls_CentralController::kTableId, false, f)) {
    auto* controller = CachedController({record->TableId(), record->RecordId()}, *f);
    if (!controller) continue;
    const int type = controller->Type();
    // Kinds 0 and 1 get a plain variant, and kind 1 stops here. So kind 1 yields one entry, kind 0
    // with two component rows yields two, and kind 3 without rows yields none.
    if (type < kCcTypeFirstCombinedOnly) variants.push_back({controller, {}});
    if (type == kCcTypeIntelligent) continue;
    LTControllerVariant combined{controller, {}};
    for (const auto& row : controller->RelatedObjects(Cls_CCCombination::kTableId,
                                                      Cls_CCCombination::kCentralController)) {
      auto* combination = dynamic_cast<Cls_CCCombination*>(row.get());
      if (!combination) continue;
      // Rows whose component does not resolve are skipped, so a controller none of whose rows
      // resolve gets no combined variant.
      if (auto* component = CachedController(combination->ComponentRef(), *f))
        combined.subComponents.push_back(component);
    }
    if (combined.HasSubComponents()) variants.push_back(std::move(combined));
  }
  return variants;
}

LTControllerVariantList ControllerVariantsOf(
    const std::vector<std::unique_ptr<Cls_CentralController>>& choices) {
  LTControllerVariantList variants;
  for (const auto& choice : choices) {
    LTControllerVariant variant{choice.get(), {}};
    for (const auto& component : choice->ChoiceComponents())
      variant.subComponents.push_back(component.get());
    variants.push_back(std::move(variant));
  }
  return variants;
}

const LTControllerVariant* FindControllerVariant(const LTControllerVariantList& variants,
                                                 int tableId, int recordId, bool subComponents) {
  const auto names = [&](const LTControllerVariant& v) {
    return v.controller && v.controller->RecordId() == recordId &&
           v.controller->TableId() == tableId;
  };
  for (const LTControllerVariant& v : variants) {
    if (names(v) && v.HasSubComponents() == subComponents) return &v;
  }
  // A plain lookup has no fallback, while a combined lookup falls back to any variant of the
  // record.
  if (!subComponents) return nullptr;
  for (const LTControllerVariant& v : variants) {
    if (names(v)) return &v;
  }
  return nullptr;
}
