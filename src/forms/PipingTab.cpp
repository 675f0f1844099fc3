/*
 * Drives the piping tab of the selected system: its diagram, zoom, mouse actions and summary. Fill
 * takes the systems eligible for the tab and selects the one the tree's selection belongs to, else
 * the first; SelectSystem rebuilds the diagram and, for a locked system, runs the manual-piping
 * check. Paint, DiagramSize and ElementAt lay the diagram out for the current orientation first,
 * then map between layout and screen through Scale(). Each edit (branch move, layout reset, length
 * entry, rename) runs inside a CTCommand that is cancelled when nothing is written and finished
 * otherwise. The clock and the length dialog can be passed in; empty ones fall back to the steady
 * clock and AskBranchLength.
 */
#include "forms/PipingTab.h"
#include "design/piping/SystemPiping.h"
#include "design/selection/SystemSelection.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <iterator>

#include "app/QRNSolvoMain.h"
#include "catalogue/OutdoorUnits.h"
#include "commands/Command.h"
#include "design/model/CircuitCharge.h"
#include "design/model/QsOutPlacement.h"
#include "design/model/QsPipingNodes.h"
#include "design/model/TabReadiness.h"
#include "design/piping/RefrigerantCharge.h"
#include "documents/VirtualCanvas.h"
#include "forms/BranchLengthDialog.h"
#include "i18n/MessageCatalog.h"
#include "i18n/MessageNumbers.h"
#include "i18n/MessageUi.h"
#include "i18n/ProgramTexts.h"
#include "i18n/Units.h"

namespace {

// The diagram's font at full size and the smallest font the tab writes, in pixels.
constexpr int kPipingFont = 9;
constexpr int kPipingSmallestFont = 6;
// Mouse-downs closer together than this count as one.
constexpr std::int64_t kPipingPointInterval = 500;

// Milliseconds since the steady clock's epoch; only differences between two readings mean
// anything.
std::int64_t PipingSteadyMilliseconds() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// The system a placement belongs to (itself when it is one); null when none.
Cls_QsOutPlacement* PipingSystemOf(Cls_QsDevicePlacement* placement) {
  // The placement's top ancestor is cast to a system, so a node whose top is not a system gives
  // null.
  return placement ? dynamic_cast<Cls_QsOutPlacement*>(placement->GetTopAncestor()) : nullptr;
}

}  // namespace

// Every text the input request offers for validation is set into the dialog and accepted through
// it. The result tells whether the request ended with OK.
bool AskBranchLength(Cls_QsPipingNode& node, double largestActualLength) {
  CTBranchLengthDialog dialog(node, largestActualLength);
  LTInputRequest request;
  request.title = CTBranchLengthDialog::WindowCaption();
  // The prompt reads as the pipe's text, ". ", the length caption and the unit name in brackets.
  request.prompt = dialog.PipeText() + ". " + CTBranchLengthDialog::LengthCaption() + " (" +
                   dialog.UnitName() + ")";
  request.defaultText = dialog.Text();
  request.validate = [&dialog](const std::string& text) {
    dialog.SetText(text);
    return dialog.Accept();
  };
  return CurrentMessageUi().InputText(request).ok;
}

std::string CTPipingTab::CannotMoveText() {
  return UiText(TTextId::kPipingTabCannotMove);
}

CTPipingTab::CTPipingTab(CTQRNSolvoMainImpl& core, TClock clock, TPipingLengthDialog lengthDialog)
    : core_(core), clock_(std::move(clock)), lengthDialog_(std::move(lengthDialog)) {
  // An empty clock falls back to the steady clock, so the double-click interval is measured in
  // real milliseconds.
  if (!clock_) clock_ = PipingSteadyMilliseconds;
  if (!lengthDialog_) {
    // The default dialog works out the largest allowed length from the current outdoor units each
    // time it opens, not once here.
    lengthDialog_ = [this](Cls_QsPipingNode& node) {
      return AskBranchLength(node, LargestActualLength());
    };
  }
}

// The largest MaxActualLength over the non-null outdoor units; 0 when there is none.
double CTPipingTab::LargestActualLength() const {
  double largest = 0;
  for (Cls_OutdoorUnit* unit : core_.OutdoorUnits()) {
    if (unit) largest = std::max(largest, unit->MaxActualLength());
  }
  return largest;
}

void CTPipingTab::Fill(Cls_QsDevicePlacement* treeSelection) {
  systems_ = SystemsForTab(core_.Project(), TQsTab::kPiping);
  Cls_QsOutPlacement* wanted = PipingSystemOf(treeSelection);
  // The first eligible system is the fallback. The tree's system replaces it only when it is among
  // the eligible ones; a selection outside any system keeps the fallback.
  Cls_QsOutPlacement* chosen = systems_.empty() ? nullptr : systems_.front();
  for (Cls_QsOutPlacement* system : systems_) {
    if (system == wanted) chosen = system;
  }
  SelectSystem(chosen);
  selectedText_.clear();
  selectedCharset_ = 0;
}

std::vector<std::string> CTPipingTab::SystemNames() const {
  std::vector<std::string> names;
  for (Cls_QsOutPlacement* system : systems_) {
    int charset = 0;
    std::string name;
    system->GetName(charset, name);
    names.push_back(name);
  }
  return names;
}

void CTPipingTab::SelectSystem(Cls_QsOutPlacement* system) {
  selected_ = system;
  selectedText_.clear();
  selectedCharset_ = 0;
  errors_.Clear();
  errorsVisible_ = false;
  resetVisible_ = false;
  // The old diagram is dropped first, so without a system nothing stale stays to paint or
  // hit-test.
  diagram_.reset();
  if (system) {
    diagram_ = std::make_unique<CTPipingDiagram>(*system, OutdoorBoxScaleOf(core_.OutdoorUnits()));
    // A reset is offered only while the layout is automatic. A locked system is checked at once,
    // and its errors show only when the check fails.
    resetVisible_ = !system->GetLocked();
    if (system->GetLocked()) errorsVisible_ = !CheckManualPiping(*system, &errors_);
  }
  Repaint();
}

LTDiagramSize CTPipingTab::Paint(CTCanvasBackend& backend) {
  if (!diagram_) return {};
  LTCanvasFont font = backend.Font();
  font.height = FontHeight();
  backend.SetFont(font);
  CTVirtualCanvas canvas(backend);
  canvas.SetScale(Scale(), Scale());
  LTPipingDrawFlags flags;
  flags.onScreen = true;
  flags.vertical = vertical_;
  flags.labels = ShowsLabels();
  flags.fullDetail = ShowsLabels();
  // Paint relies on diagram_ existing only while selected_ is set, as SelectSystem makes it.
  // Manual lengths are drawn only on a locked system, and only at zooms large enough for labels.
  flags.manualLengths = ShowsLabels() && selected_->GetLocked();
  const LTDiagramSize size = diagram_->Layout(vertical_);
  diagram_->Draw(canvas, flags);
  // The layout size is scaled and rounded to pixels: 400 x 250 at a scale of 1.5 gives 600 x 375.
  return {static_cast<int>(std::lround(Scale() * size.width)),
          static_cast<int>(std::lround(Scale() * size.height))};
}

void CTPipingTab::SetZoom(double scale) {
  // Any scale is held to the first and last zoom step.
  zoom_ = std::clamp(scale, kZoomSteps[0], kZoomSteps[std::size(kZoomSteps) - 1]);
  Repaint();
}

void CTPipingTab::ZoomIn() {
  for (const double step : kZoomSteps) {
    // The 1e-9 tolerance lets a zoom equal to a step move on to the next step up; at the top step
    // nothing changes.
    if (step > zoom_ + 1e-9) return SetZoom(step);
  }
}

void CTPipingTab::ZoomOut() {
  for (auto it = std::rbegin(kZoomSteps); it != std::rend(kZoomSteps); ++it) {
    // The mirror of ZoomIn: the nearest step below the zoom; at the bottom step nothing changes.
    if (*it < zoom_ - 1e-9) return SetZoom(*it);
  }
}

void CTPipingTab::Fit(int viewWidth, int viewHeight) {
  // With no diagram, fitting just returns to zoom 1.
  if (!diagram_) return SetZoom(1);
  const LTDiagramSize size = diagram_->Layout(vertical_);
  // Starting from 1 means Fit only shrinks: 800 x 400 in a 600 x 600 view gives min(1, 0.75, 1.5)
  // = 0.75, which SetZoom still clamps to the steps.
  double scale = 1;
  if (size.width > 0 && viewWidth > 0) scale = std::min(scale, double(viewWidth) / size.width);
  if (size.height > 0 && viewHeight > 0) {
    scale = std::min(scale, double(viewHeight) / size.height);
  }
  SetZoom(scale);
}

int CTPipingTab::FontHeight() const {
  // The pixel size is floor(9 * zoom) but never below 6, returned negated: zoom 1.5 gives -13,
  // zoom 0.5 gives floor(4.5) = 4, raised to 6, so -6.
  return -std::max(kPipingSmallestFont, static_cast<int>(std::floor(kPipingFont * zoom_ + 1e-9)));
}

bool CTPipingTab::ShowsLabels() const {
  // Labels show only when the unscaled size reaches 6 pixels, from zoom 2/3 up: zoom 0.5 gives 4
  // and hides them.
  return std::floor(kPipingFont * zoom_ + 1e-9) >= kPipingSmallestFont;
}

std::string CTPipingTab::SummaryText() const {
  if (!selected_) return {};
  // Both need every pipe's length: an estimated system has none (as the report's outdoor table
  // says of its additional charge).
  const std::string& notSet = UiText(TTextId::kNotSet);
  std::string length = notSet;
  std::string charge = notSet;
  // A locked system sums its branch lengths and computes the real charge. An unlocked one shows
  // only an estimate known to the circuit; otherwise both values stay "not set".
  if (selected_->GetLocked()) {
    const std::vector<Cls_QsPipingNode*> nodes = GetPipingNodes(*selected_);
    double metres = 0;
    for (Cls_QsPipingNode* node : nodes) metres += node->GetBranchLength();
    length =
        CTUnitData::FormatValue(U_Length, 0, metres) + " " + CTUnitData::CurrentUnitName(U_Length);
    charge = CTUnitData::FormatValue(U_Mass, 0, GetAdditionalCharge(*selected_, nodes)) + " " +
             CTUnitData::CurrentUnitName(U_Mass);
  } else if (const LTCircuitCharge& circuit = selected_->CircuitCharge();
             circuit.estimated && circuit.known) {
    // The estimate the room check uses, said to be one.
    charge = UiText(TTextId::kPipingTabChargeEstimate,
                    {CTUnitData::FormatValue(U_Mass, 0, circuit.additional) + " " +
                     CTUnitData::CurrentUnitName(U_Mass)});
  }
  return UiText(TTextId::kPipingTabSummary, {length, charge});
}

LTDiagramSize CTPipingTab::DiagramSize() {
  if (!diagram_) return {};
  const LTDiagramSize size = diagram_->Layout(vertical_);
  return {static_cast<int>(std::lround(Scale() * size.width)),
          static_cast<int>(std::lround(Scale() * size.height))};
}

Cls_QsPipingNode* CTPipingTab::ElementAt(int mouseX, int mouseY) {
  if (!diagram_) return nullptr;
  diagram_->Layout(vertical_);
  const double scale = Scale();
  // Layout runs first so the hit test sees the current orientation; screen coordinates are divided
  // by the scale into layout coordinates.
  return diagram_->HitTest(std::lround(mouseX / scale), std::lround(mouseY / scale));
}

void CTPipingTab::ShowDescription(Cls_QsPipingNode* node) {
  selectedText_.clear();
  selectedCharset_ = 0;
  if (node) node->GetDisplayText(selectedCharset_, selectedText_);
}

bool CTPipingTab::PointAt(int mouseX, int mouseY) {
  const std::int64_t now = clock_();
  // The first point is always taken; a later one within 500 ms of the last one taken is ignored
  // and returns false.
  if (pointedBefore_ && now - lastPointed_ < kPipingPointInterval) return false;
  pointedBefore_ = true;
  lastPointed_ = now;
  ShowDescription(ElementAt(mouseX, mouseY));
  return true;
}

LTPipingMenu CTPipingTab::ContextMenu(int mouseX, int mouseY) {
  LTPipingMenu menu;
  Cls_QsPipingNode* node = ElementAt(mouseX, mouseY);
  if (!node) return menu;
  // The description may stay unchanged when the interval refuses the point, but the menu still
  // opens on the node.
  PointAt(mouseX, mouseY);
  menu.open = true;
  menu.element = node;
  // Devices and headers carry names of their own (a header is named in the check and the design).
  menu.rename = node->IsDevice() || node->IsHeader();
  // Lengths can be entered only on a locked system, and never on the root.
  menu.enterLength = selected_->GetLocked() && !node->IsRoot();
  return menu;
}

void CTPipingTab::DoubleClick(int mouseX, int mouseY) {
  Cls_QsPipingNode* node = ElementAt(mouseX, mouseY);
  if (!node) return;
  ShowDescription(node);
  // On a locked system a double click only enters a length (not for the root); branches are never
  // moved.
  if (selected_->GetLocked()) {
    if (!node->IsRoot()) EnterLength(*node);
    return;
  }
  // Branches are moved only in the vertical orientation, and joints are never moved.
  if (!vertical_ || node->IsJoint()) return;
  bool changed = false;
  {
    // A move that changes nothing (the branch stands where it would go) leaves no step.
    CTCommand command(core_, EditName(TTextId::kActionEditPiping));
    // A refused move writes no step, and the cannot-move text takes the place of the description.
    if (!MoveBranchTowardsOutdoor(*selected_, node, changed)) {
      command.Cancel();
      selectedText_ = CannotMoveText();
      selectedCharset_ = 0;
      return;
    }
    command.Finish();
  }
  Repaint();
  ShowDescription(node);
}

void CTPipingTab::ResetLayout() {
  if (!selected_) return;
  // Any answer but Yes leaves the layout as it is.
  if (TBaseMsg::Ask(kMsgPipingResetQuestion, kBtnYes | kBtnNo) != kAnsYes) return;
  {
    CTCommand command(core_, EditName(TTextId::kActionResetPiping));
    ResetPipingLayout(*selected_);
    command.Finish();
  }
  // Selecting the same system again rebuilds the diagram from the reset layout and clears the
  // description and errors.
  SelectSystem(selected_);
}

void CTPipingTab::EnterLength(Cls_QsPipingNode& node) {
  if (!selected_) return;
  CTCommand command(core_, EditName(TTextId::kActionEnterLength));
  // OK on the length as it was writes nothing new: no step.
  if (!lengthDialog_(node)) {
    command.Cancel();
    return;
  }
  errors_.Clear();
  // After an accepted length the whole system is checked against the outdoor units, and the error
  // list shows whenever it holds anything.
  CheckSystem(*selected_, core_.OutdoorUnits(), &errors_);
  errorsVisible_ = !errors_.Empty();
  command.Finish();
  Repaint();
}

void CTPipingTab::RenameElement(Cls_QsPipingNode& node) {
  // Only devices and headers can be renamed; any other node returns before a command is opened.
  Cls_QsDevicePlacement* placement =
      node.IsDevice() || node.IsHeader() ? node.GetPlacement() : nullptr;
  if (!placement) return;
  CTCommand command(core_, EditName(TTextId::kActionRename, placement));
  // A rename that is refused or left unchanged cancels the command, so no step is written.
  if (!RenameDiagramDevice(*placement)) {
    command.Cancel();
    return;
  }
  // The names stand in the systems' error texts.
  command.Finish();
  // The combo box's items are the systems' names, so a renamed system is retitled with them.
  Repaint();
}
