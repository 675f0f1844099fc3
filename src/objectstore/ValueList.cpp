/*
 * Implements the typed slot storage of one record. The constructor lays out one 64-bit cell per
 * field, filled with the field's default. For string, blob and GUID fields, the cell instead holds
 * an index into the side list of byte strings. Each public accessor checks the index range and the
 * field type before touching a cell and throws `kTypeConversion` on a mismatch. Comparison and
 * copying use the same layout, so bytes slots act on their strings and number slots on raw 64-bit
 * patterns.
 */
#include "objectstore/ValueList.h"

#include <algorithm>
#include <bit>

#include "objectstore/DbException.h"

CTValueList::CTValueList(const std::vector<CTFieldInfo*>& fields) : fields_(&fields) {
  cells_.resize(fields.size());
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const CTFieldInfo* f = fields[i];
    if (IsBytesType(f->Type())) {
      // The cell stores the side-list position, not a value. Blobs always start empty whatever the
      // field's default bytes.
      cells_[i] = bytes_.size();
      bytes_.push_back(f->Type() == kFtBlob ? std::string() : f->DefaultBytes());
    } else {
      cells_[i] = f->DefaultCell();
    }
  }
}

std::uint64_t CTValueList::Cell(int index, TFieldType type) const {
  if (index < 0 || index >= Count() || Type(index) != type) {
    throw CTDbException(CTDbException::kTypeConversion);
  }
  return cells_[static_cast<std::size_t>(index)];
}

std::uint64_t& CTValueList::CellRef(int index, TFieldType type) {
  if (index < 0 || index >= Count() || Type(index) != type) {
    throw CTDbException(CTDbException::kTypeConversion);
  }
  return cells_[static_cast<std::size_t>(index)];
}

double CTValueList::GetDouble(int index) const {
  if (index < 0 || index >= Count() || (Type(index) != kFtDouble && Type(index) != kFtDateTime)) {
    throw CTDbException(CTDbException::kTypeConversion);
  }
  // The stored bit pattern is reinterpreted, so double and date fields share one representation.
  return std::bit_cast<double>(cells_[static_cast<std::size_t>(index)]);
}

void CTValueList::SetDouble(int index, double value) {
  if (index < 0 || index >= Count() || (Type(index) != kFtDouble && Type(index) != kFtDateTime)) {
    throw CTDbException(CTDbException::kTypeConversion);
  }
  cells_[static_cast<std::size_t>(index)] = std::bit_cast<std::uint64_t>(value);
}

const std::string& CTValueList::GetBytes(int index) const {
  if (index < 0 || index >= Count() || !IsBytesType(Type(index))) {
    throw CTDbException(CTDbException::kTypeConversion);
  }
  return bytes_[cells_[static_cast<std::size_t>(index)]];
}

std::uint64_t CTValueList::RawCell(int index) const {
  if (index < 0 || index >= Count() || IsBytesType(Type(index))) {
    throw CTDbException(CTDbException::kTypeConversion);
  }
  return cells_[static_cast<std::size_t>(index)];
}

void CTValueList::SetRawCell(int index, std::uint64_t cell) {
  if (index < 0 || index >= Count() || IsBytesType(Type(index))) {
    throw CTDbException(CTDbException::kTypeConversion);
  }
  cells_[static_cast<std::size_t>(index)] = cell;
}

void CTValueList::SetBytes(int index, std::string value) {
  if (index < 0 || index >= Count() || !IsBytesType(Type(index))) {
    throw CTDbException(CTDbException::kTypeConversion);
  }
  // A GUID is always exactly 16 bytes: a 4-byte value gets 12 zero bytes appended, a 20-byte value
  // loses its last 4.
  if (Type(index) == kFtGuid) value.resize(16, '\0');
  bytes_[cells_[static_cast<std::size_t>(index)]] = std::move(value);
}

bool CTValueList::SameValue(int index, const CTValueList& other) const {
  if (IsBytesType(Type(index))) return GetBytes(index) == other.GetBytes(index);
  // Number slots compare bit patterns, so for doubles +0.0 and -0.0 differ while two identical NaN
  // patterns are equal.
  return Cell(index) == other.Cell(index);
}

bool CTValueList::IsDefault(int index) const {
  const CTFieldInfo* f = (*fields_)[static_cast<std::size_t>(index)];
  // Matches the constructor, which gives blobs an empty value rather than the field default.
  if (f->Type() == kFtBlob) return GetBytes(index).empty();
  if (IsBytesType(f->Type())) return GetBytes(index) == f->DefaultBytes();
  return Cell(index) == f->DefaultCell();
}

void CTValueList::CopySlot(int index, const CTValueList& other, int otherIndex) {
  if (IsBytesType(Type(index))) {
    // The string is written into this list's own side-list entry; the cell index is kept.
    // `GetBytes` throws if the other slot is not a bytes type.
    bytes_[cells_[static_cast<std::size_t>(index)]] = other.GetBytes(otherIndex);
  } else {
    cells_[static_cast<std::size_t>(index)] = other.Cell(otherIndex);
  }
}

void CTValueList::CopyFrom(const CTValueList& other, int first, bool withBlobs) {
  // Only slots both lists have are copied. Example: first 1 with counts 5 and 3 copies slots 1 and
  // 2.
  const int count = std::min(Count(), other.Count());
  for (int i = first; i < count; ++i) {
    if (!withBlobs && Type(i) == kFtBlob) continue;
    CopySlot(i, other, i);
  }
}
