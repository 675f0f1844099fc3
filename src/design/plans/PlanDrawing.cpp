/*
 * Helpers of the plan drawing: layer lookup by name, the box around all points, the count of
 * straight segments, and the two ways to a scale.
 */
#include "design/plans/PlanDrawing.h"

#include <algorithm>
#include <cmath>

// A linear search; an unknown name is appended as visible, so repeated names share one index.
int LTPlanDrawing::LayerIndex(const std::string& name) {
  for (std::size_t i = 0; i < layers.size(); ++i) {
    if (layers[i].name == name) return static_cast<int>(i);
  }
  layers.push_back({name, true});
  return static_cast<int>(layers.size() - 1);
}

LTPlanBounds LTPlanDrawing::Bounds() const {
  LTPlanBounds b;
  const auto add = [&b](LTPlanPoint p) {
    if (b.empty) {
      b.min = b.max = p;
      b.empty = false;
      return;
    }
    b.min.x = std::min(b.min.x, p.x);
    b.min.y = std::min(b.min.y, p.y);
    b.max.x = std::max(b.max.x, p.x);
    b.max.y = std::max(b.max.y, p.y);
  };
  // Texts add only their anchor point, not their extent.
  for (const LTPlanPath& path : paths) {
    for (const LTPlanPoint& p : path.points) add(p);
  }
  for (const LTPlanText& t : texts) add(t.at);
  return b;
}

std::size_t LTPlanDrawing::SegmentCount() const {
  std::size_t n = 0;
  for (const LTPlanPath& path : paths) {
    // An open path of 4 points has 3 segments, a closed one 4 with the closing segment; a single
    // point has none.
    if (path.points.size() > 1) n += path.points.size() - (path.closed ? 0 : 1);
  }
  return n;
}

double MetresPerInsUnit(int code) {
  // The length units of the DXF header variable $INSUNITS.
  switch (code) {
    case 1:
      return 0.0254;  // inches
    case 2:
      return 0.3048;  // feet
    case 3:
      return 1609.344;  // miles
    case 4:
      return 0.001;  // millimetres
    case 5:
      return 0.01;  // centimetres
    case 6:
      return 1;  // metres
    case 7:
      return 1000;  // kilometres
    case 8:
      return 0.0254e-6;  // microinches
    case 9:
      return 0.0254e-3;  // mils
    case 10:
      return 0.9144;  // yards
    case 14:
      return 0.1;  // decimetres
    // Codes not listed, 0 among them, give 0.
    default:
      return 0;
  }
}

double ScaleFromTwoPoints(LTPlanPoint a, LTPlanPoint b, double metres) {
  const double units = std::hypot(b.x - a.x, b.y - a.y);
  if (!(units > 0) || !std::isfinite(units) || !(metres > 0) || !std::isfinite(metres)) return 0;
  // Points 5000 units apart said to be 5 m give 0.001 m per unit.
  return metres / units;
}
