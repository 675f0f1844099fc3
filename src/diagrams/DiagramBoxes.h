#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "documents/DrawingSurface.h"
#include "preferences/Preferences.h"

class CTBaseFactory;
class CTDbObject;
class CTDesignContext;
class CTVirtualCanvas;
class CTWiringLabels;
class Cls_Device;
class Cls_OutdoorUnit;
class Cls_QsDevicePlacement;
class Cls_QsOutPlacement;

// What the diagrams share: the size of the device boxes, the boxes themselves, the pens of the
// preferences and the texts of a device's power data.

// The widths (mm, rounded) of the smallest and the largest outdoor unit of the catalogue: an
// outdoor unit's box grows with its width between them.
struct LTOutdoorBoxScale {
  int widthMin = 1000;
  int widthMax = 1000;
};
// The scale of a list of outdoor units (their documentation widths); 1000, 1000 when either
// limit would be 0.
LTOutdoorBoxScale OutdoorBoxScaleOf(const std::vector<Cls_OutdoorUnit*>& units);

// The picture a box shows for a model (null: none). placement is the placed device, or null for
// a controller drawn on its own.
using TDiagramPictureSource = std::function<std::shared_ptr<const LTCanvasImage>(
    CTDbObject& model, Cls_QsDevicePlacement* placement)>;

// Everything the diagrams need besides the design and the surface.
struct LTDiagramContext {
  LTOutdoorBoxScale scale;
  // The terminal labels of the wiring lines; null prints none.
  std::shared_ptr<CTWiringLabels> labels;
  // The pictures of the boxes; empty draws none.
  TDiagramPictureSource pictures;
  // Drawn for a printed page (pictures sit further inside their boxes, separators end at the
  // page).
  bool printing = false;
};
// The context of the running program: its catalogue's outdoor units, labels and pictures
// (looked up once per model and kept by the context).
LTDiagramContext MakeDiagramContext(const CTDesignContext& design);

// The name of the first used option of an indoor unit that is a junction box; empty when it has
// none (and for every other placement).
std::string JunctionBoxOptionName(Cls_QsDevicePlacement& placement);
// Asks every indoor unit below the system whether it carries a junction box, gives each of them
// the system-wide answer as its wide-box flag, and returns the column width of the diagrams:
// 254 when some unit carries one, else 246.
int PrepareDiagramColumns(Cls_QsOutPlacement& system);

// The size of a laid-out diagram in drawing units.
struct LTDiagramSize {
  int width = 0;
  int height = 0;
  friend bool operator==(const LTDiagramSize&, const LTDiagramSize&) = default;
};

struct LTBoxSize {
  int width = 76;
  int height = 42;
};
// The box of a placement on a diagram. forPiping widens a multi-module outdoor unit for its
// module pipes (by the column width ÷ 3 + 40; 16 elsewhere).
LTBoxSize GetBoxSize(Cls_QsDevicePlacement& placement, bool forPiping,
                     const LTOutdoorBoxScale& scale, int columnWidth = 246);
// The height of a single outdoor unit's box for its documentation width.
int OutdoorBoxHeight(Cls_Device* model, const LTOutdoorBoxScale& scale);

// Gives a device on a diagram a new name through the input question 10022 with prompt 10088,
// prefilled with its name; an empty or unchanged answer stores nothing. Returns whether the
// name was stored. The piping and the wiring diagram share it.
bool RenameDiagramDevice(Cls_QsDevicePlacement& device);

// A pen of the preferences in the drawing surface's terms.
LTCanvasPen CanvasPen(std::uint32_t colour, const LTPen& pen);

// The contents of a device box.
struct LTBoxContent {
  std::string name;
  int nameCharset = 0;
  bool showName = true;
  std::string modelText;
  int modelCharset = 0;
  bool showModel = true;
  std::shared_ptr<const LTCanvasImage> picture;
  bool filled = true;
  // The shaded strip along the left side that marks an indoor unit with a junction box.
  bool strip = false;
  // Above 0: the picture's right edge stands this far from the box's left edge at most (a
  // multi-module outdoor unit, whose module pipes take the box's right part).
  int pictureRightFromLeft = 0;
};
// Where a box's texts and picture go: the name centred on the first line (y + t/4), the model
// centred on the second (y + 5t/4), t the rounded text height, both shortened to the room they
// have, and the picture in the lower right corner, inset from the edges. The picture keeps its
// size when it stays clear of both lines, or of the name line while the model fits left of it
// (the model is then centred in the room left of the picture); otherwise it is reduced, its
// proportions kept, to the room below the texts. Without picture or model the texts have the
// box's width; a strip takes its width off the left of the texts' room.
struct LTBoxLayout {
  std::string name;
  int nameX = 0;
  int nameY = 0;
  std::string model;
  int modelX = 0;
  int modelY = 0;
  // The picture's rectangle (right and bottom exclusive); empty without picture.
  int pictureLeft = 0;
  int pictureTop = 0;
  int pictureRight = 0;
  int pictureBottom = 0;
};
// The strip's width.
inline constexpr int kDiagramBoxStrip = 8;
LTBoxLayout LayoutDiagramBox(const CTVirtualCanvas& canvas, int x, int y, int w, int h,
                             const LTBoxContent& content, int inset, bool details);
// A device box from (x, y) to (x + w, y + h): outlined in the shape colour, filled with the fill
// colour (unless not filled), the strip, then the picture, the model and the name as
// LayoutDiagramBox places them (the texts in the outline colour); the outline is drawn again on
// top. The picture sits 3 units inside the box when printing, else 1. Pictures and model text
// only with details: at scale 1, or when the font is scaled with the drawing.
void DrawDiagramBox(CTVirtualCanvas& canvas, const LTDiagramContext& context, int x, int y, int w,
                    int h, const LTBoxContent& content);
void DrawDiagramBox(CTVirtualCanvas& canvas, int x, int y, int w, int h,
                    const LTBoxContent& content, int inset, bool details);
// The box contents of a placement: its name and model name, and the model's picture.
LTBoxContent PlacementBoxContent(Cls_QsDevicePlacement& placement, const LTDiagramContext& context);

// The rounded height of "A" and the rounded width of a text in the surface's current font.
int DiagramTextHeight(const CTVirtualCanvas& canvas);
int DiagramTextWidth(const CTVirtualCanvas& canvas, const std::string& text);
// The text as it fits into a box's width with a margin of 2 units each side: whole when it fits,
// else shortened at its end and closed with an ellipsis. Names and models longer than a box would
// otherwise run over the box's neighbours and the labels of its lines.
std::string FitDiagramText(const CTVirtualCanvas& canvas, const std::string& text, int boxWidth);
// Writes a text in a colour, starting at x or (rightAligned) ending at it.
void DiagramText(CTVirtualCanvas& canvas, int x, int y, const std::string& text,
                 std::uint32_t colour, bool rightAligned = false, int charset = 204);

// The rectangles a drawing has covered with texts, pictures and symbols, so that a label can be
// put where it covers none of them. Rectangles are in drawing units, right and bottom exclusive.
struct LTDiagramRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  bool Empty() const { return right <= left || bottom <= top; }
  bool Overlaps(const LTDiagramRect& other) const {
    return !Empty() && !other.Empty() && left < other.right && other.left < right &&
           top < other.bottom && other.top < bottom;
  }
};
// Fixed rectangles are taken for good; labels have candidate places (top left corners, the
// preferred first) and may move among them while later labels are placed.
class CTDiagramTextSpace {
 public:
  void Take(const LTDiagramRect& rect) {
    if (!rect.Empty()) taken_.push_back(rect);
  }
  // Whether a rectangle covers nothing taken and no label.
  bool IsFree(const LTDiagramRect& rect) const;
  // Places a label of width × height at the first candidate that is free; when none is, at the
  // first candidate where the labels in the way can all move to other free candidates of their
  // own (they are moved); else at the first candidate clear of the fixed rectangles, or the first
  // candidate. Returns the label's number for LabelAt.
  int AddLabel(std::vector<LTCanvasPoint> candidates, int width, int height);
  LTCanvasPoint LabelAt(int label) const;

 private:
  struct LTLabel {
    std::vector<LTCanvasPoint> candidates;
    int width = 0;
    int height = 0;
    std::size_t at = 0;
    LTDiagramRect Rect(std::size_t candidate) const {
      const LTCanvasPoint p = candidates[candidate];
      return {p.x, p.y, p.x + width, p.y + height};
    }
  };
  bool ClearOfFixed(const LTDiagramRect& rect) const;

  std::vector<LTDiagramRect> taken_;
  std::vector<LTLabel> labels_;
};

// The current text of a value for a device: the value in general notation, "A", a blank and
// the device's phases text; empty when the value is 0 or there is no device.
std::string CurrentText(double amps, Cls_Device* device);
// Writes the current text in the power colour, starting at x or ending at it.
void WriteCurrentText(CTVirtualCanvas& canvas, double amps, Cls_Device* device, int x, int y,
                      bool rightAligned);
