/*
 * Keeps the wiring tab's state in an LTWiringTab and drives it through free functions.
 * FillWiringTab lists the systems and picks one. The paint and size functions lay out the chosen
 * system. Pointing at the diagram, or opening the context menu, records the element under the
 * cursor. The rename, options and remote-controller actions then work on the element
 * WiringContextMenu stored in menuElement, each inside a CTCommand, so the menu must be opened
 * before any of them can act.
 */
#include "forms/WiringTab.h"
#include "design/selection/SystemSelection.h"

#include "app/QRNSolvoMain.h"
#include "commands/Command.h"
#include "design/model/QsIndPlacement.h"
#include "design/model/QsIndVariantPlacements.h"
#include "design/model/QsOutPlacement.h"
#include "design/model/TabReadiness.h"
#include "documents/VirtualCanvas.h"
#include "i18n/MessageCatalog.h"

namespace {

// Only indoor, HXB415 and AXD placements, matched by their table id, offer the remote-controller
// menu items; a null placement offers none.
bool HasRemoteChoice(const Cls_QsDevicePlacement* p) {
  if (!p) return false;
  const int table = p->TableId();
  return table == Cls_QsIndPlacement::kTableId || table == Cls_QsHXB415Placement::kTableId ||
         table == Cls_QsAXDPlacement::kTableId;
}

// The character set that GetName reports is dropped; only the text goes into the system list.
std::string WiringNameOf(const Cls_QsDevicePlacement& placement) {
  int charset = 0;
  std::string name;
  placement.GetName(charset, name);
  return name;
}

}  // namespace

// Any index outside the list, including -1, yields no system, so a stale index after the list
// shrinks reads as none rather than out of bounds.
Cls_QsOutPlacement* LTWiringTab::System() const {
  if (selected < 0 || static_cast<std::size_t>(selected) >= systems.size()) return nullptr;
  return systems[static_cast<std::size_t>(selected)];
}

Cls_QsOutPlacement* FillWiringTab(CTQRNSolvoMainImpl& core, LTWiringTab& tab,
                                  Cls_QsDevicePlacement* treeSelection) {
  tab.systems = SystemsForTab(core.Project(), TQsTab::kWiring);
  tab.names.clear();
  for (Cls_QsOutPlacement* system : tab.systems) tab.names.push_back(WiringNameOf(*system));
  // Defaults to the first system, or -1 for an empty list. A match on the tree selection's top
  // ancestor overrides it, and the last match wins.
  int index = tab.systems.empty() ? -1 : 0;
  if (treeSelection) {
    Cls_QsDevicePlacement* top = treeSelection->GetTopAncestor();
    for (std::size_t i = 0; i < tab.systems.size(); ++i) {
      if (tab.systems[i] == top) index = static_cast<int>(i);
    }
  }
  // Cleared because the element may belong to a system that is no longer listed.
  tab.menuElement = nullptr;
  Cls_QsOutPlacement* chosen = SelectWiringSystem(tab, index);
  tab.selectedText.clear();
  return chosen;
}

Cls_QsOutPlacement* SelectWiringSystem(LTWiringTab& tab, int index) {
  // An out-of-range index becomes -1 rather than being clamped, so the tab then shows no system.
  tab.selected = index >= 0 && static_cast<std::size_t>(index) < tab.systems.size() ? index : -1;
  tab.selectedText.clear();
  return tab.System();
}

LTDiagramSize PaintWiring(CTQRNSolvoMainImpl& core, const LTWiringTab& tab, CTVirtualCanvas& canvas,
                          const LTDiagramContext& context) {
  Cls_QsOutPlacement* system = tab.System();
  if (!system) return {};
  LTCanvasFont font = canvas.Font();
  // Only the height is replaced; the rest of the canvas font is kept.
  font.height = -9;
  canvas.SetFont(font);
  const bool central = HasCentralControllerLine(core.Project());
  // The layout is redone on every paint, so the size returned follows the project's current
  // central-controller flag.
  const LTDiagramSize size = LayoutWiringDiagram(*system, central, context);
  DrawWiringDiagram(*system, canvas, central, true, context, size);
  return size;
}

LTDiagramSize WiringDiagramSize(CTQRNSolvoMainImpl& core, const LTWiringTab& tab,
                                const LTDiagramContext& context) {
  Cls_QsOutPlacement* system = tab.System();
  if (!system) return {};
  // The same layout as PaintWiring but without drawing, so the paint box can take its size before
  // the first paint.
  return LayoutWiringDiagram(*system, HasCentralControllerLine(core.Project()), context);
}

Cls_QsDevicePlacement* PointAtWiringElement(LTWiringTab& tab, int x, int y,
                                            const LTDiagramContext& context) {
  // Cleared first, so a miss or a missing system leaves the label empty.
  tab.selectedText.clear();
  Cls_QsOutPlacement* system = tab.System();
  if (!system) return nullptr;
  Cls_QsDevicePlacement* found = FindWiringElementAt(*system, x, y, context);
  if (found) tab.selectedText = WiringElementText(*found);
  return found;
}

LTWiringMenu WiringContextMenu(LTWiringTab& tab, int x, int y, const LTDiagramContext& context) {
  LTWiringMenu menu;
  Cls_QsDevicePlacement* element = PointAtWiringElement(tab, x, y, context);
  // Stored even when null, so a menu opened over empty space makes the later actions return early
  // without doing anything.
  tab.menuElement = element;
  if (!element) return menu;
  menu.shown = true;
  menu.rename = true;
  // Options are offered only for an element that has a model.
  menu.selectOptions = element->GetModel() != nullptr;
  menu.remoteControllers = HasRemoteChoice(element);
  return menu;
}

bool RenameWiringDevice(CTQRNSolvoMainImpl& core, LTWiringTab& tab) {
  if (!tab.menuElement) return false;
  CTCommand command(core, EditName(TTextId::kActionRename, tab.menuElement));
  // The command is cancelled when RenameDiagramDevice reports no change, and finished otherwise.
  if (!RenameDiagramDevice(*tab.menuElement)) {
    command.Cancel();
    return false;
  }
  // The names stand in the systems' error texts.
  command.Finish();
  // If the renamed element is itself one of the listed systems, its entry in names is refreshed so
  // the system choice shows the new name.
  for (std::size_t i = 0; i < tab.systems.size(); ++i) {
    if (tab.systems[i] == tab.menuElement) tab.names[i] = WiringNameOf(*tab.systems[i]);
  }
  return true;
}

bool EditDeviceOptions(CTQRNSolvoMainImpl& core, LTWiringTab& tab, const TOptionDialog& dialog) {
  if (!tab.menuElement) return false;
  CTCommand command(core, EditName(TTextId::kActionChooseOptions, tab.menuElement));
  const bool changed = EditOptions(*tab.menuElement, dialog, false);
  // Any indoor unit is set back to its own remote controller after the dialog, whether or not its
  // options changed.
  if (auto* unit = dynamic_cast<Cls_QsIndPlacement*>(tab.menuElement)) {
    unit->SetRemoteType(Cls_QsIndPlacement::kOwnRemote, true);
  }
  // The command is finished even when nothing changed.
  command.Finish();
  return changed;
}

void ChooseRemoteController(CTQRNSolvoMainImpl& core, LTWiringTab& tab, int value,
                            CTPipingErrorList* errors) {
  auto* unit = dynamic_cast<Cls_QsIndPlacement*>(tab.menuElement);
  if (!unit) return;
  CTCommand command(core, EditName(TTextId::kActionChooseRemote, unit));
  // The unit's SetRemoteType handles the value. The chosen system is then checked again so errors
  // reflects the new choice; with no chosen system the check is skipped.
  unit->SetRemoteType(value, false);
  if (Cls_QsOutPlacement* system = tab.System()) CheckSystem(*system, core.OutdoorUnits(), errors);
  command.Finish();
}
