/*
 * Builds the report's CSV export: each ticked section's tables become CSV lines in the program's
 * code page, and the whole text is then converted to the chosen encoding and written out.
 * CsvFormatOf turns the preferences into a format. CsvReportText puts titles, the tables built by
 * the report modules and empty lines in a fixed order. CsvTableText quotes every cell through
 * CsvCell and passes value cells through CsvValueText. CsvFileBytes applies the encoding last.
 * ExportReportToFile computes all the bytes first and only then hands them to WriteFileSafely, so
 * the text is complete before any writing starts.
 */
#include "report/CsvExport.h"

#include <cstdint>

#include "design/model/QsOutPlacement.h"
#include "diagrams/DesignContext.h"
#include "i18n/MessageCatalog.h"
#include "i18n/MessageNumbers.h"
#include "i18n/NumberText.h"
#include "i18n/ProgramTexts.h"
#include "platform/CodePage.h"
#include "platform/SafeFileWriter.h"
#include "platform/Stream.h"
#include "preferences/Preferences.h"
#include "report/IndoorDetails.h"
#include "report/MaterialList.h"
#include "report/OptionsTables.h"
#include "report/OutdoorTables.h"
#include "report/ReportValues.h"
#include "report/RoomTables.h"

namespace {

// Every line, whether title, empty line or table row, ends with this pair; CsvTableText appends it
// directly after each row.
constexpr const char* kCsvLineEnd = "\r\n";

void AddCsvLine(std::string& text, const std::string& line) {
  text += line;
  text += kCsvLineEnd;
}

void AddCsvTitle(std::string& text, TTextId title) {
  AddCsvLine(text, UiText(title));
}

}  // namespace

// Only csvEncoding 1 selects CP1251; every other value, unexpected ones included, gives UTF-8.
LTCsvFormat CsvFormatOf(const CTPreferences& preferences) {
  LTCsvFormat format;
  format.encoding = preferences.csvEncoding == 1 ? TCsvEncoding::kCp1251 : TCsvEncoding::kUtf8;
  format.decimalComma = preferences.csvDecimalComma;
  return format;
}

// Each character is copied, and each double quote gets a second one written before it, so a"b
// becomes "a""b". Empty text gives "".
std::string CsvCell(const std::string& text) {
  std::string cell = "\"";
  for (const char c : text) {
    if (c == '"') cell += '"';
    cell += c;
  }
  cell += '"';
  return cell;
}

// When the program's separator is already the format's, the text comes back unchanged. Otherwise
// only a separator with a digit on both sides is replaced. With the program's '.' and a decimal
// comma, "12.5" becomes "12,5", while "-.5" keeps its point because '-' is not a digit.
std::string CsvValueText(const std::string& text, const LTCsvFormat& format) {
  const char from = UserDecimalSeparator();
  const char to = format.DecimalSeparator();
  if (from == to) return text;
  std::string value = text;
  const auto digit = [](char c) { return c >= '0' && c <= '9'; };
  // The first and last characters are never examined, since each lacks a neighbour on one side;
  // text shorter than three characters is returned as it is.
  for (std::size_t i = 1; i + 1 < value.size(); ++i) {
    if (value[i] == from && digit(value[i - 1]) && digit(value[i + 1])) value[i] = to;
  }
  return value;
}

std::string CsvTableText(const CTDocGrid& grid, const LTCsvFormat& format, bool unitsInHeader) {
  const std::string separator = format.ListSeparator();
  // A cell is a value only when both bits are set: right alignment alone, without its own
  // alignment, does not count.
  constexpr std::uint32_t kRightAligned = kCellOwnAlignment | kCellRight;
  std::string text;
  for (int r = 0; r < grid.Rows(); ++r) {
    for (int c = 0; c < grid.Cols(); ++c) {
      if (c > 0) text += separator;
      const LTDocCell& cell = grid.Cell(r, c);
      // Header rows are never values, so their captions and unit names keep their separators and
      // are never stripped.
      const bool value = r >= grid.fixedRows && (cell.flags & kRightAligned) == kRightAligned;
      std::string shown = cell.text;
      if (value && unitsInHeader && grid.fixedRows > 0) {
        // The column's unit after the number, with or without a space before it.
        const std::string& unit = grid.Cell(grid.fixedRows - 1, c).text;
        // The unit comes from the last header row of the same column. It is removed only when the
        // cell is longer than the unit and ends with it, and the spaces left before it are removed
        // as well: "4,3 кВт" under "кВт" gives "4,3". A cell holding only the unit is kept whole.
        if (!unit.empty() && shown.size() > unit.size() && shown.ends_with(unit)) {
          shown.resize(shown.size() - unit.size());
          while (!shown.empty() && shown.back() == ' ') shown.pop_back();
        }
      }
      // Separators are converted after the unit is stripped; non-value cells are quoted exactly as
      // they are.
      text += CsvCell(value ? CsvValueText(shown, format) : shown);
    }
    // The row end is written even when the grid has no columns, which gives an empty line.
    text += kCsvLineEnd;
  }
  return text;
}

// CP1251 keeps the text byte for byte; otherwise the CP1251 text is converted to UTF-8 and the
// byte-order mark is put in front.
std::string CsvFileBytes(const std::string& text, TCsvEncoding encoding) {
  if (encoding == TCsvEncoding::kCp1251) return text;
  return "\xEF\xBB\xBF" + Utf8FromCp1251(text);
}

// Sections come in a fixed order: material list, indoor details, outdoor, options. A section not
// ticked adds nothing.
std::string CsvReportText(const CTDesignContext& design,
                          const std::vector<Cls_QsOutPlacement*>& systems,
                          const CTPreferences& preferences, const LTCsvSections& sections,
                          const LTCsvFormat& format) {
  std::string text;
  if (sections.materialList) {
    AddCsvTitle(text, TTextId::kReportMaterialList);
    text += CsvTableText(MaterialListTable(ComputeMaterialList(design)), format);
    AddCsvLine(text, {});
  }
  if (sections.indoorDetails) {
    AddCsvTitle(text, TTextId::kReportIndoorDetails);
    // Each system gets a heading line, then its table with units taken from the header and the
    // room condition split into two columns; the capacities are not at 100 %.
    for (Cls_QsOutPlacement* system : systems) {
      AddCsvLine(text, SystemTitle(*system));
      text +=
          CsvTableText(IndoorDetailsTable(design, *system, preferences, false, true), format, true);
    }
    AddCsvLine(text, {});
  }
  if (sections.outdoorDetails) {
    AddCsvTitle(text, TTextId::kReportOutdoorDetails);
    text += CsvTableText(OutdoorSummaryTable(design, systems, preferences), format);
    text += CsvTableText(OutdoorElectricalTable(systems), format);
    AddCsvLine(text, {});
    const LTRoomSafetySection rooms = RoomSafetySection(design.Project());
    // The room safety block is written only when its table has more than two rows. Its standards,
    // its note when present and each measure are each a line of one quoted cell.
    if (rooms.table.Rows() > 2) {
      AddCsvTitle(text, TTextId::kReportRoomSafety);
      AddCsvLine(text, CsvCell(rooms.standards));
      text += CsvTableText(rooms.table, format);
      if (!rooms.note.empty()) AddCsvLine(text, CsvCell(rooms.note));
      for (const std::string& line : rooms.measures) AddCsvLine(text, CsvCell(line));
      AddCsvLine(text, {});
    }
  }
  if (sections.options) {
    AddCsvTitle(text, TTextId::kReportOptions);
    const CTDocGrid outdoor = OptionsTable(design.Project(), LTOptionsTableKind::kOutdoorUnits);
    // Each options table is written only when it has more than one row. An empty line follows the
    // box table and the whole section, but not the outdoor or indoor table.
    if (outdoor.Rows() > 1) {
      AddCsvTitle(text, TTextId::kReportOutdoorOptions);
      text += CsvTableText(outdoor, format);
    }
    const CTDocGrid boxes = OptionsTable(design.Project(), LTOptionsTableKind::kBSBoxes);
    if (boxes.Rows() > 1) {
      AddCsvTitle(text, TTextId::kReportBoxOptions);
      text += CsvTableText(boxes, format);
      AddCsvLine(text, {});
    }
    const CTDocGrid indoor = OptionsTable(design.Project(), LTOptionsTableKind::kIndoorUnits);
    if (indoor.Rows() > 1) {
      AddCsvTitle(text, TTextId::kReportIndoorOptions);
      text += CsvTableText(indoor, format);
    }
    AddCsvLine(text, {});
  }
  return text;
}

void WriteCsvReport(CTStream& stream, const CTDesignContext& design,
                    const std::vector<Cls_QsOutPlacement*>& systems,
                    const CTPreferences& preferences, const LTCsvSections& sections,
                    const LTCsvFormat& format) {
  // Writing errors from the stream are not caught here and reach the caller.
  stream.WriteAll(
      CsvFileBytes(CsvReportText(design, systems, preferences, sections, format), format.encoding));
}

bool ExportReportToFile(const CTDesignContext& design, const std::string& fileName,
                        const std::vector<Cls_QsOutPlacement*>& systems,
                        const CTPreferences& preferences, const LTCsvSections& sections) {
  // The content is computed before the file is touched, so a failure leaves no partial file.
  const LTCsvFormat format = CsvFormatOf(preferences);
  const std::string bytes =
      CsvFileBytes(CsvReportText(design, systems, preferences, sections, format), format.encoding);
  std::string reason;
  // The callback only writes the finished bytes. On failure the reason WriteFileSafely reports is
  // shown with the file name, and false is returned.
  if (!WriteFileSafely(
          fileName, [&](CTStream& out) { out.WriteAll(bytes); }, reason)) {
    TBaseMsg::ShowErrorWithReason(kMsgCannotCreate, CTMsgList{fileName}, reason);
    return false;
  }
  return true;
}
