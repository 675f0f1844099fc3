// The integrity check of a project just read, and the repair of what is damaged (rules in
// ProjectIntegrity.h).

#include "design/integrity/ProjectIntegrity.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "design/model/QsBSBPlacement.h"
#include "design/model/QsHeaderPlacement.h"
#include "design/model/QsIndPlacement.h"
#include "design/model/QsOutPlacement.h"
#include "design/model/QsPipingNodes.h"
#include "design/model/QsProject.h"
#include "design/piping/PipingTree.h"
#include "design/piping/SystemPiping.h"
#include "i18n/MessageCatalog.h"
#include "i18n/MessageNumbers.h"
#include "i18n/ProgramTexts.h"
#include "objectstore/FieldInfo.h"
#include "objectstore/FloatText.h"
#include "objectstore/TableInfo.h"

namespace {

using LTIntegrityKey = std::pair<int, int>;  // table id, record id

// Lengths are bounded by the catalogue's longest piping; without one, by this (m).
constexpr double kLengthBound = 1000;

// The type and name of a placement, as the messages name it (a type name that ends in a space
// gives no double space).
std::string IntegrityFullName(const CTDbObject& object) {
  std::string name;
  object.GetFullName(name);
  for (std::size_t at = name.find("  "); at != std::string::npos; at = name.find("  ", at)) {
    name.erase(at, 1);
  }
  return name;
}

void Note(LTProjectRepairList& repairs, int message, const CTMsgList& texts) {
  repairs.push_back({message, TBaseMsg::GetText(message, texts)});
}

LTIntegrityKey KeyOfObject(const CTDbObject& object) {
  return {object.TableId(), object.RecordId()};
}

LTIntegrityKey HeldKey(const CTDbObject& object, int field) {
  return {object.Values().GetInt(field), object.Values().GetInt(field + 1)};
}

bool IsIndoorSidePlacement(const Cls_QsDevicePlacement* placement) {
  return dynamic_cast<const Cls_QsIndPlacement*>(placement) != nullptr;
}

// The outdoor system a placement is connected in (the system itself for a system); null when
// it is connected nowhere.
Cls_QsOutPlacement* ConnectedSystem(Cls_QsDevicePlacement* placement) {
  return placement ? dynamic_cast<Cls_QsOutPlacement*>(placement->GetTopAncestor()) : nullptr;
}

// -- Piping records filed under the wrong system ---------------------------------------------

// Every piping record of the project is filed under the system its placement is connected in;
// a joint under the system of the first node above it that is not a joint. A record filed
// elsewhere is moved there; one that belongs to no system and is filed under none is deleted.
void FileNodesUnderTheirSystems(Cls_QsProject& project, LTProjectRepairList& repairs) {
  std::map<LTIntegrityKey, Cls_QsDevicePlacement*> placements;
  for (const auto& p : project.GetPlacements()) placements.emplace(KeyOfObject(*p), p.get());
  const auto placementAt = [&](const LTIntegrityKey& key) -> Cls_QsDevicePlacement* {
    const auto it = placements.find(key);
    return it == placements.end() ? nullptr : it->second;
  };

  CTDbObjectList records =
      CTDbObject::AllObjects(Cls_QsPipingNode::kTableId, true, &project.Factory());
  std::map<LTIntegrityKey, Cls_QsPipingNode*> nodes;
  for (const auto& record : records) {
    if (auto* node = dynamic_cast<Cls_QsPipingNode*>(record.get())) {
      nodes.emplace(KeyOfObject(*node), node);
    }
  }

  // The system each record belongs to, found once per record: a chain of joints is followed
  // upwards until a node that names its placement, and the answer is given to the whole chain.
  std::map<const Cls_QsPipingNode*, Cls_QsOutPlacement*> owner;
  const auto ownerOf = [&](Cls_QsPipingNode* start) {
    std::vector<Cls_QsPipingNode*> chain;
    std::set<const Cls_QsPipingNode*> onChain;
    Cls_QsOutPlacement* found = nullptr;
    for (Cls_QsPipingNode* at = start; at;) {
      if (const auto known = owner.find(at); known != owner.end()) {
        found = known->second;
        break;
      }
      if (!onChain.insert(at).second) break;  // a loop of joints: no system
      chain.push_back(at);
      if (at->IsDevice()) {
        found = ConnectedSystem(placementAt(HeldKey(*at, Cls_QsDevicePipingNode::kPlacement)));
        break;
      }
      if (at->IsHeader()) {
        found =
            ConnectedSystem(placementAt(HeldKey(*at, Cls_QsHeaderPipingNode::kHeaderPlacement)));
        break;
      }
      const auto up = nodes.find(HeldKey(*at, Cls_QsPipingNode::kParentNode));
      at = up == nodes.end() ? nullptr : up->second;
    }
    for (Cls_QsPipingNode* n : chain) owner[n] = found;
    return found;
  };

  std::map<Cls_QsOutPlacement*, int> returned;
  std::map<Cls_QsOutPlacement*, int> rootsFreed;
  std::vector<Cls_QsPipingNode*> orphans;
  for (const auto& [key, node] : nodes) {
    Cls_QsOutPlacement* belongs = ownerOf(node);
    // A system's own node is the root of its piping: a parent stored on it would let the
    // store's cascade delete the whole piping with a record of another tree.
    if (node->IsDevice() && belongs &&
        placementAt(HeldKey(*node, Cls_QsDevicePipingNode::kPlacement)) == belongs &&
        node->GetParentNodeRef().IsSet()) {
      node->SetParentNode(nullptr);
      ++rootsFreed[belongs];
    }
    auto* filed =
        dynamic_cast<Cls_QsOutPlacement*>(placementAt(HeldKey(*node, Cls_QsPipingNode::kSystem)));
    if (belongs && belongs != filed) {
      node->SetSystem(belongs);
      ++returned[belongs];
    } else if (!belongs && !filed) {
      orphans.push_back(node);
    }
  }
  // Said in the project's order of systems.
  for (const auto& p : project.GetPlacements()) {
    auto* system = dynamic_cast<Cls_QsOutPlacement*>(p.get());
    if (rootsFreed.count(system)) Note(repairs, kMsgRepairRootParent, {system->Name()});
    if (const auto it = returned.find(system); it != returned.end()) {
      Note(repairs, kMsgRepairNodesReturned, {system->Name(), std::to_string(it->second)});
    }
  }
  // The store's cascade may have deleted a later orphan with an earlier one; deleting a record
  // that is gone does nothing.
  for (Cls_QsPipingNode* node : orphans) node->Delete();
  if (!orphans.empty()) {
    Note(repairs, kMsgRepairOrphanNodes, {std::to_string(orphans.size())});
  }
}

// -- A system's piping against its connections -----------------------------------------------

// Whether the system's piping tree is the piping of its connection tree: every placement below
// the system that takes part in the piping has exactly one node; the first node above each
// node that is not a joint stands for the placement's parent (and a header's branches hang
// directly below it); every joint has two branches; an indoor unit's node ends its branch.
bool PipingMatchesConnections(Cls_QsOutPlacement& system) {
  CTPipingTree& tree = PipingTree(system);
  std::map<const Cls_QsDevicePlacement*, int> nodesOf;
  for (Cls_QsPipingNode* node : tree.Nodes()) {
    if (node->IsJoint()) {
      if (node->Children().size() != 2) return false;
      continue;
    }
    Cls_QsDevicePlacement* placement = node->GetPlacement();
    if (!placement || ++nodesOf[placement] > 1) return false;
    if (node->IsRoot()) continue;
    if (IsIndoorSidePlacement(placement) && !node->Children().empty()) return false;
    Cls_QsPipingNode* up = node->GetParent();
    while (up && up->IsJoint()) up = up->GetParent();
    if (!up || up->GetPlacement() != placement->GetParent()) return false;
    if (up->IsHeader() && node->GetParent() != up) return false;
  }
  std::vector<Cls_QsDevicePlacement*> stack(system.Children().begin(), system.Children().end());
  while (!stack.empty()) {
    Cls_QsDevicePlacement* placement = stack.back();
    stack.pop_back();
    if (placement->HasPipingNode() && nodesOf.count(placement) == 0) return false;
    stack.insert(stack.end(), placement->Children().begin(), placement->Children().end());
  }
  return true;
}

void RepairPiping(Cls_QsOutPlacement& system, LTProjectRepairList& repairs) {
  system.DropPipingTree();
  if (!PipingMatchesConnections(system)) {
    ResetPipingLayout(system);
    Note(repairs, kMsgRepairPipingRelaid, {system.Name()});
    return;
  }
  if (const std::size_t stray = PipingTree(system).DeleteLeftOut()) {
    Note(repairs, kMsgRepairStrayNodes, {system.Name(), std::to_string(stray)});
  }
}

// -- Stored values ---------------------------------------------------------------------------

// A stored number and the range it must lie in; outside it (or not finite) the field gets the
// value a new record has.
struct LTValueRule {
  int field;
  double low;
  double high;
  TTextId caption;  // the value's name in the repair note
  bool integer = false;
};

constexpr double kTemperatureLow = -100;
constexpr double kTemperatureHigh = 100;
constexpr double kCapacityHigh = 10000;  // kW
constexpr double kRatioHigh = 10000;     // %
constexpr double kLevelBound = 1000;     // m

std::vector<LTValueRule> OutdoorRules(double lengthBound) {
  using O = Cls_QsOutPlacement;
  return {
      {O::kCoolOutdoorTemp, kTemperatureLow, kTemperatureHigh, TTextId::kRepairCoolOutdoorTemp},
      {O::kCoolOutdoorRH, 0, 100, TTextId::kRepairCoolOutdoorHumidity},
      {O::kHeatOutdoorTemp, kTemperatureLow, kTemperatureHigh, TTextId::kRepairHeatOutdoorTemp},
      {O::kHeatOutdoorRH, 0, 100, TTextId::kRepairHeatOutdoorHumidity},
      {O::kPipingLength, 0, lengthBound, TTextId::kRepairPipingLength},
      {O::kDistBranchToIndoors, 0, lengthBound, TTextId::kRepairFirstBranchLength},
      {O::kPipingHeightDiff, -kLevelBound, kLevelBound, TTextId::kRepairHeightDifference},
      {O::kSelCombination, 0, kRatioHigh, TTextId::kRepairCombination},
      {O::kMaxCombination, 0, kRatioHigh, TTextId::kRepairMaxCombination},
  };
}

const std::vector<LTValueRule>& IndoorRules() {
  using I = Cls_QsIndPlacement;
  static const std::vector<LTValueRule> rules{
      {I::kCoolIndoorTemp, kTemperatureLow, kTemperatureHigh, TTextId::kRepairCoolRoomTemp},
      {I::kCoolIndoorRH, 0, 100, TTextId::kRepairCoolRoomHumidity},
      {I::kHeatIndoorTemp, kTemperatureLow, kTemperatureHigh, TTextId::kRepairHeatRoomTemp},
      {I::kHeatIndoorRH, 0, 100, TTextId::kRepairHeatRoomHumidity},
      {I::kCoolCapReqTotal, 0, kCapacityHigh, TTextId::kRepairTotalCooling},
      {I::kCoolCapReqSensible, 0, kCapacityHigh, TTextId::kRepairSensibleCooling},
      {I::kHeatCapReq, 0, kCapacityHigh, TTextId::kRepairHeating},
      {I::kRemoteType, I::kOwnRemote, I::kRemoteOfPreviousUnit, TTextId::kRepairRemoteType, true},
  };
  return rules;
}

const std::vector<LTValueRule>& HeaderRules() {
  static const std::vector<LTValueRule> rules{
      {Cls_QsHeaderPlacement::kNbConnections, 0, 256, TTextId::kRepairOutlets, true},
  };
  return rules;
}

void ApplyValueRules(Cls_QsDevicePlacement& placement, const std::vector<LTValueRule>& rules,
                     LTProjectRepairList& repairs) {
  bool changed = false;
  for (const LTValueRule& rule : rules) {
    const CTFieldInfo& field = *placement.Table().Field(rule.field);
    std::string replacement;
    if (rule.integer) {
      const std::int32_t value = placement.GetInt(rule.field);
      if (value >= rule.low && value <= rule.high) continue;
      placement.SetInt(rule.field, field.DefaultInt());
      replacement = std::to_string(field.DefaultInt());
    } else {
      const double value = placement.GetDouble(rule.field);
      if (std::isfinite(value) && value >= rule.low && value <= rule.high) continue;
      placement.SetDouble(rule.field, field.DefaultDouble());
      replacement = FormatStoreFloat(field.DefaultDouble());
    }
    changed = true;
    Note(repairs, kMsgRepairValue,
         {IntegrityFullName(placement), UiText(rule.caption), replacement});
  }
  if (changed) placement.Post();
}

void RepairValues(Cls_QsProject& project, double lengthBound, LTProjectRepairList& repairs) {
  const std::vector<LTValueRule> outdoorRules = OutdoorRules(lengthBound);
  for (const auto& owned : project.GetPlacements()) {
    Cls_QsDevicePlacement& placement = *owned;
    if (dynamic_cast<Cls_QsOutPlacement*>(&placement)) {
      ApplyValueRules(placement, outdoorRules, repairs);
    } else if (IsIndoorSidePlacement(&placement)) {
      ApplyValueRules(placement, IndoorRules(), repairs);
    } else if (dynamic_cast<Cls_QsHeaderPlacement*>(&placement)) {
      ApplyValueRules(placement, HeaderRules(), repairs);
    }
    // A model the catalogue does not have cannot be computed with.
    const LTRecordRef model = placement.GetDeviceRef();
    if (model.IsSet() &&
        !CTDbObject::CachedObject(model.tableId, model.recordId, &placement.Factory())) {
      placement.SetModel(nullptr);
      Note(repairs, kMsgRepairModel, {IntegrityFullName(placement)});
    }
  }
}

// A branch length that is not finite, negative or longer than any piping may be becomes "not
// entered".
void RepairBranchLengths(Cls_QsOutPlacement& system, double lengthBound,
                         LTProjectRepairList& repairs) {
  for (Cls_QsPipingNode* node : PipingTree(system).Nodes()) {
    const double length = node->GetBranchLength();
    if (std::isfinite(length) && length >= 0 && length <= lengthBound) continue;
    node->SetBranchLength(0);
    node->Post();
    std::string element;
    if (Cls_QsDevicePlacement* placement = node->GetPlacement()) {
      element = IntegrityFullName(*placement);
    } else {
      int charset = 0;
      TBaseMsg::GetText(kMsgJoint, charset, element);
    }
    Note(repairs, kMsgRepairBranchLength, {system.Name(), element});
  }
}

}  // namespace

LTProjectRepairList RepairProjectIntegrity(Cls_QsProject& project, double largestActualLength) {
  LTProjectRepairList repairs;
  project.GetPlacements();
  repairs = project.TakeCacheRepairs();
  const double lengthBound = largestActualLength > 0 ? largestActualLength : kLengthBound;
  RepairValues(project, std::max(lengthBound, kLengthBound), repairs);
  FileNodesUnderTheirSystems(project, repairs);
  std::vector<Cls_QsOutPlacement*> systems;
  for (const auto& p : project.GetPlacements()) {
    if (auto* system = dynamic_cast<Cls_QsOutPlacement*>(p.get())) systems.push_back(system);
  }
  for (Cls_QsOutPlacement* system : systems) {
    RepairPiping(*system, repairs);
    RepairBranchLengths(*system, lengthBound, repairs);
  }
  return repairs;
}
