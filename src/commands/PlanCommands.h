#pragma once

#include <string>
#include <vector>

#include "design/model/QsFloors.h"
#include "design/plans/PlanDrawing.h"
#include "objectstore/RecordRef.h"

class CTQRNSolvoMainImpl;

// The edits of the building's floors and of the installation laid out on them, each one command
// (Command.h). An edit that moves a device, a joint or a bend measures the systems again in the
// same step: a system whose every pipe is placed takes the measured lengths.

struct LTFloorValues {
  std::string name;
  double level = 0;        // m
  double height = 0;       // m
  double ceilingVoid = 0;  // m
  bool roof = false;
};

// Adds a floor; its record id, 0 when the name is blank or taken (whatever its case).
int AddFloor(CTQRNSolvoMainImpl& core, const LTFloorValues& values);
// Changes a floor (the lengths follow its heights); whether it changed.
bool EditFloor(CTQRNSolvoMainImpl& core, int floorId, const LTFloorValues& values);
// Deletes a floor with its plan and what stands on it; whether it was deleted.
bool DeleteFloor(CTQRNSolvoMainImpl& core, int floorId);

// Takes a DXF file as the floor's plan; on refusal nothing changes and message says why.
bool AttachFloorPlan(CTQRNSolvoMainImpl& core, int floorId, const std::string& fileName,
                     const std::string& bytes, std::string& message);
// Scales the floor's plan so that two picked points are the typed distance apart.
bool ScaleFloorPlan(CTQRNSolvoMainImpl& core, int floorId, LTPlanPoint a, LTPlanPoint b,
                    double metres);

// Places a device placement or a joint's piping node on a floor at (x, y) m, or moves it there.
bool PlaceOnFloor(CTQRNSolvoMainImpl& core, const LTRecordRef& element, int floorId, double x,
                  double y);
// Takes a device or joint off the floors.
bool TakeOffFloors(CTQRNSolvoMainImpl& core, const LTRecordRef& element);
// Sets the bends of the pipe from a piping node up to its parent (none: the route is removed).
bool SetPipeRoute(CTQRNSolvoMainImpl& core, const LTRecordRef& node,
                  const std::vector<LTRoutePoint>& bends);
