#pragma once

#include <iosfwd>
#include <string>
#include <vector>

class CTQRNSolvoMainImpl;

// The report commands of qrnsolvo-cli (args[0] is the command word).
//
// report PROJECT.qrn -o REPORT.rtf [--systems NAMES] [--sections LIST] [--vertical]: writes the
// project report of the recalculated project as a rich-text file. LIST is a comma-separated
// choice of piping, wiring, matlist, iudetails, oudetails and options (all of them when not
// given). NAMES is a comma-separated list of systems (UTF-8 as typed); without it every complete
// system is reported. With chosen systems only the piping and wiring sections can be reported,
// as on the reports tab. Exit 0 written; 1 the project cannot be read, has no name, is not
// complete for the sections asked for, a system is unknown or the file cannot be written; 2 the
// command line was not understood.
int RunReportCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// export-csv PROJECT.qrn -o FILE.csv [--sections LIST]: writes the report's tables (matlist,
// iudetails, oudetails, options; all when not given) of every complete system as a CSV file.
// Exit statuses as for report; the project must be complete.
int RunExportCsvCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// Writes the demo's report and CSV export into DIR (report.rtf, report.csv); false (reported) on
// a failure.
bool WriteDemoReport(CTQRNSolvoMainImpl& core, const std::string& dir,
                     std::vector<std::string>& written, std::ostream& err);
