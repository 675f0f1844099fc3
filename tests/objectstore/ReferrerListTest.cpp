#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "objectstore/ReferrerList.h"
#include "objectstore/TableInfo.h"

namespace {

std::vector<CTDbRelation> Listed(const CTReferrerList& list) {
  std::vector<CTDbRelation> entries;
  for (const CTDbRelation& r : list) entries.push_back(r);
  return entries;
}

bool SameEntries(const std::vector<CTDbRelation>& a, const std::vector<CTDbRelation>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](const CTDbRelation& x, const CTDbRelation& y) {
                      return x.link == y.link && x.referringTableId == y.referringTableId &&
                             x.referringRecordId == y.referringRecordId;
                    });
}

// The list against a plain vector in a seeded order of changes: entries entered at the end,
// the first entry of a reference and record removed (an entry may be there twice), removed and
// entered again at once as a change of the referring record does, and removed in bulk; short
// lists and lists far beyond the length that gets an index, grown and shrunk again.
TEST(ReferrerList, KeepsTheOrderOfAPlainListThroughEveryChange) {
  std::mt19937 random(7);
  const auto pick = [&](int count) {
    return std::uniform_int_distribution<int>(0, count - 1)(random);
  };
  CTTableLink links[] = {CTTableLink(1, "A", "a", 10, 1, 0), CTTableLink(2, "B", "b", 11, 3, 0)};
  const auto anyEntry = [&] { return CTDbRelation{links + pick(2), 10 + pick(2), 1 + pick(60)}; };
  CTReferrerList list;
  std::vector<CTDbRelation> plain;
  const auto removeFirst = [&](const CTDbRelation& e) {
    list.Remove(e.link, e.referringTableId, e.referringRecordId);
    const auto match = std::find_if(plain.begin(), plain.end(), [&](const CTDbRelation& r) {
      return r.link == e.link && r.referringTableId == e.referringTableId &&
             r.referringRecordId == e.referringRecordId;
    });
    if (match != plain.end()) plain.erase(match);
  };
  for (int step = 0; step < 5000; ++step) {
    // Phases of growth and of shrinking, so that the list crosses the indexed length often.
    const bool growing = (step / 400) % 2 == 0;
    const int kind = pick(10);
    if (kind < (growing ? 5 : 2)) {
      const CTDbRelation e = anyEntry();
      list.Add(e);
      plain.push_back(e);
    } else if (kind < 8) {
      const CTDbRelation e =
          !plain.empty() && pick(4)
              ? plain[static_cast<std::size_t>(pick(static_cast<int>(plain.size())))]
              : anyEntry();
      removeFirst(e);
      if (kind < 5) {
        list.Add(e);
        plain.push_back(e);
      }
    } else if (kind == 8 && pick(20) == 0) {
      const int record = 1 + pick(60);
      const auto removed = [&](const CTDbRelation& r) {
        return r.referringRecordId % 7 == record % 7;
      };
      list.RemoveIf(removed);
      std::erase_if(plain, removed);
    }
    ASSERT_TRUE(SameEntries(Listed(list), plain)) << "step " << step;
    ASSERT_EQ(list.Empty(), plain.empty()) << "step " << step;
  }
}

}  // namespace
