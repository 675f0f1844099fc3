/*
 * Tests the in-memory database engine through TestStore, which provides a factory of objects, a
 * project engine, a read-only catalogue and lists of what the change callback heard (changes,
 * changedFlags). Objects are created by the factory with a table id and a record id, 0 for a new
 * record, and are written with Insert, Post and Delete. The tests check issued ids, checked and
 * one-to-one references, cascading deletes, the reverse index of references, change reports,
 * blobs, example queries, relations into the catalogue and export. Refused writes come back as
 * CTDbException, which ErrorText turns into its text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FailingStream.h"
#include "TestStore.h"
#include "objectstore/BaseFactory.h"
#include "objectstore/DbException.h"
#include "objectstore/QueryFilter.h"
#include "objectstore/TableInfo.h"
#include "platform/MemoryStream.h"

using namespace teststore;

namespace {

// Returns the text of a CTDbException thrown by the action, or an empty string when none is
// thrown; other exception types pass through to the test.
std::string ErrorText(const std::function<void()>& action) {
  try {
    action();
  } catch (const CTDbException& e) {
    return e.what();
  }
  return "";
}

// Inserts a pipe with optional from and owner references. The owner reference is one-to-one, so a
// second pipe with the same owner is refused.
std::unique_ptr<CTDbObject> NewPipe(TestStore& s, CTDbObject* from, CTDbObject* owner = nullptr) {
  auto pipe = s.factory.CreateObject(kPipe, 0);
  if (from) pipe->SetReference(kPipFrom, from);
  if (owner) pipe->SetReference(kPipOwner, owner);
  pipe->Insert();
  return pipe;
}

}  // namespace

TEST(MemEngine, Capabilities) {
  TestStore store;
  EXPECT_EQ(store.Project().Capabilities(),
            CapabilitySet({kCapSelectByExample, kCapRemoveByExample, kCapInheritance, kCapUndo,
                           kCapRedo, kCapUnnamedBit8, kCapInsertWithId}));
  EXPECT_FALSE(store.Project().Has(kCapSort));  // related records are sorted by the caller
  // This capability has no name of its own, so CapabilityName falls back to its placeholder text.
  EXPECT_EQ(CapabilityName(kCapUnnamedBit8), "*** Unknown CTDbEngine capability ***");
  EXPECT_EQ(CapabilityName(kCapInsertWithId), "Insert with ID");
}

TEST(MemEngine, InsertKeepsPresetIdsAndRefusesUsedOnes) {
  TestStore store;
  for (int i = 0; i < 12; ++i) store.Add(kFamily, "F" + std::to_string(i));
  auto preset = store.factory.CreateObject(kFamily, 0);
  preset->SetName("P");
  preset->Values().SetId(500);
  // A preset id is kept, and the next issued id continues above it: 501, not 13.
  preset->Insert();
  EXPECT_EQ(preset->RecordId(), 500);
  EXPECT_EQ(store.Add(kFamily, "next")->RecordId(), 501);
  auto again = store.factory.CreateObject(kFamily, 0);
  again->Values().SetId(500);
  // A used id is refused and the object stays new, so it could still be inserted with another id.
  EXPECT_EQ(ErrorText([&] { again->Insert(); }), "CTDbException: ID 500 is already used");
  EXPECT_EQ(again->State(), CTDbObject::kNew);
}

TEST(MemEngine, CheckedAndOneToOneReferences) {
  TestStore store;
  auto family = store.Add(kFamily, "F");
  auto indoor = store.factory.CreateObject(kIndoor, 0);
  indoor->SetName("I");
  // A reference is stored as the table id in the field and the record id in the field after it; 77
  // names a family that does not exist.
  indoor->Values().SetInt(kDevFamily, kFamily);
  indoor->Values().SetInt(kDevFamily + 1, 77);  // no such family
  EXPECT_EQ(ErrorText([&] { indoor->Insert(); }),
            "CTDbException: Related record required in table TBL_Family");
  // A refused insert adds nothing to the table.
  EXPECT_EQ(store.Project().RecordCount(kIndoor), 0);
  indoor->SetReference(kDevFamily, family.get());
  indoor->Insert();

  auto outdoor = store.Add(kOutdoor, "O");
  auto pipe1 = NewPipe(store, nullptr, outdoor.get());
  auto pipe2 = store.factory.CreateObject(kPipe, 0);
  pipe2->SetReference(kPipOwner, outdoor.get());
  EXPECT_EQ(ErrorText([&] { pipe2->Insert(); }),
            "CTDbException: 1-to-1 relation with table TBL_Outdoor");
  // Posting the pipe that already holds the owner does not count as a second one.
  pipe1->Post();  // the holder itself may keep its one-to-one reference

  // An update that breaks a checked reference is refused and leaves the record unchanged.
  indoor->Values().SetInt(kDevFamily + 1, 99);
  EXPECT_NE(ErrorText([&] { indoor->Post(); }), "");
  // A fresh object reads the stored record, so this shows that the refused update left the old
  // reference in place.
  auto reread = store.factory.CreateObject(kIndoor, indoor->RecordId());
  int t, id;
  reread->GetReference(kDevFamily, t, id);
  EXPECT_EQ(id, family->RecordId());
}

TEST(MemEngine, CascadingDeleteTakesEachRecordOnceWithOneCallback) {
  TestStore store;
  auto indoor = store.Add(kIndoor, "I");
  auto pipeA = NewPipe(store, indoor.get());
  auto pipeB = NewPipe(store, indoor.get());
  auto other = NewPipe(store, nullptr);
  // Cleared so that only the entries of the delete are compared.
  store.changes.clear();
  indoor->Delete();
  EXPECT_EQ(store.changes, (std::vector<std::string>{"23 12 1", "23 14 1", "23 14 2"}));
  EXPECT_FALSE(store.Project().RecordExists(kPipe, pipeA->RecordId()));
  EXPECT_FALSE(store.Project().RecordExists(kPipe, pipeB->RecordId()));
  EXPECT_TRUE(store.Project().RecordExists(kPipe, other->RecordId()));
}

// Visiting a table's records gives the values AllObjects reads, in the same order, as the top
// layer shows them: a deleted record left out, an updated one with its new values.
TEST(MemEngine, VisitingRecordsSeesWhatTheObjectsRead) {
  TestStore store;
  auto a = store.Add(kFamily, "a");
  auto b = store.Add(kFamily, "b");
  auto c = store.Add(kFamily, "c");
  b->Delete();
  c->SetName("c2");
  c->Post();
  // A record of another table, which the visit of families must not reach.
  store.Add(kIndoor, "not a family");
  std::vector<std::string> visited;
  CTDbObject::VisitAll(
      kFamily,
      [&](const CTValueList& values) {
        visited.push_back(std::to_string(values.Id()) + " " + values.GetBytes(kFamName));
      },
      &store.factory);
  std::vector<std::string> read;
  for (const auto& object : CTDbObject::AllObjects(kFamily, false, &store.factory)) {
    read.push_back(std::to_string(object->RecordId()) + " " + object->Name());
  }
  EXPECT_EQ(visited, read);
  EXPECT_EQ(visited, (std::vector<std::string>{std::to_string(a->RecordId()) + " a",
                                               std::to_string(c->RecordId()) + " c2"}));
}

// The change callback hears whether a write changed the database: posting what a record already
// holds (a dialog confirmed without an edit) changes nothing, and neither does derived data.
TEST(MemEngine, WritesThatChangeNothingAreReportedAsSuch) {
  TestStore store;
  auto family = store.Add(kFamily, "F");
  auto other = store.Add(kFamily, "G");
  auto indoor = store.Add(kIndoor, "I");
  indoor->SetReference(kDevFamily, family.get());
  CTMemoryStream photo(std::string("picture"));
  store.Project().WriteBlob(*indoor, kIndPhoto, photo);
  store.changedFlags.clear();

  // Trace of the flags: the unchanged post 0; the new power 1; the same post again 0; the same
  // family 0; another family 1; the same photo 0; a new photo 1; the two derived writes 0 each;
  // the rename to K 1.
  indoor->Post();
  indoor->Values().SetDouble(kDevPower, 3.5);
  indoor->Post();
  indoor->Post();
  indoor->SetReference(kDevFamily, family.get());
  indoor->SetReference(kDevFamily, other.get());
  CTMemoryStream samePhoto(std::string("picture"));
  store.Project().WriteBlob(*indoor, kIndPhoto, samePhoto);
  CTMemoryStream newPhoto(std::string("another picture"));
  store.Project().WriteBlob(*indoor, kIndPhoto, newPhoto);
  {
    // While this object lives, writes are made but reported as not changing the database.
    const CTDerivedWrites derived(store.factory);
    indoor->SetName("J");
    indoor->Post();
    store.Add(kFamily, "H");
  }
  indoor->SetName("K");
  indoor->Post();
  EXPECT_EQ(store.changedFlags, (std::vector<int>{0, 1, 0, 0, 1, 0, 1, 0, 0, 1}));
  // Every write is made all the same.
  auto reread = store.factory.CreateObject(kIndoor, indoor->RecordId());
  EXPECT_EQ(reread->Name(), "K");
  EXPECT_DOUBLE_EQ(reread->Values().GetDouble(kDevPower), 3.5);
}

// Deleted records leave the lists of the records they referred to, also when many go at once:
// a new record that takes the id of a deleted one is not found related in its place.
TEST(MemEngine, DeletedRecordsLeaveTheReverseIndex) {
  TestStore store;
  auto family = store.Add(kFamily, "F");
  std::vector<std::unique_ptr<CTDbObject>> devices;
  for (const char* name : {"A", "B"}) {
    auto device = store.factory.CreateObject(kIndoor, 0);
    device->SetName(name);
    device->SetReference(kDevFamily, family.get());
    device->Insert();
    devices.push_back(std::move(device));
  }
  std::vector<std::unique_ptr<CTDbObject>> pipes;
  // Pipes get ids 1 to 50 from device 1 and 51 and 52 from device 2; deleting device 1 takes its
  // 50 pipes with it.
  for (int i = 0; i < 50; ++i) pipes.push_back(NewPipe(store, devices[0].get()));
  for (int i = 0; i < 2; ++i) pipes.push_back(NewPipe(store, devices[1].get()));
  const auto ids = [](const CTDbObjectList& list) {
    std::vector<int> result;
    for (const auto& object : list) result.push_back(object->RecordId());
    return result;
  };

  devices[0]->Delete();
  EXPECT_EQ(ids(family->RelatedObjects(kIndoor, kDevFamily)), std::vector<int>{2});
  EXPECT_EQ(ids(devices[1]->RelatedObjects(kPipe, kPipFrom)), (std::vector<int>{51, 52}));

  // Ids issued again: the new pipes and the new device refer to nothing.
  store.Project().DeleteAll(kPipe);
  store.Project().DeleteAll(kIndoor);
  for (int i = 0; i < 3; ++i) NewPipe(store, nullptr);
  auto renewed = store.Add(kIndoor, "C");
  ASSERT_EQ(renewed->RecordId(), 1);
  EXPECT_TRUE(family->RelatedObjects(kIndoor, kDevFamily).empty());
  EXPECT_TRUE(renewed->RelatedObjects(kPipe, kPipFrom).empty());
}

TEST(MemEngine, DeleteAllResetsTheIssuedIds) {
  TestStore store;
  store.Add(kFamily, "A");
  store.Add(kFamily, "B");
  store.Project().DeleteAll(kFamily);
  EXPECT_EQ(store.Project().RecordCount(kFamily), 0);
  EXPECT_EQ(store.Add(kFamily, "C")->RecordId(), 1);
}

TEST(MemEngine, ReadOnlyEngineRefusesChangesFirst) {
  TestStore store;
  auto model = store.factory.CreateObject(kModel, 0);
  model->SetName("M");
  // The refusal comes before anything is written, so the catalogue still has no model.
  EXPECT_EQ(ErrorText([&] { model->Insert(); }),
            "CTDbException: Database table 'TBL_Model' is read-only");
  EXPECT_EQ(store.Catalogue().RecordCount(kModel), 0);
}

TEST(MemEngine, ReferencedObjectsAndBlobs) {
  TestStore store;
  auto family = store.Add(kFamily, "F");
  auto indoor = store.factory.CreateObject(kIndoor, 0);
  indoor->SetReference(kDevFamily, family.get());
  indoor->Insert();
  EXPECT_EQ(indoor->GetReferencedObject(kDevFamily)->Name(), "F");
  // An empty reference gives null, while a field that is no reference at all throws.
  EXPECT_EQ(indoor->GetReferencedObject(kDevModel), nullptr);
  EXPECT_EQ(ErrorText([&] { indoor->GetReferencedObject(kDevPower); }),
            "CTDbException: Error in database structure ");

  // The length is given so the embedded zero byte is kept and stored with the rest.
  CTMemoryStream photo(std::string("\x89PNG\0\x01", 6));
  store.Project().WriteBlob(*indoor, kIndPhoto, photo);
  CTMemoryStream back;
  EXPECT_TRUE(indoor->GetBlob(kIndPhoto, back));
  EXPECT_EQ(back.Text(), std::string("\x89PNG\0\x01", 6));
  indoor->SetDouble(kDevPower, 1);
  indoor->Post();  // an update never touches blobs
  CTMemoryStream again;
  EXPECT_TRUE(indoor->GetBlob(kIndPhoto, again));
  EXPECT_EQ(again.Text().size(), 6u);
}

// A source that fails while it is read stores nothing: the blob keeps its bytes, the record is not
// marked changed and nobody is told of a change.
TEST(MemEngine, BlobWhoseSourceFailsIsRefusedAndKeepsTheOldBytes) {
  std::string saved;
  {
    TestStore original;
    auto indoor = original.Add(kIndoor, "I");
    CTMemoryStream photo(std::string("old picture"));
    original.Project().WriteBlob(*indoor, kIndPhoto, photo);
    saved = original.SaveText();
  }
  // Loaded from saved text, the record starts in state 0, so any change of state would show.
  TestStore store;  // the record as loaded from a file: unchanged since
  CTMemoryStream file(saved);
  ASSERT_TRUE(store.Project().LoadFromStream(file));
  auto indoor = store.factory.CreateObject(kIndoor, 1);
  const CTElemDbObject* record = store.Project().FindRecord(kIndoor, 1);
  ASSERT_EQ(record->state, 0);
  store.changes.clear();

  // A 5000-byte source that fails while it is being read.
  CTFailingStream failing(std::string(5000, 'x'), 4096);
  EXPECT_THROW(store.Project().WriteBlob(*indoor, kIndPhoto, failing), CTStreamError);
  record = store.Project().FindRecord(kIndoor, 1);
  EXPECT_EQ(record->values.GetBytes(kIndPhoto), "old picture");
  EXPECT_EQ(record->state, 0);
  EXPECT_TRUE(store.changes.empty());
}

TEST(MemEngine, ExampleQueriesAndUniqueness) {
  TestStore store;
  for (const char* name : {"a", "b", "c"}) {
    auto family = store.factory.CreateObject(kFamily, 0);
    family->SetName(name);
    family->SetInt(kFamRank, name[0] == 'b' ? 3 : 7);
    family->Insert();
  }
  auto example = store.factory.CreateObject(kFamily, 0);
  example->SetInt(kFamRank, 7);
  bool unsorted = false;
  // Rank 7 matches a and c; the flag comes back true because the engine does not sort them.
  EXPECT_EQ(store.Project().SelectByExample(*example, unsorted).size(), 2u);
  EXPECT_TRUE(unsorted);
  // Fields left at their default (rank 3) do not take part.
  auto defaults = store.factory.CreateObject(kFamily, 0);
  EXPECT_EQ(store.Project().SelectByExample(*defaults, unsorted).size(), 3u);
  // With the flag false, "B" does not match "b"; with it true, it does.
  EXPECT_FALSE(store.Project().IsUnique(*example, kFamName, false, "b"));
  EXPECT_TRUE(store.Project().IsUnique(*example, kFamName, false, "B"));
  EXPECT_FALSE(store.Project().IsUnique(*example, kFamName, true, "B"));
  // Both records of rank 7 go, leaving b.
  store.Project().RemoveByExample(*example);
  EXPECT_EQ(store.Project().RecordCount(kFamily), 1);
}

TEST(MemEngine, RelatedRecordsAcrossDatabases) {
  const std::string catalogue =
      "EDI100\r\n5 9 TBL_Model 20\r\n5 6 MOD_ID 2\r\n5 8 MOD_Code 5\r\n0\r\n0\r\n"
      "2 20 2 2\r\n2 1 5 3 M-1 \r\n2 2 5 3 M-2 \r\n0\r\n";
  // The text is loaded as the catalogue, giving two models; the devices inserted below live in the
  // project and refer to model 2.
  TestStore store(catalogue);
  ASSERT_EQ(store.Catalogue().RecordCount(kModel), 2);
  auto model = store.factory.CreateObject(kModel, 2);
  for (int i = 0; i < 3; ++i) {
    auto indoor = store.factory.CreateObject(i == 2 ? kOutdoor : kIndoor, 0);
    indoor->SetName("D" + std::to_string(i));
    indoor->SetReference(kDevModel, model.get());
    indoor->Insert();
  }
  EXPECT_EQ(model->RelatedObjects(kIndoor, kDevModel).size(), 2u);
  // Asked through the parent table, related records of both subtables count: two indoor and one
  // outdoor.
  EXPECT_EQ(model->RelatedObjects(kDevice, kDevModel).size(), 3u);
  const CTTableInfo* device = store.factory.TableById(kDevice);
  CTQFValueComparison nameIs(device, CTQFValueComparison::kEqual, "D1", device->Field(kDevName));
  auto filtered = model->RelatedObjects(kDevice, kDevModel, &nameIs);
  ASSERT_EQ(filtered.size(), 1u);
  EXPECT_EQ(filtered[0]->Name(), "D1");
}

// Each record becomes a tab-indented element with one field per line and CRLF line ends; '&', '"'
// and the byte above 127 are written as numeric character references.
TEST(MemEngine, ExportWritesOneElementPerRecord) {
  TestStore store;
  auto family = store.factory.CreateObject(kFamily, 0);
  family->SetName("A&\"b\xC0");
  family->Insert();
  CTMemoryStream out;
  store.Project().ExportTable(out, kFamily);
  EXPECT_EQ(out.Text(),
            "\t<TBL_Family\r\n\t\tFAM_ID=\"1\"\r\n\t\tFAM_Name=\"A&#038;&#034;b&#192;\"\r\n"
            "\t\tFAM_Rank=\"3\"/>\r\n");
}
