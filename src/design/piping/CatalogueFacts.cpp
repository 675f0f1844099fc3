/*
 * Derives catalogue-wide facts once per connected catalogue: the largest box, joint and header
 * equivalent lengths, and whether any outdoor model supports high combination ratios.
 * CatalogueFacts resolves the factory, reaches the outdoor-unit table's engine and fetches the
 * view stored there. It runs BuildCatalogueFacts under the view's once guard, so later calls
 * return the cached result without scanning records again.
 */
#include "design/piping/CatalogueFacts.h"

#include <algorithm>

#include "catalogue/Devices.h"
#include "catalogue/OutdoorUnits.h"
#include "catalogue/PipingTables.h"
#include "objectstore/BaseFactory.h"
#include "objectstore/DbEngine.h"
#include "objectstore/DbViews.h"
#include "objectstore/TableInfo.h"

namespace {

struct LTCatalogueFactsView : CTDbView {
  CTOnce once;
  LTCatalogueFacts facts;
};

void BuildCatalogueFacts(LTCatalogueFacts& facts, CTBaseFactory* factory) {
  for (const auto& object : CTDbObject::AllObjects(Cls_BSBox::kTableId, false, factory)) {
    if (auto* box = dynamic_cast<Cls_BSBox*>(object.get())) {
      facts.allowances.bsBox = std::max(facts.allowances.bsBox, box->EquivalentLength());
    }
  }
  for (const auto& object : CTDbObject::AllObjects(Cls_HeaderJoint::kTableId, false, factory)) {
    auto* fitting = dynamic_cast<Cls_HeaderJoint*>(object.get());
    if (!fitting) continue;
    // Exactly 2 connections means a joint and any other count a header; each allowance only grows,
    // so it ends as the largest.
    double& allowance =
        fitting->Connections() == 2 ? facts.allowances.joint : facts.allowances.header;
    allowance = std::max(allowance, fitting->EquivalentLength());
  }
  for (const auto& object : CTDbObject::AllObjects(Cls_OutdoorUnit::kTableId, false, factory)) {
    auto* unit = dynamic_cast<Cls_OutdoorUnit*>(object.get());
    if (unit && unit->SupportsHighCombPerc()) facts.highCombination = true;
  }
}

}  // namespace

const LTCatalogueFacts& CatalogueFacts(CTBaseFactory* factory) {
  // Static, so the returned reference outlives the call.
  static const LTCatalogueFacts none;
  factory = CTBaseFactory::OrDefault(factory);
  CTTableInfo* table = factory ? factory->TableById(Cls_OutdoorUnit::kTableId) : nullptr;
  if (!table || !table->Engine()) return none;
  // Kept with the catalogue's views, which are dropped when it disconnects.
  auto& view = table->Engine()->Views().Get<LTCatalogueFactsView>(Cls_OutdoorUnit::kTableId, 0);
  view.once.Run([&] { BuildCatalogueFacts(view.facts, factory); });
  return view.facts;
}
