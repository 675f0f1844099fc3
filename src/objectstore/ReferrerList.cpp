/*
 * Keeps one record's reverse-reference entries in a vector in the order they were entered. Once
 * the vector reaches sixteen entries, an index maps each referring record to the positions of its
 * entries. On an indexed list, removal only clears the entry's link, leaving a gap that the
 * iterator skips and that count_ leaves out. Compact and RemoveIf erase the gaps, drop the index
 * and build it again only while the list is still long.
 */
#include "objectstore/ReferrerList.h"

#include <algorithm>

namespace {

// A list this long gets its index.
constexpr std::size_t kIndexedLength = 16;

// Table id goes in the high 32 bits and record id in the low 32 bits, so each pair of ids gets its
// own key; negative ids count as their unsigned bit patterns.
std::uint64_t ReferrerKey(int tableId, int recordId) {
  return static_cast<std::uint64_t>(static_cast<std::uint32_t>(tableId)) << 32 |
         static_cast<std::uint32_t>(recordId);
}

}  // namespace

CTReferrerList::CTReferrerList() = default;
CTReferrerList::~CTReferrerList() = default;
CTReferrerList::CTReferrerList(CTReferrerList&&) noexcept = default;
CTReferrerList& CTReferrerList::operator=(CTReferrerList&&) noexcept = default;

void CTReferrerList::Add(const CTDbRelation& relation) {
  entries_.push_back(relation);
  ++count_;
  if (index_) {
    (*index_)[ReferrerKey(relation.referringTableId, relation.referringRecordId)].push_back(
        static_cast<std::uint32_t>(entries_.size() - 1));
  } else if (entries_.size() >= kIndexedLength) {
    // Reaching the length indexes every entry at once, the one just appended included.
    BuildIndex();
  }
}

void CTReferrerList::Remove(const CTTableLink* link, int referringTableId, int referringRecordId) {
  // An unindexed list has no gaps, so the entry is erased outright; later entries shift, and no
  // stored positions need updating.
  if (!index_) {
    const auto match = std::find_if(entries_.begin(), entries_.end(), [&](const CTDbRelation& r) {
      return r.link == link && r.referringTableId == referringTableId &&
             r.referringRecordId == referringRecordId;
    });
    if (match == entries_.end()) return;
    entries_.erase(match);
    --count_;
    return;
  }
  const auto found = index_->find(ReferrerKey(referringTableId, referringRecordId));
  if (found == index_->end()) return;
  std::vector<std::uint32_t>& positions = found->second;
  const auto match = std::find_if(positions.begin(), positions.end(),
                                  [&](std::uint32_t at) { return entries_[at].link == link; });
  if (match == positions.end()) return;
  // Clearing the link instead of erasing keeps every position stored in the index valid.
  entries_[*match].link = nullptr;
  --count_;
  positions.erase(match);
  if (positions.empty()) index_->erase(found);
  // The left side counts the gaps: with 10 entries and 4 live, the 6 gaps outnumber them and the
  // list is compacted.
  if (entries_.size() - count_ > count_) Compact();
}

void CTReferrerList::RemoveIf(const std::function<bool(const CTDbRelation&)>& remove) {
  // Gaps go together with the accepted entries, so afterwards every stored entry is live and
  // count_ is the vector size.
  std::erase_if(entries_, [&](const CTDbRelation& r) { return !r.link || remove(r); });
  count_ = entries_.size();
  index_.reset();
  if (entries_.size() >= kIndexedLength) BuildIndex();
}

void CTReferrerList::Compact() {
  std::erase_if(entries_, [](const CTDbRelation& r) { return !r.link; });
  index_.reset();
  if (entries_.size() >= kIndexedLength) BuildIndex();
}

void CTReferrerList::BuildIndex() {
  index_ = std::make_unique<LTPositions>();
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    const CTDbRelation& r = entries_[i];
    if (r.link) {
      (*index_)[ReferrerKey(r.referringTableId, r.referringRecordId)].push_back(
          static_cast<std::uint32_t>(i));
    }
  }
}
