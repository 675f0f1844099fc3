/*
 * Writes one floor as DXF text in millimetres: the floor's stored plan scaled from drawing units
 * through metres, a circle for each plan position on this floor, and for each system its pipe runs
 * on this floor with riser marks and sizes. The writer keeps a current layer, so every group of
 * additions sets its layer first. Riser marks interleave with pipe runs, so the pipe layer is set
 * again before each polyline. Systems are numbered counting only the top-level placements that are
 * Cls_QsOutPlacement.
 */
#include "design/plans/FloorDrawing.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "design/model/QsFloors.h"
#include "design/model/QsOutPlacement.h"
#include "design/model/QsPipingNodes.h"
#include "design/model/QsProject.h"
#include "design/piping/SystemPiping.h"
#include "design/plans/FloorPlans.h"
#include "design/plans/PlanMeasure.h"
#include "documents/DxfWriter.h"
#include "objectstore/BaseFactory.h"
#include "objectstore/ValueList.h"
#include "platform/CodePage.h"

namespace {

constexpr double kMillimetres = 1000;
constexpr double kUnitRadius = 300;
constexpr double kJointRadius = 100;
constexpr double kRiserRadius = 150;
constexpr double kNameHeight = 250;
constexpr double kSizeHeight = 180;
constexpr TCanvasColor kPlanColor = 0x808080;
constexpr TCanvasColor kUnitColor = 0xC00000;
constexpr TCanvasColor kPipeColor = 0x0000C0;
// Texts of the program are in its code page (CP1251), the Windows character set 204.
constexpr int kCyrillic = 204;

// Metres to millimetres: Mm(1.5, 2) gives {1500, 2000}. The radii and text heights above are
// passed on unscaled, so they are already millimetres.
LTDxfPoint Mm(double x, double y) {
  return {x * kMillimetres, y * kMillimetres};
}

std::string SizesText(const LTPipeSizes& sizes) {
  // Empty when the liquid size is not above zero, NaN included, so no size text is drawn; liquid
  // 6.4 and suction 12.7 without a discharge gas size give "6.4/12.7".
  if (!(sizes.liquid > 0)) return {};
  char buffer[64];
  if (sizes.dischargeGas > 0) {
    std::snprintf(buffer, sizeof buffer, "%.1f/%.1f/%.1f", sizes.liquid, sizes.suctionGas,
                  sizes.dischargeGas);
  } else {
    std::snprintf(buffer, sizeof buffer, "%.1f/%.1f", sizes.liquid, sizes.suctionGas);
  }
  return buffer;
}

}  // namespace

std::string FloorDrawingDxf(Cls_QsProject& project, Cls_QsFloor& floor) {
  TsgDXFExport dxf;
  LTCanvasFont font;
  const int floorId = floor.RecordId();

  // The plan, placed on the floor by its scale and origin.
  const LTPlanReadResult plan = FloorPlanDrawing(floor);
  // A plan that fails to read or has no scale is left out; devices and pipes are still drawn.
  if (plan.Ok() && plan.drawing.metresPerUnit > 0) {
    const double scale = plan.drawing.metresPerUnit;
    dxf.SetLayer("PLAN");
    for (const LTPlanPath& path : plan.drawing.paths) {
      if (!plan.drawing.layers[path.layer].visible) continue;
      std::vector<LTDxfPoint> points;
      // With 0.001 m per unit, x = 4000 becomes 4 m, then 4000 mm.
      for (const LTPlanPoint& p : path.points) points.push_back(Mm(p.x * scale, p.y * scale));
      dxf.AddPolyline(points, path.closed, kPlanColor, TPenStyle::kSolid);
    }
    for (const LTPlanText& text : plan.drawing.texts) {
      if (!plan.drawing.layers[text.layer].visible || text.text.empty()) continue;
      // The writer gets the text's point raised by the text's height.
      dxf.AddText(Mm(text.at.x * scale, (text.at.y + text.height) * scale),
                  text.height * scale * kMillimetres, Cp1251FromUtf8(text.text), kCyrillic, font);
    }
  }

  // The devices and joints on the floor.
  dxf.SetLayer("UNITS");
  CTBaseFactory& factory = project.Factory();
  CTDbObject::VisitAll(
      Cls_QsPlanPosition::kTableId,
      [&](const CTValueList& v) {
        if (v.GetInt(Cls_QsPlanPosition::kFloor + 1) != floorId) return;
        const double x = v.GetDouble(Cls_QsPlanPosition::kX);
        const double y = v.GetDouble(Cls_QsPlanPosition::kY);
        if (!std::isfinite(x) || !std::isfinite(y)) return;
        // A zero placement marks a joint: a small circle and no name.
        if (v.GetInt(Cls_QsPlanPosition::kPlacement) == 0) {
          dxf.AddCircle(Mm(x, y), kJointRadius, kPipeColor, TPenStyle::kSolid);
          return;
        }
        dxf.AddCircle(Mm(x, y), kUnitRadius, kUnitColor, TPenStyle::kSolid);
        const std::unique_ptr<CTDbObject> placement = factory.CreateObject(
            v.GetInt(Cls_QsPlanPosition::kPlacement), v.GetInt(Cls_QsPlanPosition::kPlacement + 1));
        // The name is written only for a placement object that was made and is stored.
        if (placement && placement->IsStored()) {
          const LTDxfPoint at = Mm(x, y);
          dxf.AddText({at.x + kUnitRadius * 1.2, at.y + kNameHeight / 2}, kNameHeight,
                      placement->Name(), kCyrillic, font);
        }
      },
      &factory);

  // Each system's pipes on this floor, their sizes at the middle of their longest run, and the
  // risers where they leave it.
  int n = 0;
  for (Cls_QsDevicePlacement* top : project.GetTopLevelPlacements()) {
    auto* system = dynamic_cast<Cls_QsOutPlacement*>(top);
    if (!system) continue;
    ++n;
    GetPipingNodes(*system);  // sized for the current models
    const LTSystemMeasure measure = MeasureSystemOnFloors(*system);
    for (const LTMeasuredPipe& pipe : measure.pipes) {
      const std::vector<LTPipeVertex>& v = pipe.vertices;
      std::vector<LTDxfPoint> run;
      double longest = 0;
      LTDxfPoint middle;
      // Draws the run when it holds at least one segment, then starts a new one; a lone point is
      // dropped.
      const auto flush = [&] {
        if (run.size() > 1) {
          dxf.SetLayer("PIPES_" + std::to_string(n));
          dxf.AddPolyline(run, false, kPipeColor, TPenStyle::kSolid);
        }
        run.clear();
      };
      for (std::size_t i = 0; i < v.size(); ++i) {
        if (v[i].floor != floorId) {
          flush();
          continue;
        }
        const LTDxfPoint p = Mm(v[i].x, v[i].y);
        // Repeated points are skipped, so zero-length segments are neither drawn nor counted as
        // the longest.
        if (run.empty() || run.back().x != p.x || run.back().y != p.y) {
          if (!run.empty()) {
            const double length = std::hypot(p.x - run.back().x, p.y - run.back().y);
            // longest spans all runs of this pipe, so its size text is written once, at the middle
            // of its longest segment on this floor.
            if (length > longest) {
              longest = length;
              middle = {(p.x + run.back().x) / 2, (p.y + run.back().y) / 2};
            }
          }
          run.push_back(p);
        }
        // A vertex next to one on another floor gets a riser circle, and only one circle even when
        // both of its neighbours are elsewhere.
        const bool leaves = i + 1 < v.size() && v[i + 1].floor != floorId;
        const bool arrives = i > 0 && v[i - 1].floor != floorId;
        if (leaves || arrives) {
          dxf.SetLayer("RISERS");
          dxf.AddCircle(p, kRiserRadius, kPipeColor, TPenStyle::kSolid);
        }
      }
      flush();
      const std::string sizes = SizesText(pipe.node->PipeSizes());
      // Nothing is written when no segment of the pipe lies on this floor or its sizes are
      // unknown.
      if (longest > 0 && !sizes.empty()) {
        dxf.SetLayer("PIPES_" + std::to_string(n));
        dxf.AddText({middle.x, middle.y + kSizeHeight * 1.5}, kSizeHeight, sizes, kCyrillic, font);
      }
    }
  }
  return dxf.Text();
}
