#pragma once

#include <vector>

#include "design/model/CentralControllers.h"

class Cls_QsProject;

// Distributes the project's outdoor systems over central-controller units of the basic variant
// and of the systems' preferred variants (looked up in variants) within the controllers' limits,
// and gives each unit its sub-controllers; the project keeps the units
// (GetCentralControllerGroups). Preferences that name the basic variant or a variant not among
// variants are cleared (and posted). False without basic variant, when a system has an error
// (then systemsHaveErrors is set), or when some system cannot be placed; the groups of a failed
// computation are discarded. The previous groups are freed first in any case.
bool AssignCentralControllers(Cls_QsProject& project,
                              const std::vector<LTControllerVariant>& variants,
                              const LTControllerVariant* basic, bool& systemsHaveErrors);
