#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

class CTTableLink;

// A reverse-reference entry: which record refers to a record, and through which reference.
struct CTDbRelation {
  CTTableLink* link;
  int referringTableId;
  int referringRecordId;
};

// The entries of the records that refer to one record, in the order they were entered. Every
// change of a referring record takes its entries out and enters them again, and one record may
// have very many referrers (every placement refers to its project); so a long list finds an
// entry through an index by referring record, and an entry taken out of it leaves a gap until
// the gaps are as many as the entries. Entering and removing then take constant time on
// average, however long the list.
class CTReferrerList {
 public:
  // The entries in order, gaps left out.
  class Iterator {
   public:
    Iterator(const CTDbRelation* at, const CTDbRelation* end) : at_(at), end_(end) { Skip(); }
    const CTDbRelation& operator*() const { return *at_; }
    const CTDbRelation* operator->() const { return at_; }
    Iterator& operator++() {
      ++at_;
      Skip();
      return *this;
    }
    bool operator==(const Iterator& other) const { return at_ == other.at_; }

   private:
    void Skip() {
      while (at_ != end_ && !at_->link) ++at_;
    }
    const CTDbRelation* at_;
    const CTDbRelation* end_;
  };

  CTReferrerList();
  ~CTReferrerList();
  CTReferrerList(CTReferrerList&&) noexcept;
  CTReferrerList& operator=(CTReferrerList&&) noexcept;

  Iterator begin() const { return {entries_.data(), entries_.data() + entries_.size()}; }
  Iterator end() const {
    return {entries_.data() + entries_.size(), entries_.data() + entries_.size()};
  }
  bool Empty() const { return count_ == 0; }

  // Enters an entry after every other.
  void Add(const CTDbRelation& relation);
  // Removes the first entry of the reference and referring record; nothing when there is none.
  void Remove(const CTTableLink* link, int referringTableId, int referringRecordId);
  // Removes every entry the predicate accepts.
  void RemoveIf(const std::function<bool(const CTDbRelation&)>& remove);

 private:
  // Positions in entries_ of each referring record's entries, ascending.
  using LTPositions = std::unordered_map<std::uint64_t, std::vector<std::uint32_t>>;

  void Compact();
  void BuildIndex();

  std::vector<CTDbRelation> entries_;   // a gap has no link
  std::size_t count_ = 0;               // the entries that are not gaps
  std::unique_ptr<LTPositions> index_;  // for long lists only; a short list has no gaps
};
