/*
 * Turns the project's placements into the outdoor tab's data: tree nodes, rows for units connected
 * nowhere, and the selection panel's rows. NodeOf copies a placement and all its descendants into
 * nested nodes, depth first. RefreshProjectTree writes the order of the systems into their
 * sequence numbers, recalculates the project and only then builds the nodes, so the nodes carry
 * the recalculated texts and state images. SelectionPanel finds the placement's kind by dynamic
 * casts (system, BS box, header, indoor unit) and fills that kind's rows. The anonymous helpers
 * build the system and indoor rows.
 */
#include "forms/OutdoorTab.h"
#include "design/piping/SystemPiping.h"
#include "design/selection/SystemCapacity.h"
#include "design/selection/SystemSelection.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "app/QRNSolvoMain.h"
#include "catalogue/Devices.h"
#include "catalogue/IndoorUnits.h"
#include "catalogue/OutdoorUnits.h"
#include "catalogue/PipingTables.h"
#include "design/model/ProgramFactory.h"
#include "design/model/QsBSBPlacement.h"
#include "design/model/QsHeaderPlacement.h"
#include "design/model/QsIndPlacement.h"
#include "design/model/QsIndVariantPlacements.h"
#include "design/model/QsOutPlacement.h"
#include "design/model/QsProject.h"
#include "design/model/ValueFormat.h"
#include "forms/IndoorTab.h"
#include "i18n/MessageCatalog.h"
#include "i18n/ProgramTexts.h"
#include "objectstore/BaseFactory.h"
#include "physics/MoistAir.h"
#include "preferences/Preferences.h"

namespace {

// Each child's whole subtree is built before it is appended, so the nodes keep the order of
// Children() at every level; the charset that GetDisplayText writes is not used.
LTProjectTreeNode NodeOf(Cls_QsDevicePlacement& placement) {
  LTProjectTreeNode node;
  node.placement = &placement;
  int charset = 0;
  placement.GetDisplayText(charset, node.text);
  node.image = Cls_QsProject::GetPlacementImageIndex(placement);
  node.stateImage = Cls_QsProject::GetPlacementStateImage(placement);
  for (Cls_QsDevicePlacement* child : placement.Children()) node.children.push_back(NodeOf(*child));
  return node;
}

std::string FullNameOfPlacement(const CTDbObject& object) {
  std::string text;
  object.GetFullName(text);
  return text;
}

// The name of the condition mode for the room-condition row.
std::string ConditionModeName(int conditionType) {
  // Only types 1 and 2 have names of their own; any other value, 0 included, gets the third text.
  if (conditionType == 1) return "DBT / WBT";
  if (conditionType == 2) return "WBT / RH";
  return "DBT/  RH";
}

void SystemRows(CTQRNSolvoMainImpl&, Cls_QsOutPlacement& system,
                std::vector<LTSelectionRow>& rows) {
  // The model can be null when the system's model is not an outdoor unit; the model-dependent rows
  // are then left empty or take the fallback texts below.
  auto* model = dynamic_cast<Cls_OutdoorUnit*>(system.GetModel());
  int charset = 0;
  std::string modelName;
  system.GetModelName(charset, modelName);
  rows.push_back({UiText(TTextId::kModel), modelName, {}});
  rows.push_back(
      {UiText(TTextId::kPowerSupplyShort), model ? model->GetSupplyText() : std::string(), {}});
  rows.push_back({UiText(TTextId::kSeries), system.GetSeries(), {}});
  rows.push_back(
      {UiText(TTextId::kSystem), Cls_QsOutPlacement::FamilyName(system.GetFamily()), {}});
  const double sum = system.GetCapacityIndexSum(true);
  std::string largest;
  if (model) {
    // The capacity index at the selected ratio is scaled up to the largest ratio: an index of 200
    // at 100 % with a maximum of 130 gives 200 * 130 / 100 = 260. A selected ratio of 0, or one at
    // or above the maximum, leaves it unscaled.
    double c = model->GetCapacityIndexAt(system.GetSelCombination());
    const double maximum = GetMaxCombination(system);
    if (system.GetSelCombination() != 0 && system.GetSelCombination() < maximum) {
      c = c * maximum / system.GetSelCombination();
    }
    largest = FormatGeneralNumber(c);
  }
  rows.push_back({UiText(TTextId::kCapacityIndex), FormatGeneralNumber(sum), largest});
  std::string ratio;
  // The actual ratio is the connected index sum against the model's index at 100 %, rounded: a sum
  // of 230 against 200 gives 115%. A zero index at 100 % leaves the text empty and avoids the
  // division.
  if (model && model->GetCapacityIndexAt(100) > 0) {
    ratio = std::to_string(std::lround(100 * sum / model->GetCapacityIndexAt(100))) + "%";
  }
  rows.push_back({UiText(TTextId::kCombination), ratio,
                  model ? FormatGeneralNumber(GetMaxCombination(system)) + "%" : "0%"});
  rows.push_back({UiText(TTextId::kSelectionCoolOutdoorTemp),
                  Cls_QsProject::FormatTemperature(true, system.GetCoolOutdoorTemp()),
                  {}});
  rows.push_back({UiText(TTextId::kSelectionCoolingCapacity),
                  Cls_QsProject::FormatPower(
                      true, GetAvailableCapacity(system, model, true, system.GetCoolOutdoorRH(),
                                                 system.GetCoolOutdoorTemp())),
                  {}});
  // Family 2 has no heating, so its two heating rows are left out.
  if (system.GetFamily() != 2) {
    rows.push_back({UiText(TTextId::kSelectionHeatOutdoorTemp),
                    Cls_QsProject::FormatTemperature(true, system.GetHeatOutdoorTemp()),
                    {}});
    rows.push_back({UiText(TTextId::kSelectionHeatingCapacity),
                    Cls_QsProject::FormatPower(
                        true, GetAvailableCapacity(system, model, false, system.GetHeatOutdoorRH(),
                                                   system.GetHeatOutdoorTemp())),
                    {}});
  }
}

void IndoorRows(CTQRNSolvoMainImpl& core, Cls_QsIndPlacement& unit,
                std::vector<LTSelectionRow>& rows) {
  int charset = 0;
  std::string modelName;
  unit.GetModelName(charset, modelName);
  rows.push_back({UiText(TTextId::kFanCoil), modelName, {}});
  const int table = unit.TableId();
  // Only placements with these two table ids get more than the model row.
  if (table != Cls_QsIndPlacement::kTableId && table != Cls_QsAXDPlacement::kTableId) return;
  rows.push_back({UiText(TTextId::kSeries), unit.GetSeries(), {}});
  std::string family = unit.GetFamily();
  // The stored family code is shown as it is unless a family with that code is found; its display
  // text then replaces it.
  if (auto found = Cls_IndFamily::FindByCode(family, &unit.Factory())) {
    found->GetDisplayText(charset, family);
  }
  rows.push_back({UiText(TTextId::kSystem), family, {}});
  rows.push_back(
      {UiText(TTextId::kCapacityIndex), FormatGeneralNumber(unit.GetCapacityIndexSum(true)), {}});
  // The user's preferred condition type picks both the caption's suffix and how the room condition
  // text is written.
  const int conditionType = CTPreferences::Current().indoorConditionType;
  rows.push_back({UiText(TTextId::kSelectionRoomCooling) + " " + ConditionModeName(conditionType),
                  RoomConditionText(unit, core.Air(), conditionType),
                  {}});
  // For a manually selected unit, each requirement column shows the manual-selection text instead
  // of a power.
  const bool manual = unit.GetManualSelect();
  const auto required = [&](double kw) {
    return manual ? UiText(TTextId::kManualSelection) : Cls_QsProject::FormatPower(true, kw);
  };
  rows.push_back({UiText(TTextId::kSelectionTotalCooling),
                  Cls_QsProject::FormatPower(true, GetUnitCapacity(unit, true, true, false)),
                  required(unit.GetCoolCapReqTotal())});
  rows.push_back({UiText(TTextId::kSelectionSensibleCooling),
                  Cls_QsProject::FormatPower(true, GetUnitCapacity(unit, true, false, false)),
                  required(unit.GetCoolCapReqSensible())});
  // Heating rows are added only when the unit can heat in its system.
  if (unit.CanHeatInSystem()) {
    rows.push_back({UiText(TTextId::kSelectionRoomHeatTemp),
                    Cls_QsProject::FormatTemperature(true, unit.GetHeatIndoorTemp()),
                    {}});
    rows.push_back({UiText(TTextId::kSelectionHeatingCapacity),
                    Cls_QsProject::FormatPower(true, GetUnitCapacity(unit, false, true, false)),
                    required(unit.GetHeatCapReq())});
  }
}

}  // namespace

// Only top-level placements with the outdoor table id count as systems; they keep the project's
// top-level order.
std::vector<Cls_QsDevicePlacement*> ProjectTreeSystems(Cls_QsProject& project) {
  std::vector<Cls_QsDevicePlacement*> systems;
  for (Cls_QsDevicePlacement* top : project.GetTopLevelPlacements()) {
    if (top->TableId() == Cls_QsOutPlacement::kTableId) systems.push_back(top);
  }
  return systems;
}

LTProjectTreeNode ProjectTreeNode(Cls_QsDevicePlacement& system) {
  return NodeOf(system);
}

std::vector<LTProjectTreeNode> RefreshProjectTree(CTQRNSolvoMainImpl& core) {
  Cls_QsProject& project = core.Project();
  const std::vector<Cls_QsDevicePlacement*> systems = ProjectTreeSystems(project);
  {
    // Writing the order shown into the sequence numbers changes no order: it joins the step on
    // top of the history instead of being a change of its own, which would end the history.
    const CTDerivedWrites derived(core.Factory());
    // The guard's scope ends here, so the recalculation below runs outside it.
    Cls_QsDevicePlacement::Renumber(systems);
  }
  // Recalculating before the nodes are built is what puts the check's results into their texts and
  // state images.
  core.RecalculateProject();
  std::vector<LTProjectTreeNode> nodes;
  for (Cls_QsDevicePlacement* system : systems) nodes.push_back(NodeOf(*system));
  return nodes;
}

std::vector<LTUnconnectedRow> UnconnectedRows(Cls_QsProject& project) {
  std::vector<LTUnconnectedRow> rows;
  for (Cls_QsIndPlacement* unit : project.GetIndoorPlacements()) {
    // A unit with any parent counts as connected and is skipped.
    if (unit->GetParent()) continue;
    int charset = 0;
    std::string text;
    unit->GetDisplayText(charset, text);
    rows.push_back({unit, text, Cls_QsProject::GetPlacementImageIndex(*unit)});
  }
  return rows;
}

LTSelectionPanel SelectionPanel(CTQRNSolvoMainImpl& core, Cls_QsDevicePlacement* placement) {
  LTSelectionPanel panel;
  // With no placement the caption stays empty and there are no rows.
  if (!placement) return panel;
  panel.caption = FullNameOfPlacement(*placement);
  // The first kind that matches decides; a placement of none of the four kinds shows only its
  // caption.
  if (auto* system = dynamic_cast<Cls_QsOutPlacement*>(placement)) {
    SystemRows(core, *system, panel.rows);
  } else if (auto* box = dynamic_cast<Cls_QsBSBPlacement*>(placement)) {
    int charset = 0;
    std::string modelName;
    box->GetModelName(charset, modelName);
    auto* model = dynamic_cast<Cls_BSBox*>(box->GetModel());
    panel.rows.push_back({UiText(TTextId::kModel), modelName, {}});
    panel.rows.push_back({UiText(TTextId::kSeries), box->GetSeries(), {}});
    // The second value is the box model's largest capacity index; it is empty when the box has no
    // model.
    panel.rows.push_back({UiText(TTextId::kCapacityIndex),
                          FormatGeneralNumber(box->GetCapacityIndexSum(true)),
                          model ? FormatGeneralNumber(model->MaxCapIndex()) : std::string()});
  } else if (auto* header = dynamic_cast<Cls_QsHeaderPlacement*>(placement)) {
    // A header without a model shows an empty model text.
    Cls_HeaderJoint* model = GetHeaderModel(*header);
    panel.rows.push_back({UiText(TTextId::kModel), model ? model->Name() : std::string(), {}});
  } else if (auto* unit = dynamic_cast<Cls_QsIndPlacement*>(placement)) {
    IndoorRows(core, *unit, panel.rows);
  }
  return panel;
}
