/*
 * Holds the helpers the diagrams share. They scale outdoor boxes by the catalogue's documented
 * widths and build the diagram context with a shared picture cache and wiring labels. They
 * shorten, place and draw texts, lay out and draw device boxes, and place labels clear of fixed
 * rectangles and of each other. DrawDiagramBox takes every text and picture position from
 * LayoutDiagramBox, so the two always agree. CTDiagramTextSpace keeps the labels added so far, and
 * a later AddLabel may move earlier ones to another candidate.
 */
#include "diagrams/DiagramBoxes.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "catalogue/Combinations.h"
#include "catalogue/DeviceOptions.h"
#include "catalogue/Devices.h"
#include "catalogue/IndoorUnits.h"
#include "catalogue/OutdoorUnits.h"
#include "catalogue/Pictures.h"
#include "design/model/QsIndPlacement.h"
#include "design/model/QsOutPlacement.h"
#include "design/model/QsPipingNodes.h"
#include "design/model/QsUsedOption.h"
#include "design/model/ValueFormat.h"
#include "diagrams/DesignContext.h"
#include "documents/VirtualCanvas.h"
#include "i18n/MessageCatalog.h"
#include "i18n/MessageNumbers.h"
#include "i18n/Units.h"

namespace {

// Only the width of the documented dimensions is used, rounded to the nearest integer.
int RoundedDocumentationWidth(Cls_Device& device) {
  double width = 0, height = 0, depth = 0, weight = 0;
  device.GetDimensions(width, height, depth, weight);
  return static_cast<int>(std::lround(width));
}

// Walks depth-first in child order and collects indoor units at every depth, including those below
// nodes that are not indoor units.
void CollectIndoorUnits(Cls_QsDevicePlacement& placement, std::vector<Cls_QsIndPlacement*>& out) {
  for (Cls_QsDevicePlacement* child : placement.Children()) {
    if (auto* unit = dynamic_cast<Cls_QsIndPlacement*>(child)) out.push_back(unit);
    CollectIndoorUnits(*child, out);
  }
}

}  // namespace

// Finds the smallest and largest width over the non-null units. The scale keeps its default values
// unless some unit was found and both ends are non-zero; OutdoorBoxHeight then falls back to 42.
LTOutdoorBoxScale OutdoorBoxScaleOf(const std::vector<Cls_OutdoorUnit*>& units) {
  LTOutdoorBoxScale scale;
  bool any = false;
  int low = 0, high = 0;
  for (Cls_OutdoorUnit* unit : units) {
    if (!unit) continue;
    const int width = RoundedDocumentationWidth(*unit);
    low = any ? std::min(low, width) : width;
    high = any ? std::max(high, width) : width;
    any = true;
  }
  if (any && low != 0 && high != 0) {
    scale.widthMin = low;
    scale.widthMax = high;
  }
  return scale;
}

// The picture callback holds the cache through a shared_ptr, so every copy of the context shares
// it. Images are keyed by table id, family record and series. A null result is cached too, so a
// missing picture is looked up only once.
LTDiagramContext MakeDiagramContext(const CTDesignContext& design) {
  LTDiagramContext context;
  context.scale = OutdoorBoxScaleOf(design.OutdoorUnits());
  CTBaseFactory* factory = &design.Factory();
  context.labels = std::make_shared<CTWiringLabels>(factory);
  using TPictureKey = std::tuple<int, int, std::string>;
  auto cache = std::make_shared<std::map<TPictureKey, std::shared_ptr<const LTCanvasImage>>>();
  context.pictures = [cache, factory](
                         CTDbObject& model,
                         Cls_QsDevicePlacement* placement) -> std::shared_ptr<const LTCanvasImage> {
    int family = 0;
    std::string series;
    if (placement) series = placement->GetSeries();
    if (auto* unit = dynamic_cast<Cls_QsIndPlacement*>(placement)) {
      // Family stays 0 unless the placement is an indoor unit whose family code is found in the
      // catalogue.
      if (auto found = Cls_IndFamily::FindByCode(unit->GetFamily(), factory)) {
        family = found->RecordId();
      }
    }
    const TPictureKey key{model.TableId(), family, series};
    auto it = cache->find(key);
    if (it != cache->end()) return it->second;
    std::shared_ptr<const LTCanvasImage> image;
    if (auto bitmap = GetPicture(model.TableId(), family, false, series, nullptr, factory)) {
      auto made = std::make_shared<LTCanvasImage>();
      made->width = bitmap->width;
      made->height = bitmap->height;
      made->pixels = std::move(bitmap->pixels);
      image = std::move(made);
    }
    cache->emplace(key, image);
    return image;
  };
  return context;
}

std::string JunctionBoxOptionName(Cls_QsDevicePlacement& placement) {
  return IndoorJunctionBoxOptionName(placement);
}

// If any indoor unit has a junction-box option, every indoor box of the system is made wide.
// Returns the matching column width, 254 or 246.
int PrepareDiagramColumns(Cls_QsOutPlacement& system) {
  std::vector<Cls_QsIndPlacement*> units;
  CollectIndoorUnits(system, units);
  bool wide = false;
  for (Cls_QsIndPlacement* unit : units) {
    if (!JunctionBoxOptionName(*unit).empty()) wide = true;
  }
  for (Cls_QsIndPlacement* unit : units) unit->SetWideBox(wide);
  return wide ? 254 : 246;
}

// Maps the width linearly onto heights from 42 to 168. Example: a range of 600 to 1200 and a width
// of 900 give 42 + 300 × 126 / 600 = 105.
int OutdoorBoxHeight(Cls_Device* model, const LTOutdoorBoxScale& scale) {
  if (!model || scale.widthMax <= scale.widthMin) return 42;
  // A unit outside the range (it cannot be in the catalogue's own) stays within the scale.
  const int width = std::clamp(RoundedDocumentationWidth(*model), scale.widthMin, scale.widthMax);
  return 42 + (width - scale.widthMin) * 126 / (scale.widthMax - scale.widthMin);
}

// Non-outdoor placements report their own size. A multi-module outdoor unit widens by a third of
// the column plus 40 for piping, or by 16 otherwise. Its height becomes 40 plus, for each unit of
// each module, that module's height plus 8; a negative quantity counts as 0. Example: two modules
// of quantity 1 and height 42 give 40 + 2 × 50 = 140.
LTBoxSize GetBoxSize(Cls_QsDevicePlacement& placement, bool forPiping,
                     const LTOutdoorBoxScale& scale, int columnWidth) {
  LTBoxSize size;
  if (placement.TableId() != Cls_QsOutPlacement::kTableId) {
    placement.GetBoxSize(size.width, size.height, forPiping);
    return size;
  }
  auto* model = dynamic_cast<Cls_OutdoorUnit*>(placement.GetModel());
  size.height = OutdoorBoxHeight(model, scale);
  if (!model || !model->IsMultiModule()) return size;
  size.width += forPiping ? columnWidth / 3 + 40 : 16;
  size.height = 40;
  for (Cls_OMCombination* row : model->GetModules()) {
    const int quantity = std::max(0, row->Quantity());
    size.height += quantity * (OutdoorBoxHeight(row->Module(), scale) + 8);
  }
  return size;
}

// A pen style outside the four cases leaves the canvas pen's default style.
LTCanvasPen CanvasPen(std::uint32_t colour, const LTPen& pen) {
  LTCanvasPen result;
  result.color = colour;
  result.width = pen.width;
  switch (pen.style) {
    case LTPen::kSolid:
      result.style = TPenStyle::kSolid;
      break;
    case LTPen::kDotted:
      result.style = TPenStyle::kDot;
      break;
    case LTPen::kDashed:
      result.style = TPenStyle::kDash;
      break;
    case LTPen::kDashDot:
      result.style = TPenStyle::kDashDot;
      break;
  }
  return result;
}

int DiagramTextHeight(const CTVirtualCanvas& canvas) {
  return static_cast<int>(std::lround(canvas.TextHeight()));
}

int DiagramTextWidth(const CTVirtualCanvas& canvas, const std::string& text) {
  return static_cast<int>(std::lround(canvas.TextWidth(text)));
}

// The room is the box width less 4, and a canvas that keeps whole texts never shortens. For an odd
// length the head takes the extra character: "ABCDE" splits into "ABC" and "DE". Characters then
// come off the longer half, and spaces next to the ellipsis are trimmed. If even the ellipsis
// alone does not fit, the loop stops once both halves are empty and only the ellipsis is returned.
std::string FitDiagramText(const CTVirtualCanvas& canvas, const std::string& text, int boxWidth) {
  const int room = boxWidth - 4;
  if (canvas.KeepsWholeTexts() || DiagramTextWidth(canvas, text) <= room) return text;
  // The ellipsis of the program's code page stands for the middle: the beginning and the end
  // of a name both stay ("1.04 Откр…фис A", "Интерф…ния 2"), so that names that differ in
  // their numbers or their last words never look alike.
  const std::string ellipsis = "\x85";
  std::string head = text.substr(0, (text.size() + 1) / 2);
  std::string tail = text.substr(head.size());
  const auto fitted = [&] {
    std::string h = head;
    std::string t = tail;
    while (!h.empty() && h.back() == ' ') h.pop_back();
    while (!t.empty() && t.front() == ' ') t.erase(0, 1);
    return h + ellipsis + t;
  };
  while ((!head.empty() || !tail.empty()) && DiagramTextWidth(canvas, fitted()) > room) {
    // The longer half gives a character, the beginning when both are alike.
    if (head.size() >= tail.size() && !head.empty()) {
      head.pop_back();
    } else {
      tail.erase(0, 1);
    }
  }
  return fitted();
}

// An empty text draws nothing and leaves the font alone. Otherwise the colour stays set in the
// canvas font after the call.
void DiagramText(CTVirtualCanvas& canvas, int x, int y, const std::string& text,
                 std::uint32_t colour, bool rightAligned, int charset) {
  if (text.empty()) return;
  LTCanvasFont font = canvas.Font();
  font.color = colour;
  canvas.SetFont(font);
  canvas.TextOut(rightAligned ? x - DiagramTextWidth(canvas, text) : x, y, text, charset);
}

// The name line sits a quarter of a text height below the top and the model line one and a
// quarter. The picture is anchored at the bottom right inside the inset. It stays as it is when it
// fits below both lines. Otherwise it sits beside the model line when there is room, and failing
// both it is shrunk, never enlarged, into the space below the texts. Example: ph 30 with a room
// height of 15 gives a factor of 0.5.
LTBoxLayout LayoutDiagramBox(const CTVirtualCanvas& canvas, int x, int y, int w, int h,
                             const LTBoxContent& content, int inset, bool details) {
  LTBoxLayout layout;
  const int t = DiagramTextHeight(canvas);
  const int textLeft = content.strip ? x + kDiagramBoxStrip : x;
  const int textWidth = x + w - textLeft;
  // Centres a text in the room from left to right, shortened to it.
  const auto centred = [&canvas](const std::string& text, int left, int right, std::string& out,
                                 int& at) {
    out = FitDiagramText(canvas, text, right - left);
    at = left + (right - left - DiagramTextWidth(canvas, out)) / 2;
  };
  const bool showName = content.showName && !content.name.empty();
  const bool showModel = details && content.showModel && !content.modelText.empty();
  layout.nameY = y + t / 4;
  layout.modelY = y + 5 * t / 4;
  const int nameBottom = showName ? layout.nameY + t + 1 : y;
  const int modelBottom = showModel ? layout.modelY + t + 1 : nameBottom;
  if (showName) centred(content.name, textLeft, textLeft + textWidth, layout.name, layout.nameX);
  int modelRight = textLeft + textWidth;
  const LTCanvasImage* picture = details ? content.picture.get() : nullptr;
  if (picture && picture->width > 0 && picture->height > 0) {
    const int right = content.pictureRightFromLeft > 0
                          ? std::min(x + w - inset, x + content.pictureRightFromLeft)
                          : x + w - inset;
    const int bottom = y + h - inset;
    int pw = picture->width;
    int ph = picture->height;
    const int top = bottom - ph;
    const int modelWidth = showModel ? DiagramTextWidth(canvas, content.modelText) : 0;
    const bool besideModel = top >= nameBottom && modelWidth + 4 <= right - pw - textLeft;
    if (top >= modelBottom) {
      // Clear of both lines.
    } else if (besideModel) {
      modelRight = right - pw;
    } else {
      // Reduced to the room below the texts and within the box, proportions kept.
      const int roomHeight = std::max(0, bottom - modelBottom);
      const int roomWidth = std::max(0, right - textLeft);
      const double factor = std::min(
          {1.0, static_cast<double>(roomHeight) / ph, static_cast<double>(roomWidth) / pw});
      pw = static_cast<int>(std::floor(pw * factor));
      ph = static_cast<int>(std::floor(ph * factor));
    }
    // A picture scaled to zero in either direction is left out. DrawDiagramBox draws only when
    // pictureRight > pictureLeft.
    if (pw > 0 && ph > 0) {
      layout.pictureLeft = right - pw;
      layout.pictureTop = bottom - ph;
      layout.pictureRight = right;
      layout.pictureBottom = bottom;
    }
  }
  if (showModel) centred(content.modelText, textLeft, modelRight, layout.model, layout.modelX);
  return layout;
}

void DrawDiagramBox(CTVirtualCanvas& canvas, const LTDiagramContext& context, int x, int y, int w,
                    int h, const LTBoxContent& content) {
  // Pictures and model lines appear only at unit scale. The inset is 3 when printing and 1
  // otherwise.
  const bool details = canvas.ScaleX() == 1 && canvas.ScaleY() == 1;
  DrawDiagramBox(canvas, x, y, w, h, content, context.printing ? 3 : 1, details);
}

// Drawing order: the filled rectangle, the strip, the picture and the texts, then the outline
// again with a clear brush so nothing drawn inside covers the border.
void DrawDiagramBox(CTVirtualCanvas& canvas, int x, int y, int w, int h,
                    const LTBoxContent& content, int inset, bool details) {
  const CTPreferences& preferences = CTPreferences::Current();
  const std::uint32_t outline = preferences.shapeDrawColour;
  const std::uint32_t fill = preferences.shapeFillColour;
  LTCanvasPen pen;
  pen.color = outline;
  canvas.SetPen(pen);
  LTCanvasBrush brush;
  brush.color = fill;
  brush.style = content.filled ? TBrushStyle::kSolid : TBrushStyle::kClear;
  canvas.SetBrush(brush);
  canvas.Rectangle(x, y, x + w, y + h);
  if (content.strip) {
    // A third of the way from the fill to the outline, per channel.
    std::uint32_t strip = 0;
    // Only the three low bytes are mixed; the top byte of the result stays zero. Example: outline
    // 0 and fill 255 in a channel give 0 + 170 = 170.
    for (int shift = 0; shift <= 16; shift += 8) {
      const auto o = static_cast<int>((outline >> shift) & 0xFF);
      const auto f = static_cast<int>((fill >> shift) & 0xFF);
      strip |= static_cast<std::uint32_t>(o / 3 + 2 * f / 3) << shift;
    }
    canvas.SetBrush({strip, TBrushStyle::kSolid});
    canvas.Rectangle(x, y, x + kDiagramBoxStrip, y + h);
  }
  const LTBoxLayout layout = LayoutDiagramBox(canvas, x, y, w, h, content, inset, details);
  if (layout.pictureRight > layout.pictureLeft) {
    canvas.DrawImage(layout.pictureLeft, layout.pictureTop, layout.pictureRight,
                     layout.pictureBottom, *content.picture);
  }
  DiagramText(canvas, layout.modelX, layout.modelY, layout.model, outline, false,
              content.modelCharset);
  DiagramText(canvas, layout.nameX, layout.nameY, layout.name, outline, false, content.nameCharset);
  brush.style = TBrushStyle::kClear;
  canvas.SetBrush(brush);
  canvas.SetPen(pen);
  canvas.Rectangle(x, y, x + w, y + h);
}

bool CTDiagramTextSpace::ClearOfFixed(const LTDiagramRect& rect) const {
  return std::none_of(taken_.begin(), taken_.end(),
                      [&rect](const LTDiagramRect& taken) { return taken.Overlaps(rect); });
}

bool CTDiagramTextSpace::IsFree(const LTDiagramRect& rect) const {
  return ClearOfFixed(rect) &&
         std::none_of(labels_.begin(), labels_.end(), [&rect](const LTLabel& label) {
           return label.Rect(label.at).Overlaps(rect);
         });
}

// AddLabel tries four stages in turn. First it takes the first free candidate. Next it takes a
// candidate clear of fixed areas after moving each label in the way to another of that label's
// candidates. Then it takes any candidate clear of fixed areas, even if it overlaps labels. Last
// it takes candidate 0. The returned index stays valid because labels are only appended.
int CTDiagramTextSpace::AddLabel(std::vector<LTCanvasPoint> candidates, int width, int height) {
  // With no candidates the label gets a single default-constructed point.
  if (candidates.empty()) candidates.push_back({});
  LTLabel label{std::move(candidates), width, height, 0};
  const std::size_t count = label.candidates.size();
  const auto place = [&](std::size_t at) {
    label.at = at;
    labels_.push_back(std::move(label));
    return static_cast<int>(labels_.size() - 1);
  };
  for (std::size_t i = 0; i < count; ++i) {
    if (IsFree(label.Rect(i))) return place(i);
  }
  // The labels in the way of a candidate, each moved to a place of its own that is free of
  // everything else and of the new label.
  for (std::size_t i = 0; i < count; ++i) {
    const LTDiagramRect wanted = label.Rect(i);
    if (!ClearOfFixed(wanted)) continue;
    struct LTMove {
      std::size_t label;
      std::size_t to;
      std::size_t from;
    };
    std::vector<LTMove> moves;
    bool movable = true;
    // Each overlapping label needs another candidate that stays off the wanted place, the fixed
    // areas and every other label where it stands now. The search ends at the first label that has
    // none, and this candidate is then given up.
    for (std::size_t other = 0; other < labels_.size() && movable; ++other) {
      LTLabel& blocking = labels_[other];
      if (!blocking.Rect(blocking.at).Overlaps(wanted)) continue;
      movable = false;
      const std::size_t was = blocking.at;
      for (std::size_t j = 0; j < blocking.candidates.size(); ++j) {
        if (j == was) continue;
        const LTDiagramRect moved = blocking.Rect(j);
        if (moved.Overlaps(wanted)) continue;
        blocking.at = labels_.size();  // out of the way while its new place is checked
        const bool free = ClearOfFixed(moved) &&
                          std::none_of(labels_.begin(), labels_.end(), [&](const LTLabel& l) {
                            return &l != &blocking && l.Rect(l.at).Overlaps(moved);
                          });
        blocking.at = was;
        if (free) {
          moves.push_back({other, j, was});
          movable = true;
          break;
        }
      }
    }
    if (!movable) continue;
    // All moves are applied together, then checked pairwise, because two moved labels may each be
    // free of the others' old places yet meet at their new ones.
    for (const LTMove& move : moves) labels_[move.label].at = move.to;
    // Two moved labels may have met: undo when they did.
    bool clash = false;
    for (std::size_t a = 0; a < moves.size() && !clash; ++a) {
      for (std::size_t b = a + 1; b < moves.size() && !clash; ++b) {
        const LTLabel& first = labels_[moves[a].label];
        const LTLabel& second = labels_[moves[b].label];
        clash = first.Rect(first.at).Overlaps(second.Rect(second.at));
      }
    }
    if (!clash) return place(i);
    for (const LTMove& move : moves) labels_[move.label].at = move.from;
  }
  for (std::size_t i = 0; i < count; ++i) {
    if (ClearOfFixed(label.Rect(i))) return place(i);
  }
  return place(0);
}

// Returns the label's current candidate. A later AddLabel can still move it, so positions should
// be read after all labels are added.
LTCanvasPoint CTDiagramTextSpace::LabelAt(int label) const {
  const LTLabel& l = labels_[static_cast<std::size_t>(label)];
  return l.candidates[l.at];
}

LTBoxContent PlacementBoxContent(Cls_QsDevicePlacement& placement,
                                 const LTDiagramContext& context) {
  LTBoxContent content;
  placement.GetName(content.nameCharset, content.name);
  placement.GetModelName(content.modelCharset, content.modelText);
  if (context.pictures) {
    if (CTDbObject* model = placement.GetModel()) {
      content.picture = context.pictures(*model, &placement);
    }
  }
  return content;
}

// Empty for zero amps or no device. Otherwise the general-format number, the current unit's name
// and the device's phases text.
std::string CurrentText(double amps, Cls_Device* device) {
  if (amps == 0 || !device) return {};
  return FormatGeneralNumber(amps) + " " + CTUnitData::CurrentUnitName(U_Current) + " " +
         device->GetPhasesText();
}

void WriteCurrentText(CTVirtualCanvas& canvas, double amps, Cls_Device* device, int x, int y,
                      bool rightAligned) {
  DiagramText(canvas, x, y, CurrentText(amps, device), CTPreferences::Current().wiringACColour,
              rightAligned);
}

// Offers the current name for editing. Returns false with nothing changed when the input is
// cancelled, empty or unchanged; otherwise it stores the new name and posts the record.
bool RenameDiagramDevice(Cls_QsDevicePlacement& device) {
  int charset = 0;
  std::string current;
  device.GetName(charset, current);
  const LTInputAnswer answer =
      TBaseMsg::InputText(kMsgDiagramRenameTitle, kMsgDiagramRenamePrompt, current, 0);
  if (!answer.accepted || answer.text.empty() || answer.text == current) return false;
  device.SetName(answer.text);
  device.Post();
  return true;
}
