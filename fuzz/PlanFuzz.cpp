// The DXF floor-plan reader on arbitrary bytes: it must end with a drawing or a refusal, never
// unfold more segments than its limit, and keep every point and text place it returns finite.
#include <cmath>
#include <string>

#include "FuzzTarget.h"
#include "design/plans/DxfPlanReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  LTPlanLimits limits;
  limits.maxSegments = 200000;
  const LTPlanReadResult r =
      ReadDxfPlan(std::string(reinterpret_cast<const char*>(data), size), limits);
  if (!r.Ok()) {
    FUZZ_CHECK(r.drawing.paths.empty());
    return 0;
  }
  std::size_t points = 0;
  for (const LTPlanPath& path : r.drawing.paths) {
    FUZZ_CHECK(path.layer >= 0 && static_cast<std::size_t>(path.layer) < r.drawing.layers.size());
    for (const LTPlanPoint& p : path.points) FUZZ_CHECK(std::isfinite(p.x) && std::isfinite(p.y));
    points += path.points.size();
  }
  FUZZ_CHECK(points <= limits.maxSegments);
  for (const LTPlanText& text : r.drawing.texts) {
    FUZZ_CHECK(std::isfinite(text.at.x) && std::isfinite(text.at.y) && std::isfinite(text.height));
  }
  return 0;
}
