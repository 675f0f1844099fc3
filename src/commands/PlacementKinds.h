#pragma once

#include <vector>

class Cls_QsDevicePlacement;
class Cls_QsIndPlacement;

// The kinds of placement of the project tree, as the drops of the project tree and of the
// outdoor dialog tell them apart, and the refusals both make when units are dropped.

bool IsSystemPlacement(const Cls_QsDevicePlacement* placement);
bool IsBoxPlacement(const Cls_QsDevicePlacement* placement);
bool IsHeaderPlacement(const Cls_QsDevicePlacement* placement);
bool IsUnitPlacement(const Cls_QsDevicePlacement* placement);
// The number of outlets of a header.
int HeaderOutlets(const Cls_QsDevicePlacement& header);

// Whether units may go onto the target, each refusal shown with its message: a unit that takes
// no part in the model choice goes onto its system only (10085); a header, the target or the
// one the target hangs on, takes no more units than it has outlets (10045; units already on it
// take no further outlet).
bool UnitsMayGoOnto(const std::vector<Cls_QsIndPlacement*>& units,
                    const Cls_QsDevicePlacement& target);
