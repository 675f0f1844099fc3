/*
 * Keeps the object store's registry and connections: tables, references and class creators are
 * added first, FinishRegistration then resolves inheritance and wires references to fields, and
 * only after that are databases connected. Connecting asks the process-wide engine classes in
 * registration order for one engine per database, points every table at its database's engine,
 * then lets each engine connect and verify its tables. Saving writes an engine through a locked,
 * replace-on-commit file, and objects are made by table id through registered creators. The
 * default factory, the show-messages flag and the engine-class list are shared by all factories in
 * the process.
 */
#include "objectstore/BaseFactory.h"

#include <algorithm>

#include "i18n/MessageCatalog.h"
#include "i18n/MessageNumbers.h"
#include "objectstore/DbEngine.h"
#include "objectstore/DbException.h"
#include "objectstore/DbObject.h"
#include "objectstore/StoreLock.h"
#include "objectstore/StreamIO.h"
#include "platform/LockedFile.h"
#include "platform/MemoryStream.h"
#include "platform/SafeFileWriter.h"

namespace {

// Set through CTScopedDefaultFactory; a factory's destructor clears it when it is this factory.
CTBaseFactory* g_defaultFactory = nullptr;
bool g_showMessages = true;

struct LTRegisteredEngine {
  std::string name;
  TEngineConnect connect;
};

// A function-local static, so the list exists at its first use whatever the order of static
// initialization.
std::vector<LTRegisteredEngine>& EngineClasses() {
  static std::vector<LTRegisteredEngine> classes;
  return classes;
}

}  // namespace

CTBaseFactory::CTBaseFactory(std::string signatureWord, int minVersion, int currentVersion)
    : word_(std::move(signatureWord)), minVersion_(minVersion), currentVersion_(currentVersion) {}

// Engines are disconnected and destroyed while the tables they point at still exist.
CTBaseFactory::~CTBaseFactory() {
  DisconnectAll();
  if (g_defaultFactory == this) g_defaultFactory = nullptr;
}

CTBaseFactory* CTBaseFactory::Default() {
  return g_defaultFactory;
}
void CTBaseFactory::SetDefault(CTBaseFactory* factory) {
  g_defaultFactory = factory;
}
CTBaseFactory* CTBaseFactory::OrDefault(CTBaseFactory* factory) {
  CTBaseFactory* f = factory ? factory : g_defaultFactory;
  if (!f) throw CTDbException(CTDbException::kStructure);
  return f;
}

// The registration order is the order in which ConnectOne asks the classes.
bool CTBaseFactory::RegisterEngineClass(const std::string& name, TEngineConnect connect) {
  if (IsEngineClassRegistered(name)) return false;
  EngineClasses().push_back(LTRegisteredEngine{name, std::move(connect)});
  return true;
}
bool CTBaseFactory::IsEngineClassRegistered(const std::string& name) {
  const auto& classes = EngineClasses();
  return std::any_of(classes.begin(), classes.end(),
                     [&](const LTRegisteredEngine& c) { return c.name == name; });
}
void CTBaseFactory::ClearEngineClasses() {
  EngineClasses().clear();
}
bool CTBaseFactory::ShowMessages() {
  return g_showMessages;
}
void CTBaseFactory::SetShowMessages(bool show) {
  g_showMessages = show;
}

// -- Databases ------------------------------------------------------------------------------------

int CTBaseFactory::RegisterDatabase(const std::string& name) {
  // engines_ grows with databases_, so an index is valid for both; the third database registered
  // gets index 2. A new database has no file until SetFileName gives it a non-empty name.
  LTDbInfo info;
  info.name = name;
  databases_.push_back(std::move(info));
  engines_.emplace_back();
  return static_cast<int>(databases_.size()) - 1;
}

// An empty name marks the database as having no file, so TrySaveDatabase then fails with kNoFile.
bool CTBaseFactory::SetFileName(int index, const std::string& fileName) {
  LTDbInfo& db = databases_.at(static_cast<std::size_t>(index));
  db.fileName = fileName;
  db.noFile = fileName.empty();
  return db.noFile;
}

void CTBaseFactory::SetReadOnly(int index, bool readOnly) {
  databases_.at(static_cast<std::size_t>(index)).readOnly = readOnly;
}

// A connected engine gets the glossary at once; otherwise ConnectOne hands it over when the engine
// is made.
void CTBaseFactory::SetGlossary(int index, CTTranslator* glossary) {
  databases_.at(static_cast<std::size_t>(index)).glossary = glossary;
  if (CTDbEngine* engine = Engine(index)) engine->SetGlossary(glossary);
}

void CTBaseFactory::SetChangeCallback(int index, TDbChangeCallback callback) {
  databases_.at(static_cast<std::size_t>(index)).changeCallback = std::move(callback);
}

// The adapter drops the change kind, the object text and the record id.
void CTBaseFactory::SetChangeCallback(int index, void (*function)(void*, int, int), void* data) {
  SetChangeCallback(index, [function, data](int changed, int tableId, int, const std::string*,
                                            int) { function(data, changed, tableId); });
}

void CTBaseFactory::SetCompression(bool on, std::string magic) {
  compression_ = on;
  compressionMagic_ = std::move(magic);
}

// -- Tables ---------------------------------------------------------------------------------------

void CTBaseFactory::SetTableListSize(int size) {
  // tables_ and creators_ are only ever resized here, together, so every valid table id also
  // indexes creators_. Shrinking destroys the tables beyond the new size.
  tables_.resize(static_cast<std::size_t>(size));
  creators_.resize(static_cast<std::size_t>(size));
}

// The table goes to the slot of its id, growing both lists when needed (id 7 in a list of 5 makes
// it 8 long); a table already in that slot is destroyed.
CTTableInfo* CTBaseFactory::AddTable(std::unique_ptr<CTTableInfo> table) {
  const auto id = static_cast<std::size_t>(table->Id());
  if (tables_.size() <= id) SetTableListSize(static_cast<int>(id) + 1);
  tables_[id] = std::move(table);
  return tables_[id].get();
}

// The referenced table must already be added; the factory owns the link, the table only keeps its
// pointer.
CTTableLink* CTBaseFactory::AddLink(int referencedTableId, std::unique_ptr<CTTableLink> link) {
  CTTableInfo* table = TableById(referencedTableId);
  if (!table) throw CTDbException(CTDbException::kStructure);
  link->SetReferencedTable(table);
  table->AddLink(link.get());
  links_.push_back(std::move(link));
  return links_.back().get();
}

void CTBaseFactory::RegisterClass(int tableId, TObjectCreator creator) {
  const auto id = static_cast<std::size_t>(tableId);
  if (creators_.size() <= id) SetTableListSize(static_cast<int>(id) + 1);
  creators_[id] = std::move(creator);
}

// Needs every table and link added; fields_ is rebuilt on each call.
void CTBaseFactory::FinishRegistration() {
  // 1. Every field definition.
  fields_.clear();
  for (const auto& table : tables_) {
    if (!table) continue;
    for (const auto& field : table->OwnedFields()) fields_.push_back(field.get());
  }
  // 2. Inheritance: a table is resolved once its parent is.
  std::vector<CTTableInfo*> waiting;
  // Indexed by table id, which is also each table's slot in tables_.
  std::vector<bool> resolved(tables_.size(), false);
  for (const auto& table : tables_) {
    if (!table) continue;
    if (table->ParentId() < 0) {
      resolved[static_cast<std::size_t>(table->Id())] = true;
    } else {
      waiting.push_back(table.get());
    }
  }
  // Each pass resolves the waiting tables whose parent is resolved, so a chain takes as many
  // passes as it needs: with C (child of B) listed before B (child of A), the first pass resolves
  // B and the second C.
  while (!waiting.empty()) {
    std::vector<CTTableInfo*> next;
    for (CTTableInfo* table : waiting) {
      CTTableInfo* parent = TableById(table->ParentId());
      if (!parent) throw CTDbException(CTDbException::kStructure);
      if (resolved[static_cast<std::size_t>(parent->Id())]) {
        table->InheritFrom(parent);
        resolved[static_cast<std::size_t>(table->Id())] = true;
      } else {
        next.push_back(table);
      }
    }
    // A pass that resolves nothing means the remaining parents can never resolve; an unknown
    // parent id throws earlier, at the lookup.
    if (next.size() == waiting.size()) throw CTDbException(CTDbException::kStructure);  // a cycle
    waiting = std::move(next);
  }
  // 3. References: their fields on the referring tables.
  for (const auto& link : links_) {
    CTTableInfo* referring = TableById(link->ReferringTableId());
    CTTableInfo* referenced = link->ReferencedTable();
    // Accepted field indices run from 1 to FieldCount() - 2; with 5 fields, 1 to 3.
    if (!referring || link->FieldIndex() <= 0 ||
        link->FieldIndex() + 1 >= referring->FieldCount()) {
      throw CTDbException(CTDbException::kStructure);
    }
    CTFieldInfo* field = referring->Field(link->FieldIndex());
    // The referring field is tied to the referenced table's field 0, and the field keeps a pointer
    // back to its link.
    link->Resolve(referring, referenced->Field(0), field);
    field->SetLink(link.get());
  }
  // 4. Descendants can be referred to through their ancestors' references.
  for (const auto& table : tables_) {
    if (!table) continue;
    for (const auto& link : links_) {
      if (link->ReferencedTable() != table.get() &&
          table->DescendsFrom(link->ReferencedTable()->Id())) {
        table->AddLink(link.get());
      }
    }
  }
}

CTTableInfo* CTBaseFactory::TableById(int id) const {
  if (id < 0 || static_cast<std::size_t>(id) >= tables_.size()) return nullptr;
  return tables_[static_cast<std::size_t>(id)].get();
}

CTTableInfo* CTBaseFactory::TableByName(const std::string& name) const {
  for (const auto& table : tables_) {
    // The first match in id order wins.
    if (table && SameNameIgnoringCase(table->TableName(), name)) return table.get();
  }
  return nullptr;
}

std::string CTBaseFactory::HeaderText() const {
  return word_ + std::to_string(currentVersion_);
}

// ReadHeader gets the signature word and both version bounds.
bool CTBaseFactory::CheckHeader(const std::string& text) const {
  CTMemoryStream stream(text);
  CTStreamIO io(stream);
  return io.ReadHeader(word_, minVersion_, currentVersion_);
}

// -- Connections ----------------------------------------------------------------------------------

bool CTBaseFactory::ConnectOne(int index) {
  auto& classes = EngineClasses();
  // Without any engine class no database can connect, so this throws instead of returning false.
  if (classes.empty()) throw CTDbException(CTDbException::kNoEngineClasses);
  LTDbInfo& db = databases_[static_cast<std::size_t>(index)];
  std::unique_ptr<CTDbEngine> engine;
  for (auto& engineClass : classes) {
    // Each class gets a fresh copy of the file name, so a change made by a class that declines
    // does not reach the next; the winning class's change is not written back to the database
    // entry either.
    std::string fileName = db.fileName;
    // A class that answers true but leaves the engine null counts as declining.
    if (engineClass.connect(*this, db.name, engine, !db.noFile, false, index, db.readOnly,
                            fileName) &&
        engine) {
      break;
    }
    engine.reset();
  }
  if (!engine) {
    if (g_showMessages) TBaseMsg::ShowError(kMsgNotADatabase, CTMsgList{db.name});
    return false;
  }
  engine->SetChangeCallback(db.changeCallback);
  engine->SetGlossary(db.glossary);
  engines_[static_cast<std::size_t>(index)] = std::move(engine);
  // The first notification reports a change with all-zero arguments; anything the callback throws
  // is swallowed, so the connection still succeeds.
  if (db.changeCallback) {
    try {
      db.changeCallback(0, 0, 0, nullptr, 0);
    } catch (...) {
    }
  }
  return true;
}

void CTBaseFactory::PointTablesAtEngines() {
  for (const auto& table : tables_) {
    if (!table) continue;
    const int db = table->DatabaseIndex();
    // A table whose database index is out of range is left without an engine.
    table->SetEngine(db >= 0 && db < DatabaseCount() ? engines_[static_cast<std::size_t>(db)].get()
                                                     : nullptr);
  }
}

LTDbIoResult CTBaseFactory::TryConnectAll(const std::string& user, const std::string& password) {
  if (connected_) throw LTBseFactExc("Database already connected");
  // Drops any engine already in place, such as one put back by RestoreDatabase while not
  // connected.
  DisconnectAll();
  for (int i = 0; i < DatabaseCount(); ++i) {
    if (!ConnectOne(i)) {
      // A failure to make any engine undoes every engine made so far and names the failing
      // database.
      DisconnectAll();
      return LTDbIoResult::Failure(LTDbIoResult::kNoEngine, GetDatabaseName(i), i);
    }
  }
  PointTablesAtEngines();
  // Set before the engines connect, so a failed Connect or verification goes through
  // DisconnectAll, which clears it again.
  connected_ = true;
  LTDbIoResult result;
  {
    CTExclusiveStoreLock lock;
    // Stops at the first engine whose Connect fails and records its index.
    for (int i = 0; i < DatabaseCount() && result; ++i) {
      result = engines_[static_cast<std::size_t>(i)]->Connect(user, password, g_showMessages);
      if (!result) result.database = i;
    }
  }
  for (const auto& table : tables_) {
    if (!result) break;
    if (table && table->Engine() && !table->Engine()->VerifyTable(*table, g_showMessages)) {
      result = LTDbIoResult::Failure(LTDbIoResult::kInvalid, "table " + table->TableName(),
                                     table->DatabaseIndex());
    }
  }
  if (!result) DisconnectAll();
  return result;
}

void CTBaseFactory::DisconnectAll() {
  // No other thread may be inside a store operation while the engines go.
  CTExclusiveStoreLock lock;
  for (auto& engine : engines_) {
    if (engine) engine->Disconnect();
  }
  for (const auto& table : tables_) {
    if (table) table->SetEngine(nullptr);
  }
  for (auto& engine : engines_) engine.reset();
  connected_ = false;
}

void CTBaseFactory::ConnectDatabase(int index) {
  if (!connected_) throw LTBseFactExc("Database not connected");
  if (Engine(index)) throw LTBseFactExc("Database already connected");
  // When ConnectOne fails, the slot stays null and the tables of that database are pointed at no
  // engine.
  ConnectOne(index);
  PointTablesAtEngines();
}

void CTBaseFactory::DisconnectDatabase(int index) {
  CTDbEngine* engine = Engine(index);
  // Does nothing for a database that is not connected; only tables on this engine are unhooked.
  if (!engine) return;
  CTExclusiveStoreLock lock;
  engine->Disconnect();
  for (const auto& table : tables_) {
    if (table && table->Engine() == engine) table->SetEngine(nullptr);
  }
  engines_[static_cast<std::size_t>(index)].reset();
}

std::unique_ptr<CTDbEngine> CTBaseFactory::TakeDatabase(int index) {
  CTDbEngine* engine = Engine(index);
  if (!engine) return nullptr;
  CTExclusiveStoreLock lock;
  engine->Disconnect();  // views and object caches only: the memory engine keeps its records
  for (const auto& table : tables_) {
    if (table && table->Engine() == engine) table->SetEngine(nullptr);
  }
  return std::move(engines_[static_cast<std::size_t>(index)]);
}

void CTBaseFactory::RestoreDatabase(int index, std::unique_ptr<CTDbEngine> engine) {
  // The range is checked first because DisconnectDatabase ignores a bad index. A null engine
  // leaves the database unconnected, and connected_ is not changed.
  if (index < 0 || index >= DatabaseCount()) throw LTBseFactExc("No such database");
  DisconnectDatabase(index);
  engines_[static_cast<std::size_t>(index)] = std::move(engine);
  PointTablesAtEngines();
}

bool CTBaseFactory::IsDatabaseConnected(int index) const {
  return Engine(index) != nullptr;
}

CTDbEngine* CTBaseFactory::Engine(int index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= engines_.size()) return nullptr;
  return engines_[static_cast<std::size_t>(index)].get();
}

std::vector<CTDbEngine*> CTBaseFactory::ConnectedEngines() const {
  std::vector<CTDbEngine*> result;
  // One entry per database, in index order.
  for (const auto& engine : engines_) result.push_back(engine.get());
  return result;
}

LTDbIoResult CTBaseFactory::TrySaveDatabase(int index, bool showErrors) {
  CTDbEngine* engine = Engine(index);
  // The index check guards Database(), which would otherwise throw on an index with no entry.
  if (!engine || index >= DatabaseCount() || Database(index).noFile) {
    return LTDbIoResult::Failure(LTDbIoResult::kNoFile, std::string(), index);
  }
  const std::string& path = Database(index).fileName;
  // Shows kMsgCannotCreate with the path when asked and returns kIoError carrying the reason.
  const auto fail = [&](std::string reason) {
    if (showErrors) TBaseMsg::ShowErrorWithReason(kMsgCannotCreate, CTMsgList{path}, reason);
    return LTDbIoResult::Failure(LTDbIoResult::kIoError, std::move(reason), index);
  };
  // Another instance reading or writing this file is waited for; the previous file stays whole
  // until the new one is complete.
  std::string reason;
  auto lock = CTLockedFile::LockForReplacing(path, &reason);
  if (!lock) return fail(reason);
  CTSafeFileWriter writer(path);
  if (!writer.IsOpen()) return fail(writer.ErrorText());
  try {
    // The store lock covers only the serialization, not the file lock or the commit.
    CTExclusiveStoreLock storeLock;
    engine->SaveToStream(*writer.Stream());
  } catch (const std::exception& e) {
    // An exception from the engine leaves the writer uncommitted, so the previous file is kept.
    return fail(e.what());
  }
  if (!writer.Commit()) return fail(writer.ErrorText());
  return LTDbIoResult::Ok();
}

// -- Objects --------------------------------------------------------------------------------------

std::unique_ptr<CTDbObject> CTBaseFactory::CreateObject(int tableId, int recordId) {
  // An unknown or abstract table, or one without a creator, gives null.
  const CTTableInfo* table = TableById(tableId);
  if (!table || table->IsAbstract()) return nullptr;
  const auto& creator = creators_[static_cast<std::size_t>(tableId)];
  if (!creator) return nullptr;
  return creator(recordId, this);
}

std::unique_ptr<CTDbObject> CTBaseFactory::InstantiateIfExists(int tableId, int recordId) {
  // Ids below 1 are refused here because a creator treats them as a new record.
  if (recordId < 1) return nullptr;
  const CTTableInfo* table = TableById(tableId);
  if (!table || !table->Engine()) return nullptr;
  // One hold for the test and the load, so that no writer deletes the record in between.
  CTSharedStoreLock lock;
  // A table without an engine is refused before this, so the test always has an engine to ask.
  if (!table->Engine()->RecordExists(tableId, recordId)) return nullptr;
  return CreateObject(tableId, recordId);
}
