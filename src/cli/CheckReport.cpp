/*
 * Builds the LTCheckReport of a project from the project and its placements: its identity and
 * refrigerant, the central control choices with the controllers they need, one LTCheckSystem per
 * outdoor system, one LTCheckUnit per indoor-side placement, and the room refrigerant check. Every
 * project and catalogue string is converted to UTF-8 as it is copied. Each error and warning is
 * counted once: a system's messages cover everything below it, other top-level placements that are
 * not indoor units are walked on their own, and an indoor unit's error is counted only when that
 * unit has no parent. AddCheckRepairs is applied to a report afterwards and adds the read-time
 * repairs as level-3 errors.
 */
#include "cli/CheckReport.h"

#include <utility>

#include "catalogue/Devices.h"
#include "catalogue/OutdoorUnits.h"
#include "catalogue/PipingTables.h"
#include "design/model/CentralControllers.h"
#include "design/model/CircuitCharge.h"
#include "design/model/QsCentralControl.h"
#include "design/model/QsIndPlacement.h"
#include "design/model/QsIndVariantPlacements.h"
#include "design/model/QsOutPlacement.h"
#include "design/model/QsPipingNodes.h"
#include "design/piping/PipeSizing.h"
#include "design/piping/PipingErrorList.h"
#include "design/piping/RefrigerantCharge.h"
#include "design/plans/PlanMeasure.h"
#include "design/selection/CentralAssignment.h"
#include "design/selection/SystemCapacity.h"
#include "design/selection/SystemSelection.h"
#include "designfile/DesignCatalogue.h"
#include "i18n/MessageCatalog.h"
#include "i18n/MessageNumbers.h"
#include "i18n/TextTrim.h"
#include "platform/CodePage.h"

namespace {

std::string Utf8(const std::string& cp1251) {
  return Utf8FromCp1251(cp1251);
}

// The lines of the manual piping check, as the piping tab lists them.
class CTCheckPipingLines : public CTPipingErrorList {
 public:
  // Collects the manual piping check's output as messages instead of showing it; every line
  // carries the system's name and level kErrorLevel2.
  explicit CTCheckPipingLines(std::string system) : system_(std::move(system)) {}
  void Clear() override { lines.clear(); }
  // A line given without a number is stored as message number 0.
  void AddLine(const std::string& caption, int) override { AddMessageLine(0, caption, 0); }
  void AddMessageLine(int number, const std::string& caption, int) override {
    lines.push_back({system_, number, Cls_QsDevicePlacement::kErrorLevel2, Utf8(caption)});
  }
  std::vector<LTCheckMessage> lines;

 private:
  std::string system_;
};

std::optional<LTCheckMessage> MessageOf(const Cls_QsDevicePlacement& placement) {
  // A placement with neither an error nor a warning gives nothing; otherwise its stored number,
  // level and text are copied.
  if (!placement.HasError() && !placement.HasWarning()) return std::nullopt;
  return LTCheckMessage{Utf8(placement.Name()), placement.GetErrorNumber(),
                        placement.GetErrorLevel(), Utf8(placement.GetErrorText())};
}

// The errors and warnings of a placement and of everything below it, depth first.
void CollectMessages(const Cls_QsDevicePlacement& placement, std::vector<LTCheckMessage>& out) {
  // The parent's message comes before its children's, so the list is in depth-first pre-order,
  // matching the tree.
  if (auto message = MessageOf(placement)) out.push_back(*message);
  for (const Cls_QsDevicePlacement* child : placement.Children()) CollectMessages(*child, out);
}

std::string FittingOf(const Cls_QsPipingNode& node) {
  // Only header/joint nodes have a fitting; any other node, an unset reference or a record the
  // cache cannot find gives an empty string.
  const auto* fitting = dynamic_cast<const Cls_QsHJPipingNode*>(&node);
  if (!fitting) return {};
  // The const_cast is needed because GetHeaderJointRef is called on a non-const object.
  const LTRecordRef ref = const_cast<Cls_QsHJPipingNode*>(fitting)->GetHeaderJointRef();
  if (!ref.IsSet()) return {};
  CTDbObject* model = CTDbObject::CachedObject(ref.tableId, ref.recordId, &node.Factory());
  return model ? Utf8(TrimText(model->Name())) : std::string();
}

LTCheckSystem SystemReport(Cls_QsOutPlacement& system) {
  LTCheckSystem s;
  s.name = Utf8(system.Name());
  s.series = Utf8(system.GetSeries());
  s.family = system.GetFamily();
  s.manualPiping = system.GetLocked();
  // The floor measurement is taken once and used both for lengthsFromFloors and for the height
  // fields.
  const LTSystemMeasure measure = MeasureSystemOnFloors(system);
  s.lengthsFromFloors = LengthsFromFloors(system, measure);
  s.heightsKnown = measure.heightsKnown;
  s.outdoorHeight = measure.outdoorHeight;
  s.highestIndoor = measure.highestIndoor;
  s.lowestIndoor = measure.lowestIndoor;
  s.pipingLength = system.GetPipingLength();
  s.firstBranchLength = system.GetDistBranchToIndoors();
  s.outdoorLevel = system.GetPipingHeightDiff();
  s.coolingOutdoor = system.GetCoolOutdoorTemp();
  s.heatingOutdoor = system.GetHeatOutdoorTemp();
  s.capacityIndex = system.GetCapacityIndexSum(true);
  auto* model = dynamic_cast<Cls_OutdoorUnit*>(system.GetModel());
  if (model) {
    s.model = Utf8(model->Name());
    s.indexAt100 = model->GetCapacityIndexAt(100);
    // The ratio is only set when the index at 100 % is above 0, which avoids dividing by zero; for
    // example, a sum of 112 against 140 gives 80 %.
    if (s.indexAt100 > 0) s.combination = 100 * s.capacityIndex / s.indexAt100;
    s.baseCharge = model->BaseCharge();
  }
  s.cooling = GetAvailableCapacity(system, model, true, system.GetCoolOutdoorRH(),
                                   system.GetCoolOutdoorTemp());
  // Heating capacity is skipped for family 2, so heating stays empty; cooling capacity is always
  // computed.
  if (system.GetFamily() != 2) {
    s.heating = GetAvailableCapacity(system, model, false, system.GetHeatOutdoorRH(),
                                     system.GetHeatOutdoorTemp());
  }
  for (Cls_QsPipingNode* node : NodesInTreeOrder(system)) {
    // Root nodes and parentless nodes are skipped, so each pipe is the edge from a node's parent
    // to that node, in the tree's order.
    if (node->IsRoot() || !node->GetParent()) continue;
    LTCheckPipe pipe;
    pipe.from = DescribePipingNode(*node->GetParent());
    pipe.to = DescribePipingNode(*node);
    pipe.length = node->GetBranchLength();
    const LTPipeSizes& sizes = node->PipeSizes();
    pipe.pipeCount = sizes.pipeCount;
    pipe.liquid = sizes.liquid;
    pipe.suction = sizes.suctionGas;
    pipe.discharge = sizes.dischargeGas;
    pipe.reducer = sizes.reducer;
    pipe.sizedUp = node->GetSizeUpMark();
    pipe.sizeText = Utf8(GetPipeText(*node));
    pipe.fitting = FittingOf(*node);
    s.pipes.push_back(std::move(pipe));
  }
  for (Cls_QsIndPlacement* unit : system.GetIndoorUnits()) {
    // Indoor units without a piping node are left out of unitPiping.
    if (!unit->HasPipingNode()) continue;
    s.unitPiping.push_back({Utf8(unit->Name()), unit->ActualLength(), unit->EquivalentLength(),
                            unit->EffectiveLength(), unit->CoolPipingFactor(),
                            unit->HeatPipingFactor()});
  }
  // The additional charge is only computed for systems with entered lengths (GetLocked); otherwise
  // it stays 0.
  s.additionalCharge = s.manualPiping ? GetAdditionalCharge(system) : 0;
  // The estimate is copied only when the circuit charge is marked both estimated and known.
  if (const LTCircuitCharge& charge = system.CircuitCharge(); charge.estimated && charge.known) {
    s.additionalEstimate = charge.additional;
  }
  if (s.manualPiping) {
    CTCheckPipingLines lines(s.name);
    // The check runs again here only to capture its lines; they go into pipingErrors and are not
    // added to the error count.
    CheckManualPiping(system, &lines);
    s.pipingErrors = lines.lines;
  }
  CollectMessages(system, s.messages);
  return s;
}

const char* KindOf(const Cls_QsIndPlacement& unit) {
  // The first class that matches wins; any other placement is reported as "indoor".
  if (dynamic_cast<const Cls_QsAXDPlacement*>(&unit)) return "dx_coil";
  if (dynamic_cast<const Cls_QsAEXPlacement*>(&unit)) return "ventilation";
  if (dynamic_cast<const Cls_QsHXB415Placement*>(&unit)) return "adapter";
  return "indoor";
}

LTCheckUnit UnitReport(Cls_QsIndPlacement& unit) {
  LTCheckUnit u;
  u.name = Utf8(unit.Name());
  u.kind = KindOf(unit);
  if (const Cls_QsOutPlacement* system = unit.GetOutdoorSystem()) u.system = Utf8(system->Name());
  int charset = 0;
  std::string model;
  unit.GetModelName(charset, model);
  // The model name comes with its own charset, so it is converted from that charset's code page
  // rather than from code page 1251.
  u.model = Utf8FromCodePage(CodePageOfCharset(charset), model);
  u.manual = unit.GetManualSelect();
  // Required and available capacities are only filled for units that take part in model choice;
  // for other units they stay at 0.
  if (unit.TakesPartInModelChoice()) {
    u.required = {unit.GetCoolCapReqTotal(), unit.GetCoolCapReqSensible(), unit.GetHeatCapReq()};
    // The three calls fill coolingTotal, coolingSensible and heating in that order, matching the
    // brace order of LTCheckCapacities.
    u.available = {GetUnitCapacity(unit, true, true, false),
                   GetUnitCapacity(unit, true, false, false),
                   GetUnitCapacity(unit, false, true, false)};
  }
  u.error = MessageOf(unit);
  return u;
}

void RoomReport(Cls_QsProject& project, LTCheckReport& report) {
  const LTRoomSafetyReport rooms = EvaluateRoomSafety(project);
  report.safetyStandard = Utf8(rooms.standard);
  report.hasSafetyLimits = rooms.hasLimits;
  report.safetyLimits = rooms.limits;
  // The limits carry the same UTF-8 standard text as the report.
  report.safetyLimits.standard = report.safetyStandard;
  for (const LTRoomSafetyRow& row : rooms.rows) {
    LTCheckRoom room;
    room.name = Utf8(row.name);
    room.group = Utf8(row.group);
    room.join = row.join;
    room.openings = row.openings;
    room.openingNeeded = row.openingNeeded;
    for (const std::string& member : row.members) room.members.push_back(Utf8(member));
    room.area = row.area;
    room.volume = row.volume;
    room.underground = row.underground;
    room.aboveGroundWithExits = row.aboveGroundWithExits;
    room.occupancy = row.occupancy;
    room.releaseHeight = row.releaseHeight;
    for (const LTRoomCircuit& c : row.circuits) {
      room.circuits.push_back(
          {Utf8(c.system), c.known ? std::optional<double>(c.charge) : std::nullopt, c.estimated});
    }
    room.governing = row.governing;
    room.verdict = row.verdict;
    room.result = row.result;
    report.rooms.push_back(std::move(room));
  }
}

void Count(const std::vector<LTCheckMessage>& messages, LTCheckReport& report) {
  for (const LTCheckMessage& m : messages) {
    // Only kWarning counts as a warning; every other level, including 0, counts as an error.
    if (m.level == Cls_QsDevicePlacement::kWarning) {
      ++report.warnings;
    } else {
      ++report.errors;
    }
  }
}

bool SameRecord(const Cls_CentralController* a, const Cls_CentralController* b) {
  // The comparison uses table and record ids, not pointers, so two objects of the same record are
  // merged into one count.
  return a->TableId() == b->TableId() && a->RecordId() == b->RecordId();
}

// The central control tab's choices and solution: the management system and the basic
// controller selected as the tab selects them (the basic controller with the project's
// sub-components flag), the units assigned, and the controllers they need counted, equal ones
// merged in the order first met (a combined controller of kind 2 counts only its components).
void CentralControlReport(Cls_QsProject& project, LTCheckReport& report) {
  const LTControllerVariantList choices = BuildControllerVariants(&project.Factory());
  const LTControllerVariantList management = OfferedControllers(choices, true);
  const LTControllerVariantList basic = OfferedControllers(choices, false);
  const LTRecordRef intelligent = project.GetIntelligentControllerRef();
  for (const LTControllerVariant& choice : management) {
    // The management system's name is set only when the project's reference matches an offered
    // controller; otherwise it stays empty.
    if (intelligent.IsSet() && choice.controller->TableId() == intelligent.tableId &&
        choice.controller->RecordId() == intelligent.recordId) {
      report.managementSystem = Utf8(DesignControllerName(management, choice));
      break;
    }
  }
  const LTRecordRef basicRef = project.GetBasicControllerRef();
  const bool useSub = project.GetUseBasicControllerSubComponents();
  const LTControllerVariant* chosen = nullptr;
  for (const LTControllerVariant& choice : basic) {
    // The sub-components flag must match too, so a record offered both with and without
    // sub-components is chosen in the variant the project uses.
    if (basicRef.IsSet() && choice.controller->TableId() == basicRef.tableId &&
        choice.controller->RecordId() == basicRef.recordId && choice.HasSubComponents() == useSub) {
      chosen = &choice;
      break;
    }
  }
  // Without a matching basic controller, the report gets neither a controller list nor an error
  // message.
  if (!chosen) return;
  report.centralController = Utf8(DesignControllerName(basic, *chosen));
  bool systemsHaveErrors = false;
  if (!AssignCentralControllers(project, choices, chosen, systemsHaveErrors)) {
    // On failure the number selects one of the two messages, the text is formatted with the chosen
    // controller's name, and no controllers are listed.
    report.centralErrorNumber =
        systemsHaveErrors ? kMsgCentralSystemsHaveErrors : kMsgCentralNoSolution;
    report.centralErrorText = Utf8(TrimText(
        TBaseMsg::GetText(report.centralErrorNumber, CTMsgList{chosen->controller->Name()})));
    return;
  }
  std::vector<Cls_CentralController*> counted;
  const auto count = [&](Cls_CentralController* controller) {
    // counted runs parallel to report.centralControllers by index. For example, A, B, A gives A
    // with quantity 2 and B with 1, in that order.
    for (std::size_t i = 0; i < counted.size(); ++i) {
      if (SameRecord(counted[i], controller)) {
        ++report.centralControllers[i].quantity;
        return;
      }
    }
    counted.push_back(controller);
    report.centralControllers.push_back({Utf8(controller->Name()), 1});
  };
  for (const auto& group : project.GetCentralControllerGroups()) {
    Cls_CentralController* controller = group->GetVariant().controller;
    // A group whose controller is null is skipped, but its sub-controllers are still counted.
    if (controller && controller->Type() != 2) count(controller);
    for (const auto& sub : group->SubControllers()) {
      if (sub->GetVariant().controller) count(sub->GetVariant().controller);
    }
  }
}

}  // namespace

LTCheckReport ComputeCheckReport(Cls_QsProject& project) {
  LTCheckReport report;
  report.name = Utf8(project.Name());
  report.reference = Utf8(project.GetProjectReference());
  report.client = Utf8(project.GetClientName());
  report.address = Utf8(project.GetClientAddress());
  const LTRecordRef refrigerant = project.GetRefrigerantRef();
  // The refrigerant name stays empty when the reference is unset or the record is not found.
  if (refrigerant.IsSet()) {
    if (CTDbObject* r = CTDbObject::CachedObject(refrigerant.tableId, refrigerant.recordId,
                                                 &project.Factory())) {
      report.refrigerant = Utf8(r->Name());
    }
  }
  CentralControlReport(project, report);
  for (Cls_QsDevicePlacement* top : project.GetTopLevelPlacements()) {
    if (auto* system = dynamic_cast<Cls_QsOutPlacement*>(top)) {
      report.systems.push_back(SystemReport(*system));
      Count(report.systems.back().messages, report);
    } else if (!dynamic_cast<Cls_QsIndPlacement*>(top)) {
      std::vector<LTCheckMessage> messages;
      CollectMessages(*top, messages);
      Count(messages, report);
      report.otherMessages.insert(report.otherMessages.end(), messages.begin(), messages.end());
    }
  }
  for (Cls_QsIndPlacement* unit : project.GetIndoorPlacements()) {
    report.units.push_back(UnitReport(*unit));
    // Units below a placement were counted with it.
    const LTCheckUnit& u = report.units.back();
    // Only parentless units are counted here; their errors also go to otherMessages, because no
    // system's list holds them.
    if (!unit->GetParent() && u.error) {
      Count({*u.error}, report);
      report.otherMessages.push_back(*u.error);
    }
  }
  RoomReport(project, report);
  return report;
}

void AddCheckRepairs(LTCheckReport& report, const LTProjectRepairList& repairs) {
  for (const LTProjectRepair& repair : repairs) {
    // Each repair has an empty element name, level kErrorLevel3 and its text converted from code
    // page 1251; it raises errors by one and leaves warnings unchanged.
    report.repairs.push_back(
        {"", repair.message, Cls_QsDevicePlacement::kErrorLevel3, Utf8FromCp1251(repair.text)});
    ++report.errors;
  }
}
