// The report's tables on the shipped catalogue: the material list, the outdoor summary, the
// indoor details and the options tables.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "catalogue/DeviceOptions.h"
#include "catalogue/IndoorUnits.h"
#include "catalogue/OutdoorUnits.h"
#include "design/model/QsCentralControl.h"
#include "design/selection/SystemSelection.h"
#include "diagrams/DesignFixture.h"
#include "i18n/ProgramLanguage.h"
#include "report/IndoorDetails.h"
#include "report/MaterialList.h"
#include "report/OptionsTables.h"
#include "report/OutdoorTables.h"

namespace {

using testsupport::Ansi;

// Linear search that returns the first line whose object's name equals the given name, or nullptr
// when no line matches; a duplicate further down the list is never seen, which is why the first
// test counts matching lines separately.
const LTQtyItem* LineOf(const LTQtyList& list, const std::string& name) {
  for (const LTQtyItem& item : list) {
    if (item.object->Name() == name) return &item;
  }
  return nullptr;
}

// The row whose first cell is the text; -1 when none.
int RowNamed(const CTDocGrid& grid, const std::string& name) {
  for (int r = 0; r < grid.Rows(); ++r) {
    if (grid.Cell(r, 0).text == name) return r;
  }
  return -1;
}

// Only all-lower-case Latin text gets its first letter capitalised: any capital letter ("central
// Controller") or any digit ("controller 64") leaves the text as it is, and the empty text stays
// empty.
TEST(ControllerDescription, CapitalisesOnlyTextsOfLowerCaseLatinWords) {
  const struct {
    const char* text;
    const char* expected;
  } cases[] = {
      {"central controller", "Central controller"}, {"manager", "Manager"},
      {"Central controller", "Central controller"}, {"central Controller", "central Controller"},
      {"controller 64", "controller 64"},           {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(ControllerDescription(c.text), c.expected) << c.text;
  // Cyrillic letters are not lower-case Latin letters.
  EXPECT_EQ(ControllerDescription(Ansi("пульт")), Ansi("пульт"));
}

using MaterialList = DesignFixture;

// Three units of the same kind and size, two in S1 and one in S2, must get one model, so the
// material list merges them across systems into one line.
TEST_F(MaterialList, AModelUsedInTwoSystemsIsOneLineWithTheSummedQuantity) {
  Cls_QsOutPlacement* first = System("S1");
  Cls_QsOutPlacement* second = System("S2");
  const std::vector<Cls_QsIndPlacement*> units = {
      Unit("A1", "CF", 8, first), Unit("A2", "CF", 8, first), Unit("B1", "CF", 8, second)};
  design.RecalculateProject();
  for (Cls_QsIndPlacement* unit : units) ASSERT_NE(unit->GetModel(), nullptr);
  // Without the same model in both systems the merging below would not be tested at all.
  ASSERT_EQ(units[0]->GetModel(), units[2]->GetModel());

  const LTQtyList list = ComputeMaterialList(design.DesignContext());
  const LTQtyItem* indoor = LineOf(list, units[0]->GetModel()->Name());
  ASSERT_NE(indoor, nullptr);
  EXPECT_EQ(indoor->quantity, 3);
  EXPECT_EQ(indoor->group, 2);
  int lines = 0;
  // The comparison's bool is added as 0 or 1, so lines counts every list entry with that name; 1
  // means the model was merged rather than listed per system.
  for (const LTQtyItem& item : list) lines += item.object->Name() == indoor->object->Name();
  EXPECT_EQ(lines, 1);

  // Sorted by group: the outdoor units first, described by their family and series.
  ASSERT_FALSE(list.empty());
  // Group 0 sorts the outdoor units ahead of the indoor units in group 2; the description is the
  // family name for 1 followed by the series.
  EXPECT_EQ(list.front().group, 0);
  EXPECT_EQ(list.front().description, Cls_QsOutPlacement::FamilyName(1) + " QOH");
  // Each neighbouring pair is checked, so the whole list is in non-decreasing group order.
  for (std::size_t i = 1; i < list.size(); ++i) EXPECT_LE(list[i - 1].group, list[i].group);

  const CTDocGrid table = MaterialListTable(list);
  ASSERT_EQ(table.Cols(), 3);
  // One header row plus one row per list line, in list order.
  EXPECT_EQ(table.Rows(), static_cast<int>(list.size()) + 1);
  EXPECT_EQ(table.Cell(0, 1).text, Ansi("Кол-во"));
  const int row = RowNamed(table, indoor->object->Name());
  ASSERT_GT(row, 0);
  EXPECT_EQ(table.Cell(row, 1).text, "3");
  // Quantities are right-aligned; the row is found by name because its position depends on the
  // sort.
  EXPECT_EQ(table.Cell(row, 1).flags, kCellRightValue);
}

TEST_F(MaterialList, AnOptionRequiredTwicePerUnitCountsTwicePerUnit) {
  auto* model = Catalogue<Cls_IndoorUnit>("QDM-200");
  auto* filter = Catalogue<Cls_IndOption>("QFH-DM3");
  auto* heater = Catalogue<Cls_IndOption>("QEH-DM3");
  ASSERT_TRUE(model && filter && heater);
  // The units belong to no system and get their model by manual selection; Post is called before
  // the options are set, so the options are stored on a posted unit.
  for (const char* name : {"U1", "U2", "U3"}) {
    Cls_QsIndPlacement* unit = Unit(name, "DM", 20, nullptr);
    unit->SetManualSelect(true);
    unit->SetModel(model);
    unit->Post();
    unit->SetUsedOptions({filter, heater});
  }
  const LTQtyList list = ComputeMaterialList(design.DesignContext());
  const LTQtyItem* filters = LineOf(list, "QFH-DM3");
  const LTQtyItem* heaters = LineOf(list, "QEH-DM3");
  const LTQtyItem* units = LineOf(list, "QDM-200");
  ASSERT_TRUE(filters && heaters && units);
  // Three units and two filters each give 6; the heater counts once per unit, 3, like the units
  // themselves.
  EXPECT_EQ(filters->quantity, 6);
  EXPECT_EQ(heaters->quantity, 3);
  EXPECT_EQ(units->quantity, 3);
  // Option lines are grouped by 1000 plus the option table's id, so they sort after the device
  // groups.
  EXPECT_EQ(filters->group, 1000 + Cls_IndOption::kTableId);
}

TEST_F(MaterialList, TheManagementSystemIsListedWithItsSeriesAsDescription) {
  Cls_CentralController* manager = nullptr;
  // No break, so when several choices have type 1 the last one is taken.
  for (const auto& choice : design.CentralControllerChoices()) {
    if (choice->Type() == 1) manager = choice.get();
  }
  ASSERT_NE(manager, nullptr);
  design.Project().SetIntelligentController(manager);
  design.Project().Post();
  const LTQtyList list = ComputeMaterialList(design.DesignContext());
  const LTQtyItem* line = LineOf(list, manager->Name());
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->quantity, 1);
  // The management system sits in group 5 of the sorted list and counts once per project.
  EXPECT_EQ(line->group, 5);
  int charset = 0;
  const std::string series = manager->GetSeriesText(charset);
  ASSERT_FALSE(series.empty());
  // The series text runs through the same capitalisation rule as the first test.
  EXPECT_EQ(line->description, ControllerDescription(series));
}

using OutdoorTables = DesignFixture;

// Each unit text is split into two literals so that the hex escape cannot take the following C as
// a hex digit.
TEST(NumberOnlyText, KeepsTheNumberAndSaysWhenThereIsNone) {
  const struct {
    const char* text;
    const char* expected;
  } cases[] = {
      {"35.0 \xB0"
       "C",
       "35.0"},
      {"-7,5 \xB0"
       "C",
       "-7,5"},
      {"22.4 kW", "22.4"},
      {"+5 %", "+5 %"},
      {"  12  ", "12"},
  };
  // A trailing unit is dropped and surrounding spaces are trimmed, but "+5 %" stays whole, since
  // the percent sign is kept with the number.
  for (const auto& c : cases) EXPECT_EQ(NumberOnlyText(c.text), c.expected) << c.text;
  // Texts without a digit (empty, a unit alone, a unit padded with spaces) all give the "not set"
  // text rather than an empty cell.
  for (const char* empty : {"", "kW",
                            " \xB0"
                            "C "}) {
    EXPECT_EQ(NumberOnlyText(empty), Ansi("не задано")) << empty;
  }
}

TEST_F(OutdoorTables, ManualLengthsAddTheExtraChargeColumnNotSetForTheOthers) {
  Cls_QsOutPlacement* estimated = System("S1");
  Cls_QsOutPlacement* manual = System("S2");
  Unit("A1", "CF", 8, estimated);
  Unit("A2", "CF", 8, estimated);
  Unit("B1", "CF", 8, manual);
  Unit("B2", "CF", 8, manual);
  // Locking S2 makes it the manual-length system; S1 stays estimated, and the mix of both is what
  // adds the tenth column.
  manual->SetLocked(true);
  manual->Post();
  design.RecalculateProject();
  ASSERT_NE(estimated->GetModel(), nullptr);
  ASSERT_NE(manual->GetModel(), nullptr);

  const std::vector<Cls_QsOutPlacement*> systems = {estimated, manual};
  CTPreferences plain;
  // Default preferences: no EER/COP columns, so the layout is the 10 columns checked next.
  const CTDocGrid grid = OutdoorSummaryTable(design.DesignContext(), systems, plain);
  ASSERT_EQ(grid.Cols(), 10);
  EXPECT_EQ(grid.fixedRows, 2);
  EXPECT_EQ(grid.Cell(0, 8).text, Ansi("Хладагент"));
  EXPECT_EQ(grid.Cell(0, 9).text, Ansi("Дозаправка"));
  {
    // The scoped language lasts only for this block, so the checks after it see the Russian
    // captions again.
    const CTScopedProgramLanguage english(kLanguageEnglish);
    const CTDocGrid inEnglish = OutdoorSummaryTable(design.DesignContext(), systems, plain);
    EXPECT_EQ(inEnglish.Cell(0, 8).text, "Bse Refr");
    EXPECT_EQ(inEnglish.Cell(0, 9).text, "Ex Refr");
  }
  // The second fixed row holds the units under the captions, here "%" for the load column.
  EXPECT_EQ(grid.Cell(1, 2).text, "%");
  const int first = RowNamed(grid, "S1");
  const int second = RowNamed(grid, "S2");
  ASSERT_GT(first, 1);
  ASSERT_GT(second, first);
  // The estimated system has no extra charge and shows "not set"; the manual one shows a non-empty
  // value.
  EXPECT_EQ(grid.Cell(first, 9).text, Ansi("не задано"));
  EXPECT_NE(grid.Cell(second, 9).text, Ansi("не задано"));
  EXPECT_FALSE(grid.Cell(second, 9).text.empty());
  // Temperatures and capacities as their numbers only; values right-aligned.
  for (int col : {3, 4, 5, 6}) {
    const std::string& text = grid.Cell(first, col).text;
    EXPECT_EQ(text.find_first_not_of("0123456789.,-+% "), std::string::npos) << text;
    EXPECT_FALSE(text.empty());
    EXPECT_EQ(grid.Cell(first, col).flags, kCellRightValue);
  }
  EXPECT_EQ(grid.Cell(first, 0).flags, 0u);
  EXPECT_EQ(grid.Cell(first, 1).text, estimated->GetModel()->Name());
  auto* model = dynamic_cast<Cls_OutdoorUnit*>(estimated->GetModel());
  // Load in percent: 100 × the indoor capacity index sum ÷ the outdoor model's index at 100,
  // rounded; a sum of 18 against an index of 20 would show "90".
  EXPECT_EQ(grid.Cell(first, 2).text,
            std::to_string(std::lround(100 * estimated->GetCapacityIndexSum(true) /
                                       model->GetCapacityIndexAt(100))));

  // Without a manual system the refrigerant column keeps its own caption and nothing follows.
  const CTDocGrid single = OutdoorSummaryTable(design.DesignContext(), {estimated}, plain);
  ASSERT_EQ(single.Cols(), 9);
  EXPECT_EQ(single.Cell(0, 8).text, Ansi("Хладагент"));
}

TEST_F(OutdoorTables, EerAndCopColumnsWithTheNominalValue) {
  Cls_QsOutPlacement* system = System("S1");
  Unit("A1", "CF", 8, system);
  design.RecalculateProject();
  ASSERT_NE(system->GetModel(), nullptr);
  CTPreferences withEfficiency;
  // With EER and COP on, the summary grows from 9 to 11 columns, with EER at column 5 and COP at
  // column 8.
  withEfficiency.reportCopEer = true;
  const CTDocGrid grid = OutdoorSummaryTable(design.DesignContext(), {system}, withEfficiency);
  ASSERT_EQ(grid.Cols(), 11);
  EXPECT_EQ(grid.Cell(0, 5).text, "EER");
  EXPECT_EQ(grid.Cell(0, 8).text, "COP");
  for (int col : {5, 8}) {
    // Row 2 is the first system's row after the two header rows; each cell holds two values
    // separated by " / ".
    const std::string& text = grid.Cell(2, col).text;
    const std::size_t slash = text.find(" / ");
    ASSERT_NE(slash, std::string::npos) << text;
    for (const std::string& part : {text.substr(0, slash), text.substr(slash + 3)}) {
      // One decimal, and a plausible efficiency.
      ASSERT_GE(part.size(), 3u);
      // The second-last character is the point, so each value has exactly one decimal, such as
      // "3.6".
      EXPECT_EQ(part[part.size() - 2], '.');
      const double value = std::stod(part);
      EXPECT_GT(value, 1.5);
      EXPECT_LT(value, 8.0);
    }
  }
}

using IndoorDetails = DesignFixture;

TEST_F(IndoorDetails, RowsOfTheListSumRowAndDischargeAtTheReportsOutdoorTemperature) {
  Cls_QsOutPlacement* system = System("S1");
  std::vector<Cls_QsIndPlacement*> units = {Unit("A1", "CF", 8, system),
                                            Unit("A2", "CF", 5, system)};
  design.RecalculateProject();
  for (Cls_QsIndPlacement* unit : units) ASSERT_NE(unit->GetModel(), nullptr);
  // The system's own heating outdoor temperature (2) differs from the report's (-10), so the check
  // after the table shows whether the table restored it.
  system->SetHeatOutdoorTemp(2);

  CTPreferences options;
  options.reportRequiredCapacity = false;
  options.reportDischarge = true;
  options.reportSuctionTemp = 20;
  options.reportOutsideTemp = -10;
  const CTDocGrid grid = IndoorDetailsTable(design.DesignContext(), *system, options);
  // The suction and discharge columns exist only when the design supports high combinations, hence
  // 14 or 12 columns.
  const bool discharge = design.HighCombinationSupported();
  // Name, model, room condition, TC, SC, heating room temperature, HC, [suction, discharge],
  // air flow, sound, MCA, dimensions, weight.
  ASSERT_EQ(grid.Cols(), discharge ? 14 : 12);
  // Two header rows, one row per unit, one sum row.
  ASSERT_EQ(grid.Rows(), 2 + 2 + 1);
  EXPECT_EQ(grid.Cell(0, 3).text, "TC");
  EXPECT_EQ(grid.Cell(2, 0).text, "A1");
  EXPECT_EQ(grid.Cell(2, 3).text,
            Cls_QsProject::FormatPower(true, GetUnitCapacity(*units[0], true, true, false)));
  // The sum row is the last row, bold, with an empty model cell, and its TC is the formatted sum
  // of both units' capacities.
  const int sum = grid.Rows() - 1;
  EXPECT_EQ(grid.Cell(sum, 0).text, Ansi("Суммарно"));
  EXPECT_TRUE(grid.Cell(sum, 0).flags & kCellBold);
  EXPECT_EQ(grid.Cell(sum, 3).text,
            Cls_QsProject::FormatPower(true, GetUnitCapacity(*units[0], true, true, false) +
                                                 GetUnitCapacity(*units[1], true, true, false)));
  EXPECT_EQ(grid.Cell(sum, 1).text, "");
  // The system's heating outdoor temperature is back after the discharge temperatures.
  EXPECT_EQ(system->GetHeatOutdoorTemp(), 2);
  if (discharge) {
    EXPECT_EQ(grid.Cell(0, 7).text, Ansi("Всас."));
    EXPECT_EQ(grid.Cell(2, 7).text, Cls_QsProject::FormatTemperature(false, 20));
    // The discharge temperature at column 8 must parse as a number above the suction temperature
    // of 20 and below 80.
    const double heating = std::stod(grid.Cell(2, 8).text);
    EXPECT_GT(heating, 20);
    EXPECT_LT(heating, 80);
  }
  // With the required capacities three more columns.
  options.reportRequiredCapacity = true;
  // The required-capacity option adds exactly three columns to whatever layout the design gives.
  EXPECT_EQ(IndoorDetailsTable(design.DesignContext(), *system, options).Cols(), grid.Cols() + 3);
}

using OptionsTables = DesignFixture;

TEST_F(OptionsTables, OneRowPerOptionAndRemoteControllersLeftOut) {
  auto* model = Catalogue<Cls_IndoorUnit>("QDM-200");
  auto* filter = Catalogue<Cls_IndOption>("QFH-DM3");
  auto* remote = Catalogue<Cls_IndOption>("QRC-W1");
  ASSERT_TRUE(model && filter && remote);
  for (const char* name : {"U1", "U2", "U3", "U4"}) {
    Cls_QsIndPlacement* unit = Unit(name, "DM", 20, nullptr);
    unit->SetManualSelect(true);
    unit->SetModel(model);
    unit->Post();
    // Every unit carries the remote controller and the filter, yet only the filter may appear in
    // the table.
    unit->SetUsedOptions({remote, filter});
  }
  const CTDocGrid grid = OptionsTable(design.Project(), LTOptionsTableKind::kIndoorUnits);
  ASSERT_EQ(grid.Cols(), 3);
  // The header plus one row: the filter used by all four units; the remote controller is left out.
  ASSERT_EQ(grid.Rows(), 2);
  int charset = 0;
  std::string description;
  filter->GetDescription(charset, description);
  const std::vector<std::vector<std::string>> expected = {
      {Ansi("Модель"), Ansi("Описание"), Ansi("Используется ")},
      {"QFH-DM3", description, "U1\r\nU2\r\nU3\r\nU4"},
  };
  for (int r = 0; r < grid.Rows(); ++r) {
    for (int c = 0; c < grid.Cols(); ++c) {
      // The usage header is matched with its trailing space, and the usage cell lists the unit
      // names joined by CRLF.
      EXPECT_EQ(grid.Cell(r, c).text, expected[r][c]) << r << "," << c;
      // No cell below the header is left blank.
      if (r > 0) {
        EXPECT_FALSE(grid.Cell(r, c).text.empty()) << r << "," << c;
      }
    }
  }
  // The usage cell is multi-line, since its names are separated by line breaks.
  EXPECT_EQ(grid.Cell(1, 2).flags, kCellMultiLine);
  // No outdoor units: the header only.
  const CTDocGrid outdoor = OptionsTable(design.Project(), LTOptionsTableKind::kOutdoorUnits);
  EXPECT_EQ(outdoor.Rows(), 1);
  EXPECT_EQ(outdoor.Cols(), 3);
}

// The module piping kit is standard for every multi-module outdoor model: the material list, the
// options table and so the CSV carry it although no option was ever stored for the system, and a
// single-module system has none. Nothing is stored by listing it.
TEST_F(OptionsTables, StandardOptionsOfOutdoorModelsAreListedAndOrdered) {
  Cls_QsOutPlacement* large = System("Large");
  // Three 20-size DM units in one system need a multi-module outdoor model, while the single
  // 8-size CF unit in the other system gets a single-module one.
  for (const char* name : {"L1", "L2", "L3"}) Unit(name, "DM", 20, large);
  Cls_QsOutPlacement* small = System("Small");
  Unit("S1", "CF", 8, small);
  design.RecalculateProject();
  auto* multi = dynamic_cast<Cls_OutdoorUnit*>(large->GetModel());
  auto* single = dynamic_cast<Cls_OutdoorUnit*>(small->GetModel());
  ASSERT_TRUE(multi && single);
  ASSERT_TRUE(multi->IsMultiModule()) << multi->Name();
  ASSERT_FALSE(single->IsMultiModule()) << single->Name();
  Cls_DeviceOption* kit = multi->GetMultiModuleKit();
  ASSERT_NE(kit, nullptr);
  // rfind with position 0 only matches at the start, so this checks that the kit's name starts
  // with "QMK-".
  EXPECT_EQ(kit->Name().rfind("QMK-", 0), 0u) << kit->Name();

  const LTQtyList list = ComputeMaterialList(design.DesignContext());
  const LTQtyItem* line = LineOf(list, kit->Name());
  ASSERT_NE(line, nullptr);
  // One kit for the one multi-module system; the single-module system adds none.
  EXPECT_EQ(line->quantity, 1);

  const CTDocGrid grid = OptionsTable(design.Project(), LTOptionsTableKind::kOutdoorUnits);
  ASSERT_EQ(grid.Rows(), 2);
  EXPECT_EQ(grid.Cell(1, 0).text, kit->Name());
  EXPECT_EQ(grid.Cell(1, 2).text, "Large");

  // The kit was listed by the material list and the options table but never stored among the
  // system's options.
  EXPECT_TRUE(large->GetUsedOptions().empty());
}

}  // namespace
