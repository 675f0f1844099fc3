#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "documents/BuiltinTextMetrics.h"
#include "documents/EmfCanvas.h"
#include "platform/CodePage.h"

namespace {

// An independent reading of a metafile: the records as (type, offset, size), walking the sizes.
struct EmfTestRecord {
  std::uint32_t type;
  std::size_t offset;
  std::uint32_t size;
};

std::uint32_t EmfTestU32(const std::vector<std::uint8_t>& b, std::size_t at) {
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) |
         (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

std::int32_t EmfTestI32(const std::vector<std::uint8_t>& b, std::size_t at) {
  return static_cast<std::int32_t>(EmfTestU32(b, at));
}

std::vector<EmfTestRecord> EmfTestRecords(const std::vector<std::uint8_t>& bytes) {
  std::vector<EmfTestRecord> records;
  std::size_t at = 0;
  while (at + 8 <= bytes.size()) {
    const std::uint32_t size = EmfTestU32(bytes, at + 4);
    if (size < 8 || size % 4 != 0 || at + size > bytes.size()) {
      ADD_FAILURE() << "bad record size " << size << " at " << at;
      break;
    }
    records.push_back({EmfTestU32(bytes, at), at, size});
    at += size;
  }
  EXPECT_EQ(at, bytes.size());
  return records;
}

TEST(EmfCanvas, TinyPictureRecordsAndFields) {
  CTEmfCanvas emf(20, 10);
  emf.SetPen({kCanvasRed, 1, TPenStyle::kSolid});
  emf.MoveTo({1, 1});
  emf.LineTo({18, 1});
  emf.SetBrush({CanvasRgb(0, 128, 0), TBrushStyle::kSolid});
  emf.Rectangle(2, 3, 8, 9);
  LTCanvasFont font;
  font.height = -9;
  font.color = CanvasRgb(0, 0, 255);
  font.bold = true;
  emf.SetFont(font);
  emf.TextOut(10, 2, "\xDF", 204);  // Я
  const std::vector<std::uint8_t> bytes = emf.Bytes();
  const std::vector<EmfTestRecord> records = EmfTestRecords(bytes);

  // (type, size) of every record, worked out by hand from the record layouts.
  const std::vector<std::pair<std::uint32_t, std::uint32_t>> expected = {
      {1, 108},                       // header
      {17, 12}, {18, 12},  {22, 12},  // text map mode, transparent background, top left text
      {27, 16},                       // move to
      {38, 28}, {37, 12},  {54, 16},  // create pen 1, select it, line to
      {39, 24}, {37, 12},  {43, 24},  // create brush 3, select it, rectangle
      {24, 12}, {82, 104}, {37, 12},  // text colour, create font 5, select it
      {84, 84},                       // text: 76 fixed + one character padded + one advance
      {37, 12}, {40, 12},             // null pen in, pen 1 deleted
      {37, 12}, {40, 12},             // null brush in, brush 3 deleted
      {37, 12}, {40, 12},             // system font in, font 5 deleted
      {14, 20}};                      // end
  std::vector<std::pair<std::uint32_t, std::uint32_t>> actual;
  for (const EmfTestRecord& r : records) actual.emplace_back(r.type, r.size);
  ASSERT_EQ(actual, expected);

  // Header: bounds of what was drawn (the text box is 7 × 9: "Я" is 1705 units of 2048 at
  // 9 pixels), frame 20 × 10 pixels at 96 per inch in 0.01 mm (529 and 265, inclusive), the
  // signature, size, record count and handle count.
  EXPECT_EQ(EmfTestI32(bytes, 8), 1);
  EXPECT_EQ(EmfTestI32(bytes, 12), 1);
  EXPECT_EQ(EmfTestI32(bytes, 16), 18);
  EXPECT_EQ(EmfTestI32(bytes, 20), 10);
  EXPECT_EQ(EmfTestI32(bytes, 24), 0);
  EXPECT_EQ(EmfTestI32(bytes, 32), 528);
  EXPECT_EQ(EmfTestI32(bytes, 36), 264);
  EXPECT_EQ(EmfTestU32(bytes, 40), 0x464D4520u);
  EXPECT_EQ(EmfTestU32(bytes, 48), bytes.size());
  EXPECT_EQ(EmfTestU32(bytes, 52), records.size());
  EXPECT_EQ(bytes[56] | (bytes[57] << 8), 7);
  // Reference device 1920 × 1440 pixels on 508 × 381 mm: 96 pixels per inch.
  EXPECT_EQ(EmfTestI32(bytes, 72), 1920);
  EXPECT_EQ(EmfTestI32(bytes, 80), 508);

  // The pen: handle 1, solid, width 1, red as 0x000000FF.
  const std::size_t pen = records[5].offset;
  EXPECT_EQ(EmfTestU32(bytes, pen + 8), 1u);
  EXPECT_EQ(EmfTestU32(bytes, pen + 12), 0u);
  EXPECT_EQ(EmfTestI32(bytes, pen + 16), 1);
  EXPECT_EQ(EmfTestU32(bytes, pen + 24), 0x0000FFu);
  // The brush: handle 3, solid, green.
  const std::size_t brush = records[8].offset;
  EXPECT_EQ(EmfTestU32(bytes, brush + 8), 3u);
  EXPECT_EQ(EmfTestU32(bytes, brush + 16), 0x008000u);
  // The rectangle as given.
  const std::size_t rect = records[10].offset;
  EXPECT_EQ(EmfTestI32(bytes, rect + 8), 2);
  EXPECT_EQ(EmfTestI32(bytes, rect + 20), 9);
  // The text colour and the font: height −9, bold, Cyrillic, face "DejaVu Sans".
  EXPECT_EQ(EmfTestU32(bytes, records[11].offset + 8), 0xFF0000u);
  const std::size_t fontAt = records[12].offset;
  EXPECT_EQ(EmfTestU32(bytes, fontAt + 8), 5u);
  EXPECT_EQ(EmfTestI32(bytes, fontAt + 12), -9);
  EXPECT_EQ(EmfTestI32(bytes, fontAt + 28), 700);
  EXPECT_EQ(bytes[fontAt + 35], 204);
  std::u16string face;
  for (std::size_t at = fontAt + 40; bytes[at] | bytes[at + 1]; at += 2) {
    face += static_cast<char16_t>(bytes[at] | (bytes[at + 1] << 8));
  }
  EXPECT_EQ(face, u"DejaVu Sans");
  // The text: reference point, one character U+042F at offset 76, its advance 7 after it.
  const std::size_t text = records[14].offset;
  EXPECT_EQ(EmfTestI32(bytes, text + 36), 10);
  EXPECT_EQ(EmfTestI32(bytes, text + 40), 2);
  EXPECT_EQ(EmfTestU32(bytes, text + 44), 1u);
  EXPECT_EQ(EmfTestU32(bytes, text + 48), 76u);
  EXPECT_EQ(bytes[text + 76] | (bytes[text + 77] << 8), 0x042F);
  EXPECT_EQ(EmfTestU32(bytes, text + 72), 80u);
  EXPECT_EQ(EmfTestI32(bytes, text + 80), 7);
}

TEST(EmfCanvas, ObjectsAreMadeOnlyWhenNeededAndReplacedInTurn) {
  CTEmfCanvas emf(100, 100);
  emf.SetPen({kCanvasBlack, 1, TPenStyle::kDash});
  emf.SetPen({kCanvasRed, 2, TPenStyle::kDot});  // never used: no record
  emf.SetPen({kCanvasBlack, 1, TPenStyle::kNone});
  emf.SetBrush({kCanvasWhite, TBrushStyle::kClear});
  emf.Rectangle(0, 0, 10, 10);  // the stock null pen and brush, nothing created
  emf.SetPen({kCanvasBlack, 1, TPenStyle::kDashDot});
  emf.LineTo({5, 5});
  emf.SetPen({kCanvasRed, 1, TPenStyle::kDashDot});
  emf.LineTo({6, 6});
  emf.LineTo({7, 7});  // the same pen: no new one
  const std::vector<std::uint8_t> bytes = emf.Bytes();
  std::vector<std::uint32_t> shape;
  for (const EmfTestRecord& r : EmfTestRecords(bytes)) {
    if (r.type == 37 || r.type == 38 || r.type == 40) {
      shape.push_back(r.type * 1000 + EmfTestU32(bytes, r.offset + 8) % 0x80000000u);
    } else if (r.type == 43 || r.type == 54) {
      shape.push_back(r.type * 1000);
    }
  }
  EXPECT_EQ(shape, (std::vector<std::uint32_t>{37008, 37005, 43000,  // null pen, null brush
                                               38001, 37001, 54000,  // pen 1
                                               38002, 37002, 40001, 54000, 54000,  // pen 2
                                               37008, 40002}));                    // closing
}

TEST(EmfCanvas, LongCoordinatesUse32BitPolygonsAndImagesAreBottomUpDibs) {
  CTEmfCanvas emf;
  emf.Polygon({{0, 0}, {40000, 0}, {0, 10}});
  emf.Polyline({{0, 0}, {10, 20}});
  LTCanvasImage image{2, 1, {0xFF112233, 0x00000000}};
  emf.DrawImage(0, 0, 4, 2, image);
  const std::vector<std::uint8_t> bytes = emf.Bytes();
  std::vector<EmfTestRecord> records = EmfTestRecords(bytes);
  std::vector<std::uint32_t> types;
  for (const EmfTestRecord& r : records) types.push_back(r.type);
  EXPECT_NE(std::find(types.begin(), types.end(), 3u), types.end());   // polygon, 32 bits
  EXPECT_NE(std::find(types.begin(), types.end(), 87u), types.end());  // polyline, 16 bits
  const auto image_record = std::find_if(records.begin(), records.end(),
                                         [](const EmfTestRecord& r) { return r.type == 81; });
  ASSERT_NE(image_record, records.end());
  const std::size_t at = image_record->offset;
  EXPECT_EQ(image_record->size, 80u + 40u + 8u);
  EXPECT_EQ(EmfTestI32(bytes, at + 40), 2);             // source width
  EXPECT_EQ(EmfTestI32(bytes, at + 72), 4);             // destination width
  EXPECT_EQ(EmfTestU32(bytes, at + 80), 40u);           // the bitmap header
  EXPECT_EQ(EmfTestU32(bytes, at + 120), 0x00112233u);  // blue, green, red, 0
  EXPECT_EQ(EmfTestU32(bytes, at + 124), 0x00FFFFFFu);  // transparent: white
  // No size given: the picture takes the drawn extent.
  EXPECT_EQ(emf.Width(), 40001);
  EXPECT_EQ(emf.Height(), 21);
}

TEST(BuiltinTextMetrics, WidthsScaleWithTheFontAndBoldIsWider) {
  const CTBuiltinTextMetrics metrics;
  LTCanvasFont font;
  font.height = -20;
  // "A" is 1401 units, "AB" 1401 + 1405 = 2806: at 20 pixels 13.68 → 14 and 27.4 → 27.
  EXPECT_EQ(metrics.TextWidth(font, "A"), 14);
  EXPECT_EQ(metrics.TextWidth(font, "AB"), 27);
  EXPECT_EQ(metrics.TextHeight(font, "AB"), 20);
  // A positive height is the cell: 2384 units, so the em is 20 × 2048 ÷ 2384 = 17.18 pixels.
  font.height = 20;
  EXPECT_EQ(metrics.TextWidth(font, "AB"), 24);
  EXPECT_EQ(metrics.TextHeight(font, "AB"), 20);
  font.height = -9;
  const std::string cyrillic = Cp1251FromUtf8("Трубопровод");
  const int regular = metrics.TextWidth(font, cyrillic);
  font.bold = true;
  EXPECT_GT(metrics.TextWidth(font, cyrillic), regular);
  EXPECT_GT(regular, 50);
  EXPECT_LT(regular, 80);
  // Control characters and the undefined byte take no room.
  EXPECT_EQ(metrics.TextWidth(font, std::string("\x01\x98", 2)), 0);
}

}  // namespace
