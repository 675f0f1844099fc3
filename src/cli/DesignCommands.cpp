/*
 * Runs the commands that turn a JSON design into a project and back, that check either kind of
 * input, and that write the bundled sample. Each command parses its arguments and then works
 * through a CTCliProject session, whose core does the opening, building and saving. Inputs are
 * read only up to kDesignMaxBytes. ReadDesignText and BuildInto refuse a design as soon as any
 * error is listed, so nothing is saved from a design that was only partly accepted. Problems go to
 * err, one line each, and each command ends with one summary line on out.
 */
#include "cli/DesignCommands.h"

#include <filesystem>
#include <optional>
#include <ostream>
#include <sstream>

#include "cli/CheckReport.h"
#include "cli/CliErrors.h"
#include "cli/CliOptions.h"
#include "cli/CliProject.h"
#include "cli/DiagramCommands.h"
#include "cli/ProjectCommandArgs.h"
#include "cli/ReportCommands.h"
#include "design/model/ProgramFactory.h"
#include "design/model/QsProject.h"
#include "design/selection/Recalculation.h"
#include "designfile/DesignBuilder.h"
#include "designfile/DesignCatalogue.h"
#include "designfile/DesignJson.h"
#include "designfile/DesignReader.h"
#include "designfile/DesignWriter.h"
#include "platform/CodePage.h"
#include "platform/CompressedWrapper.h"
#include "platform/Resources.h"
#include "platform/Stream.h"

namespace {

// These usage texts are printed when the file word is missing or starts with "-", or when an
// option is not understood.
const char kBuildUsage[] = "usage: qrnsolvo-cli build DESIGN.json -o PROJECT.qrn\n";
const char kCheckUsage[] =
    "usage: qrnsolvo-cli check PROJECT.qrn|DESIGN.json [--json] [--design|--project]\n";
const char kExportUsage[] = "usage: qrnsolvo-cli export-design PROJECT.qrn -o DESIGN.json\n";
const char kDemoUsage[] = "usage: qrnsolvo-cli demo --out DIR\n";

// The resource that holds examples/office.json.
constexpr char kDemoResource[] = "OFFICE_DESIGN";

// The bytes of a file, at most kDesignMaxBytes of them (complete tells whether that was all).
// Nothing, reported, when it cannot be read.
std::optional<std::string> ReadInputFile(const std::string& path, bool& complete,
                                         std::ostream& err) {
  auto in = OpenCliInput(path, err);
  if (!in) return std::nullopt;
  std::string bytes;
  try {
    // ReadRest stops at kDesignMaxBytes. When the file is longer, complete stays false and
    // ReadDesignText refuses the design without parsing it.
    complete = ReadRest(*in, bytes, kDesignMaxBytes);
  } catch (const CTStreamError& e) {
    CliFail(err, kMsgCannotOpen, path, e.what());
    return std::nullopt;
  }
  return bytes;
}

// Whether the bytes are a project file: it begins with the compressed form's magic or with the
// text form's header word. Anything else is read as a design, so that a design that is not even
// JSON (a comment, an empty file, UTF-16) gets the design reader's errors with their paths.
bool IsProjectFile(const std::string& bytes) {
  // rfind with position 0 can only match at the start, so this is a prefix test on the first
  // bytes.
  return bytes.rfind(kCompressedMagic, 0) == 0 || bytes.rfind(CTFactory::kSignatureWord, 0) == 0;
}

void ReportDesignErrors(const std::string& file, const LTDesignErrors& errors, std::ostream& err) {
  // Each line names the input file and the place in the design, as "office.json: units[2].name:
  // message".
  for (const LTDesignError& e : errors) CliReport(err, file + ": " + e.path + ": " + e.message, 1);
}

// Reads a design from its text (complete: not cut at the size limit); false when refused.
bool ReadDesignText(const std::string& file, const std::string& text, bool complete,
                    LTDesign& design, std::ostream& err) {
  LTDesignErrors errors;
  if (!complete) {
    // An oversized text is never parsed: a single error with the path "design" refuses it, and
    // design stays as it was.
    errors.push_back({"design", "larger than " + std::to_string(kDesignMaxBytes) + " bytes"});
  } else {
    errors = ReadDesign(text, design);
    // The files the design names (floor plans) are beside it.
    design.folder = std::filesystem::path(file).parent_path().string();
  }
  // Errors from the size limit and errors from the reader are reported the same way. An empty list
  // means the design was accepted.
  ReportDesignErrors(file, errors, err);
  return errors.empty();
}

// Builds a design into the session's new project; false (reported) when refused.
bool BuildInto(CTCliProject& session, const std::string& file, const LTDesign& design,
               std::ostream& err) {
  // Create must come first, because the catalogue's factory and the project being filled both
  // belong to the session's core.
  if (!session.Create()) return false;
  const CTDesignCatalogue catalogue(session.Factory());
  const LTDesignErrors errors = BuildDesign(design, catalogue, session.Project());
  ReportDesignErrors(file, errors, err);
  return errors.empty();
}

std::string CountText(std::size_t n, const char* one, const char* many) {
  // CountText(1, "system", "systems") gives "1 system", and 0 gives "0 systems".
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

}  // namespace

int RunBuildCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  const auto parsed = ParseProjectArguments(args, {TextOption("-o")}, kBuildUsage, err);
  if (!parsed) return kCliNotUnderstood;
  const auto& [file, options] = *parsed;
  // The output is checked before anything is read, so a missing -o never touches the input.
  if (!options.Has("-o")) return CliReport(err, "build needs -o PROJECT.qrn", 2);
  bool complete = false;
  const auto text = ReadInputFile(file, complete, err);
  if (!text) return kCliFailed;
  LTDesign design;
  // The design is read completely before a session exists, so a refused design never starts the
  // core.
  if (!ReadDesignText(file, *text, complete, design, err)) return kCliFailed;
  CTCliProject session(err);
  if (!BuildInto(session, file, design, err)) return kCliFailed;
  const std::string& output = options.Text("-o");
  // Saving happens only after the whole design was built without an error, so the output is never
  // left half-built.
  if (!session.SaveAs(output)) return kCliFailed;
  // The counts come from the design as read, not from the built project.
  out << "built " << output << ": " << CountText(design.systems.size(), "system", "systems") << ", "
      << CountText(design.units.size(), "indoor-side unit", "indoor-side units") << '\n';
  return kCliDone;
}

int RunCheckCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  // This status keeps input that cannot be read or accepted apart from a check that found errors
  // (kCliFailed).
  constexpr int kUnreadable = 2;
  const auto parsed = ParseProjectArguments(
      args, {FlagOption("--json"), FlagOption("--design"), FlagOption("--project")}, kCheckUsage,
      err);
  if (!parsed) return kCliNotUnderstood;
  const auto& [file, options] = *parsed;
  const bool asDesign = options.Has("--design");
  const bool asProject = options.Has("--project");
  if (asDesign && asProject) {
    return CliReport(err, "check takes --design or --project, not both", kCliNotUnderstood);
  }
  bool complete = false;
  const auto text = ReadInputFile(file, complete, err);
  // Unreadable input ends with kUnreadable, not kCliFailed.
  if (!text) return kUnreadable;
  CTCliProject session(err);
  // --design forces the design reader and --project forces Open. Without either flag, the first
  // bytes decide: a file that starts with the compressed magic is opened as a project even when it
  // is named .json.
  if (asDesign || (!asProject && !IsProjectFile(*text))) {
    LTDesign design;
    if (!ReadDesignText(file, *text, complete, design, err)) return kUnreadable;
    if (!BuildInto(session, file, design, err)) return kUnreadable;
  } else {
    // Open reads the file again from its path, so the bytes read above served only to tell the
    // kind. The series lists are then built before recalculation, in the same order as
    // OpenRecalculated.
    if (!session.Open(file)) return kUnreadable;
    const CTDesignCatalogue catalogue(session.Factory());
    session.Project().BuildSeriesLists(catalogue.OutdoorUnits());
    RecalculateAll(session.Project(), catalogue.OutdoorUnits());
  }
  LTCheckReport report = ComputeCheckReport(session.Project());
  // The repairs the core recorded while loading are added to the findings of the report.
  AddCheckRepairs(report, session.Core().LoadRepairs());
  if (options.Has("--json")) {
    WriteCheckJson(report, out);
  } else {
    WriteCheckText(report, out);
  }
  // Warnings alone still give kCliDone.
  return report.errors > 0 ? kCliFailed : kCliDone;
}

int RunExportDesignCommand(const std::vector<std::string>& args, std::ostream& out,
                           std::ostream& err) {
  const auto parsed = ParseProjectArguments(args, {TextOption("-o")}, kExportUsage, err);
  if (!parsed) return kCliNotUnderstood;
  const auto& [file, options] = *parsed;
  if (!options.Has("-o")) {
    return CliReport(err, "export-design needs -o DESIGN.json", kCliNotUnderstood);
  }
  CTCliProject session(err);
  if (!OpenRecalculated(session, file)) return kCliFailed;
  const CTDesignCatalogue catalogue(session.Factory());
  LTDesignWarnings warnings;
  const LTDesign design = DesignFromProject(session.Project(), catalogue, warnings);
  const std::string text = DesignJsonText(design);
  // This runs after the text is made, so its findings cover the text that will be written.
  AddReadBackWarnings(design, text, warnings);
  for (const LTDesignWarning& w : warnings) {
    // Element names are held in code page 1251 and are converted for output. An empty name drops
    // the part, giving "p.qrn: message" instead of "p.qrn: \"Hall\": message".
    const std::string element = w.element.empty() ? "" : "\"" + Utf8FromCp1251(w.element) + "\": ";
    // The warnings are passed kCliDone, so they do not change the exit status, and the file is
    // still written.
    CliReport(err, file + ": " + element + w.message, kCliDone);
  }
  const std::string& output = options.Text("-o");
  if (!WriteBytes(output, text, err)) return kCliFailed;
  out << "wrote " << output << ": " << CountText(design.systems.size(), "system", "systems") << ", "
      << CountText(design.units.size(), "indoor-side unit", "indoor-side units") << ", "
      << CountText(warnings.size(), "warning", "warnings") << '\n';
  return kCliDone;
}

int RunDemoCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  // ParseCliOptions is called directly because demo takes no project file before its options.
  const auto options = ParseCliOptions(args, {TextOption("--out")}, kDemoUsage, err);
  if (!options) return kCliNotUnderstood;
  if (!options->Has("--out")) return CliReport(err, "demo needs --out DIR", kCliNotUnderstood);
  const std::string dir = options->Text("--out");
  std::error_code failure;
  // A folder that already exists is not an error for create_directories.
  std::filesystem::create_directories(dir, failure);
  if (failure) return CliFail(err, kMsgCannotCreate, dir, failure.message());
  const auto resource = CTResources::Find(kDemoResource);
  // A missing resource is reported as a file that is not found, with an empty reason.
  if (!resource) return CliFail(err, kMsgFileNotFound, kDemoResource, "");
  const std::string text(*resource);
  const std::string designFile = dir + "/design.json";
  const std::string projectFile = dir + "/project.qrn";
  // The design file is written before it is read back, so it stays on disk even when the build
  // fails later.
  if (!WriteBytes(designFile, text, err)) return kCliFailed;
  LTDesign design;
  // The embedded text is taken as complete, so the size limit is not applied. Passing designFile
  // makes dir the folder in which the design's named files are looked up.
  if (!ReadDesignText(designFile, text, true, design, err)) return kCliFailed;
  CTCliProject session(err);
  if (!BuildInto(session, designFile, design, err)) return kCliFailed;
  if (!session.SaveAs(projectFile)) return kCliFailed;
  // The check report here is made straight after building, without LoadRepairs, because no file
  // was opened.
  const LTCheckReport report = ComputeCheckReport(session.Project());
  std::ostringstream checkText;
  std::ostringstream checkJson;
  WriteCheckText(report, checkText);
  WriteCheckJson(report, checkJson);
  if (!WriteBytes(dir + "/check.txt", checkText.str(), err) ||
      !WriteBytes(dir + "/check.json", checkJson.str(), err)) {
    return kCliFailed;
  }
  // This summary is printed before any diagram is drawn, so it still appears when the drawing
  // fails.
  out << "wrote " << designFile << ", " << projectFile << ", " << dir << "/check.txt, " << dir
      << "/check.json: " << CountText(static_cast<std::size_t>(report.errors), "error", "errors")
      << ", " << CountText(static_cast<std::size_t>(report.warnings), "warning", "warnings")
      << '\n';
  std::vector<std::string> pictures;
  // The count of pictures below covers only the files written, including when drawn is false.
  const bool drawn = WriteDemoDiagrams(session.Core(), dir, pictures, err);
  out << "wrote " << CountText(pictures.size(), "diagram file", "diagram files") << " into " << dir
      << ": the diagrams as SVG pictures and, in " << dir << "/dxf, as DXF drawings\n";
  if (!drawn) return kCliFailed;
  std::vector<std::string> reportFiles;
  // The report is written only when every diagram file was written.
  if (!WriteDemoReport(session.Core(), dir, reportFiles, err)) return kCliFailed;
  out << "wrote " << dir << "/report.rtf, " << dir << "/report.csv: the report and its tables\n";
  // Even with every file written, errors found by the check give kCliFailed.
  return report.errors > 0 ? kCliFailed : kCliDone;
}
