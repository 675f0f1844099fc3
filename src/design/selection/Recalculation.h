#pragma once

#include <vector>

#include "design/model/QsProject.h"

class Cls_QsDevicePlacement;

// Checks every system; every other top-level placement gets error 10042 and loses its model (an
// indoor unit whose model is chosen by hand keeps it). Then every room is evaluated and the
// room warnings follow (the project's RoomWarningTops name the systems whose units they changed).
void RecalculateAll(Cls_QsProject& project, const LTOutdoorUnitList& outdoorUnits);
// The same for some top-level placements only: after a change that touched nothing else, the
// project then stands as RecalculateAll would leave it, in a fraction of the time.
void RecalculateTops(Cls_QsProject& project, const std::vector<Cls_QsDevicePlacement*>& tops,
                     const LTOutdoorUnitList& outdoorUnits);
