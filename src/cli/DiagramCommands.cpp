/*
 * Draws the diagrams of a recalculated project for the render and export-dxf commands and for the
 * demo. Each command checks its options before it opens the project with OpenRecalculated. It then
 * hands the core's design context to the diagram code. RenderPicture lays out one diagram and
 * draws it on an SVG or EMF canvas sized from that layout. ExportDiagrams writes the DXF files of
 * many diagrams at once, and export-dxf adds one drawing for each floor. Single files go through
 * WriteBytes, which replaces a file only once it is complete.
 */
#include "cli/DiagramCommands.h"

#include <filesystem>
#include <optional>
#include <ostream>

#include "cli/CliErrors.h"
#include "cli/CliOptions.h"
#include "cli/CliProject.h"
#include "cli/ProjectCommandArgs.h"
#include "design/model/QsFloors.h"
#include "design/model/QsOutPlacement.h"
#include "design/model/QsProject.h"
#include "design/plans/FloorDrawing.h"
#include "designfile/DesignCatalogue.h"
#include "diagrams/DiagramPictures.h"
#include "documents/BuiltinTextMetrics.h"
#include "documents/EmfCanvas.h"
#include "documents/SvgCanvas.h"
#include "forms/ReportActions.h"
#include "platform/CodePage.h"

namespace {

const char kRenderUsage[] =
    "usage: qrnsolvo-cli render PROJECT.qrn [--system NAME] --diagram piping|wiring|central\n"
    "                           [--vertical] -o FILE.svg|FILE.emf\n";
const char kExportDxfUsage[] =
    "usage: qrnsolvo-cli export-dxf PROJECT.qrn --dir DIR [--vertical] [--piping] [--wiring]\n"
    "  (a project with floors gets a drawing of each floor as well: floor-ID.dxf)\n";

// The size test comes first, so the compare position never goes below zero. "a.svg" ends with
// ".svg", and so does ".svg" itself.
bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Draws a diagram into an SVG or EMF picture; the picture's bytes.
std::string RenderPicture(CTQRNSolvoMainImpl& core, const LTDiagramContext& context,
                          const LTDiagramRequest& request, bool svg) {
  const CTBuiltinTextMetrics metrics;
  // The layout gives the diagram's size, and PictureSize turns it into the canvas size. The same
  // layout is then passed to the drawing.
  const LTDiagramSize diagram = LayoutDiagramPicture(core.DesignContext(), context, request);
  const LTDiagramSize picture = PictureSize(diagram);
  if (svg) {
    CTSvgCanvas canvas(picture.width, picture.height, &metrics);
    DrawDiagramPicture(core.DesignContext(), context, request, diagram, canvas);
    return canvas.Text();
  }
  CTEmfCanvas canvas(picture.width, picture.height, &metrics);
  DrawDiagramPicture(core.DesignContext(), context, request, diagram, canvas);
  // The metafile's bytes are copied into a string so that WriteBytes can write them like the SVG
  // text.
  const std::vector<std::uint8_t> bytes = canvas.Bytes();
  return std::string(bytes.begin(), bytes.end());
}

}  // namespace

int RunRenderCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  const auto parsed = ParseProjectArguments(
      args,
      {TextOption("--system"), TextOption("--diagram"), FlagOption("--vertical"), TextOption("-o")},
      kRenderUsage, err);
  if (!parsed) return kCliNotUnderstood;
  const auto& [file, options] = *parsed;
  if (!options.Has("--diagram") || !options.Has("-o")) {
    return CliReport(err, "render needs --diagram and -o FILE", kCliNotUnderstood);
  }
  const std::string& kind = options.Text("--diagram");
  LTDiagramRequest request;
  // Only the exact lower-case words are accepted, so "Piping" is refused.
  if (kind == "piping") {
    request.kind = TDiagramKind::kPiping;
  } else if (kind == "wiring") {
    request.kind = TDiagramKind::kWiring;
  } else if (kind == "central") {
    request.kind = TDiagramKind::kCentral;
  } else {
    return CliReport(err, "--diagram: piping, wiring or central, not \"" + kind + "\"",
                     kCliNotUnderstood);
  }
  const std::string& output = options.Text("-o");
  // The extension test is case-sensitive, so "plan.SVG" is refused.
  const bool svg = EndsWith(output, ".svg");
  if (!svg && !EndsWith(output, ".emf")) {
    return CliReport(err, "-o: the picture is written as FILE.svg or FILE.emf", kCliNotUnderstood);
  }
  // For the central diagram a --system that is given is not used.
  if (request.kind != TDiagramKind::kCentral && !options.Has("--system")) {
    return CliReport(err, "render --diagram " + kind + " needs --system NAME", kCliNotUnderstood);
  }
  // Every option is checked before the project is opened, so a bad command line never loads it.
  request.vertical = options.Has("--vertical");

  CTCliProject session(err);
  if (!OpenRecalculated(session, file)) return kCliFailed;
  CTQRNSolvoMainImpl& core = session.Core();
  std::string what = kind + " diagram";
  if (request.kind == TDiagramKind::kCentral) {
    // Whether there is a central controller is asked of the recalculated project.
    if (!CentralDiagramAvailable(core.DesignContext())) {
      return CliReport(err, file + ": the project has no central controller to draw", kCliFailed);
    }
  } else {
    // FindSystem converts the typed UTF-8 name into code page 1251 and takes the first top-level
    // system with that name.
    request.system = FindSystem(session.Project(), options.Text("--system"));
    if (!request.system) {
      return CliReport(err, file + ": no system \"" + options.Text("--system") + "\"", kCliFailed);
    }
    // The text for the summary line, such as "piping diagram of Block A".
    what += " of " + options.Text("--system");
  }
  const LTDiagramContext context = MakeDiagramContext(core.DesignContext());
  const std::string bytes = RenderPicture(core, context, request, svg);
  if (!WriteBytes(output, bytes, err)) return kCliFailed;
  out << "wrote " << output << ": " << what << '\n';
  return kCliDone;
}

int RunExportDxfCommand(const std::vector<std::string>& args, std::ostream& out,
                        std::ostream& err) {
  const auto parsed = ParseProjectArguments(args,
                                            {TextOption("--dir"), FlagOption("--vertical"),
                                             FlagOption("--piping"), FlagOption("--wiring")},
                                            kExportDxfUsage, err);
  if (!parsed) return kCliNotUnderstood;
  const auto& [file, options] = *parsed;
  if (!options.Has("--dir")) return CliReport(err, "export-dxf needs --dir DIR", kCliNotUnderstood);
  const std::string& dir = options.Text("--dir");
  CTCliProject session(err);
  if (!OpenRecalculated(session, file)) return kCliFailed;
  std::error_code failure;
  // The folder is made only after the project opened, so a project that cannot be opened leaves no
  // empty folder behind.
  std::filesystem::create_directories(dir, failure);
  if (failure) return CliFail(err, kMsgCannotCreate, dir, failure.message());
  LTDiagramExportOptions export_;
  // With neither flag set, both kinds are exported. --wiring alone gives piping false and wiring
  // true.
  const bool any = options.Has("--piping") || options.Has("--wiring");
  export_.piping = !any || options.Has("--piping");
  export_.wiring = !any || options.Has("--wiring");
  export_.vertical = options.Has("--vertical");
  bool failed = false;
  std::vector<std::string> written =
      ExportDiagrams(session.Core().DesignContext(), dir, export_, failed);
  // Each floor with its plan and what is laid out on it.
  for (const auto& floor : ProjectFloors(session.Core().Project())) {
    // A failure in the diagram export or in an earlier floor stops the floor drawings. The floor
    // drawings do not depend on --piping, --wiring or --vertical.
    if (failed) break;
    // The name comes from the floor's record id, for example floor-12.dxf.
    const std::string path = dir + "/floor-" + std::to_string(floor->RecordId()) + ".dxf";
    if (WriteBytes(path, FloorDrawingDxf(session.Core().Project(), *floor), err)) {
      written.push_back(path);
    } else {
      failed = true;
    }
  }
  // Every file written is listed even when a later one failed, so the user can see what exists.
  for (const std::string& path : written) out << "wrote " << path << '\n';
  if (failed) return kCliFailed;
  WarnIfNotSaved(session.Core());
  // With floors in the project, the floor drawings alone keep this line away.
  if (written.empty()) out << "no complete system to export\n";
  return kCliDone;
}

bool WriteDemoDiagrams(CTQRNSolvoMainImpl& core, const std::string& dir,
                       std::vector<std::string>& written, std::ostream& err) {
  const LTDiagramContext context = MakeDiagramContext(core.DesignContext());
  // A path goes into written only after its file was written.
  auto write = [&](const LTDiagramRequest& request, const std::string& name) {
    const std::string path = dir + "/" + name;
    if (!WriteBytes(path, RenderPicture(core, context, request, true), err)) return false;
    written.push_back(path);
    return true;
  };
  for (Cls_QsOutPlacement* system : CompleteSystems(core.DesignContext())) {
    const std::string id = std::to_string(system->RecordId());
    // For each system, piping is drawn and then wiring. The first file that cannot be written
    // stops the demo, and the files already written stay listed.
    if (!write({TDiagramKind::kPiping, system, true}, "piping-" + id + ".svg") ||
        !write({TDiagramKind::kWiring, system, true}, "wiring-" + id + ".svg")) {
      return false;
    }
  }
  // The central diagram has no system of its own, so the request carries null.
  if (CentralDiagramAvailable(core.DesignContext()) &&
      !write({TDiagramKind::kCentral, nullptr, true}, "central.svg")) {
    return false;
  }
  // Default options: the demo's DXF export does not take the render options.
  LTDiagramExportOptions options;
  bool failed = false;
  const std::string dxf = dir + "/dxf";
  std::error_code failure;
  std::filesystem::create_directories(dxf, failure);
  // The comma operator reports the failure and then returns false.
  if (failure) return CliFail(err, kMsgCannotCreate, dxf, failure.message()), false;
  for (const std::string& path : ExportDiagrams(core.DesignContext(), dxf, options, failed)) {
    written.push_back(path);
  }
  // The reminder is given only when every DXF file was written.
  if (!failed) WarnIfNotSaved(core);
  return !failed;
}
