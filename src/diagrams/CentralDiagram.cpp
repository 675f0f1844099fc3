/*
 * Lays out and draws the central-control diagram on a virtual canvas. LayoutCentralDiagram adds up
 * the same heights the drawing steps through: 24 at the top, 86 more for a management controller,
 * then CentralGroupHeight for each group. Any change to row pitch or offsets must be made in both
 * places. DrawCentralDiagram goes over the project's central-controller groups twice from the same
 * starting y. The first pass draws the boxes and captions; the second draws the transmission and
 * power lines, labels and current totals, so the lines lie over the boxes.
 */
#include "diagrams/CentralDiagram.h"

#include <algorithm>

#include "catalogue/Devices.h"
#include "catalogue/Pictures.h"
#include "design/model/QsCentralControl.h"
#include "design/model/QsOutPlacement.h"
#include "design/model/QsProject.h"
#include "documents/VirtualCanvas.h"
#include "preferences/Preferences.h"

namespace {

// Vertical pitch of rows. Boxes are 42 high, which leaves 10 between rows for the lines and their
// labels.
constexpr int kCentralRow = 52;
constexpr int kCentralWidth = 486;
// Left edges of the system column (334) and the sub-controller column (106). The group's own
// controller box sits at x 10, 76 wide, so its right edge is 86.
constexpr int kCentralSystemX = 334;
constexpr int kCentralSubX = 106;

// Systems stack from the group's top, while sub-controllers start one row lower, so the taller
// column decides; one row of gap follows. Example: 3 systems and 1 sub-controller give max(156,
// 104) + 52 = 208.
int CentralGroupHeight(const Cls_QsCenCoPlacement& group) {
  const int s = static_cast<int>(group.Systems().size());
  const int k = static_cast<int>(group.SubControllers().size());
  return std::max(kCentralRow * s, kCentralRow + kCentralRow * k) + kCentralRow;
}

// Compares catalogue table and record ids, so two separate objects for one record count as the
// same controller. Two nulls are equal; a null and a non-null are not.
bool SameCentralController(const Cls_CentralController* a, const Cls_CentralController* b) {
  if (!a || !b) return a == b;
  return a->TableId() == b->TableId() && a->RecordId() == b->RecordId();
}

// The series text becomes the box name and the controller's name the model line; the model line is
// shown only with withModel. The picture comes from the context's callback when there is one.
LTBoxContent ControllerBox(Cls_CentralController& controller, const LTDiagramContext& context,
                           bool withModel) {
  LTBoxContent content;
  content.name = controller.GetSeriesText(content.nameCharset);
  controller.GetName(content.modelCharset, content.modelText);
  content.showModel = withModel;
  if (context.pictures) content.picture = context.pictures(controller, nullptr);
  return content;
}

// Moves to the first point and draws a line to each following one; an empty list draws nothing.
void CentralLine(CTVirtualCanvas& canvas, std::initializer_list<LTCanvasPoint> points) {
  bool first = true;
  for (const LTCanvasPoint& p : points) {
    if (first) {
      canvas.MoveTo(p.x, p.y);
    } else {
      canvas.LineTo(p.x, p.y);
    }
    first = false;
  }
}

}  // namespace

// Resolves the intelligent-controller reference through the factory's object cache. Returns null
// when the reference is unset or the cached object is not a Cls_CentralController.
Cls_CentralController* ManagementController(Cls_QsProject& project) {
  const LTRecordRef ref = project.GetIntelligentControllerRef();
  if (!ref.IsSet()) return nullptr;
  return dynamic_cast<Cls_CentralController*>(
      CTDbObject::CachedObject(ref.tableId, ref.recordId, &project.Factory()));
}

// Must match the y steps of DrawCentralDiagram. Example: a management controller and one group
// with 2 systems and no sub-controllers give 24 + 86 + max(104, 52) + 52 = 266.
LTDiagramSize LayoutCentralDiagram(Cls_QsProject& project) {
  int height = 24;
  if (ManagementController(project)) height += 86;
  for (const auto& group : project.GetCentralControllerGroups()) {
    height += CentralGroupHeight(*group);
  }
  return {kCentralWidth, height};
}

void DrawCentralDiagram(Cls_QsProject& project, CTVirtualCanvas& canvas,
                        const LTDiagramContext& context) {
  const CTPreferences& preferences = CTPreferences::Current();
  const int t = DiagramTextHeight(canvas);
  const LTCanvasPen powerPen = CanvasPen(preferences.wiringACColour, preferences.wiringACPen);
  const LTCanvasPen transmissionPen =
      CanvasPen(preferences.wiringF1F2Colour, preferences.wiringF1F2Pen);
  const std::uint32_t transmissionColour = preferences.wiringF1F2Colour;
  const std::uint32_t powerColour = preferences.wiringACColour;
  int y0 = 24;
  // The management box sits at (10, 24), 126 × 42. Its power wire runs at y 65 from the box's
  // right edge (136) to 236. The phase text goes at the left and the current ends at 236, both one
  // text height above the line.
  if (Cls_CentralController* management = ManagementController(project)) {
    DrawDiagramBox(canvas, context, 10, 24, 126, 42, ControllerBox(*management, context, true));
    if (management->NeedsPower()) {
      canvas.SetPen(powerPen);
      DiagramText(canvas, 138, 66 - t, management->GetPhaseNamesText(), powerColour);
      WriteCurrentText(canvas, management->GetMCA(), management, 236, 66 - t, true);
      canvas.SetPen(powerPen);
      CentralLine(canvas, {{136, 65}, {236, 65}});
    }
    // Groups start at 110, which is the 24 + 86 the layout reserves.
    y0 = 110;
  }
  const LTCentralGroupList& groups = project.GetCentralControllerGroups();

  // The boxes.
  int c = y0;
  const Cls_CentralController* previous = nullptr;
  bool first = true;
  // Consecutive groups with the same controller share one caption. When the controller changes, a
  // grey separator is drawn 25 above the new group's top. On screen the separator runs out to x
  // 10000, beyond the 486 width; when printing it stops at the diagram's width.
  for (const auto& group : groups) {
    Cls_CentralController* k = group->GetVariant().controller;
    if (first || !SameCentralController(k, previous)) {
      if (!first) {
        LTCanvasPen separator;
        separator.color = CanvasRgb(192, 192, 192);
        separator.width = 2;
        canvas.SetPen(separator);
        CentralLine(canvas, {{0, c - 25}, {context.printing ? kCentralWidth : 10000, c - 25}});
      }
      if (k) {
        int charset = 0;
        std::string caption;
        k->GetDisplayText(charset, caption);
        LTCanvasFont font = canvas.Font();
        const LTCanvasFont saved = font;
        font.bold = true;
        // Grows the font's height by one unit in the direction of its sign, so the magnitude rises
        // by 1 for negative and positive heights alike. The saved font is restored after the
        // caption.
        font.height = font.height < 0 ? font.height - 1 : font.height + 1;
        canvas.SetFont(font);
        DiagramText(canvas, 10, c - 19, caption, preferences.shapeDrawColour, false,
                    charset == 0 ? 204 : charset);
        canvas.SetFont(saved);
      }
    }
    previous = k;
    first = false;
    // A controller of Type 2 gets no box, though its systems and sub-controllers are still drawn.
    // SolutionLines likewise leaves it out of the count.
    if (k && k->Type() != 2) {
      DrawDiagramBox(canvas, context, 10, c, 76, 42, ControllerBox(*k, context, false));
    }
    for (std::size_t i = 0; i < group->Systems().size(); ++i) {
      Cls_QsOutPlacement* system = group->Systems()[i];
      DrawDiagramBox(canvas, context, kCentralSystemX, c + kCentralRow * static_cast<int>(i), 76,
                     42, PlacementBoxContent(*system, context));
    }
    // Sub-controller j sits at c + 52 + 52 j. A sub-controller entry without a controller is
    // skipped but keeps its row, so the rows stay aligned with the second pass.
    for (std::size_t j = 0; j < group->SubControllers().size(); ++j) {
      Cls_CentralController* sub = group->SubControllers()[j]->GetVariant().controller;
      if (!sub) continue;
      DrawDiagramBox(canvas, context, kCentralSubX,
                     c + kCentralRow + kCentralRow * static_cast<int>(j), 76, 42,
                     ControllerBox(*sub, context, true));
    }
    // Advances by the same height the layout used, so the next group starts where
    // LayoutCentralDiagram expects.
    c += CentralGroupHeight(*group);
  }

  // The lines.
  CTWiringLabels* labels = context.labels.get();
  // Reads one text from the wiring labels through a member pointer, and draws nothing when there
  // are no labels or the text is empty. With endingAt the text is right-aligned to end at x.
  const auto label = [&](std::string (CTWiringLabels::*reader)(int*), int x, int y, bool endingAt) {
    if (!labels) return;
    int charset = 0;
    const std::string text = (labels->*reader)(&charset);
    if (text.empty()) return;
    const int at = endingAt ? x - DiagramTextWidth(canvas, text) : x;
    DiagramText(canvas, at, y, text, transmissionColour, false, charset == 0 ? 204 : charset);
  };
  // The line pass restarts at y0, so its coordinates fall on the boxes of the first pass.
  c = y0;
  for (const auto& group : groups) {
    Cls_CentralController* k = group->GetVariant().controller;
    const bool kPowered = k && k->NeedsPower();
    const bool kDrawn = k && k->Type() != 2;
    // Collects the minimum circuit ampacity of the group's controller and of each powered
    // sub-controller into one total for the group.
    double amps = kPowered ? k->GetMCA() : 0;
    canvas.SetPen(transmissionPen);
    label(&CTWiringLabels::GetControlLabel, 88, c - t + 40, false);
    if (kPowered && kDrawn) DiagramText(canvas, 12, c + 44, k->GetPhaseNamesText(), powerColour);
    for (std::size_t i = 0; i < group->Systems().size(); ++i) {
      const int yi = c + kCentralRow * static_cast<int>(i);
      canvas.SetPen(transmissionPen);
      label(&CTWiringLabels::GetControlOutLabel, kCentralSystemX - 2, yi - t + 40, true);
      // The first system is wired straight to the controller box's right edge (x 86) at its row's
      // y + 41. Each later system jogs at x 280 up to yi − 11, which is c + 52(i − 1) + 41, the
      // line level of the system above, so the systems form a chain.
      if (i == 0) {
        CentralLine(canvas, {{kCentralSystemX, yi + 41}, {86, yi + 41}});
      } else {
        CentralLine(canvas, {{kCentralSystemX, yi + 41},
                             {280, yi + 41},
                             {280, yi + 19},
                             {kCentralSystemX, yi - 11}});
      }
    }
    const int subCount = static_cast<int>(group->SubControllers().size());
    bool subPowered = false;
    int p = 0;
    for (int j = 0; j < subCount; ++j) {
      Cls_CentralController* sub =
          group->SubControllers()[static_cast<std::size_t>(j)]->GetVariant().controller;
      const int yj = c + kCentralRow + kCentralRow * j;
      const bool powered = sub && sub->NeedsPower();
      if (powered) amps += sub->GetMCA();
      canvas.SetPen(transmissionPen);
      label(&CTWiringLabels::GetControlLabel, kCentralSubX - 2, yj - t + 40, true);
      // The line leaves the sub-controller's left edge and goes out to x 52, then up to yj − 11,
      // the line level of the row above. For the first sub-controller that level meets the
      // controller box's right edge (x 86); later ones meet the previous sub-controller's edge (x
      // 106).
      CentralLine(canvas, {{kCentralSubX, yj + 41},
                           {52, yj + 41},
                           {52, yj + 19},
                           {j == 0 ? 86 : kCentralSubX, yj - 11}});
      // Each powered sub-controller gets its phase text and a short power stub from 182 to 212. p
      // keeps the y of the first powered one, the top of the vertical power bus at x 212.
      if (powered) {
        canvas.SetPen(powerPen);
        DiagramText(canvas, 184, yj - t + 42, sub->GetPhaseNamesText(), powerColour);
        CentralLine(canvas, {{182, yj + 41}, {212, yj + 41}});
        if (!subPowered) p = yj + 42;
        subPowered = true;
      }
    }
    if (kPowered || subPowered) {
      // The total line runs 10 below the last sub-controller row, or below the controller row when
      // there are none. Example: c = 110 with 2 sub-controllers gives e = 110 + 52 + 104 + 10 =
      // 276.
      const int e = c + kCentralRow + kCentralRow * subCount + 10;
      const int xe = subCount > 0 ? 258 : 182;
      WriteCurrentText(canvas, amps, k, xe, e - t, true);
      canvas.SetPen(powerPen);
      // A powered controller that has a box is fed down its left edge, from the box bottom (c +
      // 42) to e and then across to xe. Otherwise only the stretch from the bus at 212 to xe is
      // drawn.
      if (kPowered && kDrawn) {
        CentralLine(canvas, {{10, c + 42}, {10, e}, {xe, e}});
      } else {
        CentralLine(canvas, {{212, e}, {xe, e}});
      }
      if (subPowered) CentralLine(canvas, {{212, p}, {212, e}});
    }
    c += CentralGroupHeight(*group);
  }
}
