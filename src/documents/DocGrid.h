#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The table model of the documents: a grid of text cells, each with a flags word that may give
// the cell its own character set, several lines, a style and an alignment. The report's tables
// and the CSV export's tables are both built in it; a document writer sizes and writes it.

// Bits of a cell's flags word.
inline constexpr std::uint32_t kCellCharsetMask = 0x000000FF;  // the cell's character set
inline constexpr std::uint32_t kCellOwnCharset = 0x00010000;   // bits 0-7 hold its character set
inline constexpr std::uint32_t kCellMultiLine = 0x00020000;    // lines separated by CR LF
inline constexpr std::uint32_t kCellOwnStyle = 0x00100000;     // bits 21-23 hold its style
inline constexpr std::uint32_t kCellBold = 0x00200000;
inline constexpr std::uint32_t kCellItalic = 0x00400000;
inline constexpr std::uint32_t kCellUnderline = 0x00800000;
inline constexpr std::uint32_t kCellOwnAlignment = 0x01000000;  // bits 25-27 hold its alignment
inline constexpr std::uint32_t kCellLeft = 0x02000000;
inline constexpr std::uint32_t kCellCentre = 0x04000000;
inline constexpr std::uint32_t kCellRight = 0x08000000;

// The presets the report uses: a header caption (own character set in the low byte, bold,
// centred), a right-aligned value and an italic label.
inline constexpr std::uint32_t HeaderCellFlags(int charset) {
  return kCellOwnCharset | (static_cast<std::uint32_t>(charset) & kCellCharsetMask) |
         kCellOwnStyle | kCellBold | kCellOwnAlignment | kCellCentre;
}
inline constexpr std::uint32_t kCellRightValue = kCellOwnAlignment | kCellRight;
inline constexpr std::uint32_t kCellItalicLabel = kCellOwnStyle | kCellItalic;

// One style of a cell or a font. Only one of bold, italic and underline comes out of a flags
// word: bold is tested before italic before underline.
struct LTDocStyle {
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strikeOut = false;
  friend bool operator==(const LTDocStyle&, const LTDocStyle&) = default;
};

// The style a flags word gives (bits 21-23, bold first), whether or not bit 20 is set.
inline LTDocStyle StyleFromCellFlags(std::uint32_t flags) {
  LTDocStyle style;
  if (flags & kCellBold) {
    style.bold = true;
  } else if (flags & kCellItalic) {
    style.italic = true;
  } else if (flags & kCellUnderline) {
    style.underline = true;
  }
  return style;
}

// A font of the documents: name, size in points, style, colour (0x00BBGGRR) and character set.
// Character set 1 stands for "the default": the normal style's character set, which is the
// program's code page unless set otherwise; a font starts with it, so that a table's texts are
// written in the program's code page. Character set 0 writes the bytes as they are.
struct LTDocFont {
  std::string name = "Arial";
  int size = 10;
  LTDocStyle style;
  std::uint32_t color = 0;
  int charset = 1;
  friend bool operator==(const LTDocFont&, const LTDocFont&) = default;
};

struct LTDocCell {
  std::string text;  // the program's 8-bit text
  std::uint32_t flags = 0;
};

// R rows × C columns of cells. The first fixedRows rows are header rows (repeated on each page),
// the first fixedCols columns are shaded. Column widths and row heights are in pixels of the
// screen the document is measured for.
class CTDocGrid {
 public:
  CTDocGrid() = default;
  CTDocGrid(int rows, int cols) { Resize(rows, cols); }

  // Keeps the cells that still fit; new cells are empty, new widths 64 and heights 18.
  void Resize(int rows, int cols) {
    rows = rows < 0 ? 0 : rows;
    cols = cols < 0 ? 0 : cols;
    std::vector<LTDocCell> cells(static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols));
    for (int r = 0; r < rows && r < rows_; ++r) {
      for (int c = 0; c < cols && c < cols_; ++c) {
        cells[Index(r, c, cols)] = std::move(cells_[Index(r, c, cols_)]);
      }
    }
    cells_ = std::move(cells);
    rows_ = rows;
    cols_ = cols;
    colWidths.resize(static_cast<std::size_t>(cols_), 64);
    rowHeights.resize(static_cast<std::size_t>(rows_), 18);
  }

  int Rows() const { return rows_; }
  int Cols() const { return cols_; }

  // The cell at row r, column c; both must be inside the grid.
  LTDocCell& Cell(int r, int c) { return cells_[Index(r, c, cols_)]; }
  const LTDocCell& Cell(int r, int c) const { return cells_[Index(r, c, cols_)]; }
  void Set(int r, int c, std::string text, std::uint32_t flags = 0) {
    LTDocCell& cell = Cell(r, c);
    cell.text = std::move(text);
    cell.flags = flags;
  }

  int fixedRows = 0;
  int fixedCols = 0;
  LTDocFont font;
  int lineWidth = 1;
  std::vector<int> colWidths;
  std::vector<int> rowHeights;
  bool horizontalLines = true;
  bool verticalLines = true;
  bool outerBorder = true;
  // The header rows are shaded (their colour differs from the body's).
  bool headerShaded = true;

 private:
  static std::size_t Index(int r, int c, int cols) {
    return static_cast<std::size_t>(r) * static_cast<std::size_t>(cols) +
           static_cast<std::size_t>(c);
  }

  int rows_ = 0;
  int cols_ = 0;
  std::vector<LTDocCell> cells_;
};

// A borderless grid: no lines, no outer border, nothing shaded (the identity table, the
// abbreviation tables, the junction-box legends).
inline void MakeBorderless(CTDocGrid& grid) {
  grid.horizontalLines = false;
  grid.verticalLines = false;
  grid.outerBorder = false;
  grid.headerShaded = false;
  grid.fixedRows = 0;
  grid.fixedCols = 0;
}
