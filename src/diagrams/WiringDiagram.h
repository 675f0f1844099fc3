#pragma once

#include <string>
#include <vector>

#include "diagrams/DiagramBoxes.h"

class CTVirtualCanvas;
class Cls_QsDevicePlacement;
class Cls_QsOutPlacement;
class Cls_QsProject;

// The electrical scheme of one outdoor system: the transmission line from the outdoor unit
// through every box and indoor unit, the links between outdoor modules, the remote controllers
// and sensors with their group connections, the power lines with their phase and current texts
// and, with a central controller, the line towards it. Drawn in drawing units at scale 1.

// Whether the project's diagrams show a central controller: its basic controller reference names
// a record.
bool HasCentralControllerLine(Cls_QsProject& project);

// The placements connected below a placement as the wiring diagram shows them: its children in
// order, each header replaced by its own list (headers are neither placed nor drawn).
std::vector<Cls_QsDevicePlacement*> WiringChildren(const Cls_QsDevicePlacement& placement);

// Places the system and everything below it (each placement's diagram position) and returns the
// diagram's size. Refreshes the indoor units' remote-controller and remote-sensor answers, which
// the drawing uses, and their wide-box flags. The power bus runs a column right of the last
// column; right of it the diagram leaves room for the current of everything below the system
// (at least 40 units). A system without model is 10 × 16 and places nothing below it.
LTDiagramSize LayoutWiringDiagram(Cls_QsOutPlacement& system, bool centralController,
                                  const LTDiagramContext& context);
// Draws the diagram of the last layout (size is what it returned). labels writes the names,
// model texts, terminal labels and power texts.
void DrawWiringDiagram(Cls_QsOutPlacement& system, CTVirtualCanvas& canvas, bool centralController,
                       bool labels, const LTDiagramContext& context, const LTDiagramSize& size);

// The placement whose box contains the point (edges included), searching the system's tree
// depth first in child order and skipping headers; null when none.
Cls_QsDevicePlacement* FindWiringElementAt(Cls_QsOutPlacement& system, int x, int y,
                                           const LTDiagramContext& context);
// What identifies a placement pointed at: its type name, a blank and its model name, for an
// indoor unit with a junction box followed by " (", the option's name and ")".
std::string WiringElementText(Cls_QsDevicePlacement& placement);
