#pragma once

#include <vector>

#include "design/plans/PlanDrawing.h"

// The length of a pipe routed on the floor plans: its runs on each floor, measured on the plan
// and scaled to metres, and the vertical runs between them.

// The length of a polyline in its own units.
double PolylineLength(const std::vector<LTPlanPoint>& points);

// One run of a pipe on one floor: its points on that floor's plan, the plan's scale and the
// height of the run above ground (m): the floor's level plus the height the pipe runs at.
struct LTRouteRun {
  std::vector<LTPlanPoint> points;
  double metresPerUnit = 0;
  double elevation = 0;
};

// A pipe from its upstream element to its downstream one: the runs in order and the heights
// above ground (m) of the two elements' connections. Between two runs the pipe rises or falls
// through a riser.
struct LTRoute {
  double startElevation = 0;
  std::vector<LTRouteRun> runs;
  double endElevation = 0;
};

struct LTRouteLength {
  double horizontal = 0;  // m, along the plans
  double vertical = 0;    // m, risers and drops to the elements
  bool known = true;      // false when a run with points has no scale
  double Total() const { return horizontal + vertical; }
};

LTRouteLength MeasureRoute(const LTRoute& route);

// The route the program proposes between two points of one plan: along the axes, first along x,
// then along y (a straight run when the points share an axis).
std::vector<LTPlanPoint> ProposeOrthogonalRoute(LTPlanPoint from, LTPlanPoint to);
