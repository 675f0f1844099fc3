#pragma once

class Cls_QsBSBPlacement;
class Cls_QsDevicePlacement;
class Cls_QsHeaderPlacement;
class Cls_QsOutPlacement;
class Cls_QsProject;

// Boxes and headers created by the project (with its defaults, stored and named) and connected
// into the system under parent, before the sibling before (null: at the end), with their piping.
Cls_QsBSBPlacement* AddBSBoxPlacement(Cls_QsProject& project, Cls_QsOutPlacement& system,
                                      Cls_QsDevicePlacement& parent, Cls_QsDevicePlacement* before);
Cls_QsHeaderPlacement* AddHeaderPlacement(Cls_QsProject& project, Cls_QsOutPlacement& system,
                                          Cls_QsDevicePlacement& parent,
                                          Cls_QsDevicePlacement* before, int connections);

// Deletes a placement of the project's cache with everything below it, after the checks: nothing
// in a system whose piping lengths are entered by hand (error 10056), and a placement with
// children only when the user says Yes to question 5017. Indoor units below it stay in the
// project unconnected; everything else below it is deleted. Returns whether it was deleted
// (then the placement is freed).
bool DeletePlacementNode(Cls_QsProject& project, Cls_QsDevicePlacement& placement);
