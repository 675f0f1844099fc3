#pragma once

#include "report/IndoorRows.h"

#include <string>
#include <vector>

class CTQRNSolvoMainImpl;
class Cls_QsIndPlacement;
class Cls_QsProject;

// The logic of the indoor tab, without its widgets: the rules of editing, deleting and reordering
// units. The desktop program's tab binds its list view to these and to the rows of
// report/IndoorRows.h.

// Whether the selected units may be edited together: all of one kind; otherwise error 10063 is
// shown and false returned.
bool MayEditTogether(const std::vector<Cls_QsIndPlacement*>& selected);

// Deletes the selected units (in list order) by the tab's rules: a unit of a system whose piping
// lengths are entered by hand is refused (10056) and kept; before the first connected unit the
// user is asked (10089 for one selected unit, 10090 for several), and any answer but Yes deletes
// nothing. The deleted units are disconnected, removed from the project and freed; the project
// is recalculated. Returns how many units were deleted.
int DeleteIndoorUnits(CTQRNSolvoMainImpl& core, const std::vector<Cls_QsIndPlacement*>& selected);

// Moves a unit before another in the list (the dragged row goes to the target row's place) and
// renumbers the list; false when either is not in the list or they are the same.
bool MoveIndoorUnit(Cls_QsProject& project, Cls_QsIndPlacement& moved, Cls_QsIndPlacement& target);
// After units were added: the units listed before keep their order and every unit added since
// follows them, in the order it was created, and the list is renumbered so. (A new unit starts
// with sequence number 0 and would otherwise sort among the first ones, and differently again
// when the project is reopened.)
void AppendAddedUnits(Cls_QsProject& project, const std::vector<Cls_QsIndPlacement*>& listedBefore);
// Gives every unit its position in the list as its sequence number (posted when it changed).
void RenumberIndoorList(const std::vector<Cls_QsIndPlacement*>& units);
