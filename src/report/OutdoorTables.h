#pragma once

#include <string>
#include <vector>

#include "documents/DocGrid.h"

class CTDesignContext;
class Cls_QsOutPlacement;
struct CTPreferences;

// The outdoor tables of the report, which the CSV export writes as well: the summary of the
// systems' selection and their electrical data. Both have two header rows (captions, units) and
// borders; they are not sized.

// A temperature or capacity as its number only: every character but blanks, "%", "+", ",",
// "-", "." and digits is removed and the rest trimmed; an empty result is "не задано".
std::string NumberOnlyText(const std::string& text);

// The summary table of the systems, in the order given: per system a row with name, model,
// combination ratio, cooling outdoor temperature and capacity, [EER,] heating outdoor
// temperature and capacity, [COP,] longest piping length, factory charge and, when some system
// has its lengths entered pipe by pipe, the additional charge ("не задано" for the others);
// then a row per module kind of a multi-module unit and a row per BS box directly below the
// system. EER and COP come with preferences.reportCopEer.
CTDocGrid OutdoorSummaryTable(const CTDesignContext& design,
                              const std::vector<Cls_QsOutPlacement*>& systems,
                              const CTPreferences& preferences);

// The electrical table: per system its name, model, supply, running and starting currents and
// fuses (of a single-module unit), dimensions and weight; then a row per module kind with that
// module's currents and fuses, and a row per BS box anywhere below the system.
CTDocGrid OutdoorElectricalTable(const std::vector<Cls_QsOutPlacement*>& systems);
