#pragma once

#include <vector>

#include "documents/DocGrid.h"

class CTDesignContext;
class Cls_QsOutPlacement;
class Cls_QsProject;
struct CTPreferences;

// The smaller tables of the report: the project's identity, the abbreviation tables of the
// indoor and outdoor details and the junction-box legend below a diagram. All are borderless and
// not sized; the abbreviation tables want their columns 1 and 3 widened by 10 pixels once sized.

// The identity table: 3 columns, a row per non-empty field among name, project reference, client
// name and client address (in this order): the field's label in italics in column 0, its text in
// column 2 (the address may hold several lines). The grid's font gets the given size (the normal
// style's).
CTDocGrid IdentityTable(Cls_QsProject& project, int fontSize);

// The indoor abbreviation table: 4 columns of (abbreviation, explanation) pairs, filled down
// columns 0-1 and continued in columns 2-3; 6 rows, 8 with the required capacities, one more
// with the suction and discharge temperatures.
CTDocGrid IndoorAbbreviationTable(const CTDesignContext& design, const CTPreferences& preferences);

// The outdoor abbreviation table: 4 columns, 11 rows (10 with EER and COP); the additional
// charge's pair only when some of the systems has its lengths entered pipe by pipe.
CTDocGrid OutdoorAbbreviationTable(const std::vector<Cls_QsOutPlacement*>& systems,
                                   const CTPreferences& preferences);

// The junction-box legend of a system: a row per indoor unit directly below the system or below
// a placement directly below it that carries the junction-box option: its name, and "= ", its
// model, " + " and the option's name. No rows when there is none.
CTDocGrid JunctionBoxLegendTable(Cls_QsOutPlacement& system);
