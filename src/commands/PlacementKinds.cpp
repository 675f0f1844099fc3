/*
 * Tells placement kinds apart by table id, except units, which are recognised by their class so
 * that any placement derived from the unit placement counts as one. UnitsMayGoOnto combines these
 * tests to judge a drop: it shows an error message and stops at the first refusal, so only one
 * message appears per drop.
 */
#include "commands/PlacementKinds.h"

#include <algorithm>
#include <string>

#include "design/model/QsBSBPlacement.h"
#include "design/model/QsHeaderPlacement.h"
#include "design/model/QsIndPlacement.h"
#include "design/model/QsOutPlacement.h"
#include "i18n/MessageCatalog.h"
#include "i18n/MessageNumbers.h"

bool IsSystemPlacement(const Cls_QsDevicePlacement* placement) {
  return placement && placement->TableId() == Cls_QsOutPlacement::kTableId;
}

bool IsBoxPlacement(const Cls_QsDevicePlacement* placement) {
  return placement && placement->TableId() == Cls_QsBSBPlacement::kTableId;
}

bool IsHeaderPlacement(const Cls_QsDevicePlacement* placement) {
  return placement && placement->TableId() == Cls_QsHeaderPlacement::kTableId;
}

bool IsUnitPlacement(const Cls_QsDevicePlacement* placement) {
  return dynamic_cast<const Cls_QsIndPlacement*>(placement) != nullptr;
}

// The caller must pass a header placement, because the reference is cast down without any check;
// constness is cast away only to call GetNbConnections.
int HeaderOutlets(const Cls_QsDevicePlacement& header) {
  return const_cast<Cls_QsHeaderPlacement&>(static_cast<const Cls_QsHeaderPlacement&>(header))
      .GetNbConnections();
}

bool UnitsMayGoOnto(const std::vector<Cls_QsIndPlacement*>& units,
                    const Cls_QsDevicePlacement& target) {
  // A system target accepts every unit. Any other target is refused as soon as one unit in the
  // list takes no part in the model choice.
  if (!IsSystemPlacement(&target) &&
      std::any_of(units.begin(), units.end(),
                  [](Cls_QsIndPlacement* unit) { return !unit->TakesPartInModelChoice(); })) {
    TBaseMsg::ShowError(kMsgUnitOnSystemOnly);
    return false;
  }
  const Cls_QsDevicePlacement* parent = target.GetParent();
  // Both the target and its parent are checked, so a drop onto a unit that hangs on a header still
  // counts against that header. A null parent, or one that is no header, is skipped.
  for (const Cls_QsDevicePlacement* header : {&target, parent}) {
    if (!IsHeaderPlacement(header)) continue;
    // Example: a header with 3 outlets and 2 children receives 2 units, one of which already hangs
    // on it. That gives 2 + 1 = 3, which is allowed; one more new unit would make 4 and be
    // refused.
    const auto arriving = std::count_if(
        units.begin(), units.end(), [header](auto* unit) { return unit->GetParent() != header; });
    if (static_cast<int>(header->Children().size() + arriving) > HeaderOutlets(*header)) {
      TBaseMsg::ShowError(kMsgHeaderFull, {std::to_string(HeaderOutlets(*header))});
      return false;
    }
  }
  return true;
}
