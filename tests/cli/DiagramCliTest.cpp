// The diagram commands end to end on the demo office: pictures of one diagram as SVG and as an
// enhanced metafile, the DXF drawings of every complete system, and the refusals.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "CliHarness.h"
#include "support/TestSupport.h"

using testsupport::TempDir;

namespace {

const std::string kOfficeDesign = std::string(QRN_EXAMPLES_DIR) + "/office.json";

// The office built into a project in the folder.
std::string BuildOffice(const TempDir& dir) {
  const std::string project = dir.File("office.qrn");
  const clitest::LTRun build =
      clitest::Run(dir.Path(), "build " + kOfficeDesign + " -o " + project);
  EXPECT_EQ(build.status, 0) << build.err;
  return project;
}

std::uint32_t Le32(const std::string& bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (int i = 3; i >= 0; --i) {
    value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
  }
  return value;
}

// A drawing's (code, value) pairs, the codes as numbers and the values as written.
std::vector<std::pair<int, std::string>> DxfGroups(const std::string& text) {
  std::vector<std::pair<int, std::string>> groups;
  std::vector<std::string> lines;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find("\r\n", at);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(at, end - at));
    at = end + 2;
  }
  for (std::size_t i = 0; i + 1 < lines.size(); i += 2) {
    groups.emplace_back(std::stoi(lines[i]), lines[i + 1]);
  }
  return groups;
}

// What a reader would trip over in a drawing, by its tags: an MTEXT with an inline font code
// (\f, printed as text by readers that do not know it), a LINE that ends where it starts, a
// header without the drawing's units.
std::vector<std::string> DxfTagProblems(const std::string& text) {
  std::vector<std::string> problems;
  const auto groups = DxfGroups(text);
  bool units = false;
  std::string entity;
  std::vector<std::string> ends;  // a LINE's 10, 20, 11, 21
  const auto endEntity = [&] {
    if (entity == "LINE" && ends.size() == 4 && ends[0] == ends[2] && ends[1] == ends[3]) {
      problems.push_back("zero-length LINE at " + ends[0] + "," + ends[1]);
    }
    ends.clear();
  };
  for (std::size_t i = 0; i < groups.size(); ++i) {
    const auto& [code, value] = groups[i];
    if (code == 9 && value == "$INSUNITS" && i + 1 < groups.size()) {
      units = groups[i + 1] == std::pair<int, std::string>{70, "4"};
    }
    if (code == 0) {
      endEntity();
      entity = value;
    } else if (entity == "LINE" && (code == 10 || code == 20 || code == 11 || code == 21)) {
      ends.push_back(value);
    } else if (entity == "MTEXT" && (code == 1 || code == 3)) {
      for (std::size_t c = 0; c + 1 < value.size(); ++c) {
        if (value[c] != '\\') continue;
        if (value[c + 1] == 'f' || value[c + 1] == 'F') problems.push_back("font code: " + value);
        ++c;  // an escaped character, an escaped backslash too
      }
    }
  }
  if (!units) problems.push_back("no $INSUNITS 4 (millimetres)");
  return problems;
}

std::vector<std::string> FilesIn(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

TEST(DiagramCli, RendersOneDiagramAsSvgOrMetafile) {
  TempDir dir;
  const std::string project = BuildOffice(dir);

  const std::string svg = dir.File("piping.svg");
  const clitest::LTRun piping = clitest::Run(
      dir.Path(), "render " + project + " --system 'HR-2 Этаж 2' --diagram piping -o " + svg);
  ASSERT_EQ(piping.status, 0) << piping.err;
  EXPECT_EQ(piping.out, "wrote " + svg + ": piping diagram of HR-2 Этаж 2\n");
  const std::string picture = testsupport::ReadFile(svg);
  EXPECT_NE(picture.find("<svg"), std::string::npos);
  // The system's boxes carry their names and models, the pipes their sizes.
  for (const char* text : {"HR-2 Этаж 2", "BS-2.1", "QRJ-29", "2.06 Архив"}) {
    EXPECT_NE(picture.find(text), std::string::npos) << text;
  }

  // The office's central controller serves both systems.
  const std::string central = dir.File("central.svg");
  const clitest::LTRun centralRun =
      clitest::Run(dir.Path(), "render " + project + " --diagram central -o " + central);
  ASSERT_EQ(centralRun.status, 0) << centralRun.err;
  EXPECT_EQ(centralRun.out, "wrote " + central + ": central diagram\n");
  const std::string centralPicture = testsupport::ReadFile(central);
  for (const char* text : {"QCC-64", "HP-1 Этаж 1", "HR-2 Этаж 2"}) {
    EXPECT_NE(centralPicture.find(text), std::string::npos) << text;
  }

  const std::string emf = dir.File("wiring.emf");
  const clitest::LTRun wiring = clitest::Run(
      dir.Path(), "render " + project + " --system 'HP-1 Этаж 1' --diagram wiring -o " + emf);
  ASSERT_EQ(wiring.status, 0) << wiring.err;
  const std::string metafile = testsupport::ReadFile(emf);
  ASSERT_GT(metafile.size(), 108u);
  EXPECT_EQ(Le32(metafile, 0), 1u);                      // the header record
  EXPECT_EQ(metafile.substr(40, 4), " EMF");             // its signature
  EXPECT_EQ(Le32(metafile, 48), metafile.size());        // the picture's size in bytes
  EXPECT_EQ(Le32(metafile, metafile.size() - 20), 14u);  // ends with the end-of-file record
}

TEST(DiagramCli, ExportsTheDrawingsOfEveryCompleteSystem) {
  TempDir dir;
  const std::string project = BuildOffice(dir);
  const std::string all = dir.File("all");
  const clitest::LTRun run = clitest::Run(dir.Path(), "export-dxf " + project + " --dir " + all);
  ASSERT_EQ(run.status, 0) << run.err;
  // Named after the tab, the system's record id and its name; the office's central controller
  // gives the central-control drawing, written with the wiring diagrams.
  const std::vector<std::string> expected = {
      "Трубопровод 1_HP-1 Этаж 1.dxf", "Трубопровод 2_HR-2 Этаж 2.dxf",
      "Централизованные Контроллеры.dxf", "Электропроводка  1_HP-1 Этаж 1.dxf",
      "Электропроводка  2_HR-2 Этаж 2.dxf"};
  EXPECT_EQ(FilesIn(all), expected);
  const std::string drawing = testsupport::ReadFile(all + "/" + expected[0]);
  EXPECT_EQ(drawing.rfind("  0\r\nSECTION\r\n  2\r\nHEADER\r\n", 0), 0u);
  EXPECT_NE(drawing.find("AC1015"), std::string::npos);
  EXPECT_NE(drawing.find("MTEXT"), std::string::npos);
  for (const std::string& name : expected) {
    EXPECT_EQ(DxfTagProblems(testsupport::ReadFile(all + "/" + name)), std::vector<std::string>())
        << name;
  }
  // The check finds what it looks for.
  EXPECT_EQ(DxfTagProblems("  0\r\nLINE\r\n 10\r\n5\r\n 20\r\n6\r\n 11\r\n5\r\n 21\r\n6\r\n"
                           "  0\r\nMTEXT\r\n  1\r\n\\fArial|b0;x \\\\f\r\n  0\r\nEOF\r\n"),
            (std::vector<std::string>{"zero-length LINE at 5,6", "font code: \\fArial|b0;x \\\\f",
                                      "no $INSUNITS 4 (millimetres)"}));

  const std::string wiringOnly = dir.File("wiring");
  ASSERT_EQ(clitest::Run(dir.Path(),
                         "export-dxf " + project + " --dir " + wiringOnly + " --wiring --vertical")
                .status,
            0);
  EXPECT_EQ(FilesIn(wiringOnly), std::vector<std::string>(expected.begin() + 2, expected.end()));
}

// The drawings speak the program language: their files are named after the tab captions, their
// texts (the lengths' unit, the catalogue's terminal labels) follow.
TEST(DiagramCli, TheDrawingsSpeakTheProgramLanguage) {
  TempDir dir;
  const std::string project = BuildOffice(dir);
  struct LTCase {
    const char* lang;
    std::vector<std::string> files;
    const char* piping;  // HR-2's piping drawing, with its first pipe's length
    const char* length;
    const char* wiring;  // HR-2's wiring drawing, with the control line's terminals
    const char* label;
  };
  const LTCase cases[] = {
      {"ru",
       {"Трубопровод 1_HP-1 Этаж 1.dxf", "Трубопровод 2_HR-2 Этаж 2.dxf",
        "Централизованные Контроллеры.dxf", "Электропроводка  1_HP-1 Этаж 1.dxf",
        "Электропроводка  2_HR-2 Этаж 2.dxf"},
       "Трубопровод 2_HR-2 Этаж 2.dxf",
       "35,0 \\U+043C\r\n",  // the Russian decimal comma
       "Электропроводка  2_HR-2 Этаж 2.dxf",
       "F1 F2 \\U+0412\\U+042B\\U+0425\r\n"},
      {"en",
       {"Central Controllers.dxf", "Piping 1_HP-1 Этаж 1.dxf", "Piping 2_HR-2 Этаж 2.dxf",
        "Wiring 1_HP-1 Этаж 1.dxf", "Wiring 2_HR-2 Этаж 2.dxf"},
       "Piping 2_HR-2 Этаж 2.dxf",
       "35.0 m\r\n",
       "Wiring 2_HR-2 Этаж 2.dxf",
       "F1 F2 OUT\r\n"},
  };
  for (const LTCase& c : cases) {
    SCOPED_TRACE(c.lang);
    const std::string folder = dir.File(c.lang);
    const clitest::LTRun run =
        clitest::Run(dir.Path(), std::string("--lang ") + c.lang + " export-dxf " + project +
                                     " --dir " + folder);
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(FilesIn(folder), c.files);
    EXPECT_NE(testsupport::ReadFile(folder + "/" + c.piping).find(c.length), std::string::npos);
    EXPECT_NE(testsupport::ReadFile(folder + "/" + c.wiring).find(c.label), std::string::npos);
  }
}

TEST(DiagramCli, Refusals) {
  TempDir dir;
  const std::string project = BuildOffice(dir);
  // A design without central controller.
  const std::string mixed = dir.File("mixed.qrn");
  ASSERT_EQ(clitest::Run(dir.Path(), "build " + testsupport::DataPath("cli/designs/mixed.json") +
                                         " -o " + mixed)
                .status,
            0);
  struct LTCase {
    std::string args;
    int status;
    std::string err;
  };
  const LTCase cases[] = {
      {"render " + project + " --diagram piping -o x.svg", 2,
       "render --diagram piping needs --system NAME\n"},
      {"render " + project + " --system S --diagram plan -o x.svg", 2,
       "--diagram: piping, wiring or central, not \"plan\"\n"},
      {"render " + project + " --system S --diagram piping -o x.png", 2,
       "-o: the picture is written as FILE.svg or FILE.emf\n"},
      {"render " + project + " --diagram piping", 2, "render needs --diagram and -o FILE\n"},
      {"render " + project + " --system Nowhere --diagram wiring -o " + dir.File("x.svg"), 1,
       project + ": no system \"Nowhere\"\n"},
      {"render " + mixed + " --diagram central -o " + dir.File("x.svg"), 1,
       mixed + ": the project has no central controller to draw\n"},
      {"export-dxf " + project, 2, "export-dxf needs --dir DIR\n"},
  };
  for (const LTCase& c : cases) {
    const clitest::LTRun run = clitest::Run(dir.Path(), c.args);
    EXPECT_EQ(run.status, c.status) << c.args;
    EXPECT_EQ(run.err, "qrnsolvo-cli: " + c.err) << c.args;
    EXPECT_EQ(run.out, "") << c.args;
  }
  EXPECT_FALSE(testsupport::FileExists(dir.File("x.svg")));
}
