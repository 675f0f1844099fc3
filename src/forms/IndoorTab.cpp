/*
 * Refuses a selection whose placements come from more than one table, showing an error; an empty
 * selection passes.
 */
#include "forms/IndoorTab.h"

#include "design/model/QsIndPlacement.h"
#include "i18n/MessageCatalog.h"
#include "i18n/MessageNumbers.h"

bool MayEditTogether(const std::vector<Cls_QsIndPlacement*>& selected) {
  for (Cls_QsIndPlacement* unit : selected) {
    if (unit->TableId() != selected.front()->TableId()) {
      TBaseMsg::ShowError(kMsgEditSameKind);
      return false;
    }
  }
  return true;
}
