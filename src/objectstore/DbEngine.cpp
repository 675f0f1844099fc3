/*
 * Shared behaviour of every engine. It provides the capability names used in exception texts and
 * default answers for the operations an engine may leave alone: either a plain result or an
 * exception naming the capability involved. Disconnect drops the views before the object caches of
 * the engine's own tables. Notify counts real changes and passes each change to the change
 * callback.
 */
#include "objectstore/DbEngine.h"

#include "objectstore/DbException.h"
#include "objectstore/DbObject.h"
#include "objectstore/DbViews.h"
#include "objectstore/StoreLock.h"
#include "objectstore/TableInfo.h"
#include "objectstore/ValueList.h"

// Bit 8, and any bit outside 0..9, falls to the default text, which is the message an unknown
// capability gets.
std::string CapabilityName(int bit) {
  switch (bit) {
    case kCapSelectByExample:
      return "Select by example";
    case kCapSelectLikeExample:
      return "Select like example";
    case kCapRemoveByExample:
      return "Remove by example";
    case kCapInheritance:
      return "Inheritance";
    case kCapUndo:
      return "Undo";
    case kCapRedo:
      return "Redo";
    case kCapSort:
      return "Sort";
    case kCapLiveData:
      return "Live data";
    case kCapInsertWithId:
      return "Insert with ID";
    default:
      return "*** Unknown CTDbEngine capability ***";
  }
}

CTDbEngine::CTDbEngine(CTBaseFactory& factory, std::string databaseName, std::string fileName,
                       bool readOnly)
    : factory_(factory),
      databaseName_(std::move(databaseName)),
      fileName_(std::move(fileName)),
      readOnly_(readOnly),
      views_(std::make_unique<CTDbViews>()) {}

CTDbEngine::~CTDbEngine() = default;

// The default accepts every table without looking at it.
bool CTDbEngine::VerifyTable(CTTableInfo&, bool) {
  return true;
}

// The default raises CTDbException 7 naming "Live data", so the message reads "Database has the
// capability 'Live data'".
void CTDbEngine::SaveToStream(CTStream&) {
  throw CTDbException(CTDbException::kHasCapability, CapabilityName(kCapLiveData));
}

void CTDbEngine::Disconnect() {
  // Taken exclusively so that no reader still holds a cached instance while it is freed.
  CTExclusiveStoreLock lock;
  // The views refer to cached instances; they go first.
  views_->Clear();
  // Only tables served by this engine are cleared; the factory's other tables belong to other
  // databases.
  for (const auto& table : factory_.Tables()) {
    if (table && table->Engine() == this) table->ClearObjectCache();
  }
}

std::unique_ptr<CTDbObject> CTDbEngine::RelatedRecord(const CTDbObject& object,
                                                      int referringTableId,
                                                      const CTQueryFilter* filter, int field) {
  bool unsorted = false;
  // firstOnly is set and no sort fields are passed, so the unsorted flag is not used afterwards.
  CTDbObjectList list = RelatedRecords(object, referringTableId, unsorted, true, filter, {}, field);
  // Any count other than one, whether none or several, gives null.
  if (list.size() != 1) return nullptr;
  return std::move(list.front());
}

CTDbObjectList CTDbEngine::SelectLikeExample(const CTDbObject&, bool&) {
  throw CTDbException(CTDbException::kLacksCapability, CapabilityName(kCapSelectLikeExample));
}

void CTDbEngine::Notify(int changed, int tableId, int kind, const std::string* text, int recordId) {
  // Inside a derived-writes scope the change is reported as 0, so it is neither counted nor passed
  // on as a change. The callback is still called.
  if (factory_.WritingDerivedData()) changed = 0;
  if (changed) ++changeCount_;
  if (!callback_) return;
  try {
    callback_(changed, tableId, kind, text, recordId);
  } catch (...) {
    // A failing listener must not undo or break a change that has happened.
  }
}

void CTDbEngine::CheckWritable(const CTTableInfo& table) const {
  if (readOnly_) throw CTDbException(CTDbException::kReadOnly, table.TableName());
}

// LoadAllFields runs on each object before the visit, so the visitor sees complete values. The
// values live only as long as the object list of this call.
void CTDbEngine::VisitRecords(int tableId, const std::function<void(const CTValueList&)>& visit) {
  for (const auto& object : AllRecords(tableId)) {
    LoadAllFields(*object);
    visit(object->Values());
  }
}
