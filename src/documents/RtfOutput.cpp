/*
 * Writes a Rich Text Format document to a stream. Every public write call first runs
 * BeginDocument, which emits the prologue once. It then builds one RTF fragment as a string and
 * hands it to Emit, so each call writes as a whole. Four flags carry state between calls:
 * prologueWritten_, runOpen_ (a text run still waits for its \par), afterTable_ (cleared by every
 * Emit) and turned_ (the present section's orientation). WriteTable swaps the normal style's font
 * for the grid's font while it writes and restores it afterwards. Close writes the final brace and
 * must come last.
 */
#include "documents/RtfOutput.h"

#include <array>
#include <cmath>
#include <cstdio>

#include "documents/EmfCanvas.h"
#include "platform/CodePage.h"
#include "platform/Stream.h"

namespace {

// Whether a body row of the grid takes more than one line: a cell's text breaks, or the row is
// markedly taller than the grid's lowest body row (a text wrapped in its column).
bool RowHasLines(const CTDocGrid& grid, int row) {
  // Any cell whose text holds a line break makes the row multi-line at once. The row index must
  // lie inside the grid.
  for (int c = 0; c < grid.Cols(); ++c) {
    if (grid.Cell(row, c).text.find('\n') != std::string::npos) return true;
  }
  // The lowest height among the body rows. Rows past the end of rowHeights are skipped, and 0
  // means none has been found yet.
  int lowest = 0;
  for (int r = grid.fixedRows; r < grid.Rows(); ++r) {
    const auto index = static_cast<std::size_t>(r);
    if (index >= grid.rowHeights.size()) continue;
    if (lowest == 0 || grid.rowHeights[index] < lowest) lowest = grid.rowHeights[index];
  }
  const auto index = static_cast<std::size_t>(row);
  // A row counts when it is more than 4/3 of the lowest. With a lowest of 15, a row of 21 gives 63
  // > 60 (true), while a row of 20 gives 60 > 60 (false). Without a usable lowest height, or for a
  // row with no recorded height, the answer is false.
  return lowest > 0 && index < grid.rowHeights.size() && grid.rowHeights[index] * 3 > lowest * 4;
}

// Every line of the document ends with this pair, as the header promises.
constexpr const char* kRtfCrLf = "\r\n";

// The colour table (index 1 onwards; index 0 is "automatic").
constexpr std::array<std::array<int, 3>, 16> kRtfColorTable = {{
    {0, 0, 0},
    {0, 0, 255},
    {0, 255, 255},
    {0, 255, 0},
    {255, 0, 255},
    {255, 0, 0},
    {255, 255, 0},
    {255, 255, 255},
    {0, 0, 128},
    {0, 128, 128},
    {0, 128, 0},
    {128, 0, 128},
    {128, 0, 0},
    {128, 128, 0},
    {128, 128, 128},
    {192, 192, 192},
}};

// The names of styles 1..7 in the style sheet.
constexpr std::array<const char*, 7> kRtfStyleNames = {
    "heading 1", "heading 1", "heading 2", "heading 3", "heading 4", "heading 5", "heading 6",
};

// Indents of the nine list levels: first-line indent, left indent, tab stop.
constexpr std::array<std::array<int, 3>, 9> kRtfListLevelIndents = {{
    {360, 360, 360},
    {432, 792, 1080},
    {504, 1224, 1800},
    {648, 1728, 2160},
    {792, 2232, 2880},
    {936, 2736, 3600},
    {1080, 3240, 4320},
    {1224, 3744, 4680},
    {1440, 4320, 5400},
}};

// The default margin a page group assumes where a margin is 0.
constexpr int kDefaultMarginTwips = 1797;

// Only the low byte is used, and it is written as two lowercase digits: 10 gives "0a", and 266
// gives "0a" as well.
std::string RtfHex2(int value) {
  char text[3];
  std::snprintf(text, sizeof text, "%02x", value & 0xFF);
  return text;
}

std::string RtfLine(const std::string& text) {
  return text + kRtfCrLf;
}

// Pixels in twips at a resolution, rounded to the nearest twip.
long RtfTwipsFromPixels(long pixels, int pixelsPerInch) {
  // At 96 pixels per inch, 20 pixels give 20 × 1440 / 96 = 300 twips.
  return std::lround(static_cast<double>(pixels) * 1440.0 / pixelsPerInch);
}

// A row height or column width of a grid; 0 past the end of a list shorter than the grid.
int RtfSizeAt(const std::vector<int>& sizes, int index) {
  // A negative index turns into a very large size_t, so it also yields 0.
  return static_cast<std::size_t>(index) < sizes.size() ? sizes[static_cast<std::size_t>(index)]
                                                        : 0;
}

// Restores the normal style when a table is done, also when writing it failed.
class CTNormalFontGuard {
 public:
  // The style's font is copied on construction. The destructor writes the copy back, so the font
  // is restored when a write throws as well.
  CTNormalFontGuard(LTDocFont& font) : font_(font), saved_(font) {}
  ~CTNormalFontGuard() { font_ = saved_; }
  CTNormalFontGuard(const CTNormalFontGuard&) = delete;
  CTNormalFontGuard& operator=(const CTNormalFontGuard&) = delete;

 private:
  LTDocFont& font_;
  LTDocFont saved_;
};

}  // namespace

// Margins are converted to twips once here. A margin of 0 cm stays 0, and the prologue and section
// breaks then leave that word out.
CTRTFOutput::CTRTFOutput(CTStream& stream, double paperWidth, double paperHeight, double leftMargin,
                         double rightMargin, double topMargin, double bottomMargin,
                         const CTDecorationDefinition* decorations, std::string title)
    : CTDocOutput(decorations, std::move(title)),
      stream_(stream),
      paperWidth_(TwipsFromCm(paperWidth)),
      paperHeight_(TwipsFromCm(paperHeight)),
      leftMargin_(TwipsFromCm(leftMargin)),
      rightMargin_(TwipsFromCm(rightMargin)),
      topMargin_(TwipsFromCm(topMargin)),
      bottomMargin_(TwipsFromCm(bottomMargin)) {}

// Close can throw the stream's write error, and a destructor must not let it escape.
CTRTFOutput::~CTRTFOutput() {
  try {
    Close();
  } catch (...) {
    // A destructor cannot report the failure; Close does.
  }
}

// closed_ is set before writing, so a failed final write is not tried again. A writer that never
// wrote anything still gets a prologue, which makes Close alone produce a complete, empty
// document.
void CTRTFOutput::Close() {
  if (closed_) return;
  closed_ = true;
  BeginDocument();
  Emit(RtfLine("}"));
}

// Example: 21 cm × 1440 / 2.54 = 11905.5, which rounds to 11906 twips.
int CTRTFOutput::TwipsFromCm(double cm) {
  return static_cast<int>(std::lround(cm * 1440.0 / 2.54));
}

// Red is the low byte, then green, then blue. Any value with bits above 24 set gets 0 at once.
// Only an exact match counts: 0x0000FF is red 255, which is table entry 5, so it returns 6. The +1
// skips the automatic entry 0 that the prologue's colour table starts with.
int CTRTFOutput::ColorIndex(std::uint32_t color) {
  if (color > 0xFFFFFFu) return 0;
  const int r = static_cast<int>(color & 0xFF);
  const int g = static_cast<int>(color >> 8 & 0xFF);
  const int b = static_cast<int>(color >> 16 & 0xFF);
  for (std::size_t i = 0; i < kRtfColorTable.size(); ++i) {
    if (kRtfColorTable[i][0] == r && kRtfColorTable[i][1] == g && kRtfColorTable[i][2] == b) {
      return static_cast<int>(i) + 1;
    }
  }
  return 0;
}

// Example: scale 1 at 96 pixels per inch gives 1 / 120 × 96 × 100 = 80. An exact half goes to the
// even neighbour, so 42.5 gives 42 and 43.5 gives 44. Other values round to the nearest.
long CTRTFOutput::PictureScalePercent(double scale, int pixelsPerInch) {
  const double value = scale / 120.0 * pixelsPerInch * 100.0;
  const double floor = std::floor(value);
  const double fraction = value - floor;
  // Very close to a half counts as a half: 0.4 ÷ 120 × 120 × 100 is not exactly 40 in binary.
  constexpr double kEpsilon = 1e-9;
  if (std::fabs(fraction - 0.5) < kEpsilon) {
    const long lower = static_cast<long>(floor);
    return lower % 2 == 0 ? lower : lower + 1;
  }
  return std::lround(value);
}

// The extra quarter of reserved space is room for escapes. A newline becomes \par plus a line end,
// a carriage return is dropped, and backslash and braces get a backslash before them.
std::string CTRTFOutput::EscapeText(const std::string& text, int charset) {
  std::string out;
  out.reserve(text.size() + text.size() / 4);
  auto put = [&out](unsigned unit) {
    switch (unit) {
      case '\n':
        out += "\\par";
        out += kRtfCrLf;
        break;
      case '\r':
        break;
      case '\\':
      case '{':
      case '}':
        out += '\\';
        out += static_cast<char>(unit);
        break;
      default:
        out += static_cast<char>(unit);
    }
  };
  // In character set 0 each byte goes out as it is. Bytes from 128 up are then read in the 1252
  // code page that the prologue declares.
  if (charset == 0) {
    for (const char c : text) put(static_cast<unsigned char>(c));
    return out;
  }
  std::u16string wide = WideFromCharset(charset, text);
  // When the conversion does not yield one unit per byte (a code page that joins bytes, or a
  // failed conversion), the bytes themselves are used one by one as units below 256.
  if (wide.size() != text.size()) {
    wide.clear();
    for (const char c : text) wide.push_back(static_cast<char16_t>(static_cast<unsigned char>(c)));
  }
  for (const char16_t unit : wide) {
    if (unit >= 256) {
      out += "\\u" + std::to_string(static_cast<unsigned>(unit)) + "\\'3f";
    } else {
      put(unit);
    }
  }
  return out;
}

// Every write clears afterTable_. WriteTable therefore sets the flag only after its last row has
// been emitted.
void CTRTFOutput::Emit(const std::string& text) {
  afterTable_ = false;
  stream_.WriteAll(text);
}

// The style number also selects the font, because the prologue's font table gives style N the font
// \fN. \fs counts half-points, so size 10 gives \fs20. The trailing space ends the last control
// word before any text.
std::string CTRTFOutput::CharacterFormat(const LTDocFont& font, int styleNumber) const {
  std::string text;
  if (font.style.bold) text += "\\b";
  if (font.style.italic) text += "\\i";
  if (font.style.underline) text += "\\ul";
  if (font.style.strikeOut) text += "\\strike";
  text += "\\cf" + std::to_string(ColorIndex(font.color));
  text += "\\f" + std::to_string(styleNumber);
  text += "\\fs" + std::to_string(2 * font.size);
  text += "\\cgrid ";
  return text;
}

// Used both in the style sheet and for each styled paragraph, so a paragraph repeats its style's
// definition. Styles 1 to 3 get a tab stop at 567 twips, style 4 at 851 and style 5 at 1134.
std::string CTRTFOutput::ParagraphFormat(int styleNumber, bool numbered) const {
  std::string text =
      "\\s" + std::to_string(styleNumber) + "\\sb240\\sa60\\keepn\\nowidctlpar\\widctlpar";
  if (styleNumber >= 1 && styleNumber <= 3) {
    text += "\\tx567";
  } else if (styleNumber == 4) {
    text += "\\tx851";
  } else if (styleNumber == 5) {
    text += "\\tx1134";
  }
  if (numbered) {
    // List level is the style number minus 2. Style 3 gives \ilvl1 and \outlinelevel1, and \ilvl
    // is left out at level 0 and below. \ls1 refers to the list override written in the prologue.
    const int level = styleNumber - 2;
    text += "\\ls1";
    if (level > 0) text += "\\ilvl" + std::to_string(level);
    text += "\\outlinelevel" + std::to_string(level);
  }
  text += "\\adjustright ";
  text += CharacterFormat(StyleFont(static_cast<TDocStyleNr>(styleNumber)), styleNumber);
  return text;
}

// Built as one string and emitted once by BeginDocument. The style sheet loop takes names from
// kRtfStyleNames[style − 1], which holds seven names, so kDocStyleCount may be at most 8.
std::string CTRTFOutput::Prologue() const {
  const std::string normalSize = std::to_string(2 * StyleFont(TDocStyleNr::kNormal).size);
  std::string text;
  text += RtfLine("{\\rtf1\\ansi\\ansicpg1252\\uc1");
  text += RtfLine("\\deff0\\deflang1033\\deflangfe1033");

  text += RtfLine("{\\fonttbl");
  // One font entry per style, numbered like the style, which is what the \f word in
  // CharacterFormat relies on.
  for (int style = 0; style < kDocStyleCount; ++style) {
    text += RtfLine("{\\f" + std::to_string(style) + "\\fnil\\fcharset0\\fprq0 " +
                    StyleFont(static_cast<TDocStyleNr>(style)).name + ";}");
  }
  text += RtfLine("}");

  // The leading ";" is the empty automatic entry 0, which shifts kRtfColorTable[i] to index i + 1.
  text += RtfLine("{\\colortbl;");
  for (const auto& rgb : kRtfColorTable) {
    text += RtfLine("\\red" + std::to_string(rgb[0]) + "\\green" + std::to_string(rgb[1]) +
                    "\\blue" + std::to_string(rgb[2]) + ";");
  }
  text += RtfLine("}");

  text += RtfLine("{\\stylesheet");
  text += RtfLine("{\\nowidctlpar\\widctlpar\\adjustright \\fs" + normalSize +
                  "\\cgrid \\snext0 Normal;}");
  for (int style = 1; style < kDocStyleCount; ++style) {
    text += "{";
    // Styles 1 to 5 are defined as numbered paragraphs and later ones as plain paragraphs.
    text += ParagraphFormat(style, style <= 5);
    text += RtfLine(std::string("\\sbasedon0 \\snext0 ") + kRtfStyleNames[style - 1] + ";}");
  }
  // Styles 15 and 16 are used by PageGroup for header and footer, and character style 17 by
  // DecorationContent.
  text += RtfLine("{\\*\\cs10 \\additive Default Paragraph Font;}");
  text += RtfLine("{\\s15\\nowidctlpar\\widctlpar \\fs" + normalSize +
                  "\\cgrid \\sbasedon0 \\snext15 header;}");
  text += RtfLine("{\\s16\\nowidctlpar\\widctlpar \\fs" + normalSize +
                  "\\cgrid \\sbasedon0 \\snext16 footer;}");
  text += RtfLine("{\\*\\cs17 \\additive \\sbasedon10 page number;}");
  text += RtfLine("}");

  text += RtfLine("{\\*\\listtable");
  text += RtfLine("{\\list\\listtemplateid67698719");
  // One list level per depth k. The level text begins with its length, 2k, followed by k
  // placeholders \'00 to \'(k−1), each with a dot. Level numbers give the placeholders' positions
  // 1, 3 … 2k−1. For k = 2 this gives "\'04\'00.\'01." and "\'01\'03".
  for (int k = 1; k <= 9; ++k) {
    text += RtfLine(
        "{\\listlevel\\levelnfc0\\leveljc0\\levelfollow0\\levelstartat1\\levelspace0"
        "\\levelindent0");
    std::string levelText = "{\\leveltext\\'" + RtfHex2(2 * k);
    for (int i = 0; i < k; ++i) levelText += "\\'" + RtfHex2(i) + ".";
    text += RtfLine(levelText + ";}");
    std::string numbers = "{\\levelnumbers";
    for (int i = 1; i <= 2 * k - 1; i += 2) numbers += "\\'" + RtfHex2(i);
    const auto& indents = kRtfListLevelIndents[static_cast<std::size_t>(k - 1)];
    text +=
        RtfLine(numbers + ";}\\fi-" + std::to_string(indents[0]) + "\\li" +
                std::to_string(indents[1]) + "\\jclisttab\\tx" + std::to_string(indents[2]) + " }");
  }
  text += RtfLine("{\\listname ;}");
  // The same list id is named in the override table below, which maps it to \ls1.
  text += RtfLine("\\listid1411465531");
  text += RtfLine("}");
  text += RtfLine("}");
  text += RtfLine(
      "{\\*\\listoverridetable{\\listoverride\\listid1411465531\\listoverridecount0\\ls1}}");

  text += "\\widowctrl\\ftnbj\\aenddoc\\formshade\\viewkind1\\viewscale100\\pgbrdrhead\\pgbrdrfoot";
  const std::pair<const char*, int> pageValues[] = {
      {"\\paperw", paperWidth_}, {"\\paperh", paperHeight_}, {"\\margl", leftMargin_},
      {"\\margr", rightMargin_}, {"\\margt", topMargin_},    {"\\margb", bottomMargin_},
  };
  // Values of 0 are left out, so the reader's defaults apply.
  for (const auto& [word, value] : pageValues) {
    if (value != 0) text += word + std::to_string(value);
  }
  text += "\\deftab283";
  text += RtfLine(" \\fet0\\sectd");
  // The first section is landscape when the paper given is wider than it is tall.
  if (paperHeight_ < paperWidth_) text += RtfLine("\\lndscpsxn");
  text += RtfLine("\\linex0\\endnhere\\sectdefaultcl");

  const CTDecorationDefinition* decorations = Decorations();
  // The header group comes before the footer group, and each may be empty.
  if (decorations != nullptr && decorations->Enabled()) {
    text += PageGroup(true);
    text += PageGroup(false);
  }

  text += RtfLine("{\\*\\pnseclvl1\\pnucrm\\pnstart1\\pnindent720\\pnhang{\\pntxta .}}");
  text += RtfLine("{\\*\\pnseclvl2\\pnucltr\\pnstart1\\pnindent720\\pnhang{\\pntxta .}}");
  text += RtfLine("{\\*\\pnseclvl3\\pndec\\pnstart1\\pnindent720\\pnhang{\\pntxta .}}");
  text += RtfLine("{\\*\\pnseclvl4\\pnlcltr\\pnstart1\\pnindent720\\pnhang{\\pntxta )}}");
  text += RtfLine("{\\*\\pnseclvl5\\pndec\\pnstart1\\pnindent720\\pnhang{\\pntxtb (}{\\pntxta )}}");
  text +=
      RtfLine("{\\*\\pnseclvl6\\pnlcltr\\pnstart1\\pnindent720\\pnhang{\\pntxtb (}{\\pntxta )}}");
  text +=
      RtfLine("{\\*\\pnseclvl7\\pnlcrm\\pnstart1\\pnindent720\\pnhang{\\pntxtb (}{\\pntxta )}}");
  text +=
      RtfLine("{\\*\\pnseclvl8\\pnlcltr\\pnstart1\\pnindent720\\pnhang{\\pntxtb (}{\\pntxta )}}");
  text +=
      RtfLine("{\\*\\pnseclvl9\\pnlcrm\\pnstart1\\pnindent720\\pnhang{\\pntxtb (}{\\pntxta )}}");
  return text;
}

// Callers check Decorations() for null first, and this method relies on it. The header or footer
// is a three-cell row (left, centre, right) spanning the usable width. An empty group is returned
// when there is neither a decoration nor a text to show.
std::string CTRTFOutput::PageGroup(bool header) const {
  const CTDecorationDefinition& decorations = *Decorations();
  const auto& list = decorations.List(header);
  const std::string& pageText = header ? decorations.HeaderText() : decorations.FooterText();
  const bool showText =
      (header ? decorations.ShowHeaderText() : decorations.ShowFooterText()) && !pageText.empty();
  if (list.empty() && !showText) return {};

  // turned_ swaps the page's sides, and a margin of 0 counts as the default. An A4 width of 11906
  // with both margins at 0 leaves 11906 − 2 × 1797 = 8312, so the cell edges fall at 2770, 5541
  // and 8312.
  const int width = (turned_ ? paperHeight_ : paperWidth_) -
                    (leftMargin_ != 0 ? leftMargin_ : kDefaultMarginTwips) -
                    (rightMargin_ != 0 ? rightMargin_ : kDefaultMarginTwips);
  const int size = 2 * StyleFont(TDocStyleNr::kNormal).size;
  const char* kind = header ? "header" : "footer";
  const char* style = header ? "s15" : "s16";

  std::string text;
  text += RtfLine(std::string("{\\") + kind + " \\pard\\plain \\" + style +
                  "\\nowidctlpar\\widctlpar \\fs" + std::to_string(size) + "\\cgrid");
  if (!header && showText) {
    // The footer text stands above the footer row at 66 % of the normal size in half-points: size
    // 20 gives lround(13.2) = 13.
    text += "{\\fs" + std::to_string(std::lround(size * 0.66)) + " ";
    text += EscapeText(pageText, 0);
    text += RtfLine(" \\par\\par}");
  }

  using TPlace = CTDecorationDefinition::TPlace;
  const CTPageDecoration* cells[3] = {CTDecorationDefinition::At(list, TPlace::kLeft),
                                      CTDecorationDefinition::At(list, TPlace::kCentre),
                                      CTDecorationDefinition::At(list, TPlace::kRight)};
  text += RtfLine("\\trowd \\trgaph20\\trrh200");
  const int edges[3] = {width / 3, 2 * width / 3, width};
  for (int i = 0; i < 3; ++i) {
    const bool pageNumber =
        cells[i] != nullptr && cells[i]->Kind() == CTPageDecoration::TKind::kPageNumber;
    // A page number cell sits at the top in a header and at the bottom in a footer. Every other
    // cell is centred vertically.
    text += pageNumber ? (header ? "\\clvertalt " : "\\clvertalb ") : "\\clvertalc ";
    text += "\\clcbpat0 \\cltxlrtb ";
    text += RtfLine("\\cellx" + std::to_string(edges[i]));
  }
  const char* alignments[3] = {"\\ql ", "\\qc ", "\\qr "};
  for (int i = 0; i < 3; ++i) {
    text += std::string("\\pard \\intbl ") + alignments[i];
    text += DecorationContent(cells[i]);
    text += RtfLine(" \\cell");
  }
  text += RtfLine("\\row \\pard");

  if (header && showText) {
    // The header text comes below the header row, at 80 % of the normal size, after two empty
    // paragraphs.
    text += "{\\fs" + std::to_string(std::lround(size * 0.8)) + " \\par\\par ";
    text += EscapeText(pageText, 0);
    text += RtfLine("}");
  }
  text += RtfLine("}");
  return text;
}

// A null decoration leaves its cell empty.
std::string CTRTFOutput::DecorationContent(const CTPageDecoration* decoration) const {
  if (decoration == nullptr) return {};
  // Logos are written at 40 % of their size.
  constexpr double kDecorationPictureScale = 0.4;
  std::string text;
  switch (decoration->Kind()) {
    case CTPageDecoration::TKind::kPageNumber: {
      const auto& pageNumber = static_cast<const CTPageNrDecoration&>(*decoration);
      int charset = 0;
      const std::string prefix = pageNumber.PrefixText(charset);
      // A message in the default character set (0) is written in the normal style's, as the
      // page number decoration always uses the default character set; its bytes written as they
      // are would be read as Western text.
      if (charset == 0) charset = StyleFont(TDocStyleNr::kNormal).charset;
      text += "{\\cs17 " + EscapeText(prefix, charset) + "}";
      // The PAGE field's result is shown as "1" until the reader updates the field.
      text += RtfLine("{\\field{\\*\\fldinst {\\cs17 PAGE }}");
      text += "{\\fldrslt {\\cs17\\lang1024 1}}}";
      break;
    }
    case CTPageDecoration::TKind::kText: {
      const auto& textDecoration = static_cast<const CTTextDecoration&>(*decoration);
      const int normalCharset = StyleFont(TDocStyleNr::kNormal).charset;
      bool first = true;
      for (const LTDecorationLine& line : textDecoration.Lines()) {
        // Lines are separated by an empty paragraph group, with none before the first line.
        if (!first) text += RtfLine("{\\par}");
        first = false;
        const int charset = textDecoration.DefaultCharset() ? normalCharset : line.charset;
        text += "{\\cs17 " + EscapeText(line.text, charset) + "}";
      }
      break;
    }
    case CTPageDecoration::TKind::kGraphicFile:
    case CTPageDecoration::TKind::kPreloadedGraphic: {
      const auto& graphic = static_cast<const CTGraphicDecoration&>(*decoration);
      // When the picture cannot be loaded, the cell stays empty.
      if (const auto picture = graphic.LoadPicture()) {
        text += PictureText(*picture, kDecorationPictureScale, false);
      }
      break;
    }
  }
  return text;
}

// Only bitmaps and metafiles produce output, and an empty picture gives an empty string. A bitmap
// is passed through the metafile branch by the recursive call.
std::string CTRTFOutput::PictureText(const LTDocPicture& picture, double scale,
                                     bool endParagraph) const {
  if (picture.Empty()) return {};
  if (picture.kind == LTDocPicture::TKind::kBitmap) {
    // A bitmap is drawn into a vector picture of its size, and that one is written.
    CTEmfCanvas canvas(picture.width, picture.height);
    canvas.DrawImage(0, 0, picture.width, picture.height, picture.bitmap);
    return PictureText(LTDocPicture::Metafile(canvas), scale, endParagraph);
  }
  if (picture.kind != LTDocPicture::TKind::kMetafile) return {};

  static constexpr char kHex[] = "0123456789ABCDEF";
  const std::string percent = std::to_string(PictureScalePercent(scale, PixelsPerInch()));
  std::string text =
      "{\\*\\shppict {\\pict \\emfblip\\picscalex" + percent + "\\picscaley" + percent;
  // The picture's size on paper (in 0.01 mm and in twips) as well: readers that do not take it
  // from the metafile's header would show the picture as a dot.
  int frameWidth = 0;
  int frameHeight = 0;
  // \picw and \pich are in 0.01 mm, and the goals convert them to twips with 1440 / 2540: 2540
  // gives 1440. When the frame size cannot be read, these words are left out.
  if (MetafileFrameSize(picture.metafile, frameWidth, frameHeight)) {
    text += "\\picw" + std::to_string(frameWidth) + "\\pich" + std::to_string(frameHeight) +
            "\\picwgoal" + std::to_string(std::lround(frameWidth * 1440.0 / 2540.0)) +
            "\\pichgoal" + std::to_string(std::lround(frameHeight * 1440.0 / 2540.0));
  }
  text += kRtfCrLf;
  const std::vector<std::uint8_t>& bytes = picture.metafile;
  text.reserve(text.size() + bytes.size() * 2 + bytes.size() / 32 + 16);
  // Each byte becomes two uppercase hex digits, with a line end after every 64 bytes (128 digits).
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    text += kHex[bytes[i] >> 4];
    text += kHex[bytes[i] & 0x0F];
    if ((i + 1) % 64 == 0) text += kRtfCrLf;
  }
  text += RtfLine("}}");
  if (endParagraph) text += RtfLine("\\par");
  return text;
}

// Every public write calls this first, so the prologue always comes before any content.
void CTRTFOutput::BeginDocument() {
  if (prologueWritten_) return;
  // Marked first: a prologue that failed to be written is not written again into the middle of
  // whatever the caller does next.
  prologueWritten_ = true;
  // The prologue starts with no open run.
  runOpen_ = false;
  Emit(Prologue());
}

// The font starts from the normal style, so a table's grid font applies while WriteTable has
// swapped it in. Style flags add to the font's own flags and never remove them. The colour given
// replaces the style's colour.
std::string CTRTFOutput::TextRun(const std::string& text, const LTDocStyle& style, int tabCount,
                                 std::uint32_t color, int charset) {
  LTDocFont font = StyleFont(TDocStyleNr::kNormal);
  font.style.bold = font.style.bold || style.bold;
  font.style.italic = font.style.italic || style.italic;
  font.style.underline = font.style.underline || style.underline;
  font.style.strikeOut = font.style.strikeOut || style.strikeOut;
  font.color = color;
  std::string run = CharacterFormat(font, 0);
  for (int i = 0; i < tabCount; ++i) run += "\\tab ";
  run += EscapeText(text, EffectiveCharset(charset));
  // The run now waits for a \par, which WriteStyledParagraph and WriteTable add before their own
  // output.
  runOpen_ = true;
  // Emphasis switched on here is switched off after the text, so the next run in the same
  // paragraph starts plain. Colour and size are set again by every run.
  if (font.style.bold) run += "\\b0 ";
  if (font.style.italic) run += "\\i0 ";
  if (font.style.underline) run += "\\ul0 ";
  if (font.style.strikeOut) run += "\\strike0 ";
  return run;
}

void CTRTFOutput::WriteText(const std::string& text, const LTDocStyle& style, int tabCount,
                            std::uint32_t color, int charset) {
  BeginDocument();
  Emit(TextRun(text, style, tabCount, color, charset));
}

void CTRTFOutput::EndParagraph() {
  BeginDocument();
  runOpen_ = false;
  // The line end before \par keeps the paragraph mark on a line of its own.
  Emit(std::string(kRtfCrLf) + RtfLine("\\par"));
}

void CTRTFOutput::WriteCentredParagraph(const std::string& text, const LTDocStyle& style,
                                        std::uint32_t color, int charset) {
  BeginDocument();
  // \ql after \par makes the following paragraphs left-aligned again.
  std::string out = "\\qc " + TextRun(text, style, 0, color, charset) + RtfLine("\\par \\ql");
  runOpen_ = false;
  Emit(out);
}

void CTRTFOutput::WriteParagraph(const std::string& text, const LTDocStyle& style,
                                 std::uint32_t color, int charset) {
  BeginDocument();
  std::string out = TextRun(text, style, 0, color, charset) + RtfLine("\\par");
  // The paragraph is ended here, so TextRun's open run is cleared again.
  runOpen_ = false;
  Emit(out);
}

void CTRTFOutput::WriteRightParagraph(const std::string& text, const LTDocStyle& style,
                                      std::uint32_t color, int charset) {
  BeginDocument();
  std::string out = "\\qr " + TextRun(text, style, 0, color, charset) + RtfLine("\\par \\ql");
  runOpen_ = false;
  Emit(out);
}

void CTRTFOutput::NewPage() {
  NewTurnedPage(false);
}

void CTRTFOutput::NewTurnedPage(bool turned) {
  // A change of orientation cannot be a plain page break and needs a section of its own.
  if (turned != turned_) return NewSection(turned);
  BeginDocument();
  runOpen_ = false;
  // A page break right after a table's last row is lost in some readers (the break goes with
  // the row's end); an empty paragraph between them carries it.
  Emit(std::string(kRtfCrLf) + (afterTable_ ? RtfLine("\\par") : std::string()) +
       RtfLine("\\page"));
}

void CTRTFOutput::NewSection(bool turned) {
  BeginDocument();
  runOpen_ = false;
  // Set before PageGroup runs below, so the decorations span the new section's width.
  turned_ = turned;
  const int width = turned ? paperHeight_ : paperWidth_;
  const int height = turned ? paperWidth_ : paperHeight_;
  // As with a page break, a section break right after a table needs a paragraph to stand in.
  std::string text = std::string(kRtfCrLf) + (afterTable_ ? RtfLine("\\par") : std::string()) +
                     RtfLine("\\sect\\sectd\\sbkpage");
  // The section takes the swapped sides, and when it is wider than tall it is marked landscape.
  if (width > height) text += "\\lndscpsxn";
  const std::pair<const char*, int> pageValues[] = {
      {"\\pgwsxn", width},          {"\\pghsxn", height},       {"\\marglsxn", leftMargin_},
      {"\\margrsxn", rightMargin_}, {"\\margtsxn", topMargin_}, {"\\margbsxn", bottomMargin_},
  };
  for (const auto& [word, value] : pageValues) {
    if (value != 0) text += word + std::to_string(value);
  }
  text += RtfLine("\\linex0\\endnhere\\sectdefaultcl");
  const CTDecorationDefinition* decorations = Decorations();
  if (decorations != nullptr && decorations->Enabled()) {
    text += PageGroup(true);
    text += PageGroup(false);
  }
  Emit(text);
}

void CTRTFOutput::WriteStyledParagraph(TDocStyleNr style, const std::string& text, bool numbered,
                                       int charset) {
  BeginDocument();
  const int number = static_cast<int>(style);
  std::string out;
  // A run left open by WriteText is ended first, so the styled paragraph does not merge into it.
  if (runOpen_) out += RtfLine("\\par");
  if (numbered) {
    // The list text group carries a fixed "X." as the number text written into the document.
    out += RtfLine("{\\listtext\\pard\\plain\\s" + std::to_string(number));
    out += CharacterFormat(StyleFont(style), number);
    out += RtfLine("\\hich\\af1\\dbch\\af0\\loch\\f1 X.\\tab");
    out += RtfLine("}");
  }
  // \pard\plain clears the formatting carried over from earlier text. The braces keep the style's
  // character formatting inside this paragraph.
  out += RtfLine("\\pard\\plain");
  out += RtfLine("{");
  out += ParagraphFormat(number, numbered);
  out += EscapeText(text, EffectiveCharset(charset));
  out += RtfLine("\\par");
  out += RtfLine("}");
  runOpen_ = false;
  Emit(out);
}

void CTRTFOutput::WriteTable(const CTDocGrid& grid, int charset) {
  BeginDocument();
  // A table cannot start inside an open paragraph, so that paragraph is ended first.
  if (runOpen_) EndParagraph();

  // The guard is declared before the font is replaced, so the normal font is restored when the
  // table is done or when a write throws.
  CTNormalFontGuard guard(MutableStyleFont(TDocStyleNr::kNormal));
  LTDocFont font = grid.font;
  // kDocDefaultCharset keeps the grid font's own character set.
  if (charset != kDocDefaultCharset) font.charset = charset;
  SetStyleFont(TDocStyleNr::kNormal, font);

  const int ppi = PixelsPerInch();
  const int rows = grid.Rows();
  const int cols = grid.Cols();
  for (int r = 0; r < rows; ++r) {
    const bool headerRow = r < grid.fixedRows;
    std::string out;
    // Example: a 20-pixel row at 96 pixels per inch gives 300 − 50 = 250 twips. A row missing from
    // rowHeights gives −50.
    const long height = RtfTwipsFromPixels(RtfSizeAt(grid.rowHeights, r), ppi) - 50;
    out += RtfLine("\\trowd \\trgaph20\\trrh" + std::to_string(height));
    out += RtfLine(
        "\\trpaddft3\\trpaddt40\\trpaddfb3\\trpaddb10\\trpaddfl3\\trpaddl20\\trpaddfr3\\trpaddr20"
        " ");
    // A header row stays whole and repeats on each page the table runs onto. A body row of
    // several lines stays whole too (a unit's name and values on one page); one-line rows are
    // left free, as some readers lose rows of a table whose body rows all keep whole while its
    // header rows keep with the next.
    if (headerRow) {
      out += RtfLine("\\trkeep\\trhdr");
    } else if (RowHasLines(grid, r)) {
      out += RtfLine("\\trkeep");
    }
    long right = 0;
    for (int c = 0; c < cols; ++c) {
      const std::uint32_t flags = grid.Cell(r, c).flags;
      out += "\\clvertalt ";
      // Only the first row gets a top border.
      if (r == 0 && (grid.horizontalLines || grid.outerBorder)) {
        out += RtfLine("\\clbrdrt\\brdrs\\brdrw10");
      }
      // A line is drawn under every header row, above a row whose cell in this column has text,
      // and under the last row when there is an outer border. A horizontal line above an empty
      // cell is therefore left out.
      const bool bottom =
          (grid.horizontalLines && r <= grid.fixedRows - 1) ||
          (grid.horizontalLines && r < rows - 1 && !grid.Cell(r + 1, c).text.empty()) ||
          (grid.outerBorder && r == rows - 1);
      if (bottom) out += RtfLine("\\clbrdrb\\brdrs\\brdrw10");
      if (grid.verticalLines || (grid.outerBorder && c == 0)) {
        out += RtfLine("\\clbrdrl\\brdrs\\brdrw10");
      }
      if (c == cols - 1 && (grid.verticalLines || grid.outerBorder)) {
        out += RtfLine("\\clbrdrr\\brdrs\\brdrw10");
      }
      // The header row is shaded only when headerShaded is set. Cells in fixed columns are shaded
      // in every row.
      if ((grid.headerShaded && headerRow) || c < grid.fixedCols) out += RtfLine("\\clshdng1000");
      out += "\\clcbpat0 \\cltxlrtb ";
      // Right-aligned cells that set their own alignment get extra right padding.
      if ((flags & kCellOwnAlignment) && (flags & kCellRight)) out += "\\clpadfr3\\clpadr40";
      // The right edge is the running pixel sum converted as a whole, so rounding does not add up.
      // Widths 50 and 60 at 96 pixels per inch give \cellx750 and \cellx1650.
      right += RtfSizeAt(grid.colWidths, c);
      out += RtfLine("\\cellx" + std::to_string(RtfTwipsFromPixels(right, ppi)));
    }
    // The paragraphs of a header row keep with the next row, so that the header rows (and the
    // heading before the table, kept with its first row) never stand alone at a page's foot; a
    // short table keeps all its rows together, so that no row of it goes to a page alone.
    constexpr int kShortTableRows = 8;
    // The last row never keeps with the next. In a 10-row table with one header row only row 0
    // keeps, while an 8-row table keeps rows 0 to 6.
    const bool keepWithNext = (headerRow || rows <= kShortTableRows) && r + 1 < rows;
    for (int c = 0; c < cols; ++c) {
      const LTDocCell& cell = grid.Cell(r, c);
      out += keepWithNext ? "\\pard \\intbl \\keepn " : "\\pard \\intbl ";
      if (cell.flags & kCellOwnAlignment) {
        if (cell.flags & kCellLeft) {
          out += "\\ql ";
        } else if (cell.flags & kCellCentre) {
          out += "\\qc ";
        } else if (cell.flags & kCellRight) {
          out += "\\qr ";
        }
      }
      const LTDocStyle style =
          (cell.flags & kCellOwnStyle) ? StyleFromCellFlags(cell.flags) : font.style;
      // A cell with its own character set takes it from the low byte of its flags.
      const int cellCharset =
          (cell.flags & kCellOwnCharset) ? static_cast<int>(cell.flags & 0xFF) : font.charset;
      out += TextRun(cell.text, style, 0, kDocWindowTextColor, cellCharset);
      out += RtfLine(" \\cell");
    }
    out += RtfLine("\\row \\pard");
    // Each row is emitted on its own, so a write error leaves the rows already written in the
    // stream.
    Emit(out);
  }
  // Set after the loop because every Emit clears it. A table with no rows leaves it false.
  afterTable_ = rows > 0;
}

// The position is not used: the picture is written inline where the text stands.
void CTRTFOutput::WritePictureAt(int /*x*/, int /*y*/, bool endParagraph,
                                 const LTDocPicture& picture, double scale) {
  BeginDocument();
  Emit(PictureText(picture, scale, endParagraph));
}
