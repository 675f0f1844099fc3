#pragma once

#include "diagrams/DiagramBoxes.h"
#include "diagrams/WiringDiagram.h"

class CTVirtualCanvas;
class Cls_CentralController;
class Cls_QsProject;

// The central-control diagram: the management controller, then each central-controller unit of
// the project's last computed groups with its sub-component controllers and the outdoor
// systems it serves, the transmission lines and the power lines with their totals.

// The project's management (intelligent) controller when its reference names a catalogue
// controller; null otherwise.
Cls_CentralController* ManagementController(Cls_QsProject& project);

// The diagram's size: 486 wide; 24 high, 86 more with a management controller, and per group of
// s systems and k sub-controllers max(52 s, 52 + 52 k) + 52 more.
LTDiagramSize LayoutCentralDiagram(Cls_QsProject& project);
// Draws the diagram of the project's groups of the last computation.
void DrawCentralDiagram(Cls_QsProject& project, CTVirtualCanvas& canvas,
                        const LTDiagramContext& context);
