/*
 * Builds the texts of the indoor list: column captions and explanations, the room condition text,
 * and one row of cells per indoor placement. MakeIndoorRow fills the cells in the order
 * IndoorListColumnCaptions lists them, which IndoorDetailsTable depends on through its cell
 * indices. HXB415 placements get only the adapter name and AEX placements only the model name.
 * MakeIndoorRows checks once whether the project has a system and passes the result to every row.
 */
#include "report/IndoorRows.h"
#include "design/selection/SystemSelection.h"

#include <cmath>

#include "design/model/QsIndPlacement.h"
#include "design/model/QsIndVariantPlacements.h"
#include "design/model/QsOutPlacement.h"
#include "design/model/QsProject.h"
#include "i18n/ProgramTexts.h"
#include "physics/MoistAir.h"

namespace {

std::string PercentText(double value) {
  // std::lround rounds halves away from zero, so 49.5 gives "50%".
  return std::to_string(std::lround(value)) + "%";
}

}  // namespace

std::vector<std::string> IndoorListColumnCaptions() {
  using enum TTextId;
  std::vector<std::string> captions;
  for (const TTextId caption :
       {kColModel, kColCoolTemp, kColRequiredTotal, kColTotal, kColRequiredSensible, kColSensible,
        kColHeatTemp, kColRequiredHeating, kColHeating}) {
    captions.push_back(UiText(caption));
  }
  return captions;
}

// Column 0 is the name; columns 1 to kIndoorListCellCount map to captions[column - 1]; anything
// else gives empty text. The full caption list is rebuilt on every call.
std::string IndoorListColumnCaption(int column) {
  if (column == 0) return UiText(TTextId::kName);
  if (column < 0 || column > kIndoorListCellCount) return {};
  return IndoorListColumnCaptions()[static_cast<std::size_t>(column - 1)];
}

std::string ConditionModeLongName(int conditionType) {
  // Type 1 is dry/wet bulb and 2 is wet bulb/humidity; any other value falls back to dry
  // bulb/humidity.
  switch (conditionType) {
    case 1:
      return UiText(TTextId::kConditionDryWet);
    case 2:
      return UiText(TTextId::kConditionWetHumidity);
    default:
      return UiText(TTextId::kConditionDryHumidity);
  }
}

std::string IndoorListColumnExplanation(int column, int conditionType) {
  using enum TTextId;
  static constexpr TTextId kColumnExplanations[kIndoorListCellCount + 1] = {
      kColExplainName,          kColExplainModel,    kColExplainRoom,
      kColExplainRequiredTotal, kColExplainTotal,    kColExplainRequiredSensible,
      kColExplainSensible,      kColExplainHeatTemp, kColExplainRequiredHeating,
      kColExplainHeating,
  };
  if (column < 0 || column > kIndoorListCellCount) return {};
  std::string text = UiText(kColumnExplanations[column]);
  // Only the room condition explanation, column 2, gets the current mode's long name appended.
  if (column == 2) text += " " + ConditionModeLongName(conditionType);
  return text;
}

// Uses the cooling indoor temperature and humidity. The " / " between the two values is what
// IndoorDetailsTable splits on.
std::string RoomConditionText(Cls_QsIndPlacement& unit, const TAir& air, int conditionType) {
  const double t = unit.GetCoolIndoorTemp();
  const double rh = unit.GetCoolIndoorRH();
  switch (conditionType) {
    case 1:
      return Cls_QsProject::FormatTemperature(true, t) + " / " +
             Cls_QsProject::FormatTemperature(true, air.WetBulbTemperature(t, rh));
    case 2:
      return Cls_QsProject::FormatTemperature(true, air.WetBulbTemperature(t, rh)) + " / " +
             PercentText(rh);
    default:
      return Cls_QsProject::FormatTemperature(true, t) + " / " + PercentText(rh);
  }
}

LTIndoorRow MakeIndoorRow(Cls_QsIndPlacement& unit, bool hasSystem, const TAir& air,
                          int conditionType, bool at100) {
  LTIndoorRow row;
  row.placement = &unit;
  row.caption = unit.Name();
  row.image = Cls_QsProject::GetPlacementImageIndex(unit);
  // Without a system in the project every row's state image is -1.
  row.stateImage = hasSystem ? Cls_QsProject::GetPlacementStateImage(unit) : -1;
  row.cells.assign(kIndoorListCellCount, std::string());
  // The table id is checked before the static_cast, which depends on it; such a row has only the
  // adapter name, left empty when there is no adapter.
  if (unit.TableId() == Cls_QsHXB415Placement::kTableId) {
    if (Cls_DeviceOption* adapter = static_cast<Cls_QsHXB415Placement&>(unit).GetAdapter()) {
      row.cells[0] = adapter->Name();
    }
    return row;
  }
  const CTDbObject* model = unit.GetModel();
  if (unit.TableId() == Cls_QsAEXPlacement::kTableId) {
    if (model) row.cells[0] = model->Name();
    return row;
  }
  // A manually selected unit shows no required capacities (cells 2, 4 and 7) but still shows its
  // selected ones.
  const bool manual = unit.GetManualSelect();
  const auto power = [](double kw) { return Cls_QsProject::FormatPower(true, kw); };
  // Without a model the unit's family stands in the model cell.
  row.cells[0] = model ? model->Name() : unit.GetFamily();
  row.cells[1] = RoomConditionText(unit, air, conditionType);
  row.cells[2] = manual ? std::string() : power(unit.GetCoolCapReqTotal());
  row.cells[3] = power(GetUnitCapacity(unit, true, true, at100));
  row.cells[4] = manual ? std::string() : power(unit.GetCoolCapReqSensible());
  row.cells[5] = power(GetUnitCapacity(unit, true, false, at100));
  row.cells[6] = Cls_QsProject::FormatTemperature(true, unit.GetHeatIndoorTemp());
  row.cells[7] = manual ? std::string() : power(unit.GetHeatCapReq());
  row.cells[8] = power(GetUnitCapacity(unit, false, true, at100));
  return row;
}

bool ProjectHasSystem(Cls_QsProject& project) {
  for (const auto& placement : project.GetPlacements()) {
    // Only outdoor placements without a parent count as systems.
    if (placement->TableId() == Cls_QsOutPlacement::kTableId && !placement->GetParent())
      return true;
  }
  return false;
}

std::vector<LTIndoorRow> MakeIndoorRows(Cls_QsProject& project, const TAir& air,
                                        int conditionType) {
  // Whether the project has a system is checked once, and the result is used for every row.
  const bool hasSystem = ProjectHasSystem(project);
  std::vector<LTIndoorRow> rows;
  for (Cls_QsIndPlacement* unit : project.GetIndoorPlacements()) {
    rows.push_back(MakeIndoorRow(*unit, hasSystem, air, conditionType));
  }
  return rows;
}
