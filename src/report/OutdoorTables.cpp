/*
 * Fills the two outdoor grids of the report. OutdoorSummaryTable first picks its columns from the
 * preferences and from whether any system has manual lengths, and writes captions and unit names
 * into two fixed header rows. It then adds, per system, a value row, module rows and rows for the
 * boxes directly below it. OutdoorElectricalTable does the same with a fixed set of eight columns
 * and with boxes at any depth. Every added row goes through AddValueRow, and its cells are then
 * filled by column index.
 */
#include "report/OutdoorTables.h"
#include "design/selection/SystemCapacity.h"

#include <cmath>

#include "catalogue/Combinations.h"
#include "catalogue/Devices.h"
#include "catalogue/OutdoorUnits.h"
#include "design/model/QsBSBPlacement.h"
#include "design/model/QsIndPlacement.h"
#include "design/model/QsOutPlacement.h"
#include "design/model/QsProject.h"
#include "design/piping/RefrigerantCharge.h"
#include "diagrams/DesignContext.h"
#include "i18n/NumberText.h"
#include "i18n/ProgramIdentity.h"
#include "i18n/ProgramTexts.h"
#include "i18n/TextTrim.h"
#include "i18n/Units.h"
#include "platform/CodePage.h"
#include "preferences/Preferences.h"
#include "report/ReportValues.h"

namespace {

// The summary's possible columns in display order. Which of them appear is decided per table, so a
// column's grid index is its position in the chosen list, not its enumerator value.
enum class LTSummaryColumn {
  kName,
  kModel,
  kCombination,
  kCoolTemp,
  kCoolCapacity,
  kEer,
  kHeatTemp,
  kHeatCapacity,
  kCop,
  kPiping,
  kRefrigerant,
  kExtraRefrigerant
};

std::string NotSetText() {
  return UiText(TTextId::kNotSet);
}

// Capacity ÷ power input with one decimal, then " / " and the same at the rating conditions
// when both of those are above 0; empty when the power input is 0.
std::string EfficiencyText(double capacity, double power, double nominalCapacity,
                           double nominalPower) {
  // For example, capacity 14 and input 4 with nominal 12.5 and 4 give "3.5 / 3.1", each part with
  // one decimal in FormatNumber's format. A nominal value of 0 drops the second part.
  if (power == 0) return {};
  std::string text = FormatNumber(0, 1, capacity / power);
  if (nominalCapacity > 0 && nominalPower > 0) {
    text += " / " + FormatNumber(0, 1, nominalCapacity / nominalPower);
  }
  return text;
}

// The longest piping from the outdoor unit to an indoor unit: the actual lengths of the entered
// pipes, or the estimated length.
double LongestPiping(Cls_QsOutPlacement& system) {
  // An unlocked system only has the estimated length. A locked one takes the largest actual length
  // over its indoor units, which is 0 when it has none.
  if (!system.GetLocked()) return system.GetPipingLength();
  double longest = 0;
  for (Cls_QsIndPlacement* unit : system.GetIndoorUnits()) {
    longest = std::max(longest, unit->ActualLength());
  }
  return longest;
}

// The "* " model text of a module row: the name, preceded by "quantity x" unless it is one.
std::string ModuleText(Cls_OMCombination& row) {
  // For example, quantity 2 of module M gives "* 2xM" and quantity 1 gives "* M". A row without a
  // module leaves the name part empty.
  const std::string name = row.Module() ? row.Module()->Name() : std::string();
  if (row.Quantity() == 1) return "* " + name;
  return "* " + std::to_string(row.Quantity()) + "x" + name;
}

// Boxes among the children, in child order. With deep the search descends through every child, box
// or not, and each child's own boxes follow it.
std::vector<Cls_QsBSBPlacement*> BoxesBelow(Cls_QsDevicePlacement& placement, bool deep) {
  std::vector<Cls_QsBSBPlacement*> boxes;
  for (Cls_QsDevicePlacement* child : placement.Children()) {
    if (auto* box = dynamic_cast<Cls_QsBSBPlacement*>(child)) boxes.push_back(box);
    if (deep) {
      for (Cls_QsBSBPlacement* below : BoxesBelow(*child, true)) boxes.push_back(below);
    }
  }
  return boxes;
}

// The grid must already have its two header rows, and captions and units need at least one entry
// per column.
void SetHeaderRows(CTDocGrid& grid, const std::vector<std::string>& captions,
                   const std::vector<std::string>& units) {
  const std::uint32_t header = HeaderCellFlags(kProgramCharset);
  grid.fixedRows = 2;
  for (int c = 0; c < grid.Cols(); ++c) {
    grid.Set(0, c, captions[static_cast<std::size_t>(c)], header);
    grid.Set(1, c, units[static_cast<std::size_t>(c)], header);
  }
}

// Adds a row and gives every cell but the first two the right alignment.
int AddValueRow(CTDocGrid& grid) {
  // Columns 0 and 1, which hold name and model, keep the grid's default alignment.
  const int row = grid.Rows();
  grid.Resize(row + 1, grid.Cols());
  for (int c = 2; c < grid.Cols(); ++c) grid.Cell(row, c).flags = kCellRightValue;
  return row;
}

void SetText(CTDocGrid& grid, int row, int col, std::string text) {
  grid.Cell(row, col).text = std::move(text);
}

}  // namespace

// For example, "25 °C" keeps "25 ", which trims to "25", while "-5,5" stays as it is. A text with
// no kept character becomes the not-set text.
std::string NumberOnlyText(const std::string& text) {
  std::string kept;
  for (const char c : text) {
    if (c == ' ' || c == '%' || c == '+' || c == ',' || c == '-' || c == '.' ||
        (c >= '0' && c <= '9')) {
      kept += c;
    }
  }
  kept = TrimText(kept);
  return kept.empty() ? NotSetText() : kept;
}

CTDocGrid OutdoorSummaryTable(const CTDesignContext& design,
                              const std::vector<Cls_QsOutPlacement*>& systems,
                              const CTPreferences& preferences) {
  using C = LTSummaryColumn;
  const bool efficiency = preferences.reportCopEer;
  const bool manual = HasManualLengths(systems);
  // With both options all 12 columns appear, with neither only 9. The captions and units below are
  // built in this same order, so their indices match the grid columns.
  std::vector<C> columns = {C::kName, C::kModel, C::kCombination, C::kCoolTemp, C::kCoolCapacity};
  if (efficiency) columns.push_back(C::kEer);
  columns.insert(columns.end(), {C::kHeatTemp, C::kHeatCapacity});
  if (efficiency) columns.push_back(C::kCop);
  columns.insert(columns.end(), {C::kPiping, C::kRefrigerant});
  if (manual) columns.push_back(C::kExtraRefrigerant);

  const std::string temperature = CTUnitData::CurrentUnitName(U_Temperature);
  const std::string power = CTUnitData::CurrentUnitName(U_Power);
  const std::string mass = CTUnitData::CurrentUnitName(U_Mass);
  std::vector<std::string> captions;
  std::vector<std::string> units;
  for (C column : columns) {
    switch (column) {
      case C::kName:
        captions.push_back(UiText(TTextId::kName));
        units.emplace_back();
        break;
      case C::kModel:
        captions.push_back(UiText(TTextId::kModel));
        units.emplace_back();
        break;
      case C::kCombination:
        captions.push_back(UiText(TTextId::kCombination));
        units.emplace_back("%");
        break;
      case C::kCoolTemp:
        captions.push_back(UiText(TTextId::kColCoolTemp));
        units.push_back(temperature);
        break;
      case C::kCoolCapacity:
        captions.emplace_back("CC");
        units.push_back(power);
        break;
      case C::kEer:
        captions.emplace_back("EER");
        units.emplace_back();
        break;
      case C::kHeatTemp:
        captions.push_back(UiText(TTextId::kColHeatTemp));
        units.push_back(temperature);
        break;
      case C::kHeatCapacity:
        captions.push_back(UiText(TTextId::kColHeating));
        units.push_back(power);
        break;
      case C::kCop:
        captions.emplace_back("COP");
        units.emplace_back();
        break;
      case C::kPiping:
        captions.push_back(UiText(TTextId::kColPiping));
        units.push_back(CTUnitData::CurrentUnitName(U_Length));
        break;
      case C::kRefrigerant:
        // With manual lengths this column is captioned as the base charge, because the additional
        // charge then has its own column.
        captions.push_back(
            UiText(manual ? TTextId::kColBaseRefrigerant : TTextId::kColRefrigerant));
        units.push_back(mass);
        break;
      case C::kExtraRefrigerant:
        captions.push_back(UiText(TTextId::kColExtraRefrigerant));
        units.push_back(mass);
        break;
    }
  }
  // Starts with the two header rows only; each value row is appended by AddValueRow.
  CTDocGrid grid(2, static_cast<int>(columns.size()));
  SetHeaderRows(grid, captions, units);

  for (Cls_QsOutPlacement* system : systems) {
    auto* model = dynamic_cast<Cls_OutdoorUnit*>(system->GetModel());
    // A system of family 2 leaves both heating cells empty, and the COP cell too.
    const bool heats = system->GetFamily() != 2;
    const int row = AddValueRow(grid);
    for (std::size_t i = 0; i < columns.size(); ++i) {
      const int col = static_cast<int>(i);
      switch (columns[i]) {
        case C::kName:
          SetText(grid, row, col, system->Name());
          break;
        case C::kModel:
          SetText(grid, row, col, PlacementModelText(*system));
          break;
        case C::kCombination:
          // When there is no ratio the cell stays empty.
          if (auto ratio = CombinationRatioPercent(*system)) {
            SetText(grid, row, col, std::to_string(*ratio));
          }
          break;
        case C::kCoolTemp:
          SetText(
              grid, row, col,
              NumberOnlyText(Cls_QsProject::FormatTemperature(true, system->GetCoolOutdoorTemp())));
          break;
        case C::kCoolCapacity:
          SetText(grid, row, col,
                  NumberOnlyText(Cls_QsProject::FormatPower(
                      true, GetAvailableCapacity(*system, model, true, system->GetCoolOutdoorRH(),
                                                 system->GetCoolOutdoorTemp()))));
          break;
        case C::kHeatTemp:
          if (heats) {
            SetText(grid, row, col,
                    NumberOnlyText(
                        Cls_QsProject::FormatTemperature(true, system->GetHeatOutdoorTemp())));
          }
          break;
        case C::kHeatCapacity:
          if (heats) {
            SetText(
                grid, row, col,
                NumberOnlyText(Cls_QsProject::FormatPower(
                    true, GetAvailableCapacity(*system, model, false, system->GetHeatOutdoorRH(),
                                               system->GetHeatOutdoorTemp()))));
          }
          break;
        case C::kEer:
        case C::kCop: {
          const bool cooling = columns[i] == C::kEer;
          // EER needs the model, and COP also needs a heating family. The indoor conditions are
          // read once and feed the power input. The capacity is the same available capacity the
          // capacity columns show, and the nominal pair gives the text's second part.
          if (!model || (!cooling && !heats)) break;
          double index = 0;
          double rh = 0;
          double t = 0;
          GetIndoorConditions(*system, cooling, index, rh, t);
          const double capacity =
              cooling ? GetAvailableCapacity(*system, model, true, system->GetCoolOutdoorRH(),
                                             system->GetCoolOutdoorTemp())
                      : GetAvailableCapacity(*system, model, false, system->GetHeatOutdoorRH(),
                                             system->GetHeatOutdoorTemp());
          const double input =
              cooling ? GetCoolingPowerInput(*system, model, design.Air(), index, rh, t)
                      : GetHeatingPowerInput(*system, model, design.Air(), index, rh, t);
          SetText(grid, row, col,
                  EfficiencyText(capacity, input, GetNominalCapacity(*system, model, cooling),
                                 GetNominalPowerInput(*system, model, cooling)));
          break;
        }
        case C::kPiping:
          SetText(grid, row, col, Cls_QsProject::FormatLength(false, LongestPiping(*system)));
          break;
        case C::kRefrigerant:
          if (model)
            SetText(grid, row, col, Cls_QsProject::FormatMass(false, false, model->BaseCharge()));
          break;
        case C::kExtraRefrigerant:
          // The additional charge is given only for a locked system; any other shows the not-set
          // text.
          SetText(grid, row, col,
                  system->GetLocked()
                      ? CTUnitData::FormatValue(U_Mass, 0, GetAdditionalCharge(*system))
                      : NotSetText());
          break;
      }
    }
    if (model) {
      // After the system's row come one row per module combination row, with only the model cell
      // set. Then come one row per box directly below the system, with its name and model.
      for (Cls_OMCombination* module : model->GetModules()) {
        const int moduleRow = AddValueRow(grid);
        SetText(grid, moduleRow, 1, ModuleText(*module));
      }
    }
    for (Cls_QsBSBPlacement* box : BoxesBelow(*system, false)) {
      const int boxRow = AddValueRow(grid);
      SetText(grid, boxRow, 0, box->Name());
      SetText(grid, boxRow, 1, PlacementModelText(*box));
    }
  }
  return grid;
}

CTDocGrid OutdoorElectricalTable(const std::vector<Cls_QsOutPlacement*>& systems) {
  const std::string current = CTUnitData::CurrentUnitName(U_Current);
  // Eight columns: name, model, supply, running current, starting current, fuses, size and weight.
  // Only the two current columns, size and weight carry unit names.
  CTDocGrid grid(2, 8);
  SetHeaderRows(
      grid,
      {UiText(TTextId::kName), UiText(TTextId::kModel), UiText(TTextId::kColPowerSupply),
       UiText(TTextId::kColRunningCurrent), UiText(TTextId::kColStartingCurrent),
       UiText(TTextId::kColFuses), UiText(TTextId::kColSize), UiText(TTextId::kColWeight)},
      {{},
       {},
       {},
       current,
       current,
       {},
       CTUnitData::CurrentUnitName(U_ShortLength),
       CTUnitData::CurrentUnitName(U_Mass)});
  // setPower writes columns 3 to 5 from a device. setSize writes columns 6 and 7, taking the
  // weight from GetDimensions.
  const auto setPower = [&](int row, Cls_Device& device) {
    SetText(grid, row, 3, CurrentText(device.GetRunningAmps()));
    SetText(grid, row, 4, CurrentText(device.GetStartingCurrent()));
    SetText(grid, row, 5, device.GetFuses());
  };
  const auto setSize = [&](int row, Cls_Device& device) {
    double width = 0;
    double height = 0;
    double depth = 0;
    double weight = 0;
    device.GetDimensions(width, height, depth, weight);
    SetText(grid, row, 6, DimensionsText(device));
    SetText(grid, row, 7, Cls_QsProject::FormatMass(false, true, weight));
  };
  for (Cls_QsOutPlacement* system : systems) {
    auto* model = dynamic_cast<Cls_OutdoorUnit*>(system->GetModel());
    const int row = AddValueRow(grid);
    SetText(grid, row, 0, system->Name());
    SetText(grid, row, 1, PlacementModelText(*system));
    if (model) {
      SetText(grid, row, 2, model->GetSupplyText());
      // A multi-module unit leaves currents and fuses to its module rows, each of which shows its
      // own module's values. Size and weight are set for the unit either way.
      if (!model->IsMultiModule()) setPower(row, *model);
      setSize(row, *model);
      for (Cls_OMCombination* module : model->GetModules()) {
        const int moduleRow = AddValueRow(grid);
        SetText(grid, moduleRow, 1, ModuleText(*module));
        if (module->Module()) setPower(moduleRow, *module->Module());
      }
    }
    // Unlike the summary, this lists boxes at any depth below the system. Each gets currents,
    // fuses, size and weight when its model is a device.
    for (Cls_QsBSBPlacement* box : BoxesBelow(*system, true)) {
      const int boxRow = AddValueRow(grid);
      SetText(grid, boxRow, 0, box->Name());
      SetText(grid, boxRow, 1, PlacementModelText(*box));
      if (auto* boxModel = dynamic_cast<Cls_Device*>(box->GetModel())) {
        setPower(boxRow, *boxModel);
        setSize(boxRow, *boxModel);
      }
    }
  }
  return grid;
}
