#pragma once

#include <optional>
#include <string>
#include <vector>

#include "documents/DocGrid.h"

class CTQRNSolvoMainImpl;
class CTStream;
class Cls_QsOutPlacement;
struct CTPreferences;

// The CSV export of the report's tables: the material list, the indoor details per system, the
// outdoor tables and the options tables, each section only when ticked.
//
// Every row of a table is a line: each cell enclosed in double quotes with its own double
// quotes doubled, the cells separated by the list separator, the line ended by CR LF. Section
// titles and empty lines are plain lines ending with CR LF. Texts are written as the program
// holds them (CP1251); numbers keep the tables' formatting, with the user's decimal separator.
//
// The list separator: the platform offers no locale setting for it, so it follows the decimal
// separator the program uses: ";" when that is ",", else ",". A spreadsheet reading the file with
// the same conventions then keeps decimal commas inside their cells. An override (the tests, or
// a front end with its own setting) replaces the rule.

// The separator the export uses now.
std::string CsvListSeparator();
// Replaces the rule by a fixed separator; nullopt restores the rule. Process-wide.
void SetCsvListSeparatorOverride(std::optional<std::string> separator);

// Sets an override for the lifetime of the object and restores the previous one.
class CTScopedCsvListSeparator {
 public:
  explicit CTScopedCsvListSeparator(std::string separator);
  ~CTScopedCsvListSeparator();
  CTScopedCsvListSeparator(const CTScopedCsvListSeparator&) = delete;
  CTScopedCsvListSeparator& operator=(const CTScopedCsvListSeparator&) = delete;

 private:
  std::optional<std::string> previous_;
};

// One cell in double quotes, its double quotes doubled.
std::string CsvCell(const std::string& text);
// Every row of the grid (header rows too) as a CSV line.
std::string CsvTableText(const CTDocGrid& grid, const std::string& separator);

// Which sections the export writes.
struct LTCsvSections {
  bool materialList = false;
  bool indoorDetails = false;
  bool outdoorDetails = false;
  bool options = false;
};

// The export's content for the report systems given. The material list is computed after the
// central tab's assignment has been recomputed with its chosen controller.
std::string CsvReportText(CTQRNSolvoMainImpl& core, const std::vector<Cls_QsOutPlacement*>& systems,
                          const CTPreferences& preferences, const LTCsvSections& sections,
                          const std::string& separator);
// The same, written to a stream (CTStreamError when writing fails).
void WriteCsvReport(CTStream& stream, CTQRNSolvoMainImpl& core,
                    const std::vector<Cls_QsOutPlacement*>& systems,
                    const CTPreferences& preferences, const LTCsvSections& sections,
                    const std::string& separator);

// Writes the export into a file with the current list separator. The file is replaced only
// once it is complete; when it cannot be created or written, error -3 names it and false is
// returned. After writing, warning 10121 when the project has unsaved changes. Whether the
// project is complete (10083) and opening the file afterwards (10119) are the caller's.
bool ExportReportToFile(CTQRNSolvoMainImpl& core, const std::string& fileName,
                        const std::vector<Cls_QsOutPlacement*>& systems,
                        const CTPreferences& preferences, const LTCsvSections& sections);
