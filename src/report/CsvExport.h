#pragma once

#include <string>
#include <vector>

#include "documents/DocGrid.h"

class CTDesignContext;
class CTStream;
class Cls_QsOutPlacement;
struct CTPreferences;

// The CSV export of the report's tables: the material list, the indoor details per system, the
// outdoor tables and the options tables, each section only when ticked.
//
// Every row of a table is a line: each cell enclosed in double quotes with its own double
// quotes doubled, the cells separated by the list separator, the line ended by CR LF (a
// multi-line cell keeps its CR LF inside its quotes). Section titles and empty lines are plain
// lines ending with CR LF.
//
// Numbers and separators follow one of two conventions, the two a spreadsheet's regional settings
// expect, so that a number is read as a number and never split between cells:
//   decimal comma: "12,5", cells separated by ";" (Russian settings; the default);
//   decimal point: "12.5", cells separated by ",".
// The decimal separator is never the list separator. The tables are built with the program's
// decimal separator; in their value cells (the right-aligned ones below the header rows) each
// separator between two digits is written as the convention's.
//
// Encoding: UTF-8 with a byte-order mark by default, which spreadsheets on every platform detect;
// or the program's code page CP1251 without a mark, for older spreadsheets that read only that.

enum class TCsvEncoding { kUtf8 = 0, kCp1251 = 1 };

struct LTCsvFormat {
  TCsvEncoding encoding = TCsvEncoding::kUtf8;
  bool decimalComma = true;

  char DecimalSeparator() const { return decimalComma ? ',' : '.'; }
  std::string ListSeparator() const { return decimalComma ? ";" : ","; }
};

// The format the preferences choose (csvEncoding, csvDecimalComma).
LTCsvFormat CsvFormatOf(const CTPreferences& preferences);

// One cell in double quotes, its double quotes doubled.
std::string CsvCell(const std::string& text);
// A value cell's text with each of the program's decimal separators between two digits
// written as the format's.
std::string CsvValueText(const std::string& text, const LTCsvFormat& format);
// Every row of the grid (header rows too) as CSV lines, in the program's code page. With
// unitsInHeader the last header row names each column's unit, and a value cell gives its number
// alone ("4,3" under "кВт", not "4,3 кВт"), so that a spreadsheet reads it as a number.
std::string CsvTableText(const CTDocGrid& grid, const LTCsvFormat& format,
                         bool unitsInHeader = false);
// The file's bytes for a text in the program's code page: UTF-8 after a byte-order mark, or the
// text as it is.
std::string CsvFileBytes(const std::string& text, TCsvEncoding encoding);

// Which sections the export writes.
struct LTCsvSections {
  bool materialList = false;
  bool indoorDetails = false;
  bool outdoorDetails = false;
  bool options = false;
};

// The export's content for the report systems given, in the program's code page. The material
// list is computed after the central tab's assignment has been recomputed with its chosen
// controller.
std::string CsvReportText(const CTDesignContext& design,
                          const std::vector<Cls_QsOutPlacement*>& systems,
                          const CTPreferences& preferences, const LTCsvSections& sections,
                          const LTCsvFormat& format);
// The same in the format's encoding, written to a stream (CTStreamError when writing fails).
void WriteCsvReport(CTStream& stream, const CTDesignContext& design,
                    const std::vector<Cls_QsOutPlacement*>& systems,
                    const CTPreferences& preferences, const LTCsvSections& sections,
                    const LTCsvFormat& format);

// Writes the export into a file in the format the preferences choose. The file is replaced only
// once it is complete; when it cannot be created or written, error -3 names it and false is
// returned. After writing, warning 10121 when the project has unsaved changes. Whether the
// project is complete (10083) and opening the file afterwards (10119) are the caller's.
bool ExportReportToFile(const CTDesignContext& design, const std::string& fileName,
                        const std::vector<Cls_QsOutPlacement*>& systems,
                        const CTPreferences& preferences, const LTCsvSections& sections);
