/*
 * Builds one options table. The placements of the chosen kind are walked in project order, and
 * each contributes the options ListedOptions gives. Every distinct catalogue record gets one
 * LTOptionUse, which collects the names of the placements using it. The uses are then written
 * below one header row as rows of name, description and a multi-line cell of placement names.
 */
#include "report/OptionsTables.h"

#include <algorithm>
#include <string>
#include <vector>

#include "catalogue/DeviceOptions.h"
#include "design/model/PlacementOptions.h"
#include "design/model/QsBSBPlacement.h"
#include "design/model/QsIndPlacement.h"
#include "design/model/QsIndVariantPlacements.h"
#include "design/model/QsOutPlacement.h"
#include "design/model/QsProject.h"
#include "diagrams/DesignContext.h"
#include "i18n/ProgramIdentity.h"
#include "i18n/ProgramTexts.h"
#include "platform/CodePage.h"

namespace {

// One option record and the names of the placements that use it, in the order met.
struct LTOptionUse {
  Cls_DeviceOption* option = nullptr;
  std::vector<std::string> placements;
};

bool OfKind(Cls_QsDevicePlacement& placement, LTOptionsTableKind kind) {
  switch (kind) {
    case LTOptionsTableKind::kOutdoorUnits:
      return dynamic_cast<Cls_QsOutPlacement*>(&placement) != nullptr;
    case LTOptionsTableKind::kBSBoxes:
      return dynamic_cast<Cls_QsBSBPlacement*>(&placement) != nullptr;
    case LTOptionsTableKind::kIndoorUnits:
      return dynamic_cast<Cls_QsIndPlacement*>(&placement) != nullptr;
  }
  // Reached only for a value outside the enum's three kinds.
  return false;
}

// The catalogue options a placement uses, as the table lists them: those ordered with it
// (standard options included), an adapter placement's adapter first.
std::vector<Cls_DeviceOption*> ListedOptions(Cls_QsDevicePlacement& placement) {
  std::vector<Cls_DeviceOption*> options;
  auto* unit = dynamic_cast<Cls_QsIndPlacement*>(&placement);
  // An adapter placement's adapter goes first. unit is null for a placement that is not an indoor
  // unit, and such a placement keeps all its ordered options.
  if (auto* adapter = dynamic_cast<Cls_QsHXB415Placement*>(&placement)) {
    if (Cls_DeviceOption* option = adapter->GetAdapter()) options.push_back(option);
  }
  for (const LTOrderedOption& ordered : OrderedOptions(placement)) {
    Cls_DeviceOption* option = ordered.option;
    if (unit && (unit->IsWiredRemote(*option) || unit->IsWirelessRemote(*option) ||
                 unit->IsRemoteSensor(*option))) {
      continue;
    }
    options.push_back(option);
  }
  return options;
}

// The names one per line (CR LF between them), as a multi-line cell holds them.
std::string NameLines(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names) {
    // The separator goes only between names: {"A", "B"} gives "A\r\nB", and an empty list gives an
    // empty text.
    if (!text.empty()) text += "\r\n";
    text += name;
  }
  return text;
}

}  // namespace

CTDocGrid OptionsTable(Cls_QsProject& project, LTOptionsTableKind kind) {
  std::vector<LTOptionUse> uses;
  for (const auto& placement : project.GetPlacements()) {
    if (!OfKind(*placement, kind)) continue;
    for (Cls_DeviceOption* option : ListedOptions(*placement)) {
      // Options match by table and record id. insert returns an iterator to the new element, so
      // found is valid in both cases.
      auto found = std::find_if(uses.begin(), uses.end(), [&](const LTOptionUse& use) {
        return use.option->TableId() == option->TableId() &&
               use.option->RecordId() == option->RecordId();
      });
      if (found == uses.end()) found = uses.insert(uses.end(), LTOptionUse{option, {}});
      found->placements.push_back(placement->Name());
    }
  }

  CTDocGrid grid(1 + static_cast<int>(uses.size()), 3);
  grid.fixedRows = 1;
  const std::uint32_t header = HeaderCellFlags(kProgramCharset);
  grid.Set(0, 0, UiText(TTextId::kModel), header);
  grid.Set(0, 1, UiText(TTextId::kColDescription), header);
  grid.Set(0, 2, UiText(TTextId::kColUsedBy), header);
  int row = 1;
  for (const LTOptionUse& use : uses) {
    grid.Set(row, 0, use.option->Name());
    int charset = 0;
    std::string description;
    use.option->GetDescription(charset, description);
    // Character set 0 marks an untranslated text, shown in the grid's own.
    grid.Set(row, 1, description,
             charset == 0
                 ? 0
                 : kCellOwnCharset | (static_cast<std::uint32_t>(charset) & kCellCharsetMask));
    grid.Set(row, 2, NameLines(use.placements), kCellMultiLine);
    ++row;
  }
  return grid;
}
