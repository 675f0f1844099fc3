/*
 * Builds one system's indoor details grid in three steps. It first chooses which of the indoor
 * list's cells are shown, building the caption and unit header rows in step. It then adds one row
 * per indoor unit with an indoor-unit model, filling columns in that same order from
 * MakeIndoorRow. Last comes a bold sum row. GetUnitCapacity supplies both the sums and the heating
 * capacity behind the discharge temperature. LTHeatOutdoorTempScope changes the system's heating
 * outdoor temperature only around that call and restores it afterwards, which is why the system is
 * taken by non-const reference.
 */
#include "report/IndoorDetails.h"
#include "design/selection/SystemSelection.h"

#include <string>
#include <vector>

#include "catalogue/IndoorUnits.h"
#include "design/model/QsIndPlacement.h"
#include "design/model/QsOutPlacement.h"
#include "design/model/QsProject.h"
#include "diagrams/DesignContext.h"
#include "i18n/ProgramIdentity.h"
#include "i18n/ProgramTexts.h"
#include "i18n/Units.h"
#include "physics/MoistAir.h"
#include "preferences/Preferences.h"
#include "report/IndoorRows.h"
#include "report/ReportValues.h"

namespace {

// The indoor list's cells that hold the required capacities.
constexpr int kConditionCell = 1;
// These are indices into LTIndoorRow::cells in MakeIndoorRow's order: 2 is required total, 4 is
// required sensible and 7 is required heating.
constexpr int kRequiredTotalCell = 2;
constexpr int kRequiredSensibleCell = 4;
constexpr int kRequiredHeatingCell = 7;
// The cells of the capacities the sum row adds up.
constexpr int kTotalCell = 3;
// These are the selected capacities in the same order: 3 is total cooling, 5 is sensible cooling
// and 8 is heating.
constexpr int kSensibleCell = 5;
constexpr int kHeatingCell = 8;

// Sets the system's heating outdoor temperature for as long as it lives (in memory only).
class LTHeatOutdoorTempScope {
 public:
  // The current temperature is read before the new one is set. The destructor puts it back when
  // the scope ends, also when the capacity call throws.
  LTHeatOutdoorTempScope(Cls_QsOutPlacement& system, double temperature)
      : system_(system), saved_(system.GetHeatOutdoorTemp()) {
    system_.SetHeatOutdoorTemp(temperature);
  }
  ~LTHeatOutdoorTempScope() { system_.SetHeatOutdoorTemp(saved_); }
  // Copying is forbidden, so exactly one object restores the saved value.
  LTHeatOutdoorTempScope(const LTHeatOutdoorTempScope&) = delete;
  LTHeatOutdoorTempScope& operator=(const LTHeatOutdoorTempScope&) = delete;

 private:
  Cls_QsOutPlacement& system_;
  double saved_;
};

// Low and high value joined by "-", a value of 0 left out.
std::string LowHighText(const std::string& low, const std::string& high, bool hasLow,
                        bool hasHigh) {
  // Low "300" and high "450" give "300-450"; with neither value present the text is empty.
  if (hasLow && hasHigh) return low + "-" + high;
  if (hasLow) return low;
  if (hasHigh) return high;
  return {};
}

}  // namespace

bool ReportsDischarge(const CTDesignContext& design, const CTPreferences& preferences) {
  // Both conditions are needed: the design must support high combination ratios and the preference
  // must be set.
  return design.HighCombinationSupported() && preferences.reportDischarge;
}

CTDocGrid IndoorDetailsTable(const CTDesignContext& design, Cls_QsOutPlacement& system,
                             const CTPreferences& preferences, bool at100,
                             bool conditionInTwoColumns) {
  const bool required = preferences.reportRequiredCapacity;
  const bool discharge = ReportsDischarge(design, preferences);
  const std::string temperature = CTUnitData::CurrentUnitName(U_Temperature);
  const std::string power = CTUnitData::CurrentUnitName(U_Power);

  // The indoor list's cells shown, and per cell its unit.
  std::vector<int> cells;
  // captions and units are parallel vectors that must stay the same length. Both start with the
  // name column, whose unit is empty. cells lists, for each data column after it, the indoor list
  // cell it shows.
  std::vector<std::string> captions = {IndoorListColumnCaption(0)};
  std::vector<std::string> units = {{}};
  for (int cell = 0; cell < kIndoorListCellCount; ++cell) {
    const bool isRequired =
        cell == kRequiredTotalCell || cell == kRequiredSensibleCell || cell == kRequiredHeatingCell;
    if (isRequired && !required) continue;
    cells.push_back(cell);
    captions.push_back(IndoorListColumnCaption(cell + 1));
    // Cell 0, the model, has no unit. Cells 1 and 6, the room condition and the heating indoor
    // temperature, take the temperature unit. Every other cell takes the power unit.
    units.push_back(cell == 0 ? std::string() : (cell == 1 || cell == 6) ? temperature : power);
    // When split, the condition cell is listed twice under the same caption. The second column's
    // unit is a temperature for dry/wet bulb (type 1) and "%" otherwise.
    if (cell == kConditionCell && conditionInTwoColumns) {
      // The humidity, or with dry and wet bulb the wet bulb temperature.
      cells.push_back(kConditionCell);
      captions.push_back(IndoorListColumnCaption(cell + 1));
      units.push_back(preferences.indoorConditionType == 1 ? temperature : std::string("%"));
    }
  }
  if (discharge) {
    captions.push_back(UiText(TTextId::kColSuction));
    captions.push_back(UiText(TTextId::kColDischarge));
    units.push_back(temperature);
    units.push_back(temperature);
  }
  // The five captions and the five units below are pushed separately, so their orders must match.
  for (const std::string& caption :
       {UiText(TTextId::kColAirflow), UiText(TTextId::kColSound), std::string("MCA"),
        UiText(TTextId::kColSize), UiText(TTextId::kColWeight)}) {
    captions.push_back(caption);
  }
  units.push_back(CTUnitData::CurrentUnitName(U_Airflow));
  units.push_back(CTUnitData::CurrentUnitName(U_Sound));
  units.push_back(CTUnitData::CurrentUnitName(U_Current));
  units.push_back(CTUnitData::CurrentUnitName(U_ShortLength));
  units.push_back(CTUnitData::CurrentUnitName(U_Mass));

  const int cols = static_cast<int>(captions.size());
  // Row 0 holds captions and row 1 holds units. Setting fixedRows to 2 is what lets CsvTableText
  // take each column's unit from row 1.
  CTDocGrid grid(2, cols);
  grid.fixedRows = 2;
  const std::uint32_t header = HeaderCellFlags(kProgramCharset);
  for (int c = 0; c < cols; ++c) {
    grid.Set(0, c, captions[static_cast<std::size_t>(c)], header);
    grid.Set(1, c, units[static_cast<std::size_t>(c)], header);
  }

  const int conditionType = preferences.indoorConditionType;
  const double suction = preferences.reportSuctionTemp;
  double totalSum = 0;
  double sensibleSum = 0;
  double heatingSum = 0;
  for (Cls_QsIndPlacement* unit : system.GetIndoorUnits()) {
    // A placement whose model is not a Cls_IndoorUnit, or has no model, gets no row and adds
    // nothing to the sums.
    auto* model = dynamic_cast<Cls_IndoorUnit*>(unit->GetModel());
    if (!model) continue;
    const LTIndoorRow values = MakeIndoorRow(*unit, true, design.Air(), conditionType, at100);
    // The sums grow even when the required columns are hidden. The flag pairs (true, true), (true,
    // false) and (false, true) match cells 3, 5 and 8 of MakeIndoorRow.
    totalSum += GetUnitCapacity(*unit, true, true, at100);
    sensibleSum += GetUnitCapacity(*unit, true, false, at100);
    heatingSum += GetUnitCapacity(*unit, false, true, at100);

    const int row = grid.Rows();
    grid.Resize(row + 1, cols);
    // Every data cell of the row is a right-aligned value, which CsvTableText uses to pick the
    // cells it converts; the name column keeps the default flags.
    for (int c = 1; c < cols; ++c) grid.Cell(row, c).flags = kCellRightValue;
    grid.Cell(row, 0).text = values.caption;
    int col = 1;
    for (std::size_t i = 0; i < cells.size(); ++i) {
      std::string text = values.cells[static_cast<std::size_t>(cells[i])];
      // The first of the two condition columns takes the text before " / ", the second the text
      // after it. "24.0 °C / 50%" gives "24.0 °C" and "50%". Without " / " both columns get the
      // whole text.
      if (cells[i] == kConditionCell && conditionInTwoColumns) {
        // "24.0 °C / 50%": the first value here, the second in the next column.
        const std::size_t slash = text.find(" / ");
        const bool first = i + 1 < cells.size() && cells[i + 1] == kConditionCell;
        if (slash != std::string::npos)
          text = first ? text.substr(0, slash) : text.substr(slash + 3);
      }
      grid.Cell(row, col++).text = text;
    }
    // The high fan air flow serves both the air flow column and the discharge calculation.
    const double airflow = model->HighFan();
    if (discharge) {
      // The suction column repeats the report's suction temperature on every row.
      grid.Cell(row, col++).text = Cls_QsProject::FormatTemperature(false, suction);
      // With no air flow the discharge cell stays empty, which avoids dividing by zero; the column
      // is still skipped below.
      if (airflow > 0) {
        double heating = 0;
        {
          // The inner block ends the scope right after the capacity call, so the system's own
          // temperature is back before the density is computed.
          LTHeatOutdoorTempScope outside(system, preferences.reportOutsideTemp);
          heating = GetUnitCapacity(*unit, false, true, at100);
        }
        const double density = design.Air().DryAirDensity(suction);
        // V is per hour and is divided by 3600. For example, 20 + 3.6 ÷ (1.2 × 600 ÷ 3600) = 20 +
        // 18 = 38.
        const double dischargeTemp = suction + heating / (density * airflow / 3600);
        grid.Cell(row, col).text = Cls_QsProject::FormatTemperature(false, dischargeTemp);
      }
      ++col;
    }
    grid.Cell(row, col++).text = LowHighText(Cls_QsProject::FormatAirflow(false, model->LowFan()),
                                             Cls_QsProject::FormatAirflow(false, airflow),
                                             model->LowFan() != 0, airflow != 0);
    grid.Cell(row, col++).text = model->GetSoundText();
    grid.Cell(row, col++).text = CurrentText(model->GetMCA());
    grid.Cell(row, col++).text = DimensionsText(*model);
    double width = 0;
    double height = 0;
    double depth = 0;
    double weight = 0;
    // Only the weight is used; width, height and depth are shown through DimensionsText.
    model->GetDimensions(width, height, depth, weight);
    grid.Cell(row, col).text = Cls_QsProject::FormatMass(false, false, weight);
  }

  const int sumRow = grid.Rows();
  grid.Resize(sumRow + 1, cols);
  const std::uint32_t boldValue = kCellRightValue | kCellOwnStyle | kCellBold;
  grid.Set(sumRow, 0, UiText(TTextId::kColTotalRow), kCellOwnStyle | kCellBold);
  // cells has one entry per data column, the condition cell twice when split, so i + 1 is the
  // column. Columns other than the three capacities stay empty in the sum row.
  for (std::size_t i = 0; i < cells.size(); ++i) {
    const int col = static_cast<int>(i) + 1;
    if (cells[i] == kTotalCell)
      grid.Set(sumRow, col, Cls_QsProject::FormatPower(true, totalSum), boldValue);
    if (cells[i] == kSensibleCell)
      grid.Set(sumRow, col, Cls_QsProject::FormatPower(true, sensibleSum), boldValue);
    if (cells[i] == kHeatingCell)
      grid.Set(sumRow, col, Cls_QsProject::FormatPower(true, heatingSum), boldValue);
  }
  return grid;
}
