#include "report/IndoorRows.h"

#include <cmath>

#include "design/QsIndPlacement.h"
#include "design/QsIndVariantPlacements.h"
#include "design/QsOutPlacement.h"
#include "design/QsProject.h"
#include "physics/MoistAir.h"
#include "platform/CodePage.h"

namespace {

std::string PercentText(double value) {
  return std::to_string(std::lround(value)) + "%";
}

}  // namespace

const std::vector<std::string>& IndoorListColumnCaptions() {
  static const std::vector<std::string> captions = [] {
    std::vector<std::string> c;
    for (const char* text :
         {"Фанкойл", "Т. охлажд.", "Rq TC", "TC", "Rq SC", "SC", "Т.  обогрева", "Rq HC", "НС"}) {
      c.push_back(Cp1251FromUtf8(text));
    }
    return c;
  }();
  return captions;
}

std::string IndoorListColumnCaption(int column) {
  if (column == 0) return Cp1251FromUtf8("Название");
  if (column < 0 || column > kIndoorListCellCount) return {};
  return IndoorListColumnCaptions()[static_cast<std::size_t>(column - 1)];
}

std::string ConditionModeLongName(int conditionType) {
  switch (conditionType) {
    case 1:
      return Cp1251FromUtf8("(темп. по сух. терм./ влажн. термометру)");
    case 2:
      return Cp1251FromUtf8("(Т. по влажн. терм./ RH)");
    default:
      return Cp1251FromUtf8("(темп. по сух. терм./ RH)");
  }
}

std::string IndoorListColumnExplanation(int column, int conditionType) {
  static constexpr const char* kColumnExplanations[kIndoorListCellCount + 1] = {
      "Логическое название устройсва",    "Название модели устройства",
      "Условия в помещ. при охлажд.",     "Треб. сум. мощность охлажд.",
      "Факт. суммарная мощность охлажд.", "Треб. ощутимая мощность охлажд.",
      "Факт. ощутимая мощность охлажд.",  "Т. в помещении при обогреве",
      "Треб.  мощность обогрева",         "Факт. мощность обогрева (с учетом разморозки)",
  };
  if (column < 0 || column > kIndoorListCellCount) return {};
  std::string text = Cp1251FromUtf8(kColumnExplanations[column]);
  if (column == 2) text += " " + ConditionModeLongName(conditionType);
  return text;
}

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
  row.stateImage = hasSystem ? Cls_QsProject::GetPlacementStateImage(unit) : -1;
  row.cells.assign(kIndoorListCellCount, std::string());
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
  const bool manual = unit.GetManualSelect();
  const auto power = [](double kw) { return Cls_QsProject::FormatPower(true, kw); };
  row.cells[0] = model ? model->Name() : unit.GetFamily();
  row.cells[1] = RoomConditionText(unit, air, conditionType);
  row.cells[2] = manual ? std::string() : power(unit.GetCoolCapReqTotal());
  row.cells[3] = power(unit.GetUnitCapacity(true, true, at100));
  row.cells[4] = manual ? std::string() : power(unit.GetCoolCapReqSensible());
  row.cells[5] = power(unit.GetUnitCapacity(true, false, at100));
  row.cells[6] = Cls_QsProject::FormatTemperature(true, unit.GetHeatIndoorTemp());
  row.cells[7] = manual ? std::string() : power(unit.GetHeatCapReq());
  row.cells[8] = power(unit.GetUnitCapacity(false, true, at100));
  return row;
}

std::vector<LTIndoorRow> MakeIndoorRows(Cls_QsProject& project, const TAir& air,
                                        int conditionType) {
  bool hasSystem = false;
  for (Cls_QsDevicePlacement* top : project.GetTopLevelPlacements()) {
    if (top->TableId() == Cls_QsOutPlacement::kTableId) hasSystem = true;
  }
  std::vector<LTIndoorRow> rows;
  for (Cls_QsIndPlacement* unit : project.GetIndoorPlacements()) {
    rows.push_back(MakeIndoorRow(*unit, hasSystem, air, conditionType));
  }
  return rows;
}
