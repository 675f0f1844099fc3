#pragma once

#include "documents/DocGrid.h"

class CTDesignContext;
class Cls_QsOutPlacement;
struct CTPreferences;

// The indoor details table of one system, as the report prints it under the system's heading
// and the CSV export writes it: two header rows (captions, units) and borders; one row per indoor
// unit of the system with a capacity model, with the values of the indoor list, then a bold
// "Суммарно" row with the sums of total cooling, sensible cooling and heating capacity.
//
// Columns: "Название" and the indoor list's columns (without the three required capacities
// unless preferences.reportRequiredCapacity); with high combination ratios supported and
// preferences.reportDischarge the suction and discharge temperatures; then air flow (low-high),
// sound, MCA, W×H×D and weight. The discharge temperature of a unit with air flow V (m³/h) is
// Ts + Q ÷ (ρ(Ts) × V ÷ 3600): Ts the report's suction temperature, Q the unit's heating
// capacity at the report's outdoor temperature, ρ the dry-air density (kg/m³).
//
// With at100 the capacities are those at a combination ratio of 100 % (the diversified table).
// With conditionInTwoColumns the room condition's two values (the temperature, and the humidity
// or the wet bulb) stand in two columns of the same caption, each with its unit in the units
// row (the CSV, whose cells are numbers). The system's own fields are left as they were.
CTDocGrid IndoorDetailsTable(const CTDesignContext& design, Cls_QsOutPlacement& system,
                             const CTPreferences& preferences, bool at100 = false,
                             bool conditionInTwoColumns = false);

// Whether the indoor details show suction and discharge temperatures.
bool ReportsDischarge(const CTDesignContext& design, const CTPreferences& preferences);
