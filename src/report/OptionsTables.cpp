#include "report/OptionsTables.h"

#include <algorithm>
#include <string>
#include <vector>

#include "app/QRNSolvoMain.h"
#include "catalogue/DeviceOptions.h"
#include "design/PlacementOptions.h"
#include "design/QsBSBPlacement.h"
#include "design/QsIndPlacement.h"
#include "design/QsIndVariantPlacements.h"
#include "design/QsOutPlacement.h"
#include "design/QsProject.h"
#include "platform/CodePage.h"

namespace {

constexpr int kPlacementsPerRow = 3;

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
  return false;
}

// The catalogue options a placement uses, as the table lists them.
std::vector<Cls_DeviceOption*> ListedOptions(Cls_QsDevicePlacement& placement) {
  std::vector<Cls_DeviceOption*> options;
  auto* unit = dynamic_cast<Cls_QsIndPlacement*>(&placement);
  if (auto* adapter = dynamic_cast<Cls_QsHXB415Placement*>(&placement)) {
    if (Cls_DeviceOption* option = adapter->GetAdapter()) options.push_back(option);
  }
  for (const auto& used : placement.GetUsedOptions()) {
    Cls_DeviceOption* option = CatalogueOption(used->GetOptionRef(), &placement.Factory());
    if (!option) continue;
    if (unit && (unit->IsWiredRemote(*option) || unit->IsWirelessRemote(*option) ||
                 unit->IsRemoteSensor(*option))) {
      continue;
    }
    options.push_back(option);
  }
  return options;
}

}  // namespace

CTDocGrid OptionsTable(Cls_QsProject& project, LTOptionsTableKind kind) {
  std::vector<LTOptionUse> uses;
  for (const auto& placement : project.GetPlacements()) {
    if (!OfKind(*placement, kind)) continue;
    for (Cls_DeviceOption* option : ListedOptions(*placement)) {
      auto found = std::find_if(uses.begin(), uses.end(), [&](const LTOptionUse& use) {
        return use.option->TableId() == option->TableId() &&
               use.option->RecordId() == option->RecordId();
      });
      if (found == uses.end()) found = uses.insert(uses.end(), LTOptionUse{option, {}});
      found->placements.push_back(placement->Name());
    }
  }
  std::size_t most = 1;
  for (const LTOptionUse& use : uses) most = std::max(most, use.placements.size());
  const int cols = 2 + static_cast<int>(std::min<std::size_t>(most, kPlacementsPerRow));

  CTDocGrid grid(1, cols);
  grid.fixedRows = 1;
  const std::uint32_t header = HeaderCellFlags(kProgramCharset);
  for (int c = 0; c < cols; ++c) grid.Cell(0, c).flags = header;
  grid.Cell(0, 0).text = Cp1251FromUtf8("Модель");
  grid.Cell(0, 1).text = Cp1251FromUtf8("Описание");
  grid.Cell(0, 2).text = Cp1251FromUtf8("Используется ");
  for (const LTOptionUse& use : uses) {
    const int first = grid.Rows();
    const int count = static_cast<int>(use.placements.size());
    const int rows = std::max(1, (count + kPlacementsPerRow - 1) / kPlacementsPerRow);
    grid.Resize(first + rows, cols);
    grid.Set(first, 0, use.option->Name());
    int charset = 0;
    std::string description;
    use.option->GetDescription(charset, description);
    // Character set 0 marks an untranslated text, shown in the grid's own.
    grid.Set(first, 1, description,
             charset == 0
                 ? 0
                 : kCellOwnCharset | (static_cast<std::uint32_t>(charset) & kCellCharsetMask));
    for (int i = 0; i < count; ++i) {
      grid.Set(first + i / kPlacementsPerRow, 2 + i % kPlacementsPerRow,
               use.placements[static_cast<std::size_t>(i)]);
    }
  }
  return grid;
}
