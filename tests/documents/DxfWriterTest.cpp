/*
 * Checks the text of TsgDXFExport drawings, written directly or through CTDxfCanvas, by reading it
 * back with a small parser of code/value line pairs. It covers the section layout, header
 * variables, tables and handles, the order and values of the entities, nearest colour indices and
 * fills, MTEXT escaping and splitting, dropping zero-length lines and paper-white fills, and
 * saving to a file. Most tests share one sample drawing, rebuilt on each call, and
 * DxfTestValuesAfter picks values out of the groups by object type.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "documents/DxfCanvas.h"
#include "documents/DxfWriter.h"
#include "platform/CodePage.h"

namespace {

using DxfTestGroups = std::vector<std::pair<int, std::string>>;

// An independent reading of the text: group code lines and value lines in pairs.
DxfTestGroups DxfTestRead(const std::string& text) {
  // Each line must end in CRLF; a line without one fails the test and stops reading.
  DxfTestGroups groups;
  std::vector<std::string> lines;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t end = text.find("\r\n", at);
    if (end == std::string::npos) {
      ADD_FAILURE() << "line without CRLF at " << at;
      break;
    }
    lines.push_back(text.substr(at, end - at));
    at = end + 2;
  }
  // Codes and values come in pairs, so an odd line count means a lost line.
  EXPECT_EQ(lines.size() % 2, 0u);
  for (std::size_t i = 0; i + 1 < lines.size(); i += 2) {
    groups.emplace_back(std::stoi(lines[i]), lines[i + 1]);
  }
  return groups;
}

// Every group with code 0 starts a new object. The flag then stays set for that object's groups
// until the next code-0 group, so repeated objects such as table entries each add their values in
// file order.
std::vector<std::string> DxfTestValuesAfter(const DxfTestGroups& groups, int code,
                                            const std::string& type, int valueCode) {
  // The values of valueCode in every object that starts with (code, type).
  std::vector<std::string> values;
  bool inside = false;
  for (const auto& [c, v] : groups) {
    if (c == 0) inside = (c == code && v == type);
    if (inside && c == valueCode) values.push_back(v);
  }
  return values;
}

// The canvas is 110 × 60, so canvas y values are flipped on 60. In the file the entities come out
// in this order: a hatch and outline for the rectangle, the line, two MTEXTs, then the writer's
// own circle, arc, ellipse, spline and point.
TsgDXFExport DxfTestSample() {
  TsgDXFExport dxf;
  CTDxfCanvas canvas(dxf, 110, 60);
  canvas.SetPen({kCanvasBlack, 1, TPenStyle::kNone});
  canvas.MoveTo({0, 0});
  canvas.LineTo({1, 1});  // an invisible extent stroke: nothing
  canvas.SetPen({kCanvasRed, 1, TPenStyle::kDash});
  canvas.SetBrush({CanvasRgb(255, 255, 0), TBrushStyle::kSolid});
  // Right and bottom are exclusive: the outline runs through pixels 10..30 and 10..20.
  canvas.Rectangle(10, 10, 31, 21);
  canvas.SetPen({kCanvasBlack, 1, TPenStyle::kSolid});
  canvas.MoveTo({0, 50});
  canvas.LineTo({100, 50});
  LTCanvasFont font;
  canvas.SetFont(font);
  canvas.TextOut(40, 12, Cp1251FromUtf8("Трубопровод {1}"), 204);
  font.bold = true;
  canvas.SetFont(font);
  canvas.TextOut(40, 30, "Bold", 0);
  dxf.AddCircle({5, 5}, 2, kCanvasBlack, TPenStyle::kDot);
  dxf.AddArc({5, 5}, 3, 0, 90, kCanvasBlack, TPenStyle::kSolid);
  dxf.AddEllipse({20, 5}, {4, 0}, 0.5, 0, 6.283185307, kCanvasBlack, TPenStyle::kDashDotDot);
  dxf.AddSpline({{0, 0}, {1, 2}, {2, 2}, {3, 0}, {4, 1}}, kCanvasBlack, TPenStyle::kSolid);
  dxf.AddPoint({7, 7}, kCanvasBlack);
  return dxf;
}

// Besides the section order and the final EOF, this checks that every code-5 handle is unique and
// lies below $HANDSEED.
TEST(DxfWriter, SectionsTablesAndUniqueHandles) {
  const DxfTestGroups groups = DxfTestRead(DxfTestSample().Text());
  std::vector<std::string> sections;
  for (std::size_t i = 0; i + 1 < groups.size(); ++i) {
    if (groups[i] == std::pair<int, std::string>{0, "SECTION"}) {
      sections.push_back(groups[i + 1].second);
    }
  }
  EXPECT_EQ(sections,
            (std::vector<std::string>{"HEADER", "TABLES", "BLOCKS", "ENTITIES", "OBJECTS"}));
  EXPECT_EQ(groups.back(), (std::pair<int, std::string>{0, "EOF"}));

  std::map<std::string, std::string> header;
  // Header variables are read up to the first ENDSEC. A code-9 group names a variable and the next
  // group holds its value, which for a point is just its x.
  for (std::size_t i = 0; i + 1 < groups.size() && groups[i].second != "ENDSEC"; ++i) {
    if (groups[i].first == 9) header[groups[i].second] = groups[i + 1].second;
  }
  EXPECT_EQ(header["$ACADVER"], "AC1015");
  EXPECT_EQ(header["$MEASUREMENT"], "1");
  EXPECT_EQ(header["$INSUNITS"], "4");  // millimetres
  EXPECT_EQ(header["$LIMMIN"], "0");
  EXPECT_EQ(header["$LIMMAX"], "110");  // the first value, x; the picture's width

  EXPECT_EQ(DxfTestValuesAfter(groups, 0, "LTYPE", 2),
            (std::vector<std::string>{"ByBlock", "ByLayer", "Continuous", "_DASH", "_DOT",
                                      "_DASHDOT", "_DASHDOTDOT"}));
  EXPECT_EQ(DxfTestValuesAfter(groups, 0, "LAYER", 2), (std::vector<std::string>{"0"}));
  EXPECT_EQ(DxfTestValuesAfter(groups, 0, "STYLE", 2),
            (std::vector<std::string>{"STANDARD", "SG_STYLE_1", "SG_STYLE_2"}));

  std::set<unsigned long> handles;
  unsigned long highest = 0;
  for (const auto& [code, value] : groups) {
    // $HANDSEED's own value is also written with code 5, so it is skipped here as it is no
    // object's handle.
    if (code != 5 || value == header["$HANDSEED"]) continue;
    // Handles are hexadecimal.
    const unsigned long handle = std::stoul(value, nullptr, 16);
    EXPECT_TRUE(handles.insert(handle).second) << "handle " << value << " twice";
    highest = std::max(highest, handle);
  }
  EXPECT_GT(std::stoul(header["$HANDSEED"], nullptr, 16), highest);
  // Every entity is owned by the model space's block record.
  const std::vector<std::string> owners = DxfTestValuesAfter(groups, 0, "MTEXT", 330);
  ASSERT_EQ(owners.size(), 2u);
  EXPECT_EQ(owners[0], DxfTestValuesAfter(groups, 0, "LINE", 330).front());
}

TEST(DxfWriter, CanvasFlipsYAndWritesFillsOutlinesAndTexts) {
  const DxfTestGroups groups = DxfTestRead(DxfTestSample().Text());
  std::vector<std::string> types;
  bool entities = false;
  for (std::size_t i = 0; i < groups.size(); ++i) {
    if (groups[i].first == 2 && groups[i].second == "ENTITIES") entities = true;
    if (entities && groups[i].first == 0) types.push_back(groups[i].second);
    if (entities && groups[i].second == "ENDSEC") break;
  }
  EXPECT_EQ(types,
            (std::vector<std::string>{"HATCH", "LWPOLYLINE", "LINE", "MTEXT", "MTEXT", "CIRCLE",
                                      "ARC", "ELLIPSE", "SPLINE", "POINT", "ENDSEC"}));
  // The rectangle's outline through the corner pixels 10..30 × 10..20, y flipped on 60.
  EXPECT_EQ(DxfTestValuesAfter(groups, 0, "LWPOLYLINE", 20),
            (std::vector<std::string>{"50", "50", "40", "40"}));
  EXPECT_EQ(DxfTestValuesAfter(groups, 0, "LWPOLYLINE", 6), (std::vector<std::string>{"_DASH"}));
  EXPECT_EQ(DxfTestValuesAfter(groups, 0, "LWPOLYLINE", 62), (std::vector<std::string>{"1"}));
  EXPECT_EQ(DxfTestValuesAfter(groups, 0, "HATCH", 2), (std::vector<std::string>{"SOLID"}));
  EXPECT_EQ(DxfTestValuesAfter(groups, 0, "HATCH", 62), (std::vector<std::string>{"2"}));
  // The line at canvas y 50 becomes 60 − 50 = 10.
  EXPECT_EQ(DxfTestValuesAfter(groups, 0, "LINE", 20), (std::vector<std::string>{"10"}));
  // Black maps to index 7, the foreground colour.
  EXPECT_EQ(DxfTestValuesAfter(groups, 0, "LINE", 62), (std::vector<std::string>{"7"}));
  // Texts: no inline font code, Cyrillic as \U+ escapes, braces escaped; one style per font,
  // which carries the font and its bold and italic flags.
  const std::vector<std::string> texts = DxfTestValuesAfter(groups, 0, "MTEXT", 1);
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0],
            "\\U+0422\\U+0440\\U+0443\\U+0431\\U+043E\\U+043F"
            "\\U+0440\\U+043E\\U+0432\\U+043E\\U+0434 \\{1\\}");
  EXPECT_EQ(texts[1], "Bold");
  EXPECT_EQ(DxfTestValuesAfter(groups, 0, "MTEXT", 7),
            (std::vector<std::string>{"SG_STYLE_1", "SG_STYLE_2"}));
  EXPECT_EQ(DxfTestValuesAfter(groups, 0, "STYLE", 1000),
            (std::vector<std::string>{"DejaVu Sans", "DejaVu Sans"}));
  // The bold style's value is the regular one plus 0x2000000.
  EXPECT_EQ(DxfTestValuesAfter(groups, 0, "STYLE", 1071),
            (std::vector<std::string>{"34", std::to_string(0x2000000 + 34)}));
  // Top left at the capitals' top: 12 + 9 × (1901 − 1493) ÷ 2048 = 13.79 → y 60 − 13.79; the
  // height is the capitals' 9 × 1493 ÷ 2048.
  EXPECT_EQ(DxfTestValuesAfter(groups, 0, "MTEXT", 20).front(), "46.207031");
  EXPECT_EQ(DxfTestValuesAfter(groups, 0, "MTEXT", 40).front(), "6.561035");
}

// AciColorIndex keeps 255 for pure white only, while AciNearestIndex sends white to 7 like other
// near-white and near-black colours.
TEST(DxfWriter, NearestColourIndex) {
  struct Case {
    TCanvasColor color;
    int index;
  };
  const Case cases[] = {
      {kCanvasWhite, 255},            // white stays white on any background
      {CanvasRgb(250, 250, 250), 7},  // near white: the foreground colour
      {kCanvasBlack, 7},              // black: the foreground colour
      {CanvasRgb(10, 10, 10), 7},     // near black
      {kCanvasRed, 1},
      {CanvasRgb(0, 0, 255), 5},
      {CanvasRgb(255, 255, 0), 2},
      {CanvasRgb(128, 128, 128), 8},
      {CanvasRgb(192, 192, 192), 9},
      {CanvasRgb(165, 0, 0), 12},
      {CanvasRgb(255, 127, 127), 11},
      {CanvasRgb(51, 51, 51), 250},
      {CanvasRgb(255, 63, 0), 20},
      {CanvasRgb(0x7F, 0x3F, 0x3F), 15},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AciColorIndex(c.color), c.index) << std::hex << c.color;
  }
  EXPECT_EQ(AciNearestIndex(kCanvasWhite), 7);
  EXPECT_EQ(AciPaletteColor(21), CanvasRgb(255, 159, 127));
  EXPECT_EQ(AciPaletteColor(249), CanvasRgb(38, 19, 23));

  // The device fill for the files: near white (nearest index 7) becomes pure white; black and
  // other colours are kept.
  EXPECT_EQ(DxfExportFillColor(CanvasRgb(255, 255, 225)), kCanvasWhite);
  EXPECT_EQ(DxfExportFillColor(CanvasRgb(240, 240, 240)), kCanvasWhite);
  EXPECT_EQ(DxfExportFillColor(kCanvasBlack), kCanvasBlack);
  EXPECT_EQ(DxfExportFillColor(CanvasRgb(200, 200, 200)), CanvasRgb(200, 200, 200));
  EXPECT_EQ(DxfExportFillColor(CanvasRgb(255, 255, 128)), CanvasRgb(255, 255, 128));
}

TEST(DxfWriter, MTextEscapesAndLongTextsInPieces) {
  // Backslashes are doubled, a caret is followed by a space, a newline becomes \P and a carriage
  // return is dropped.
  EXPECT_EQ(DxfMTextEscape("a\\b^c\nd\re", 0), "a\\\\b^ c\\Pde");
  EXPECT_EQ(DxfMTextEscape("\xB9", 204), "\\U+2116");  // №
  TsgDXFExport dxf;
  LTCanvasFont font;
  // 120 × 7 = 840 escaped characters, more than one group holds. They are split into code-3 pieces
  // of at most 250 characters, with the rest in the code-1 group, so joining the pieces in that
  // order rebuilds the text.
  dxf.AddText({0, 0}, 5, std::string(120, '\xC0'), 204, font);  // 120 × "\U+0410"
  const DxfTestGroups groups = DxfTestRead(dxf.Text());
  const std::vector<std::string> pieces = DxfTestValuesAfter(groups, 0, "MTEXT", 3);
  ASSERT_FALSE(pieces.empty());
  std::string joined;
  for (const std::string& piece : pieces) {
    EXPECT_LE(piece.size(), 250u);
    joined += piece;
  }
  joined += DxfTestValuesAfter(groups, 0, "MTEXT", 1).at(0);
  std::string expected;
  for (int i = 0; i < 120; ++i) expected += "\\U+0410";
  EXPECT_EQ(joined, expected);
}

// A line that starts and ends at the same point in the file draws nothing and is left out,
// also when its ends differ by less than the file's six decimals; the canvas's strokes too.
TEST(DxfWriter, ZeroLengthLinesAreLeftOut) {
  TsgDXFExport dxf;
  dxf.AddLine({3, 4}, {3, 4}, kCanvasBlack, TPenStyle::kSolid);
  // The ends differ only below six decimals, so in the file they are the same point.
  dxf.AddLine({3, 4}, {3.0000001, 4}, kCanvasBlack, TPenStyle::kSolid);
  CTDxfCanvas canvas(dxf, 50, 50);
  canvas.SetPen({kCanvasBlack, 1, TPenStyle::kSolid});
  canvas.MoveTo({10, 10});
  canvas.LineTo({10, 10});
  EXPECT_EQ(dxf.EntityCount(), 0u);
  // Drawn from (10, 10), where the pen was left, so the ends flip on 50 to y 40 and 39.
  canvas.LineTo({10, 11});  // from where the pen stands
  // A difference in the fifth decimal survives rounding, so this line is kept.
  dxf.AddLine({3, 4}, {3.00001, 4}, kCanvasBlack, TPenStyle::kSolid);
  EXPECT_EQ(dxf.EntityCount(), 2u);
  const DxfTestGroups groups = DxfTestRead(dxf.Text());
  EXPECT_EQ(DxfTestValuesAfter(groups, 0, "LINE", 20), (std::vector<std::string>{"40", "4"}));
  EXPECT_EQ(DxfTestValuesAfter(groups, 0, "LINE", 21), (std::vector<std::string>{"39", "4"}));
}

// A box filled with the paper's white is only outlined: a white hatch prints as a black block in
// readers that turn white into the foreground colour.
TEST(DxfWriter, CanvasLeavesOutFillsInThePapersWhite) {
  // One entity is the outline alone; two are a hatch plus an outline. Pure white, and near white
  // that passed through DxfExportFillColor, lose the hatch. Raw near white keeps it.
  const struct {
    TCanvasColor fill;
    std::size_t entities;
  } cases[] = {{kCanvasWhite, 1},
               {DxfExportFillColor(CanvasRgb(250, 250, 250)), 1},
               {CanvasRgb(250, 250, 250), 2},
               {CanvasRgb(240, 240, 200), 2}};
  for (const auto& c : cases) {
    TsgDXFExport dxf;
    CTDxfCanvas canvas(dxf, 50, 50);
    canvas.SetPen({kCanvasBlack, 1, TPenStyle::kSolid});
    canvas.SetBrush({c.fill, TBrushStyle::kSolid});
    canvas.Rectangle(5, 5, 20, 20);
    EXPECT_EQ(dxf.EntityCount(), c.entities) << std::hex << c.fill;
  }
}

TEST(DxfWriter, SaveReportsAFolderThatIsNotThere) {
  TsgDXFExport dxf;
  // A path in a folder that does not exist makes the save fail and leaves error text.
  EXPECT_FALSE(dxf.SaveToFile("/nonexistent-folder-qrn/x.dxf"));
  EXPECT_FALSE(dxf.ErrorText().empty());
  const std::filesystem::path path =
      std::filesystem::temp_directory_path() / "qrn_dxf_writer_test.dxf";
  ASSERT_TRUE(DxfTestSample().SaveToFile(path.string()));
  // Opened in binary mode so the CRLF line ends are compared as written. Since two separate
  // samples are compared, this also shows the writer gives the same text each time.
  std::ifstream in(path, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text, DxfTestSample().Text());
  std::filesystem::remove(path);
}

}  // namespace
