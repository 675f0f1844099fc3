// The report commands end to end: the rich-text report and the CSV export of the demo office,
// the sections an incomplete project can still report, and the refusals.

#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "CliHarness.h"
#include "support/TestSupport.h"

using testsupport::TempDir;

namespace {

const std::string kReportOfficeDesign = std::string(QRN_EXAMPLES_DIR) + "/office.json";

std::string BuildReportProject(const TempDir& dir, const std::string& design,
                               const std::string& name) {
  const std::string project = dir.File(name);
  const clitest::LTRun build = clitest::Run(dir.Path(), "build " + design + " -o " + project);
  EXPECT_EQ(build.status, 0) << build.err;
  return project;
}

std::size_t CountOf(const std::string& text, const std::string& what) {
  std::size_t count = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) {
    ++count;
  }
  return count;
}

}  // namespace

TEST(ReportCli, TheOfficesReportAndTables) {
  TempDir dir;
  const std::string project = BuildReportProject(dir, kReportOfficeDesign, "office.qrn");
  const std::string rtf = dir.File("office.rtf");
  const clitest::LTRun report = clitest::Run(dir.Path(), "report " + project + " -o " + rtf);
  ASSERT_EQ(report.status, 0) << report.err;
  EXPECT_EQ(report.out, "wrote " + rtf + ": the report of 2 systems\n");
  const std::string text = testsupport::ReadFile(rtf);
  EXPECT_EQ(text.rfind("{\\rtf1\\ansi\\ansicpg1252\\uc1\r\n", 0), 0u);
  EXPECT_EQ(text.substr(text.size() - 3), "}\r\n");
  // A piping and a wiring diagram per system, the central-control diagram, the header's logos.
  EXPECT_GE(CountOf(text, "\\emfblip"), 5u);

  const std::string some = dir.File("some.rtf");
  const clitest::LTRun piping =
      clitest::Run(dir.Path(), "report " + project + " -o " + some +
                                   " --systems 'HR-2 Этаж 2' --sections piping");
  ASSERT_EQ(piping.status, 0) << piping.err;
  EXPECT_EQ(piping.out, "wrote " + some + ": the report of 1 system\n");

  const std::string csv = dir.File("office.csv");
  const clitest::LTRun exported = clitest::Run(dir.Path(), "export-csv " + project + " -o " + csv);
  ASSERT_EQ(exported.status, 0) << exported.err;
  EXPECT_EQ(exported.out, "wrote " + csv + ": the report's tables of 2 systems\n");
  // By default UTF-8 after a byte-order mark, decimal commas and ";" between cells.
  const std::string table = testsupport::ReadFile(csv);
  EXPECT_EQ(table.rfind("\xEF\xBB\xBF"
                        "Список материалов\r\n\"Модель\";\"Кол-во\";\"Описание\"\r\n",
                        0),
            0u);
  EXPECT_NE(table.find("Детали наружного блока\r\n"), std::string::npos);
  EXPECT_NE(table.find(";\"18,0\";"), std::string::npos);  // the suction temperatures
  EXPECT_EQ(table.find(";\"18.0\";"), std::string::npos);

  // The program's code page, decimal points and ",".
  const std::string cp1251 = dir.File("office-1251.csv");
  const clitest::LTRun legacy = clitest::Run(
      dir.Path(), "export-csv " + project + " -o " + cp1251 + " --encoding cp1251 --decimal point");
  ASSERT_EQ(legacy.status, 0) << legacy.err;
  const std::string legacyTable = testsupport::ReadFile(cp1251);
  EXPECT_EQ(
      legacyTable.rfind(
          testsupport::Ansi("Список материалов\r\n\"Модель\",\"Кол-во\",\"Описание\"\r\n"), 0),
      0u);
  EXPECT_NE(legacyTable.find(",\"18.0\","), std::string::npos);
}

// The report of the office in English, against a reviewed golden file: every section, each
// picture (the logos and the diagrams, whose texts the drawing tests look at) left out and the
// day it was made replaced. The project's names are the user's and stay as typed. The CSV tables
// are English too.
TEST(ReportCli, TheOfficesReportAndTablesInEnglish) {
  TempDir dir;
  const std::string project = BuildReportProject(dir, kReportOfficeDesign, "office.qrn");
  const std::string rtf = dir.File("office.rtf");
  const clitest::LTRun report =
      clitest::Run(dir.Path(), "--lang en report " + project + " -o " + rtf);
  ASSERT_EQ(report.status, 0) << report.err;
  std::string text = testsupport::ReadFile(rtf);
  const std::string picture = "{\\*\\shppict ";
  for (std::size_t at = text.find(picture); at != std::string::npos;
       at = text.find(picture, at + 1)) {
    const std::size_t end = text.find("}}", at);
    ASSERT_NE(end, std::string::npos);
    text.replace(at, end + 2 - at, picture + "<picture>}");
  }
  // The day and the version, digits and points after their words.
  for (const std::string word : {"Made on ", " with QRN Solvo V"}) {
    const std::size_t at = text.find(word);
    ASSERT_NE(at, std::string::npos) << word;
    std::size_t end = at + word.size();
    while (end < text.size() &&
           (std::isdigit(static_cast<unsigned char>(text[end])) || text[end] == '.')) {
      ++end;
    }
    text.replace(at + word.size(), end - at - word.size(),
                 word == "Made on " ? "<DATE>" : "<VERSION>");
  }
  EXPECT_EQ(CountOf(text, "<picture>"), 15u);
  clitest::ExpectGolden("report-office-en.rtf", text);

  const std::string csv = dir.File("office.csv");
  ASSERT_EQ(clitest::Run(dir.Path(), "--lang en export-csv " + project + " -o " + csv).status, 0);
  const std::string table = testsupport::ReadFile(csv);
  EXPECT_EQ(table.rfind("\xEF\xBB\xBF"
                        "Material List\r\n\"Model\";\"Qty\";\"Description\"\r\n",
                        0),
            0u);
  EXPECT_NE(table.find("\r\nOutdoor Unit Details\r\n"), std::string::npos);
  EXPECT_NE(table.find("\"QVE-500\";\"1\";\"AEX device\"\r\n"), std::string::npos);
  // The room check beside the outdoor details: numbers as numbers, the server room over the
  // practical limit on HP-1's estimated charge, and its measures.
  EXPECT_NE(table.find("\r\nRefrigerant Concentration\r\n"), std::string::npos);
  EXPECT_NE(table.find("\"22,2*\";\"0,617\";\"0,440\";\"-40,2\";\"exceeded\r\nEN 378-1\""),
            std::string::npos);
  EXPECT_NE(table.find("\"* charge estimated from the system's longest piping length\"\r\n"),
            std::string::npos);
  EXPECT_NE(table.find("leak detection with alarm: 0.880 kg/m3 - sufficient"), std::string::npos);
}

// An incomplete project (a unit connected nowhere) still reports its diagrams, but not the
// material list, the details or the options; neither reports nor exports a project without name.
TEST(ReportCli, IncompleteProjectsAndRefusals) {
  TempDir dir;
  const std::string mixed =
      BuildReportProject(dir, testsupport::DataPath("cli/designs/mixed.json"), "mixed.qrn");
  const std::string office = BuildReportProject(dir, kReportOfficeDesign, "office.qrn");
  testsupport::WriteFile(
      dir.File("nameless.json"),
      R"({"indoor_units": [{"name": "A", "family": "CF", "cooling": {"total_kW": 8}},
                                             {"name": "B", "family": "CF", "cooling": {"total_kW": 8}}],
                            "systems": [{"name": "S", "series": "QOH", "connections": ["A", "B"]}]})");
  const std::string nameless = BuildReportProject(dir, dir.File("nameless.json"), "nameless.qrn");
  const std::string out = dir.File("out.rtf");
  struct LTCase {
    std::string args;
    int status;
  };
  const LTCase cases[] = {
      {"report " + mixed + " -o " + out + " --sections piping,wiring", 0},
      {"report " + mixed + " -o " + out, 1},
      {"export-csv " + mixed + " -o " + dir.File("out.csv"), 1},
      {"report " + nameless + " -o " + out + " --sections piping", 1},
      {"report " + office + " -o " + out + " --systems 'HP-1 Этаж 1' --sections matlist", 2},
      {"report " + office + " -o " + out + " --systems Nowhere", 1},
      {"report " + office + " -o " + out + " --sections plan", 2},
      {"report " + office + " --sections piping", 2},
      {"export-csv " + office + " -o " + dir.File("out.csv") + " --sections piping", 2},
      {"export-csv " + office + " -o " + dir.File("out.csv") + " --encoding latin1", 2},
      {"export-csv " + office + " -o " + dir.File("out.csv") + " --decimal dot", 2},
  };
  std::string transcript;
  for (const LTCase& c : cases) {
    const clitest::LTRun run = clitest::Run(dir.Path(), c.args);
    EXPECT_EQ(run.status, c.status) << c.args << "\n" << run.err;
    transcript += "$ qrnsolvo-cli " + c.args + "\n" + run.out + run.err + "exit " +
                  std::to_string(run.status) + "\n\n";
  }
  clitest::ExpectGolden("report-failures.txt", transcript, {{dir.Path(), "<TMP>"}});
}
