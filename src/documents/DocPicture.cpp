#include "documents/DocPicture.h"

#include <cstdint>
#include <cstring>
#include <utility>

#include "documents/EmfCanvas.h"
#include "platform/FileStream.h"

namespace {

// The largest picture file a decoration loads (a logo is a few hundred kilobytes at most).
constexpr std::size_t kMaxPictureFileBytes = 64u * 1024u * 1024u;

std::int32_t EmfHeaderI32(std::string_view bytes, std::size_t offset) {
  std::uint32_t value = 0;
  for (int i = 3; i >= 0; --i) {
    value = value << 8 | static_cast<unsigned char>(bytes[offset + static_cast<std::size_t>(i)]);
  }
  return static_cast<std::int32_t>(value);
}

// The header record: type 1, its size, the inclusive bounds (left, top, right, bottom) in logical
// units, the inclusive frame in 0.01 mm, then the signature " EMF" at offset 40.
bool IsMetafile(std::string_view bytes) {
  constexpr std::size_t kHeaderMin = 88;
  return bytes.size() >= kHeaderMin && EmfHeaderI32(bytes, 0) == 1 && bytes.substr(40, 4) == " EMF";
}

// An inclusive extent from the header (first and last coordinate at the offsets), computed wide so
// that a header from a file cannot overflow; 0 when it is empty or larger than any picture is
// (a million units: a few metres of paper at the finest resolutions).
int HeaderExtent(std::string_view bytes, std::size_t firstAt, std::size_t lastAt) {
  constexpr std::int64_t kMaxExtent = 1'000'000;
  const std::int64_t extent =
      std::int64_t{EmfHeaderI32(bytes, lastAt)} - EmfHeaderI32(bytes, firstAt) + 1;
  return extent > 0 && extent <= kMaxExtent ? static_cast<int>(extent) : 0;
}

}  // namespace

LTDocPicture LTDocPicture::Metafile(std::vector<std::uint8_t> bytes, int width, int height) {
  LTDocPicture picture;
  picture.kind = TKind::kMetafile;
  picture.metafile = std::move(bytes);
  picture.width = width;
  picture.height = height;
  return picture;
}

LTDocPicture LTDocPicture::Metafile(const CTEmfCanvas& canvas) {
  return Metafile(canvas.Bytes(), canvas.Width(), canvas.Height());
}

LTDocPicture LTDocPicture::Bitmap(LTCanvasImage image) {
  LTDocPicture picture;
  picture.kind = TKind::kBitmap;
  picture.width = image.width;
  picture.height = image.height;
  picture.bitmap = std::move(image);
  return picture;
}

std::optional<LTDocPicture> MetafilePictureFromBytes(std::string_view bytes) {
  if (!IsMetafile(bytes)) return std::nullopt;
  return LTDocPicture::Metafile(std::vector<std::uint8_t>(bytes.begin(), bytes.end()),
                                HeaderExtent(bytes, 8, 16), HeaderExtent(bytes, 12, 20));
}

bool MetafileFrameSize(const std::vector<std::uint8_t>& bytes, int& width, int& height) {
  const std::string_view view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  if (!IsMetafile(view)) return false;
  // The frame is inclusive, as the bounds are.
  width = HeaderExtent(view, 24, 32);
  height = HeaderExtent(view, 28, 36);
  return width > 0 && height > 0;
}

std::optional<LTDocPicture> LoadMetafilePictureFile(const std::string& path) {
  auto file = CTFileStream::Open(path, CTFileStream::Mode::Read);
  if (!file) return std::nullopt;
  std::string bytes;
  try {
    if (!ReadRest(*file, bytes, kMaxPictureFileBytes)) return std::nullopt;
  } catch (const CTStreamError&) {
    return std::nullopt;
  }
  return MetafilePictureFromBytes(bytes);
}
