#pragma once

#include <functional>

class CTQRNSolvoMainImpl;
class Cls_QsDevicePlacement;
class Cls_QsOutPlacement;
class Cls_QsProject;

// The edits of the project tree: systems added, edited, copied and deleted, placements dropped
// onto others. Each is one command (Command.h): one step of the history, checked again and
// shown once. The placements are the project's as they stand when the edit is made; a caller
// that keeps placements between edits keeps their records and looks them up anew.

// Shows a dialog on a placement and returns whether it was confirmed. The dialog may write
// while it is open; cancelled, everything it wrote is taken back.
using TPlacementDialog = std::function<bool(Cls_QsDevicePlacement&)>;

// Whether a placement S dragged over the placement T (of the node under the pointer, or that
// node's parent) may be dropped there: by S's kind, where T stands.
bool MayDropOnto(const Cls_QsDevicePlacement& dragged, const Cls_QsDevicePlacement& target);
// Drops S onto T by the tree's rules: a system moves before T; anything else is taken out with
// its children and connected below or before T, its children again below it, and the piping of
// T's system is laid out anew. Refusals show their message (10055 lengths entered by hand, 10085
// ventilation and adapter units only directly on a system, 10045 a full header, 10037 a box in a
// system without heat recovery) and change nothing. Returns whether something moved.
bool DropOnto(CTQRNSolvoMainImpl& core, Cls_QsDevicePlacement& dragged,
              Cls_QsDevicePlacement& target);

// Adds a system and shows it in the dialog; a cancelled dialog takes back the system with
// everything it connected meanwhile. Returns the system added, null when cancelled.
Cls_QsOutPlacement* AddSystem(CTQRNSolvoMainImpl& core, const TPlacementDialog& dialog);
// Edits a placement in its dialog; cancelled, everything the dialog wrote is taken back.
// Returns whether the dialog was confirmed.
bool EditPlacement(CTQRNSolvoMainImpl& core, Cls_QsDevicePlacement& placement,
                   const TPlacementDialog& dialog);

// Copies a system with everything below it ("Копия" and the source's name for the copy) and
// puts the copied indoor units at the end of the indoor list. Returns the copy.
Cls_QsOutPlacement* CopyOutdoorSystem(CTQRNSolvoMainImpl& core, Cls_QsOutPlacement& source);

// Deletes a placement by the project's rules (Cls_QsProject::DeletePlacementNode); whether it
// was deleted.
bool DeletePlacement(CTQRNSolvoMainImpl& core, Cls_QsDevicePlacement& placement);

// Undoes a new system without the history (a project whose store keeps none): everything
// connected below it is disconnected, deepest first (indoor units stay in the project, flagged
// as connected nowhere; boxes and headers are deleted), then the system itself is deleted.
void DiscardNewSystem(Cls_QsProject& project, Cls_QsOutPlacement& system);
