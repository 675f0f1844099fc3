#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "documents/DocGrid.h"
#include "documents/DocPicture.h"
#include "documents/DrawingSurface.h"

class CTDecorationDefinition;

// The eight text styles of a document; the number is the position in the style list, which a
// concrete writer uses as its font and paragraph style number.
enum class TDocStyleNr {
  kNormal = 0,
  kTitle = 1,
  kHeading1 = 2,
  kHeading2 = 3,
  kHeading3 = 4,
  kHeading4 = 5,
  kSubheading = 6,
  kBoldLine = 7,
};
inline constexpr int kDocStyleCount = 8;

// The desktop's window-text colour: a system colour, not an RGB value. Writers treat it as
// "automatic".
inline constexpr std::uint32_t kDocWindowTextColor = 0x80000008u;

// Character set 1 in every call stands for "the normal style's character set".
inline constexpr int kDocDefaultCharset = 1;

// The screen resolution documents are measured for when no screen is asked: 96 pixels per inch.
inline constexpr int kDocDefaultPixelsPerInch = 96;

// An abstract document writer: text styles, paragraphs with or without outline numbering, text
// runs with style and colour, tables of a CTDocGrid, pictures and page breaks. A concrete writer
// turns the calls into a file. The page header and footer come from a decoration definition the
// caller keeps alive as long as the writer.
//
// Table sizes are pixels of a screen with PixelsPerInch() pixels per inch: AutoSizeTable measures
// the texts in pixels through the text metrics (the built-in ones unless others are set) with the
// fonts' point sizes converted at that resolution, and a writer converts row heights and column
// widths back with the same resolution. Without a screen the resolution stays at 96, where a
// 10-point font is 13 pixels high, and the built-in metrics' widths (DejaVu Sans, a little wider
// than Arial) are pixels at 96 pixels per inch.
class CTDocOutput {
 public:
  CTDocOutput(const CTDecorationDefinition* decorations, std::string title);
  virtual ~CTDocOutput() = default;
  CTDocOutput(const CTDocOutput&) = delete;
  CTDocOutput& operator=(const CTDocOutput&) = delete;

  const std::string& Title() const { return title_; }
  const CTDecorationDefinition* Decorations() const { return decorations_; }

  int PixelsPerInch() const { return pixelsPerInch_; }
  // Values below 1 are taken as the default.
  void SetPixelsPerInch(int pixelsPerInch);
  // The metrics AutoSizeTable measures with (nullptr: the built-in ones); kept, not owned.
  void SetTextMetrics(const CTTextMetrics* metrics);

  // -- Virtual operations, in the order of the writer's interface.
  virtual void SetNormalFont(const LTDocFont& font) { SetStyleFont(TDocStyleNr::kNormal, font); }
  virtual void SetSubheadingFont(const LTDocFont& font) {
    SetStyleFont(TDocStyleNr::kSubheading, font);
  }
  virtual void SetBoldLineFont(const LTDocFont& font) {
    SetStyleFont(TDocStyleNr::kBoldLine, font);
  }
  virtual void SetTitleFont(const LTDocFont& font) { SetStyleFont(TDocStyleNr::kTitle, font); }
  virtual void SetHeading1Font(const LTDocFont& font) {
    SetStyleFont(TDocStyleNr::kHeading1, font);
  }
  virtual void SetHeading2Font(const LTDocFont& font) {
    SetStyleFont(TDocStyleNr::kHeading2, font);
  }
  virtual void SetHeading3Font(const LTDocFont& font) {
    SetStyleFont(TDocStyleNr::kHeading3, font);
  }
  virtual void SetHeading4Font(const LTDocFont& font) {
    SetStyleFont(TDocStyleNr::kHeading4, font);
  }
  // WriteText with no extra style, no tabs and the window-text colour.
  virtual void WritePlainText(const std::string& text, int charset);
  // A text run in the normal style with the extra style, after tabCount tabs.
  virtual void WriteText(const std::string& text, const LTDocStyle& style, int tabCount,
                         std::uint32_t color, int charset) = 0;
  virtual void EndParagraph() = 0;
  virtual void WriteCentredParagraph(const std::string& text, const LTDocStyle& style,
                                     std::uint32_t color, int charset) = 0;
  virtual void WriteParagraph(const std::string& text, const LTDocStyle& style, std::uint32_t color,
                              int charset) = 0;
  virtual void WriteRightParagraph(const std::string& text, const LTDocStyle& style,
                                   std::uint32_t color, int charset) = 0;
  // A new page of the document's paper (a turned page ends there).
  virtual void NewPage() = 0;
  // A new page turned a quarter (the paper's width and height swapped: a landscape page on
  // portrait paper), or of the paper as it is; pages stay turned until NewPage. A writer that
  // cannot turn pages starts a new page.
  virtual void NewTurnedPage(bool turned) {
    (void)turned;
    NewPage();
  }
  virtual void WriteTable(const CTDocGrid& grid, int charset) = 0;
  // Makes sure the document's prologue is written.
  virtual void BeginDocument() = 0;
  virtual void WritePictureParagraph(int x, int y, const LTDocPicture& picture, double scale) {
    WritePictureAt(x, y, true, picture, scale);
  }
  virtual void WritePicture(const LTDocPicture& picture, double scale) {
    WritePictureAt(0, 0, true, picture, scale);
  }
  virtual void WritePictureAt(int x, int y, bool endParagraph, const LTDocPicture& picture,
                              double scale) = 0;
  // A paragraph in one of the eight styles, with or without outline numbering.
  virtual void WriteStyledParagraph(TDocStyleNr style, const std::string& text, bool numbered,
                                    int charset) = 0;

  // -- Style fonts.
  LTDocFont GetNormalFont() const { return StyleFont(TDocStyleNr::kNormal); }
  LTDocFont GetSubheadingFont() const { return StyleFont(TDocStyleNr::kSubheading); }
  LTDocFont GetBoldLineFont() const { return StyleFont(TDocStyleNr::kBoldLine); }
  LTDocFont GetTitleFont() const { return StyleFont(TDocStyleNr::kTitle); }
  LTDocFont GetHeading1Font() const { return StyleFont(TDocStyleNr::kHeading1); }
  LTDocFont GetHeading2Font() const { return StyleFont(TDocStyleNr::kHeading2); }
  LTDocFont GetHeading3Font() const { return StyleFont(TDocStyleNr::kHeading3); }
  LTDocFont GetHeading4Font() const { return StyleFont(TDocStyleNr::kHeading4); }
  const LTDocFont& StyleFont(TDocStyleNr style) const { return fonts_[Index(style)]; }

  void WriteHeading1(const std::string& text, int charset, bool numbered) {
    WriteStyledParagraph(TDocStyleNr::kHeading1, text, numbered, charset);
  }
  void WriteHeading2(const std::string& text, int charset, bool numbered) {
    WriteStyledParagraph(TDocStyleNr::kHeading2, text, numbered, charset);
  }
  void WriteSubheading(const std::string& text, int charset) {
    WriteStyledParagraph(TDocStyleNr::kSubheading, text, false, charset);
  }
  void WriteBoldLine(const std::string& text, int charset) {
    WriteStyledParagraph(TDocStyleNr::kBoldLine, text, false, charset);
  }

  // Sizes the grid's columns and rows to its texts in the grid's font (with the character set
  // when it is not 1): each column as wide as its widest text plus a "W" and twice the line width
  // (a right-aligned cell one "1" wider), each row the text height plus twice the line width, a
  // row with a cell of several lines as high as the most lines of its cells need.
  void AutoSizeTable(CTDocGrid& grid, int charset) const;

  static std::size_t Index(TDocStyleNr style) { return static_cast<std::size_t>(style); }

 protected:
  // Copies the font into a style: name, size, style and colour, and the character set unless
  // the font's is 1.
  void SetStyleFont(TDocStyleNr style, const LTDocFont& font);
  LTDocFont& MutableStyleFont(TDocStyleNr style) { return fonts_[Index(style)]; }
  // The character set a call means: the normal style's for 1.
  int EffectiveCharset(int charset) const {
    return charset == kDocDefaultCharset ? fonts_[0].charset : charset;
  }

 private:
  std::string title_;
  const CTDecorationDefinition* decorations_;
  std::array<LTDocFont, kDocStyleCount> fonts_;
  int pixelsPerInch_ = kDocDefaultPixelsPerInch;
  const CTTextMetrics* metrics_ = nullptr;
};

// The canvas font of a document font at a resolution: its em size in pixels is the point size
// converted at that resolution, as the desktop makes a font of a point size.
LTCanvasFont CanvasFontOf(const LTDocFont& font, int pixelsPerInch);
