/*
 * Lays out and draws the wiring diagram of one outdoor system, and hit tests it. The system box
 * sits at the left, and each placement connected to it sits one column further right per level and
 * on its own row. Headers are skipped and their children take their place. LayoutWiringDiagram
 * stores each placement's diagram position and returns the size. DrawWiringDiagram needs that size
 * and those positions, because the power bus x is the width minus WiringBusRoom. CTWiringPainter
 * draws the transmission chain, each device's supply line to the bus and, when asked, the
 * central-controller line, while it tracks the lowest box drawn.
 */
#include "diagrams/WiringDiagram.h"

#include <algorithm>

#include "catalogue/Combinations.h"
#include "catalogue/DeviceOptions.h"
#include "catalogue/Devices.h"
#include "catalogue/OutdoorUnits.h"
#include "catalogue/Pictures.h"
#include "design/model/QsBSBPlacement.h"
#include "design/model/QsHeaderPlacement.h"
#include "design/model/QsIndPlacement.h"
#include "design/model/QsOutPlacement.h"
#include "design/model/QsProject.h"
#include "documents/BuiltinTextMetrics.h"
#include "documents/VirtualCanvas.h"
#include "i18n/MessageCatalog.h"
#include "i18n/MessageNumbers.h"
#include "preferences/Preferences.h"

namespace {

// Rows and the offset of the central-controller line.
constexpr int kWiringRowStep = 54;

// Null is not a header; only the header table id makes a placement transparent in the wiring tree.
bool IsWiringHeader(const Cls_QsDevicePlacement* p) {
  return p && p->TableId() == Cls_QsHeaderPlacement::kTableId;
}

// Headers draw no box of their own: their children are collected in their place, recursively, so a
// header's children join its parent's list in the same order.
void AppendWiringChildren(const Cls_QsDevicePlacement& placement,
                          std::vector<Cls_QsDevicePlacement*>& out) {
  for (Cls_QsDevicePlacement* child : placement.Children()) {
    if (IsWiringHeader(child)) {
      AppendWiringChildren(*child, out);
    } else {
      out.push_back(child);
    }
  }
}

// The module units of a multi-module outdoor model, each row repeated by its quantity; empty
// for a single unit.
std::vector<Cls_OutdoorUnit*> ModuleUnits(Cls_OutdoorUnit* model) {
  // Rows (A x2, B x1) give [A, A, B]; a null model or one without module rows gives an empty list,
  // which DrawSystem treats as a single unit.
  std::vector<Cls_OutdoorUnit*> units;
  if (!model) return units;
  for (Cls_OMCombination* row : model->GetModules()) {
    for (int i = 0; i < row->Quantity(); ++i) units.push_back(row->Module());
  }
  return units;
}

// True only when the model is an outdoor unit reporting several modules; the layout then leaves 54
// units left of the system for the module links, which reach x - 46.
bool HasModuleRows(Cls_QsOutPlacement& system) {
  auto* model = dynamic_cast<Cls_OutdoorUnit*>(system.GetModel());
  return model && model->IsMultiModule();
}

// Depth first, with row shared by reference. The first child takes its parent's row and each later
// child goes one step below the last row used, descendants included. Example: a parent at y=16
// with children A (with one child) and B. A is at 16, A's child is also at 16 two columns right,
// and B is at 70. maxX and maxY grow to the furthest position placed.
void PlaceBelow(Cls_QsDevicePlacement& parent, int columnWidth, int& row, int& maxX, int& maxY) {
  const std::vector<Cls_QsDevicePlacement*> children = WiringChildren(parent);
  if (children.empty()) return;
  // Starting one step above the parent makes the loop's first increment land the first child on
  // the parent's row; a childless placement leaves row unchanged.
  row = parent.DiagramY() - kWiringRowStep;
  for (Cls_QsDevicePlacement* child : children) {
    row += kWiringRowStep;
    child->SetDiagramPosition(parent.DiagramX() + columnWidth, row);
    maxX = std::max(maxX, child->DiagramX());
    maxY = std::max(maxY, child->DiagramY());
    if (auto* unit = dynamic_cast<Cls_QsIndPlacement*>(child)) {
      unit->HasOwnRemote(true);
      unit->HasRemoteSensor(true);
    }
    PlaceBelow(*child, columnWidth, row, maxX, maxY);
  }
}

// Null whenever the placement's model is not a Cls_Device, so callers must accept a null model.
Cls_Device* DeviceModel(Cls_QsDevicePlacement& placement) {
  return dynamic_cast<Cls_Device*>(placement.GetModel());
}

std::string PhaseNames(Cls_Device* device) {
  return device ? device->GetPhaseNamesText() : std::string();
}

// The drawing of one diagram: the surface, the pens and what every placement's drawing shares.
class CTWiringPainter {
 public:
  // ymax_ starts at the system's top and only grows as boxes are drawn; the bus is drawn down to
  // it.
  CTWiringPainter(Cls_QsOutPlacement& system, CTVirtualCanvas& canvas, bool labels,
                  const LTDiagramContext& context, int bus)
      : system_(system),
        canvas_(canvas),
        labels_(labels),
        context_(context),
        preferences_(CTPreferences::Current()),
        bus_(bus),
        ymax_(system.DiagramY()) {
    const LTCanvasBrush background = canvas.Brush();
    // A clear brush counts as white, so the background-coloured stroke of the central-controller
    // mark matches what the surface shows.
    background_ = background.style == TBrushStyle::kClear ? kCanvasWhite : background.color;
    t_ = DiagramTextHeight(canvas);
  }

  int Ymax() const { return ymax_; }
  int T() const { return t_; }
  TCanvasColor Background() const { return background_; }

  LTBoxSize Size(Cls_QsDevicePlacement& p) const { return GetBoxSize(p, false, context_.scale); }

  void Transmission() { UsePen(preferences_.wiringF1F2Colour, preferences_.wiringF1F2Pen); }
  void Power() { UsePen(preferences_.wiringACColour, preferences_.wiringACPen); }
  // The colour is remembered because Text and Label write in the colour of the last pen set here,
  // not the canvas's current pen.
  void UsePen(std::uint32_t colour, const LTPen& pen) {
    canvas_.SetPen(CanvasPen(colour, pen));
    penColour_ = colour;
  }

  // The first point only moves the pen; every later point draws a segment from the one before, so
  // a single point draws nothing.
  void Line(std::initializer_list<LTCanvasPoint> points) {
    bool first = true;
    for (const LTCanvasPoint& p : points) {
      if (first) {
        canvas_.MoveTo(p.x, p.y);
      } else {
        canvas_.LineTo(p.x, p.y);
      }
      first = false;
    }
  }

  // A text in the current pen's colour.
  void Text(int x, int y, const std::string& text, bool rightAligned = false, int charset = 204) {
    DiagramText(canvas_, x, y, text, penColour_, rightAligned, charset);
  }
  void PowerText(int x, int y, const std::string& text) {
    DiagramText(canvas_, x, y, text, preferences_.wiringACColour);
  }

  // A terminal label in its own character set, starting at x or ending at it.
  using TLabelReader = std::string (CTWiringLabels::*)(int*);
  // Reads the text and its charset through the given member of the context's labels; without a
  // labels object or with an empty text nothing is written. The charset is switched only for this
  // text and restored afterwards, so later texts keep the canvas's charset. With endingAt the
  // width is measured after the switch, so the label ends exactly at x.
  void Label(TLabelReader reader, int x, int y, bool endingAt = false) {
    if (!context_.labels) return;
    int charset = 0;
    const std::string text = ((*context_.labels).*reader)(&charset);
    if (text.empty()) return;
    const int saved = canvas_.Font().charset;
    LTCanvasFont font = canvas_.Font();
    if (charset != 0) font.charset = charset;
    canvas_.SetFont(font);
    const int at = endingAt ? x - DiagramTextWidth(canvas_, text) : x;
    Text(at, y, text, false, font.charset);
    font = canvas_.Font();
    font.charset = saved;
    canvas_.SetFont(font);
  }
  // Zero without labels; the charset is not requested, so the width is measured in the canvas's
  // current font.
  int LabelWidth(TLabelReader reader) {
    if (!context_.labels) return 0;
    return DiagramTextWidth(canvas_, ((*context_.labels).*reader)(nullptr));
  }

  // Every box goes through here so ymax_ reaches the bottom of the lowest box, which is where the
  // power bus ends.
  void Box(Cls_QsDevicePlacement& p, int x, int y, int w, int h, bool filled = true,
           bool picture = true, bool strip = false) {
    LTBoxContent content = PlacementBoxContent(p, context_);
    content.showName = labels_;
    content.showModel = labels_;
    content.filled = filled;
    content.strip = strip;
    if (!picture) content.picture.reset();
    DrawDiagramBox(canvas_, context_, x, y, w, h, content);
    ymax_ = std::max(ymax_, y + h);
  }

  // Draws the placement, then links its wiring children in a chain. The first child gets a
  // straight line from the parent's right edge along the child's bottom row, which lies on the
  // parent's row. Each later child gets a line from its bottom-left corner: 54 units left, up to
  // 29 below the previous sibling's bottom, then diagonally to that sibling's bottom-left corner.
  // Each child is drawn recursively before the next.
  void DrawWithConnections(Cls_QsDevicePlacement& p) {
    DrawKind(p);
    const std::vector<Cls_QsDevicePlacement*> children = WiringChildren(p);
    const LTBoxSize own = Size(p);
    Cls_QsDevicePlacement* previous = nullptr;
    for (Cls_QsDevicePlacement* child : children) {
      const LTBoxSize size = Size(*child);
      const int cx = child->DiagramX();
      const int cy = child->DiagramY();
      Transmission();
      if (labels_) {
        // Indoor units are labelled with the control terminal, every other child with the control
        // output terminal.
        const TLabelReader reader = dynamic_cast<Cls_QsIndPlacement*>(child)
                                        ? &CTWiringLabels::GetControlLabel
                                        : &CTWiringLabels::GetControlOutLabel;
        // The label ends 2 units left of the child's box, one text height above its bottom edge,
        // so it sits on the line coming in.
        Label(reader, cx - 2, cy + size.height - t_ - 1, true);
      }
      if (!previous) {
        if (labels_) {
          Label(&CTWiringLabels::GetControlInLabel, p.DiagramX() + own.width + 2,
                p.DiagramY() + size.height - t_ - 1);
        }
        Line({{p.DiagramX() + own.width, cy + size.height - 1}, {cx, cy + size.height - 1}});
      } else {
        const LTBoxSize before = Size(*previous);
        Line({{cx, cy + size.height - 1},
              {cx - kWiringRowStep, cy + size.height - 1},
              {cx - kWiringRowStep, previous->DiagramY() + before.height + 29},
              {cx, previous->DiagramY() + before.height - 1}});
      }
      DrawWithConnections(*child);
      previous = child;
    }
  }

 private:
  // Systems and BS boxes are recognised by table id, indoor units by type; anything else is a
  // plain box with no power or remote lines.
  void DrawKind(Cls_QsDevicePlacement& p) {
    if (p.TableId() == Cls_QsOutPlacement::kTableId) {
      DrawSystem(static_cast<Cls_QsOutPlacement&>(p));
    } else if (p.TableId() == Cls_QsBSBPlacement::kTableId) {
      DrawBox(p);
    } else if (auto* unit = dynamic_cast<Cls_QsIndPlacement*>(&p)) {
      DrawIndoor(*unit);
    } else {
      const LTBoxSize size = Size(p);
      Box(p, p.DiagramX(), p.DiagramY(), size.width, size.height);
    }
  }

  // A single unit is one filled box with its picture. A multi-module unit is an empty frame with
  // the module boxes stacked inside it. Those boxes are 76 wide, 8 in from the left, start 40
  // below the top and are 8 apart. Example: module heights 50 and 60 at y=16 give tops 56 and 114.
  void DrawSystem(Cls_QsOutPlacement& s) {
    const LTBoxSize size = Size(s);
    const int x = s.DiagramX();
    const int y = s.DiagramY();
    const int w = size.width;
    const int h = size.height;
    auto* model = dynamic_cast<Cls_OutdoorUnit*>(s.GetModel());
    const std::vector<Cls_OutdoorUnit*> modules = ModuleUnits(model);
    if (modules.empty()) {
      Box(s, x, y, w, h);
    } else {
      Box(s, x, y, w, h, false, false);
    }
    // The module boxes and their tops.
    std::vector<int> tops;
    std::vector<int> heights;
    int top = y + 40;
    for (Cls_OutdoorUnit* module : modules) {
      const int m = OutdoorBoxHeight(module, context_.scale);
      LTBoxContent content;
      content.showName = false;
      content.showModel = labels_;
      if (module) {
        module->GetName(content.modelCharset, content.modelText);
        if (context_.pictures) content.picture = context_.pictures(*module, &s);
      }
      DrawDiagramBox(canvas_, context_, x + 8, top, 76, m, content);
      tops.push_back(top);
      heights.push_back(m);
      top += m + 8;
    }
    // Without a model, no links or supply lines are drawn.
    if (!model) return;
    if (!modules.empty()) {
      const std::vector<Cls_QsDevicePlacement*> children = WiringChildren(s);
      if (!children.empty()) {
        const LTBoxSize first = Size(*children.front());
        Transmission();
        // This short stub carries the first child's transmission line, drawn from the frame's
        // right edge, back to the module column's edge.
        Line({{x + w - 8, y + first.height - 1}, {x + w, y + first.height - 1}});
      }
      UsePen(preferences_.wiringQ1Q2Colour, preferences_.wiringQ1Q2Pen);
      for (std::size_t k = 0; k < modules.size(); ++k) {
        const int yk = tops[k];
        const int mk = heights[k];
        if (labels_) {
          Label(&CTWiringLabels::GetOutdoorModulesLabel, x + 8 - 10, yk + mk - t_ - 1, true);
        }
        // Each module after the first is linked to the one above. Because modules are 8 apart, yk
        // - 9 is the previous module's bottom row, so the diagonal ends at its bottom-left corner.
        if (k > 0) {
          Line({{x + 8, yk + mk - 1}, {x - 46, yk + mk - 1}, {x - 46, yk + 21}, {x + 8, yk - 9}});
        }
      }
      Power();
      for (std::size_t k = 0; k < modules.size(); ++k) {
        const int yk = tops[k];
        const int mk = heights[k];
        // The supply line reaches past the module's current, which ends at the line's end and
        // never runs back into the box.
        const std::string current =
            labels_ && modules[k] ? CurrentText(modules[k]->GetMCA(), modules[k]) : std::string();
        // Example: with a current text 70 wide, the line ends at x + w + 74 instead of the minimum
        // x + w + 54.
        const int end = std::max(x + w + 54, x + w + 2 + DiagramTextWidth(canvas_, current) + 2);
        Line({{x + w - 8, yk + mk - 1}, {end, yk + mk - 1}});
        if (labels_ && modules[k]) {
          PowerText(x + w + 2, yk + mk - t_ - 1, PhaseNames(modules[k]));
          WriteCurrentText(canvas_, modules[k]->GetMCA(), modules[k], end, yk + mk + 1, true);
        }
      }
      return;
    }
    // The phases, then the current after a gap of half a text height; the supply line reaches
    // to the end of both.
    int end = x + w + 38;
    if (labels_) {
      const std::string phases = PhaseNames(model);
      const std::string current = CurrentText(model->GetMCA(), model);
      PowerText(x + 2, y + h + 20 - t_, phases);
      // The gap is only needed when both texts are present. Example: t_=14, phases 40 wide and
      // current 60 wide give after = x + 49 and end = max(x + w + 38, x + 111).
      const int gap = phases.empty() || current.empty() ? 0 : t_ / 2;
      const int after = x + 2 + DiagramTextWidth(canvas_, phases) + gap;
      end = std::max(end, after + DiagramTextWidth(canvas_, current) + 2);
      WriteCurrentText(canvas_, model->GetMCA(), model, end, y + h + 20 - t_, true);
    }
    Power();
    Line({{x, y + h}, {x, y + h + 20}, {end, y + h + 20}});
  }

  // A BS box's supply leaves its top-right corner, rises 8 and runs right to the bus.
  void DrawBox(Cls_QsDevicePlacement& p) {
    const LTBoxSize size = Size(p);
    const int x = p.DiagramX();
    const int y = p.DiagramY();
    Box(p, x, y, size.width, size.height);
    if (labels_) PowerText(x + size.width + 2, y - 6, PhaseNames(DeviceModel(p)));
    Power();
    Line({{x + size.width - 1, y}, {x + size.width - 1, y - 8}, {bus_, y - 8}});
  }

  // A small filled box beside an indoor unit (its remote controller or sensor) with a name.
  void SideBox(int left, int top, const std::string& name, int charset) {
    // The pen and brush are replaced here, so callers set the line's pen only after calling this.
    LTCanvasPen pen;
    pen.color = preferences_.shapeDrawColour;
    canvas_.SetPen(pen);
    LTCanvasBrush brush;
    brush.color = preferences_.shapeFillColour;
    canvas_.SetBrush(brush);
    canvas_.Rectangle(left, top, left + 60, top + 15);
    if (labels_ && !name.empty()) {
      const int tw = DiagramTextWidth(canvas_, name);
      // The name is centred horizontally in the 60-wide box, and vertically with (16 - t_) / 2.
      DiagramText(canvas_, left + (60 - tw) / 2, top + (16 - t_) / 2, name,
                  preferences_.shapeDrawColour, false, charset);
    }
  }

  void RemotePen(Cls_QsIndPlacement& unit, Cls_DeviceOption& remote) {
    if (unit.IsWirelessRemote(remote)) {
      UsePen(preferences_.wirelessRemoteColour, preferences_.wirelessRemotePen);
    } else {
      UsePen(preferences_.wiredRemoteColour, preferences_.wiredRemotePen);
    }
  }

  // The supply line runs from the box's bottom row to the bus. A unit with its own remote gets a
  // side box linked at y + 8. A unit sharing the next or previous unit's remote gets a line to x +
  // w + 30, then a vertical run to that unit's row. A remote sensor gets a second side box, linked
  // at y + 26.
  void DrawIndoor(Cls_QsIndPlacement& unit) {
    const LTBoxSize size = Size(unit);
    const int x = unit.DiagramX();
    const int y = unit.DiagramY();
    const int w = size.width;
    const int h = size.height;
    Box(unit, x, y, w, h, true, true, !JunctionBoxOptionName(unit).empty());
    Cls_Device* model = DeviceModel(unit);
    if (model && labels_) PowerText(x + w + 2, y + h - t_ - 1, PhaseNames(model));
    Power();
    Line({{x + w, y + h - 1}, {bus_, y + h - 1}});

    Cls_DeviceOption* remote = unit.HasOwnRemote(false) ? unit.RemoteOption() : nullptr;
    if (remote) {
      std::string name;
      int charset = 0;
      remote->GetName(charset, name);
      SideBox(x + w + 60, y, name, charset);
      // The remote pen is set after SideBox, which leaves the shape pen on the canvas.
      RemotePen(unit, *remote);
      if (labels_ && !unit.IsWirelessRemote(*remote)) {
        Label(&CTWiringLabels::GetRemoteControllerLabel, x + w + 2, y + 8 - t_);
      }
      Line({{x + w, y + 8}, {x + w + 60, y + 8}});
    } else {
      Cls_QsIndPlacement* head = nullptr;
      if (unit.GetRemoteType() == Cls_QsIndPlacement::kRemoteOfNextUnit) {
        head = system_.GetNextRemoteUnit(unit);
      } else if (unit.GetRemoteType() == Cls_QsIndPlacement::kRemoteOfPreviousUnit) {
        head = system_.GetPreviousRemoteUnit(unit);
      }
      Cls_DeviceOption* headRemote = head ? head->RemoteOption() : nullptr;
      if (head && headRemote) {
        RemotePen(*head, *headRemote);
        if (labels_ && !head->IsWirelessRemote(*headRemote)) {
          Label(&CTWiringLabels::GetRemoteControllerLabel, x + w + 2, y + 7 - t_);
        }
        Line({{x + w, y + 7}, {x + w + 30, y + 7}});
        // The join is first cleared with white, so that it stands out where it crosses lines.
        const LTCanvasPen remotePen = canvas_.Pen();
        LTCanvasPen white;
        white.color = kCanvasWhite;
        white.width = remotePen.width;
        canvas_.SetPen(white);
        Line({{x + w + 30, y + 7}, {x + w + 30, head->DiagramY() + 7}});
        canvas_.SetPen(remotePen);
        Line({{x + w + 30, y + 7}, {x + w + 30, head->DiagramY() + 7}});
      }
    }

    Cls_DeviceOption* sensor = unit.HasRemoteSensor(false) ? unit.RemoteSensorOption() : nullptr;
    if (sensor) {
      std::string name;
      int charset = 0;
      sensor->GetName(charset, name);
      SideBox(x + w + 60, y + 18, name, charset);
      UsePen(preferences_.remoteSensorColour, preferences_.remoteSensorPen);
      if (labels_) Label(&CTWiringLabels::GetRemoteControllerLabel, x + w + 2, y + 26 - t_);
      Line({{x + w, y + 26}, {x + w + 60, y + 26}});
    }
  }

  Cls_QsOutPlacement& system_;
  CTVirtualCanvas& canvas_;
  bool labels_;
  const LTDiagramContext& context_;
  const CTPreferences& preferences_;
  int bus_;
  int ymax_;
  int t_ = 0;
  TCanvasColor background_ = kCanvasWhite;
  std::uint32_t penColour_ = 0;
};

// The first placement below, depth first, that is an indoor unit taking part in the model
// choice or a BS box.
Cls_QsDevicePlacement* FirstPoweredBelow(Cls_QsDevicePlacement& placement) {
  for (Cls_QsDevicePlacement* child : placement.Children()) {
    if (child->TableId() == Cls_QsBSBPlacement::kTableId) return child;
    if (auto* unit = dynamic_cast<Cls_QsIndPlacement*>(child)) {
      if (unit->TakesPartInModelChoice()) return unit;
    }
    if (Cls_QsDevicePlacement* found = FirstPoweredBelow(*child)) return found;
  }
  return nullptr;
}

// Adds the MCA of every descendant whose model is a Cls_Device, at any depth, headers included;
// the placement's own model is not counted.
double SumOfAmpsBelow(Cls_QsDevicePlacement& placement) {
  double sum = 0;
  for (Cls_QsDevicePlacement* child : placement.Children()) {
    if (Cls_Device* model = DeviceModel(*child)) sum += model->GetMCA();
    sum += SumOfAmpsBelow(*child);
  }
  return sum;
}

// Headers never match, since they draw no box. The test includes the right and bottom edges, and a
// parent is tested before its children. With descend false only the placement itself is tested.
Cls_QsDevicePlacement* FindAt(Cls_QsDevicePlacement& placement, int x, int y,
                              const LTDiagramContext& context, bool descend) {
  if (!IsWiringHeader(&placement)) {
    const LTBoxSize size = GetBoxSize(placement, false, context.scale);
    if (x >= placement.DiagramX() && x <= placement.DiagramX() + size.width &&
        y >= placement.DiagramY() && y <= placement.DiagramY() + size.height) {
      return &placement;
    }
  }
  if (!descend) return nullptr;
  for (Cls_QsDevicePlacement* child : placement.Children()) {
    if (Cls_QsDevicePlacement* found = FindAt(*child, x, y, context, true)) return found;
  }
  return nullptr;
}

// The room right of the power bus: 40, or more for the current of everything below the system,
// written from a quarter text height right of the bus, measured in the diagrams' font.
int WiringBusRoom(Cls_QsOutPlacement& system) {
  int room = 40;
  if (Cls_QsDevicePlacement* first = FirstPoweredBelow(system)) {
    const LTCanvasFont font;
    const CTBuiltinTextMetrics metrics;
    const std::string current = CurrentText(SumOfAmpsBelow(system), DeviceModel(*first));
    const int t = metrics.TextHeight(font, "A");
    room = std::max(room, t / 4 + metrics.TextWidth(font, current) + t / 2);
  }
  return room;
}

}  // namespace

// The line is drawn only when the project refers to a basic controller record, that is, when its
// record id is not 0.
bool HasCentralControllerLine(Cls_QsProject& project) {
  return project.GetBasicControllerRef().recordId != 0;
}

std::vector<Cls_QsDevicePlacement*> WiringChildren(const Cls_QsDevicePlacement& placement) {
  std::vector<Cls_QsDevicePlacement*> children;
  AppendWiringChildren(placement, children);
  return children;
}

// Without a model, only the system is positioned, at (10,16), and the size is just that point. The
// extra 54 on the left makes room for the central-controller and module links. Doubling y to 32
// leaves room above for the note. The width is the furthest column plus one column and the bus
// room; the height is the lowest row or the system's bottom, plus 54.
LTDiagramSize LayoutWiringDiagram(Cls_QsOutPlacement& system, bool centralController,
                                  const LTDiagramContext& context) {
  const int columnWidth = PrepareDiagramColumns(system);
  int x = 10;
  int y = 16;
  if (!system.GetModel()) {
    system.SetDiagramPosition(x, y);
    return {10, 16};
  }
  if (centralController || HasModuleRows(system)) x += 54;
  if (centralController) y *= 2;
  system.SetDiagramPosition(x, y);
  int maxX = x;
  int maxY = y;
  int row = y;
  PlaceBelow(system, columnWidth, row, maxX, maxY);
  const LTBoxSize size = GetBoxSize(system, false, context.scale);
  return {maxX + columnWidth + WiringBusRoom(system), std::max(maxY, y + size.height) + 54};
}

void DrawWiringDiagram(Cls_QsOutPlacement& system, CTVirtualCanvas& canvas, bool centralController,
                       bool labels, const LTDiagramContext& context, const LTDiagramSize& size) {
  // Subtracting the same room the layout added puts the bus one column right of the furthest
  // placement.
  const int bus = size.width - WiringBusRoom(system);
  CTWiringPainter painter(system, canvas, labels, context, bus);
  painter.DrawWithConnections(system);
  // Without a model, only the system box is drawn: no bus, no total current.
  if (!system.GetModel()) return;
  const int sx = system.DiagramX();
  const int sy = system.DiagramY();
  const int t = painter.T();
  if (labels) {
    if (Cls_QsDevicePlacement* first = FirstPoweredBelow(system)) {
      // The total current of everything below is written a quarter text height right of the bus,
      // just above the row of the first powered placement.
      WriteCurrentText(canvas, SumOfAmpsBelow(system), DeviceModel(*first), bus + t / 4,
                       first->DiagramY() - 7, false);
    }
  }
  painter.Power();
  // The bus is a horizontal run at sy - 8 to the right edge, joined by a vertical run down to the
  // bottom of the lowest box drawn.
  painter.Line({{bus, sy - 8}, {size.width, sy - 8}});
  painter.Line({{bus, sy - 8}, {bus, painter.Ymax()}});
  if (!centralController) return;
  painter.Transmission();
  if (labels) {
    painter.Label(&CTWiringLabels::GetControlOutLabel, sx - 2, sy - t + 41, true);
    // The note is written in the labels' font: smaller, it would print below the smallest text
    // size of the report.
    int charset = 0;
    std::string note;
    TBaseMsg::GetText(kMsgWiringCentralControllerNote, charset, note);
    // A message without a charset is written with 204, the same default Text uses.
    painter.Text(sx - 50, 10, note, false, charset == 0 ? 204 : charset);
  }
  // With modules the line starts at the module column, so it does not cross the frame's empty left
  // margin.
  const int from = HasModuleRows(system) ? sx + 8 : sx;
  // Runs left from the system at y + 41 to 54 left of it, then up to y = 10, just under the note.
  painter.Line({{from, sy + 41}, {sx - 54, sy + 41}, {sx - 54, 10}});
  LTCanvasPen pen = canvas.Pen();
  pen.width = 1;
  canvas.SetPen(pen);
  // Two thin parallel slanted strokes cross the vertical line near its top; a background-coloured
  // stroke between them keeps them apart.
  painter.Line({{sx - 60, t + 15}, {sx - 49, t + 12}});
  painter.Line({{sx - 60, t + 17}, {sx - 49, t + 14}});
  pen.color = painter.Background();
  canvas.SetPen(pen);
  painter.Line({{sx - 60, t + 16}, {sx - 49, t + 13}});
}

Cls_QsDevicePlacement* FindWiringElementAt(Cls_QsOutPlacement& system, int x, int y,
                                           const LTDiagramContext& context) {
  // Without a model, only the system's own box can be hit.
  return FindAt(system, x, y, context, system.GetModel() != nullptr);
}

// The type name and model name are joined by a space, followed by the junction box option in
// parentheses when the placement has one.
std::string WiringElementText(Cls_QsDevicePlacement& placement) {
  int charset = 0;
  std::string type;
  placement.GetTypeName(charset, type);
  std::string model;
  placement.GetModelName(charset, model);
  std::string text = type + " " + model;
  const std::string option = JunctionBoxOptionName(placement);
  if (!option.empty()) text += " (" + option + ")";
  return text;
}
