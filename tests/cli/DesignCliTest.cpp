// The design commands end to end: the check reports of fixture designs against reviewed golden
// files, building and checking the saved project, the demo, and how the commands end.

#include <gtest/gtest.h>

#include <algorithm>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "CliHarness.h"
#include "support/ProjectText.h"
#include "support/TestSupport.h"

using testsupport::TempDir;

namespace {

const std::string kExamplesDir = QRN_EXAMPLES_DIR;

std::string OfficeDesign() {
  return kExamplesDir + "/office.json";
}

std::string MixedDesign() {
  return testsupport::DataPath("cli/designs/mixed.json");
}

// What a list of command lines printed and how they ended, as a reviewable transcript.
std::string DesignTranscript(const TempDir& settings, const std::vector<std::string>& commands) {
  std::string text;
  for (const std::string& args : commands) {
    const clitest::LTRun run = clitest::Run(settings.Path(), args);
    text += "$ qrnsolvo-cli " + args + "\n" + run.out + run.err + "exit " +
            std::to_string(run.status) + "\n\n";
  }
  return text;
}

}  // namespace

// The office of the demo checks clean; the mixed design has a unit connected nowhere, a unit
// directly on a heat-recovery system, a DX-coil unit and a manual piping system whose last
// branch is too long. The project built from a design reports exactly what the design does.
TEST(DesignCli, CheckReportsOfTheFixtureDesigns) {
  TempDir dir;
  const struct {
    const char* name;
    std::string design;
    int status;
  } fixtures[] = {{"office", OfficeDesign(), 0}, {"mixed", MixedDesign(), 1}};
  for (const auto& f : fixtures) {
    SCOPED_TRACE(f.name);
    const clitest::LTRun text = clitest::Run(dir.Path(), "check " + f.design);
    EXPECT_EQ(text.status, f.status);
    EXPECT_EQ(text.err, "");
    clitest::ExpectGolden(std::string("check-") + f.name + ".txt", text.out);
    const clitest::LTRun json = clitest::Run(dir.Path(), "check " + f.design + " --json");
    EXPECT_EQ(json.status, f.status);
    EXPECT_TRUE(nlohmann::json::accept(json.out));
    clitest::ExpectGolden(std::string("check-") + f.name + ".json", json.out);

    const std::string project = dir.File(std::string(f.name) + ".qrn");
    const clitest::LTRun build = clitest::Run(dir.Path(), "build " + f.design + " -o " + project);
    EXPECT_EQ(build.status, 0) << build.err;
    EXPECT_EQ(build.out.rfind("built " + project + ": 2 systems, ", 0), 0u) << build.out;
    const clitest::LTRun saved = clitest::Run(dir.Path(), "check " + project);
    EXPECT_EQ(saved.status, f.status);
    EXPECT_EQ(saved.out, text.out);
    EXPECT_EQ(clitest::Run(dir.Path(), "check " + project + " --json").out, json.out);
  }
}

// The same check reports in English: the units, the messages and the catalogue's texts follow the
// language; the names the designs give stay as they are.
TEST(DesignCli, CheckReportsInEnglish) {
  TempDir dir;
  const struct {
    const char* name;
    std::string design;
    int status;
  } fixtures[] = {{"office", OfficeDesign(), 0}, {"mixed", MixedDesign(), 1}};
  for (const auto& f : fixtures) {
    SCOPED_TRACE(f.name);
    const clitest::LTRun text = clitest::Run(dir.Path(), "--lang en check " + f.design);
    EXPECT_EQ(text.status, f.status);
    EXPECT_EQ(text.err, "");
    clitest::ExpectGolden(std::string("check-") + f.name + "-en.txt", text.out);
  }
}

TEST(DesignCli, TheDemoWritesTheOfficeAndItsCheck) {
  TempDir dir;
  const std::string out = dir.File("demo/office");
  const clitest::LTRun demo = clitest::Run(dir.Path(), "demo --out " + out);
  ASSERT_EQ(demo.status, 0) << demo.err;
  EXPECT_EQ(demo.out, "wrote " + out + "/design.json, " + out + "/project.qrn, " + out +
                          "/check.txt, " + out + "/check.json: 0 errors, 2 warnings\n" +
                          "wrote 10 diagram files into " + out +
                          ": the diagrams as SVG pictures and, in " + out +
                          "/dxf, as DXF drawings\n" + "wrote " + out + "/report.rtf, " + out +
                          "/report.csv: the report and its tables\n");
  EXPECT_EQ(testsupport::ReadFile(out + "/design.json"), testsupport::ReadFile(OfficeDesign()));
  const std::string check = testsupport::ReadFile(out + "/check.txt");
  EXPECT_EQ(check, clitest::Run(dir.Path(), "check " + OfficeDesign()).out);
  EXPECT_EQ(testsupport::ReadFile(out + "/check.json"),
            clitest::Run(dir.Path(), "check " + OfficeDesign() + " --json").out);
  EXPECT_EQ(clitest::Run(dir.Path(), "check " + out + "/project.qrn").out, check);
  // The project carries this program's version.
  const clitest::LTRun dump = clitest::Run(dir.Path(), "dump " + out + "/project.qrn");
  EXPECT_NE(dump.out.find(" 5 5 2.5.2 "), std::string::npos);
}

// Refused designs, unreadable inputs and command lines that are not understood: one line each,
// with the exit statuses of the commands (build 1 when refused, check 2), and nothing written.
TEST(DesignCli, RefusalsAndExitStatuses) {
  TempDir dir;
  testsupport::WriteFile(dir.File("refused.json"),
                         R"({"indoor_units": [{"name": "A", "family": "CF", "colour": "red"}],
                            "systems": [{"name": "S", "series": "QOX", "connections": ["B"]}]})");
  testsupport::WriteFile(dir.File("unknown.json"),
                         R"({"indoor_units": [{"name": "A", "model": "QCF-99"}]})");
  testsupport::WriteFile(dir.File("broken.json"), "{\"project\": ");
  testsupport::WriteFile(dir.File("notes.txt"), "not a project");
  // Files that do not start as project files do are designs, however they start.
  testsupport::WriteFile(dir.File("comment.json"), "// a design\n{}");
  testsupport::WriteFile(dir.File("empty.json"), "");
  testsupport::WriteFile(dir.File("bom.json"), "\xEF\xBB\xBF");
  testsupport::WriteFile(dir.File("utf16.json"), std::string("\xFF\xFE{\0}\0", 6));
  testsupport::WriteFile(dir.File("string.json"), "\"office\"");
  // A project saved by a program whose files this one does not open.
  ASSERT_EQ(clitest::Run(dir.Path(), "build " + MixedDesign() + " -o " + dir.File("p.qrn")).status,
            0);
  std::string old = clitest::Run(dir.Path(), "dump " + dir.File("p.qrn")).out;
  const auto version = old.find(" 5 3 1.3 ");
  ASSERT_NE(version, std::string::npos);
  old.replace(version, 9, " 5 3 1.0 ");
  testsupport::WriteFile(dir.File("old.qrn"), old);

  const std::string transcript =
      DesignTranscript(dir, {
                                "build " + dir.File("refused.json") + " -o " + dir.File("o.qrn"),
                                "build " + dir.File("unknown.json") + " -o " + dir.File("o.qrn"),
                                "build " + dir.File("missing.json") + " -o " + dir.File("o.qrn"),
                                "build " + MixedDesign() + " -o /nonexistent-folder/o.qrn",
                                "build " + MixedDesign(),
                                "build -o " + dir.File("o.qrn"),
                                "check " + dir.File("broken.json"),
                                "check " + dir.File("unknown.json"),
                                "check " + dir.File("missing.qrn"),
                                "check " + dir.File("notes.txt"),
                                "check " + dir.File("comment.json"),
                                "check " + dir.File("empty.json"),
                                "check " + dir.File("bom.json"),
                                "check " + dir.File("utf16.json"),
                                "check " + dir.File("string.json"),
                                "check " + dir.File("broken.json") + " --project",
                                "check " + dir.File("p.qrn") + " --design",
                                "check " + dir.File("p.qrn") + " --design --project",
                                "check " + dir.File("old.qrn"),
                                "check " + MixedDesign() + " --text",
                                "demo",
                            });
  clitest::ExpectGolden("design-failures.txt", transcript, {{dir.Path(), "<TMP>"}});
  EXPECT_FALSE(testsupport::FileExists(dir.File("o.qrn")));
}

// export-design writes the project as a design that builds into a project that checks the
// same; what the design cannot say is one warning line on the error stream, and the file is
// written all the same.
TEST(DesignCli, ExportDesignWritesADesignThatBuilds) {
  TempDir dir;
  const auto run = [&](const std::string& args) { return clitest::Run(dir.Path(), args); };
  const std::string project = dir.File("office.qrn");
  ASSERT_EQ(run("build " + OfficeDesign() + " -o " + project).status, 0);
  const std::string design = dir.File("exported.json");
  const clitest::LTRun exported = run("export-design " + project + " -o " + design);
  EXPECT_EQ(exported.status, 0);
  EXPECT_EQ(exported.err, "");
  EXPECT_EQ(exported.out, "wrote " + design + ": 2 systems, 16 indoor-side units, 0 warnings\n");
  const std::string rebuilt = dir.File("rebuilt.qrn");
  const clitest::LTRun build = run("build " + design + " -o " + rebuilt);
  EXPECT_EQ(build.status, 0) << build.err;
  EXPECT_EQ(run("check " + rebuilt + " --json").out, run("check " + project + " --json").out);

  // A header of a size the catalogue lacks (the design's own check refuses it; edited here in
  // the project file's text form).
  const std::string odd = dir.File("odd.qrn");
  ASSERT_EQ(run("expand " + project + " " + dir.File("office.txt")).status, 0);
  std::string text = testsupport::ReadFile(dir.File("office.txt"));
  // The header's record line ends with its number of outlets, an integer value ("2 4").
  const auto header = text.find(" H-2.1 ");
  ASSERT_NE(header, std::string::npos);
  const auto end = text.find("\r\n", header);
  const std::string outlets = " 2 4 ";
  ASSERT_EQ(text.compare(end - outlets.size(), outlets.size(), outlets), 0);
  text[end - 2] = '5';
  testsupport::WriteFile(odd, text);
  const clitest::LTRun warned = run("export-design " + odd + " -o " + dir.File("odd.json"));
  EXPECT_EQ(warned.status, 0);
  EXPECT_EQ(warned.err, "qrnsolvo-cli: " + odd +
                            ": \"H-2.1\": has 5 outlets, a size of which the catalogue has no "
                            "header\n");
  EXPECT_TRUE(testsupport::FileExists(dir.File("odd.json")));

  const clitest::LTRun usage = run("export-design " + project);
  EXPECT_EQ(usage.status, 2);
  EXPECT_EQ(usage.err, "qrnsolvo-cli: export-design needs -o DESIGN.json\n");
}

// A damaged project: check says what was repaired and fails even when the repaired project is
// clean; resave writes the repaired project, which then checks the same without repairs.
TEST(DesignCli, ADamagedProjectIsRepairedAndSaid) {
  TempDir dir;
  const std::string project = dir.File("office.qrn");
  ASSERT_EQ(clitest::Run(dir.Path(), "build " + OfficeDesign() + " -o " + project).status, 0);
  const std::string plain = testsupport::PlainProjectText(project);
  ASSERT_FALSE(plain.empty());
  // The piping node of an indoor unit of the system with estimated lengths made its own parent.
  constexpr int kDeviceNode = 179;
  constexpr int kOutdoor = 176;
  testsupport::LTProjectText text(plain);
  std::size_t unitNode = text.Records(kDeviceNode).size();
  for (std::size_t i = 0; i < text.Records(kDeviceNode).size(); ++i) {
    const int system = text.Int(kDeviceNode, i, "Fld_QsOutPlacement_OBJ_REF");
    const bool estimated = text.Int(kOutdoor, text.IndexOf(kOutdoor, system), "Fld_Locked") == 0;
    if (estimated && text.Int(kDeviceNode, i, "Fld_QsDevicePlacement_CLS_REF") == 175) {
      unitNode = i;
    }
  }
  ASSERT_LT(unitNode, text.Records(kDeviceNode).size());
  testsupport::SetRef(text, kDeviceNode, unitNode, "Fld_QsPipingNode", kDeviceNode,
                      text.Int(kDeviceNode, unitNode, text.FirstField(kDeviceNode)));
  const std::string damaged = dir.File("damaged.qrn");
  testsupport::WriteFile(damaged, text.Text());

  const clitest::LTRun check = clitest::Run(dir.Path(), "check " + damaged);
  EXPECT_EQ(check.status, 1);
  EXPECT_NE(check.err.find("поврежден"), std::string::npos) << check.err;
  const auto json =
      nlohmann::json::parse(clitest::Run(dir.Path(), "check " + damaged + " --json").out);
  ASSERT_EQ(json["repairs"].size(), 1u);
  EXPECT_EQ(json["repairs"][0]["number"], 10129);
  EXPECT_EQ(json["errors"], 1);

  const std::string repaired = dir.File("repaired.qrn");
  const clitest::LTRun resave = clitest::Run(dir.Path(), "resave " + damaged + " " + repaired);
  EXPECT_EQ(resave.status, 0) << resave.err;
  // In either language: the section of repairs and the summary's note, and the report of the
  // repaired project is the same without them.
  const struct {
    const char* lang;
    const char* section;
    const char* repair;
    std::string summary;
    const char* clean;
  } languages[] = {
      {"ru", "Исправлено при чтении",
       "    исправление 10129: ", "Ошибок: 1, предупреждений: 2 (из них исправлений при чтении: 1)",
       "Ошибок: 0, предупреждений: 2"},
      {"en", "Repaired when read", "    repair 10129: ",
       "1 error, 2 warnings (1 error is a repair made when reading)", "0 errors, 2 warnings"},
  };
  for (const auto& l : languages) {
    SCOPED_TRACE(l.lang);
    const std::string lang = std::string("--lang ") + l.lang;
    const clitest::LTRun before = clitest::Run(dir.Path(), lang + " check " + damaged);
    EXPECT_EQ(before.status, 1);
    const std::size_t at = before.out.find(l.section);
    ASSERT_NE(at, std::string::npos) << before.out;
    EXPECT_NE(before.out.find(l.repair), std::string::npos);
    const std::size_t summary = before.out.find(l.summary);
    ASSERT_NE(summary, std::string::npos) << before.out;
    const clitest::LTRun again = clitest::Run(dir.Path(), lang + " check " + repaired);
    EXPECT_EQ(again.status, 0) << again.out;
    EXPECT_EQ(again.err, "");
    std::string expected = before.out;
    expected.replace(summary, l.summary.size(), l.clean);
    expected.erase(at, expected.find("\n\n", at) + 2 - at);
    EXPECT_EQ(again.out, expected);
  }
  // The report and the CSV of the damaged project say the repairs in one line, as every command
  // does, and nothing more.
  for (const std::string& command : {"report " + damaged + " -o " + dir.File("damaged.rtf"),
                                     "export-csv " + damaged + " -o " + dir.File("damaged.csv")}) {
    const clitest::LTRun run = clitest::Run(dir.Path(), command);
    EXPECT_EQ(run.status, 0) << command << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << command << "\n" << run.err;
    EXPECT_NE(run.err.find("поврежден"), std::string::npos) << run.err;
  }
}

// The commands that run the application core keep its settings in memory: they need no
// temporary folder, write nothing into the user's settings, and so a command killed on the way
// leaves no folder of settings behind.
TEST(DesignCli, TheCoreRunsWithoutAnySettingsFolder) {
  TempDir dir;
  TempDir settings;
  const std::string project = dir.File("office.qrn");
  const std::string commands[] = {
      "build " + OfficeDesign() + " -o " + project,
      "check " + project,
      "export-design " + project + " -o " + dir.File("office.json"),
  };
  for (const std::string& args : commands) {
    std::string output;
    EXPECT_EQ(testsupport::RunCommand("{ TMPDIR=" + dir.File("missing") +
                                          " QRNSOLVO_SETTINGS_DIR=" + settings.Path() + " " +
                                          QRN_CLI_PATH + " " + args + " >/dev/null; }",
                                      &output),
              0)
        << args << '\n'
        << output;
  }
  EXPECT_TRUE(std::filesystem::is_empty(settings.Path()));
  EXPECT_FALSE(std::filesystem::exists(dir.File("missing")));
}
