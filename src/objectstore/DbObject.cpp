/*
 * A CTDbObject holds one record's values and forwards each store operation to the engine of its
 * table, under the shared store lock for reads and the exclusive one for changes. Its state moves
 * from kNew, or kPartial when only eager fields were loaded, to kStored and finally to kDeleted. A
 * partial object loads the whole record the first time a lazy field is read, or before any value
 * is set or posted. The class-level operations walk the factory's tables or its connected engines
 * and merge their results. The sorting helpers order such merged lists by field names that are
 * resolved separately in each table.
 */
#include "objectstore/DbObject.h"

#include <algorithm>
#include <cmath>

#include "i18n/MessageCatalog.h"
#include "i18n/MessageNumbers.h"
#include "i18n/Translator.h"
#include "objectstore/BaseFactory.h"
#include "objectstore/DbEngine.h"
#include "objectstore/DbException.h"
#include "objectstore/FloatText.h"
#include "objectstore/NameNumbers.h"
#include "objectstore/StoreLock.h"
#include "objectstore/TableInfo.h"
#include "platform/MemoryStream.h"

CTDbObject::CTDbObject(int tableId, int recordId, CTBaseFactory* factory)
    : factory_(CTBaseFactory::OrDefault(factory)) {
  table_ = factory_->TableById(tableId);
  // An unknown table id is treated as a structure error.
  if (!table_) throw CTDbException(CTDbException::kStructure);
  if (table_->IsAbstract()) throw CTDbException(CTDbException::kAbstractTable, table_->TableName());
  // Every slot starts with the default of its field.
  values_ = CTValueList(table_->Fields());
  // For example, CTDbObject(t, 0) stays kNew with no id set, while CTDbObject(t, 7) sets id 7,
  // loads that record's eager fields and becomes kPartial.
  if (recordId > 0) {
    values_.SetId(recordId);
    CTSharedStoreLock lock;
    Engine().LoadEagerFields(*this);
    state_ = kPartial;
  }
}

CTDbObject::~CTDbObject() = default;

CTDbEngine& CTDbObject::Engine() const {
  CTDbEngine* engine = table_->Engine();
  // A table without an engine has no connected database, so any store operation on it fails here.
  if (!engine) throw CTDbException(CTDbException::kNotStored);
  return *engine;
}

bool CTDbObject::IsStored() const {
  // Unlike RequireStored, this also requires a positive record id.
  return RecordId() > 0 && (state_ == kStored || state_ == kPartial);
}

void CTDbObject::RequireStored() const {
  if (state_ != kStored && state_ != kPartial) throw CTDbException(CTDbException::kNotStored);
}

void CTDbObject::EnsureLoaded() {
  if (state_ == kPartial) Reload();
}

void CTDbObject::EnsureLoaded(int field) {
  // Only an in-range, non-eager field of a partial object causes a reload. Field 0, eager fields
  // and out-of-range indexes read the values as they are.
  if (state_ == kPartial && field > 0 && field < table_->FieldCount() &&
      !table_->Field(field)->Eager()) {
    Reload();
  }
}

// -- Overridable behaviour ----------------------------------------------------------------------

void CTDbObject::GetName(int& charset, std::string& text) const {
  charset = 0;
  text.clear();
}

void CTDbObject::SetName(const std::string&) {}

bool CTDbObject::ValidateName(const std::string& text, const CTFormCaptions* form) {
  // A table without a name field accepts any name.
  if (table_->NameFieldIndex() < 0) return true;
  // Uniqueness is checked before presence. An empty name skips the uniqueness check and can only
  // fail the required rule.
  if (!text.empty() && table_->UniqueNames() && !NameIsUnique(text)) {
    ShowValueNotUnique(form, "Name");
    return false;
  }
  if (text.empty() && table_->NameRequired()) {
    ShowValueRequired(form, "Name");
    return false;
  }
  return true;
}

bool CTDbObject::NameIsUnique(const std::string& text) {
  const int field = table_->NameFieldIndex();
  CTSharedStoreLock lock;
  // Each connected engine is asked, case-sensitively; the first engine that reports a clash
  // decides.
  for (CTDbEngine* engine : factory_->ConnectedEngines()) {
    if (engine && !engine->IsUnique(*this, field, false, text)) return false;
  }
  return true;
}

void CTDbObject::GetDisplayText(int& charset, std::string& text) const {
  GetName(charset, text);
}

void CTDbObject::GetTypeName(int& charset, std::string& text) const {
  charset = 0;
  text = table_->DisplayName();
}

void CTDbObject::GetFullName(std::string& text) const {
  text = TypeName() + " " + Name();
}

void CTDbObject::GetDescriptionText(std::string& text) const {
  int charset = 0;
  GetDescription(charset, text);
}

void CTDbObject::GetDescription(int& charset, std::string& text) const {
  charset = 0;
  text.clear();
}

void CTDbObject::SetDescription(const std::string&) {}
void CTDbObject::SetDeleted(bool) {}

void CTDbObject::Post() {
  if (state_ != kStored && state_ != kPartial) throw CTDbException(CTDbException::kNotStored);
  // A partial object is completed under the shared lock inside Reload, before the exclusive lock
  // is taken. This way Update writes the whole record and not defaults for fields that were never
  // loaded.
  EnsureLoaded();
  CTExclusiveStoreLock lock;
  Engine().Update(*this);
}

void CTDbObject::Reload() {
  RequireStored();
  CTSharedStoreLock lock;
  Engine().LoadAllFields(*this);
  state_ = kStored;
}

void CTDbObject::Delete() {
  // Deleting twice does nothing, but deleting an object that was never stored raises kNotStored.
  if (state_ == kDeleted) return;
  if (state_ != kStored && state_ != kPartial) throw CTDbException(CTDbException::kNotStored);
  CTExclusiveStoreLock lock;
  Engine().Delete(*this);
  state_ = kDeleted;
}

void CTDbObject::Insert() {
  // kNew and kDeleted objects may be inserted; stored or partial ones are refused.
  if (state_ == kStored || state_ == kPartial) throw CTDbException(CTDbException::kAlreadyInserted);
  CTExclusiveStoreLock lock;
  Engine().Insert(*this);
  state_ = kStored;
}

void CTDbObject::InsertKeepingId() {
  if (state_ == kStored || state_ == kPartial) throw CTDbException(CTDbException::kAlreadyInserted);
  CTExclusiveStoreLock lock;
  Engine().InsertWithId(*this);
  state_ = kStored;
}

void CTDbObject::MakeDefaultName(std::string& text) {
  text.clear();
  // Without a name field the default name stays empty.
  if (table_->NameFieldIndex() < 0) return;
  std::string prefix;
  GetNamePrefix(prefix);
  const std::string id = std::to_string(RecordId());
  text = prefix + id;
  // An underscore is added to the prefix until the name is free. For example, prefix "PER" and id
  // 7 try "PER7", then "PER_7", then "PER__7".
  while (!NameIsUnique(text)) {
    prefix += "_";
    text = prefix + id;
  }
}

bool CTDbObject::Edit(CTDbEditContext*, bool) {
  return false;
}

void CTDbObject::GetNamePrefix(std::string& text) const {
  // Takes at most three characters and uppercases ASCII letters only; for example, "Person" gives
  // "PER" and "Ab" gives "AB".
  text = TypeName().substr(0, 3);
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  }
}

std::string CTDbObject::Name() const {
  int charset = 0;
  std::string text;
  GetName(charset, text);
  return text;
}

std::string CTDbObject::TypeName() const {
  int charset = 0;
  std::string text;
  GetTypeName(charset, text);
  return text;
}

// -- Field access -------------------------------------------------------------------------------

bool CTDbObject::GetBool(int field) {
  EnsureLoaded(field);
  return values_.GetBool(field);
}

std::int32_t CTDbObject::GetInt(int field) {
  EnsureLoaded(field);
  return values_.GetInt(field);
}

double CTDbObject::GetDouble(int field) {
  EnsureLoaded(field);
  return values_.GetDouble(field);
}

std::int64_t CTDbObject::GetCurrency(int field) {
  EnsureLoaded(field);
  return values_.GetCurrency(field);
}

const std::string& CTDbObject::GetString(int field) {
  EnsureLoaded(field);
  return values_.GetBytes(field);
}

std::string CTDbObject::GetTranslatedString(int field, int& charset) {
  EnsureLoaded(field);
  return HeldTranslatedString(field, charset);
}

std::string CTDbObject::HeldTranslatedString(int field, int& charset) const {
  charset = 0;
  const std::string& value = values_.GetBytes(field);
  // Empty values and fields not marked for translation are returned unchanged with charset 0, as
  // is a value when there is no engine, no glossary or no translation.
  if (value.empty() || !table_->Field(field)->Translate()) return value;
  const CTTranslator* glossary = table_->Engine() ? table_->Engine()->Glossary() : nullptr;
  std::string translation;
  int translatedCharset = 0;
  if (glossary && glossary->Translate(value, translation, translatedCharset)) {
    charset = translatedCharset;
    return translation;
  }
  return value;
}

void CTDbObject::GetReference(int field, int& tableId, int& recordId) {
  EnsureLoaded(field);
  // A reference takes two slots: the table id at field and the record id at field + 1.
  tableId = values_.GetInt(field);
  recordId = values_.GetInt(field + 1);
}

void CTDbObject::SetBool(int field, bool value) {
  // The whole record is loaded before the slot is written. Otherwise a later read of a lazy field
  // would reload the record and overwrite the new value.
  EnsureLoaded();
  values_.SetBool(field, value);
}

void CTDbObject::SetInt(int field, std::int32_t value) {
  EnsureLoaded();
  values_.SetInt(field, value);
}

void CTDbObject::SetDouble(int field, double value) {
  EnsureLoaded();
  values_.SetDouble(field, value);
}

void CTDbObject::SetCurrency(int field, std::int64_t scaled) {
  EnsureLoaded();
  values_.SetCurrency(field, scaled);
}

void CTDbObject::SetString(int field, const std::string& value) {
  EnsureLoaded();
  values_.SetBytes(field, value);
}

bool CTDbObject::GetBlob(int field, CTMemoryStream& stream) {
  // Blobs are read through the engine only, so an object not in the store is refused.
  RequireStored();
  CTSharedStoreLock lock;
  return Engine().ReadBlob(*this, field, stream);
}

void CTDbObject::SetReference(int field, const CTDbObject* target) {
  // A null target clears both slots to 0.
  int tableId = 0;
  int recordId = 0;
  if (target) {
    // A target not in the store is refused before anything is written.
    if (target->state_ != kStored && target->state_ != kPartial) {
      throw CTDbException(CTDbException::kNotStored);
    }
    tableId = target->table_->Id();
    recordId = target->RecordId();
  }
  values_.SetInt(field, tableId);
  values_.SetInt(field + 1, recordId);
  // A new object only holds the change; a stored or partial object also writes it at once under
  // the exclusive lock.
  if (state_ == kStored || state_ == kPartial) {
    CTExclusiveStoreLock lock;
    Engine().SetReference(*this, field, tableId, recordId);
  }
}

std::unique_ptr<CTDbObject> CTDbObject::GetReferencedObject(int field) {
  RequireStored();
  CTSharedStoreLock lock;
  return Engine().GetReferencedObject(*this, field);
}

CTDbObjectList CTDbObject::RelatedObjects(int referringTableId, int field,
                                          const CTQueryFilter* filter,
                                          const std::vector<std::string>& sortFields) {
  RequireStored();
  CTDbObjectList result;
  bool needsSort = false;
  CTSharedStoreLock lock;
  for (CTDbEngine* engine : factory_->ConnectedEngines()) {
    if (!engine) continue;
    bool unsorted = false;
    CTDbObjectList part =
        engine->RelatedRecords(*this, referringTableId, unsorted, false, filter, sortFields, field);
    // A single unsorted part, or one engine that cannot sort, makes the merged list sorted here;
    // without sort fields nothing is sorted.
    if (unsorted || !engine->Has(kCapSort)) needsSort = true;
    for (auto& object : part) result.push_back(std::move(object));
  }
  if (needsSort && !sortFields.empty()) SortObjects(result, sortFields);
  return result;
}

std::unique_ptr<CTDbObject> CTDbObject::RelatedObject(int referringTableId, int field,
                                                      const CTQueryFilter* filter) {
  RequireStored();
  CTSharedStoreLock lock;
  for (CTDbEngine* engine : factory_->ConnectedEngines()) {
    if (!engine) continue;
    // The first engine that finds exactly one match supplies the result; engines after it are not
    // asked.
    if (auto object = engine->RelatedRecord(*this, referringTableId, filter, field)) return object;
  }
  return nullptr;
}

void CTDbObject::CopyValuesFrom(CTDbObject& other, int first, bool withReferences) {
  // Both objects are loaded completely, so lazy fields are copied as well.
  other.EnsureLoaded();
  EnsureLoaded();
  const int count = std::min(values_.Count(), other.values_.Count());
  // Between different tables, a single type mismatch anywhere in the shared index range stops the
  // copy before any slot is written.
  if (table_ != other.table_) {
    for (int i = 0; i < count; ++i) {
      if (values_.Type(i) != other.values_.Type(i)) return;
    }
  }
  // first is clamped to 0. For example, with first = 1 and a link field at 3 without references,
  // slots 1 and 2 are copied, 3 and 4 are skipped, and copying resumes at 5.
  for (int i = std::max(first, 0); i < count; ++i) {
    const CTFieldInfo* f = table_->Field(i);
    if (f->Type() == kFtBlob) continue;
    if (!withReferences) {
      if (f->Link()) {
        ++i;  // skip the record-id half too
        continue;
      }
    }
    values_.CopySlot(i, other.values_, i);
  }
}

// -- Class-level operations ---------------------------------------------------------------------

CTDbObjectList CTDbObject::AllObjects(int tableId, bool includeSubtables, CTBaseFactory* factory) {
  CTBaseFactory* f = CTBaseFactory::OrDefault(factory);
  CTDbObjectList result;
  CTSharedStoreLock lock;
  for (const auto& table : f->Tables()) {
    // Abstract tables and tables without a connected engine contribute nothing.
    if (!table || table->IsAbstract() || !table->Engine()) continue;
    const bool wanted = includeSubtables ? table->DescendsFrom(tableId) : table->Id() == tableId;
    if (!wanted) continue;
    for (auto& object : table->Engine()->AllRecords(table->Id()))
      result.push_back(std::move(object));
  }
  return result;
}

void CTDbObject::VisitAll(int tableId, const std::function<void(const CTValueList&)>& visit,
                          CTBaseFactory* factory) {
  CTBaseFactory* f = CTBaseFactory::OrDefault(factory);
  CTSharedStoreLock lock;
  for (const auto& table : f->Tables()) {
    // Unlike AllObjects, only the exact table id is visited; subtables are never included.
    if (!table || table->IsAbstract() || !table->Engine() || table->Id() != tableId) continue;
    table->Engine()->VisitRecords(table->Id(), visit);
  }
}

std::string CTDbObject::LargestNameNumber(int tableId, bool includeSubtables,
                                          const CTDbObject* except, CTBaseFactory* factory) {
  CTBaseFactory* f = CTBaseFactory::OrDefault(factory);
  std::string largest;
  CTSharedStoreLock lock;
  for (const auto& table : f->Tables()) {
    if (!table || table->IsAbstract() || !table->Engine()) continue;
    const bool wanted = includeSubtables ? table->DescendsFrom(tableId) : table->Id() == tableId;
    if (!wanted) continue;
    // The left-out record id is passed only to the engine of except's own table; every other table
    // gets 0.
    const bool holdsExcept = except && except->Table().Id() == table->Id();
    const std::string number =
        table->Engine()->LargestNameNumber(table->Id(), holdsExcept ? except->RecordId() : 0);
    // Starts from the empty string and keeps whichever number LTNumberOrder ranks higher.
    if (LTNumberOrder()(largest, number)) largest = number;
  }
  return largest;
}

std::unique_ptr<CTDbObject> CTDbObject::SingleObject(int tableId, bool raise,
                                                     CTBaseFactory* factory) {
  // All records are collected just to count them; subtables are not included.
  CTDbObjectList all = AllObjects(tableId, false, factory);
  if (all.size() == 1) return std::move(all.front());
  if (raise) throw CTDbException(CTDbException::kRecordNotFound);
  return nullptr;
}

CTDbObject* CTDbObject::CachedObject(int tableId, int recordId, CTBaseFactory* factory) {
  CTBaseFactory* f = CTBaseFactory::OrDefault(factory);
  CTTableInfo* table = f->TableById(tableId);
  // An unknown table id gives null, as does a record that does not exist.
  if (!table) return nullptr;
  if (CTDbObject* cached = table->FindCached(recordId)) return cached;
  // Threads share the cached instance, so it is loaded completely before it is published: a
  // lazy load on first access would write into it while others read it. Two threads that miss
  // at once both instantiate; the first to publish wins.
  std::unique_ptr<CTDbObject> object;
  {
    CTSharedStoreLock lock;
    object = f->InstantiateIfExists(tableId, recordId);
    if (!object) return nullptr;
    object->EnsureLoaded();
  }
  // The shared lock has ended before the instance is published.
  return table->AddCached(std::move(object));
}

std::string CTDbObject::FieldCaption(const CTFormCaptions* form, const std::string& fieldWord) {
  std::string caption;
  // For example, fieldWord "Name" tries the label "Lbl_Name", then the control hint "Txt_Name",
  // and finally falls back to "Name" itself.
  if (form && form->LabelCaption("Lbl_" + fieldWord, caption)) return caption;
  if (form && form->ControlHint("Txt_" + fieldWord, caption)) return caption;
  return fieldWord;
}

void CTDbObject::ShowValueRequired(const CTFormCaptions* form, const std::string& fieldWord) {
  TBaseMsg::ShowError(kMsgValueRequired, CTMsgList{FieldCaption(form, fieldWord)});
}

void CTDbObject::ShowValueNotUnique(const CTFormCaptions* form, const std::string& fieldWord) {
  TBaseMsg::ShowError(kMsgNotUnique, CTMsgList{FieldCaption(form, fieldWord)});
}

void CTDbObject::ShowValueOutOfRange(const std::string& name, double limit, bool belowMinimum) {
  // For example, name "Width" above its maximum gives "Width > " followed by the limit as
  // FormatStoreFloat writes it.
  TBaseMsg::ShowError(kMsgOutOfRange,
                      CTMsgList{name + (belowMinimum ? " < " : " > ") + FormatStoreFloat(limit)});
}

void CTDbObject::DefineFields(CTTableInfo& table, const std::string& idFieldName) {
  // The id field always takes index 0 and is an integer.
  table.AddField(0, CTFieldInfo::Integer(idFieldName, true, 0));
}

namespace {

// The field index of each sort field in one table (-1 where the table has no such field), found
// once per table of the list: tables of one list may differ (descendants of a common table), and
// so may the index of a field name among them.
class LTSortFields {
 public:
  explicit LTSortFields(const std::vector<std::string>& names) : names_(names) {}
  // Looked up by a linear scan of the tables seen so far; a table's indexes are computed on its
  // first use.
  const std::vector<int>& Of(const CTTableInfo& table) {
    for (const auto& [t, indexes] : tables_) {
      if (t == &table) return indexes;
    }
    std::vector<int> indexes;
    for (const auto& name : names_) indexes.push_back(table.FieldIndexByName(name));
    tables_.emplace_back(&table, std::move(indexes));
    return tables_.back().second;
  }
  std::size_t Count() const { return names_.size(); }

 private:
  // Only a reference is held, so the name list must outlive this object.
  const std::vector<std::string>& names_;
  std::vector<std::pair<const CTTableInfo*, std::vector<int>>> tables_;
};

// Compares two objects by the named fields; the first field whose values differ decides. A field
// that one of the two lacks, or holds with another type, is skipped.
int CompareByFields(CTDbObject& a, CTDbObject& b, LTSortFields& fields) {
  const std::vector<int>& fa = fields.Of(a.Table());
  const std::vector<int>& fb = fields.Of(b.Table());
  for (std::size_t k = 0; k < fields.Count(); ++k) {
    const int x = fa[k], y = fb[k];
    // A field missing from either table is skipped for this pair, and so is one whose types
    // differ.
    if (x < 0 || y < 0) continue;
    const TFieldType type = a.Table().Field(x)->Type();
    if (b.Table().Field(y)->Type() != type) continue;
    switch (type) {
      case kFtBoolean: {
        const bool u = a.GetBool(x), v = b.GetBool(y);
        // false sorts before true.
        if (u != v) return u ? 1 : -1;
        break;
      }
      case kFtInteger: {
        const auto u = a.GetInt(x), v = b.GetInt(y);
        if (u != v) return u < v ? -1 : 1;
        break;
      }
      case kFtDouble: {
        // NaN sorts first, so that the order stays total and the partition walk bounded.
        const double u = a.GetDouble(x), v = b.GetDouble(y);
        const bool uNan = std::isnan(u), vNan = std::isnan(v);
        if (uNan || vNan) {
          if (uNan != vNan) return uNan ? -1 : 1;
          break;
        }
        if (u != v) return u < v ? -1 : 1;
        break;
      }
      case kFtString: {
        // Byte-wise comparison through std::string::compare, which is case-sensitive.
        const int c = a.GetString(x).compare(b.GetString(y));
        if (c != 0) return c < 0 ? -1 : 1;
        break;
      }
      default:
        break;
    }
  }
  return 0;
}

// Quicksort with the middle element as pivot.
void QuickSort(CTDbObjectList& list, int l, int r, LTSortFields& fields) {
  // Hoare partition over the inclusive range l..r. It recurses into the left part and loops on the
  // right part instead of recursing.
  int i;
  do {
    i = l;
    int j = r;
    CTDbObject* pivot = list[static_cast<std::size_t>((l + r) >> 1)].get();
    do {
      while (CompareByFields(*list[static_cast<std::size_t>(i)], *pivot, fields) < 0) ++i;
      while (CompareByFields(*list[static_cast<std::size_t>(j)], *pivot, fields) > 0) --j;
      if (i <= j) {
        std::swap(list[static_cast<std::size_t>(i)], list[static_cast<std::size_t>(j)]);
        ++i;
        --j;
      }
    } while (i <= j);
    if (l < j) QuickSort(list, l, j, fields);
    l = i;
  } while (i < r);
}

}  // namespace

void CTDbObject::SortObjects(CTDbObjectList& objects, const std::vector<std::string>& fieldNames) {
  // Fewer than two objects, or no field names, leave the list as it is.
  if (objects.size() < 2 || fieldNames.empty()) return;
  LTSortFields fields(fieldNames);
  // When no object's table has any of the named fields, every comparison would be 0, so the sort
  // is skipped.
  const bool anyField = std::any_of(objects.begin(), objects.end(), [&](const auto& object) {
    const std::vector<int>& indexes = fields.Of(object->Table());
    return std::any_of(indexes.begin(), indexes.end(), [](int f) { return f >= 0; });
  });
  if (!anyField) return;
  QuickSort(objects, 0, static_cast<int>(objects.size()) - 1, fields);
}
