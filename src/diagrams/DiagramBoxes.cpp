#include "diagrams/DiagramBoxes.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "app/ProgramFactory.h"
#include "app/QRNSolvoMain.h"
#include "catalogue/Combinations.h"
#include "catalogue/DeviceOptions.h"
#include "catalogue/Devices.h"
#include "catalogue/IndoorUnits.h"
#include "catalogue/OutdoorUnits.h"
#include "catalogue/Pictures.h"
#include "design/QsIndPlacement.h"
#include "design/QsOutPlacement.h"
#include "design/QsPipingNodes.h"
#include "design/QsUsedOption.h"
#include "design/ValueFormat.h"
#include "documents/VirtualCanvas.h"
#include "i18n/MessageCatalog.h"

namespace {

constexpr int kMsgDiagramRenameTitle = 10022;
constexpr int kMsgDiagramRenamePrompt = 10088;

int RoundedDocumentationWidth(Cls_Device& device) {
  double width = 0, height = 0, depth = 0, weight = 0;
  device.GetDimensions(width, height, depth, weight);
  return static_cast<int>(std::lround(width));
}

void CollectIndoorUnits(Cls_QsDevicePlacement& placement, std::vector<Cls_QsIndPlacement*>& out) {
  for (Cls_QsDevicePlacement* child : placement.Children()) {
    if (auto* unit = dynamic_cast<Cls_QsIndPlacement*>(child)) out.push_back(unit);
    CollectIndoorUnits(*child, out);
  }
}

}  // namespace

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

LTDiagramContext MakeDiagramContext(CTQRNSolvoMainImpl& core) {
  LTDiagramContext context;
  context.scale = OutdoorBoxScaleOf(core.OutdoorUnits());
  CTBaseFactory* factory = &core.Factory();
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

int OutdoorBoxHeight(Cls_Device* model, const LTOutdoorBoxScale& scale) {
  if (!model || scale.widthMax <= scale.widthMin) return 42;
  // A unit outside the range (it cannot be in the catalogue's own) stays within the scale.
  const int width = std::clamp(RoundedDocumentationWidth(*model), scale.widthMin, scale.widthMax);
  return 42 + (width - scale.widthMin) * 126 / (scale.widthMax - scale.widthMin);
}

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

std::string FitDiagramText(const CTVirtualCanvas& canvas, const std::string& text, int boxWidth) {
  const int room = boxWidth - 4;
  if (DiagramTextWidth(canvas, text) <= room) return text;
  // The ellipsis of the program's code page.
  const std::string ellipsis = "\x85";
  std::string fitted = text;
  while (!fitted.empty() && DiagramTextWidth(canvas, fitted + ellipsis) > room) fitted.pop_back();
  while (!fitted.empty() && fitted.back() == ' ') fitted.pop_back();
  return fitted + ellipsis;
}

void DiagramText(CTVirtualCanvas& canvas, int x, int y, const std::string& text,
                 std::uint32_t colour, bool rightAligned, int charset) {
  if (text.empty()) return;
  LTCanvasFont font = canvas.Font();
  font.color = colour;
  canvas.SetFont(font);
  canvas.TextOut(rightAligned ? x - DiagramTextWidth(canvas, text) : x, y, text, charset);
}

void DrawDiagramBox(CTVirtualCanvas& canvas, const LTDiagramContext& context, int x, int y, int w,
                    int h, const LTBoxContent& content) {
  const CTPreferences& preferences = CTPreferences::Current();
  const std::uint32_t outline = preferences.shapeDrawColour;
  LTCanvasPen pen;
  pen.color = outline;
  canvas.SetPen(pen);
  LTCanvasBrush brush;
  brush.color = preferences.shapeFillColour;
  brush.style = content.filled ? TBrushStyle::kSolid : TBrushStyle::kClear;
  canvas.SetBrush(brush);
  canvas.Rectangle(x, y, x + w, y + h);
  const bool fullSize = canvas.ScaleX() == 1 && canvas.ScaleY() == 1;
  const int t = DiagramTextHeight(canvas);
  if (fullSize && content.picture && content.picture->width > 0) {
    const int inset = context.printing ? 3 : 1;
    const int right = x + w - inset;
    const int bottom = y + h - inset;
    canvas.DrawImage(right - content.picture->width, bottom - content.picture->height, right,
                     bottom, *content.picture);
  }
  if (fullSize && content.showModel && !content.modelText.empty()) {
    const std::string model = FitDiagramText(canvas, content.modelText, w);
    const int tw = DiagramTextWidth(canvas, model);
    DiagramText(canvas, x + (w - tw) / 2, y + 5 * t / 4, model, outline, false,
                content.modelCharset);
  }
  if (content.showName && !content.name.empty()) {
    const std::string name = FitDiagramText(canvas, content.name, w);
    const int tw = DiagramTextWidth(canvas, name);
    DiagramText(canvas, x + (w - tw) / 2, y + t / 4, name, outline, false, content.nameCharset);
  }
  brush.style = TBrushStyle::kClear;
  canvas.SetBrush(brush);
  canvas.SetPen(pen);
  canvas.Rectangle(x, y, x + w, y + h);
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

std::string CurrentText(double amps, Cls_Device* device) {
  if (amps == 0 || !device) return {};
  return FormatGeneralNumber(amps) + "A " + device->GetPhasesText();
}

void WriteCurrentText(CTVirtualCanvas& canvas, double amps, Cls_Device* device, int x, int y,
                      bool rightAligned) {
  DiagramText(canvas, x, y, CurrentText(amps, device), CTPreferences::Current().wiringACColour,
              rightAligned);
}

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
