/*
 * Classifies changed records, given as (table id, record id) pairs, by what they affect: top-level
 * placements, rooms, layout, the project record, or everything. Each record is read in both its
 * before and after states through LTStoredVersion callbacks, so a placement that moved, appeared
 * or vanished is counted under its top in either state. CTTouchedCollector walks parent references
 * up to the top placement and keeps each top once. A walk that breaks, or any unrecognised table,
 * marks everything, and the scan stops as soon as that happens.
 */
#include "design/model/ProjectChanges.h"

#include <algorithm>

#include "design/model/QsCentralControl.h"
#include "design/model/QsDevicePlacement.h"
#include "design/model/QsFloors.h"
#include "design/model/QsPipingNodes.h"
#include "design/model/QsProject.h"
#include "design/model/QsRooms.h"
#include "design/model/QsUsedOption.h"
#include "objectstore/BaseFactory.h"
#include "objectstore/TableInfo.h"
#include "objectstore/ValueList.h"

namespace {

// Deeper chains are read as broken by the placement cache; they are not walked here either.
constexpr int kMaxChainLength = 102;

// The project fields a check never reads: what identifies the project and the central-control
// choices (the central-control tab computes those when it is shown).
bool OnlyShownFieldsDiffer(const CTValueList& before, const CTValueList& after) {
  // References take two consecutive fields, as ReferenceAt reads them, so both halves of each
  // controller reference are listed.
  static constexpr int kShownFields[] = {
      Cls_QsProject::kToolVersion,
      Cls_QsProject::kAwardString,
      Cls_QsProject::kUseBasicControllerSubComponents,
      Cls_QsProject::kDbVersion,
      Cls_QsProject::kName,
      Cls_QsProject::kProjectReference,
      Cls_QsProject::kClientName,
      Cls_QsProject::kClientAddress,
      Cls_QsProject::kOstrelDefinedVersion,
      Cls_QsProject::kBasicController,
      Cls_QsProject::kBasicController + 1,
      Cls_QsProject::kIntelligentController,
      Cls_QsProject::kIntelligentController + 1,
  };
  // Value lists of different lengths count as a change the list cannot excuse.
  if (before.Count() != after.Count()) return false;
  // Comparison starts at field 1, so field 0 is never compared.
  for (int field = 1; field < after.Count(); ++field) {
    if (before.SameValue(field, after)) continue;
    if (std::find(std::begin(kShownFields), std::end(kShownFields), field) ==
        std::end(kShownFields)) {
      return false;
    }
  }
  return true;
}

LTRecordRef ReferenceAt(const CTValueList& values, int field) {
  // A reference is stored as the table id in one field and the record id in the next.
  return {values.GetInt(field), values.GetInt(field + 1)};
}

class CTTouchedCollector {
 public:
  CTTouchedCollector(const CTBaseFactory& factory, LTTouchedPlacements& touched)
      : factory_(factory), touched_(touched) {}

  // Adds the top-level placement above the placement record in one state; a record that does
  // not exist there adds nothing, a broken chain above it makes everything touched.
  void AddTopOf(LTRecordRef placement, const LTStoredVersion& version) {
    if (!placement.IsSet()) return;
    const CTValueList* values = version(placement.tableId, placement.recordId);
    if (!values) return;
    // Each step moves one parent up. A record without a parent is the top, so a placement with no
    // parent adds itself.
    for (int step = 0; step < kMaxChainLength; ++step) {
      const LTRecordRef parent = ReferenceAt(*values, Cls_QsDevicePlacement::kParent);
      if (!parent.IsSet()) {
        AddTop(placement);
        return;
      }
      values = version(parent.tableId, parent.recordId);
      // A parent that is missing in this state, or whose table is not a placement table, breaks
      // the chain.
      if (!values || !IsPlacementTable(parent.tableId)) break;
      placement = parent;
    }
    // This line is reached both after a break and when all the allowed steps run out.
    touched_.everything = true;
  }

  // The placement a piping node or used option belongs to, in one state.
  void AddOwnerOf(int tableId, int recordId, int ownerField, const LTStoredVersion& version) {
    if (const CTValueList* values = version(tableId, recordId)) {
      // The owner field is read as a reference and walked up in the same state.
      AddTopOf(ReferenceAt(*values, ownerField), version);
    }
  }

  bool IsPlacementTable(int tableId) const {
    return DescendsFrom(tableId, Cls_QsDevicePlacement::kTableId);
  }
  bool DescendsFrom(int tableId, int ancestorId) const {
    const CTTableInfo* table = factory_.TableById(tableId);
    return table && table->DescendsFrom(ancestorId);
  }

 private:
  void AddTop(LTRecordRef top) {
    // The search is linear, so a top reached from several records is added once.
    if (std::find(touched_.tops.begin(), touched_.tops.end(), top) == touched_.tops.end()) {
      touched_.tops.push_back(top);
    }
  }

  const CTBaseFactory& factory_;
  LTTouchedPlacements& touched_;
};

}  // namespace

LTTouchedPlacements FindTouchedPlacements(const std::vector<std::pair<int, int>>& records,
                                          const CTBaseFactory& factory,
                                          const LTStoredVersion& before,
                                          const LTStoredVersion& after) {
  LTTouchedPlacements touched;
  CTTouchedCollector collector(factory, touched);
  for (const auto& [tableId, recordId] : records) {
    // DescendsFrom includes derived placement tables, and they are tested before the other kinds.
    if (collector.IsPlacementTable(tableId)) {
      collector.AddTopOf({tableId, recordId}, before);
      collector.AddTopOf({tableId, recordId}, after);
    } else if (collector.DescendsFrom(tableId, Cls_QsPipingNode::kTableId)) {
      collector.AddOwnerOf(tableId, recordId, Cls_QsPipingNode::kSystem, before);
      collector.AddOwnerOf(tableId, recordId, Cls_QsPipingNode::kSystem, after);
    } else if (tableId == Cls_QsUsedOption::kTableId) {
      collector.AddOwnerOf(tableId, recordId, Cls_QsUsedOption::kPlacement, before);
      collector.AddOwnerOf(tableId, recordId, Cls_QsUsedOption::kPlacement, after);
    } else if (tableId == Cls_QsProject::kTableId) {
      const CTValueList* was = before(tableId, recordId);
      const CTValueList* is = after(tableId, recordId);
      // The project record missing in either state, or a change to any unlisted field, marks
      // everything; projectRecord is set in every case.
      if (!was || !is || !OnlyShownFieldsDiffer(*was, *is)) touched.everything = true;
      touched.projectRecord = true;
    } else if (tableId == Cls_QsRoom::kTableId || tableId == Cls_QsRoomUnit::kTableId ||
               tableId == Cls_QsSafetySettings::kTableId) {
      touched.rooms = true;
    } else if (tableId == Cls_QsFloor::kTableId || tableId == Cls_QsPlanPosition::kTableId ||
               tableId == Cls_QsPlanRoute::kTableId || tableId == Cls_QsFloorPlan::kTableId) {
      touched.layout = true;
    } else if (tableId != Cls_QsCenCoPlacement::kTableId) {
      touched.everything = true;
    }
    // Once everything is marked, the remaining records cannot add anything, so the scan stops.
    if (touched.everything) break;
  }
  return touched;
}
