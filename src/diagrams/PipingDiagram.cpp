/*
 * Lays out and draws the piping diagram of one outdoor system: the outdoor unit's box at the root,
 * joints and headers as symbols, BS boxes and indoor units as boxes, and the pipes between them
 * with diameter and length labels. Layout stores each node's place in the node itself
 * (DiagramPlace) in a vertical or horizontal arrangement, then shifts columns and builds each
 * node's pipe pieces, which HitTest reads later. Draw lays the tree out again, reserves every box
 * text, picture and symbol in a CTDiagramTextSpace, places the pipe labels among them, and then
 * draws the tree depth first. PipingPipePoints is the single route of a pipe, shared by
 * BuildPipes, label placement and drawing, so all three agree.
 */
#include "diagrams/PipingDiagram.h"
#include "design/piping/SystemPiping.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "catalogue/Bitmap.h"
#include "catalogue/Combinations.h"
#include "catalogue/DeviceOptions.h"
#include "catalogue/IndoorUnits.h"
#include "catalogue/OutdoorUnits.h"
#include "catalogue/Pictures.h"
#include "design/model/QsBSBPlacement.h"
#include "design/model/QsIndPlacement.h"
#include "design/model/QsOutPlacement.h"
#include "design/model/QsPipingNodes.h"
#include "design/model/QsProject.h"
#include "design/piping/PipeSizing.h"
#include "documents/VirtualCanvas.h"
#include "i18n/ProgramTexts.h"
#include "objectstore/DbObject.h"
#include "preferences/Preferences.h"

namespace {

constexpr int kPipingBaseWidth = 76;
constexpr int kPipingBaseHeight = 42;
constexpr int kPipingOutdoorExtra = 126;
// The row step of the vertical arrangement, also the margin added under a vertical diagram.
constexpr int kPipingRowStep = 48;
constexpr int kPipingFirstRow = 16;
constexpr int kPipingLeft = 10;
// The drop below a header or fitting in the horizontal arrangement, also the margin under a
// horizontal diagram.
constexpr int kPipingLowerStep = 40;
// The pipes meet boxes and symbols this far below their top.
constexpr int kPipingPipeLevel = 21;

bool PipingIsBox(const Cls_QsPipingNode* node) {
  return node && node->IsDevice() &&
         dynamic_cast<Cls_QsBSBPlacement*>(node->GetPlacement()) != nullptr;
}

// Every node that is not a device counts as a fitting.
bool PipingIsFitting(const Cls_QsPipingNode* node) {
  return node && !node->IsDevice();
}

// An indoor unit's node (not the root, whose placement is the system).
Cls_QsIndPlacement* PipingIndoorOf(const Cls_QsPipingNode* node) {
  if (!node || !node->IsDevice() || node->IsRoot()) return nullptr;
  return dynamic_cast<Cls_QsIndPlacement*>(node->GetPlacement());
}

Cls_OutdoorUnit* PipingOutdoorModel(Cls_QsOutPlacement& system) {
  return dynamic_cast<Cls_OutdoorUnit*>(system.GetModel());
}

// Moves the node and its whole subtree, so positions inside the subtree stay relative.
void PipingShiftRight(Cls_QsPipingNode& node, int dx) {
  node.DiagramPlace().x += dx;
  for (Cls_QsPipingNode* child : node.Children()) PipingShiftRight(*child, dx);
}

// The largest x over a subtree.
int PipingRightMost(const Cls_QsPipingNode& node) {
  int right = node.DiagramPlace().x;
  for (const Cls_QsPipingNode* child : node.Children()) {
    right = std::max(right, PipingRightMost(*child));
  }
  return right;
}

// The largest y over a subtree, a BS box reaching half its height further down.
int PipingBottom(const Cls_QsPipingNode& node) {
  const LTPipingDiagramPlace& place = node.DiagramPlace();
  // Example: a box at y 100 with height 42 reaches 163.
  int bottom = PipingIsBox(&node) ? place.y + place.height * 3 / 2 : place.y;
  for (const Cls_QsPipingNode* child : node.Children()) {
    bottom = std::max(bottom, PipingBottom(*child));
  }
  return bottom;
}

// The node's position among its parent's children; -1 for the root, or for a node its parent does
// not list.
int PipingChildIndex(const Cls_QsPipingNode& node) {
  const Cls_QsPipingNode* parent = node.GetParent();
  if (!parent) return -1;
  const auto& children = parent->Children();
  const auto it = std::find(children.begin(), children.end(), &node);
  return it == children.end() ? -1 : static_cast<int>(it - children.begin());
}

TPenStyle PipingPenStyle(LTPen::Style style) {
  switch (style) {
    case LTPen::kSolid:
      return TPenStyle::kSolid;
    case LTPen::kDotted:
      return TPenStyle::kDot;
    case LTPen::kDashed:
      return TPenStyle::kDash;
    case LTPen::kDashDot:
      return TPenStyle::kDashDot;
  }
  // Reached only for a style outside the switch.
  return TPenStyle::kSolid;
}

LTCanvasPen PipingCanvasPen(std::uint32_t colour, const LTPen& pen) {
  return {colour, pen.width, PipingPenStyle(pen.style)};
}

void PipingSetTextColour(CTVirtualCanvas& canvas, TCanvasColor colour) {
  LTCanvasFont font = canvas.Font();
  font.color = colour;
  canvas.SetFont(font);
}

// The small picture of a placement's model, for its class, indoor family and series; none
// without model or picture.
std::unique_ptr<CTBitmap> PipingPictureOf(Cls_QsDevicePlacement& placement) {
  CTDbObject* model = placement.GetModel();
  if (!model) return nullptr;
  int family = 0;
  if (auto* unit = dynamic_cast<Cls_QsIndPlacement*>(&placement)) {
    // Only indoor units whose family code is found pass a family record id; all other placements
    // pass 0.
    if (auto found = Cls_IndFamily::FindByCode(unit->GetFamily(), &placement.Factory())) {
      family = found->RecordId();
    }
  }
  return GetPicture(model->TableId(), family, false, placement.GetSeries(), nullptr,
                    &placement.Factory());
}

// Where the module pipes of a multi-module outdoor unit start, from the box's left edge.
constexpr int kPipingModulePipesLeft = 84;

// The module units of a multi-module outdoor unit, one per module, largest first.
std::vector<Cls_OutdoorUnit*> PipingModuleUnits(Cls_OutdoorUnit& unit) {
  std::vector<Cls_OutdoorUnit*> modules;
  // Each combination row adds its module Quantity times, in the model's row order.
  for (Cls_OMCombination* row : unit.GetModules()) {
    for (int i = 0; i < row->Quantity(); ++i) modules.push_back(row->Module());
  }
  return modules;
}

// liquid x gas (x discharge), written only when every diameter needed is known.
std::string PipingDiametersText(double liquid, double gas, double discharge, bool three,
                                CTBaseFactory* factory) {
  // A missing liquid or gas diameter, or a missing discharge diameter with three pipes, gives
  // empty text, so a partly known set is never shown.
  if (liquid == 0 || gas == 0 || (three && discharge == 0)) return {};
  std::string text = FormatDiameter(liquid, factory) + "x" + FormatDiameter(gas, factory);
  if (three) text += "x" + FormatDiameter(discharge, factory);
  return text;
}

}  // namespace

const std::string& PipingReducerNote() {
  return UiText(TTextId::kPipingReducerNote);
}

// The polyline runs from the node's pipe level back to its parent's right edge and is empty for
// the root. Under a header, k staggers the children's pipes: children 0 and 1 get 0, child 2 gets
// 1, child 3 gets 2.
std::vector<std::pair<int, int>> PipingPipePoints(const Cls_QsPipingNode& node, bool vertical) {
  const Cls_QsPipingNode* parent = node.GetParent();
  if (!parent) return {};
  const LTPipingDiagramPlace& self = node.DiagramPlace();
  const LTPipingDiagramPlace& up = parent->DiagramPlace();
  const int index = PipingChildIndex(node);
  const int k = parent->IsHeader() ? std::max(index - 1, 0) : 0;
  const int y = self.y + kPipingPipeLevel;
  const int right = up.x + up.width;
  std::vector<std::pair<int, int>> points{{self.x, y}};
  // Same column as the parent: one straight run to the parent's right edge at the parent's level.
  if (self.x == up.x) {
    points.emplace_back(right, up.y + kPipingPipeLevel);
  } else if (!vertical) {
    // A unit on the branch right of the main line's element; one placed below it (the main line
    // runs to a box on the right) takes the plain route.
    if (PipingIsFitting(parent) && PipingIndoorOf(&node) && index > 0 &&
        self.x > parent->ChildAt(0)->DiagramPlace().x) {
      // A fitting's width is 0, so right is its x. Example: node x 300, parent x 100, main child x
      // 182 give h = 300 + 100 − 182 = 218.
      const int h = self.x + up.x + up.width - parent->ChildAt(0)->DiagramPlace().x;
      points.emplace_back(h, y);
      // Rises to the parent's level, 2 units higher per k, so that parallel branches stay apart.
      points.emplace_back(h, up.y - 2 * k + kPipingPipeLevel);
      if (k > 0) points.emplace_back(right + 2 * k, up.y - 2 * k + kPipingPipeLevel);
      points.emplace_back(right, up.y + kPipingPipeLevel);
    } else {
      // Runs to the parent's right edge, 3 units higher per k, then straight to the parent's pipe
      // level.
      points.emplace_back(right, y - 3 * k);
      points.emplace_back(right, up.y + kPipingPipeLevel);
    }
  } else {
    // Runs along the node's level to 3k short of the parent's right edge. For k > 0 it then rises
    // to 3k below the parent's level 28 and steps diagonally onto it; example: k 2 turns at right
    // − 6 and at up.y + 34.
    points.emplace_back(right - 3 * k, y);
    if (k > 0) {
      points.emplace_back(right - 3 * k, up.y + 3 * k + 28);
      points.emplace_back(right, up.y + 28);
    } else {
      points.emplace_back(right, up.y + kPipingPipeLevel);
    }
  }
  return points;
}

std::string PipingDiameterLabel(const Cls_QsPipingNode& node) {
  const LTPipeSizes& sizes = node.PipeSizes();
  // pipeCount 0 gives no diameters, but a reducer still appends " *", so the label can be the mark
  // alone.
  std::string text = sizes.pipeCount == 0
                         ? std::string()
                         : PipingDiametersText(sizes.liquid, sizes.suctionGas, sizes.dischargeGas,
                                               sizes.pipeCount == 3, &node.Factory());
  if (sizes.reducer) text += " *";
  return text;
}

// -- CTPipingDiagram ----------------------------------------------------------------------------

CTPipingDiagram::CTPipingDiagram(Cls_QsOutPlacement& system, const LTOutdoorBoxScale& range)
    : system_(system), range_(range) {}

// Every node's place is reset; only device boxes get a size. The root goes to (10, 16), the rest
// is arranged, and then columns are shifted and aligned.
LTDiagramSize CTPipingDiagram::Layout(bool vertical) {
  vertical_ = vertical;
  // Runs before the boxes are sized, since it sets the indoor units' wide-box flags.
  columnWidth_ = PrepareDiagramColumns(system_);
  nodes_ = GetPipingNodes(system_);
  root_ = GetRootNode(system_);
  // A system without a root node gives an empty size, and Draw then draws nothing.
  if (!root_) return {};
  for (Cls_QsPipingNode* node : nodes_) {
    LTPipingDiagramPlace& place = node->DiagramPlace();
    // Fittings keep width and height 0, so their place is a point.
    place = {};
    if (node->IsDevice() && node->GetPlacement()) {
      const LTBoxSize box = GetBoxSize(*node->GetPlacement(), true, range_, columnWidth_);
      place.width = box.width;
      place.height = box.height;
    }
  }
  // With column width 246 this is 82; with 254 it is 84.
  const int third = columnWidth_ / 3;
  LTDiagramSize size{kPipingLeft, kPipingFirstRow};
  LTPipingDiagramPlace& rootPlace = root_->DiagramPlace();
  rootPlace.x = kPipingLeft;
  rootPlace.y = kPipingFirstRow;
  if (vertical) {
    int row = kPipingFirstRow;
    PlaceVertical(*root_, row);
    size.height = row;
  } else {
    PlaceHorizontal(*root_);
  }

  // A multi-module outdoor unit is wider: everything else moves right by the extra width.
  if (const int extra = rootPlace.width - kPipingBaseWidth; extra > 0) {
    for (Cls_QsPipingNode* child : root_->Children()) PipingShiftRight(*child, extra);
  }

  if (vertical) {
    // The BS boxes stand in one column, with everything below them.
    int boxColumn = kPipingLeft;
    // The rightmost BS box's x sets the column, and each box moves there with its subtree.
    for (Cls_QsPipingNode* node : nodes_) {
      if (PipingIsBox(node)) boxColumn = std::max(boxColumn, node->DiagramPlace().x);
    }
    for (Cls_QsPipingNode* node : nodes_) {
      if (PipingIsBox(node)) PipingShiftRight(*node, boxColumn - node->DiagramPlace().x);
    }
    // The indoor units end on one line.
    int unitsRight = size.width;
    bool anyUnit = false;
    for (Cls_QsPipingNode* node : nodes_) {
      if (!PipingIndoorOf(node)) continue;
      const LTPipingDiagramPlace& place = node->DiagramPlace();
      // The first unit restarts the maximum, so the initial width of 10 does not count once any
      // unit exists.
      unitsRight = anyUnit ? std::max(unitsRight, place.x + place.width) : place.x + place.width;
      anyUnit = true;
    }
    if (anyUnit) size.width = unitsRight;
    for (Cls_QsPipingNode* node : nodes_) {
      if (!PipingIndoorOf(node)) continue;
      LTPipingDiagramPlace& place = node->DiagramPlace();
      // Right-aligned to the common edge; unlike the BS boxes, a unit moves alone, without its
      // subtree.
      place.x = size.width - place.width;
    }
    // A root box wider than all the units still sets the width.
    size.width = std::max(size.width, rootPlace.x + rootPlace.width);
    size.height = std::max(size.height, rootPlace.y + rootPlace.height);
    // A third of a column and one row step of margin.
    size.width += third;
    size.height += kPipingRowStep;
  } else {
    for (Cls_QsPipingNode* node : nodes_) {
      // Only the unit itself moves 10 right; its subtree stays.
      if (PipingIndoorOf(node)) node->DiagramPlace().x += 10;
    }
    for (Cls_QsPipingNode* node : nodes_) {
      const LTPipingDiagramPlace& place = node->DiagramPlace();
      size.width = std::max(size.width, place.x + place.width);
      size.height = std::max(size.height, place.y + place.height);
    }
    size.width += third;
    size.height += kPipingLowerStep;
  }
  // Pipes are built from the final places, after every shift.
  BuildPipes(vertical);
  return size;
}

// Walks the tree depth first, with row as the running y. A device below a device goes a whole
// column right, a device below a fitting goes a third, and a fitting below a device goes two
// thirds. A later child of a fitting starts a new row.
void CTPipingDiagram::PlaceVertical(Cls_QsPipingNode& node, int& row) {
  const int a = columnWidth_ / 3;
  const int b = columnWidth_;
  LTPipingDiagramPlace& place = node.DiagramPlace();
  Cls_QsPipingNode* parent = node.GetParent();
  const bool firstChild = parent && parent->ChildAt(0) == &node;
  if (node.IsDevice()) {
    if (parent && parent->IsDevice()) {
      place.x = parent->DiagramPlace().x + b;
    } else if (parent) {
      place.x = parent->DiagramPlace().x + a;
      if (!firstChild) row += kPipingRowStep;
    }
    place.y = row;
    // Only the first child of a device is followed.
    if (Cls_QsPipingNode* child = node.ChildAt(0)) PlaceVertical(*child, row);
    return;
  }
  if (parent && parent->IsDevice()) {
    place.x = parent->DiagramPlace().x + 2 * a;
  } else if (parent) {
    if (firstChild) {
      place.x = parent->DiagramPlace().x + a;
    } else {
      // A later fitting child stays in the parent's column, unless the first child is a fitting;
      // then it goes a third right.
      place.x = parent->DiagramPlace().x + (PipingIsFitting(parent->ChildAt(0)) ? a : 0);
      row += kPipingRowStep;
    }
  }
  place.y = row;
  for (Cls_QsPipingNode* child : node.Children()) PlaceVertical(*child, row);
  // A fitting with fewer than two children advances the row after them.
  if (node.Children().size() < 2) row += kPipingRowStep;
}

// Expects the node's own place to be set already; it sets the children's places, then recurses
// into them.
void CTPipingDiagram::PlaceHorizontal(Cls_QsPipingNode& node) {
  const int a = columnWidth_ / 3;
  const int b = columnWidth_ / 2;
  const int c = kPipingLowerStep;
  const LTPipingDiagramPlace& place = node.DiagramPlace();
  if (node.IsDevice()) {
    if (Cls_QsPipingNode* child = node.ChildAt(0)) {
      // Example: with column width 246 the root's child goes 164 right, and another device's child
      // goes 123 right.
      child->DiagramPlace().x = place.x + (node.IsRoot() ? 2 * a : b);
      child->DiagramPlace().y = place.y;
      PlaceHorizontal(*child);
    }
    return;
  }
  if (node.IsHeader()) {
    int x = place.x;
    for (Cls_QsPipingNode* child : node.Children()) {
      child->DiagramPlace().x = x;
      child->DiagramPlace().y = place.y + c;
      PlaceHorizontal(*child);
      // The next child starts half a column right of the rightmost x so far, so neighbouring
      // subtrees do not overlap.
      x = b + std::max(x, PipingRightMost(*child));
    }
    return;
  }
  Cls_QsPipingNode* main = node.ChildAt(0);
  Cls_QsPipingNode* branch = node.ChildAt(1);
  Cls_QsPipingNode* right = branch;
  Cls_QsPipingNode* lower = main;
  // A fitting or a box runs to the right with what hangs below it, the rest goes below: a BS box
  // on the main line with a unit on the branch takes the right, so that the unit never lands on
  // the box's place.
  if ((PipingIsFitting(branch) && (PipingIsFitting(main) || PipingIsBox(main))) ||
      (PipingIsBox(main) && branch && branch->IsDevice() && !PipingIsBox(branch))) {
    std::swap(right, lower);
  }
  int bottom = place.y;
  if (right) {
    right->DiagramPlace().x = place.x + b;
    // A plain device going right drops one lower step; a box or a fitting stays on this node's
    // line.
    right->DiagramPlace().y = place.y + (right->IsDevice() && !PipingIsBox(right) ? c : 0);
    PlaceHorizontal(*right);
    // The lower child goes below everything the right child brought.
    bottom = PipingBottom(*right);
  }
  if (lower) {
    lower->DiagramPlace().x = place.x;
    // Example: a right subtree ending at y 200 puts a lower fitting at 240 and a lower device at
    // 200.
    lower->DiagramPlace().y = PipingIsFitting(lower) ? c + bottom : bottom;
    // A lower BS box is set in the branch child's column.
    if (PipingIsBox(lower) && branch) lower->DiagramPlace().x = branch->DiagramPlace().x;
    PlaceHorizontal(*lower);
  }
}

// Two consecutive points make one piece; the root gets no pieces.
void CTPipingDiagram::BuildPipes(bool vertical) {
  for (Cls_QsPipingNode* node : nodes_) {
    std::vector<CTLinePiece>& pipe = node->DiagramPlace().pipe;
    pipe.clear();
    const auto points = PipingPipePoints(*node, vertical);
    for (std::size_t i = 1; i < points.size(); ++i) {
      pipe.emplace_back(
          CTPoint{static_cast<double>(points[i - 1].first),
                  static_cast<double>(points[i - 1].second)},
          CTPoint{static_cast<double>(points[i].first), static_cast<double>(points[i].second)});
    }
  }
}

// Boxes and symbols are tested before any pipe; within each pass, the first node in list order
// wins.
Cls_QsPipingNode* CTPipingDiagram::HitTest(double x, double y) const {
  for (Cls_QsPipingNode* node : nodes_) {
    if (node->HitTest(x, y)) return node;
  }
  for (Cls_QsPipingNode* node : nodes_) {
    if (node->HitsPipe(x, y)) return node;
  }
  return nullptr;
}

void CTPipingDiagram::Draw(CTVirtualCanvas& canvas, const LTPipingDrawFlags& flags) {
  // The layout is redone on each draw, so flags.vertical takes effect and the places are current.
  Layout(flags.vertical);
  if (!root_) return;
  // scaleOne turns on pictures, module and length labels, and the smaller symbol sizes.
  const bool scaleOne = flags.fullDetail || (canvas.ScaleX() == 1 && canvas.ScaleY() == 1);
  // The space is rebuilt on each draw, so stale rectangles never block labels.
  space_ = {};
  PlaceTexts(canvas, flags, scaleOne);
  DrawNode(canvas, *root_, flags, scaleOne);
  canvas.Restore();
}

namespace {

// The contents of a node's box: the placement's name, model and picture, and the strip of an
// indoor unit with a junction box.
LTBoxContent PipingBoxContent(Cls_QsPipingNode& node, bool scaleOne) {
  LTBoxContent content;
  Cls_QsDevicePlacement* placement = node.GetPlacement();
  placement->GetName(content.nameCharset, content.name);
  placement->GetModelName(content.modelCharset, content.modelText);
  // Pictures come only at scale one.
  if (scaleOne) {
    if (std::unique_ptr<CTBitmap> picture = PipingPictureOf(*placement)) {
      content.picture = std::make_shared<LTCanvasImage>(
          LTCanvasImage{picture->width, picture->height, std::move(picture->pixels)});
    }
  }
  content.strip = PipingIndoorOf(&node) && !IndoorJunctionBoxOptionName(*placement).empty();
  // The module pipes of a multi-module outdoor unit run across the box's right part, from
  // kPipingModulePipesLeft on: the picture stays left of them.
  if (node.IsRoot()) {
    if (auto* model = dynamic_cast<Cls_OutdoorUnit*>(placement->GetModel());
        model && model->IsMultiModule()) {
      // 80: the picture ends 4 units left of where the module pipes start.
      content.pictureRightFromLeft = kPipingModulePipesLeft - 4;
    }
  }
  return content;
}

// The two lines of a joint's or header's model name, split at its last blank.
std::pair<std::string, std::string> PipingFittingName(Cls_QsPipingNode& node, int& charset) {
  charset = 0;
  // Called only for non-device nodes, which are treated as header or joint nodes.
  auto& fitting = static_cast<Cls_QsHJPipingNode&>(node);
  const LTRecordRef ref = fitting.GetHeaderJointRef();
  CTDbObject* model =
      ref.IsSet() ? CTDbObject::CachedObject(ref.tableId, ref.recordId, &node.Factory()) : nullptr;
  // Without a reference or a found object: an empty pair with charset 0.
  if (!model) return {};
  std::string name;
  model->GetName(charset, name);
  const std::size_t blank = name.rfind(' ');
  // Example: "Joint AB 12" splits into "Joint AB" and "12"; a name without a blank fills only the
  // first line.
  if (blank == std::string::npos) return {name, {}};
  return {name.substr(0, blank), name.substr(blank + 1)};
}

// The symbol of a joint or a header around its point (drawing units).
LTDiagramRect PipingSymbolRect(const Cls_QsPipingNode& node, bool scaleOne) {
  // Matches what DrawPipe draws, one unit larger right and down because right and bottom are
  // exclusive. A device node gives an empty rectangle, which Take ignores. Example at scale one: a
  // joint at (100, 50) covers 96..105 × 63..80.
  const LTPipingDiagramPlace& p = node.DiagramPlace();
  const int y = p.y + kPipingPipeLevel;
  if (node.IsJoint()) {
    const int e = scaleOne ? 4 : 6;
    const int d = scaleOne ? 0 : 4;
    return {p.x - e, p.y + 13 - d, p.x + e + 1, p.y + 29 + d + 1};
  }
  if (node.IsHeader()) {
    const int e = scaleOne ? 3 : 5;
    const int g = scaleOne ? 10 : 15;
    return {p.x - e, y - e, p.x + e + 1, y - e + 2 * g + 1};
  }
  return {};
}

}  // namespace

// All fixed rectangles are reserved first: box pictures and texts, symbols and, with labels,
// fitting names. Pipe labels come after, so they avoid every fixed item whatever the node order.
void CTPipingDiagram::PlaceTexts(CTVirtualCanvas& canvas, const LTPipingDrawFlags& flags,
                                 bool scaleOne) {
  const int t = DiagramTextHeight(canvas);
  // Must match the inset DrawBox passes, or the reserved picture would differ from the drawn one.
  const int inset = flags.onScreen ? 1 : 3;
  for (Cls_QsPipingNode* node : nodes_) {
    const LTPipingDiagramPlace& p = node->DiagramPlace();
    if (node->IsDevice() && node->GetPlacement()) {
      const LTBoxContent content = PipingBoxContent(*node, scaleOne);
      const LTBoxLayout box =
          LayoutDiagramBox(canvas, p.x, p.y, p.width, p.height, content, inset, scaleOne);
      space_.Take({box.pictureLeft, box.pictureTop, box.pictureRight, box.pictureBottom});
      if (!box.name.empty()) {
        space_.Take(
            {box.nameX, box.nameY, box.nameX + DiagramTextWidth(canvas, box.name), box.nameY + t});
      }
      if (!box.model.empty()) {
        space_.Take({box.modelX, box.modelY, box.modelX + DiagramTextWidth(canvas, box.model),
                     box.modelY + t});
      }
      continue;
    }
    space_.Take(PipingSymbolRect(*node, scaleOne));
    if (!flags.labels) continue;
    int charset = 0;
    const auto [first, second] = PipingFittingName(*node, charset);
    const int width = std::max(DiagramTextWidth(canvas, first), DiagramTextWidth(canvas, second));
    // The same spot where DrawPipe writes the fitting name: half a text height right, 22 below the
    // top, two lines.
    if (width > 0) space_.Take({p.x + t / 2, p.y + 22, p.x + t / 2 + width, p.y + 22 + 2 * t});
  }
  // Cleared even without labels, so DrawPipe finds no leftover entries.
  pipeLabels_.clear();
  if (!flags.labels) return;
  for (Cls_QsPipingNode* node : nodes_) {
    if (node->GetParent()) PlacePipeLabel(canvas, *node, flags, scaleOne);
  }
}

void CTPipingDiagram::PlacePipeLabel(CTVirtualCanvas& canvas, Cls_QsPipingNode& node,
                                     const LTPipingDrawFlags& flags, bool scaleOne) {
  // The diameters with the entered length above them, as one block ending left of the node (and
  // of its symbol): above the pipe where that is free, else below it, else further left along
  // the pipe's last run, above or below; labels placed before move aside where they can.
  const int t = DiagramTextHeight(canvas);
  const LTPipingDiagramPlace& p = node.DiagramPlace();
  const int y = p.y + kPipingPipeLevel;
  const double length = node.GetBranchLength();
  LTPipeLabel label;
  label.sizes = PipingDiameterLabel(node);
  // A length appears only when entered by hand, non-zero and at scale one.
  if (flags.manualLengths && length != 0 && scaleOne) {
    label.length = Cls_QsProject::FormatLength(true, length);
  }
  // No entry is stored, so DrawPipe draws no label for this node.
  if (label.sizes.empty() && label.length.empty()) return;
  label.width = std::max(label.sizes.empty() ? 0 : DiagramTextWidth(canvas, label.sizes),
                         label.length.empty() ? 0 : DiagramTextWidth(canvas, label.length));
  const int lines = (label.sizes.empty() ? 0 : 1) + (label.length.empty() ? 0 : 1);
  const int height = lines * t;
  const int width = label.width;
  const LTDiagramRect symbol = PipingSymbolRect(node, scaleOne);
  // The block ends a quarter text height (at least 1) left of the symbol, or of the node's x for a
  // box.
  const int labelRight = (symbol.Empty() ? p.x : symbol.left) - std::max(t / 4, 1);
  // A horizontal indoor unit prefers a block whose bottom sits at 22 + t below its top; everything
  // else prefers the block standing on the pipe.
  const int preferredTop =
      !flags.vertical && PipingIndoorOf(&node) ? p.y + 22 + t - height : y - height;
  const auto points = PipingPipePoints(node, flags.vertical);
  // The pipe's run into the node: from the second point back to the node.
  int runStart = labelRight - width;
  // Only a level first run widens the range; otherwise no candidates are added beyond the first
  // three.
  if (points.size() >= 2 && points[1].second == points[0].second) {
    runStart = std::min(points[0].first, points[1].first);
  }
  std::vector<LTCanvasPoint> candidates{{labelRight - width, preferredTop},
                                        {labelRight - width, y - height},
                                        {labelRight - width, y + 2}};
  const int step = std::max(t, 1);
  // Example: t 12, width 40, labelRight 200, runStart 130 add tops at x 148 and 136, each above
  // and below; 124 would pass runStart.
  for (int right = labelRight - step; right - width >= runStart; right -= step) {
    candidates.push_back({right - width, y - height});
    candidates.push_back({right - width, y + 2});
  }
  // Only the number is kept; the final place is read at draw time, because later labels may move
  // this one.
  label.label = space_.AddLabel(std::move(candidates), width, height);
  pipeLabels_.emplace(&node, std::move(label));
}

void CTPipingDiagram::DrawNode(CTVirtualCanvas& canvas, Cls_QsPipingNode& node,
                               const LTPipingDrawFlags& flags, bool scaleOne) {
  // Each node draws its own pipe to its parent, so every pipe is drawn exactly once.
  if (node.IsDevice()) DrawBox(canvas, node, flags, scaleOne);
  DrawPipe(canvas, node, flags, scaleOne);
  for (Cls_QsPipingNode* child : node.Children()) DrawNode(canvas, *child, flags, scaleOne);
}

void CTPipingDiagram::DrawBox(CTVirtualCanvas& canvas, Cls_QsPipingNode& node,
                              const LTPipingDrawFlags& flags, bool scaleOne) {
  if (!node.GetPlacement()) return;
  const LTPipingDiagramPlace& p = node.DiagramPlace();
  // The inset matches the one PlaceTexts used when reserving this box.
  DrawDiagramBox(canvas, p.x, p.y, p.width, p.height, PipingBoxContent(node, scaleOne),
                 flags.onScreen ? 1 : 3, scaleOne);
  if (node.IsRoot()) DrawModules(canvas, node, scaleOne);
}

// Inside the root box's right part: one horizontal pipe per module, each at the middle of that
// module's box height. Neighbouring modules are joined on a bar near the right edge, and the edge
// runs up to the system's pipe level. With an oil equalizing pipe, a second set of lines runs 20
// lower.
void CTPipingDiagram::DrawModules(CTVirtualCanvas& canvas, Cls_QsPipingNode& root, bool scaleOne) {
  Cls_OutdoorUnit* model = PipingOutdoorModel(system_);
  if (!model || !model->IsMultiModule()) return;
  const std::vector<Cls_OutdoorUnit*> modules = PipingModuleUnits(*model);
  if (modules.empty()) return;
  const CTPreferences& prefs = CTPreferences::Current();
  const bool three = root.PipeSizes().pipeCount == 3;
  const TCanvasColor colour = three ? prefs.piping3Colour : prefs.piping2Colour;
  const LTCanvasPen pen = PipingCanvasPen(colour, three ? prefs.piping3Pen : prefs.piping2Pen);
  // Joining strokes are 3 units thicker than the pipe pen, and at least 4.
  const LTCanvasPen joinPen{colour, std::max(pen.width, 1) + 3, TPenStyle::kSolid};
  const LTPipingDiagramPlace& p = root.DiagramPlace();
  const int t = static_cast<int>(std::lround(canvas.TextHeight()));
  const int left = p.x + kPipingModulePipesLeft;
  const int right = p.x + p.width;
  const int bar = right - 5;
  const int labelX = left + t / 4 + 8;
  std::string kit;
  int kitCharset = 0;
  if (Cls_DeviceOption* option = model->GetMultiModuleKit()) option->GetName(kitCharset, kit);
  const double oil = model->OilEqualizingPipe();
  PipingSetTextColour(canvas, colour);

  // Example: module heights 60 and 40 give pipes at p.y + 70 and p.y + 128, the boxes 8 apart.
  int top = p.y + 40;
  int previous = 0;
  int last = 0;
  std::vector<int> pipes;
  for (std::size_t i = 0; i < modules.size(); ++i) {
    const int height = OutdoorBoxHeight(modules[i], range_);
    const int y = top + height / 2;
    pipes.push_back(y);
    canvas.SetPen(pen);
    canvas.MoveTo(left, y);
    canvas.LineTo(right, y);
    if (i > 0) {
      // The joining pipe of two modules: a thick stroke down the bar with a cross stroke at
      // either end.
      canvas.SetPen(joinPen);
      canvas.MoveTo(bar, previous);
      canvas.LineTo(bar, y);
      canvas.MoveTo(bar - 5, previous);
      canvas.LineTo(bar + 5, previous);
      canvas.MoveTo(bar - 5, y);
      canvas.LineTo(bar + 5, y);
      if (scaleOne && !kit.empty()) {
        // The kit's name is written between the two joined pipes.
        canvas.TextOut(labelX, (previous + y) / 2 - t / 2, kit, kitCharset);
      }
    }
    if (scaleOne && modules[i]) {
      const std::string text =
          PipingDiametersText(modules[i]->LiquidPipes(), modules[i]->GasPipes(),
                              modules[i]->DischargePipes(), three, &modules[i]->Factory());
      // Each module's diameters go just above its pipe.
      if (!text.empty()) canvas.TextOut(labelX, y - t, text);
    }
    previous = y;
    last = y;
    top += height + 8;
  }
  canvas.SetPen(pen);
  canvas.MoveTo(right, last);
  canvas.LineTo(right, p.y + kPipingPipeLevel);
  if (scaleOne && !kit.empty()) {
    // The kit's name again, right-aligned above the point where the edge meets the system pipe.
    canvas.TextOut(right - t / 4 - canvas.TextWidth(kit), p.y + kPipingPipeLevel - t, kit,
                   kitCharset);
  }
  if (oil != 0) {
    const TCanvasColor oilColour = prefs.pipingOilColour;
    canvas.SetPen(PipingCanvasPen(oilColour, prefs.pipingOilPen));
    for (int y : pipes) {
      canvas.MoveTo(left, y + 20);
      canvas.LineTo(right - 20, y + 20);
    }
    // pipes is not empty here, because modules was checked above.
    canvas.MoveTo(right - 20, pipes.front() + 20);
    canvas.LineTo(right - 20, pipes.back() + 20);
    if (scaleOne) {
      PipingSetTextColour(canvas, oilColour);
      canvas.TextOut(labelX, pipes.front() + 20 - t, FormatDiameter(oil, &model->Factory()));
    }
  }
}

void CTPipingDiagram::DrawPipe(CTVirtualCanvas& canvas, Cls_QsPipingNode& node,
                               const LTPipingDrawFlags& flags, bool scaleOne) {
  const CTPreferences& prefs = CTPreferences::Current();
  // Three pipes select the three-pipe colour and pen, otherwise the two-pipe ones, for the symbol,
  // the pipe and the labels alike.
  const bool three = node.PipeSizes().pipeCount == 3;
  const TCanvasColor colour = three ? prefs.piping3Colour : prefs.piping2Colour;
  const LTCanvasPen pen = PipingCanvasPen(colour, three ? prefs.piping3Pen : prefs.piping2Pen);
  const LTPipingDiagramPlace& p = node.DiagramPlace();
  const int y = p.y + kPipingPipeLevel;

  // The symbol of a joint or header, in the pipe colour.
  canvas.SetPen(pen);
  canvas.SetBrush({colour, TBrushStyle::kSolid});
  if (node.IsJoint()) {
    const int e = scaleOne ? 4 : 6;
    const int d = scaleOne ? 0 : 4;
    canvas.Polygon({{p.x - e, y}, {p.x + e, p.y + 13 - d}, {p.x + e, p.y + 29 + d}});
  } else if (node.IsHeader()) {
    const int e = scaleOne ? 3 : 5;
    const int g = scaleOne ? 10 : 15;
    canvas.RoundRect(p.x - e, y - e, p.x + e, y - e + 2 * g, 2 * e, 2 * e);
  }

  const bool hasParent = node.GetParent() != nullptr;
  const double length = node.GetBranchLength();
  if (hasParent) {
    LTCanvasPen pipePen = pen;
    // A hand-entered length that is still 0 shows its pipe in red.
    if (flags.manualLengths && length == 0) pipePen.color = kCanvasRed;
    canvas.SetPen(pipePen);
    const auto points = PipingPipePoints(node, flags.vertical);
    // Any node with a parent has at least two points.
    canvas.MoveTo(points.front().first, points.front().second);
    for (std::size_t i = 1; i < points.size(); ++i) {
      canvas.LineTo(points[i].first, points[i].second);
    }
  }
  if (!flags.labels) return;
  PipingSetTextColour(canvas, colour);
  const int t = static_cast<int>(std::lround(canvas.TextHeight()));
  if (!node.IsDevice()) {
    int charset = 0;
    const auto [first, second] = PipingFittingName(node, charset);
    if (!first.empty()) canvas.TextOut(p.x + t / 2, p.y + 22, first, charset);
    if (!second.empty()) canvas.TextOut(p.x + t / 2, p.y + 22 + t, second, charset);
  }
  if (!hasParent) return;
  // Nodes with nothing to show, or drawn with labels while none were placed, end here.
  const auto found = pipeLabels_.find(&node);
  if (found == pipeLabels_.end()) return;
  const LTPipeLabel& label = found->second;
  // Read after all labels were placed, so moves made for later labels are taken into account.
  LTCanvasPoint at = space_.LabelAt(label.label);
  if (!label.length.empty()) {
    // Both lines are right-aligned in the block, the length on top and the diameters below.
    canvas.TextOut(at.x + label.width - DiagramTextWidth(canvas, label.length), at.y, label.length);
    at.y += t;
  }
  if (!label.sizes.empty()) {
    canvas.TextOut(at.x + label.width - DiagramTextWidth(canvas, label.sizes), at.y, label.sizes);
  }
}
