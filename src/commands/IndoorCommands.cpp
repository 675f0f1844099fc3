/*
 * Implements the indoor list edits, each inside one CTCommand that is finished, or cancelled when
 * its dialog is declined. Deleting and adding keep the list numbered through RenumberIndoorList,
 * which gives each unit its list index as its sequence number. AppendAddedUnits rebuilds the order
 * with the old units first and the new ones after them, in the placement cache's order.
 * MoveIndoorUnit reorders the list and ends its command without a recalculation.
 */
#include "commands/IndoorCommands.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/QRNSolvoMain.h"
#include "commands/Command.h"
#include "design/model/QsIndPlacement.h"
#include "design/model/QsOutPlacement.h"
#include "design/model/QsProject.h"
#include "design/piping/SystemPiping.h"
#include "i18n/MessageCatalog.h"
#include "i18n/MessageNumbers.h"
#include "i18n/TextId.h"

namespace {

std::string UnitFullName(const CTDbObject& object) {
  std::string text;
  object.GetFullName(text);
  return text;
}

}  // namespace

int DeleteIndoorUnits(CTQRNSolvoMainImpl& core, const std::vector<Cls_QsIndPlacement*>& selected) {
  if (!core.HasProject()) return 0;
  std::vector<Cls_QsIndPlacement*> collected;
  bool asked = false;
  for (Cls_QsIndPlacement* unit : selected) {
    // Only units with a parent are checked against a locked system and count toward the question;
    // unconnected units are collected without asking.
    if (unit->GetParent()) {
      Cls_QsOutPlacement* system = unit->GetOutdoorSystem();
      if (system && system->GetLocked()) {
        TBaseMsg::ShowError(kMsgLockedSystem, {UnitFullName(*unit), UnitFullName(*system)});
        continue;
      }
      // The question is asked at most once, at the first connected unit that was not refused. Any
      // answer but Yes returns 0 before a command exists, so even units already collected stay.
      if (!asked) {
        asked = true;
        const int answer =
            selected.size() == 1
                ? TBaseMsg::Ask(kMsgDeleteConnectedUnit, kBtnYes | kBtnNo, {UnitFullName(*unit)})
                : TBaseMsg::Ask(kMsgDeleteConnectedUnits, kBtnYes | kBtnNo);
        if (answer != kAnsYes) return 0;
      }
    }
    collected.push_back(unit);
  }
  // An empty selection, or every unit refused: no command is opened, so no history step is made.
  if (collected.empty()) return 0;
  Cls_QsProject& project = core.Project();
  CTCommand command(core, collected.size() == 1
                              ? EditName(TTextId::kActionDelete, collected.front())
                              : EditName(TTextId::kActionDeleteUnits));
  for (Cls_QsIndPlacement* unit : collected) {
    Disconnect(*unit);
    // The cache hands back ownership; owned frees the placement at the end of this iteration,
    // after Delete has run on it.
    std::unique_ptr<Cls_QsDevicePlacement> owned = project.RemoveFromPlacementCache(unit);
    unit->Delete();
  }
  // Renumbering closes the gaps the deleted units left. For example, with three units, deleting
  // the one at position 1 moves the former position-2 unit to index 1, and it is posted with 1.
  RenumberIndoorList(project.GetIndoorPlacements());
  command.Finish();
  return static_cast<int>(collected.size());
}

std::vector<Cls_QsIndPlacement*> AddIndoorUnits(CTQRNSolvoMainImpl& core,
                                                const TUnitsDialog& dialog) {
  if (!core.HasProject()) return {};
  CTCommand command(core, EditName(TTextId::kActionAddUnits));
  Cls_QsProject& project = core.Project();
  // This is a snapshot of pointers taken before the dialog; added units are found by their absence
  // from it, so the result follows the project's list order.
  const std::vector<Cls_QsIndPlacement*> before = project.GetIndoorPlacements();
  dialog(before);
  // Without a unit added the list stays as it is.
  if (project.GetIndoorPlacements().size() != before.size()) AppendAddedUnits(project, before);
  std::vector<Cls_QsIndPlacement*> added;
  for (Cls_QsIndPlacement* unit : project.GetIndoorPlacements()) {
    if (std::find(before.begin(), before.end(), unit) == before.end()) added.push_back(unit);
  }
  // The command recalculates only when something was added; with nothing added it still closes.
  command.Finish(!added.empty());
  return added;
}

bool EditIndoorUnits(CTQRNSolvoMainImpl& core, const std::vector<Cls_QsIndPlacement*>& units,
                     const TEditUnitsDialog& dialog) {
  if (!core.HasProject() || units.empty()) return false;
  CTCommand command(core, units.size() == 1 ? EditName(TTextId::kActionEdit, units.front())
                                            : EditName(TTextId::kActionEditUnits));
  if (!dialog(units)) {
    // What the dialog wrote before it was cancelled (its options dialog writes the units
    // first) goes too.
    command.Cancel();
    return false;
  }
  command.Finish();
  return true;
}

void AppendAddedUnits(Cls_QsProject& project,
                      const std::vector<Cls_QsIndPlacement*>& listedBefore) {
  const std::vector<Cls_QsIndPlacement*> units = project.GetIndoorPlacements();
  std::vector<Cls_QsIndPlacement*> ordered;
  for (Cls_QsIndPlacement* unit : listedBefore) {
    // Units listed before that are no longer in the project are dropped; the rest keep their
    // former order.
    if (std::find(units.begin(), units.end(), unit) != units.end()) ordered.push_back(unit);
  }
  // The project's placement cache holds new placements in the order they were made (record ids
  // cannot tell it: each kind of unit counts its own).
  for (const auto& placement : project.GetPlacements()) {
    // The cast filters the cache down to indoor units, and only those not listed before are
    // appended. For example, with listedBefore [A, B] and the cache holding A, B, C and D, the
    // result is [A, B, C, D], numbered 0 to 3.
    auto* unit = dynamic_cast<Cls_QsIndPlacement*>(placement.get());
    if (unit && std::find(listedBefore.begin(), listedBefore.end(), unit) == listedBefore.end()) {
      ordered.push_back(unit);
    }
  }
  RenumberIndoorList(ordered);
}

void RenumberIndoorList(const std::vector<Cls_QsIndPlacement*>& units) {
  for (std::size_t i = 0; i < units.size(); ++i) {
    // An unchanged number is skipped without a Post, so renumbering a list already in order writes
    // nothing.
    if (units[i]->GetIuSeqNr() == static_cast<int>(i)) continue;
    units[i]->SetIuSeqNr(static_cast<int>(i));
    units[i]->Post();
  }
}

bool MoveIndoorUnit(CTQRNSolvoMainImpl& core, Cls_QsIndPlacement& moved,
                    Cls_QsIndPlacement& target) {
  if (!core.HasProject()) return false;
  Cls_QsProject& project = core.Project();
  std::vector<Cls_QsIndPlacement*> units = project.GetIndoorPlacements();
  const auto from = std::find(units.begin(), units.end(), &moved);
  // If the units are the same, or either is missing from the list, the function returns before any
  // command is opened.
  if (&moved == &target || from == units.end() ||
      std::find(units.begin(), units.end(), &target) == units.end()) {
    return false;
  }
  CTCommand command(core, EditName(TTextId::kActionMove, &moved));
  units.erase(from);
  // The target is looked up again after the erase has shifted the list. For example, in [A, B, C,
  // D], moving D onto B gives [A, D, B, C], and moving A onto C gives [B, A, C, D].
  units.insert(std::find(units.begin(), units.end(), &target), &moved);
  RenumberIndoorList(units);
  // The order of the list is no input of any check.
  command.Finish(false);
  return true;
}
