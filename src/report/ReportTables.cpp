/*
 * Builds the report's smaller borderless grids from the project, the design and the preferences:
 * the identity table, the indoor and outdoor abbreviation tables and the junction-box legend. The
 * abbreviation builders collect (abbreviation, explanation) pairs in report order, pick which
 * pairs appear from the preferences and the design, and pass them with a row count to
 * AbbreviationGrid, which lays them out two columns at a time. The identity and legend grids start
 * with no rows and grow by one row per entry that has text. So a project with no filled fields, or
 * a system with no junction-box options, gives a grid of zero rows.
 */
#include "report/ReportTables.h"

#include <string>
#include <utility>

#include "design/model/QsIndPlacement.h"
#include "design/model/QsOutPlacement.h"
#include "design/model/QsPipingNodes.h"
#include "design/model/QsProject.h"
#include "diagrams/DesignContext.h"
#include "i18n/ProgramTexts.h"
#include "preferences/Preferences.h"
#include "report/IndoorDetails.h"
#include "report/IndoorRows.h"
#include "report/ReportValues.h"

namespace {

using LTAbbreviation = std::pair<std::string, std::string>;

// Pairs filled down columns 0-1 for the given number of rows, then down columns 2-3.
CTDocGrid AbbreviationGrid(const std::vector<LTAbbreviation>& pairs, int rows) {
  CTDocGrid grid(rows, 4);
  MakeBorderless(grid);
  // Pair i goes to row i % rows and column (i / rows) * 2. With 6 rows, pair 7 lands in row 1,
  // columns 2-3. rows must be greater than 0.
  for (std::size_t i = 0; i < pairs.size(); ++i) {
    const int row = static_cast<int>(i) % rows;
    const int col = static_cast<int>(i) / rows * 2;
    // Only 2 × rows pairs fit. With 6 rows, pair 12 would need columns 4-5, so the loop stops and
    // that pair and all later ones are dropped.
    if (col + 1 >= grid.Cols()) break;
    grid.Set(row, col, pairs[i].first);
    grid.Set(row, col + 1, pairs[i].second);
  }
  return grid;
}

// Line ends as the multi-line cells want them: carriage return and line feed.
std::string WithCrLf(const std::string& text) {
  std::string result;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // A "\r\n" pair stays one line end, and a lone '\r' or '\n' becomes "\r\n". So "a\r\nb\nc"
    // becomes "a\r\nb\r\nc".
    if (c == '\r') {
      result += "\r\n";
      // Skipping the '\n' that follows a '\r' keeps the pair from turning into two line ends.
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else if (c == '\n') {
      result += "\r\n";
    } else {
      result += c;
    }
  }
  return result;
}

}  // namespace

CTDocGrid IdentityTable(Cls_QsProject& project, int fontSize) {
  struct LTField {
    TTextId label;
    std::string text;
    bool multiLine;
  };
  const LTField fields[] = {
      {TTextId::kProjectName, project.Name(), false},
      {TTextId::kProjectReference, project.GetProjectReference(), false},
      {TTextId::kClientName, project.GetClientName(), false},
      {TTextId::kClientAddress, WithCrLf(project.GetClientAddress()), true},
  };
  // Column 1 is never set and stays empty between the label and the text.
  CTDocGrid grid(0, 3);
  MakeBorderless(grid);
  grid.font.size = fontSize;
  for (const LTField& field : fields) {
    // Empty fields get no row, so the grid has 0 to 4 rows.
    if (field.text.empty()) continue;
    const int row = grid.Rows();
    grid.Resize(row + 1, 3);
    grid.Set(row, 0, UiText(field.label), kCellItalicLabel);
    grid.Set(row, 2, field.text, field.multiLine ? kCellMultiLine : 0);
  }
  return grid;
}

CTDocGrid IndoorAbbreviationTable(const CTDesignContext& design, const CTPreferences& preferences) {
  const bool required = preferences.reportRequiredCapacity;
  const bool discharge = ReportsDischarge(design, preferences);
  const int conditionType = preferences.indoorConditionType;
  using enum TTextId;
  std::vector<LTAbbreviation> pairs;
  // The indoor list's columns: name, model, room condition, Rq TC, TC, Rq SC, SC, heating room
  // temperature, Rq HC, HC.
  for (int column = 0; column <= kIndoorListCellCount; ++column) {
    // These are the required-capacity columns (Rq TC, Rq SC, Rq HC); they are listed only when the
    // preferences report required capacities.
    const bool isRequired = column == 3 || column == 5 || column == 8;
    if (isRequired && !required) continue;
    pairs.emplace_back(IndoorListColumnCaption(column),
                       IndoorListColumnExplanation(column, conditionType));
  }
  if (discharge) {
    pairs.emplace_back(UiText(kColSuction), UiText(kAbbrevSuction));
    pairs.emplace_back(UiText(kColDischarge), UiText(kAbbrevDischarge));
  }
  pairs.emplace_back(UiText(kColAirflow), UiText(kAbbrevAirflow));
  pairs.emplace_back(UiText(kColSound), UiText(kAbbrevSound));
  pairs.emplace_back("MCA", UiText(kAbbrevCurrent));
  pairs.emplace_back(UiText(kColSize), UiText(kAbbrevSize));
  pairs.emplace_back(UiText(kColWeight), UiText(kAbbrevWeight));
  // 6 rows, 8 with required capacities, plus 1 with discharge temperatures. With both set there
  // are 9 rows and 18 places, and AbbreviationGrid drops any pair past the 18th.
  const int rows = (required ? 8 : 6) + (discharge ? 1 : 0);
  return AbbreviationGrid(pairs, rows);
}

CTDocGrid OutdoorAbbreviationTable(const std::vector<Cls_QsOutPlacement*>& systems,
                                   const CTPreferences& preferences) {
  const bool efficiency = preferences.reportCopEer;
  const bool manual = HasManualLengths(systems);
  using enum TTextId;
  std::vector<LTAbbreviation> pairs;
  pairs.emplace_back(UiText(kName), UiText(kColExplainName));
  pairs.emplace_back(UiText(kModel), UiText(kColExplainModel));
  pairs.emplace_back(UiText(kCombination), UiText(kAbbrevCombination));
  pairs.emplace_back(UiText(kColCoolTemp), UiText(kAbbrevCoolTemp));
  pairs.emplace_back("CC", UiText(kAbbrevCoolCapacity));
  if (efficiency) pairs.emplace_back("EER", UiText(kAbbrevEer));
  pairs.emplace_back(UiText(kColHeatTemp), UiText(kAbbrevHeatTemp));
  pairs.emplace_back(UiText(kColHeating), UiText(kAbbrevHeatCapacity));
  if (efficiency) pairs.emplace_back("COP", UiText(kAbbrevCop));
  pairs.emplace_back(UiText(kColPiping), UiText(kLongestPipingExplanation));
  pairs.emplace_back(UiText(manual ? kColBaseRefrigerant : kColRefrigerant),
                     UiText(kAbbrevRefrigerant));
  // The empty abbreviations put these explanation lines under the refrigerant's pair as its
  // continuation.
  pairs.emplace_back(std::string(), UiText(kAbbrevAdditionalCharge));
  pairs.emplace_back(std::string(), UiText(kAbbrevChargeReference));
  // With manual lengths, the refrigerant caption becomes the base refrigerant and the extra
  // refrigerant gets a pair of its own.
  if (manual) pairs.emplace_back(UiText(kColExtraRefrigerant), UiText(kAbbrevExtraRefrigerant));
  pairs.emplace_back(UiText(kColPowerSupply), UiText(kAbbrevPowerSupply));
  pairs.emplace_back(UiText(kColRunningCurrent), UiText(kColRunningCurrent));
  pairs.emplace_back(UiText(kColStartingCurrent), UiText(kColStartingCurrent));
  pairs.emplace_back(UiText(kColFuses), UiText(kColFuses));
  pairs.emplace_back(UiText(kColSize), UiText(kAbbrevSize));
  pairs.emplace_back(UiText(kColWeight), UiText(kAbbrevWeight));
  // The list holds 17 pairs, plus 2 with EER and COP and 1 with manual lengths. Its largest form,
  // 20 pairs on 10 rows, fills all 20 places exactly; without EER and COP there are at most 18
  // pairs, which fit in 11 rows.
  return AbbreviationGrid(pairs, efficiency ? 10 : 11);
}

CTDocGrid JunctionBoxLegendTable(Cls_QsOutPlacement& system) {
  CTDocGrid grid(0, 2);
  MakeBorderless(grid);
  const auto add = [&](Cls_QsDevicePlacement& placement) {
    // Only indoor placements that have a junction-box option name get a row.
    if (!dynamic_cast<Cls_QsIndPlacement*>(&placement)) return;
    const std::string option = IndoorJunctionBoxOptionName(placement);
    if (option.empty()) return;
    const int row = grid.Rows();
    grid.Resize(row + 1, 2);
    grid.Set(row, 0, placement.Name());
    grid.Set(row, 1, "= " + PlacementModelText(placement) + " + " + option);
  };
  // Only two levels below the system are visited: its children and their children.
  for (Cls_QsDevicePlacement* child : system.Children()) {
    add(*child);
    for (Cls_QsDevicePlacement* grandchild : child->Children()) add(*grandchild);
  }
  return grid;
}
