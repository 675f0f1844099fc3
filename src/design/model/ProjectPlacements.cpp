// The project's placement cache and the operations on the connection tree as a whole: reading
// it (and repairing a stored tree that cannot be walked), listing and renumbering.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>

#include "design/model/QsBSBPlacement.h"
#include "design/model/QsCentralControl.h"
#include "design/model/QsDevicePlacement.h"
#include "design/model/QsHeaderPlacement.h"
#include "design/model/QsIndPlacement.h"
#include "design/model/QsOutPlacement.h"
#include "design/model/QsProject.h"
#include "i18n/MessageCatalog.h"
#include "i18n/MessageNumbers.h"
#include "objectstore/BaseFactory.h"
#include "objectstore/DbEngine.h"
#include "objectstore/ListSort.h"
#include "objectstore/TableInfo.h"

namespace {

// The deepest a placement may hang below the top of its tree. Real designs stay far below it
// (a system, a few boxes and headers, the units); a stored chain deeper than this is cut, so
// that the operations that walk the tree recursively never exhaust the stack.
constexpr int kMaxTreeDepth = 100;

std::uint64_t RecordKey(int tableId, int recordId) {
  return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(tableId)) << 32) |
         static_cast<std::uint32_t>(recordId);
}

// The list sort by a key; a list already in order is left as it is, which is what the sort's
// passes would leave, without their cost.
template <class T, class Key>
void SortBy(std::vector<T*>& items, Key key) {
  const bool ordered =
      std::is_sorted(items.begin(), items.end(), [&](T* a, T* b) { return key(a) < key(b); });
  if (ordered) return;
  ListSort(items, [&](T* later, T* earlier) { return key(later) < key(earlier); });
}

// Whether a placement may be connected under the parent: indoor-side units, boxes and headers
// under an outdoor system, a BS box or a header; an outdoor system under nothing.
bool MayHangBelow(const Cls_QsDevicePlacement& child, const Cls_QsDevicePlacement& parent) {
  if (dynamic_cast<const Cls_QsOutPlacement*>(&child)) return false;
  return dynamic_cast<const Cls_QsOutPlacement*>(&parent) ||
         dynamic_cast<const Cls_QsBSBPlacement*>(&parent) ||
         dynamic_cast<const Cls_QsHeaderPlacement*>(&parent);
}

std::string CachePlacementName(const Cls_QsDevicePlacement& placement) {
  std::string name;
  placement.GetFullName(name);
  return name;
}

}  // namespace

// -- Reading the tree -----------------------------------------------------------------------------

// A stored tree may be corrupt: a parent reference that names no placement of the project, a
// placement that is its own parent, a chain of parents that loops (A below B below A), a
// placement below one it may not hang below (an outdoor system below anything, anything below
// an indoor-side unit), or a chain deeper than kMaxTreeDepth. Such a placement is read as not
// connected, as the deletion of its parent would leave it: it is listed at the top level, where
// the next recalculation flags it (10042) for the user to connect it again, and the repair is
// noted (TakeCacheRepairs) so that it is never made silently. Every member of a loop is treated so
// (no member is preferred to another), while placements hanging below a member stay below it. The
// stored parent reference of such a placement is cleared, so that the store agrees with the tree: a
// reference left pointing at a placement that is not its parent in the tree would let the store's
// cascade delete the placement together with that other one, leaving the cache with a deleted
// placement.
//
// Every placement is visited once and each parent chain is followed only up to the first
// placement already resolved, so reading takes time in proportion to the number of placements.
void Cls_QsProject::BuildPlacementCache() {
  cacheBuilt_ = true;
  placements_.clear();
  if (!IsStored()) return;
  for (auto& object :
       RelatedObjects(Cls_QsDevicePlacement::kTableId, Cls_QsDevicePlacement::kProject)) {
    if (auto* placement = dynamic_cast<Cls_QsDevicePlacement*>(object.get())) {
      object.release();
      placements_.emplace_back(placement);
    }
  }
  const std::size_t count = placements_.size();
  constexpr std::size_t kNone = static_cast<std::size_t>(-1);

  std::unordered_map<std::uint64_t, std::size_t> indexOf;
  indexOf.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    const auto& p = placements_[i];
    indexOf.emplace(RecordKey(p->TableId(), p->RecordId()), i);
  }

  // The stored parent of each placement, and whether its reference must be cleared (with the
  // message that says why, and the parent it named).
  std::vector<std::size_t> parent(count, kNone);
  std::vector<bool> cut(count, false);
  std::vector<int> reason(count, 0);
  std::vector<std::size_t> namedParent(count, kNone);
  for (std::size_t i = 0; i < count; ++i) {
    Cls_QsDevicePlacement& p = *placements_[i];
    const LTRecordRef ref = p.GetParentRef();
    if (!ref.IsSet()) continue;
    const auto found = indexOf.find(RecordKey(ref.tableId, ref.recordId));
    if (found == indexOf.end()) {
      cut[i] = true;
      reason[i] = kMsgRepairParentMissing;
    } else if (found->second == i) {
      cut[i] = true;
      reason[i] = kMsgRepairParentLoop;
    } else if (!MayHangBelow(p, *placements_[found->second])) {
      cut[i] = true;
      reason[i] = kMsgRepairParentKind;
      namedParent[i] = found->second;
    } else {
      parent[i] = found->second;
    }
  }

  // Follow each chain upwards until a resolved placement, the top or a placement of the chain
  // itself (a loop); then resolve the chain from its upper end down, giving each its depth.
  enum : std::uint8_t { kUnvisited, kOnPath, kResolved };
  std::vector<std::uint8_t> state(count, kUnvisited);
  std::vector<int> depth(count, 0);
  std::vector<std::size_t> path;
  for (std::size_t start = 0; start < count; ++start) {
    if (state[start] == kResolved) continue;
    path.clear();
    std::size_t at = start;
    while (at != kNone && state[at] == kUnvisited) {
      state[at] = kOnPath;
      path.push_back(at);
      at = parent[at];
    }
    if (at != kNone && state[at] == kOnPath) {
      // The chain returned to one of its own placements: from there on it is a loop.
      const auto loopStart = std::find(path.begin(), path.end(), at);
      for (auto it = loopStart; it != path.end(); ++it) {
        parent[*it] = kNone;
        cut[*it] = true;
        reason[*it] = kMsgRepairParentLoop;
      }
    }
    for (auto it = path.rbegin(); it != path.rend(); ++it) {
      const std::size_t i = *it;
      if (parent[i] != kNone) {
        depth[i] = depth[parent[i]] + 1;
        if (depth[i] > kMaxTreeDepth) {
          parent[i] = kNone;
          cut[i] = true;
          reason[i] = kMsgRepairTooDeep;
          depth[i] = 0;
        }
      }
      state[i] = kResolved;
    }
  }

  for (std::size_t i = 0; i < count; ++i) {
    Cls_QsDevicePlacement* p = placements_[i].get();
    if (cut[i]) {
      CTMsgList texts{CachePlacementName(*p)};
      if (namedParent[i] != kNone) texts.Add(CachePlacementName(*placements_[namedParent[i]]));
      cacheRepairs_.push_back({reason[i], TBaseMsg::GetText(reason[i], texts)});
      p->SetParentRef(nullptr);
    }
    if (parent[i] == kNone) continue;
    Cls_QsDevicePlacement* up = placements_[parent[i]].get();
    p->SetParentPointer(up);
    up->Children().push_back(p);
  }
  for (const auto& p : placements_) {
    SortBy(p->Children(), [](Cls_QsDevicePlacement* c) { return c->GetSeqNr(); });
  }
}

LTProjectRepairList Cls_QsProject::TakeCacheRepairs() {
  return std::exchange(cacheRepairs_, {});
}

const LTPlacementCache& Cls_QsProject::GetPlacements() {
  if (!cacheBuilt_) BuildPlacementCache();
  return placements_;
}

Cls_QsDevicePlacement* Cls_QsProject::AddToPlacementCache(
    std::unique_ptr<Cls_QsDevicePlacement> placement) {
  GetPlacements();
  placements_.push_back(std::move(placement));
  return placements_.back().get();
}

std::unique_ptr<Cls_QsDevicePlacement> Cls_QsProject::RemoveFromPlacementCache(
    Cls_QsDevicePlacement* placement) {
  auto it = std::find_if(placements_.begin(), placements_.end(),
                         [&](const auto& p) { return p.get() == placement; });
  if (it == placements_.end()) return nullptr;
  std::unique_ptr<Cls_QsDevicePlacement> taken = std::move(*it);
  placements_.erase(it);
  // The central-controller units point at systems of the cache.
  centralGroups_.clear();
  return taken;
}

void Cls_QsProject::DropPlacementCache() {
  centralGroups_.clear();
  placements_.clear();
  cacheBuilt_ = false;
}

std::vector<Cls_QsDevicePlacement*> Cls_QsProject::GetTopLevelPlacements() {
  std::vector<Cls_QsDevicePlacement*> result;
  for (const auto& p : GetPlacements()) {
    if (!p->GetParent()) result.push_back(p.get());
  }
  SortBy(result, [](Cls_QsDevicePlacement* p) { return p->GetSeqNr(); });
  return result;
}

std::vector<Cls_QsIndPlacement*> Cls_QsProject::GetIndoorPlacements() {
  std::vector<Cls_QsIndPlacement*> result;
  for (const auto& p : GetPlacements()) {
    if (auto* indoor = dynamic_cast<Cls_QsIndPlacement*>(p.get())) result.push_back(indoor);
  }
  SortBy(result, [](Cls_QsIndPlacement* p) { return p->GetIuSeqNr(); });
  return result;
}

void Cls_QsProject::RenumberPlacements(const std::vector<Cls_QsDevicePlacement*>& topLevelInOrder) {
  Cls_QsDevicePlacement::Renumber(topLevelInOrder);
}

// -- Reading parts of the tree again ------------------------------------------------------------

Cls_QsDevicePlacement* Cls_QsProject::FindTopLevelPlacement(const LTRecordRef& ref) {
  for (const auto& p : GetPlacements()) {
    if (!p->GetParent() && p->TableId() == ref.tableId && p->RecordId() == ref.recordId) {
      return p.get();
    }
  }
  return nullptr;
}

Cls_QsDevicePlacement* Cls_QsProject::FindPlacement(const LTRecordRef& ref) {
  for (const auto& p : GetPlacements()) {
    if (p->RecordId() == ref.recordId && p->TableId() == ref.tableId) return p.get();
  }
  return nullptr;
}

std::vector<Cls_QsDevicePlacement*> Cls_QsProject::ReloadTrees(const std::vector<LTRecordRef>& tops,
                                                               bool& linked) {
  linked = true;
  GetPlacements();
  std::unordered_map<std::uint64_t, bool> isTouched;
  for (const LTRecordRef& top : tops) isTouched.emplace(RecordKey(top.tableId, top.recordId), true);
  const auto touched = [&](Cls_QsDevicePlacement& p) {
    const Cls_QsDevicePlacement* top = p.GetTopAncestor();
    return isTouched.count(RecordKey(top->TableId(), top->RecordId())) > 0;
  };
  // The central-controller units point at systems of the cache.
  centralGroups_.clear();
  std::vector<bool> drop(placements_.size());
  for (std::size_t i = 0; i < placements_.size(); ++i) drop[i] = touched(*placements_[i]);
  std::size_t kept = 0;
  for (std::size_t i = 0; i < placements_.size(); ++i) {
    if (!drop[i]) placements_[kept++] = std::move(placements_[i]);
  }
  placements_.resize(kept);

  std::vector<Cls_QsDevicePlacement*> read;
  const auto giveUp = [&] {
    DropPlacementCache();
    linked = false;
    return std::vector<Cls_QsDevicePlacement*>{};
  };
  for (const LTRecordRef& ref : tops) {
    const CTTableInfo* table = Factory().TableById(ref.tableId);
    if (!table || !table->Engine()) return giveUp();
    if (!table->Engine()->RecordExists(ref.tableId, ref.recordId)) continue;
    std::unique_ptr<CTDbObject> object = Factory().CreateObject(ref.tableId, ref.recordId);
    auto* top = dynamic_cast<Cls_QsDevicePlacement*>(object.get());
    if (!top || top->GetParentRef().IsSet()) return giveUp();
    object.release();
    placements_.emplace_back(top);
    read.push_back(top);
    // Breadth first down the stored parent references, each level linked and ordered.
    std::vector<Cls_QsDevicePlacement*> level{top};
    for (int depth = 0; !level.empty(); ++depth) {
      if (depth > kMaxTreeDepth) return giveUp();
      std::vector<Cls_QsDevicePlacement*> next;
      for (Cls_QsDevicePlacement* parent : level) {
        for (auto& child : parent->RelatedObjects(Cls_QsDevicePlacement::kTableId,
                                                  Cls_QsDevicePlacement::kParent)) {
          auto* placement = dynamic_cast<Cls_QsDevicePlacement*>(child.get());
          if (!placement) return giveUp();
          child.release();
          placements_.emplace_back(placement);
          if (!MayHangBelow(*placement, *parent)) return giveUp();
          placement->SetParentPointer(parent);
          parent->Children().push_back(placement);
          next.push_back(placement);
        }
        SortBy(parent->Children(), [](Cls_QsDevicePlacement* c) { return c->GetSeqNr(); });
      }
      level = std::move(next);
    }
  }
  return read;
}
