/*
 * Carries out the central control tab's commands on the state held in LTCentralTab. Each command
 * reads its choice from the tab's lists, makes its change to the project or to one system inside a
 * CTCommand, posts the changed records and then calls FillCentralTab, so the lists show the stored
 * state again. The commands that act on the selected system select that same system object again
 * after the refill, because the refill rebuilds the lists. PaintCentral sets the font, lays out
 * the diagram from the project and draws it.
 */
#include "forms/CentralTab.h"

#include <algorithm>

#include "app/QRNSolvoMain.h"
#include "catalogue/Devices.h"
#include "commands/Command.h"
#include "design/model/QsOutPlacement.h"
#include "design/model/QsProject.h"
#include "diagrams/CentralDiagram.h"
#include "documents/VirtualCanvas.h"
#include "i18n/MessageCatalog.h"
#include "i18n/MessageNumbers.h"
#include "i18n/NaturalOrder.h"

void ChooseManagementSystem(CTQRNSolvoMainImpl& core, LTCentralTab& tab, int index) {
  // The lists may still be empty before the tab was first filled. Filling them first lets the
  // index be checked against real items.
  if (tab.management.empty()) FillCentralTab(core.DesignContext(), tab);
  // Any index that is not a valid position falls back to item 0. With three items, an index of 3
  // or -1 selects item 0.
  const std::size_t i = index > 0 && static_cast<std::size_t>(index) < tab.management.size()
                            ? static_cast<std::size_t>(index)
                            : 0;
  {
    // The braces close the command around the change and its Post alone. The refill afterwards
    // only reads the project.
    CTCommand command(core, EditName(TTextId::kActionChooseManagement));
    core.Project().SetIntelligentController(tab.management[i].choice);
    core.Project().Post();
    command.Finish(false);
  }
  FillCentralTab(core.DesignContext(), tab);
}

void ChooseBasicController(CTQRNSolvoMainImpl& core, LTCentralTab& tab, int index) {
  if (tab.central.empty()) FillCentralTab(core.DesignContext(), tab);
  const std::size_t i = index > 0 && static_cast<std::size_t>(index) < tab.central.size()
                            ? static_cast<std::size_t>(index)
                            : 0;
  Cls_CentralController* choice = tab.central[i].choice;
  Cls_QsProject& project = core.Project();
  {
    CTCommand command(core, EditName(TTextId::kActionChooseCentral));
    project.SetBasicController(choice);
    // The sub-components flag is taken from the chosen controller, so it always matches the basic
    // controller just stored.
    project.SetUseBasicControllerSubComponents(ControllerHasSubComponents(choice));
    project.Post();
    command.Finish(false);
  }
  FillCentralTab(core.DesignContext(), tab);
}

bool MoveSystem(CTQRNSolvoMainImpl& core, LTCentralTab& tab, bool up) {
  Cls_QsOutPlacement* moved = tab.SelectedSystem();
  if (!moved) return false;
  // For example, with systems A, B and C, B selected and up set, other is 0. A and B swap, and the
  // loop below gives B number 0, A number 1 and C number 2.
  const int other = tab.systemIndex + (up ? -1 : 1);
  // Moving the first system up or the last one down returns false before any command is opened.
  if (other < 0 || other >= static_cast<int>(tab.systems.size())) return false;
  std::swap(tab.systems[static_cast<std::size_t>(tab.systemIndex)],
            tab.systems[static_cast<std::size_t>(other)]);
  {
    CTCommand command(core, EditName(TTextId::kActionMoveSystem));
    // Every system is renumbered to its list position, not just the two that swapped. This way the
    // stored order equals the list order even if the old numbers had gaps.
    for (std::size_t i = 0; i < tab.systems.size(); ++i) {
      tab.systems[i]->SetCcSeqNr(static_cast<int>(i));
      tab.systems[i]->Post();
    }
    command.Finish(false);
  }
  FillCentralTab(core.DesignContext(), tab);
  // The moved pointer is kept because the refill rebuilds the systems list. The selection is found
  // again by object, not by index.
  SelectCentralSystem(tab, moved);
  return true;
}

void ToggleControllerBreak(CTQRNSolvoMainImpl& core, LTCentralTab& tab) {
  Cls_QsOutPlacement* system = tab.SelectedSystem();
  if (!system) return;
  {
    CTCommand command(core, EditName(TTextId::kActionChangeControlLine));
    system->SetNeedsOwnCentralGroup(!system->NeedsOwnCentralGroup());
    system->Post();
    command.Finish(false);
  }
  FillCentralTab(core.DesignContext(), tab);
  SelectCentralSystem(tab, system);
}

bool ChooseSystemController(CTQRNSolvoMainImpl& core, LTCentralTab& tab) {
  Cls_QsOutPlacement* system = tab.SelectedSystem();
  if (!system) return false;
  std::vector<Cls_CentralController*> choices;
  for (const auto& choice : core.CentralControllerChoices()) {
    // Only controllers of type 0 or 2 are offered.
    if (choice->Type() == 0 || choice->Type() == 2) choices.push_back(choice.get());
  }
  std::stable_sort(choices.begin(), choices.end(),
                   [](Cls_CentralController* a, Cls_CentralController* b) {
                     return NaturalLess(ControllerDisplayText(*a), ControllerDisplayText(*b));
                   });
  // A centralIndex of 0 is item 0 and is never moved to the front.
  if (tab.centralIndex > 0 && static_cast<std::size_t>(tab.centralIndex) < tab.central.size()) {
    Cls_CentralController* basic = tab.central[static_cast<std::size_t>(tab.centralIndex)].choice;
    auto at = std::find(choices.begin(), choices.end(), basic);
    // rotate moves the basic controller to the front and keeps the rest in sorted order. For
    // example, [A, B, C] with basic controller C becomes [C, A, B].
    if (at != choices.end()) std::rotate(choices.begin(), at, at + 1);
  }
  Cls_CentralController* chosen = TBaseMsg::Choose<Cls_CentralController>(
      kMsgCentralChooseCaption, {},
      [](Cls_CentralController& c) { return ControllerDisplayText(c); }, nullptr, choices,
      CTMsgList{system->Name()}, kMsgCentralChoosePrompt);
  // A cancelled choice gives nullptr, and nothing is written.
  if (!chosen) return false;
  {
    CTCommand command(core, EditName(TTextId::kActionChooseSystemController));
    system->SetPreferredController(chosen);
    system->SetCcUseSubComponents(ControllerHasSubComponents(chosen));
    system->Post();
    command.Finish(false);
  }
  FillCentralTab(core.DesignContext(), tab);
  SelectCentralSystem(tab, system);
  return true;
}

LTDiagramSize PaintCentral(CTQRNSolvoMainImpl& core, CTVirtualCanvas& canvas,
                           const LTDiagramContext& context) {
  LTCanvasFont font = canvas.Font();
  // The font is set before both layout and drawing. The size returned comes from the layout, not
  // from the drawing.
  font.height = -9;
  canvas.SetFont(font);
  const LTDiagramSize size = LayoutCentralDiagram(core.Project());
  DrawCentralDiagram(core.Project(), canvas, context);
  return size;
}
