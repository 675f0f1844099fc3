#include "forms/IndoorTab.h"

#include <algorithm>
#include <memory>

#include "app/QRNSolvoMain.h"
#include "design/QsIndPlacement.h"
#include "design/QsOutPlacement.h"
#include "design/QsProject.h"
#include "i18n/MessageCatalog.h"

namespace {

constexpr int kMsgEditSameKind = 10063;
constexpr int kMsgDeleteFromLockedSystem = 10056;
constexpr int kMsgDeleteConnectedUnit = 10089;
constexpr int kMsgDeleteConnectedUnits = 10090;

std::string FullNameText(const CTDbObject& object) {
  std::string text;
  object.GetFullName(text);
  return text;
}

}  // namespace

bool MayEditTogether(const std::vector<Cls_QsIndPlacement*>& selected) {
  for (Cls_QsIndPlacement* unit : selected) {
    if (unit->TableId() != selected.front()->TableId()) {
      TBaseMsg::ShowError(kMsgEditSameKind);
      return false;
    }
  }
  return true;
}

int DeleteIndoorUnits(CTQRNSolvoMainImpl& core, const std::vector<Cls_QsIndPlacement*>& selected) {
  std::vector<Cls_QsIndPlacement*> collected;
  bool asked = false;
  for (Cls_QsIndPlacement* unit : selected) {
    if (unit->GetParent()) {
      Cls_QsOutPlacement* system = unit->GetOutdoorSystem();
      if (system && system->GetLocked()) {
        TBaseMsg::ShowError(kMsgDeleteFromLockedSystem,
                            {FullNameText(*unit), FullNameText(*system)});
        continue;
      }
      if (!asked) {
        asked = true;
        const int answer =
            selected.size() == 1
                ? TBaseMsg::Ask(kMsgDeleteConnectedUnit, kBtnYes | kBtnNo, {FullNameText(*unit)})
                : TBaseMsg::Ask(kMsgDeleteConnectedUnits, kBtnYes | kBtnNo);
        if (answer != kAnsYes) return 0;
      }
    }
    collected.push_back(unit);
  }
  Cls_QsProject& project = core.Project();
  for (Cls_QsIndPlacement* unit : collected) {
    unit->Disconnect();
    std::unique_ptr<Cls_QsDevicePlacement> owned = project.RemoveFromPlacementCache(unit);
    unit->Delete();
  }
  core.RecalculateProject();
  RenumberIndoorList(project.GetIndoorPlacements());
  return static_cast<int>(collected.size());
}

void AppendAddedUnits(Cls_QsProject& project,
                      const std::vector<Cls_QsIndPlacement*>& listedBefore) {
  const std::vector<Cls_QsIndPlacement*> units = project.GetIndoorPlacements();
  std::vector<Cls_QsIndPlacement*> ordered;
  for (Cls_QsIndPlacement* unit : listedBefore) {
    if (std::find(units.begin(), units.end(), unit) != units.end()) ordered.push_back(unit);
  }
  // The project's placement cache holds new placements in the order they were made (record ids
  // cannot tell it: each kind of unit counts its own).
  for (const auto& placement : project.GetPlacements()) {
    auto* unit = dynamic_cast<Cls_QsIndPlacement*>(placement.get());
    if (unit && std::find(listedBefore.begin(), listedBefore.end(), unit) == listedBefore.end()) {
      ordered.push_back(unit);
    }
  }
  RenumberIndoorList(ordered);
}

void RenumberIndoorList(const std::vector<Cls_QsIndPlacement*>& units) {
  for (std::size_t i = 0; i < units.size(); ++i) {
    if (units[i]->GetIuSeqNr() == static_cast<int>(i)) continue;
    units[i]->SetIuSeqNr(static_cast<int>(i));
    units[i]->Post();
  }
}

bool MoveIndoorUnit(Cls_QsProject& project, Cls_QsIndPlacement& moved, Cls_QsIndPlacement& target) {
  std::vector<Cls_QsIndPlacement*> units = project.GetIndoorPlacements();
  const auto from = std::find(units.begin(), units.end(), &moved);
  if (&moved == &target || from == units.end() ||
      std::find(units.begin(), units.end(), &target) == units.end()) {
    return false;
  }
  units.erase(from);
  units.insert(std::find(units.begin(), units.end(), &target), &moved);
  RenumberIndoorList(units);
  return true;
}
