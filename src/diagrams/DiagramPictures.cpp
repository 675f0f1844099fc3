/*
 * Turns a design's piping, wiring and central-control diagrams into fixed-size pictures and writes
 * them as DXF files. LayoutDiagramPicture measures a diagram at scale 1, PictureSize adds the
 * margin, and DrawDiagramPicture draws into any backend with the printing flag set. ExportDiagrams
 * chains these three for each requested diagram on a DXF canvas that shares one set of built-in
 * text metrics. Layout and drawing each hold the document's decimal separator while they run, so
 * the numbers measured and the numbers written look alike. For the whole export, the preferences'
 * device fill is swapped for a DXF-friendly colour and restored afterwards.
 */
#include "diagrams/DiagramPictures.h"

#include <filesystem>
#include <string>

#include "design/model/QsOutPlacement.h"
#include "design/model/QsProject.h"
#include "design/model/TabReadiness.h"
#include "diagrams/CentralDiagram.h"
#include "diagrams/CentralSolution.h"
#include "diagrams/DesignContext.h"
#include "diagrams/PipingDiagram.h"
#include "diagrams/WiringDiagram.h"
#include "documents/BuiltinTextMetrics.h"
#include "documents/DxfCanvas.h"
#include "documents/DxfWriter.h"
#include "documents/VirtualCanvas.h"
#include "i18n/MessageCatalog.h"
#include "i18n/MessageNumbers.h"
#include "i18n/NumberText.h"
#include "i18n/ProgramTexts.h"
#include "platform/CodePage.h"
#include "preferences/Preferences.h"

namespace {

// The piping paint box's font height at full size.
constexpr int kPictureFontHeight = -9;
// The picture's margin around the diagram.
constexpr int kPictureMargin = 10;

// The file names begin with the caption of the diagram's tab, in the program language (UTF-8, as
// file names are).
std::string DiagramFileCaption(TTextId tab) {
  // UiText gives the caption in code page 1251; it is converted so that it can join a UTF-8 path.
  return Utf8FromCp1251(UiText(tab));
}

// Puts the device fill back when the export ends.
class CTFillColourScope {
 public:
  // Holds the preferences' fill for as long as the scope lives; a fill of 0 is kept unchanged, and
  // any other is replaced by DxfExportFillColor's choice.
  CTFillColourScope() : saved_(CTPreferences::Current().shapeFillColour) {
    // A fill that the drawing's palette would show as white or black is written as white.
    if (saved_ != 0) CTPreferences::Current().shapeFillColour = DxfExportFillColor(saved_);
  }
  // Restores the saved fill on every exit path, including the early returns of ExportDiagrams
  // after a failed write.
  ~CTFillColourScope() { CTPreferences::Current().shapeFillColour = saved_; }
  // Not copyable: a copy would restore the fill a second time.
  CTFillColourScope(const CTFillColourScope&) = delete;
  CTFillColourScope& operator=(const CTFillColourScope&) = delete;

 private:
  std::uint32_t saved_;
};

// Replaces slashes, backslashes and bytes below 0x20 with '_'. Bytes from 0x80 up pass through, so
// multi-byte UTF-8 characters stay whole. Example: "A/B\tC" becomes "A_B_C".
std::string CleanFileName(const std::string& utf8) {
  std::string name;
  for (char c : utf8) {
    const auto b = static_cast<unsigned char>(c);
    name += (c == '/' || c == '\\' || b < 0x20) ? '_' : c;
  }
  return name;
}

}  // namespace

LTDiagramSize LayoutDiagramPicture(const CTDesignContext& design, const LTDiagramContext& context,
                                   const LTDiagramRequest& request) {
  // The same separator as DrawDiagramPicture, so measured text widths match the drawn ones.
  const CTScopedDecimalSeparator separator(DocumentDecimalSeparator());
  switch (request.kind) {
    case TDiagramKind::kPiping: {
      // A piping or wiring request without a system gives {0, 0}; PictureSize then yields 10 × 10.
      if (!request.system) return {};
      CTPipingDiagram diagram(*request.system, context.scale);
      return diagram.Layout(request.vertical);
    }
    case TDiagramKind::kWiring:
      if (!request.system) return {};
      return LayoutWiringDiagram(*request.system, HasCentralControllerLine(design.Project()),
                                 context);
    case TDiagramKind::kCentral:
      return LayoutCentralDiagram(design.Project());
  }
  // Reached only for a kind value outside the enumeration.
  return {};
}

LTDiagramSize PictureSize(const LTDiagramSize& diagram) {
  // Example: a 500 × 300 diagram gives a 510 × 310 picture.
  return {diagram.width + kPictureMargin, diagram.height + kPictureMargin};
}

void DrawDiagramPicture(const CTDesignContext& design, const LTDiagramContext& context,
                        const LTDiagramRequest& request, const LTDiagramSize& diagram,
                        CTCanvasBackend& backend) {
  // Numbers as a document of the program's language writes them (the layout measured them so).
  const CTScopedDecimalSeparator separator(DocumentDecimalSeparator());
  // Only the height changes; the backend's other font settings stay.
  LTCanvasFont font = backend.Font();
  font.height = kPictureFontHeight;
  backend.SetFont(font);
  CTVirtualCanvas canvas(backend);
  // The strokes in the corners make the picture as large as the diagram and its margin.
  const LTDiagramSize picture = PictureSize(diagram);
  // The pen style draws nothing, so the strokes only extend the picture's bounds; the second one
  // ends exactly at (width, height).
  canvas.SetPen({kCanvasWhite, 1, TPenStyle::kNone});
  canvas.MoveTo(0, 0);
  canvas.LineTo(1, 1);
  canvas.MoveTo(picture.width, picture.height - 1);
  canvas.LineTo(picture.width, picture.height);
  // A copy with printing set, so the caller's context is left unchanged.
  LTDiagramContext printed = context;
  printed.printing = true;
  switch (request.kind) {
    case TDiagramKind::kPiping: {
      // Without a system, nothing past the corner strokes is drawn.
      if (!request.system) return;
      CTPipingDiagram piping(*request.system, printed.scale);
      LTPipingDrawFlags flags;
      flags.onScreen = false;
      flags.vertical = request.vertical;
      flags.labels = true;
      // A locked system has hand-entered lengths: their labels are shown, and pipes whose length
      // is 0 are drawn in red.
      flags.manualLengths = request.system->GetLocked();
      piping.Draw(canvas, flags);
      break;
    }
    case TDiagramKind::kWiring:
      if (!request.system) return;
      DrawWiringDiagram(*request.system, canvas, HasCentralControllerLine(design.Project()), true,
                        printed, diagram);
      break;
    case TDiagramKind::kCentral:
      DrawCentralDiagram(design.Project(), canvas, printed);
      break;
  }
}

bool CentralDiagramAvailable(const CTDesignContext& design) {
  // FillCentralTab recomputes the tab, including the controller assignment whose error ends up in
  // errorMessage.
  LTCentralTab tab;
  FillCentralTab(design, tab);
  // Index 0 counts as no choice, as does an index past the list or an item without a choice.
  const auto chosen = [](const std::vector<LTCentralItem>& items, int index) {
    return index > 0 && index < static_cast<int>(items.size()) &&
           items[static_cast<std::size_t>(index)].choice != nullptr;
  };
  // A chosen central controller decides alone: its assignment error settles the answer even when a
  // management system is also chosen.
  if (chosen(tab.central, tab.centralIndex)) return tab.errorMessage == 0;
  return chosen(tab.management, tab.managementIndex);
}

std::vector<Cls_QsOutPlacement*> CompleteSystems(const CTDesignContext& design) {
  std::vector<Cls_QsOutPlacement*> complete;
  // Keeps only the systems IsSystemReady accepts, in the order SystemsForTab gives.
  for (Cls_QsOutPlacement* system : SystemsForTab(design.Project(), TQsTab::kOutdoor)) {
    if (IsSystemReady(*system, 0)) complete.push_back(system);
  }
  return complete;
}

std::string DiagramFileName(const std::string& caption, const Cls_QsOutPlacement* system) {
  std::string name = caption;
  if (system) {
    // Example: caption "Piping", record 12 and name "VRF 1" give "Piping 12_VRF 1"; the name is
    // converted from code page 1251 first.
    name += " " + std::to_string(system->RecordId()) + "_" +
            Utf8FromCp1251(const_cast<Cls_QsOutPlacement*>(system)->Name());
  }
  return CleanFileName(name);
}

std::vector<std::string> ExportDiagrams(const CTDesignContext& design, const std::string& folder,
                                        const LTDiagramExportOptions& options, bool& failed) {
  // Reset first, so it reports only this call's outcome.
  failed = false;
  std::vector<std::string> written;
  const CTFillColourScope fill;
  // One context for every diagram of the export, so the pictures it looks up are kept across all
  // files.
  const LTDiagramContext context = MakeDiagramContext(design);
  const CTBuiltinTextMetrics metrics;
  std::vector<Cls_QsOutPlacement*> systems;
  if (options.allSystems) {
    systems = CompleteSystems(design);
  } else {
    for (Cls_QsOutPlacement* system : options.systems) {
      // Null entries and incomplete systems are dropped without notice.
      if (system && IsSystemReady(*system, 0)) systems.push_back(system);
    }
  }
  // Writes one diagram; false (shown) when its file cannot be written.
  auto write = [&](const LTDiagramRequest& request, const std::string& name) {
    // Layout and drawing get the same context and request, so the drawing fits the measured size.
    const LTDiagramSize diagram = LayoutDiagramPicture(design, context, request);
    const LTDiagramSize picture = PictureSize(diagram);
    TsgDXFExport writer;
    CTDxfCanvas canvas(writer, picture.width, picture.height, &metrics);
    DrawDiagramPicture(design, context, request, diagram, canvas);
    const std::string path = (std::filesystem::path(folder) / (name + ".dxf")).string();
    if (!writer.SaveToFile(path)) {
      // The path is shown in code page 1251 together with the writer's own error text.
      TBaseMsg::ShowErrorWithReason(kMsgCannotCreate, {Cp1251FromUtf8(path)}, writer.ErrorText());
      failed = true;
      // Returning false makes the caller stop at once, so no later diagram is written.
      return false;
    }
    written.push_back(path);
    return true;
  };
  if (options.piping) {
    for (Cls_QsOutPlacement* system : systems) {
      if (!write({TDiagramKind::kPiping, system, options.vertical},
                 DiagramFileName(DiagramFileCaption(TTextId::kTabPiping), system))) {
        return written;
      }
    }
  }
  if (options.wiring) {
    // The central diagram comes only with all systems and when it is available; its file name is
    // the bare caption.
    if (options.allSystems && CentralDiagramAvailable(design) &&
        !write({TDiagramKind::kCentral, nullptr, options.vertical},
               DiagramFileName(DiagramFileCaption(TTextId::kTabCentral), nullptr))) {
      return written;
    }
    // Wiring files follow the central file, in the same system order as the piping files.
    for (Cls_QsOutPlacement* system : systems) {
      if (!write({TDiagramKind::kWiring, system, options.vertical},
                 DiagramFileName(DiagramFileCaption(TTextId::kTabWiring), system))) {
        return written;
      }
    }
  }
  return written;
}
