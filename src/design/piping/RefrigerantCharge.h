#pragma once

#include <vector>

#include "design/model/CircuitCharge.h"

class Cls_QsOutPlacement;
class Cls_QsPipingNode;

// The additional refrigerant charge (kg) of a system: every pipe's length times the catalogue's
// coefficient for its liquid size and the project's refrigerant. 0 without model.
double GetAdditionalCharge(Cls_QsOutPlacement& system);
// The same over the system's nodes as a caller already has them sized (GetPipingNodes), so that
// the tree is not sized again.
double GetAdditionalCharge(Cls_QsOutPlacement& system,
                           const std::vector<Cls_QsPipingNode*>& sizedNodes);
// The charge of a system whose tree the last check sized (the check's own call; others use the
// system's CircuitCharge()). With entered lengths the additional charge is GetAdditionalCharge;
// otherwise it is estimated from the longest length (GetPipingLength) on the main pipe's
// liquid size (the outdoor model's liquid connection where the tree has no main pipe).
LTCircuitCharge ComputeCircuitCharge(Cls_QsOutPlacement& system);
// Whether the report must say that the outdoor unit's automatic recharge cannot be used because
// the system is loaded below the model's minimum ratio (given in minimumRatio, %).
bool AutoRechargeNote(Cls_QsOutPlacement& system, double& minimumRatio);
