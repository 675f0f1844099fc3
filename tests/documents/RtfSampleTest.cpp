/*
 * Builds one report through the rich-text writer, with decorated headers and footers, styled
 * paragraphs, two tables and pictures, and compares its bytes with a checked-in file.
 * WriteSampleReport fills a decoration definition and opens the writer on a memory stream with it.
 * It then writes the body in a fixed order and closes the writer before taking the stream text.
 * The test writes a metafile logo to a temporary directory for the header graphic and restores the
 * message ranges after building. On a mismatch it reports the first differing byte with the text
 * around it.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "documents/EmfCanvas.h"
#include "documents/PageDecorations.h"
#include "documents/RtfOutput.h"
#include "i18n/BuiltinMessages.h"
#include "i18n/MessageCatalog.h"
#include "platform/MemoryStream.h"
#include "support/TestSupport.h"

// A small report that uses every feature of the rich-text writer, compared with the checked-in
// file tests/data/documents/sample-report.rtf (also the file to open in a word processor to see
// the writer's output). QRN_UPDATE_GOLDEN=1 rewrites the file from the writer.

namespace {

using testsupport::Ansi;

// A logo-like bitmap: a blue frame around a light square.
LTCanvasImage SampleBitmap(int width, int height) {
  LTCanvasImage image;
  image.width = width;
  image.height = height;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // A pixel belongs to the frame when it lies within three pixels of any edge, so a 48 by 20
      // image keeps a 42 by 14 interior.
      const bool frame = x < 3 || y < 3 || x >= width - 3 || y >= height - 3;
      // Pixels are appended row by row, so pixel x,y sits at index y * width + x.
      image.pixels.push_back(frame ? 0xFF1F4E9Bu : 0xFFDCE6F2u);
    }
  }
  return image;
}

// A little diagram: boxes, a line and labels in Cyrillic.
LTDocPicture SampleDiagram() {
  CTEmfCanvas canvas(310, 110);
  LTCanvasPen pen;
  pen.width = 2;
  canvas.SetPen(pen);
  canvas.SetBrush({CanvasRgb(220, 235, 250), TBrushStyle::kSolid});
  canvas.Rectangle(10, 10, 110, 60);
  canvas.Rectangle(200, 10, 300, 60);
  // The line joins the right edge of the first box (x 110) to the left edge of the second (x 200)
  // at their common middle height, (10 + 60) / 2 = 35.
  canvas.MoveTo({110, 35});
  canvas.LineTo({200, 35});
  LTCanvasFont font;
  font.height = -12;
  canvas.SetFont(font);
  canvas.TextOut(18, 28, Ansi("Наружный"), 204);
  canvas.TextOut(208, 28, Ansi("Внутр. 1"), 204);
  canvas.TextOut(120, 70, Ansi("Д 9,52 / 15,88 мм"), 204);
  return LTDocPicture::Metafile(canvas);
}

// Returns the whole report text; the logo path feeds the header graphic, and the test's last check
// depends on a path that cannot be loaded changing the output size.
std::string WriteSampleReport(const std::string& logoFile) {
  CTDecorationDefinition decorations;
  // Braces here and the backslash in the footer are characters that RTF reserves, so the writer
  // has to escape them.
  decorations.SetHeaderText("QRN Solvo {sample}");
  decorations.SetShowFooterText(true);
  decorations.SetFooterText("Footer text \\ with escapes");
  decorations.AddBitmap(true, std::make_unique<LTCanvasImage>(SampleBitmap(48, 20)));
  decorations.AddGraphic(true, logoFile);
  decorations.AddPageNumber(true, 10000, 2);
  decorations.AddText(
      false,
      {{Ansi("ООО «Климат»"), 204}, {Ansi("ул. Ленина, 1"), 204}, {"Tel. +7 000 000-00-00", 0}},
      false);
  decorations.AddText(false, {{Ansi("Дистрибьютор"), 0}}, true);
  decorations.AddPageNumber(false, 10000, 2);

  CTMemoryStream stream;
  // The page is 21.0 by 29.7, A4 in centimetres, followed by four margins and the decorations.
  CTRTFOutput rtf(stream, 21.0, 29.7, 1.5, 1.5, 2.8, 1.5, &decorations, "Sample");
  // The normal font is read, changed and written back so that only its character set differs from
  // the default.
  LTDocFont normal = rtf.GetNormalFont();
  normal.charset = 204;
  rtf.SetNormalFont(normal);

  rtf.WriteSubheading(Ansi("Выполнено с помощью QRN Solvo"), 1);
  rtf.EndParagraph();
  rtf.WriteStyledParagraph(TDocStyleNr::kTitle, Ansi("Отчёт по проекту"), false, 1);
  rtf.WriteHeading1(Ansi("Список материалов"), 1, true);
  // Two runs in different character sets share one paragraph, and the first contains the reserved
  // characters.
  rtf.WritePlainText("Plain a{b}\\c in character set 0; ", 0);
  rtf.WritePlainText(Ansi("кириллица в наборе 204."), 204);
  rtf.EndParagraph();
  LTDocStyle bold;
  bold.bold = true;
  rtf.WriteText(Ansi("Жирный красный"), bold, 1, CanvasRgb(255, 0, 0), 1);
  rtf.EndParagraph();
  rtf.WriteCentredParagraph(Ansi("По центру"), {}, kDocWindowTextColor, 1);
  rtf.WriteRightParagraph(Ansi("Справа"), {}, CanvasRgb(0, 0, 128), 1);
  LTDocStyle underline;
  underline.underline = true;
  // The CR LF inside the text checks how a line break within one paragraph is written.
  rtf.WriteParagraph(Ansi("Строка 1\r\nстрока 2"), underline, kDocWindowTextColor, 1);
  rtf.WriteHeading2(Ansi("Таблица с рамкой"), 1, true);
  rtf.WriteStyledParagraph(TDocStyleNr::kHeading3, Ansi("Третий уровень"), true, 1);
  rtf.WriteStyledParagraph(TDocStyleNr::kHeading4, Ansi("Четвёртый уровень"), true, 1);

  CTDocGrid table(4, 3);
  // One fixed row and one fixed column make the first row and first column header cells.
  table.fixedRows = 1;
  table.fixedCols = 1;
  table.font.size = 9;
  table.Set(0, 0, Ansi("Модель"), HeaderCellFlags(204));
  table.Set(0, 1, Ansi("Кол-во"), HeaderCellFlags(204));
  table.Set(0, 2, Ansi("Описание"), HeaderCellFlags(204));
  table.Set(1, 0, "RXQ-10");
  table.Set(1, 1, "1", kCellRightValue);
  table.Set(1, 2, Ansi("Наружный блок\r\nтепловой насос"), kCellMultiLine);
  table.Set(2, 0, "FXQ-25");
  table.Set(2, 1, "12", kCellRightValue);
  table.Set(2, 2, Ansi("Внутренний блок"), kCellItalicLabel);
  // Row 3 leaves its first cell unset, so the table also contains an empty cell.
  table.Set(3, 1, "3", kCellRightValue);
  // The own-charset flag is OR-ed with character set 0, and the text again carries a backslash and
  // braces, this time inside a cell.
  table.Set(3, 2, "Joint \\ {KHRQ}", kCellOwnCharset | 0);
  // Columns are sized before the table is written, and both calls get the same character set.
  rtf.AutoSizeTable(table, 204);
  rtf.WriteTable(table, 204);
  rtf.EndParagraph();

  rtf.WriteBoldLine(Ansi("Таблица без рамки"), 1);
  CTDocGrid identity(2, 3);
  MakeBorderless(identity);
  identity.font.charset = kDocDefaultCharset;
  identity.Set(0, 0, Ansi("Название проекта"), kCellItalicLabel);
  identity.Set(0, 2, Ansi("Офис"));
  identity.Set(1, 0, Ansi("Адрес клиента"), kCellItalicLabel);
  identity.Set(1, 2, Ansi("Москва\r\nул. Тверская, 1"), kCellMultiLine);
  rtf.AutoSizeTable(identity, 1);
  rtf.WriteTable(identity, 1);
  rtf.EndParagraph();

  rtf.WritePicture(SampleDiagram(), 1.0);
  rtf.NewPage();
  rtf.WriteHeading1(Ansi("Схемы"), 1, true);
  rtf.WritePictureParagraph(0, 0, LTDocPicture::Bitmap(SampleBitmap(24, 12)), 0.5);
  // Close finishes the document; the stream text is read only after it.
  rtf.Close();
  return stream.Text();
}

TEST(RtfSample, MatchesTheCheckedInReport) {
  // The message ranges are saved before the built-in messages are registered and restored after
  // the report, so later tests see them unchanged.
  const auto ranges = TBaseMsg::Ranges();
  RegisterBuiltinMessages();
  testsupport::TempDir dir;
  // A 90 by 40 rounded rectangle saved as a metafile gives the header a graphic file that can be
  // loaded.
  CTEmfCanvas logo(90, 40);
  logo.SetBrush({CanvasRgb(240, 120, 20), TBrushStyle::kSolid});
  logo.RoundRect(0, 0, 90, 40, 12, 12);
  const std::vector<std::uint8_t> bytes = logo.Bytes();
  testsupport::WriteFile(dir.File("logo.emf"), std::string(bytes.begin(), bytes.end()));

  const std::string text = WriteSampleReport(dir.File("logo.emf"));
  TBaseMsg::RestoreRanges(ranges);

  const std::string golden = testsupport::DataPath("documents/sample-report.rtf");
  // Only a value whose first character is '1' rewrites the golden file, and because the file is
  // written before it is read, the comparison then holds.
  if (const char* update = std::getenv("QRN_UPDATE_GOLDEN"); update && *update == '1') {
    testsupport::WriteFile(golden, text);
  }
  const std::string expected = testsupport::ReadFile(golden);
  // Sizes are compared separately so that a length difference is reported even when one text is a
  // prefix of the other.
  EXPECT_EQ(text.size(), expected.size());
  if (text != expected) {
    // at ends at the first differing byte, or at the shorter length for a prefix; the excerpt
    // starts 40 bytes earlier (or at 0) and spans 120 bytes, e.g. at 100 gives bytes 60 to 179.
    std::size_t at = 0;
    while (at < text.size() && at < expected.size() && text[at] == expected[at]) ++at;
    ADD_FAILURE() << "the report differs from the checked-in one at byte " << at << ": "
                  << text.substr(at > 40 ? at - 40 : 0, 120);
  }
  // Unloadable picture files are left out.
  EXPECT_NE(WriteSampleReport(dir.File("missing.emf")).size(), text.size());
}

}  // namespace
