#pragma once

#include "design/model/ProjectRepair.h"

class Cls_QsProject;

// The integrity check of a project that was just read, with the repair of what is damaged.
//
// A project file may have been damaged (edited by hand, cut and mended, written by a faulty
// program); the results computed on a damaged tree look plausible and would be signed. So every
// project read is checked once, in one walk over the connection and piping trees and the stored
// values, and whatever is damaged is brought to a consistent state in a fixed way:
//
// - The connection tree is the truth the user edits; a placement whose parent is missing, is
//   itself, closes a loop, lies too deep or may not have such a parent is read as not connected
//   (Cls_QsProject's placement cache).
// - A piping record filed under the wrong system goes back to the system its placement (or, for
//   a joint, the node above it) is connected in; one that belongs to no system is deleted.
// - A system whose piping tree does not match its connection tree (a connected placement
//   without its node, a node in the wrong place, a joint without two branches) gets the default
//   piping for its connections, as "reset the layout" gives it: its entered lengths are lost, so
//   the check asks for them again. Records that are merely outside a sound tree are deleted.
// - A stored value that is not finite or outside what is physically possible is replaced by the
//   value a new placement gets; a branch length so (or above the catalogue's longest piping)
//   becomes "not entered" (0).
// - A model reference that names no catalogue record is cleared.
//
// Every repair is returned as a message; nothing is repaired silently. The repairs are made in
// the store, so a save writes the repaired project, and checking it again finds nothing.
//
// largestActualLength is the catalogue's largest actual piping length (0: none known, then
// 1000 m bounds the lengths).
LTProjectRepairList RepairProjectIntegrity(Cls_QsProject& project, double largestActualLength);
