#pragma once

#include <cstdint>
#include <string>

#include "documents/DocOutput.h"
#include "documents/PageDecorations.h"

class CTStream;

// The document writer that writes a Rich Text Format file: the prologue (font table, colour
// table, style sheet, list table, page set-up, page header and footer) on the first output call,
// then paragraphs, text runs, tables and pictures as they come, and the closing "}" when the
// document is closed. Lines end with CR LF.
//
// Texts are the program's 8-bit texts. In character set 0 they are written byte by byte; in any
// other character set they are converted through the set's code page and every character from
// U+0100 up is written as "\uN\'3f".
//
// A table's header rows never split across pages, repeat on every page the table runs onto
// and keep with the row after them, so that they (and a heading before the table, whose styles
// keep with the next paragraph) move to the next page together with the first body row.
//
// Row heights and column widths of tables are pixels and are converted to twips with the
// writer's pixels per inch (96 unless set; see CTDocOutput), as are the pictures' scales:
// picture scale 1 at 120 pixels per inch is 100 %.
//
// Output goes to a stream the caller opened and keeps alive as long as the writer; the stream's
// write errors (CTStreamError) reach the caller of the operation that wrote.
class CTRTFOutput : public CTDocOutput {
 public:
  // Paper size and margins in centimetres; the decoration definition (may be null) is kept, not
  // owned, and must live as long as the writer.
  CTRTFOutput(CTStream& stream, double paperWidth, double paperHeight, double leftMargin,
              double rightMargin, double topMargin, double bottomMargin,
              const CTDecorationDefinition* decorations, std::string title);
  // Closes the document when Close was not called; write errors are swallowed there, so callers
  // that need to know call Close.
  ~CTRTFOutput() override;

  // Ensures the prologue and writes the closing "}" line; later calls do nothing.
  void Close();
  bool Closed() const { return closed_; }

  // Centimetres in twips, rounded to the nearest twip.
  static int TwipsFromCm(double cm);
  // The colour's index in the colour table, 0 (automatic) for any other colour.
  static int ColorIndex(std::uint32_t color);
  // The picture scale word's value: scale ÷ 120 × pixels per inch × 100, halves to even.
  static long PictureScalePercent(double scale, int pixelsPerInch);
  // The text escaped for the character set (0: bytes as they are).
  static std::string EscapeText(const std::string& text, int charset);

  void WriteText(const std::string& text, const LTDocStyle& style, int tabCount,
                 std::uint32_t color, int charset) override;
  void EndParagraph() override;
  void WriteCentredParagraph(const std::string& text, const LTDocStyle& style, std::uint32_t color,
                             int charset) override;
  void WriteParagraph(const std::string& text, const LTDocStyle& style, std::uint32_t color,
                      int charset) override;
  void WriteRightParagraph(const std::string& text, const LTDocStyle& style, std::uint32_t color,
                           int charset) override;
  // Turned pages are a section of their own, with the decorations laid out across its width.
  void NewPage() override;
  void NewTurnedPage(bool turned) override;
  void WriteTable(const CTDocGrid& grid, int charset) override;
  void BeginDocument() override;
  void WritePictureAt(int x, int y, bool endParagraph, const LTDocPicture& picture,
                      double scale) override;
  void WriteStyledParagraph(TDocStyleNr style, const std::string& text, bool numbered,
                            int charset) override;

  int PaperWidth() const { return paperWidth_; }
  int PaperHeight() const { return paperHeight_; }

 private:
  void Emit(const std::string& text);
  std::string CharacterFormat(const LTDocFont& font, int styleNumber) const;
  std::string ParagraphFormat(int styleNumber, bool numbered) const;
  std::string Prologue() const;
  std::string PageGroup(bool header) const;
  // A section break to a section of turned or plain pages.
  void NewSection(bool turned);
  std::string DecorationContent(const CTPageDecoration* decoration) const;
  std::string PictureText(const LTDocPicture& picture, double scale, bool endParagraph) const;
  // A text run in the normal style; the caller emits it.
  std::string TextRun(const std::string& text, const LTDocStyle& style, int tabCount,
                      std::uint32_t color, int charset);

  CTStream& stream_;
  int paperWidth_;
  int paperHeight_;
  int leftMargin_;
  int rightMargin_;
  int topMargin_;
  int bottomMargin_;
  bool prologueWritten_ = false;
  bool runOpen_ = false;
  bool closed_ = false;
  // Nothing has been written since a table's last row.
  bool afterTable_ = false;
  // The pages of the present section are turned.
  bool turned_ = false;
};
