#pragma once

#include "documents/DocGrid.h"

class Cls_QsProject;

// The options tables of the report and the CSV export: which options the placements of one kind
// use, and by which placements.

enum class LTOptionsTableKind { kOutdoorUnits, kBSBoxes, kIndoorUnits };

// Per option used by the placements of the kind (in the order first met, placements in project
// order): its name, its description and the names of the placements using it, three per row
// and continued on the following rows. One header row ("Модель", "Описание", "Используется "),
// with borders; 3, 4 or 5 columns when the most placements of one option are 1, 2 or 3 and more.
// Indoor units leave out their remote controllers and remote sensors; an adapter placement uses
// its adapter. A table without options has its header row only.
CTDocGrid OptionsTable(Cls_QsProject& project, LTOptionsTableKind kind);
