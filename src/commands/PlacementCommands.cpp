/*
 * Implements the tree edits on placements: the drop rules, the drop itself, and adding, editing,
 * copying and deleting placements. Each edit runs inside one CTCommand, which is cancelled when
 * the edit is refused or its dialog is declined. Systems keep their tree order because the
 * project's system list is renumbered after each insertion. A drop disconnects the dragged
 * placement and its direct children, reconnects them at the computed place, and resets the target
 * system's piping layout. DiscardNewSystem removes an added system by hand when cancelling takes
 * nothing back.
 */
#include "commands/PlacementCommands.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/QRNSolvoMain.h"
#include "commands/Command.h"
#include "commands/IndoorCommands.h"
#include "commands/PlacementKinds.h"
#include "design/model/QsBSBPlacement.h"
#include "design/model/QsHeaderPlacement.h"
#include "design/model/QsIndPlacement.h"
#include "design/model/QsOutPlacement.h"
#include "design/model/QsProject.h"
#include "design/piping/PlacementNodes.h"
#include "design/piping/SystemPiping.h"
#include "design/selection/ProjectSystemCopy.h"
#include "i18n/MessageCatalog.h"
#include "i18n/MessageNumbers.h"
#include "i18n/ProgramTexts.h"
#include "i18n/TextId.h"

namespace {

// The top of a placement's parent chain as an outdoor system; null when it is none.
Cls_QsOutPlacement* SystemOf(Cls_QsDevicePlacement& p) {
  return dynamic_cast<Cls_QsOutPlacement*>(p.GetTopAncestor());
}

// The systems of the project tree in their order.
std::vector<Cls_QsDevicePlacement*> SystemsInOrder(Cls_QsProject& project) {
  std::vector<Cls_QsDevicePlacement*> systems;
  for (Cls_QsDevicePlacement* top : project.GetTopLevelPlacements()) {
    if (IsSystemPlacement(top)) systems.push_back(top);
  }
  return systems;
}

std::string FullNameOf(const CTDbObject& object) {
  std::string text;
  object.GetFullName(text);
  return text;
}

}  // namespace

bool MayDropOnto(const Cls_QsDevicePlacement& dragged, const Cls_QsDevicePlacement& target) {
  if (&dragged == &target) return false;
  // Never onto something below the dragged placement.
  for (const Cls_QsDevicePlacement* p = target.GetParent(); p; p = p->GetParent()) {
    if (p == &dragged) return false;
  }
  // ancestor is the target's system ancestor; it decides where boxes and headers may go when the
  // target itself is not a system.
  const Cls_QsDevicePlacement* ancestor = target.GetSystemAncestor();
  // A system may be dropped only onto another system.
  if (IsSystemPlacement(&dragged)) return IsSystemPlacement(&target);
  // A box may go onto a system, or onto a unit, box or header whose system ancestor is a system
  // placement.
  if (IsBoxPlacement(&dragged)) {
    return IsSystemPlacement(&target) ||
           (IsSystemPlacement(ancestor) &&
            (IsUnitPlacement(&target) || IsBoxPlacement(&target) || IsHeaderPlacement(&target)));
  }
  if (IsHeaderPlacement(&dragged)) {
    const bool kind = IsUnitPlacement(&target) || IsHeaderPlacement(&target) ||
                      IsBoxPlacement(&target) || IsSystemPlacement(&target);
    // A header whose own system ancestor is a system may go onto a system, or onto a unit or
    // header within one, but not onto a box. Any other header may go only onto a box, or onto
    // something whose system ancestor is a box.
    if (IsSystemPlacement(dragged.GetSystemAncestor())) {
      return kind && (IsSystemPlacement(&target) ||
                      (IsSystemPlacement(ancestor) && !IsBoxPlacement(&target)));
    }
    return kind && (IsBoxPlacement(&target) || IsBoxPlacement(ancestor));
  }
  // Apart from these kinds only units may be dragged; for a unit, the target's kind is checked
  // later, in MovePlacement.
  return IsUnitPlacement(&dragged);
}

namespace {

// The drop itself, inside its command: whether something moved.
bool MovePlacement(CTQRNSolvoMainImpl& core, Cls_QsDevicePlacement& dragged,
                   Cls_QsDevicePlacement& target) {
  Cls_QsProject& project = core.Project();
  if (IsSystemPlacement(&dragged)) {
    std::vector<Cls_QsDevicePlacement*> systems;
    for (Cls_QsDevicePlacement* top : project.GetTopLevelPlacements()) {
      if (IsSystemPlacement(top) && top != &dragged) systems.push_back(top);
    }
    // The dragged system is reinserted before the target. For example, in [S1, S2, S3], dragging
    // S3 onto S1 gives [S3, S1, S2]; a target not found puts the dragged system last.
    systems.insert(std::find(systems.begin(), systems.end(), &target), &dragged);
    Cls_QsDevicePlacement::Renumber(systems);
    return true;
  }
  // Both the dragged placement's system and the target's are checked, and a locked one refuses the
  // drop before anything changes.
  for (Cls_QsDevicePlacement* top : {dragged.GetTopAncestor(), target.GetTopAncestor()}) {
    if (auto* system = dynamic_cast<Cls_QsOutPlacement*>(top); system && system->GetLocked()) {
      TBaseMsg::ShowError(kMsgLockedLayout);
      return false;
    }
  }
  auto* indoor = dynamic_cast<Cls_QsIndPlacement*>(&dragged);
  if (indoor && !UnitsMayGoOnto({indoor}, target)) return false;
  Cls_QsOutPlacement* system = SystemOf(target);
  // A box needs the target to lie in an outdoor system of family 0; a target outside any outdoor
  // system is refused too.
  if (IsBoxPlacement(&dragged) && (!system || system->GetFamily() != 0)) {
    TBaseMsg::ShowError(kMsgBoxNotHeatRecovery, {dragged.Name(), target.GetTopAncestor()->Name()});
    return false;
  }
  // Where the dragged placement goes: below the target, or before it among its siblings.
  Cls_QsDevicePlacement* parent = &target;
  Cls_QsDevicePlacement* before = nullptr;
  // A box dropped on a system or header goes below it, otherwise before the target. A header goes
  // below a system or box, otherwise before the target. A unit goes before a unit target and below
  // any other target.
  if (IsBoxPlacement(&dragged)) {
    if (!IsSystemPlacement(&target) && !IsHeaderPlacement(&target)) {
      parent = target.GetParent();
      before = &target;
    }
  } else if (IsHeaderPlacement(&dragged)) {
    if (!IsSystemPlacement(&target) && !IsBoxPlacement(&target)) {
      parent = target.GetParent();
      before = &target;
    }
  } else if (IsUnitPlacement(&target)) {
    parent = target.GetParent();
    before = &target;
  }
  // A target without a parent, or one outside an outdoor system, refuses the drop without a
  // message, and DropOnto then cancels the command.
  if (!parent || !system) return false;
  // The children are copied first so the same ones can be reconnected after the move, each
  // directly below the dragged placement, in their former order.
  const std::vector<Cls_QsDevicePlacement*> children = dragged.Children();
  for (Cls_QsDevicePlacement* child : children) Disconnect(*child);
  Disconnect(dragged);
  ConnectPlacement(*system, &dragged, parent, before);
  for (Cls_QsDevicePlacement* child : children) ConnectPlacement(*system, child, &dragged, nullptr);
  ResetPipingLayout(*system);
  return true;
}

}  // namespace

bool DropOnto(CTQRNSolvoMainImpl& core, Cls_QsDevicePlacement& dragged,
              Cls_QsDevicePlacement& target) {
  // A drop refused by the rules opens no command; a refusal inside MovePlacement cancels the
  // command, so any partial change is taken back.
  if (!core.HasProject() || !MayDropOnto(dragged, target)) return false;
  CTCommand command(core, EditName(TTextId::kActionMove, &dragged));
  if (!MovePlacement(core, dragged, target)) {
    command.Cancel();
    return false;
  }
  command.Finish();
  return true;
}

Cls_QsOutPlacement* AddSystem(CTQRNSolvoMainImpl& core, const TPlacementDialog& dialog) {
  if (!core.HasProject()) return nullptr;
  CTCommand command(core, EditName(TTextId::kActionAddSystem));
  // The systems are collected before the new one is made, so it is appended last and renumbered
  // with the others.
  std::vector<Cls_QsDevicePlacement*> systems = SystemsInOrder(core.Project());
  Cls_QsOutPlacement* system = core.Project().AddOutdoorPlacement();
  // The new system is the last of the tree, wherever it is shown or read again.
  systems.push_back(system);
  Cls_QsDevicePlacement::Renumber(systems);
  if (!dialog(*system)) {
    // The new system goes with everything the dialog connected to it.
    if (!command.Cancel()) DiscardNewSystem(core.Project(), *system);
    return nullptr;
  }
  command.Finish();
  return system;
}

bool EditPlacement(CTQRNSolvoMainImpl& core, Cls_QsDevicePlacement& placement,
                   const TPlacementDialog& dialog) {
  if (!core.HasProject()) return false;
  CTCommand command(core, EditName(TTextId::kActionEdit, &placement));
  if (!dialog(placement)) {
    command.Cancel();
    return false;
  }
  command.Finish();
  return true;
}

Cls_QsOutPlacement* CopyOutdoorSystem(CTQRNSolvoMainImpl& core, Cls_QsOutPlacement& source) {
  if (!core.HasProject()) return nullptr;
  CTCommand command(core, EditName(TTextId::kActionCopy, &source));
  Cls_QsProject& project = core.Project();
  std::vector<Cls_QsDevicePlacement*> systems = SystemsInOrder(project);
  Cls_QsOutPlacement* copy =
      CopySystem(project, source, UiText(TTextId::kCopyOf), core.OutdoorUnits());
  // A failed copy returns null; the open command is then ended by its destructor, as Finish would
  // end it.
  if (!copy) return nullptr;
  // The copy follows its source in the tree.
  const auto at = std::find(systems.begin(), systems.end(), &source);
  // The copy is inserted right after its source; for example, copying S1 in [S1, S2] gives [S1, C,
  // S2]. A source that is not found puts the copy last.
  systems.insert(at == systems.end() ? at : at + 1, copy);
  Cls_QsDevicePlacement::Renumber(systems);
  // The indoor list is renumbered in its current order now that the copy has added units.
  RenumberIndoorList(project.GetIndoorPlacements());
  command.Finish();
  return copy;
}

bool DeletePlacement(CTQRNSolvoMainImpl& core, Cls_QsDevicePlacement& placement) {
  if (!core.HasProject()) return false;
  CTCommand command(core, EditName(TTextId::kActionDelete, &placement));
  // A refusal by DeletePlacementNode cancels the command, so nothing it touched remains changed.
  if (!DeletePlacementNode(core.Project(), placement)) {
    command.Cancel();
    return false;
  }
  command.Finish();
  return true;
}

void DiscardNewSystem(Cls_QsProject& project, Cls_QsOutPlacement& system) {
  // Deepest first: each child's own children before the child.
  std::vector<Cls_QsDevicePlacement*> order;
  // Builds an iterative post-order: each node is popped once and pushed back as expanded with its
  // children above it, so it is recorded after all of them. For example, children A (holding A1
  // and A2) and B give the order A1, A2, A, B.
  std::vector<std::pair<Cls_QsDevicePlacement*, bool>> stack;
  for (auto it = system.Children().rbegin(); it != system.Children().rend(); ++it) {
    stack.emplace_back(*it, false);
  }
  while (!stack.empty()) {
    auto [p, expanded] = stack.back();
    stack.pop_back();
    if (expanded) {
      order.push_back(p);
      continue;
    }
    stack.emplace_back(p, true);
    for (auto it = p->Children().rbegin(); it != p->Children().rend(); ++it) {
      stack.emplace_back(*it, false);
    }
  }
  for (Cls_QsDevicePlacement* p : order) {
    Disconnect(*p);
    // Indoor units are only disconnected and flagged with a level-3 error; they stay in the
    // project.
    if (dynamic_cast<Cls_QsIndPlacement*>(p)) {
      p->SetError(kMsgNotConnected, FullNameOf(*p), Cls_QsDevicePlacement::kErrorLevel3);
      continue;
    }
    // Boxes and headers leave the cache and are deleted; owned frees each one at the end of its
    // iteration.
    std::unique_ptr<Cls_QsDevicePlacement> owned = project.RemoveFromPlacementCache(p);
    p->Delete();
  }
  // The system is removed last, once nothing is connected below it.
  std::unique_ptr<Cls_QsDevicePlacement> owned = project.RemoveFromPlacementCache(&system);
  system.Delete();
}
