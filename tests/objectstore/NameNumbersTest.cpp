#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "TestStore.h"
#include "objectstore/NameNumbers.h"
#include "platform/MemoryStream.h"

using namespace teststore;

namespace {

TEST(NameNumbers, LargestAmongTheCountedNames) {
  struct Case {
    std::vector<std::string> added;
    std::vector<std::string> removed;
    const char* except;
    std::string largest;
  };
  const std::vector<Case> cases = {
      {{}, {}, nullptr, ""},
      {{"Main", "12 Out"}, {}, nullptr, ""},
      // By value, not as text.
      {{"Out 9", "Out 10", "Ind 2"}, {}, nullptr, "10"},
      {{"X99999999999999999999", "Y100000000000000000000", "Z0"},
       {},
       nullptr,
       "100000000000000000000"},
      {{"A 0", "000"}, {}, nullptr, "0"},
      // Leading zeros: one number, counted twice, so one removal leaves it.
      {{"Out 007", "Out 7"}, {"Out 7"}, nullptr, "7"},
      // Removing the largest lowers it again; removing a name without number changes nothing.
      {{"Out 5", "Out 8"}, {"Out 8"}, nullptr, "5"},
      {{"X99999999999999999999", "Y100000000000000000000"},
       {"Y100000000000000000000"},
       nullptr,
       "99999999999999999999"},
      {{"Out 3"}, {"Main"}, nullptr, "3"},
      // The name left out takes its number with it only when no other name has it.
      {{"Out 5", "Out 5"}, {}, "Out 5", "5"},
      {{"Out 5", "Out 3"}, {}, "Out 5", "3"},
      {{"Out 5", "Out 3"}, {}, "Out 3", "5"},
      {{"Out 5"}, {}, "Out 05", ""},
  };
  for (const Case& c : cases) {
    CTNameNumbers numbers;
    for (const std::string& name : c.added) numbers.Add(name);
    for (const std::string& name : c.removed) numbers.Remove(name);
    const std::string except = c.except ? c.except : "";
    EXPECT_EQ(numbers.Largest(c.except ? &except : nullptr), c.largest)
        << testing::PrintToString(c.added) << " less " << testing::PrintToString(c.removed)
        << " except " << except;
  }
}

TEST(NameNumbers, NextNumberCarriesThroughAnyLength) {
  for (const auto& [number, next] : std::vector<std::pair<std::string, std::string>>{
           {"", "1"},
           {"0", "1"},
           {"9", "10"},
           {"199", "200"},
           {"99999999999999999999", "100000000000000000000"}}) {
    EXPECT_EQ(NextNumber(number), next) << number;
  }
}

// The largest trailing number of the live records' names, read record by record.
std::string ScannedLargestNumber(CTBaseFactory& factory, int tableId, bool includeSubtables,
                                 const CTDbObject* except) {
  std::string largest;
  for (const auto& object : CTDbObject::AllObjects(tableId, includeSubtables, &factory)) {
    if (except && object->TableId() == except->TableId() &&
        object->RecordId() == except->RecordId()) {
      continue;
    }
    const std::string number = TrailingNumber(object->Name());
    if (LTNumberOrder()(largest, number)) largest = number;
  }
  return largest;
}

// Many changes of every kind in a seeded order, the counted answer compared with the scanned one
// after each: inserts, renames and deletions of records of two tables of one parent, undone and
// redone transactions, and the database saved and loaded again some changes later.
TEST(NameNumbers, TheStoreKeepsItsCountsThroughEveryChange) {
  TestStore store;
  CTMemDbEngine& engine = store.Project();
  std::mt19937 random(20240611);
  const auto pick = [&](int count) {
    return static_cast<int>(std::uniform_int_distribution<int>(0, count - 1)(random));
  };
  const std::vector<std::string> numbers = {
      "", "0", "1", "2", "3", "007", "12", "99999999999999999999", "100000000000000000000"};
  const auto anyName = [&] {
    return std::string(pick(2) ? "D " : "Plain") + numbers[static_cast<std::size_t>(pick(9))];
  };
  const auto anyRecord = [&]() -> std::unique_ptr<CTDbObject> {
    auto all = CTDbObject::AllObjects(kDevice, true, &store.factory);
    if (all.empty()) return nullptr;
    return std::move(all[static_cast<std::size_t>(pick(static_cast<int>(all.size())))]);
  };
  const auto change = [&] {
    switch (pick(3)) {
      case 0:
        store.Add(pick(2) ? kIndoor : kOutdoor, anyName());
        break;
      case 1:
        if (auto record = anyRecord()) {
          record->SetName(anyName());
          record->Post();
        }
        break;
      default:
        if (auto record = anyRecord()) record->Delete();
        break;
    }
  };

  std::string saved;
  for (int step = 0; step < 400; ++step) {
    const int kind = pick(10);
    if (kind < 7) {
      change();
    } else if (kind < 9) {
      engine.BeginTransaction(1, 0, 0, 0, true);
      for (int n = pick(3); n >= 0; --n) change();
      engine.EndTransaction();
      if (pick(2)) engine.Undo();
      if (pick(2)) engine.Redo();
    } else if (saved.empty() || pick(2)) {
      saved = store.SaveText();
    } else {
      // Loading the records saved some changes ago.
      CTMemoryStream file(saved);
      ASSERT_TRUE(engine.LoadFromStream(file));
    }
    const std::unique_ptr<const CTDbObject> except = anyRecord();
    for (const CTDbObject* left : {static_cast<const CTDbObject*>(nullptr), except.get()}) {
      ASSERT_EQ(CTDbObject::LargestNameNumber(kDevice, true, left, &store.factory),
                ScannedLargestNumber(store.factory, kDevice, true, left))
          << "step " << step;
      ASSERT_EQ(CTDbObject::LargestNameNumber(kIndoor, false, left, &store.factory),
                ScannedLargestNumber(store.factory, kIndoor, false, left))
          << "step " << step;
    }
  }
  // A table without name field has no numbers.
  EXPECT_EQ(CTDbObject::LargestNameNumber(kPipe, false, nullptr, &store.factory), "");
}

}  // namespace
