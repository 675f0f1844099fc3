#pragma once

#include "documents/DocGrid.h"

class Cls_QsProject;

// The options tables of the report and the CSV export: which options the placements of one kind
// use, and by which placements.

enum class LTOptionsTableKind { kOutdoorUnits, kBSBoxes, kIndoorUnits };

// Per option used by the placements of the kind (in the order first met, placements in project
// order) one row: its name, its description and the names of the placements using it, one per
// line of a multi-line cell, so that no row is left blank for a continuation. One header row
// ("Модель", "Описание", "Используется "), 3 columns, with borders. The options are those ordered
// with each placement (OrderedOptions: the model's standard options included); indoor units leave
// out their remote controllers and remote sensors; an adapter placement uses its adapter. A table
// without options has its header row only.
CTDocGrid OptionsTable(Cls_QsProject& project, LTOptionsTableKind kind);
