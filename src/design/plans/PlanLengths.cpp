/*
 * Sums a route's length: the plan runs scaled to metres, plus the height changes between
 * consecutive runs and at the two ends.
 */
#include "design/plans/PlanLengths.h"

#include <cmath>

double PolylineLength(const std::vector<LTPlanPoint>& points) {
  double length = 0;
  for (std::size_t i = 1; i < points.size(); ++i) {
    length += std::hypot(points[i].x - points[i - 1].x, points[i].y - points[i - 1].y);
  }
  return length;
}

LTRouteLength MeasureRoute(const LTRoute& route) {
  LTRouteLength result;
  double height = route.startElevation;
  for (const LTRouteRun& run : route.runs) {
    // Counted even for runs too short to measure: start 0, runs at 3 and 3, end 0.5 give 3 + 0 +
    // 2.5 = 5.5 m.
    result.vertical += std::fabs(run.elevation - height);
    height = run.elevation;
    if (run.points.size() < 2) continue;
    if (!(run.metresPerUnit > 0)) {
      result.known = false;
      continue;
    }
    result.horizontal += PolylineLength(run.points) * run.metresPerUnit;
  }
  result.vertical += std::fabs(route.endElevation - height);
  return result;
}

std::vector<LTPlanPoint> ProposeOrthogonalRoute(LTPlanPoint from, LTPlanPoint to) {
  // From (0,0) to (4,3) the corner is (4,0).
  if (from.x == to.x || from.y == to.y) return {from, to};
  return {from, {to.x, from.y}, to};
}
