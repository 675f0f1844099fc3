/*
 * Builds a DXF file in memory. Each add method turns a drawing element into an entity: a type name
 * plus its own list of group codes and values, with the colour already mapped to a palette index.
 * Each entity is stamped with the current layer and, until an extent is set, widens the extent.
 * Nothing is written until Text(), which emits the tables, blocks, entities and objects with
 * handles numbered from 1 in output order, then puts the header in front because the header's
 * handle seed needs the final count. SaveToFile writes Text() through a file writer that commits
 * only at the end, and colour matching compares against a palette table built once at start-up.
 */
#include "documents/DxfWriter.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "platform/CodePage.h"
#include "platform/SafeFileWriter.h"

namespace {

// The standard palette. 1 to 9: the named colours; 10 to 249: 24 hues 15° apart, each at five
// values (255, 165, 127, 76, 38), first fully saturated, then with the other channels at half the
// value; 250 to 255: greys.
std::array<TCanvasColor, 256> MakeAciPalette() {
  std::array<TCanvasColor, 256> palette{};
  const TCanvasColor named[10] = {CanvasRgb(0, 0, 0),       CanvasRgb(255, 0, 0),
                                  CanvasRgb(255, 255, 0),   CanvasRgb(0, 255, 0),
                                  CanvasRgb(0, 255, 255),   CanvasRgb(0, 0, 255),
                                  CanvasRgb(255, 0, 255),   CanvasRgb(255, 255, 255),
                                  CanvasRgb(128, 128, 128), CanvasRgb(192, 192, 192)};
  for (int i = 0; i < 10; ++i) palette[i] = named[i];
  const int values[5] = {255, 165, 127, 76, 38};
  for (int i = 10; i < 250; ++i) {
    // The tens of the index give the hue step, the units pick the value pair, and odd units raise
    // the other channels to half the value. Example: 10 gives hue 0, value 255, m 0, so (255, 0,
    // 0); 11 gives (255, 127, 127); 20 gives hue 15, f 0.25, rising 63, so (255, 63, 0).
    const int hue = (i / 10 - 1) * 15;
    const int v = values[(i % 10) / 2];
    const int m = (i % 2) ? v / 2 : 0;
    const int sector = hue / 60;
    const double f = (hue % 60) / 60.0;
    const int rising = m + static_cast<int>((v - m) * f);
    const int falling = m + static_cast<int>((v - m) * (1 - f));
    int r = 0, g = 0, b = 0;
    // The sector picks which channel is at full value and which ramps up or down; indices 240 to
    // 249 have hue 345, the last sector with f 0.75, so 240 is (255, 0, 63).
    switch (sector) {
      case 0:
        r = v, g = rising, b = m;
        break;
      case 1:
        r = falling, g = v, b = m;
        break;
      case 2:
        r = m, g = v, b = rising;
        break;
      case 3:
        r = m, g = falling, b = v;
        break;
      case 4:
        r = rising, g = m, b = v;
        break;
      default:
        r = v, g = m, b = falling;
        break;
    }
    palette[i] = CanvasRgb(r, g, b);
  }
  const int greys[6] = {51, 80, 105, 130, 190, 255};
  for (int i = 0; i < 6; ++i) palette[250 + i] = CanvasRgb(greys[i], greys[i], greys[i]);
  return palette;
}

// Built once during static initialisation; every colour lookup below compares against this table.
const std::array<TCanvasColor, 256> kAciPalette = MakeAciPalette();

// Squared distance over the three low bytes, so anything in the top byte is ignored. Example:
// 0x0000FF against 0x000000 is 255² = 65025.
long AciDistance(TCanvasColor a, TCanvasColor b) {
  long sum = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    const long d = static_cast<long>((a >> shift) & 0xFF) - static_cast<long>((b >> shift) & 0xFF);
    sum += d * d;
  }
  return sum;
}

// $INSUNITS: a drawing unit is a millimetre.
constexpr int kDxfInsertionUnits = 4;

// Fixed notation with six decimals, then trailing zeros and a bare point are trimmed: 2.5 becomes
// "2.500000" and then "2.5", and 3 becomes "3". A tiny negative such as −0.0000001 formats as
// "-0.000000", trims to "-0" and is written as "0". NaN and infinities are written as 0.
std::string DxfNumber(double value) {
  if (!std::isfinite(value)) value = 0;
  char buffer[64];
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 6);
  std::string text(buffer, result.ptr);
  if (text.find('.') != std::string::npos) {
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
  }
  if (text == "-0") text = "0";
  return text;
}

// Upper-case hex without leading zeros, the form every handle is written in: 26 becomes "1A".
std::string DxfHex(unsigned value) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%X", value);
  return buffer;
}

// One line type table entry: its name, its description and its dash pattern in drawing units.
struct LTDxfLineType {
  const char* name;
  const char* description;
  std::vector<double> pattern;  // dashes positive, gaps negative
};

// A function-local static, so the list is built on first use; Text() writes one LTYPE entry per
// element, in this order, after ByBlock and ByLayer.
const std::vector<LTDxfLineType>& DxfLineTypes() {
  // Dash lengths in drawing units, those of the desktop's cosmetic pens.
  static const std::vector<LTDxfLineType> types = {
      {"Continuous", "Solid line", {}},
      {"_DASH", "Dashed __ __ __", {18, -6}},
      {"_DOT", "Dotted . . .", {3, -3}},
      {"_DASHDOT", "Dash dot __ . __ .", {9, -6, 3, -6}},
      {"_DASHDOTDOT", "Dash dot dot __ . . __", {9, -3, 3, -3, 3, -3}},
  };
  return types;
}

// The file's text, group by group, with handles given out in order.
class LTDxfOut {
 public:
  // Each group is two CRLF-terminated lines: the code right-aligned in three characters (0 as "
  // 0", 330 as "330", wider codes such as 1001 in full), then the value.
  void G(int code, const std::string& value) {
    char head[16];
    std::snprintf(head, sizeof head, "%3d\r\n", code);
    text_ += head;
    text_ += value;
    text_ += "\r\n";
  }
  void G(int code, int value) { G(code, std::to_string(value)); }
  void Number(int code, double value) { G(code, DxfNumber(value)); }
  void Point(int code, LTDxfPoint p) {
    Number(code, p.x);
    Number(code + 10, p.y);
    Number(code + 20, 0);
  }
  // Writes the next handle under the given code and advances the counter, so handles follow the
  // order of writing; callers keep the returned value when later groups must refer back to it.
  unsigned Handle(int code = 5) {
    const unsigned handle = next_++;
    G(code, DxfHex(handle));
    return handle;
  }
  // The handle the next Handle() call will give. It lets a group point at an object before that
  // object is written, and it supplies the header's handle seed.
  unsigned Next() const { return next_; }
  std::string& Text() { return text_; }

 private:
  std::string text_;
  unsigned next_ = 1;
};

// Writes "0" under 330 for the table itself and hands the table's handle back in `handle`, which
// DxfEntryStart then writes under 330 in each entry of that table.
void DxfTableStart(LTDxfOut& out, const char* name, int count, unsigned& handle) {
  out.G(0, "TABLE");
  out.G(2, name);
  handle = out.Handle();
  out.G(330, "0");
  out.G(100, "AcDbSymbolTable");
  out.G(70, count);
}

// Opens a table entry with a fresh handle, the table's handle under 330 and the two subclass
// markers; the caller adds the entry's name and fields after this.
void DxfEntryStart(LTDxfOut& out, const char* type, unsigned table, const char* subclass) {
  out.G(0, type);
  out.Handle();
  out.G(330, DxfHex(table));
  out.G(100, "AcDbSymbolTableRecord");
  out.G(100, subclass);
}

// Spaces are dropped and ".ttf" is appended: "Times New Roman" becomes "TimesNewRoman.ttf".
std::string DxfFontFile(const std::string& name) {
  std::string file;
  for (const char c : name) {
    if (c != ' ') file += c;
  }
  return file + ".ttf";
}

}  // namespace

// Starts with index 7 scored against black, then scans 1 to 255, where 7 is scored against white,
// so 7 wins for colours near either. A later index replaces the best only with a strictly smaller
// distance, or an equal one at a lower index than the current best. Example: 0xFAFAFA is 75 from
// white at index 7, and index 255's equal distance does not replace it.
int AciNearestIndex(TCanvasColor color) {
  // The top byte is cleared so that only the colour takes part in the comparison.
  color &= 0xFFFFFF;
  int best = 7;
  long bestDistance = AciDistance(color, kCanvasBlack);
  for (int i = 1; i < 256; ++i) {
    const long distance = AciDistance(color, kAciPalette[i]);
    if (distance < bestDistance || (distance == bestDistance && i < best)) {
      best = i;
      bestDistance = distance;
    }
  }
  return best;
}

// Pure white is written as 255 rather than 7, so it does not turn black on a light background;
// every other colour takes the nearest index.
int AciColorIndex(TCanvasColor color) {
  if ((color & 0xFFFFFF) == kCanvasWhite) return 255;
  return AciNearestIndex(color);
}

// Out-of-range indices, 0 included, give black; index 7 returns the table's white.
TCanvasColor AciPaletteColor(int index) {
  if (index < 1 || index > 255) return kCanvasBlack;
  return kAciPalette[index];
}

// A non-black fill that matches index 7, such as 0xFAFAFA, becomes pure white; black itself and
// fills matching any other index come back unchanged.
TCanvasColor DxfExportFillColor(TCanvasColor fill) {
  if ((fill & 0xFFFFFF) != 0 && AciNearestIndex(fill) == 7) return kCanvasWhite;
  return fill;
}

// kNone shares Continuous with kSolid, and any value not listed also falls back to Continuous.
const char* DxfLineTypeName(TPenStyle style) {
  switch (style) {
    case TPenStyle::kSolid:
    case TPenStyle::kNone:
      return "Continuous";
    case TPenStyle::kDash:
      return "_DASH";
    case TPenStyle::kDot:
      return "_DOT";
    case TPenStyle::kDashDot:
      return "_DASHDOT";
    case TPenStyle::kDashDotDot:
      return "_DASHDOTDOT";
  }
  return "Continuous";
}

std::string DxfMTextEscape(const std::string& text, int charset) {
  const std::u16string wide = WideFromCharset(charset, text);
  std::string out;
  for (std::size_t i = 0; i < wide.size(); ++i) {
    char32_t c = wide[i];
    if (c >= 0xD800 && c < 0xDC00 && i + 1 < wide.size() && wide[i + 1] >= 0xDC00 &&
        wide[i + 1] < 0xE000) {
      // Example: D83D followed by DE00 combine to 0x1F600, written with five digits as \U+1F600; a
      // surrogate without its partner is written on its own.
      c = 0x10000 + ((c - 0xD800) << 10) + (wide[i + 1] - 0xDC00);
      ++i;
    }
    if (c == '\n') {
      out += "\\P";
    } else if (c == '\r') {
      continue;
    } else if (c == '\\' || c == '{' || c == '}') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c == '^') {
      out += "^ ";
    } else if (c >= 0x20 && c < 0x7F) {
      out += static_cast<char>(c);
    } else {
      char buffer[16];
      std::snprintf(buffer, sizeof buffer, "\\U+%04X", static_cast<unsigned>(c));
      out += buffer;
    }
  }
  return out;
}

TsgDXFExport::TsgDXFExport() = default;

// Corners are sorted per axis, so the two points may come in either order; from then on Include
// leaves the extent alone.
void TsgDXFExport::SetExtent(LTDxfPoint min, LTDxfPoint max) {
  min_ = {std::min(min.x, max.x), std::min(min.y, max.y)};
  max_ = {std::max(min.x, max.x), std::max(min.y, max.y)};
  extentGiven_ = true;
}

// The first point sets both corners and each later one widens the box; an extent given by
// SetExtent is never changed here.
void TsgDXFExport::Include(LTDxfPoint p) {
  if (extentGiven_) return;
  if (!anyPoint_) {
    min_ = max_ = p;
    anyPoint_ = true;
    return;
  }
  min_ = {std::min(min_.x, p.x), std::min(min_.y, p.y)};
  max_ = {std::max(max_.x, p.x), std::max(max_.y, p.y)};
}

// Every entity takes the layer current when it is added, whatever its layer field held before.
void TsgDXFExport::Add(LTDxfEntity entity) {
  entity.layer = layer_;
  entities_.push_back(std::move(entity));
}

// Each byte other than an ASCII letter, digit, _ or - becomes _, so "Layer 1" becomes "Layer_1",
// and an empty name becomes "0". Text() always declares layer "0", so only other names are
// recorded, each once.
void TsgDXFExport::SetLayer(const std::string& name) {
  std::string clean;
  for (const char c : name) {
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                       c == '_' || c == '-';
    clean += plain ? c : '_';
  }
  if (clean.empty()) clean = "0";
  layer_ = clean;
  if (clean != "0" && std::find(layers_.begin(), layers_.end(), clean) == layers_.end()) {
    layers_.push_back(clean);
  }
}

namespace {

// Code, code + 10 and code + 20 carry x, y and a zero z: 10, 20, 30 for a first point and 11, 21,
// 31 for a second.
void DxfPointGroups(std::vector<std::pair<int, std::string>>& groups, int code, LTDxfPoint p) {
  groups.emplace_back(code, DxfNumber(p.x));
  groups.emplace_back(code + 10, DxfNumber(p.y));
  groups.emplace_back(code + 20, "0");
}

}  // namespace

void TsgDXFExport::AddLine(LTDxfPoint from, LTDxfPoint to, TCanvasColor color, TPenStyle style) {
  // A line that ends where it starts (as the file writes the points) draws nothing: readers keep
  // it as a degenerate entity, so none is written.
  if (DxfNumber(from.x) == DxfNumber(to.x) && DxfNumber(from.y) == DxfNumber(to.y)) return;
  LTDxfEntity e{"LINE", {{100, "AcDbLine"}}, AciColorIndex(color), DxfLineTypeName(style)};
  DxfPointGroups(e.groups, 10, from);
  DxfPointGroups(e.groups, 11, to);
  // Both ends widen the extent only when the line is kept, since the early return above skips
  // them.
  Include(from);
  Include(to);
  Add(std::move(e));
}

void TsgDXFExport::AddPolyline(const std::vector<LTDxfPoint>& points, bool closed,
                               TCanvasColor color, TPenStyle style) {
  // One point or none makes no polyline and adds nothing, not even to the extent.
  if (points.size() < 2) return;
  // The fixed groups carry the vertex count and 1 or 0 for closed; the vertices follow as x, y
  // pairs only, with no z.
  LTDxfEntity e{"LWPOLYLINE",
                {{100, "AcDbPolyline"},
                 {90, std::to_string(points.size())},
                 {70, closed ? "1" : "0"},
                 {43, "0"}},
                AciColorIndex(color),
                DxfLineTypeName(style)};
  for (const LTDxfPoint& p : points) {
    e.groups.emplace_back(10, DxfNumber(p.x));
    e.groups.emplace_back(20, DxfNumber(p.y));
    Include(p);
  }
  Add(std::move(e));
}

void TsgDXFExport::AddSolidFill(const std::vector<LTDxfPoint>& points, TCanvasColor color) {
  // Fewer than three points bound no area and are skipped.
  if (points.size() < 3) return;
  // Group 93 gives the boundary's vertex count, which must match the pairs written below; a hatch
  // is always given Continuous.
  LTDxfEntity e{"HATCH",
                {{100, "AcDbHatch"},
                 {10, "0"},
                 {20, "0"},
                 {30, "0"},
                 {210, "0"},
                 {220, "0"},
                 {230, "1"},
                 {2, "SOLID"},
                 {70, "1"},
                 {71, "0"},
                 {91, "1"},
                 {92, "3"},  // an external polyline boundary
                 {72, "0"},
                 {73, "1"},
                 {93, std::to_string(points.size())}},
                AciColorIndex(color),
                "Continuous"};
  for (const LTDxfPoint& p : points) {
    e.groups.emplace_back(10, DxfNumber(p.x));
    e.groups.emplace_back(20, DxfNumber(p.y));
    Include(p);
  }
  // These groups come after the vertices and end the boundary and the hatch, so they must stay
  // last.
  e.groups.insert(e.groups.end(), {{97, "0"}, {75, "1"}, {76, "1"}, {98, "0"}});
  Add(std::move(e));
}

// Fonts match on name, bold and italic only; size, colour and underline do not count. The result
// is 1-based, matching the SG_STYLE_<n> names Text() writes. Example: Arial, then bold Arial, then
// Arial again give 1, 2, 1.
int TsgDXFExport::StyleOf(const LTCanvasFont& font) {
  for (std::size_t i = 0; i < styles_.size(); ++i) {
    if (styles_[i].name == font.name && styles_[i].bold == font.bold &&
        styles_[i].italic == font.italic) {
      return static_cast<int>(i) + 1;
    }
  }
  styles_.push_back({font.name, font.bold, font.italic});
  return static_cast<int>(styles_.size());
}

void TsgDXFExport::AddText(LTDxfPoint topLeft, double height, const std::string& text, int charset,
                           const LTCanvasFont& font) {
  // An empty text adds no entity and creates no style.
  if (text.empty()) return;
  // The text style names the font, bold and italic; the characters are written as Unicode, so
  // the text needs no inline font code (which some readers would print as text).
  const int style = StyleOf(font);
  std::string content = DxfMTextEscape(text, charset);
  LTDxfEntity e{"MTEXT", {{100, "AcDbMText"}}, AciColorIndex(font.color), ""};
  DxfPointGroups(e.groups, 10, topLeft);
  e.groups.emplace_back(40, DxfNumber(height));
  e.groups.emplace_back(71, "1");  // attached at the top left
  e.groups.emplace_back(72, "1");  // left to right
  // Text longer than 250 characters goes in pieces of 250, the last one under group 1.
  while (content.size() > 250) {
    std::size_t cut = 250;
    // Do not split an escape: back up to before a backslash within the last 8 characters.
    const std::size_t slash = content.rfind('\\', cut - 1);
    if (slash != std::string::npos && slash + 8 > cut) cut = slash;
    e.groups.emplace_back(3, content.substr(0, cut));
    content.erase(0, cut);
  }
  e.groups.emplace_back(1, content);
  // The name matches the STYLE entry Text() writes for the same index.
  e.groups.emplace_back(7, "SG_STYLE_" + std::to_string(style));
  // Only the anchor widens the extent; the text's width and height do not.
  Include(topLeft);
  Add(std::move(e));
}

void TsgDXFExport::AddCircle(LTDxfPoint centre, double radius, TCanvasColor color,
                             TPenStyle style) {
  LTDxfEntity e{"CIRCLE", {{100, "AcDbCircle"}}, AciColorIndex(color), DxfLineTypeName(style)};
  DxfPointGroups(e.groups, 10, centre);
  e.groups.emplace_back(40, DxfNumber(radius));
  // The extent takes in the circle's bounding square.
  Include({centre.x - radius, centre.y - radius});
  Include({centre.x + radius, centre.y + radius});
  Add(std::move(e));
}

void TsgDXFExport::AddArc(LTDxfPoint centre, double radius, double startAngle, double endAngle,
                          TCanvasColor color, TPenStyle style) {
  LTDxfEntity e{"ARC", {{100, "AcDbCircle"}}, AciColorIndex(color), DxfLineTypeName(style)};
  DxfPointGroups(e.groups, 10, centre);
  e.groups.emplace_back(40, DxfNumber(radius));
  e.groups.emplace_back(100, "AcDbArc");
  e.groups.emplace_back(50, DxfNumber(startAngle));
  e.groups.emplace_back(51, DxfNumber(endAngle));
  // The whole circle's square is taken in, even when the arc covers only part of it.
  Include({centre.x - radius, centre.y - radius});
  Include({centre.x + radius, centre.y + radius});
  Add(std::move(e));
}

void TsgDXFExport::AddEllipse(LTDxfPoint centre, LTDxfPoint majorAxis, double ratio,
                              double startParameter, double endParameter, TCanvasColor color,
                              TPenStyle style) {
  // A negative ratio counts by its size, then the ratio is clamped into 1e-6 to 1: −0.5 becomes
  // 0.5, 2 becomes 1 and 0 becomes 1e-6.
  ratio = std::clamp(std::abs(ratio), 1e-6, 1.0);
  LTDxfEntity e{"ELLIPSE", {{100, "AcDbEllipse"}}, AciColorIndex(color), DxfLineTypeName(style)};
  DxfPointGroups(e.groups, 10, centre);
  DxfPointGroups(e.groups, 11, majorAxis);
  e.groups.insert(e.groups.end(), {{210, "0"}, {220, "0"}, {230, "1"}});
  e.groups.emplace_back(40, DxfNumber(ratio));
  e.groups.emplace_back(41, DxfNumber(startParameter));
  e.groups.emplace_back(42, DxfNumber(endParameter));
  // The length of the major axis bounds the ellipse in every direction, so a square of that
  // half-size around the centre takes it in, whatever the ratio and parameters.
  const double reach = std::hypot(majorAxis.x, majorAxis.y);
  Include({centre.x - reach, centre.y - reach});
  Include({centre.x + reach, centre.y + reach});
  Add(std::move(e));
}

void TsgDXFExport::AddSpline(const std::vector<LTDxfPoint>& controlPoints, TCanvasColor color,
                             TPenStyle style) {
  const std::size_t n = controlPoints.size();
  // A cubic needs at least degree + 1 control points.
  if (n < 4) return;
  constexpr int kDegree = 3;
  // A clamped uniform knot vector: degree + 1 zeros, the inner knots, degree + 1 ends.
  std::vector<double> knots;
  // The knot count is always n + 4. Example: 4 points give 0 0 0 0 1 1 1 1; 6 points give inner 2
  // and 0 0 0 0 1 2 3 3 3 3.
  const std::size_t inner = n - kDegree - 1;
  for (int i = 0; i <= kDegree; ++i) knots.push_back(0);
  for (std::size_t i = 1; i <= inner; ++i) knots.push_back(static_cast<double>(i));
  for (int i = 0; i <= kDegree; ++i) knots.push_back(static_cast<double>(inner + 1));
  LTDxfEntity e{"SPLINE",
                {{100, "AcDbSpline"},
                 {210, "0"},
                 {220, "0"},
                 {230, "1"},
                 {70, "8"},  // planar
                 {71, std::to_string(kDegree)},
                 {72, std::to_string(knots.size())},
                 {73, std::to_string(n)},
                 {74, "0"},
                 {42, "0.0000001"},
                 {43, "0.0000001"}},
                AciColorIndex(color),
                DxfLineTypeName(style)};
  // Knots come before the control points, and each point is written as a 10, 20, 30 triplet.
  for (const double k : knots) e.groups.emplace_back(40, DxfNumber(k));
  for (const LTDxfPoint& p : controlPoints) {
    DxfPointGroups(e.groups, 10, p);
    Include(p);
  }
  Add(std::move(e));
}

void TsgDXFExport::AddPoint(LTDxfPoint at, TCanvasColor color) {
  LTDxfEntity e{"POINT", {{100, "AcDbPoint"}}, AciColorIndex(color), ""};
  DxfPointGroups(e.groups, 10, at);
  Include(at);
  Add(std::move(e));
}

// Position i holds the font of SG_STYLE_<i + 1>.
std::vector<std::string> TsgDXFExport::StyleFonts() const {
  std::vector<std::string> fonts;
  for (const LTDxfStyle& s : styles_) fonts.push_back(s.name);
  return fonts;
}

// Writes the body first so every handle is given out, then builds the header in its own writer to
// record the next free handle as $HANDSEED, and returns the header followed by the body. The
// handles kept in `table` and blockRecords, and the Next() lookup at the dictionary, all rely on
// this order of writing.
std::string TsgDXFExport::Text() const {
  LTDxfOut out;
  // Each DxfTableStart overwrites this with the new table's handle, and the entries written before
  // the next table refer to it.
  unsigned table = 0;

  out.G(0, "SECTION");
  out.G(2, "TABLES");

  DxfTableStart(out, "VPORT", 0, table);
  out.G(0, "ENDTAB");

  const std::vector<LTDxfLineType>& types = DxfLineTypes();
  // Two more than the pattern list, for the ByBlock and ByLayer entries written first.
  DxfTableStart(out, "LTYPE", static_cast<int>(types.size()) + 2, table);
  for (const char* special : {"ByBlock", "ByLayer"}) {
    DxfEntryStart(out, "LTYPE", table, "AcDbLinetypeTableRecord");
    out.G(2, special);
    out.G(70, 0);
    out.G(3, "");
    out.G(72, 65);
    out.G(73, 0);
    out.Number(40, 0);
  }
  for (const LTDxfLineType& type : types) {
    DxfEntryStart(out, "LTYPE", table, "AcDbLinetypeTableRecord");
    out.G(2, type.name);
    out.G(70, 0);
    out.G(3, type.description);
    out.G(72, 65);
    out.G(73, static_cast<int>(type.pattern.size()));
    // The pattern length is the sum of the dash and gap sizes: _DASHDOT gives 9 + 6 + 3 + 6 = 24.
    double total = 0;
    for (const double d : type.pattern) total += std::abs(d);
    out.Number(40, total);
    for (const double d : type.pattern) {
      out.Number(49, d);
      out.G(74, 0);
    }
  }
  out.G(0, "ENDTAB");

  // Layer "0" plus each layer recorded by SetLayer.
  DxfTableStart(out, "LAYER", 1 + static_cast<int>(layers_.size()), table);
  DxfEntryStart(out, "LAYER", table, "AcDbLayerTableRecord");
  out.G(2, "0");
  out.G(70, 0);
  out.G(62, 7);
  out.G(6, "Continuous");
  for (const std::string& layer : layers_) {
    DxfEntryStart(out, "LAYER", table, "AcDbLayerTableRecord");
    out.G(2, layer);
    out.G(70, 0);
    out.G(62, 7);
    out.G(6, "Continuous");
  }
  out.G(0, "ENDTAB");

  // STANDARD plus one entry per font style, in the order StyleOf added them.
  DxfTableStart(out, "STYLE", static_cast<int>(styles_.size()) + 1, table);
  DxfEntryStart(out, "STYLE", table, "AcDbTextStyleTableRecord");
  out.G(2, "STANDARD");
  out.G(70, 0);
  out.Number(40, 0);
  out.Number(41, 1);
  out.Number(50, 0);
  out.G(71, 0);
  out.Number(42, 2.5);
  out.G(3, "txt");
  out.G(4, "");
  for (std::size_t i = 0; i < styles_.size(); ++i) {
    DxfEntryStart(out, "STYLE", table, "AcDbTextStyleTableRecord");
    out.G(2, "SG_STYLE_" + std::to_string(i + 1));
    out.G(70, 0);
    out.Number(40, 0);
    out.Number(41, 1);
    out.Number(50, 0);
    out.G(71, 0);
    out.Number(42, 2.5);
    // The file and the name both come from the stored font name; the name in the extended data is
    // escaped like MTEXT, reading the stored bytes with kCyrillicCharset.
    out.G(3, DxfFontFile(styles_[i].name));
    out.G(4, "");
    out.G(1001, "ACAD");
    out.G(1000, DxfMTextEscape(styles_[i].name, kCyrillicCharset));
    // Font flags: italic and bold bits, then a variable-pitch sans-serif family.
    out.G(1071, (styles_[i].italic ? 0x1000000 : 0) + (styles_[i].bold ? 0x2000000 : 0) + 34);
  }
  out.G(0, "ENDTAB");

  DxfTableStart(out, "VIEW", 0, table);
  out.G(0, "ENDTAB");
  DxfTableStart(out, "UCS", 0, table);
  out.G(0, "ENDTAB");

  DxfTableStart(out, "APPID", 1, table);
  DxfEntryStart(out, "APPID", table, "AcDbRegAppTableRecord");
  out.G(2, "ACAD");
  out.G(70, 0);
  out.G(0, "ENDTAB");

  DxfTableStart(out, "DIMSTYLE", 0, table);
  out.G(100, "AcDbDimStyleTable");
  out.G(71, 0);
  out.G(0, "ENDTAB");

  // Handles of the model and paper space records, kept because the blocks and every entity write
  // them under 330.
  unsigned blockRecords[2] = {0, 0};
  const char* blockNames[2] = {"*Model_Space", "*Paper_Space"};
  DxfTableStart(out, "BLOCK_RECORD", 2, table);
  for (int i = 0; i < 2; ++i) {
    out.G(0, "BLOCK_RECORD");
    blockRecords[i] = out.Handle();
    out.G(330, DxfHex(table));
    out.G(100, "AcDbSymbolTableRecord");
    out.G(100, "AcDbBlockTableRecord");
    out.G(2, blockNames[i]);
  }
  out.G(0, "ENDTAB");
  out.G(0, "ENDSEC");

  out.G(0, "SECTION");
  out.G(2, "BLOCKS");
  // Each space gets an empty BLOCK and ENDBLK pair; only the paper space pair carries group 67
  // with 1.
  for (int i = 0; i < 2; ++i) {
    out.G(0, "BLOCK");
    out.Handle();
    out.G(330, DxfHex(blockRecords[i]));
    out.G(100, "AcDbEntity");
    if (i == 1) out.G(67, 1);
    out.G(8, "0");
    out.G(100, "AcDbBlockBegin");
    out.G(2, blockNames[i]);
    out.G(70, 0);
    out.Point(10, {0, 0});
    out.G(3, blockNames[i]);
    out.G(1, "");
    out.G(0, "ENDBLK");
    out.Handle();
    out.G(330, DxfHex(blockRecords[i]));
    out.G(100, "AcDbEntity");
    if (i == 1) out.G(67, 1);
    out.G(8, "0");
    out.G(100, "AcDbBlockEnd");
  }
  out.G(0, "ENDSEC");

  out.G(0, "SECTION");
  out.G(2, "ENTITIES");
  // Each entity gets a handle, the model space record under 330, its layer, a line type only when
  // it has one (texts and points have none) and its colour index, then its own groups in order.
  for (const LTDxfEntity& e : entities_) {
    out.G(0, e.type);
    out.Handle();
    out.G(330, DxfHex(blockRecords[0]));
    out.G(100, "AcDbEntity");
    out.G(8, e.layer);
    if (!e.lineType.empty()) out.G(6, e.lineType);
    out.G(62, e.color);
    for (const auto& [code, value] : e.groups) out.G(code, value);
  }
  out.G(0, "ENDSEC");

  out.G(0, "SECTION");
  out.G(2, "OBJECTS");
  out.G(0, "DICTIONARY");
  const unsigned root = out.Handle();
  out.G(330, "0");
  out.G(100, "AcDbDictionary");
  out.G(281, 1);
  out.G(3, "ACAD_GROUP");
  // Points at the handle the very next Handle() call gives, which is the dictionary written just
  // below; no handle may be given out between the two.
  out.G(350, DxfHex(out.Next()));
  out.G(0, "DICTIONARY");
  out.Handle();
  out.G(330, DxfHex(root));
  out.G(100, "AcDbDictionary");
  out.G(281, 1);
  out.G(0, "ENDSEC");
  out.G(0, "EOF");

  LTDxfOut header;
  header.G(0, "SECTION");
  header.G(2, "HEADER");
  header.G(9, "$ACADVER");
  header.G(1, "AC1015");
  header.G(9, "$DWGCODEPAGE");
  header.G(3, "ANSI_1251");
  header.G(9, "$HANDSEED");
  // The next free handle after the whole body, known only now that the body is complete.
  header.G(5, DxfHex(out.Next()));
  header.G(9, "$EXTMIN");
  header.Point(10, min_);
  header.G(9, "$EXTMAX");
  header.Point(10, max_);
  header.G(9, "$LIMMIN");
  header.Number(10, min_.x);
  header.Number(20, min_.y);
  header.G(9, "$LIMMAX");
  header.Number(10, max_.x);
  header.Number(20, max_.y);
  header.G(9, "$INSUNITS");
  header.G(70, kDxfInsertionUnits);
  header.G(9, "$MEASUREMENT");
  header.G(70, 1);  // metric
  header.G(0, "ENDSEC");
  // The header's writer gives out no handles, so the handles in the body stay unique.
  return header.Text() + out.Text();
}

// error_ is cleared first, so ErrorText() is empty after a success. Opening, building or writing
// the text, and committing can each fail; an exception from building or writing is caught too.
// Each failure stores the writer's or the exception's text and returns false.
bool TsgDXFExport::SaveToFile(const std::string& path) {
  error_.clear();
  CTSafeFileWriter writer(path);
  if (!writer.IsOpen()) {
    error_ = writer.ErrorText();
    return false;
  }
  try {
    writer.Stream()->WriteAll(Text());
  } catch (const std::exception& e) {
    error_ = e.what();
    return false;
  }
  if (!writer.Commit()) {
    error_ = writer.ErrorText();
    return false;
  }
  return true;
}
