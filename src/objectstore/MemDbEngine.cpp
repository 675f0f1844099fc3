/*
 * Holds a database's tables in memory as a stack of transaction layers under top_, each layer
 * keeping the records a transaction changed over the layer below. Undo moves the top layer onto
 * the redo_ chain and redo moves it back. relations_ maps each referenced record to the records
 * referring to it, and every change, undo and redo adjusts it, so referrer queries and one-to-one
 * checks need no scan. A change outside a transaction flattens the layers and ends the history.
 * Only the outermost of nested BeginTransaction and EndTransaction calls, counted by depth_, makes
 * or drops a layer.
 */
#include "objectstore/MemDbEngine.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <unordered_set>

#include "i18n/MessageCatalog.h"
#include "i18n/MessageNumbers.h"
#include "objectstore/DbException.h"
#include "objectstore/DbObject.h"
#include "objectstore/FieldInfo.h"
#include "objectstore/FieldType.h"
#include "objectstore/NameNumbers.h"
#include "objectstore/QueryFilter.h"
#include "objectstore/TableInfo.h"
#include "objectstore/ValueList.h"
#include "platform/MemoryStream.h"
#include "platform/SettingsStore.h"

namespace {

// The table's name field, or -1 when it has none or its name field holds no text.
int StringNameField(const CTTableInfo& table) {
  const int field = table.NameFieldIndex();
  // An index outside 0..FieldCount()-1 counts as no name field, so Field() is only asked for an
  // index the table has.
  if (field < 0 || field >= table.FieldCount()) return -1;
  return table.Field(field)->Type() == kFtString ? field : -1;
}

// The name of a record of a table whose names are counted (it has a name field of text).
const std::string& NameOf(const CTTableInfo& table, const CTValueList& values) {
  // Used only for tables for which CountedNames returns a list, and those lists are built only
  // after StringNameField confirmed a text name field.
  return values.GetBytes(table.NameFieldIndex());
}

// Whether an update with the posted values would change what the record holds: the slots an
// update writes (every field after the id, blobs aside) compared with the stored ones.
bool UpdateChangesRecord(const CTValueList& stored, const CTValueList& posted) {
  // Only slots that both lists have are compared, so a posted list shorter than the stored one
  // counts as unchanged past its end.
  const int count = std::min(stored.Count(), posted.Count());
  for (int i = 1; i < count; ++i) {
    if (stored.Type(i) == kFtBlob) continue;
    if (!stored.SameValue(i, posted)) return true;
  }
  return false;
}

}  // namespace

CTMemDbEngine::CTMemDbEngine(CTBaseFactory& factory, std::string databaseName, std::string fileName,
                             bool readOnly, int databaseIndex)
    : CTDbEngine(factory, std::move(databaseName), std::move(fileName), readOnly),
      databaseIndex_(databaseIndex) {
  SetCapabilities(kCapabilities);
  // Only concrete tables of this engine's database index are kept; tables_ is the order in which
  // the index rebuild and the example queries walk them.
  for (const auto& table : factory.Tables()) {
    if (table && !table->IsAbstract() && table->DatabaseIndex() == databaseIndex) {
      tables_.push_back(table.get());
    }
  }
  // The bottom layer has nothing below it, so every test of top_->Below() elsewhere tells whether
  // any undo step exists.
  top_ = std::make_unique<CTTransactionLayer>(tables_, nullptr);
}

CTMemDbEngine::~CTMemDbEngine() = default;

void CTMemDbEngine::RegisterClass() {
  CTBaseFactory::RegisterEngineClass(
      "CTMemDbEngine",
      [](CTBaseFactory& factory, const std::string& database, std::unique_ptr<CTDbEngine>& engine,
         bool hasFile, bool, int databaseIndex, bool readOnly, std::string& fileName) {
        // The class declines a database unless a settings entry for its name names the driver
        // file; the file name is passed on only when the factory says there is one.
        if (!AcceptDataSource(database, hasFile ? fileName : std::string())) return false;
        engine = std::make_unique<CTMemDbEngine>(
            factory, database, hasFile ? fileName : std::string(), readOnly, databaseIndex);
        return true;
      });
}

namespace {

// Settings key under which data source entries are kept, one subkey per database name.
constexpr char kDataSourceRoot[] = "Software\\ODBC\\ODBC.INI\\";
constexpr char kDriverFile[] = "odbcjt32.dll";

// Whether a driver value names the engine's driver file (a bare name or a path ending in it).
bool NamesDriverFile(const std::string& driver) {
  // Only the part after the last slash or backslash is compared, ignoring case; a value with
  // neither is compared whole.
  const auto slash = driver.find_last_of("\\/");
  const std::string file = slash == std::string::npos ? driver : driver.substr(slash + 1);
  return SameNameIgnoringCase(file, kDriverFile);
}

}  // namespace

bool CTMemDbEngine::EnsureDataSource(const std::string& database) {
  CTSettingsStore& settings = CTSettingsStore::Process();
  const std::string key = kDataSourceRoot + database;
  // An existing Driver value is left as it is, whatever it names; otherwise it is written, and the
  // result is the outcome of the write.
  if (settings.ValueExists(CTSettingsHive::CurrentUser, key, "Driver")) return true;
  return settings.WriteValue(CTSettingsHive::CurrentUser, key, "Driver",
                             LTSettingsValue::String(kDriverFile));
}

std::string CTMemDbEngine::DataSourceKey(const std::string& database) {
  return kDataSourceRoot + database;
}

void CTMemDbEngine::DeleteDataSource(const std::string& database, bool machineToo) {
  CTSettingsStore& settings = CTSettingsStore::Process();
  const std::string key = kDataSourceRoot + database;
  // The current user's entry is always removed; the machine-wide one only when machineToo is set.
  settings.DeleteKey(CTSettingsHive::CurrentUser, key);
  if (machineToo) settings.DeleteKey(CTSettingsHive::LocalMachine, key);
}

bool CTMemDbEngine::AcceptDataSource(const std::string& database, const std::string& fileName) {
  CTSettingsStore& settings = CTSettingsStore::Process();
  const std::string key = kDataSourceRoot + database;
  // The current user's hive is tried first, and the first hive that has the key decides, so the
  // machine-wide entry counts only when the user has none.
  for (CTSettingsHive hive : {CTSettingsHive::CurrentUser, CTSettingsHive::LocalMachine}) {
    if (!settings.KeyExists(hive, key)) continue;
    const auto driver = settings.ReadValue(hive, key, "Driver");
    const auto text = driver ? driver->AsString() : std::nullopt;
    // A Driver value that is missing, not text or naming another file rejects the database at
    // once, without trying the other hive.
    if (!text || !NamesDriverFile(*text)) return false;
    // When a file is given, the entry's DBQ value is rewritten to it unless it already names that
    // file, ignoring case.
    if (!fileName.empty()) {
      const auto dbq = settings.ReadValue(hive, key, "DBQ");
      const auto current = dbq ? dbq->AsString() : std::nullopt;
      if (!current || !SameNameIgnoringCase(*current, fileName)) {
        settings.WriteValue(hive, key, "DBQ", LTSettingsValue::String(fileName));
      }
    }
    return true;
  }
  // Neither hive has the key, so the database is declined.
  return false;
}

std::string CTMemDbEngine::GetKindText() {
  return TBaseMsg::GetText(kMsgTextFile, {});
}

bool CTMemDbEngine::HoldsTable(int tableId) const {
  return top_->Holds(tableId);
}

const CTElemDbObject* CTMemDbEngine::FindRecord(int tableId, int recordId) const {
  return top_->Find(tableId, recordId);
}

void CTMemDbEngine::SetMaxUndoSteps(int steps) {
  // A value below 1 becomes 1; for example 0 or -5 give one undo step.
  maxUndoSteps_ = steps < 1 ? 1 : steps;
}

void CTMemDbEngine::EndDerivedWrites() {
  // A call with no derived writes open does nothing.
  if (derived_ == 0) return;
  // Only the last of nested derived writes, made outside any transaction while an undo step
  // exists, purges the top layer; inside a transaction EndTransaction does the purge.
  if (--derived_ > 0 || depth_ > 0 || !top_->Below()) return;
  // As at the end of a transaction: records inserted and deleted again leave nothing behind.
  top_->Purge(false, [&](CTElemDbObject& r) { relations_.erase(KeyOf(r.table->Id(), r.Id())); });
}

int CTMemDbEngine::UndoDepth() const {
  int depth = 0;
  // Counts the layers above the bottom one, which are the undo steps.
  for (const CTTransactionLayer* l = top_.get(); l->Below(); l = l->Below()) ++depth;
  return depth;
}

std::vector<std::pair<int, int>> CTMemDbEngine::TopStepRecords() const {
  std::vector<std::pair<int, int>> keys;
  // With no undo step the bottom layer holds the whole database, so the result is empty instead of
  // listing every record.
  if (!top_->Below()) return keys;
  top_->ForEachRecord([&](CTElemDbObject& r) { keys.emplace_back(r.table->Id(), r.Id()); });
  return keys;
}

const CTValueList* CTMemDbEngine::RecordBelowTop(int tableId, int recordId, int layersDown) const {
  const CTTransactionLayer* layer = top_.get();
  // layersDown 0 reads the top layer, 1 the layer below it, and so on; walking past the bottom
  // gives null.
  for (int i = 0; i < layersDown && layer; ++i) layer = layer->Below();
  if (!layer) return nullptr;
  const CTElemDbObject* record = layer->Find(tableId, recordId);
  return record ? &record->values : nullptr;
}

namespace {
#ifdef NDEBUG
// Release builds treat outside changes as an error only when this environment variable is set;
// SetStrictOutsideChanges can change the setting at run time.
bool strictOutsideChanges = std::getenv("QRN_STRICT_HISTORY") != nullptr;
#else
// Debug builds throw on every change outside a user action while the history is guarded.
bool strictOutsideChanges = true;
#endif
}  // namespace

void CTMemDbEngine::CommitSteps() {
  // Inside a transaction nothing happens. Otherwise every undo step folds into the bottom layer
  // and the redo chain goes, so neither undo nor redo is possible afterwards.
  if (depth_ > 0) return;
  top_->Flatten();
  redo_.reset();
}

void CTMemDbEngine::SetStrictOutsideChanges(bool strict) {
  strictOutsideChanges = strict;
}

bool CTMemDbEngine::StrictOutsideChanges() {
  return strictOutsideChanges;
}

void CTMemDbEngine::CommitIfNoTransaction(const std::string& tableName) {
  // Derived data, whether marked here or as the factory's derived writes, joins the top step.
  if (depth_ > 0 || derived_ > 0 || Factory().WritingDerivedData()) return;
  // An outside change is reported only while the history is guarded: strict mode throws before
  // anything changes, otherwise a message goes to standard error and the history still ends.
  if (historyGuarded_) {
    if (strictOutsideChanges) throw CTDbException(CTDbException::kOutsideAction, tableName);
    std::fprintf(stderr,
                 "qrnsolvo: a change of table '%s' outside a user action ended the edit "
                 "history\n",
                 tableName.c_str());
  }
  // Flattening keeps the outside change from joining the last user step and being undone with it.
  top_->Flatten();
  redo_.reset();
}

void CTMemDbEngine::ClearSubject() {
  // A zero subject stops the next transaction from merging into the top step, because
  // BeginTransaction merges only on a nonzero matching subject record.
  top_->subjectRecordId = 0;
}

CTTableInfo& CTMemDbEngine::TableOf(const CTDbObject& object) const {
  return object.Table();
}

CTElemDbObject& CTMemDbEngine::StoredRecord(int tableId, int recordId) const {
  // Every lookup that must succeed goes through here; a record that Find cannot see throws
  // kRecordNotFound.
  CTElemDbObject* record = top_->Find(tableId, recordId);
  if (!record) throw CTDbException(CTDbException::kRecordNotFound);
  return *record;
}

std::unique_ptr<CTDbObject> CTMemDbEngine::Instantiate(int tableId, int recordId) {
  return Factory().CreateObject(tableId, recordId);
}

bool CTMemDbEngine::RecordExists(int tableId, int recordId) {
  return top_->Find(tableId, recordId) != nullptr;
}

// -- References ---------------------------------------------------------------------------------

void CTMemDbEngine::ValidateReference(const CTTableLink& link, int tableId, int recordId,
                                      int referringTableId, int selfId, bool loading) const {
  // An unchecked link accepts any target.
  if (!link.Checked()) return;
  if (tableId >= 0 && !HoldsTable(tableId)) return;  // another database, or no reference
  const CTTableInfo* target = link.ReferencedTable();
  const std::string targetName = target ? target->TableName() : std::string();
  // The target must be found in the current state. A load may leave it missing when the link
  // repairs such references on load; otherwise the change is refused and the error names the
  // target table.
  if (!top_->Find(tableId, recordId)) {
    if (loading && link.RepairedOnLoad()) return;
    throw CTDbException(CTDbException::kRelatedRequired, targetName);
  }
  // A one-to-one target may have only one found referrer through this link. The record's own entry
  // (the same referring table and id) is its old reference and does not count, and entries whose
  // referrer is no longer found are passed over.
  if (!link.OneToOne()) return;
  const auto it = relations_.find(KeyOf(tableId, recordId));
  if (it == relations_.end()) return;
  for (const CTDbRelation& r : it->second) {
    if (r.link == &link &&
        !(r.referringTableId == referringTableId && r.referringRecordId == selfId) &&
        top_->Find(r.referringTableId, r.referringRecordId)) {
      throw CTDbException(CTDbException::kOneToOne, targetName);
    }
  }
}

void CTMemDbEngine::ValidateReferences(const CTTableInfo& table, const CTValueList& values,
                                       int selfId, bool loading) const {
  // A linked field f holds the target table id and slot f+1 holds the target record id, so the
  // loop stops one slot before the end; slot 0, the id, is never a link.
  for (int f = 1; f + 1 < values.Count(); ++f) {
    const CTTableLink* link = table.Field(f)->Link();
    if (!link) continue;
    ValidateReference(*link, values.GetInt(f), values.GetInt(f + 1), table.Id(), selfId, loading);
  }
}

void CTMemDbEngine::AddReverseEntry(const CTTableLink& link, int targetTableId, int targetRecordId,
                                    int referringTableId, int referringRecordId) {
  // A negative table id or a record id of 0 or less is no reference, and a target that Find cannot
  // see gets no entry, so relations_ keys only records found when their entry was added.
  if (targetTableId < 0 || targetRecordId <= 0) return;
  if (!top_->Find(targetTableId, targetRecordId)) return;
  relations_[KeyOf(targetTableId, targetRecordId)].Add(
      CTDbRelation{const_cast<CTTableLink*>(&link), referringTableId, referringRecordId});
}

void CTMemDbEngine::RemoveReverseEntry(const CTTableLink& link, int targetTableId,
                                       int targetRecordId, int referringTableId,
                                       int referringRecordId) {
  // Removing an entry that is not there does nothing, and a target left with no referrers is
  // erased, so relations_ holds no empty lists.
  const auto it = relations_.find(KeyOf(targetTableId, targetRecordId));
  if (it == relations_.end()) return;
  it->second.Remove(&link, referringTableId, referringRecordId);
  if (it->second.Empty()) relations_.erase(it);
}

void CTMemDbEngine::AddReverseEntries(const CTTableInfo& table, const CTValueList& values) {
  for (int f = 1; f + 1 < values.Count(); ++f) {
    if (const CTTableLink* link = table.Field(f)->Link()) {
      AddReverseEntry(*link, values.GetInt(f), values.GetInt(f + 1), table.Id(), values.Id());
    }
  }
}

void CTMemDbEngine::RemoveReverseEntries(const CTTableInfo& table, const CTValueList& values) {
  for (int f = 1; f + 1 < values.Count(); ++f) {
    if (const CTTableLink* link = table.Field(f)->Link()) {
      RemoveReverseEntry(*link, values.GetInt(f), values.GetInt(f + 1), table.Id(), values.Id());
    }
  }
}

void CTMemDbEngine::RebuildReverseIndex() {
  // Drops the whole index and rebuilds it, table by table, from every live record of the current
  // state.
  relations_.clear();
  for (CTTableInfo* table : tables_) {
    std::vector<CTElemDbObject*> live;
    top_->AllLive(table->Id(), live);
    for (CTElemDbObject* r : live) AddReverseEntries(*table, r->values);
  }
}

// -- Loading values into objects ------------------------------------------------------------------

void CTMemDbEngine::LoadAllFields(CTDbObject& object) {
  const CTElemDbObject& record = StoredRecord(object.Table().Id(), object.RecordId());
  object.Values().CopyFrom(record.values, 1, false);
}

void CTMemDbEngine::LoadEagerFields(CTDbObject& object) {
  const CTElemDbObject& record = StoredRecord(object.Table().Id(), object.RecordId());
  CTValueList& values = object.Values();
  const auto& fields = object.Table().Fields();
  // Only fields marked eager, blobs aside, are copied; the other slots keep what the object
  // already held.
  for (int f = 1; f < values.Count(); ++f) {
    if (fields[static_cast<std::size_t>(f)]->Eager() &&
        fields[static_cast<std::size_t>(f)]->Type() != kFtBlob) {
      values.CopySlot(f, record.values, f);
    }
  }
}

// -- Changes --------------------------------------------------------------------------------------

void CTMemDbEngine::Insert(CTDbObject& object) {
  CTTableInfo& table = TableOf(object);
  CheckWritable(table);
  // This runs before the id and reference checks, so an insert made outside a transaction ends the
  // history even when it is then refused.
  CommitIfNoTransaction(table.TableName());
  CTValueList& values = object.Values();
  const int id = values.Id();
  // An id of 0 skips the check; the stored record's id is read back for the notification below.
  if (id != 0 && top_->Find(table.Id(), id)) {
    throw CTDbException(CTDbException::kIdUsed, std::to_string(id));
  }
  ValidateReferences(table, values, id);
  // References are checked before the layer stores anything, so a refused reference leaves no
  // record behind; the reverse entries and counted names then follow the stored values.
  CTElemDbObject* record = top_->Insert(table.Id(), values);
  AddReverseEntries(table, record->values);
  if (CTNameNumbers* names = CountedNames(table.Id())) names->Add(NameOf(table, record->values));
  ClearSubject();
  const std::string text = object.Name();
  // The first argument 1 tells the change callback that the database changed.
  Notify(1, table.Id(), kChangeInsert, &text, record->Id());
}

void CTMemDbEngine::InsertWithId(CTDbObject& object) {
  Insert(object);
}

void CTMemDbEngine::Update(CTDbObject& object) {
  CTTableInfo& table = TableOf(object);
  CheckWritable(table);
  CommitIfNoTransaction(table.TableName());
  const int id = object.RecordId();
  // Called only to throw when the record is missing.
  StoredRecord(table.Id(), id);
  const CTValueList& values = object.Values();
  ValidateReferences(table, values, id);
  // The record is fetched for writing only after the references passed, so a refused update leaves
  // the layers as they were.
  CTElemDbObject* record = top_->GetForWriting(table.Id(), id);
  // Posting what the record already holds is still an update, but the change callback hears
  // that the database did not change (a dialog confirmed without an edit leaves a project
  // unmodified).
  const bool changed = UpdateChangesRecord(record->values, values);
  // The old references and name are taken out before the values are overwritten, because they are
  // keyed on the old values, and are registered again from the new values.
  RemoveReverseEntries(table, record->values);
  CTNameNumbers* names = CountedNames(table.Id());
  if (names) names->Remove(NameOf(table, record->values));
  record->values.CopyFrom(values, 1, false);
  record->state |= CTElemDbObject::kModified;
  AddReverseEntries(table, record->values);
  if (names) names->Add(NameOf(table, record->values));
  // Updates of the top step's own subject keep it, so a following transaction on the same record
  // can merge into the step; an update of any other record clears it.
  if (top_->subjectTableId != table.Id() || top_->subjectRecordId != id) ClearSubject();
  const std::string text = object.Name();
  Notify(changed ? 1 : 0, table.Id(), kChangeUpdate, &text, id);
}

void CTMemDbEngine::SetReference(CTDbObject& object, int field, int tableId, int recordId) {
  CTTableInfo& table = TableOf(object);
  CheckWritable(table);
  // Only a field that carries a link in the range 1..FieldCount()-1 may be set here; anything else
  // is a structure error raised before the history is touched.
  const CTTableLink* link =
      field > 0 && field < table.FieldCount() ? table.Field(field)->Link() : nullptr;
  if (!link) throw CTDbException(CTDbException::kStructure);
  CommitIfNoTransaction(table.TableName());
  const int id = object.RecordId();
  StoredRecord(table.Id(), id);
  ValidateReference(*link, tableId, recordId, table.Id(), id);
  CTElemDbObject* record = top_->GetForWriting(table.Id(), id);
  // Example: setting a field that holds table 5, record 12 to 5 and 12 again still rewrites the
  // slots and marks the record, but the callback hears 0, nothing changed.
  const bool changed =
      record->values.GetInt(field) != tableId || record->values.GetInt(field + 1) != recordId;
  RemoveReverseEntry(*link, record->values.GetInt(field), record->values.GetInt(field + 1),
                     table.Id(), id);
  record->values.SetInt(field, tableId);
  record->values.SetInt(field + 1, recordId);
  record->state |= CTElemDbObject::kModified;
  AddReverseEntry(*link, tableId, recordId, table.Id(), id);
  ClearSubject();
  const std::string text = object.Name();
  Notify(changed ? 1 : 0, table.Id(), kChangeUpdate, &text, id);
}

bool CTMemDbEngine::ReadBlob(const CTDbObject& object, int field, CTStream& stream) {
  const CTElemDbObject& record = StoredRecord(object.Table().Id(), object.RecordId());
  const std::string& bytes = record.values.GetBytes(field);
  // An empty blob reads as absent: the result is false and nothing is written to the stream.
  if (bytes.empty()) return false;
  stream.WriteAll(bytes);
  return true;
}

void CTMemDbEngine::WriteBlob(CTDbObject& object, int field, CTStream& stream) {
  CTTableInfo& table = TableOf(object);
  CheckWritable(table);
  const int id = object.RecordId();
  StoredRecord(table.Id(), id);
  // The whole source is read before anything changes: a stream error propagates and leaves the
  // record (and the undo history) as it was, rather than storing a blob that lost its bytes.
  stream.Seek(0, CTStream::Origin::Begin);
  CTMemoryStream copy;
  CopyStream(stream, copy);
  std::string bytes = copy.Text();
  CommitIfNoTransaction(table.TableName());
  CTElemDbObject* record = top_->GetForWriting(table.Id(), id);
  // Bytes may be written into any field of text, the name field too.
  CTNameNumbers* names = field == table.NameFieldIndex() ? CountedNames(table.Id()) : nullptr;
  const bool changed = record->values.GetBytes(field) != bytes;
  if (names) names->Remove(NameOf(table, record->values));
  record->values.SetBytes(field, std::move(bytes));
  if (names) names->Add(NameOf(table, record->values));
  record->state |= CTElemDbObject::kModified;
  ClearSubject();
  const std::string text = object.Name();
  Notify(changed ? 1 : 0, table.Id(), kChangeUpdate, &text, id);
}

void CTMemDbEngine::DeleteCascading(std::vector<std::pair<int, int>> start) {
  // Collect the records and, through cascading references, every record that refers to one of
  // them; each once.
  std::vector<std::pair<int, int>> collected;
  std::unordered_set<RelationKey> seen;
  for (const auto& [t, id] : start) {
    // Start records that are not found, or that are listed twice, are dropped.
    if (top_->Find(t, id) && seen.insert(KeyOf(t, id)).second) collected.emplace_back(t, id);
  }
  // collected grows while the loop runs, so indexing walks the cascade breadth-first; seen keeps a
  // record reached by two paths, or through a cycle, from being collected twice.
  for (std::size_t i = 0; i < collected.size(); ++i) {
    const auto it = relations_.find(KeyOf(collected[i].first, collected[i].second));
    if (it == relations_.end()) continue;
    for (const CTDbRelation& r : it->second) {
      // Only cascading links pull their referrers into the delete.
      if (!r.link->Cascade()) continue;
      if (!top_->Find(r.referringTableId, r.referringRecordId)) continue;
      if (seen.insert(KeyOf(r.referringTableId, r.referringRecordId)).second) {
        collected.emplace_back(r.referringTableId, r.referringRecordId);
      }
    }
  }
  // The reverse entries of the deleted records go in one pass over each list they are in: one
  // by one, each removal would search its list, and deleting the very many records that refer
  // to one record (a system's piping nodes) would take time in proportion to their square.
  std::unordered_set<RelationKey> deleted;
  std::unordered_set<RelationKey> targets;
  for (const auto& [t, id] : collected) {
    // Each record is marked deleted in the top layer instead of being removed, and the callback
    // hears of it before the mark is set.
    CTElemDbObject* record = top_->GetForWriting(t, id);
    if (!record) continue;
    Notify(1, t, kChangeDelete, nullptr, id);
    deleted.insert(KeyOf(t, id));
    if (CTNameNumbers* names = CountedNames(t))
      names->Remove(NameOf(*record->table, record->values));
    const CTValueList& values = record->values;
    for (int f = 1; f + 1 < values.Count(); ++f) {
      if (record->table->Field(f)->Link()) {
        // Only the targets of the deleted records' links are collected, each once, so each
        // affected list is filtered a single time below.
        targets.insert(KeyOf(values.GetInt(f), values.GetInt(f + 1)));
      }
    }
    record->state |= CTElemDbObject::kDeleted;
  }
  for (const RelationKey target : targets) {
    const auto it = relations_.find(target);
    if (it == relations_.end()) continue;
    it->second.RemoveIf([&](const CTDbRelation& r) {
      return deleted.count(KeyOf(r.referringTableId, r.referringRecordId)) != 0;
    });
    // A list emptied by the filter is erased, so relations_ keeps no empty lists.
    if (it->second.Empty()) relations_.erase(it);
  }
}

void CTMemDbEngine::Delete(CTDbObject& object) {
  CTTableInfo& table = TableOf(object);
  CheckWritable(table);
  CommitIfNoTransaction(table.TableName());
  // A record that is not found is not deleted, but the history has already ended if this ran
  // outside a transaction.
  if (!top_->Find(table.Id(), object.RecordId())) return;
  DeleteCascading({{table.Id(), object.RecordId()}});
  ClearSubject();
}

void CTMemDbEngine::DeleteAll(int tableId) {
  CTTableInfo* table = Factory().TableById(tableId);
  // Unknown tables and tables of another database are ignored, and the history is left untouched.
  if (!table || !HoldsTable(tableId)) return;
  CheckWritable(*table);
  CommitIfNoTransaction(table->TableName());
  std::vector<CTElemDbObject*> live;
  top_->AllLive(tableId, live);
  std::vector<std::pair<int, int>> start;
  for (CTElemDbObject* r : live) start.emplace_back(tableId, r->Id());
  DeleteCascading(std::move(start));
  ClearSubject();
  top_->Purge(true, [&](CTElemDbObject& r) { relations_.erase(KeyOf(r.table->Id(), r.Id())); });
  top_->SetHighestId(tableId, top_->Map(tableId)->MaxKey());
}

void CTMemDbEngine::RemoveByExample(const CTDbObject& example) {
  CheckWritable(example.Table());
  CommitIfNoTransaction(example.Table().TableName());
  std::vector<std::pair<int, int>> start;
  for (CTTableInfo* table : tables_) {
    // Every table of this database that descends from the example's table is searched, and all
    // matches go into one cascading delete.
    if (!table->DescendsFrom(example.Table().Id())) continue;
    std::vector<CTElemDbObject*> live;
    top_->AllLive(table->Id(), live);
    for (CTElemDbObject* r : live) {
      if (MatchesExample(example.Values(), r->values)) start.emplace_back(table->Id(), r->Id());
    }
  }
  DeleteCascading(std::move(start));
  ClearSubject();
}

// -- Queries --------------------------------------------------------------------------------------

bool CTMemDbEngine::IsUnique(const CTDbObject& object, int field, bool ignoreCase,
                             const std::string& text) {
  const int tableId = object.Table().Id();
  // A table of another database cannot be checked here and counts as unique.
  if (!HoldsTable(tableId)) return true;
  std::vector<CTElemDbObject*> live;
  top_->AllLive(tableId, live);
  for (CTElemDbObject* r : live) {
    // The object's own record is skipped, so saving it again with an unchanged name still counts
    // as unique.
    if (r->Id() == object.RecordId()) continue;
    const std::string& value = r->values.GetBytes(field);
    if (ignoreCase ? SameNameIgnoringCase(value, text) : value == text) return false;
  }
  return true;
}

CTNameNumbers* CTMemDbEngine::CountedNames(int tableId) {
  const std::lock_guard guard(countedNamesMutex_);
  // Only tables for which LargestNameNumber built a list are found; for other tables the result is
  // null and callers skip the name bookkeeping.
  const auto it = countedNames_.find(tableId);
  return it == countedNames_.end() ? nullptr : &it->second;
}

void CTMemDbEngine::ForgetCountedNames() {
  const std::lock_guard guard(countedNamesMutex_);
  // Called when undo or redo replace layers, because the lists no longer match the records;
  // LargestNameNumber rebuilds a list on its next use.
  countedNames_.clear();
}

std::string CTMemDbEngine::LargestNameNumber(int tableId, int exceptRecordId) {
  const CTTableInfo* table = Factory().TableById(tableId);
  if (!table || !HoldsTable(tableId)) return {};
  // A table whose name field does not hold text gets an empty result and no list.
  if (StringNameField(*table) < 0) return {};
  const std::lock_guard guard(countedNamesMutex_);
  const auto [counted, first] = countedNames_.try_emplace(tableId);
  // The first request for a table builds its list from every live record; inserts, updates, blob
  // writes and deletes keep it current until the lists are forgotten.
  if (first) {
    std::vector<CTElemDbObject*> live;
    top_->AllLive(tableId, live);
    for (const CTElemDbObject* r : live) counted->second.Add(NameOf(*table, r->values));
  }
  // A positive exceptRecordId that is found passes that record's current name to Largest; 0, a
  // negative id or a missing record passes null.
  const CTElemDbObject* except = exceptRecordId > 0 ? top_->Find(tableId, exceptRecordId) : nullptr;
  return counted->second.Largest(except ? &NameOf(*table, except->values) : nullptr);
}

CTDbObjectList CTMemDbEngine::AllRecords(int tableId) {
  CTDbObjectList result;
  if (!HoldsTable(tableId)) return result;
  std::vector<CTElemDbObject*> live;
  top_->AllLive(tableId, live);
  result.reserve(live.size());
  for (CTElemDbObject* r : live) {
    // Objects the factory does not create are left out, so the list can be shorter than
    // RecordCount.
    if (auto object = Instantiate(tableId, r->Id())) result.push_back(std::move(object));
  }
  return result;
}

void CTMemDbEngine::VisitRecords(int tableId,
                                 const std::function<void(const CTValueList&)>& visit) {
  if (!HoldsTable(tableId)) return;
  std::vector<CTElemDbObject*> live;
  top_->AllLive(tableId, live);
  // The visitor reads the stored values directly, without any objects being built.
  for (const CTElemDbObject* r : live) visit(r->values);
}

int CTMemDbEngine::RecordCount(int tableId) {
  return top_->Count(tableId);
}

std::unique_ptr<CTDbObject> CTMemDbEngine::GetReferencedObject(const CTDbObject& object,
                                                               int field) {
  const CTElemDbObject& record = StoredRecord(object.Table().Id(), object.RecordId());
  const CTTableLink* link = field > 0 && field < object.Table().FieldCount()
                                ? object.Table().Field(field)->Link()
                                : nullptr;
  if (!link) throw CTDbException(CTDbException::kStructure);
  const int tableId = record.values.GetInt(field);
  const int recordId = record.values.GetInt(field + 1);
  // A record id below 1 means the field refers to nothing, so the result is null without a lookup.
  if (recordId < 1) return nullptr;
  auto target = Factory().InstantiateIfExists(tableId, recordId);
  // A missing target is an error only for checked links; for other links the result is null.
  if (!target && link->Checked()) throw CTDbException(CTDbException::kRecordNotFound);
  return target;
}

CTDbObjectList CTMemDbEngine::RelatedRecords(const CTDbObject& object, int referringTableId,
                                             bool& unsorted, bool firstOnly,
                                             const CTQueryFilter* filter,
                                             const std::vector<std::string>&, int field) {
  // Results come in index order or scan order, so the caller is always told that they are
  // unsorted.
  unsorted = true;
  CTDbObjectList result;
  const CTTableInfo& table = object.Table();
  const CTTableInfo* asked = Factory().TableById(referringTableId);
  if (!asked) return result;
  if (HoldsTable(table.Id())) {
    const CTTableLink* link = nullptr;
    for (const CTTableLink* l : table.Links()) {
      // The link wanted is the one on this field whose referring table the asked table descends
      // from.
      if (l->FieldIndex() == field && asked->DescendsFrom(l->ReferringTableId())) {
        link = l;
        break;
      }
    }
    // Asking through a field with no such link is a structure error.
    if (!link) throw CTDbException(CTDbException::kStructure);
    StoredRecord(table.Id(), object.RecordId());
    const auto it = relations_.find(KeyOf(table.Id(), object.RecordId()));
    if (it == relations_.end()) return result;
    // A query only reads: readers run side by side under the shared lock. Every change keeps
    // the entries exact, so an entry whose referrer is not live is merely passed over.
    for (const CTDbRelation& r : it->second) {
      if (r.link != link) continue;
      const CTElemDbObject* referring = top_->Find(r.referringTableId, r.referringRecordId);
      if (!referring) continue;
      const CTTableInfo* rt = Factory().TableById(r.referringTableId);
      // Entries of one link can come from several tables, so each referrer's own table must
      // descend from the asked one.
      if (!rt || !rt->DescendsFrom(referringTableId)) continue;
      if (filter && !filter->Accepts(referring->values)) continue;
      if (auto o = Instantiate(r.referringTableId, r.referringRecordId))
        result.push_back(std::move(o));
      // firstOnly stops at the first object actually built, not at the first entry.
      if (firstOnly && !result.empty()) break;
    }
    return result;
  }
  // A record of another database: scan the referring tables for the pair.
  for (CTTableInfo* t : tables_) {
    if (!t->DescendsFrom(referringTableId) || field + 1 >= t->FieldCount()) continue;
    std::vector<CTElemDbObject*> live;
    top_->AllLive(t->Id(), live);
    for (CTElemDbObject* r : live) {
      // Only an integer slot is taken to hold a table id.
      if (r->values.Type(field) != kFtInteger || r->values.GetInt(field) != table.Id() ||
          r->values.GetInt(field + 1) != object.RecordId()) {
        continue;
      }
      if (filter && !filter->Accepts(r->values)) continue;
      if (auto o = Instantiate(t->Id(), r->Id())) result.push_back(std::move(o));
      if (firstOnly && !result.empty()) return result;
    }
  }
  return result;
}

bool CTMemDbEngine::MatchesExample(const CTValueList& example, const CTValueList& values) const {
  const int count = std::min(example.Count(), values.Count());
  for (int f = 1; f < count; ++f) {
    const TFieldType type = example.Type(f);
    // Blob and guid slots never restrict the match, and neither do slots left at their default
    // value, so an example with every slot at its default matches every record.
    if (type == kFtBlob || type == kFtGuid) continue;
    if (example.IsDefault(f)) continue;
    if (!example.SameValue(f, values)) return false;
  }
  return true;
}

CTDbObjectList CTMemDbEngine::SelectByExample(const CTDbObject& example, bool& unsorted) {
  unsorted = true;
  CTDbObjectList result;
  for (CTTableInfo* table : tables_) {
    // Every table of this database that descends from the example's table is searched.
    if (!table->DescendsFrom(example.Table().Id())) continue;
    std::vector<CTElemDbObject*> live;
    top_->AllLive(table->Id(), live);
    for (CTElemDbObject* r : live) {
      if (!MatchesExample(example.Values(), r->values)) continue;
      if (auto o = Instantiate(table->Id(), r->Id())) result.push_back(std::move(o));
    }
  }
  return result;
}

// -- Transactions ---------------------------------------------------------------------------------

void CTMemDbEngine::BeginTransaction(int undoTextId, int flags, int subjectRecordId,
                                     int subjectTableId, bool redoable) {
  // A nested begin only adds its flags to the open step and deepens the count; its text, subject
  // and redoable setting are ignored.
  if (depth_ > 0) {
    top_->flags |= flags;
    ++depth_;
    return;
  }
  // Example: a second edit of record 7 of table 3 with the same flags, begun while the first
  // edit's step is on top, joins that step, so one undo reverts both edits. A subject record of 0
  // never merges.
  const bool mergeWithTop = subjectRecordId != 0 && top_->Below() &&
                            top_->subjectTableId == subjectTableId &&
                            top_->subjectRecordId == subjectRecordId && top_->flags == flags;
  // The change count at the start tells EndTransaction and CancelTransaction whether anything
  // changed.
  changesAtBegin_ = ChangeCount();
  // layerMade_ says whether this transaction has a layer of its own to drop; a merged transaction
  // does not.
  layerMade_ = !mergeWithTop;
  // The redo steps go only once the transaction has changed something.
  redoAside_ = std::move(redo_);
  if (!mergeWithTop) {
    auto layer = std::make_unique<CTTransactionLayer>(tables_, std::move(top_));
    layer->undoTextId = undoTextId;
    layer->flags = flags;
    layer->redoable = redoable;
    layer->subjectTableId = subjectTableId;
    layer->subjectRecordId = subjectRecordId;
    top_ = std::move(layer);
    // At most maxUndoSteps_ undo steps: the next layer down is folded into the ones below it.
    CTTransactionLayer* l = top_.get();
    // Example: with maxUndoSteps_ 3, l walks three layers down from the new top; if that layer
    // still has one below it, it is flattened with them, leaving three undo steps.
    for (int i = 0; i < maxUndoSteps_ && l; ++i) l = l->Below();
    if (l && l->Below()) l->Flatten();
  }
  ++depth_;
}

void CTMemDbEngine::EndTransaction() {
  // An end without a begin does nothing.
  if (depth_ == 0) return;
  // Only the outermost end settles the step.
  if (--depth_ > 0) return;
  // Records made and deleted again within the step are purged together with their index entries;
  // holdsRecords then tells whether the layer still has records.
  const bool holdsRecords = top_->Purge(
      false, [&](CTElemDbObject& r) { relations_.erase(KeyOf(r.table->Id(), r.Id())); });
  // Nothing changed: only writes of the values records held or of derived data, or records
  // made and deleted again (an add dialog closed without adding). No step then, and the steps
  // that Redo would take stay.
  const bool unchanged = ChangeCount() == changesAtBegin_ || (layerMade_ && !holdsRecords);
  lastTransactionChanged_ = !unchanged;
  if (unchanged) {
    // An unchanged layer of its own is removed: one with records goes through PopTopLayer so the
    // index returns to the layer below, an empty one is simply dropped. A merged step stays as it
    // was.
    if (layerMade_ && top_->Below()) {
      if (holdsRecords) {
        PopTopLayer();
      } else {
        top_ = top_->TakeBelow();
      }
    }
    redo_ = std::move(redoAside_);
    return;
  }
  // A changed step makes the earlier redo steps unreachable.
  redoAside_.reset();
}

bool CTMemDbEngine::CancelTransaction() {
  // Only an outermost transaction with a layer of its own can be rolled back; a nested or merged
  // one is ended normally and reports false.
  if (depth_ != 1 || !layerMade_) {
    EndTransaction();
    return false;
  }
  const bool changed = ChangeCount() != changesAtBegin_;
  depth_ = 0;
  lastTransactionChanged_ = false;
  // Popping the layer undoes every change of the transaction and restores the index; the layer is
  // not kept for redo, and the earlier redo steps come back.
  if (top_->Below()) PopTopLayer();
  redo_ = std::move(redoAside_);
  // The result tells whether changes were thrown away.
  return changed;
}

bool CTMemDbEngine::CanUndo(int& undoTextId) {
  // Undo is offered only between transactions, on a writable database, with at least one step;
  // undoTextId is left untouched when the result is false.
  if (ReadOnly() || depth_ > 0 || !top_->Below()) return false;
  undoTextId = top_->undoTextId;
  return true;
}

bool CTMemDbEngine::CanRedo(int& undoTextId) {
  // Redo is offered only between transactions, on a writable database, with a redo step;
  // undoTextId is left untouched when the result is false.
  if (ReadOnly() || depth_ > 0 || !redo_) return false;
  undoTextId = redo_->undoTextId;
  return true;
}

std::unique_ptr<CTTransactionLayer> CTMemDbEngine::PopTopLayer() {
  // Counted names reflect the layer being removed, so they are rebuilt on their next use.
  ForgetCountedNames();
  // The purge first drops records made and deleted in this layer, so they need no index work
  // below.
  top_->Purge(false, [&](CTElemDbObject& r) { relations_.erase(KeyOf(r.table->Id(), r.Id())); });
  std::vector<CTElemDbObject*> records;
  // The pointers are gathered while the layer is still on top; the popped layer stays alive in
  // layer, so they remain valid through the loop.
  top_->ForEachRecord([&](CTElemDbObject& r) { records.push_back(&r); });
  auto layer = std::move(top_);
  top_ = layer->TakeBelow();
  // For each record the layer touched, its references are removed unless it was deleted there,
  // because the delete already removed them; the references of the version below, if any, are then
  // added back.
  for (CTElemDbObject* r : records) {
    if (!r->IsDeleted()) RemoveReverseEntries(*r->table, r->values);
    if (const CTElemDbObject* below = top_->Find(r->table->Id(), r->Id())) {
      AddReverseEntries(*below->table, below->values);
    }
  }
  return layer;
}

int CTMemDbEngine::Undo() {
  if (ReadOnly() || depth_ > 0 || !top_->Below()) return 0;
  std::unique_ptr<CTTransactionLayer> layer = PopTopLayer();
  const int flags = layer->flags;
  // A redoable step goes onto the redo chain with the earlier chain below it; a step that is not
  // redoable ends redo altogether.
  if (layer->redoable) {
    layer->SetBelow(std::move(redo_));
    redo_ = std::move(layer);
  } else {
    redo_.reset();
  }
  // The undone step's flags are returned; 0 is also the result when nothing was undone.
  return flags;
}

int CTMemDbEngine::Redo() {
  if (ReadOnly() || depth_ > 0 || !redo_) return 0;
  ForgetCountedNames();
  auto layer = std::move(redo_);
  redo_ = layer->TakeBelow();
  std::vector<CTElemDbObject*> records;
  layer->ForEachRecord([&](CTElemDbObject& r) { records.push_back(&r); });
  // The references of the versions now current are removed before the layer goes back on top, and
  // the layer's live versions add theirs afterwards, the reverse of PopTopLayer.
  for (CTElemDbObject* r : records) {
    if (const CTElemDbObject* below = top_->Find(r->table->Id(), r->Id())) {
      RemoveReverseEntries(*below->table, below->values);
    }
  }
  layer->SetBelow(std::move(top_));
  top_ = std::move(layer);
  for (CTElemDbObject* r : records) {
    if (!r->IsDeleted()) AddReverseEntries(*r->table, r->values);
  }
  // The redone step's flags are returned; 0 is also the result when nothing was redone.
  return top_->flags;
}
