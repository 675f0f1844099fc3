#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "objectstore/DbEngine.h"
#include "objectstore/NameNumbers.h"
#include "objectstore/ReferrerList.h"
#include "objectstore/TransactionLayer.h"

class CTStreamIO;
class CTTextWriter;

// The in-memory engine: holds a database in undo layers, loads it from a file in the text object
// format when it connects and saves it to a stream on request.
class CTMemDbEngine : public CTDbEngine {
 public:
  CTMemDbEngine(CTBaseFactory& factory, std::string databaseName, std::string fileName,
                bool readOnly, int databaseIndex);
  ~CTMemDbEngine() override;

  // No Sort among them: the callers sort related records themselves.
  static constexpr std::uint16_t kCapabilities =
      CapabilitySet({kCapSelectByExample, kCapRemoveByExample, kCapInheritance, kCapUndo, kCapRedo,
                     kCapUnnamedBit8, kCapInsertWithId});
  static_assert(kCapabilities == 829);

  // Registers this engine class with the factory (once; again is a no-op). It takes a database when
  // the user's (or the machine's) settings hold its data-source entry
  // "Software\ODBC\ODBC.INI\<name>" with the value "Driver" naming odbcjt32.dll; the entry's "DBQ"
  // is kept equal to the file name.
  static void RegisterClass();
  // Creates the per-user data-source entry of a database when it is missing.
  static bool EnsureDataSource(const std::string& database);
  static void DeleteDataSource(const std::string& database, bool machineToo);
  // The settings key of a database's data-source entry.
  static std::string DataSourceKey(const std::string& database);
  // Whether the database has a data-source entry of this engine; updates its DBQ to fileName
  // (when given).
  static bool AcceptDataSource(const std::string& database, const std::string& fileName);

  int DatabaseIndex() const { return databaseIndex_; }

  // Loads the file; without a file name the database starts empty. Shows message -2 (the file
  // cannot be opened or read) or 5004 (it is no database) when errors are to be shown.
  LTDbIoResult Connect(const std::string& user, const std::string& password,
                       bool showErrors) override;
  std::string GetKindText() override;
  // Writes the text object format, compressed when the factory says so.
  void SaveToStream(CTStream& stream) override;
  // Loads the text object format (plain or compressed, as the factory's compression setting
  // allows) into the current layer; never raises. A stream error gives kIoError, content that is
  // no database of this factory kInvalid.
  LTDbIoResult Load(CTStream& stream);
  // A copy of the records as the top layer shows them, taken without changing anything (no
  // layer folded, no listener told) and written in the plain text form later, on any thread: the
  // recovery copy takes it on the user-interface thread and writes the text on a thread of its
  // own.
  struct LTSnapshot;
  std::shared_ptr<const LTSnapshot> TakeSnapshot() const;
  static void WriteSnapshot(const LTSnapshot& snapshot, CTStream& stream);
  bool LoadFromStream(CTStream& stream);  // Load, for callers that only need success

  // The binary image of a database: its records as the engine holds them (numbers as their
  // cells, strings as their bytes), read without expanding or parsing anything. The catalogue is
  // embedded in this form beside its text: the image names the stored bytes of the text it was
  // made from (their length and checksum), and is taken only for exactly those bytes.
  //
  // Appends the image of the records of a freshly loaded database to out; false when the
  // database holds what an image cannot carry (tables of a later program, pending steps).
  bool WriteImage(std::string& out, std::string_view source) const;
  // Whether image is an image made from source.
  static bool ImageMadeFrom(std::string_view image, std::string_view source);
  // Loads an image into the current layer, as Load does a text; never raises. Anything that does
  // not fit this program's tables exactly fails with kInvalid and the engine as it was loaded.
  LTDbIoResult LoadImage(std::string_view image);

  bool RecordExists(int tableId, int recordId) override;
  bool ReadBlob(const CTDbObject& object, int field, CTStream& stream) override;
  // Replaces the stored bytes by the stream's whole content. A stream error propagates and
  // leaves the record as it was.
  void WriteBlob(CTDbObject& object, int field, CTStream& stream) override;
  void BeginTransaction(int undoTextId, int flags, int subjectRecordId, int subjectTableId,
                        bool redoable) override;
  void EndTransaction() override;
  // Ends the open outermost transaction and takes back everything it changed, as if it had not
  // been: no step, and the redo steps as they stood before it. False when it is nested or
  // joined the top step (which cannot be taken back alone: the transaction is then ended as
  // usual), or changed nothing.
  bool CancelTransaction();
  // Whether the outermost transaction ended last changed the data (a step was made or joined).
  bool LastTransactionChanged() const { return lastTransactionChanged_; }
  bool CanUndo(int& undoTextId) override;
  bool CanRedo(int& undoTextId) override;
  int Undo() override;
  int Redo() override;
  void ExportTable(CTStream& stream, int tableId) override;
  void LoadAllFields(CTDbObject& object) override;
  void LoadEagerFields(CTDbObject& object) override;
  void Insert(CTDbObject& object) override;
  void InsertWithId(CTDbObject& object) override;
  void Delete(CTDbObject& object) override;
  void Update(CTDbObject& object) override;
  void SetReference(CTDbObject& object, int field, int tableId, int recordId) override;
  bool IsUnique(const CTDbObject& object, int field, bool ignoreCase,
                const std::string& text) override;
  CTDbObjectList AllRecords(int tableId) override;
  // The records' values as stored, without objects.
  void VisitRecords(int tableId, const std::function<void(const CTValueList&)>& visit) override;
  // The names of a table are counted on the first question and kept counted by every change
  // after it, so that a question takes logarithmic time (a default name per new record would
  // otherwise read the whole table each time).
  std::string LargestNameNumber(int tableId, int exceptRecordId) override;
  int RecordCount(int tableId) override;
  void DeleteAll(int tableId) override;
  std::unique_ptr<CTDbObject> GetReferencedObject(const CTDbObject& object, int field) override;
  CTDbObjectList RelatedRecords(const CTDbObject& object, int referringTableId, bool& unsorted,
                                bool firstOnly, const CTQueryFilter* filter,
                                const std::vector<std::string>& sortFields, int field) override;
  CTDbObjectList SelectByExample(const CTDbObject& example, bool& unsorted) override;
  void RemoveByExample(const CTDbObject& example) override;

  // How many undo steps the engine keeps (5 unless set, at least 1); when a new step would make
  // more, the oldest is folded into the committed state.
  void SetMaxUndoSteps(int steps);
  int MaxUndoSteps() const { return maxUndoSteps_; }
  // Whether a save keeps the undo and redo steps (written as the state they show) instead of
  // folding them into the saved state; off unless set.
  void SetKeepHistoryOnSave(bool keep) { keepHistoryOnSave_ = keep; }
  // Between these two calls (they nest) changes made outside a transaction go into the top layer
  // instead of committing every layer, and the redo stack is kept: values recomputed from the
  // user's inputs belong to the step that holds those inputs and are never a step of their own,
  // so recalculating after an edit, an undo or a redo leaves the history as it was.
  void BeginDerivedWrites() { ++derived_; }
  void EndDerivedWrites();
  bool InDerivedWrites() const { return derived_ > 0; }

  // The live record, for tests and the resource engine.
  const CTElemDbObject* FindRecord(int tableId, int recordId) const;
  int UndoDepth() const;

  // What the top step changed, for callers that refresh only what a step touched: the records
  // its layer holds (deletion marks included) as (table id, record id), and a record's values
  // as seen from layersDown layers below the top (0: as the store stands now, 1: before the top
  // step), null when the record does not exist there. Empty and null on a single layer beyond
  // layer 0. The values stay valid until the next change of the store.
  std::vector<std::pair<int, int>> TopStepRecords() const;
  // Forgets the steps that Redo would take.
  void DiscardRedo() { redo_.reset(); }
  // The next transaction makes a step of its own, whatever its subject (after a save, so that
  // an undo goes back to the state the file holds).
  void EndMerging() { ClearSubject(); }
  // Folds every undo step into the committed state and forgets the redo steps: a history that
  // starts here (outside a transaction).
  void CommitSteps();

  // Whether an edit history runs on the engine: every change of the user's is then made inside
  // a transaction, and a change outside one (which commits every layer and so ends the history)
  // is a programming error. It is refused with CTDbException kOutsideAction where changes outside
  // transactions are strict (the debug and test builds), and otherwise carried out with a line
  // on the error stream, so that a user's work is never lost to it.
  void SetHistoryGuarded(bool guarded) { historyGuarded_ = guarded; }
  bool HistoryGuarded() const { return historyGuarded_; }
  // Process-wide: whether a change outside a transaction of a guarded engine is refused. On in
  // builds without NDEBUG; test programs switch it on.
  static void SetStrictOutsideChanges(bool strict);
  static bool StrictOutsideChanges();
  const CTValueList* RecordBelowTop(int tableId, int recordId, int layersDown) const;

 protected:
  // The tables this engine holds: every non-abstract table of its database.
  const std::vector<CTTableInfo*>& HeldTables() const { return tables_; }
  bool HoldsTable(int tableId) const;

 private:
  friend class CTMemDbLoader;
  friend class CTMemDbImageReader;

  using RelationKey = std::uint64_t;
  static RelationKey KeyOf(int tableId, int recordId) {
    return static_cast<std::uint64_t>(static_cast<std::uint32_t>(tableId)) << 32 |
           static_cast<std::uint32_t>(recordId);
  }

  // Before a change: outside a transaction (and outside derived writes) every layer is
  // committed, the redo steps go. tableName names the table changed for the refusal of a
  // guarded engine.
  void CommitIfNoTransaction(const std::string& tableName = {});
  // Takes the top layer off the stack as Undo does (the reverse index follows) and returns it.
  std::unique_ptr<CTTransactionLayer> PopTopLayer();
  CTTableInfo& TableOf(const CTDbObject& object) const;
  CTElemDbObject& StoredRecord(int tableId, int recordId) const;
  // Checked references must resolve and one-to-one references must be free (the record itself
  // may hold them already).
  // Loading, the references a stored database may hold dangling for the program's repair
  // (CTTableLink::kRepairedOnLoad) pass.
  void ValidateReferences(const CTTableInfo& table, const CTValueList& values, int selfId,
                          bool loading = false) const;
  void ValidateReference(const CTTableLink& link, int tableId, int recordId, int referringTableId,
                         int selfId, bool loading = false) const;
  void AddReverseEntries(const CTTableInfo& table, const CTValueList& values);
  void RemoveReverseEntries(const CTTableInfo& table, const CTValueList& values);
  void AddReverseEntry(const CTTableLink& link, int targetTableId, int targetRecordId,
                       int referringTableId, int referringRecordId);
  void RemoveReverseEntry(const CTTableLink& link, int targetTableId, int targetRecordId,
                          int referringTableId, int referringRecordId);
  // Deletes the records and, through cascading references, those that refer to them.
  void DeleteCascading(std::vector<std::pair<int, int>> start);
  void RebuildReverseIndex();
  void ClearSubject();
  bool MatchesExample(const CTValueList& example, const CTValueList& values) const;
  std::unique_ptr<CTDbObject> Instantiate(int tableId, int recordId);

  void WriteText(CTTextWriter& writer);

  // A table the loaded file declares that the program does not know (a later program's table):
  // its declaration and its record lines as read, written back unchanged by every save, so that
  // a file passes through this program without losing what a later one put there.
  struct LTKeptTable {
    std::string name;
    std::int32_t fileId = 0;
    std::vector<std::pair<std::string, std::int32_t>> fields;  // name, type code
    std::int64_t recordCount = 0;
    std::string records;  // the bytes after the block's count, line ends included
  };
  void WriteKeptTables(CTTextWriter& writer, bool declarations) const;
  static void WriteKeptTables(CTTextWriter& writer, bool declarations,
                              const std::vector<CTTableInfo*>& tables,
                              const std::vector<LTKeptTable>& kept);

 public:
  struct LTSnapshot {
    std::string signature;
    int version = 0;
    std::vector<CTTableInfo*> tables;  // the schema's, which never changes
    std::vector<std::pair<int, std::vector<CTValueList>>> records;  // per table id, live ones
    std::vector<LTKeptTable> kept;
  };

 private:
  // The counted names of the table when they are kept, else null. For the changes, which hold
  // the store exclusively, so that no question runs beside them.
  CTNameNumbers* CountedNames(int tableId);
  // Forgets every count, after a change of many records at once (loading, undo, redo); the next
  // question counts again.
  void ForgetCountedNames();

  int databaseIndex_;
  std::vector<CTTableInfo*> tables_;
  std::unique_ptr<CTTransactionLayer> top_;
  std::unique_ptr<CTTransactionLayer> redo_;  // linked through their "below" links
  // While a transaction is open: the redo steps as they stood before it, given back when the
  // transaction changes nothing; the change count at its start, and whether it made a layer of
  // its own (rather than joining the top step).
  std::unique_ptr<CTTransactionLayer> redoAside_;
  std::uint64_t changesAtBegin_ = 0;
  bool layerMade_ = false;
  bool lastTransactionChanged_ = false;
  bool historyGuarded_ = false;
  int depth_ = 0;
  int derived_ = 0;  // nesting of BeginDerivedWrites
  int maxUndoSteps_ = 5;
  bool keepHistoryOnSave_ = false;
  // Who refers to each record: (table id, record id) -> entries, in the order they were added.
  std::unordered_map<RelationKey, CTReferrerList> relations_;
  // The trailing numbers of the names of the live records, per table asked about. Questions run
  // side by side under the shared store lock; the first one of a table counts, under the mutex.
  std::unordered_map<int, CTNameNumbers> countedNames_;
  std::mutex countedNamesMutex_;
  std::vector<LTKeptTable> keptTables_;  // ascending file id
};
