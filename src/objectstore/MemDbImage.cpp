// The binary image of a memory engine's database.
//
// Layout (little-endian):
//   "QRNDBIM1"                                 the magic
//   u64 length, u64 checksum                   of the stored bytes of the text it was made from
//   u32 table count, then per table:
//     i32 table id, u32 field count, one u8 type per field, i32 highest id, u32 record count,
//     then per record and field: a number as its u64 cell, a string, blob or GUID as u32 length
//     and its bytes.
#include <algorithm>
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "objectstore/BaseFactory.h"
#include "objectstore/DbException.h"
#include "objectstore/FieldType.h"
#include "objectstore/MemDbEngine.h"
#include "objectstore/TableInfo.h"
#include "objectstore/TransactionLayer.h"
#include "platform/Checksum.h"

namespace {

constexpr std::string_view kImageMagic = "QRNDBIM1";

template <class T>
void Put(std::string& out, T value) {
  for (std::size_t i = 0; i < sizeof(T); ++i) {
    out.push_back(static_cast<char>(static_cast<std::uint64_t>(value) >> (8 * i)));
  }
}

}  // namespace

// Reads an image front to back; every read is bounded by what is left.
class CTMemDbImageReader {
 public:
  CTMemDbImageReader(CTMemDbEngine& engine, std::string_view image)
      : engine_(engine), image_(image) {}

  bool Load();

 private:
  template <class T>
  bool Get(T& value) {
    if (image_.size() - at_ < sizeof(T)) return false;
    std::uint64_t bits = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i) {
      bits |= static_cast<std::uint64_t>(static_cast<std::uint8_t>(image_[at_ + i])) << (8 * i);
    }
    at_ += sizeof(T);
    value = static_cast<T>(bits);
    return true;
  }
  bool GetBytes(std::string& value) {
    std::uint32_t length = 0;
    if (!Get(length) || image_.size() - at_ < length) return false;
    value.assign(image_.data() + at_, length);
    at_ += length;
    return true;
  }
  bool ReadTable();

  CTMemDbEngine& engine_;
  std::string_view image_;
  std::size_t at_ = 0;
};

bool CTMemDbImageReader::Load() {
  if (!image_.starts_with(kImageMagic)) return false;
  at_ = kImageMagic.size() + 16;  // the source's length and checksum, checked by the caller
  std::uint32_t tables = 0;
  if (image_.size() < at_ || !Get(tables)) return false;
  for (std::uint32_t t = 0; t < tables; ++t) {
    if (!ReadTable()) return false;
  }
  if (at_ != image_.size()) return false;
  // Checked references must resolve and one-to-one references be unique; then every reference
  // is entered in the reverse index.
  engine_.relations_.clear();
  for (CTTableInfo* table : engine_.tables_) {
    std::vector<CTElemDbObject*> live;
    engine_.top_->AllLive(table->Id(), live);
    for (CTElemDbObject* record : live) {
      engine_.ValidateReferences(*table, record->values, record->Id());
      engine_.AddReverseEntries(*table, record->values);
    }
  }
  return true;
}

bool CTMemDbImageReader::ReadTable() {
  std::int32_t id = 0;
  std::uint32_t fieldCount = 0;
  if (!Get(id) || !Get(fieldCount)) return false;
  CTTableInfo* table = engine_.Factory().TableById(id);
  // The image fits this program's table exactly, field by field, or is not taken.
  if (!table || table->IsAbstract() || !engine_.HoldsTable(id) ||
      fieldCount != static_cast<std::uint32_t>(table->FieldCount())) {
    return false;
  }
  for (int f = 0; f < table->FieldCount(); ++f) {
    std::uint8_t type = 0;
    if (!Get(type) || type != table->Field(f)->Type()) return false;
  }
  std::int32_t highestId = 0;
  std::uint32_t recordCount = 0;
  if (!Get(highestId) || !Get(recordCount)) return false;
  // Each record takes at least four bytes per field: a count beyond what is left is refused
  // before anything is made for it.
  if (recordCount > (image_.size() - at_) / (4 * std::max<std::uint32_t>(fieldCount, 1))) {
    return false;
  }
  CTTransactionLayer& layer = *engine_.top_;
  layer.ClearTable(id);
  for (std::uint32_t r = 0; r < recordCount; ++r) {
    CTValueList values(table->Fields());
    for (int f = 0; f < table->FieldCount(); ++f) {
      if (IsBytesType(table->Field(f)->Type())) {
        std::string bytes;
        if (!GetBytes(bytes)) return false;
        values.SetBytes(f, std::move(bytes));
      } else {
        std::uint64_t cell = 0;
        if (!Get(cell)) return false;
        values.SetRawCell(f, cell);
      }
    }
    const int recordId = values.Id();
    if (recordId <= 0 || recordId > highestId || layer.Map(id)->Find(recordId)) return false;
    layer.AddLoaded(id, std::move(values));
  }
  layer.SetHighestId(id, highestId);
  return true;
}

bool CTMemDbEngine::WriteImage(std::string& out, std::string_view source) const {
  if (!keptTables_.empty()) return false;
  out.append(kImageMagic);
  Put<std::uint64_t>(out, source.size());
  Put<std::uint64_t>(out, Checksum64(source));
  Put<std::uint32_t>(out, static_cast<std::uint32_t>(tables_.size()));
  for (CTTableInfo* table : tables_) {
    std::vector<CTElemDbObject*> live;
    top_->AllLive(table->Id(), live);
    std::sort(live.begin(), live.end(),
              [](const CTElemDbObject* a, const CTElemDbObject* b) { return a->Id() < b->Id(); });
    Put<std::int32_t>(out, table->Id());
    Put<std::uint32_t>(out, static_cast<std::uint32_t>(table->FieldCount()));
    for (int f = 0; f < table->FieldCount(); ++f) {
      Put<std::uint8_t>(out, static_cast<std::uint8_t>(table->Field(f)->Type()));
    }
    Put<std::int32_t>(out, top_->HighestId(table->Id()));
    Put<std::uint32_t>(out, static_cast<std::uint32_t>(live.size()));
    for (const CTElemDbObject* record : live) {
      for (int f = 0; f < table->FieldCount(); ++f) {
        if (IsBytesType(table->Field(f)->Type())) {
          const std::string& bytes = record->values.GetBytes(f);
          Put<std::uint32_t>(out, static_cast<std::uint32_t>(bytes.size()));
          out.append(bytes);
        } else {
          Put<std::uint64_t>(out, record->values.RawCell(f));
        }
      }
    }
  }
  return true;
}

bool CTMemDbEngine::ImageMadeFrom(std::string_view image, std::string_view source) {
  if (!image.starts_with(kImageMagic) || image.size() < kImageMagic.size() + 16) return false;
  const auto read = [&image](std::size_t at) {
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < 8; ++i) {
      value |= static_cast<std::uint64_t>(static_cast<std::uint8_t>(image[at + i])) << (8 * i);
    }
    return value;
  };
  return read(kImageMagic.size()) == source.size() &&
         read(kImageMagic.size() + 8) == Checksum64(source);
}

LTDbIoResult CTMemDbEngine::LoadImage(std::string_view image) {
  LTDbIoResult result;
  keptTables_.clear();
  try {
    CTMemDbImageReader reader(*this, image);
    if (!reader.Load()) result = LTDbIoResult::Failure(LTDbIoResult::kInvalid, "invalid image");
  } catch (const std::exception& e) {
    result = LTDbIoResult::Failure(LTDbIoResult::kInvalid, e.what());
  }
  if (!result) RebuildReverseIndex();
  ForgetCountedNames();
  return result;
}
