#pragma once

#include <vector>

class CTPipingTree;
class Cls_HeaderJoint;
class Cls_QsDevicePlacement;
class Cls_QsHeaderPlacement;
class Cls_QsOutPlacement;
class Cls_QsPipingNode;

// A system's refrigerant piping tree: built from the stored nodes on first use and kept by the
// system until it is dropped, grown and shrunk as placements are connected and disconnected.

// The in-memory tree itself, built on first use and not sized.
CTPipingTree& PipingTree(Cls_QsOutPlacement& system);
// Sizes the tree for the system's model and the longest equivalent length of the last check.
void SizePipingTree(Cls_QsOutPlacement& system);
// The nodes of the in-memory tree, sized for the current models on every call. They belong to
// the system until the tree is dropped.
const std::vector<Cls_QsPipingNode*>& GetPipingNodes(Cls_QsOutPlacement& system);
// The root node (the system's own), sized like GetPipingNodes; null when there is none.
Cls_QsPipingNode* GetRootNode(Cls_QsOutPlacement& system);

// Connects placement under parent (the system, a BS box or a header of it) before the sibling
// before (null: at the end), in the connection tree and in the piping tree, which then grows
// its default shape; the in-memory tree is dropped.
void ConnectPlacement(Cls_QsOutPlacement& system, Cls_QsDevicePlacement* placement,
                      Cls_QsDevicePlacement* parent, Cls_QsDevicePlacement* before);
// Removes the placement's node from the piping tree (the connection tree is the caller's).
void DisconnectPlacement(Cls_QsOutPlacement& system, Cls_QsDevicePlacement* placement);
// Takes the placement out of its parent: its node leaves its system's piping tree, then it
// leaves the connection tree (Cls_QsDevicePlacement::Unlink). Nothing happens to a placement
// without parent.
void Disconnect(Cls_QsDevicePlacement& placement);
// Grows the default piping tree for the current connection tree again; every branch length
// entered before is lost, and a broken stored tree is replaced.
void ResetPipingLayout(Cls_QsOutPlacement& system);
// Moves the branch of a device or header node one joint towards the outdoor unit; false when
// that is not possible. changed tells whether the tree changed.
bool MoveBranchTowardsOutdoor(Cls_QsOutPlacement& system, Cls_QsPipingNode* node, bool& changed);
// The node at a diagram point: first one whose symbol is hit, else one whose pipe is hit, each
// in node order; null when none.
Cls_QsPipingNode* FindNodeAt(Cls_QsOutPlacement& system, double x, double y);

// The catalogue header model chosen for a header placement, as stored in its piping node. While
// the node names none, the piping of the header's top-level system is built and sized (which
// stores the choice in the node), the in-memory tree dropped (pointers to its nodes become
// invalid) and the node read again. The catalogue's cached instance; null when there is still
// none, or the header has no node or no system.
Cls_HeaderJoint* GetHeaderModel(Cls_QsHeaderPlacement& header);
