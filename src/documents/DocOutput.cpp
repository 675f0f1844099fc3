/*
 * Implements the shared part of the document writer: the starting style fonts, updates to them,
 * and sizing a table's columns and rows in pixels. AutoSizeTable turns each cell's font into a
 * canvas font with CanvasFontOf at the writer's resolution. It measures each cell with the metrics
 * that were set, or with a shared built-in set. It then writes the widths and heights back into
 * the grid. It reads the resolution and metrics at call time, so SetPixelsPerInch and
 * SetTextMetrics take effect only for later calls.
 */
#include "documents/DocOutput.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "documents/BuiltinTextMetrics.h"

namespace {

// The initial style fonts: all Arial in the default character set and the window-text colour.
LTDocFont InitialStyleFont(int size, bool bold, bool italic) {
  LTDocFont font;
  font.name = "Arial";
  font.size = size;
  font.style.bold = bold;
  font.style.italic = italic;
  font.color = kDocWindowTextColor;
  font.charset = kDocDefaultCharset;
  return font;
}

// Built once on first use and shared by every writer that has no metrics of its own.
const CTBuiltinTextMetrics& DocBuiltinMetrics() {
  static const CTBuiltinTextMetrics metrics;
  return metrics;
}

// The lines of a multi-line cell, separated by CR LF.
std::vector<std::string> CellLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  // Text ending in CR LF yields a trailing empty line, and empty text yields one empty line, so
  // the result is never empty.
  for (;;) {
    const std::size_t end = text.find("\r\n", start);
    if (end == std::string::npos) {
      lines.push_back(text.substr(start));
      return lines;
    }
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
}

}  // namespace

LTCanvasFont CanvasFontOf(const LTDocFont& font, int pixelsPerInch) {
  LTCanvasFont canvasFont;
  canvasFont.name = font.name;
  // A negative height is the character height without internal leading. For example, 10 pt at 96
  // pixels per inch is 10 × 96 / 72 = 13.33, which rounds to 13 and gives -13.
  canvasFont.height = -static_cast<int>(std::lround(font.size * pixelsPerInch / 72.0));
  canvasFont.bold = font.style.bold;
  canvasFont.italic = font.style.italic;
  canvasFont.underline = font.style.underline;
  canvasFont.charset = font.charset;
  return canvasFont;
}

// The fonts follow TDocStyleNr order, so each fonts_ index matches Index(style).
CTDocOutput::CTDocOutput(const CTDecorationDefinition* decorations, std::string title)
    : title_(std::move(title)),
      decorations_(decorations),
      fonts_{InitialStyleFont(10, false, false), InitialStyleFont(20, true, false),
             InitialStyleFont(18, true, false),  InitialStyleFont(16, true, true),
             InitialStyleFont(14, true, false),  InitialStyleFont(12, true, true),
             InitialStyleFont(12, true, false),  InitialStyleFont(10, true, false)} {}

void CTDocOutput::SetPixelsPerInch(int pixelsPerInch) {
  pixelsPerInch_ = pixelsPerInch > 0 ? pixelsPerInch : kDocDefaultPixelsPerInch;
}

void CTDocOutput::SetTextMetrics(const CTTextMetrics* metrics) {
  metrics_ = metrics;
}

void CTDocOutput::SetStyleFont(TDocStyleNr style, const LTDocFont& font) {
  LTDocFont& target = fonts_[Index(style)];
  target.name = font.name;
  target.size = font.size;
  target.style = font.style;
  target.color = font.color;
  // Character set 1 means the normal style's set, so it is not stored and the style keeps its
  // current character set.
  if (font.charset != kDocDefaultCharset) target.charset = font.charset;
}

void CTDocOutput::WritePlainText(const std::string& text, int charset) {
  WriteText(text, LTDocStyle{}, 0, kDocWindowTextColor, charset);
}

void CTDocOutput::AutoSizeTable(CTDocGrid& grid, int charset) const {
  const CTTextMetrics& metrics = metrics_ ? *metrics_ : DocBuiltinMetrics();
  LTDocFont font = grid.font;
  if (charset != kDocDefaultCharset) font.charset = charset;

  const LTCanvasFont base = CanvasFontOf(font, pixelsPerInch_);
  const int w1 = metrics.TextWidth(base, "1");
  const int padding = metrics.TextWidth(base, "W") + 2 * grid.lineWidth;
  const int h = metrics.TextHeight(base, "A");
  const int defaultRowHeight = h + 2 * grid.lineWidth;
  // Heights are reset on every call, so a taller row from an earlier sizing does not carry over.
  grid.rowHeights.assign(static_cast<std::size_t>(grid.Rows()), defaultRowHeight);
  grid.colWidths.resize(static_cast<std::size_t>(grid.Cols()));

  for (int c = 0; c < grid.Cols(); ++c) {
    int widest = 0;
    for (int r = 0; r < grid.Rows(); ++r) {
      const LTDocCell& cell = grid.Cell(r, c);
      LTDocFont cellFont = font;
      // With kCellOwnCharset, the low byte of the flags holds the cell's character set.
      if (cell.flags & kCellOwnCharset) cellFont.charset = static_cast<int>(cell.flags & 0xFF);
      if (cell.flags & kCellOwnStyle) cellFont.style = StyleFromCellFlags(cell.flags);
      const LTCanvasFont canvasFont = CanvasFontOf(cellFont, pixelsPerInch_);
      int width = 0;
      if (cell.flags & kCellMultiLine) {
        const std::vector<std::string> lines = CellLines(cell.text);
        for (const std::string& line : lines) {
          width = std::max(width, metrics.TextWidth(canvasFont, line));
        }
        // A row is as high as its tallest cell needs.
        int& rowHeight = grid.rowHeights[static_cast<std::size_t>(r)];
        // Each extra line adds one text height. With h 13 and line width 1, the default is 15, and
        // a three-line cell needs 15 + 2 × 13 = 41.
        rowHeight =
            std::max(rowHeight, defaultRowHeight + h * (static_cast<int>(lines.size()) - 1));
      } else {
        width = metrics.TextWidth(canvasFont, cell.text);
      }
      if ((cell.flags & kCellOwnAlignment) && (cell.flags & kCellRight)) width += w1;
      widest = std::max(widest, width);
    }
    grid.colWidths[static_cast<std::size_t>(c)] = widest + padding;
  }
}
