#include <gtest/gtest.h>

#include <cctype>
#include <climits>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "documents/DocGrid.h"
#include "documents/EmfCanvas.h"
#include "documents/PageDecorations.h"
#include "documents/RtfOutput.h"
#include "i18n/BuiltinMessages.h"
#include "i18n/MessageCatalog.h"
#include "platform/MemoryStream.h"
#include "support/TestSupport.h"

namespace {

using testsupport::Ansi;

// The report's page: A4 with margins 1.5 / 1.5 / 2.8 / 1.5 cm.
std::unique_ptr<CTRTFOutput> RtfA4(CTStream& stream, const CTDecorationDefinition* decorations) {
  return std::make_unique<CTRTFOutput>(stream, 21.0, 29.7, 1.5, 1.5, 2.8, 1.5, decorations,
                                       "Report");
}

std::size_t RtfCount(const std::string& text, const std::string& word) {
  std::size_t count = 0;
  for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
    ++count;
  }
  return count;
}

// The text between the start of the first occurrence of `from` and the end of `to` after it.
std::string RtfBetween(const std::string& text, const std::string& from, const std::string& to) {
  const std::size_t begin = text.find(from);
  if (begin == std::string::npos) return {};
  const std::size_t end = text.find(to, begin + from.size());
  if (end == std::string::npos) return {};
  return text.substr(begin, end + to.size() - begin);
}

// What follows the prologue: the body of the document.
std::string RtfBody(const std::string& text) {
  const std::string last =
      "\\pnseclvl9\\pnlcrm\\pnstart1\\pnindent720\\pnhang{\\pntxtb (}{\\pntxta )}}\r\n";
  const std::size_t at = text.find(last);
  return at == std::string::npos ? std::string() : text.substr(at + last.size());
}

class CTRtfFailingStream : public CTStream {
 public:
  std::size_t Read(void*, std::size_t) override { return 0; }
  std::size_t Write(const void*, std::size_t) override { return 0; }
  std::int64_t Seek(std::int64_t, Origin) override { return -1; }
};

TEST(RtfOutput, DocumentWithoutOutputIsCompleteAndPrologueIsWrittenOnce) {
  CTMemoryStream empty;
  { auto rtf = RtfA4(empty, nullptr); }
  const std::string text = empty.Text();
  EXPECT_EQ(
      text.rfind("{\\rtf1\\ansi\\ansicpg1252\\uc1\r\n\\deff0\\deflang1033\\deflangfe1033\r\n", 0),
      0u);
  EXPECT_EQ(RtfBody(text), "}\r\n");
  EXPECT_NE(
      text.find("\\widowctrl\\ftnbj\\aenddoc\\formshade\\viewkind1\\viewscale100\\pgbrdrhead"
                "\\pgbrdrfoot\\paperw11906\\paperh16838\\margl850\\margr850\\margt1587"
                "\\margb850\\deftab283 \\fet0\\sectd\r\n\\linex0\\endnhere\\sectdefaultcl\r\n"),
      std::string::npos);
  EXPECT_EQ(text.find("\\lndscpsxn"), std::string::npos);

  CTMemoryStream used;
  auto rtf = RtfA4(used, nullptr);
  rtf->WritePlainText("x", 0);
  rtf->EndParagraph();
  rtf->WritePlainText("y", 0);
  rtf->Close();
  rtf->Close();
  EXPECT_EQ(RtfCount(used.Text(), "{\\rtf1"), 1u);
  EXPECT_EQ(RtfCount(used.Text(), "{\\fonttbl"), 1u);
  EXPECT_EQ(RtfBody(used.Text()),
            "\\cf0\\f0\\fs20\\cgrid x\r\n\\par\r\n\\cf0\\f0\\fs20\\cgrid y}\r\n");
}

TEST(RtfOutput, PageSetUp) {
  CTMemoryStream landscape;
  CTRTFOutput(landscape, 29.7, 21.0, 0, 0, 0, 0, nullptr, "").Close();
  EXPECT_NE(landscape.Text().find("\\pgbrdrfoot\\paperw16838\\paperh11906\\deftab283 \\fet0\\sectd"
                                  "\r\n\\lndscpsxn\r\n\\linex0"),
            std::string::npos);
  EXPECT_EQ(CTRTFOutput::TwipsFromCm(2.8), 1587);
  EXPECT_EQ(CTRTFOutput::TwipsFromCm(1.5), 850);
}

TEST(RtfOutput, EscapesTextForItsCharacterSet) {
  struct Case {
    std::string text;
    int charset;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"a{b}\\c", 0, "a\\{b\\}\\\\c"},
      {"x\r\ny", 0, "x\\par\r\ny"},
      {"\xE1", 0, "\xE1"},  // bytes as they are
      {Ansi("б"), 204, "\\u1073\\'3f"},
      {Ansi("Щит {1}\\"), 204, "\\u1065\\'3f\\u1080\\'3f\\u1090\\'3f \\{1\\}\\\\"},
      {"\xE9\x9A", 238, "\xE9\\u353\\'3f"},  // CP1250: é below 256 stays a byte, š is escaped
      {"\xE9", 0, "\xE9"},
      {"line\nnext", 204, "line\\par\r\nnext"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CTRTFOutput::EscapeText(c.text, c.charset), c.expected) << c.text << " " << c.charset;
  }
}

TEST(RtfOutput, CharacterSetOneMeansTheNormalStyles) {
  CTMemoryStream stream;
  auto rtf = RtfA4(stream, nullptr);
  LTDocFont normal = rtf->GetNormalFont();
  normal.charset = 0;
  rtf->SetNormalFont(normal);
  rtf->WritePlainText(Ansi("б"), kDocDefaultCharset);
  // A font in the default character set leaves the style's character set as it is.
  normal.charset = kDocDefaultCharset;
  rtf->SetNormalFont(normal);
  EXPECT_EQ(rtf->GetNormalFont().charset, 0);
  rtf->WritePlainText(Ansi("б"), 204);
  rtf->Close();
  EXPECT_EQ(RtfBody(stream.Text()),
            "\\cf0\\f0\\fs20\\cgrid \xE1\\cf0\\f0\\fs20\\cgrid \\u1073\\'3f}\r\n");
}

TEST(RtfOutput, TextRunsAndParagraphs) {
  CTMemoryStream stream;
  auto rtf = RtfA4(stream, nullptr);
  LTDocStyle all;
  all.bold = all.italic = all.underline = all.strikeOut = true;
  rtf->WriteText("t", all, 2, CanvasRgb(255, 0, 0), 0);
  rtf->WriteCentredParagraph("c", {}, CanvasRgb(128, 128, 128), 0);
  rtf->WriteRightParagraph("r", {}, CanvasRgb(1, 2, 3), 0);
  rtf->WriteParagraph("p", {}, kDocWindowTextColor, 0);
  rtf->NewPage();
  rtf->Close();
  EXPECT_EQ(RtfBody(stream.Text()),
            "\\b\\i\\ul\\strike\\cf6\\f0\\fs20\\cgrid \\tab \\tab t\\b0 \\i0 \\ul0 \\strike0 "
            "\\qc \\cf15\\f0\\fs20\\cgrid c\\par \\ql\r\n"
            "\\qr \\cf0\\f0\\fs20\\cgrid r\\par \\ql\r\n"
            "\\cf0\\f0\\fs20\\cgrid p\\par\r\n"
            "\r\n\\page\r\n"
            "}\r\n");
}

// A page break right after a table gets a paragraph of its own to stand in (a reader would let
// it go with the table's last row); after anything else it follows directly.
TEST(RtfOutput, PageBreakAfterATableStandsInAParagraph) {
  CTMemoryStream stream;
  auto rtf = RtfA4(stream, nullptr);
  rtf->WriteTable(CTDocGrid(1, 1), 0);
  rtf->NewPage();
  rtf->NewPage();
  rtf->WriteTable(CTDocGrid(0, 1), 0);  // no rows: nothing written
  rtf->NewPage();
  rtf->Close();
  const std::string body = RtfBody(stream.Text());
  EXPECT_NE(body.find("\\row \\pard\r\n\r\n\\par\r\n\\page\r\n\r\n\\page\r\n\r\n\\page\r\n}"),
            std::string::npos)
      << body;
}

TEST(RtfOutput, StyledParagraphs) {
  CTMemoryStream stream;
  auto rtf = RtfA4(stream, nullptr);
  rtf->WritePlainText("open", 0);
  rtf->WriteHeading1("H", 0, true);
  rtf->WriteBoldLine("B", 0);
  rtf->WriteHeading2("S", 0, true);
  rtf->Close();
  EXPECT_EQ(
      RtfBody(stream.Text()),
      "\\cf0\\f0\\fs20\\cgrid open"
      "\\par\r\n"
      "{\\listtext\\pard\\plain\\s2\r\n\\b\\cf0\\f2\\fs36\\cgrid "
      "\\hich\\af1\\dbch\\af0\\loch\\f1 X.\\tab\r\n}\r\n"
      "\\pard\\plain\r\n{\r\n"
      "\\s2\\sb240\\sa60\\keepn\\nowidctlpar\\widctlpar\\tx567\\ls1\\outlinelevel0"
      "\\adjustright \\b\\cf0\\f2\\fs36\\cgrid H\\par\r\n}\r\n"
      "\\pard\\plain\r\n{\r\n"
      "\\s7\\sb240\\sa60\\keepn\\nowidctlpar\\widctlpar\\adjustright \\b\\cf0\\f7\\fs20\\cgrid "
      "B\\par\r\n}\r\n"
      "{\\listtext\\pard\\plain\\s3\r\n\\b\\i\\cf0\\f3\\fs32\\cgrid "
      "\\hich\\af1\\dbch\\af0\\loch\\f1 X.\\tab\r\n}\r\n"
      "\\pard\\plain\r\n{\r\n"
      "\\s3\\sb240\\sa60\\keepn\\nowidctlpar\\widctlpar\\tx567\\ls1\\ilvl1\\outlinelevel1"
      "\\adjustright \\b\\i\\cf0\\f3\\fs32\\cgrid S\\par\r\n}\r\n"
      "}\r\n");
}

TEST(RtfOutput, PictureScaleAndHexLines) {
  struct Case {
    double scale;
    int ppi;
    long percent;
  };
  const std::vector<Case> cases = {
      {1.0, 120, 100},  {0.4, 120, 40},
      {1.0, 96, 80},    {0.125, 120, 12},  // 12.5: halves go to the even neighbour
      {0.375, 120, 38},                    // 37.5
      {0.475, 96, 38},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CTRTFOutput::PictureScalePercent(c.scale, c.ppi), c.percent)
        << c.scale << " at " << c.ppi;
  }

  CTEmfCanvas canvas(20, 10);
  canvas.Rectangle(0, 0, 20, 10);
  const LTDocPicture picture = LTDocPicture::Metafile(canvas);
  CTMemoryStream stream;
  auto rtf = RtfA4(stream, nullptr);
  rtf->SetPixelsPerInch(120);
  rtf->WritePicture(picture, 1.0);
  rtf->WritePictureAt(5, 5, false, picture, 0.4);
  rtf->WritePicture(LTDocPicture::Metafile({1, 2, 3}, 0, 10), 1.0);  // no width: nothing
  rtf->Close();
  const std::string body = RtfBody(stream.Text());
  const std::string first = RtfBetween(body, "{\\*\\shppict", "}}\r\n\\par\r\n");
  ASSERT_FALSE(first.empty());
  // The scale, then the size on paper: 20 × 10 pixels at 96 pixels per inch are 300 × 150 twips.
  int frameWidth = 0;
  int frameHeight = 0;
  ASSERT_TRUE(MetafileFrameSize(canvas.Bytes(), frameWidth, frameHeight));
  EXPECT_NEAR(frameWidth, 529, 1);
  EXPECT_NEAR(frameHeight, 265, 1);
  EXPECT_EQ(first.rfind("{\\*\\shppict {\\pict \\emfblip\\picscalex100\\picscaley100\\picw" +
                            std::to_string(frameWidth) + "\\pich" + std::to_string(frameHeight) +
                            "\\picwgoal300\\pichgoal150\r\n",
                        0),
            0u)
      << first.substr(0, 100);
  std::string hex;
  std::size_t lines = 0;
  for (std::size_t at = first.find("\r\n") + 2; at < first.size();) {
    const std::size_t end = first.find("\r\n", at);
    const std::string line = first.substr(at, end - at);
    at = end + 2;
    if (line.rfind("}}", line.size() < 2 ? 0 : line.size() - 2) != std::string::npos) {
      hex += line.substr(0, line.size() - 2);
      break;
    }
    EXPECT_EQ(line.size(), 128u);
    hex += line;
    ++lines;
  }
  const std::vector<std::uint8_t> bytes = canvas.Bytes();
  EXPECT_EQ(lines, bytes.size() / 64);
  ASSERT_EQ(hex.size(), 2 * bytes.size());
  EXPECT_EQ(hex.substr(0, 16), "010000006C000000");  // the header record, upper-case digits
  EXPECT_EQ(hex.find_first_of("abcdef"), std::string::npos);
  EXPECT_NE(body.find("\\picscalex40\\picscaley40\\picw"), std::string::npos);
  EXPECT_EQ(RtfCount(body, "\\shppict"), 2u);
  EXPECT_EQ(RtfCount(body, "}}\r\n\\par\r\n"), 1u);
}

TEST(RtfOutput, BitmapIsWrittenAsAVectorPicture) {
  LTCanvasImage image;
  image.width = 3;
  image.height = 2;
  image.pixels.assign(6, 0xFF0000FF);
  CTMemoryStream stream;
  auto rtf = RtfA4(stream, nullptr);
  rtf->WritePicture(LTDocPicture::Bitmap(image), 1.0);
  rtf->Close();
  CTEmfCanvas canvas(3, 2);
  canvas.DrawImage(0, 0, 3, 2, image);
  std::string hex;
  for (const std::uint8_t b : canvas.Bytes()) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    hex += kDigits[b >> 4];
    hex += kDigits[b & 15];
  }
  std::string written = RtfBetween(RtfBody(stream.Text()), "\\pichgoal", "}}");
  std::string digits;
  for (const char c : written.substr(written.find("\r\n"))) {
    if (std::isxdigit(static_cast<unsigned char>(c))) digits += c;
  }
  EXPECT_EQ(digits, hex);
}

TEST(RtfOutput, TableBordersFollowLinesAndOuterBorder) {
  // Per row: top, bottom, left and right border words. The grid has a header row and an empty
  // cell in the last row's first column.
  struct Case {
    bool horizontal, vertical, outer;
    int counts[3][4];
  };
  const std::vector<Case> cases = {
      {true, true, true, {{2, 2, 2, 1}, {0, 1, 2, 1}, {0, 2, 2, 1}}},
      {false, false, true, {{2, 0, 1, 1}, {0, 0, 1, 1}, {0, 2, 1, 1}}},
      {true, false, false, {{2, 2, 0, 0}, {0, 1, 0, 0}, {0, 0, 0, 0}}},
      {false, true, false, {{0, 0, 2, 1}, {0, 0, 2, 1}, {0, 0, 2, 1}}},
      {false, false, false, {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}},
  };
  const char* words[4] = {"\\clbrdrt", "\\clbrdrb", "\\clbrdrl", "\\clbrdrr"};
  for (const Case& c : cases) {
    CTDocGrid grid(3, 2);
    grid.fixedRows = 1;
    grid.horizontalLines = c.horizontal;
    grid.verticalLines = c.vertical;
    grid.outerBorder = c.outer;
    grid.headerShaded = false;
    grid.Set(0, 0, "A");
    grid.Set(0, 1, "B");
    grid.Set(1, 0, "1");
    grid.Set(1, 1, "2");
    grid.Set(2, 1, "3");
    CTMemoryStream stream;
    auto rtf = RtfA4(stream, nullptr);
    rtf->WriteTable(grid, 0);
    rtf->Close();
    const std::string body = RtfBody(stream.Text());
    std::size_t at = 0;
    for (int r = 0; r < 3; ++r) {
      const std::size_t end = body.find("\\row \\pard", at);
      ASSERT_NE(end, std::string::npos);
      const std::string row = body.substr(at, end - at);
      at = end + 1;
      for (int w = 0; w < 4; ++w) {
        EXPECT_EQ(RtfCount(row, words[w]), static_cast<std::size_t>(c.counts[r][w]))
            << "h" << c.horizontal << " v" << c.vertical << " o" << c.outer << " row " << r << " "
            << words[w];
      }
    }
    if (!c.horizontal && !c.vertical && !c.outer) {
      EXPECT_EQ(body.find("\\clbrdr"), std::string::npos);
      EXPECT_EQ(body.find("\\brdr"), std::string::npos);
    }
  }
}

TEST(RtfOutput, TableRowsAndCells) {
  CTDocGrid grid(2, 2);
  grid.fixedRows = 1;
  grid.fixedCols = 0;
  grid.colWidths = {96, 48};
  grid.rowHeights = {20, 30};
  grid.Set(0, 0, "H", HeaderCellFlags(204));
  grid.Set(0, 1, Ansi("б"));
  grid.Set(1, 0, "i", 0x500000);  // style bits italic and underline: italic only
  grid.Set(1, 1, "9", kCellRightValue);
  grid.font.size = 9;
  grid.font.charset = 0;
  CTMemoryStream stream;
  auto rtf = RtfA4(stream, nullptr);
  rtf->WriteText("run", {}, 0, kDocWindowTextColor, 0);
  rtf->WriteTable(grid, 204);
  rtf->WritePlainText("after", 0);
  rtf->Close();
  EXPECT_EQ(RtfBody(stream.Text()),
            "\\cf0\\f0\\fs20\\cgrid run\r\n\\par\r\n"
            // Row 0: 20 px = 300 twips less 50; shaded header row.
            "\\trowd \\trgaph20\\trrh250\r\n"
            "\\trpaddft3\\trpaddt40\\trpaddfb3\\trpaddb10\\trpaddfl3\\trpaddl20\\trpaddfr3\\trpaddr"
            "20 \r\n"
            "\\trkeep\\trhdr\r\n"
            "\\clvertalt \\clbrdrt\\brdrs\\brdrw10\r\n\\clbrdrb\\brdrs\\brdrw10\r\n"
            "\\clbrdrl\\brdrs\\brdrw10\r\n\\clshdng1000\r\n\\clcbpat0 \\cltxlrtb \\cellx1440\r\n"
            "\\clvertalt \\clbrdrt\\brdrs\\brdrw10\r\n\\clbrdrb\\brdrs\\brdrw10\r\n"
            "\\clbrdrl\\brdrs\\brdrw10\r\n\\clbrdrr\\brdrs\\brdrw10\r\n\\clshdng1000\r\n"
            "\\clcbpat0 \\cltxlrtb \\cellx2160\r\n"
            "\\pard \\intbl \\keepn \\qc \\b\\cf0\\f0\\fs18\\cgrid H\\b0  \\cell\r\n"
            "\\pard \\intbl \\keepn \\cf0\\f0\\fs18\\cgrid \\u1073\\'3f \\cell\r\n"
            "\\row \\pard\r\n"
            // Row 1: 30 px = 450 twips less 50; the right-aligned cell is padded.
            "\\trowd \\trgaph20\\trrh400\r\n"
            "\\trpaddft3\\trpaddt40\\trpaddfb3\\trpaddb10\\trpaddfl3\\trpaddl20\\trpaddfr3\\trpaddr"
            "20 \r\n"
            "\\clvertalt \\clbrdrb\\brdrs\\brdrw10\r\n\\clbrdrl\\brdrs\\brdrw10\r\n"
            "\\clcbpat0 \\cltxlrtb \\cellx1440\r\n"
            "\\clvertalt \\clbrdrb\\brdrs\\brdrw10\r\n\\clbrdrl\\brdrs\\brdrw10\r\n"
            "\\clbrdrr\\brdrs\\brdrw10\r\n"
            "\\clcbpat0 \\cltxlrtb \\clpadfr3\\clpadr40\\cellx2160\r\n"
            "\\pard \\intbl \\i\\cf0\\f0\\fs18\\cgrid i\\i0  \\cell\r\n"
            "\\pard \\intbl \\qr \\cf0\\f0\\fs18\\cgrid 9 \\cell\r\n"
            "\\row \\pard\r\n"
            // The normal style is back.
            "\\cf0\\f0\\fs20\\cgrid after}\r\n");
}

// A table's header rows must not stand alone at the foot of a page: their paragraphs keep with
// the next row, up to the first body row; header rows do not split and repeat.
// The header rows keep with the first body row; a table of at most eight rows keeps together.
TEST(RtfOutput, HeaderRowsKeepWithTheFirstBodyRow) {
  struct Case {
    int rows;
    int fixedRows;
    std::vector<bool> keep;  // per row: its paragraphs keep with the next row
  };
  const std::vector<bool> longBody(9, false);
  std::vector<bool> longWithHeader{true, true};
  longWithHeader.insert(longWithHeader.end(), longBody.begin(), longBody.end());
  const Case cases[] = {
      {11, 2, longWithHeader},
      {9, 0, longBody},
      {2, 2, {true, false}},  // nothing follows the last header row
      // A short table keeps together whole.
      {4, 1, {true, true, true, false}},
  };
  for (const Case& c : cases) {
    CTDocGrid grid(c.rows, 2);
    grid.fixedRows = c.fixedRows;
    for (int r = 0; r < c.rows; ++r) grid.Set(r, 0, "r" + std::to_string(r));
    CTMemoryStream stream;
    auto rtf = RtfA4(stream, nullptr);
    rtf->WriteTable(grid, 0);
    rtf->Close();
    const std::string body = RtfBody(stream.Text());
    std::size_t at = 0;
    for (int r = 0; r < c.rows; ++r) {
      const std::size_t end = body.find("\\row \\pard", at);
      ASSERT_NE(end, std::string::npos);
      const std::string row = body.substr(at, end - at);
      at = end + 1;
      const std::string where =
          std::to_string(c.rows) + "/" + std::to_string(c.fixedRows) + " row " + std::to_string(r);
      EXPECT_EQ(RtfCount(row, "\\trkeep"), r < c.fixedRows ? 1u : 0u) << where;
      EXPECT_EQ(RtfCount(row, "\\trhdr"), r < c.fixedRows ? 1u : 0u) << where;
      EXPECT_EQ(RtfCount(row, "\\keepn"), c.keep[static_cast<std::size_t>(r)] ? 2u : 0u) << where;
    }
  }
}

// A body row of several lines (a text that breaks, or a row markedly taller than the lowest) is
// kept whole on one page; one-line body rows are not.
TEST(RtfOutput, BodyRowsOfSeveralLinesKeepWhole) {
  CTDocGrid grid(5, 2);
  grid.fixedRows = 1;
  for (int r = 0; r < grid.Rows(); ++r) grid.Set(r, 0, "r" + std::to_string(r));
  grid.Set(2, 1, "two\nlines");
  grid.rowHeights = {18, 18, 18, 40, 20};
  CTMemoryStream stream;
  auto rtf = RtfA4(stream, nullptr);
  rtf->WriteTable(grid, 0);
  rtf->Close();
  const std::string body = RtfBody(stream.Text());
  const bool kept[] = {true, false, true, true, false};
  std::size_t at = 0;
  for (int r = 0; r < grid.Rows(); ++r) {
    const std::size_t end = body.find("\\row \\pard", at);
    ASSERT_NE(end, std::string::npos);
    EXPECT_EQ(RtfCount(body.substr(at, end - at), "\\trkeep"), kept[r] ? 1u : 0u) << r;
    at = end + 1;
  }
}

TEST(RtfOutput, PageGroupsPlaceDecorationsByCount) {
  CTDecorationDefinition decorations;
  decorations.AddText(true, {{"L", 0}}, false);
  decorations.AddText(true, {{"R", 0}, {"R2", 0}}, false);
  decorations.SetShowHeaderText(false);
  CTMemoryStream stream;
  { auto rtf = RtfA4(stream, &decorations); }
  const std::string text = stream.Text();
  // W = 11906 - 850 - 850 = 10206 twips.
  EXPECT_NE(text.find("{\\header \\pard\\plain \\s15\\nowidctlpar\\widctlpar \\fs20\\cgrid\r\n"
                      "\\trowd \\trgaph20\\trrh200\r\n"
                      "\\clvertalc \\clcbpat0 \\cltxlrtb \\cellx3402\r\n"
                      "\\clvertalc \\clcbpat0 \\cltxlrtb \\cellx6804\r\n"
                      "\\clvertalc \\clcbpat0 \\cltxlrtb \\cellx10206\r\n"
                      "\\pard \\intbl \\ql {\\cs17 L} \\cell\r\n"
                      "\\pard \\intbl \\qc  \\cell\r\n"
                      "\\pard \\intbl \\qr {\\cs17 R}{\\par}\r\n{\\cs17 R2} \\cell\r\n"
                      "\\row \\pard\r\n}\r\n{\\*\\pnseclvl1"),
            std::string::npos)
      << text;
  // No footer: no decorations and its text is not shown.
  EXPECT_EQ(text.find("{\\footer"), std::string::npos);

  // A definition that is not enabled writes neither group.
  decorations.SetEnabled(false);
  CTMemoryStream disabled;
  RtfA4(disabled, &decorations)->Close();
  EXPECT_EQ(disabled.Text().find("{\\header"), std::string::npos);
}

// Turned pages are a landscape section of their own, with the decorations across its width;
// further turned pages are plain page breaks in it, and a new page returns to the paper.
TEST(RtfOutput, TurnedPagesAreASectionOfTheirOwn) {
  CTDecorationDefinition decorations;
  decorations.AddText(true, {{"L", 0}}, false);
  decorations.SetShowHeaderText(false);
  CTMemoryStream stream;
  {
    auto rtf = RtfA4(stream, &decorations);
    rtf->WritePlainText("a", 0);
    rtf->NewTurnedPage(true);
    rtf->WritePlainText("b", 0);
    rtf->NewTurnedPage(true);
    rtf->WritePlainText("c", 0);
    rtf->NewPage();
    rtf->WritePlainText("d", 0);
    rtf->NewTurnedPage(false);
    rtf->WritePlainText("e", 0);
  }
  const std::string body = RtfBody(stream.Text());
  const std::string turned =
      "\\sect\\sectd\\sbkpage\r\n\\lndscpsxn\\pgwsxn16838\\pghsxn11906\\marglsxn850"
      "\\margrsxn850\\margtsxn1587\\margbsxn850\\linex0\\endnhere\\sectdefaultcl\r\n"
      "{\\header";
  const std::string plain =
      "\\sect\\sectd\\sbkpage\r\n\\pgwsxn11906\\pghsxn16838\\marglsxn850\\margrsxn850"
      "\\margtsxn1587\\margbsxn850\\linex0\\endnhere\\sectdefaultcl\r\n{\\header";
  EXPECT_EQ(RtfCount(body, turned), 1u) << body;
  EXPECT_EQ(RtfCount(body, plain), 1u) << body;
  EXPECT_LT(body.find(turned), body.find(plain));
  // One plain page break between the turned pages and one between the paper's.
  EXPECT_EQ(RtfCount(body, "\\page"), 2u);
  // The header's row spans the turned page's text: 16838 - 850 - 850 twips.
  EXPECT_NE(body.find("\\cellx15138"), std::string::npos);
  for (const char* text : {"a", "b", "c", "d", "e"}) {
    EXPECT_NE(body.find(std::string("\\cgrid ") + text), std::string::npos) << text;
  }
}

TEST(RtfOutput, PageNumberFollowsTheMessageInTheDefaultCharacterSet) {
  const auto ranges = TBaseMsg::Ranges();
  RegisterBuiltinMessages();
  CTDecorationDefinition decorations;
  decorations.AddPageNumber(false, 10000, 2);
  CTMemoryStream stream;
  RtfA4(stream, &decorations)->Close();
  TBaseMsg::RestoreRanges(ranges);
  // "Страница " in the normal style's character set (the default set, the program's code page),
  // then the page number field, at the bottom of its cell.
  // A single decoration is on the left.
  EXPECT_NE(
      stream.Text().find(
          "\\clvertalb \\clcbpat0 \\cltxlrtb \\cellx3402\r\n"
          "\\clvertalc \\clcbpat0 \\cltxlrtb \\cellx6804\r\n"
          "\\clvertalc \\clcbpat0 \\cltxlrtb \\cellx10206\r\n"
          "\\pard \\intbl \\ql {\\cs17 \\u1057\\'3f\\u1090\\'3f\\u1088\\'3f"
          "\\u1072\\'3f\\u1085\\'3f\\u1080\\'3f\\u1094\\'3f\\u1072\\'3f }"
          "{\\field{\\*\\fldinst {\\cs17 PAGE }}\r\n{\\fldrslt {\\cs17\\lang1024 1}}} \\cell\r\n"),
      std::string::npos)
      << stream.Text();
}

TEST(RtfOutput, WriteErrorsReachTheCaller) {
  CTRtfFailingStream failing;
  auto rtf = RtfA4(failing, nullptr);
  EXPECT_THROW(rtf->WritePlainText("x", 0), CTStreamError);
  EXPECT_THROW(rtf->Close(), CTStreamError);
  // Releasing the writer afterwards does not throw.
  EXPECT_NO_THROW(rtf.reset());
}

TEST(RtfOutput, ColourIndexes) {
  EXPECT_EQ(CTRTFOutput::ColorIndex(CanvasRgb(0, 0, 0)), 1);
  EXPECT_EQ(CTRTFOutput::ColorIndex(CanvasRgb(0, 0, 255)), 2);
  EXPECT_EQ(CTRTFOutput::ColorIndex(CanvasRgb(255, 0, 0)), 6);
  EXPECT_EQ(CTRTFOutput::ColorIndex(CanvasRgb(192, 192, 192)), 16);
  EXPECT_EQ(CTRTFOutput::ColorIndex(CanvasRgb(1, 2, 3)), 0);
  EXPECT_EQ(CTRTFOutput::ColorIndex(kDocWindowTextColor), 0);
}

}  // namespace

// A metafile header from a file may claim any extent: one that overflows or exceeds any paper
// makes no picture size, and the writer writes no size words for its frame.
TEST(RtfOutput, HostileMetafileExtentsAreNoSize) {
  const std::vector<std::uint8_t> good = CTEmfCanvas(20, 10).Bytes();
  const std::string_view goodView(reinterpret_cast<const char*>(good.data()), good.size());
  ASSERT_TRUE(MetafilePictureFromBytes(goodView).has_value());
  auto put = [](std::string& bytes, std::size_t at, std::int32_t value) {
    for (int i = 0; i < 4; ++i) {
      bytes[at + static_cast<std::size_t>(i)] =
          static_cast<char>((static_cast<std::uint32_t>(value) >> (8 * i)) & 0xFF);
    }
  };
  for (const auto& [first, last] :
       {std::pair<std::int32_t, std::int32_t>{INT32_MIN, INT32_MAX}, {0, 2'000'000}, {10, 5}}) {
    std::string bytes(goodView);
    put(bytes, 8, first);   // bounds left
    put(bytes, 16, last);   // bounds right
    put(bytes, 24, first);  // frame left
    put(bytes, 32, last);   // frame right
    const auto picture = MetafilePictureFromBytes(bytes);
    ASSERT_TRUE(picture.has_value());
    EXPECT_EQ(picture->width, 0) << first << ".." << last;
    EXPECT_TRUE(picture->Empty());
    int width = -1;
    int height = -1;
    EXPECT_FALSE(MetafileFrameSize(picture->metafile, width, height));
    EXPECT_EQ(width, 0);
  }
}
