#pragma once

#include <string>
#include <vector>

#include "documents/DrawingSurface.h"

// Drawing-exchange files (DXF) in the AutoCAD 2000 text flavour, written from entities in
// drawing units with the y axis pointing up. The header declares a drawing unit a millimetre
// ($INSUNITS 4, $MEASUREMENT metric).
//
// Colours are given as 0x00BBGGRR and written as the nearest AutoCAD colour index: the standard
// palette of indices 1 to 255, compared by the squared distance of red, green and blue, the lower
// index winning a tie. Index 7 is the foreground colour, drawn black on a light background and
// white on a dark one, so it stands for black as well as white in the comparison; pure white is
// written as 255, the palette's fixed white, so that white stays white on either background.

// The nearest palette index, 7 for black and for white and whatever is nearest to them.
int AciNearestIndex(TCanvasColor color);
// The index a colour is written with: the nearest index, and 255 for pure white.
int AciColorIndex(TCanvasColor color);
// The palette's colour of an index 1 to 255 (index 7 as white); black for anything else.
TCanvasColor AciPaletteColor(int index);
// The device fill colour to draw diagrams for DXF files with: a fill that is not black but whose
// nearest index is the foreground colour 7 would turn black (or white) with the background, so
// pure white is used instead, which the DXF canvas leaves out (the paper shows through); any
// other fill is kept.
TCanvasColor DxfExportFillColor(TCanvasColor fill);

struct LTDxfPoint {
  double x = 0;
  double y = 0;
  friend bool operator==(const LTDxfPoint&, const LTDxfPoint&) = default;
};

// The line types a pen style is drawn with: "Continuous", "_DASH", "_DOT", "_DASHDOT",
// "_DASHDOTDOT" (an invisible pen draws nothing, so it has none).
const char* DxfLineTypeName(TPenStyle style);

// MTEXT's text: characters outside printable ASCII as "\U+XXXX" (CP1251 bytes of the given
// character set converted to Unicode first), the MTEXT control characters \ { } escaped, a
// caret as "^ ", a line break as "\P".
std::string DxfMTextEscape(const std::string& text, int charset);

// The writer: collects entities, then writes the whole file. Every drawing element is in the
// colour and line type given; everything is on layer "0". Each different font (name, bold,
// italic) becomes a text style "SG_STYLE_<n>", numbered from 1 in the order of first use, which
// carries the font's file and name, bold and italic; a text names only its style, with no inline
// font code. A line whose ends are the same point in the file is left out.
class TsgDXFExport {
 public:
  TsgDXFExport();

  // The drawing's extent for $LIMMIN and $LIMMAX; without it the extent of the entities (0, 0 to
  // 0, 0 for none).
  void SetExtent(LTDxfPoint min, LTDxfPoint max);
  // The layer the entities added from here on are on ("0" until set); each layer besides "0" is
  // declared in the order of first use. Names are ASCII letters, digits, "_" and "-".
  void SetLayer(const std::string& name);

  void AddLine(LTDxfPoint from, LTDxfPoint to, TCanvasColor color, TPenStyle style);
  void AddPolyline(const std::vector<LTDxfPoint>& points, bool closed, TCanvasColor color,
                   TPenStyle style);
  // A filled area: a HATCH with the SOLID pattern bounded by the closed polygon.
  void AddSolidFill(const std::vector<LTDxfPoint>& points, TCanvasColor color);
  // A text with its top left corner at the point, characters `height` high.
  void AddText(LTDxfPoint topLeft, double height, const std::string& text, int charset,
               const LTCanvasFont& font);
  void AddCircle(LTDxfPoint centre, double radius, TCanvasColor color, TPenStyle style);
  // Angles in degrees, counter-clockwise from the x axis.
  void AddArc(LTDxfPoint centre, double radius, double startAngle, double endAngle,
              TCanvasColor color, TPenStyle style);
  // An ellipse with the end of its major axis at centre + majorAxis and the minor axis
  // ratio × as long; the parameters in radians (0 to 2π for a whole ellipse).
  void AddEllipse(LTDxfPoint centre, LTDxfPoint majorAxis, double ratio, double startParameter,
                  double endParameter, TCanvasColor color, TPenStyle style);
  // A cubic B-spline through its control points (clamped: it starts at the first and ends at
  // the last); fewer than four points are ignored.
  void AddSpline(const std::vector<LTDxfPoint>& controlPoints, TCanvasColor color, TPenStyle style);
  void AddPoint(LTDxfPoint at, TCanvasColor color);

  std::size_t EntityCount() const { return entities_.size(); }
  // The text styles' font names ("SG_STYLE_1" first).
  std::vector<std::string> StyleFonts() const;

  // The whole file.
  std::string Text() const;
  // Writes the file; the previous file of that name stays until the new one is complete. On
  // failure returns false and the reason is in ErrorText().
  bool SaveToFile(const std::string& path);
  const std::string& ErrorText() const { return error_; }

 private:
  struct LTDxfStyle {
    std::string name;
    bool bold = false;
    bool italic = false;
  };
  struct LTDxfEntity {
    std::string type;
    std::vector<std::pair<int, std::string>> groups;  // after the common part
    int color = 7;
    std::string lineType;
    std::string layer = "0";
  };

  void Include(LTDxfPoint p);
  int StyleOf(const LTCanvasFont& font);
  void Add(LTDxfEntity entity);

  std::vector<LTDxfEntity> entities_;
  std::string layer_ = "0";
  std::vector<std::string> layers_;  // besides "0", in the order of first use
  std::vector<LTDxfStyle> styles_;
  bool extentGiven_ = false;
  bool anyPoint_ = false;
  LTDxfPoint min_;
  LTDxfPoint max_;
  std::string error_;
};
