#pragma once

#include "diagrams/CentralSolution.h"
#include "diagrams/DiagramBoxes.h"

class CTQRNSolvoMainImpl;
class CTVirtualCanvas;

// The commands of the central control tab, without its widgets, on the state the tab shows
// (diagrams/CentralSolution.h).

// Selects an item of the management list (0: none), respectively of the basic-controller list,
// stores it in the project and fills the tab again.
void ChooseManagementSystem(CTQRNSolvoMainImpl& core, LTCentralTab& tab, int index);
void ChooseBasicController(CTQRNSolvoMainImpl& core, LTCentralTab& tab, int index);
// Exchanges the selected system with the one above (up) or below, renumbers the list's central
// order and fills the tab again with the moved system selected. False when it cannot move.
bool MoveSystem(CTQRNSolvoMainImpl& core, LTCentralTab& tab, bool up);
// Lets the selected system start a new controller unit, or no longer.
void ToggleControllerBreak(CTQRNSolvoMainImpl& core, LTCentralTab& tab);
// Asks for the selected system's own controller (question 10017, prompt 10087) among the
// choices of kind 0 or 2 sorted by display text, the basic controller first; stores the choice.
// Returns whether one was chosen.
bool ChooseSystemController(CTQRNSolvoMainImpl& core, LTCentralTab& tab);

// Paints the diagram of the project's last computed groups with font height -9 at scale 1 and
// returns its size (the scroll ranges).
LTDiagramSize PaintCentral(CTQRNSolvoMainImpl& core, CTVirtualCanvas& canvas,
                           const LTDiagramContext& context);
