/*
 * Exercises the document output model through an RTF writer whose bytes are never read. The tests
 * cover the starting fonts of the paragraph styles and how a style keeps its charset. They also
 * cover how AutoSizeTable turns cell texts, flags and the pixel density into column widths and row
 * heights, and how cell flags map to a text style. The rest check the page decorations: three
 * slots per header, the page number's message, and loading pictures from files. Each test builds
 * its own writer over its own memory stream; only the message ranges are global, and the test that
 * changes them restores them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "documents/BuiltinTextMetrics.h"
#include "documents/DocOutput.h"
#include "documents/EmfCanvas.h"
#include "documents/PageDecorations.h"
#include "documents/RtfOutput.h"
#include "i18n/BuiltinMessages.h"
#include "i18n/MessageCatalog.h"
#include "platform/MemoryStream.h"
#include "support/TestSupport.h"

namespace {

using testsupport::Ansi;

// A writer whose output is not looked at: only the model's operations are.
struct DocTestWriter {
  // Declared before the writer because the writer is built on a reference to it, and members are
  // built in declaration order.
  CTMemoryStream stream;
  CTRTFOutput output{stream, 21.0, 29.7, 1.5, 1.5, 2.8, 1.5, nullptr, "t"};
};

TEST(DocOutput, InitialStyleFonts) {
  DocTestWriter writer;
  // Read through a const reference to the model so only its query side is used.
  const CTDocOutput& doc = writer.output;
  struct Expected {
    TDocStyleNr style;
    int size;
    bool bold;
    bool italic;
  };
  const Expected expected[] = {
      {TDocStyleNr::kNormal, 10, false, false},    {TDocStyleNr::kTitle, 20, true, false},
      {TDocStyleNr::kHeading1, 18, true, false},   {TDocStyleNr::kHeading2, 16, true, true},
      {TDocStyleNr::kHeading3, 14, true, false},   {TDocStyleNr::kHeading4, 12, true, true},
      {TDocStyleNr::kSubheading, 12, true, false}, {TDocStyleNr::kBoldLine, 10, true, false},
  };
  // Every built-in style starts in Arial with the default charset. Sizes run from 20 for the title
  // down to 10, and headings 2 and 4 are also italic.
  for (const Expected& e : expected) {
    const LTDocFont& font = doc.StyleFont(e.style);
    EXPECT_EQ(font.name, "Arial");
    EXPECT_EQ(font.size, e.size);
    EXPECT_EQ(font.style.bold, e.bold);
    EXPECT_EQ(font.style.italic, e.italic);
    EXPECT_EQ(font.charset, kDocDefaultCharset);
  }
}

// An explicit charset, once set, survives a later set that carries kDocDefaultCharset. The second
// call still changes the size to 13 but leaves 204 in place.
TEST(DocOutput, SettingAStyleFontKeepsItsCharsetForTheDefaultSet) {
  DocTestWriter writer;
  LTDocFont font;
  font.name = "Tahoma";
  font.size = 11;
  font.style.underline = true;
  font.color = CanvasRgb(0, 0, 128);
  font.charset = 204;
  writer.output.SetHeading3Font(font);
  EXPECT_EQ(writer.output.GetHeading3Font(), font);
  font.charset = kDocDefaultCharset;
  font.size = 13;
  writer.output.SetHeading3Font(font);
  EXPECT_EQ(writer.output.GetHeading3Font().size, 13);
  EXPECT_EQ(writer.output.GetHeading3Font().charset, 204);
}

// A column's width is its widest line in the cell's own font plus a padding of one "W" and 2 ×
// lineWidth (4 here). A row's height is one text height plus 4, and each extra line adds one more
// height.
TEST(DocOutput, AutoSizeTableMeasuresCellsInTheirFonts) {
  DocTestWriter writer;
  const CTBuiltinTextMetrics metrics;
  CTDocGrid grid(3, 3);
  grid.lineWidth = 2;
  grid.font.size = 10;
  grid.Set(0, 0, "1234");
  grid.Set(0, 1, "1234", kCellRightValue);
  grid.Set(0, 2, "Wide");
  grid.Set(1, 2, "Wide", kCellOwnStyle | kCellBold);
  // Three lines, so the width is taken from the widest, "longer line", and row 1 grows to h + 4 +
  // 2h.
  grid.Set(1, 0, "a\r\nlonger line\r\nb", kCellMultiLine);
  grid.Set(2, 1, "x\r\ny", kCellMultiLine);
  writer.output.AutoSizeTable(grid, 0);

  // 10 points × 96 ÷ 72 = 13.3, which is held as 13.
  const LTCanvasFont regular = CanvasFontOf(grid.font, 96);
  EXPECT_EQ(regular.height, -13);  // 10 points at 96 pixels per inch
  LTCanvasFont bold = regular;
  bold.bold = true;
  // The "+ 4" is 2 × lineWidth from the setting above; the test at another resolution spells this
  // out.
  const int padding = metrics.TextWidth(regular, "W") + 4;
  const int h = metrics.TextHeight(regular, "A");
  EXPECT_EQ(grid.colWidths[0], metrics.TextWidth(regular, "longer line") + padding);
  // A right-aligned cell gets one "1" more than its text.
  EXPECT_EQ(grid.colWidths[1] - grid.colWidths[0] + metrics.TextWidth(regular, "longer line"),
            metrics.TextWidth(regular, "1234") + metrics.TextWidth(regular, "1"));
  // The own-style bold flag makes "Wide" measured in bold, so column 2 follows the bold width
  // rather than the regular one in row 0.
  EXPECT_EQ(grid.colWidths[2], metrics.TextWidth(bold, "Wide") + padding);
  EXPECT_EQ(grid.rowHeights[0], h + 4);
  EXPECT_EQ(grid.rowHeights[1], h + 4 + 2 * h);
  // Row 2 holds a two-line cell, so it adds one extra height.
  EXPECT_EQ(grid.rowHeights[2], h + 4 + h);
}

// The same text in both columns, so the whole difference is the one extra "1" that right alignment
// adds.
TEST(DocOutput, AutoSizeTableRightAlignedCellIsOneDigitWider) {
  DocTestWriter writer;
  CTDocGrid grid(1, 2);
  grid.Set(0, 0, "12,5");
  grid.Set(0, 1, "12,5", kCellRightValue);
  writer.output.AutoSizeTable(grid, 1);
  const CTBuiltinTextMetrics metrics;
  EXPECT_EQ(grid.colWidths[1] - grid.colWidths[0],
            metrics.TextWidth(CanvasFontOf(grid.font, 96), "1"));
}

// At 120 pixels per inch the font becomes 10 × 120 ÷ 72 = 16.7, held as 17, and every width is
// measured in that font.
TEST(DocOutput, AutoSizeTableAtAnotherResolution) {
  DocTestWriter writer;
  writer.output.SetPixelsPerInch(120);
  CTDocGrid grid(1, 1);
  grid.Set(0, 0, "Text");
  writer.output.AutoSizeTable(grid, 1);
  const CTBuiltinTextMetrics metrics;
  LTCanvasFont font = CanvasFontOf(grid.font, 120);
  EXPECT_EQ(font.height, -17);
  EXPECT_EQ(grid.colWidths[0],
            metrics.TextWidth(font, "Text") + metrics.TextWidth(font, "W") + 2 * grid.lineWidth);
}

// Each flag value gives at most one of the style's flags, and 0x100000 gives none.
TEST(DocOutput, CellFlagsGiveOneStyle) {
  struct Case {
    std::uint32_t flags;
    LTDocStyle style;
  };
  const Case cases[] = {
      {0x500000, {false, true, false, false}},  // italic, not bold
      {0x700000, {true, false, false, false}},
      {0x900000, {false, false, true, false}},
      {0x100000, {}},
  };
  // Streaming the flags names the failing case in the message.
  for (const Case& c : cases) EXPECT_EQ(StyleFromCellFlags(c.flags), c.style) << c.flags;
}

// A fresh definition is enabled and shows header text but not footer text. Slots follow the count
// of items: one sits left, two sit left and right, and three fill left, centre and right.
TEST(PageDecorations, ListsTakeThreeAndPlaceByCount) {
  CTDecorationDefinition decorations;
  EXPECT_TRUE(decorations.Enabled());
  EXPECT_TRUE(decorations.ShowHeaderText());
  EXPECT_FALSE(decorations.ShowFooterText());
  using TPlace = CTDecorationDefinition::TPlace;

  const auto& header = decorations.Header();
  EXPECT_EQ(CTDecorationDefinition::At(header, TPlace::kLeft), nullptr);
  auto* first = decorations.AddText(true, {{"1", 0}}, false);
  EXPECT_EQ(CTDecorationDefinition::At(header, TPlace::kLeft), first);
  EXPECT_EQ(CTDecorationDefinition::At(header, TPlace::kRight), nullptr);
  // The second item takes the right slot while the centre stays empty.
  auto* second = decorations.AddGraphic(true, "logo.emf");
  EXPECT_EQ(CTDecorationDefinition::At(header, TPlace::kCentre), nullptr);
  EXPECT_EQ(CTDecorationDefinition::At(header, TPlace::kRight), second);
  // With a third item the earlier right item moves to the centre.
  auto* third = decorations.AddPageNumber(true, 10000, 2);
  EXPECT_EQ(CTDecorationDefinition::At(header, TPlace::kCentre), second);
  EXPECT_EQ(CTDecorationDefinition::At(header, TPlace::kRight), third);
  // A fourth is ignored.
  EXPECT_EQ(decorations.AddText(true, {{"4", 0}}, false), nullptr);
  EXPECT_EQ(decorations.AddBitmap(true, std::make_unique<LTCanvasImage>()), nullptr);
  EXPECT_EQ(header.size(), 3u);
  EXPECT_TRUE(decorations.Footer().empty());
}

// Built-in messages are registered into the global catalog, so the ranges are saved first and
// restored at the end for the tests that follow.
TEST(PageDecorations, PageNumberHoldsEmptyLinesAndTheMessageWithoutItsPlaceholder) {
  const auto ranges = TBaseMsg::Ranges();
  RegisterBuiltinMessages();
  CTPageNrDecoration pageNumber(10000, 2, 0, 0);
  EXPECT_EQ(pageNumber.Lines().size(), 3u);
  for (const auto& line : pageNumber.Lines()) EXPECT_TRUE(line.text.empty());
  EXPECT_TRUE(pageNumber.DefaultCharset());
  int charset = 0;
  // PrefixText yields the message with its page placeholder removed; charset is an out argument.
  EXPECT_EQ(pageNumber.PrefixText(charset), Ansi("Страница "));
  TBaseMsg::RestoreRanges(ranges);
}

// A 30 × 20 metafile drawn by CTEmfCanvas loads back with its size and unchanged bytes. A text
// file, a missing file and an empty path each load nothing.
TEST(PageDecorations, PictureFiles) {
  testsupport::TempDir dir;
  CTEmfCanvas canvas(30, 20);
  canvas.Rectangle(0, 0, 30, 20);
  const std::vector<std::uint8_t> bytes = canvas.Bytes();
  testsupport::WriteFile(dir.File("logo.emf"), std::string(bytes.begin(), bytes.end()));
  testsupport::WriteFile(dir.File("text.emf"), "not a picture");

  const auto loaded = CTGraphicDecoration(dir.File("logo.emf"), 0, 0).LoadPicture();
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->kind, LTDocPicture::TKind::kMetafile);
  EXPECT_EQ(loaded->width, 30);
  EXPECT_EQ(loaded->height, 20);
  EXPECT_EQ(loaded->metafile, bytes);
  EXPECT_FALSE(CTGraphicDecoration(dir.File("text.emf"), 0, 0).LoadPicture());
  EXPECT_FALSE(CTGraphicDecoration(dir.File("missing.emf"), 0, 0).LoadPicture());
  EXPECT_FALSE(CTGraphicDecoration("", 0, 0).LoadPicture());

  // A preloaded decoration without a bitmap holds an empty one.
  const CTPreloadedGraphicDecoration none(static_cast<const LTCanvasImage*>(nullptr), 0, 0);
  // Dereferenced directly because a preloaded decoration returns a picture even without a bitmap.
  EXPECT_TRUE(none.LoadPicture()->Empty());
}

}  // namespace
