/*
 * Keeps a stack of record layers, each holding, per table, the records one transaction changed
 * over the layer below it; the bottom layer holds the committed state. Reads walk down through
 * `below_` until some layer holds a version of the record, and a deletion mark in an upper layer
 * hides every version beneath it. Writes always land in the layer they are called on: `Insert`
 * creates a record there, and `GetForWriting` first copies the visible version up. `Flatten` folds
 * the lower layers into this one. `Purge` then drops deletion marks.
 */
#include "objectstore/TransactionLayer.h"

#include <algorithm>
#include <unordered_map>

#include "objectstore/FieldInfo.h"
#include "objectstore/TableInfo.h"

CTTransactionLayer::CTTransactionLayer(const std::vector<CTTableInfo*>& tables,
                                       std::unique_ptr<CTTransactionLayer> below)
    : below_(std::move(below)) {
  for (CTTableInfo* table : tables) {
    const auto id = static_cast<std::size_t>(table->Id());
    // `maps_` is indexed directly by table id and grows to the highest id seen, so ids of tables
    // not passed in stay null and `Map` reports them as not held.
    if (maps_.size() <= id) maps_.resize(id + 1);
    maps_[id] = std::make_unique<CTElemDbObjectMap>(table);
    // Starting from the lower layer's highest id means ids issued in this layer continue the
    // numbering instead of reusing ids already issued below.
    if (below_) maps_[id]->SetHighestId(below_->HighestId(table->Id()));
  }
}

bool CTTransactionLayer::Holds(int tableId) const {
  return Map(tableId) != nullptr;
}

CTElemDbObjectMap* CTTransactionLayer::Map(int tableId) const {
  if (tableId < 0 || static_cast<std::size_t>(tableId) >= maps_.size()) return nullptr;
  return maps_[static_cast<std::size_t>(tableId)].get();
}

CTElemDbObject* CTTransactionLayer::Find(int tableId, int recordId) const {
  for (const CTTransactionLayer* layer = this; layer; layer = layer->below_.get()) {
    const CTElemDbObjectMap* map = layer->Map(tableId);
    // A layer without a dictionary for the table ends the search with null instead of looking
    // further down.
    if (!map) return nullptr;
    // The first, topmost layer that has the record decides, so a deletion mark here hides any live
    // version below.
    if (CTElemDbObject* record = map->Find(recordId)) return record->IsDeleted() ? nullptr : record;
  }
  return nullptr;
}

void CTTransactionLayer::AllLive(int tableId, std::vector<CTElemDbObject*>& out) const {
  const CTElemDbObjectMap* map = Map(tableId);
  if (!map) return;
  if (!below_) {
    map->ForEach([&](CTElemDbObject& r) {
      if (!r.IsDeleted()) out.push_back(&r);
    });
    return;
  }
  // A layer without records of the table (most steps touch a few tables) adds nothing to what
  // lies below: no look-up of the records below is built for it.
  if (map->Count() == 0) {
    below_->AllLive(tableId, out);
    return;
  }
  // Example: below yields ids 1, 2, 3, and this layer holds 2 modified, 3 deleted and 5 inserted.
  // Slot of 2 is replaced, slot of 3 becomes null, 5 is appended, and the erase leaves 1, 2 (this
  // layer's copy), 5.
  const std::size_t start = out.size();
  below_->AllLive(tableId, out);
  std::unordered_map<int, std::size_t> position;
  // Only entries from start on are indexed and rewritten, so whatever the caller already had in
  // out is left untouched.
  for (std::size_t i = start; i < out.size(); ++i) position[out[i]->Id()] = i;
  bool removedAny = false;
  map->ForEach([&](CTElemDbObject& r) {
    const auto it = position.find(r.Id());
    if (it != position.end()) {
      out[it->second] = r.IsDeleted() ? nullptr : &r;
      removedAny |= r.IsDeleted();
    } else if (!r.IsDeleted()) {
      out.push_back(&r);
    }
  });
  // Deleted slots are nulled in place during the loop so the stored positions stay valid, then
  // removed in one pass.
  if (removedAny)
    out.erase(std::remove(out.begin() + static_cast<std::ptrdiff_t>(start), out.end(), nullptr),
              out.end());
}

int CTTransactionLayer::Count(int tableId) const {
  if (!below_) {
    const CTElemDbObjectMap* map = Map(tableId);
    if (!map) return 0;
    int count = 0;
    map->ForEach([&](CTElemDbObject& r) { count += r.IsDeleted() ? 0 : 1; });
    return count;
  }
  // With layers below, the same record may exist in several of them, so counting goes through the
  // merged view to count each id once.
  std::vector<CTElemDbObject*> live;
  AllLive(tableId, live);
  return static_cast<int>(live.size());
}

int CTTransactionLayer::HighestId(int tableId) const {
  const CTElemDbObjectMap* map = Map(tableId);
  return map ? map->HighestId() : 0;
}

void CTTransactionLayer::SetHighestId(int tableId, int id) {
  if (CTElemDbObjectMap* map = Map(tableId)) map->SetHighestId(id);
}

CTElemDbObject* CTTransactionLayer::Insert(int tableId, CTValueList& values) {
  CTElemDbObjectMap* map = Map(tableId);
  int id = values.Id();
  if (id == 0) {
    id = map->HighestId() + 1;
  }
  // An explicit id above the highest raises it. Example: highest 7, id 10 makes the next automatic
  // id 11.
  if (id > map->HighestId()) map->SetHighestId(id);
  values.SetId(id);
  CTValueList stored(map->Table()->Fields());
  stored.SetId(id);
  // Copying from field 1 keeps the id just set in slot 0. Blob slots are skipped and keep the
  // empty default from the constructor.
  stored.CopyFrom(values, 1, false);
  // A deletion mark of the same id in this layer gives way to the new record.
  int state = CTElemDbObject::kInserted;
  // Since the caller checked the id is free, an entry found here can only be a deletion mark. If
  // the record is still live below, the new record replaces it and is marked modified rather than
  // inserted.
  if (map->Find(id)) {
    map->Remove(id);
    if (below_ && below_->Find(tableId, id)) state = CTElemDbObject::kModified;
  }
  return map->Add(std::make_unique<CTElemDbObject>(map->Table(), std::move(stored), state));
}

CTElemDbObject* CTTransactionLayer::AddLoaded(int tableId, CTValueList values) {
  CTElemDbObjectMap* map = Map(tableId);
  // State 0 sets none of the inserted, modified or deleted bits: the record stands as loaded,
  // committed data.
  return map->Add(std::make_unique<CTElemDbObject>(map->Table(), std::move(values), 0));
}

CTElemDbObject* CTTransactionLayer::GetForWriting(int tableId, int recordId) {
  CTElemDbObjectMap* map = Map(tableId);
  if (!map) return nullptr;
  if (CTElemDbObject* record = map->Find(recordId)) return record->IsDeleted() ? nullptr : record;
  if (!below_) return nullptr;
  CTElemDbObject* visible = below_->Find(tableId, recordId);
  if (!visible) return nullptr;
  // The copy is not an insert of this layer, so `kInserted` is cleared. If it is later deleted,
  // `Purge(false)` keeps its mark, which must go on hiding the version below.
  return map->Add(std::make_unique<CTElemDbObject>(visible->table, visible->values,
                                                   visible->state & ~CTElemDbObject::kInserted));
}

void CTTransactionLayer::Flatten() {
  if (!below_) return;
  // Flattening the lower layers first leaves exactly one layer below, so a single merge pass
  // suffices.
  below_->Flatten();
  for (std::size_t id = 0; id < maps_.size(); ++id) {
    CTElemDbObjectMap* mine = maps_[id].get();
    CTElemDbObjectMap* theirs = below_->Map(static_cast<int>(id));
    if (!mine || !theirs) continue;
    std::vector<CTElemDbObject*> order;
    theirs->AllObjects(order);
    for (CTElemDbObject* r : order) {
      // Records of this layer, deletion marks included, win over lower ones; lower records not
      // shadowed here are moved up with `Take`.
      if (!mine->Find(r->Id())) mine->Add(theirs->Take(r->Id()));
    }
  }
  // Dropping the lower layer destroys the versions that were shadowed and so not taken.
  below_.reset();
}

bool CTTransactionLayer::Purge(bool all, const std::function<void(CTElemDbObject&)>& removed) {
  bool any = false;
  for (auto& map : maps_) {
    if (!map) continue;
    std::vector<CTElemDbObject*> records;
    // The records are collected before any `Remove`, so the dictionary is not changed while being
    // walked.
    map->AllObjects(records);
    for (CTElemDbObject* r : records) {
      // Without all, only marks of records inserted in this layer go, since they hide nothing
      // below. With all, marks that hide lower versions go too.
      const bool drop = r->IsDeleted() && (all || (r->state & CTElemDbObject::kInserted));
      if (drop) {
        // The callback runs before `Remove`, while the record still exists.
        if (removed) removed(*r);
        map->Remove(r->Id());
      } else {
        any = true;
      }
    }
  }
  return any;
}

void CTTransactionLayer::Records(int tableId, std::vector<CTElemDbObject*>& out) const {
  if (const CTElemDbObjectMap* map = Map(tableId)) map->AllObjects(out);
}

void CTTransactionLayer::ForEachRecord(const std::function<void(CTElemDbObject&)>& visit) const {
  for (const auto& map : maps_) {
    if (map) map->ForEach(visit);
  }
}

bool CTTransactionLayer::Empty() const {
  for (const auto& map : maps_) {
    // Deletion marks count as held records here.
    if (map && map->Count() > 0) return false;
  }
  return true;
}

void CTTransactionLayer::ClearTable(int tableId) {
  if (CTElemDbObjectMap* map = Map(tableId)) map->Clear();
}
