// The CSV export: quoting, the list separator, the sections and the file.
#include <gtest/gtest.h>
#include <algorithm>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "catalogue/DeviceOptions.h"
#include "catalogue/IndoorUnits.h"
#include "diagrams/DesignFixture.h"
#include "i18n/NumberText.h"
#include "preferences/Preferences.h"
#include "report/CsvExport.h"

namespace {

using testsupport::Ansi;

// Each cell is wrapped in double quotes and each quote inside it is doubled, so "3/8"" becomes
// "3/8""" and an empty cell becomes "". A line break inside a cell stays inside its quotes, and
// every row, the last included, ends with CR LF.
TEST(CsvTableText, QuotesEveryCellAndDoublesQuotes) {
  CTDocGrid grid(2, 3);
  grid.Set(0, 0, "3/8\"");
  grid.Set(0, 1, "a;b");
  grid.Set(1, 0, "say \"hi\"");
  grid.Set(1, 2, "x\r\ny");
  LTCsvFormat comma;
  LTCsvFormat point;
  point.decimalComma = false;
  // With decimal commas the cells are separated by ';'. With decimal points, as in the next check,
  // they are separated by ','.
  EXPECT_EQ(CsvTableText(grid, comma),
            "\"3/8\"\"\";\"a;b\";\"\"\r\n\"say \"\"hi\"\"\";\"\";\"x\r\ny\"\r\n");
  EXPECT_EQ(CsvTableText(grid, point),
            "\"3/8\"\"\",\"a;b\",\"\"\r\n\"say \"\"hi\"\"\",\"\",\"x\r\ny\"\r\n");
  // A grid with no rows gives empty text, not a lone line break.
  EXPECT_EQ(CsvTableText(CTDocGrid(0, 3), point), "");
}

// The decimal separator is never the list separator, and value cells take the format's decimal
// separator whatever the program shows; names, labels and header rows stay as they are.
TEST(CsvTableText, ValueCellsFollowTheFormatsDecimalSeparator) {
  CTDocGrid grid(2, 4);
  grid.fixedRows = 1;
  // A cell with header flags is written as it stands, so "1.5" keeps its dot even under decimal
  // commas.
  grid.Set(0, 1, "1.5", HeaderCellFlags(204));
  // A name cell without the value flag keeps "1.01" unchanged, although it looks like a number.
  grid.Set(1, 0, "1.01 Hall");
  grid.Set(1, 1, "24.0 C / 50%", kCellRightValue);
  // "12,5" is converted only when the program's own separator is ','. With the program on '.', a
  // comma is not a decimal separator and stays as it is.
  grid.Set(1, 2, "12,5", kCellRightValue);
  // Only the program's separator between two digits is replaced: "1.2.3" becomes "1,2,3", while
  // ".5" and "5." keep their dots because one side is not a digit.
  grid.Set(1, 3, "1.2.3 .5 5.", kCellRightValue);
  const struct {
    char program;
    bool decimalComma;
    const char* expected;
  } cases[] = {
      {'.', true,
       "\"\";\"1.5\";\"\";\"\"\r\n\"1.01 Hall\";\"24,0 C / 50%\";\"12,5\";\"1,2,3 .5 5.\"\r\n"},
      {'.', false,
       "\"\",\"1.5\",\"\",\"\"\r\n\"1.01 Hall\",\"24.0 C / 50%\",\"12,5\",\"1.2.3 .5 5.\"\r\n"},
      {',', false,
       "\"\",\"1.5\",\"\",\"\"\r\n\"1.01 Hall\",\"24.0 C / 50%\",\"12.5\",\"1.2.3 .5 5.\"\r\n"},
  };
  // The program's decimal separator is global, so the test saves it here and restores it after the
  // loop. This keeps other tests unaffected.
  const char saved = UserDecimalSeparator();
  for (const auto& c : cases) {
    SetUserDecimalSeparator(c.program);
    LTCsvFormat format;
    format.decimalComma = c.decimalComma;
    // Whatever the combination, the first character of the list separator never equals the decimal
    // separator, so a value cell can never be split.
    EXPECT_NE(format.ListSeparator().front(), format.DecimalSeparator());
    EXPECT_EQ(CsvTableText(grid, format), c.expected) << c.program << c.decimalComma;
  }
  SetUserDecimalSeparator(saved);
}

// For UTF-8 the bytes are the converted text after the three-byte byte order mark EF BB BF. For
// the code page the bytes are the text unchanged.
TEST(CsvFileBytes, Utf8WithAByteOrderMarkOrTheProgramsCodePage) {
  const std::string text = Ansi("Модель;\"Кол-во\"\r\n");
  EXPECT_EQ(CsvFileBytes(text, TCsvEncoding::kUtf8),
            "\xEF\xBB\xBF"
            "Модель;\"Кол-во\"\r\n");
  EXPECT_EQ(CsvFileBytes(text, TCsvEncoding::kCp1251), text);
  // The preferences choose; the default is UTF-8 with decimal commas.
  CTPreferences preferences;
  EXPECT_EQ(CsvFormatOf(preferences).encoding, TCsvEncoding::kUtf8);
  EXPECT_TRUE(CsvFormatOf(preferences).decimalComma);
  // Encoding 1 in the preferences selects the code page, and turning decimal commas off makes ','
  // the list separator.
  preferences.csvEncoding = 1;
  preferences.csvDecimalComma = false;
  EXPECT_EQ(CsvFormatOf(preferences).encoding, TCsvEncoding::kCp1251);
  EXPECT_EQ(CsvFormatOf(preferences).ListSeparator(), ",");
}

class CsvExport : public DesignFixture {
 protected:
  // Four ducted units, not connected, each with the model chosen by hand and one filter.
  void AddFilteredUnits() {
    auto* model = Catalogue<Cls_IndoorUnit>("QDM-200");
    filter = Catalogue<Cls_IndOption>("QFH-DM3");
    ASSERT_TRUE(model && filter);
    // The quote in the last name checks that placement names are quoted too.
    for (const char* name : {"U1", "U2", "U3", "U4\""}) {
      Cls_QsIndPlacement* unit = Unit(name, "DM", 20, nullptr);
      unit->SetManualSelect(true);
      unit->SetModel(model);
      unit->Post();
      unit->SetUsedOptions({filter});
    }
  }

  // The description is read from the catalogue, so the expected text follows whatever the
  // catalogue holds.
  std::string FilterDescription() {
    int charset = 0;
    std::string description;
    filter->GetDescription(charset, description);
    return description;
  }

  Cls_IndOption* filter = nullptr;
};

TEST_F(CsvExport, OptionsSectionAsWrittenByHand) {
  AddFilteredUnits();
  LTCsvSections sections;
  sections.options = true;
  // No systems and the default format are used, so only the option section with ';' separators is
  // written.
  const std::string text =
      CsvReportText(design.DesignContext(), {}, preferences, sections, LTCsvFormat{});
  // One line per option, its placements one per line inside the last cell.
  const std::string expected = Ansi("Опции устройства\r\n") + Ansi("Опции внутр. блока\r\n") +
                               Ansi("\"Модель\";\"Описание\";\"Используется \"\r\n") +
                               "\"QFH-DM3\";\"" + FilterDescription() +
                               "\";\"U1\r\nU2\r\nU3\r\nU4\"\"\"\r\n" + "\r\n";
  EXPECT_EQ(text, expected);
}

TEST_F(CsvExport, SectionsInOrderWithTheirTitles) {
  Cls_QsOutPlacement* system = System("S1");
  Unit("A1", "CF", 8, system);
  design.RecalculateProject();
  ASSERT_NE(system->GetModel(), nullptr);
  // All four section flags are ticked.
  LTCsvSections all{true, true, true, true};
  const std::string text =
      CsvReportText(design.DesignContext(), {system}, preferences, all, LTCsvFormat{});
  std::vector<std::string> titles;
  for (const char* title :
       {"Список материалов", "Детали внутр. блока", "Детали наружного блока", "Опции устройства"}) {
    titles.push_back(Ansi(title) + "\r\n");
  }
  // Each title is searched for from the end of the previous one, so the check fails if the
  // sections come out of order.
  std::size_t at = 0;
  for (const std::string& title : titles) {
    const std::size_t found = text.find(title, at);
    ASSERT_NE(found, std::string::npos) << title;
    at = found + title.size();
  }
  // The system's line before its indoor details.
  EXPECT_NE(text.find("\r\nS1 - " + system->GetModel()->Name() + "\r\n\"" + Ansi("Название")),
            std::string::npos);
  // Only the ticked sections.
  LTCsvSections outdoorOnly;
  outdoorOnly.outdoorDetails = true;
  const std::string outdoor =
      CsvReportText(design.DesignContext(), {system}, preferences, outdoorOnly, LTCsvFormat{});
  // rfind with position 0 tests whether the text starts with the title: the outdoor section opens
  // the text.
  EXPECT_EQ(outdoor.rfind(Ansi("Детали наружного блока\r\n"), 0), 0u);
  EXPECT_EQ(outdoor.find(Ansi("Список материалов")), std::string::npos);
  // Even with a single section, the text ends with a blank line.
  EXPECT_EQ(outdoor.substr(outdoor.size() - 4), "\r\n\r\n");
}

// The indoor details' capacities, temperatures and humidities come as numbers, their units in the
// header: a spreadsheet reads every such cell as a number (the room condition's two values in two
// columns).
TEST_F(CsvExport, IndoorDetailsCellsUnderAUnitAreNumbers) {
  Cls_QsOutPlacement* system = System("S1");
  Unit("A1", "CF", 8, system);
  Unit("A2", "CF", 4.5, system);
  design.RecalculateProject();
  LTCsvSections sections;
  sections.indoorDetails = true;
  LTCsvFormat format;
  format.decimalComma = true;
  const std::string text =
      CsvReportText(design.DesignContext(), {system}, preferences, sections, format);
  // The table's lines: cells without their quotes.
  std::vector<std::vector<std::string>> rows;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    // Titles, blank lines and the system's line do not start with a quote and are skipped.
    if (line.empty() || line.front() != '"') continue;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::vector<std::string>& cells = rows.emplace_back();
    for (std::size_t at = 0; at < line.size();) {
      // The cells are split at the quote-separator-quote sequence. For "a";"b" the first search
      // finds 2, giving cell "a"; the next search starts at 4, finds nothing, and the last cell
      // drops its closing quote, giving "b".
      const std::size_t end = line.find("\";\"", at);
      cells.push_back(
          line.substr(at + 1, (end == std::string::npos ? line.size() - 1 : end) - at - 1));
      at = end == std::string::npos ? line.size() : end + 2;
    }
  }
  // The row holding the units is expected at index 1, directly under the captions.
  ASSERT_GE(rows.size(), 4u);  // captions, units, two units, the sum
  const std::vector<std::string>& units = rows[1];
  int numbers = 0;
  for (std::size_t c = 0; c < units.size(); ++c) {
    // Only the columns whose unit row reads kW, °C or % are checked.
    if (units[c] != Ansi("кВт") && units[c] != Ansi("°C") && units[c] != "%") continue;
    for (std::size_t r = 2; r < rows.size(); ++r) {
      const std::string& cell = rows[r][c];
      if (cell.empty()) continue;
      std::string dotted = cell;
      // The commas are replaced by dots because std::stod parses with a dot. Comparing the used
      // length with the cell's length rejects cells that carry trailing text, such as a unit.
      std::replace(dotted.begin(), dotted.end(), ',', '.');
      std::size_t used = 0;
      EXPECT_NO_THROW((void)std::stod(dotted, &used)) << cell;
      EXPECT_EQ(used, dotted.size()) << "row " << r << " column " << c << ": " << cell;
      ++numbers;
    }
  }
  // Two units and the sum row across several measured columns should give at least twelve numeric
  // cells.
  EXPECT_GE(numbers, 12);
  // The room condition: the temperature and the humidity in two columns of one caption.
  const auto condition = std::find(units.begin(), units.end(), "%");
  ASSERT_NE(condition, units.end());
  const std::size_t c = static_cast<std::size_t>(condition - units.begin());
  // The temperature and the humidity sit in adjacent columns under the same caption, with °C
  // before %.
  EXPECT_EQ(rows[0][c], rows[0][c - 1]);
  EXPECT_EQ(units[c - 1], Ansi("°C"));
}

TEST_F(CsvExport, WritesTheFileOrSaysItCannotBeCreated) {
  AddFilteredUnits();
  LTCsvSections sections;
  sections.materialList = true;
  const std::string path = dir.File("export.csv");
  // Encoding 0 writes UTF-8 with a byte order mark, and encoding 1 writes the code page. The file
  // is compared byte for byte with the text built directly.
  for (const int encoding : {0, 1}) {
    preferences.csvEncoding = encoding;
    ASSERT_TRUE(ExportReportToFile(design.DesignContext(), path, {}, preferences, sections));
    std::ifstream file(path, std::ios::binary);
    std::stringstream bytes;
    bytes << file.rdbuf();
    const LTCsvFormat format = CsvFormatOf(preferences);
    EXPECT_EQ(bytes.str(),
              CsvFileBytes(CsvReportText(design.DesignContext(), {}, preferences, sections, format),
                           format.encoding));
    EXPECT_EQ(bytes.str().rfind("\xEF\xBB\xBF", 0) == 0, encoding == 0);
    EXPECT_NE(bytes.str().find("\"QFH-DM3\";\"8\";"), std::string::npos) << bytes.str();
  }
  // The reminder of unsaved changes is the front end's (tests/forms/ReportActionsTest.cpp).
  EXPECT_TRUE(programtest::Ui().Shown().empty());

  // The folder does not exist, so the file cannot be created. The export returns false and shows
  // exactly one error.
  const std::string missing = dir.File("no-such-folder/export.csv");
  EXPECT_FALSE(ExportReportToFile(design.DesignContext(), missing, {}, preferences, sections));
  ASSERT_EQ(programtest::Ui().Shown().size(), 1u);
  EXPECT_EQ(programtest::Ui().Shown()[0].kind, TShownKind::Error);
  // The message carries the path and, in parentheses on a new line, the system's reason.
  EXPECT_EQ(programtest::Ui().Shown()[0].text,
            Ansi("Невозможно создать файл ") + missing + "\n(No such file or directory)");
}

}  // namespace
