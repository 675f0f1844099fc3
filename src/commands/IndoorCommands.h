#pragma once

#include <functional>
#include <vector>

class CTQRNSolvoMainImpl;
class Cls_QsIndPlacement;
class Cls_QsProject;

// The edits of the indoor list: units added, edited, deleted and reordered, each one command
// (Command.h).

// Shows the add dialog: it adds units one by one (given the units listed before it opened)
// until it is closed.
using TUnitsDialog = std::function<void(const std::vector<Cls_QsIndPlacement*>& listedBefore)>;
// Shows the edit dialog on units of one kind; whether it was confirmed. The dialog may write
// while it is open; cancelled, everything it wrote is taken back.
using TEditUnitsDialog = std::function<bool(const std::vector<Cls_QsIndPlacement*>& units)>;

// Adds units through the dialog: the units added follow the units listed before, in the order
// they were made. Returns the units added.
std::vector<Cls_QsIndPlacement*> AddIndoorUnits(CTQRNSolvoMainImpl& core,
                                                const TUnitsDialog& dialog);
// Edits units of one kind in the dialog; whether it was confirmed.
bool EditIndoorUnits(CTQRNSolvoMainImpl& core, const std::vector<Cls_QsIndPlacement*>& units,
                     const TEditUnitsDialog& dialog);

// Deletes the selected units (in list order) by the tab's rules: a unit of a system whose piping
// lengths are entered by hand is refused (10056) and kept; before the first connected unit the
// user is asked (10089 for one selected unit, 10090 for several), and any answer but Yes deletes
// nothing. The deleted units are disconnected, removed from the project and freed; the project
// is checked again. Returns how many units were deleted.
int DeleteIndoorUnits(CTQRNSolvoMainImpl& core, const std::vector<Cls_QsIndPlacement*>& selected);

// Moves a unit before another in the list (the dragged row goes to the target row's place) and
// renumbers the list; false when either is not in the list or they are the same.
bool MoveIndoorUnit(CTQRNSolvoMainImpl& core, Cls_QsIndPlacement& moved,
                    Cls_QsIndPlacement& target);

// Within an edit: after units were added, the units listed before keep their order and every
// unit added since follows them, in the order it was created, and the list is renumbered so. (A
// new unit starts with sequence number 0 and would otherwise sort among the first ones, and
// differently again when the project is reopened.)
void AppendAddedUnits(Cls_QsProject& project, const std::vector<Cls_QsIndPlacement*>& listedBefore);
// Within an edit: gives every unit its position in the list as its sequence number (posted when
// it changed).
void RenumberIndoorList(const std::vector<Cls_QsIndPlacement*>& units);
