#pragma once

#include <string>
#include <vector>

#include "app/DiagramBoxes.h"
#include "design/CentralControllers.h"

class CTQRNSolvoMainImpl;
class CTVirtualCanvas;
class Cls_CentralController;
class Cls_QsOutPlacement;

// The logic of the central control tab, without its widgets: the management-system and
// basic-controller lists, the computed solution, the ordered list of outdoor systems with the
// buttons' states, and the commands on them.

struct LTCentralItem {
  std::string text;
  Cls_CentralController* choice = nullptr;  // null for the first item ("none")
};

struct LTCentralTab {
  // The two controller lists, filled once, and their selected items.
  std::vector<LTCentralItem> management;
  std::vector<LTCentralItem> central;
  int managementIndex = 0;
  int centralIndex = 0;
  // The choices as variants (what the computation and the system texts look them up in).
  LTControllerVariantList variants;
  // The controller units the project needs: "quantity x name".
  std::vector<std::string> solutions;
  // The outdoor systems in their central-control order, their texts and the selected one (-1:
  // none).
  std::vector<Cls_QsOutPlacement*> systems;
  std::vector<std::string> systemTexts;
  int systemIndex = -1;
  // Why nothing could be computed (message 10039 or 10040; 0 and empty: no error).
  int errorMessage = 0;
  std::string errorText;
  // The buttons.
  bool upEnabled = false;
  bool downEnabled = false;
  bool breakEnabled = false;
  bool controllerEnabled = false;

  Cls_QsOutPlacement* SelectedSystem() const;
};

// Fills the tab: the lists once, their selections from the project, the project's groups
// computed anew, the solution, the systems and the buttons.
void FillCentralTab(CTQRNSolvoMainImpl& core, LTCentralTab& tab);
// The line of a system: "> " when it starts a new controller unit, its name, " [model]" and,
// with a preferred controller that is offered, " - " and that controller's display text.
std::string CentralSystemText(Cls_QsOutPlacement& system, const LTControllerVariantList& variants);
// The buttons' states for the selected system.
void UpdateCentralButtons(LTCentralTab& tab);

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
