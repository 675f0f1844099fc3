#pragma once

#include <string>
#include <vector>

#include "design/model/CentralControllers.h"

class CTDesignContext;
class Cls_CentralController;
class Cls_QsOutPlacement;

// The central control of the project as its tab shows it and the report and the diagrams use it:
// the management-system and basic-controller lists, the computed solution and the ordered list of
// outdoor systems with the buttons' states. The tab's commands are in forms/CentralTab.h.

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
void FillCentralTab(const CTDesignContext& design, LTCentralTab& tab);
// The line of a system: "> " when it starts a new controller unit, its name, " [model]" and,
// with a preferred controller that is offered, " - " and that controller's display text.
std::string CentralSystemText(Cls_QsOutPlacement& system, const LTControllerVariantList& variants);
// The buttons' states for the selected system.
void UpdateCentralButtons(LTCentralTab& tab);
// Selects a system of the list (none when it is not there) and updates the buttons.
void SelectCentralSystem(LTCentralTab& tab, const Cls_QsOutPlacement* system);

// A controller's display text, and whether it is offered with its sub-component controllers.
std::string ControllerDisplayText(const Cls_CentralController& controller);
bool ControllerHasSubComponents(const Cls_CentralController* choice);
