#pragma once

#include <string>
#include <vector>

#include "design/model/PlacementOptions.h"
#include "diagrams/WiringDiagram.h"

class CTPipingErrorList;
class CTQRNSolvoMainImpl;
class CTVirtualCanvas;
class Cls_QsDevicePlacement;
class Cls_QsOutPlacement;

// The logic of the wiring tab, without its widgets: the systems offered, the chosen one, the
// identification label, and the context menu's commands on the element it was opened for.
struct LTWiringTab {
  // The system choice: the systems and their names, the chosen index (-1: none).
  std::vector<Cls_QsOutPlacement*> systems;
  std::vector<std::string> names;
  int selected = -1;
  // What the identification label shows.
  std::string selectedText;
  // The element the context menu was last opened for.
  Cls_QsDevicePlacement* menuElement = nullptr;

  Cls_QsOutPlacement* System() const;
};

// Offers every system ready up to level 1 by name and chooses the one at the top of the tree's
// selected placement (null: none), else the first; clears the label. Returns the system to
// select in the project tree (null: none).
Cls_QsOutPlacement* FillWiringTab(CTQRNSolvoMainImpl& core, LTWiringTab& tab,
                                  Cls_QsDevicePlacement* treeSelection);
// Chooses a system of the list (clearing the label); returns it for the project tree.
Cls_QsOutPlacement* SelectWiringSystem(LTWiringTab& tab, int index);

// Paints the chosen system: font height -9, a layout with the project's central-controller
// flag and the drawing with labels. Returns the scroll ranges (0, 0 with no system chosen,
// when nothing is drawn).
LTDiagramSize PaintWiring(CTQRNSolvoMainImpl& core, const LTWiringTab& tab, CTVirtualCanvas& canvas,
                          const LTDiagramContext& context);

// The chosen system's diagram size (laid out anew with the project's central-controller flag);
// 0 × 0 with no system chosen. The paint box takes this size before it is first painted.
LTDiagramSize WiringDiagramSize(CTQRNSolvoMainImpl& core, const LTWiringTab& tab,
                                const LTDiagramContext& context);

// Identifies the element under the point in the label; returns it (null: none, label cleared).
Cls_QsDevicePlacement* PointAtWiringElement(LTWiringTab& tab, int x, int y,
                                            const LTDiagramContext& context);

// The context menu for the element under the point: which items it shows. Nothing is shown
// over no element.
struct LTWiringMenu {
  bool shown = false;
  bool rename = false;
  bool selectOptions = false;
  bool remoteControllers = false;
};
LTWiringMenu WiringContextMenu(LTWiringTab& tab, int x, int y, const LTDiagramContext& context);

// Renames a device of a diagram: asks for the new name (question 10022, prompt 10088,
// prefilled with the current one) and stores it on OK. Returns whether the name changed.
// Shared by the piping and wiring diagrams.

// Renames the menu's element and retitles the system's entry when it is the chosen system.
bool RenameWiringDevice(CTQRNSolvoMainImpl& core, LTWiringTab& tab);
// Edits the options of the menu's element in the option dialog; an indoor unit that now has a
// remote controller of its own returns to using it. Returns whether the options changed.
bool EditDeviceOptions(CTQRNSolvoMainImpl& core, LTWiringTab& tab, const TOptionDialog& dialog);
// Lets the menu's indoor unit use the previous (3), the next (2) or no (1) remote controller;
// refusals are the unit's messages and change nothing. Then the chosen system is checked again
// (its piping findings into errors when given).
void ChooseRemoteController(CTQRNSolvoMainImpl& core, LTWiringTab& tab, int value,
                            CTPipingErrorList* errors = nullptr);
