/*
 * Writes the RTF report and the CSV tables of a saved project, and writes both for the demo.
 * Options are checked before the project is opened. The project is then opened recalculated and
 * tested, as the reports tab would test it, for a name and for completeness. The systems to report
 * are taken from those that CompleteSystems returns. The sections named in --sections fill an
 * LTReportSections, and the CSV form keeps only its table sections. The RTF goes through
 * WriteOutputFile, and the CSV through ExportReportToFile, with preferences that --encoding and
 * --decimal may override.
 */
#include "cli/ReportCommands.h"

#include <algorithm>
#include <ostream>
#include <sstream>

#include "cli/CliErrors.h"
#include "cli/CliProject.h"
#include "cli/ProjectCommandArgs.h"
#include "design/model/QsOutPlacement.h"
#include "design/model/QsProject.h"
#include "diagrams/DiagramPictures.h"
#include "forms/ReportActions.h"
#include "forms/ReportsTab.h"
#include "i18n/MessageCatalog.h"
#include "i18n/MessageNumbers.h"
#include "i18n/ProgramTexts.h"
#include "i18n/TextTrim.h"
#include "platform/CodePage.h"
#include "preferences/Preferences.h"
#include "report/CsvExport.h"
#include "report/ReportWriter.h"

namespace {

const char kReportUsage[] =
    "usage: qrnsolvo-cli report PROJECT.qrn -o REPORT.rtf [--systems NAMES] [--sections LIST]\n"
    "                           [--vertical]\n"
    "       LIST: piping,wiring,matlist,iudetails,oudetails,options\n";
const char kExportCsvUsage[] =
    "usage: qrnsolvo-cli export-csv PROJECT.qrn -o FILE.csv [--sections LIST]\n"
    "                               [--encoding utf8|cp1251] [--decimal comma|point]\n"
    "       LIST: matlist,iudetails,oudetails,options\n";

// "a,,b" gives "a", "" and "b"; "a," gives only "a"; an empty text gives no item.
std::vector<std::string> SplitList(const std::string& text) {
  std::vector<std::string> items;
  std::string item;
  std::istringstream in(text);
  while (std::getline(in, item, ',')) items.push_back(item);
  return items;
}

// The sections named in the list; false (reported) for a name that is no section or not allowed.
bool ParseSections(const std::string& list, bool diagramsAllowed, LTReportSections& sections,
                   std::ostream& err) {
  // Resetting first means that only the named sections are on. A name given twice does no harm.
  sections = {};
  for (const std::string& name : SplitList(list)) {
    // export-csv passes false, so for it "piping" and "wiring" fall through to the error for an
    // unknown section.
    if (diagramsAllowed && name == "piping") {
      sections.piping = true;
    } else if (diagramsAllowed && name == "wiring") {
      sections.wiring = true;
    } else if (name == "matlist") {
      sections.materialList = true;
    } else if (name == "iudetails") {
      sections.indoorDetails = true;
    } else if (name == "oudetails") {
      sections.outdoorDetails = true;
    } else if (name == "options") {
      sections.options = true;
    } else {
      // An empty item, as from "a,,b", is reported as the section "".
      CliReport(err, "--sections: no section \"" + name + "\"", kCliNotUnderstood);
      return false;
    }
  }
  // An empty list splits into no items and ends here.
  if (!sections.Any()) {
    CliReport(err, "--sections: name at least one section", kCliNotUnderstood);
    return false;
  }
  return true;
}

// Whether the project is complete as the reports tab sees it: nothing in its validation list.
bool ProjectComplete(Cls_QsProject& project) {
  return ValidationRows(project).empty();
}

bool ProjectNamed(Cls_QsProject& project) {
  int charset = 0;
  std::string name;
  project.GetName(charset, name);
  // A name made only of blanks counts as missing.
  if (!TrimText(name).empty()) return true;
  // This goes through the program's message UI, which a session sends to the error stream.
  TBaseMsg::ShowError(kMsgValueRequired, {UiText(TTextId::kProjectName)});
  return false;
}

// Writes the report into a file replaced only once it is complete.
bool WriteReportFile(CTQRNSolvoMainImpl& core, const std::string& path,
                     const LTReportRequest& request, std::ostream& err) {
  // The writer runs inside WriteOutputFile, so a report that fails halfway leaves any earlier file
  // untouched.
  return WriteOutputFile(
      path, [&](CTStream& stream) { WriteReportDocument(core.DesignContext(), stream, request); },
      err);
}

// CSV has no diagrams, so the piping and wiring choices are dropped.
LTCsvSections CsvSections(const LTReportSections& sections) {
  LTCsvSections csv;
  csv.materialList = sections.materialList;
  csv.indoorDetails = sections.indoorDetails;
  csv.outdoorDetails = sections.outdoorDetails;
  csv.options = sections.options;
  return csv;
}

// The CSV options over the preferences' choice: --encoding and --decimal; false (reported) for
// a value that is none of the two.
bool ParseCsvFormat(const CTCliOptions& options, CTPreferences& preferences, std::ostream& err) {
  if (options.Has("--encoding")) {
    const std::string& encoding = options.Text("--encoding");
    if (encoding == "utf8") {
      // 0 stands for UTF-8 and 1 for code page 1251 in the preference.
      preferences.csvEncoding = 0;
    } else if (encoding == "cp1251") {
      preferences.csvEncoding = 1;
    } else {
      CliReport(err, "--encoding: utf8 or cp1251, not \"" + encoding + "\"", kCliNotUnderstood);
      return false;
    }
  }
  if (options.Has("--decimal")) {
    const std::string& decimal = options.Text("--decimal");
    if (decimal == "comma" || decimal == "point") {
      preferences.csvDecimalComma = decimal == "comma";
    } else {
      CliReport(err, "--decimal: comma or point, not \"" + decimal + "\"", kCliNotUnderstood);
      return false;
    }
  }
  return true;
}

}  // namespace

int RunReportCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  const auto parsed = ParseProjectArguments(args,
                                            {TextOption("-o"), TextOption("--systems"),
                                             TextOption("--sections"), FlagOption("--vertical")},
                                            kReportUsage, err);
  if (!parsed) return kCliNotUnderstood;
  const auto& [file, options] = *parsed;
  if (!options.Has("-o")) return CliReport(err, "report needs -o REPORT.rtf", kCliNotUnderstood);
  LTReportRequest request;
  // Without --systems, every complete system is reported.
  request.allSystems = !options.Has("--systems");
  request.vertical = options.Has("--vertical");
  request.date = ReportDateToday();
  if (options.Has("--sections")) {
    if (!ParseSections(options.Text("--sections"), true, request.sections, err)) {
      return kCliNotUnderstood;
    }
  } else {
    // The defaults differ: every section for the whole project, and a smaller set when --systems
    // is given.
    request.sections = {true, true, true, true, true, true};
    if (!request.allSystems) request.sections = {false, false, false, true, true, false};
  }
  // This conflict is found before the project is opened, so it ends as a command line that was not
  // understood.
  if (!request.allSystems && request.sections.NeedComplete()) {
    return CliReport(err,
                     "with --systems only the piping and wiring sections can be reported; the "
                     "material list, details and options cover all systems",
                     kCliNotUnderstood);
  }

  CTCliProject session(err);
  if (!OpenRecalculated(session, file)) return kCliFailed;
  CTQRNSolvoMainImpl& core = session.Core();
  // The name is tested before completeness, so a project without a name is reported for the name
  // first.
  if (!ProjectNamed(session.Project())) return kCliFailed;
  // Completeness is required only by the sections that ask for it.
  if (request.sections.NeedComplete() && !ProjectComplete(session.Project())) {
    TBaseMsg::ShowError(kMsgReportNeedsComplete);
    return kCliFailed;
  }
  if (request.allSystems) {
    // With the whole project, the systems that are not complete are simply left out.
    request.systems = CompleteSystems(core.DesignContext());
  } else {
    const std::vector<Cls_QsOutPlacement*> complete = CompleteSystems(core.DesignContext());
    // Names are taken in the order given, and the first unknown or incomplete one stops the
    // command. A name given twice is pushed twice.
    for (const std::string& name : SplitList(options.Text("--systems"))) {
      Cls_QsOutPlacement* system = FindSystem(session.Project(), name);
      if (!system) return CliReport(err, file + ": no system \"" + name + "\"", kCliFailed);
      if (std::find(complete.begin(), complete.end(), system) == complete.end()) {
        return CliReport(err, file + ": the system \"" + name + "\" is not complete", kCliFailed);
      }
      request.systems.push_back(system);
    }
  }
  const std::string& output = options.Text("-o");
  if (!WriteReportFile(core, output, request, err)) return kCliFailed;
  out << "wrote " << output << ": the report of " << request.systems.size()
      << (request.systems.size() == 1 ? " system" : " systems") << '\n';
  return kCliDone;
}

int RunExportCsvCommand(const std::vector<std::string>& args, std::ostream& out,
                        std::ostream& err) {
  const auto parsed = ParseProjectArguments(args,
                                            {TextOption("-o"), TextOption("--sections"),
                                             TextOption("--encoding"), TextOption("--decimal")},
                                            kExportCsvUsage, err);
  if (!parsed) return kCliNotUnderstood;
  const auto& [file, options] = *parsed;
  if (!options.Has("-o")) return CliReport(err, "export-csv needs -o FILE.csv", kCliNotUnderstood);
  // The CSV defaults differ from the report's.
  LTReportSections sections{true, true, true, false, false, true};
  if (options.Has("--sections") &&
      !ParseSections(options.Text("--sections"), false, sections, err)) {
    return kCliNotUnderstood;
  }
  // A local copy, so the overrides change only this export and not the current preferences.
  CTPreferences preferences = CTPreferences::Current();
  // The format options are checked before the project is opened, just like the sections.
  if (!ParseCsvFormat(options, preferences, err)) return kCliNotUnderstood;
  CTCliProject session(err);
  if (!OpenRecalculated(session, file)) return kCliFailed;
  // Unlike the report, the CSV needs a complete project whichever sections are chosen.
  if (!ProjectComplete(session.Project())) {
    TBaseMsg::ShowError(kMsgExportNeedsComplete);
    return kCliFailed;
  }
  const std::vector<Cls_QsOutPlacement*> systems = CompleteSystems(session.Core().DesignContext());
  const std::string& output = options.Text("-o");
  if (!ExportReportToFile(session.Core().DesignContext(), output, systems, preferences,
                          CsvSections(sections))) {
    return kCliFailed;
  }
  // The reminder comes only after the file was written.
  WarnIfNotSaved(session.Core());
  out << "wrote " << output << ": the report's tables of " << systems.size()
      << (systems.size() == 1 ? " system" : " systems") << '\n';
  return kCliDone;
}

// The demo asks for every section of the complete systems, without the name and completeness tests
// of the report command.
bool WriteDemoReport(CTQRNSolvoMainImpl& core, const std::string& dir,
                     std::vector<std::string>& written, std::ostream& err) {
  LTReportRequest request;
  request.sections = {true, true, true, true, true, true};
  request.date = ReportDateToday();
  request.systems = CompleteSystems(core.DesignContext());
  const std::string report = dir + "/report.rtf";
  if (!WriteReportFile(core, report, request, err)) return false;
  written.push_back(report);
  const std::string csv = dir + "/report.csv";
  // The current preferences are used as they stand; inside a session they are the program's
  // defaults.
  if (!ExportReportToFile(core.DesignContext(), csv, request.systems, CTPreferences::Current(),
                          CsvSections(request.sections))) {
    return false;
  }
  WarnIfNotSaved(core);
  // The CSV path is recorded only after the export succeeded.
  written.push_back(csv);
  return true;
}
