// The DXF export of the diagrams: which files it writes under which names, the central-control
// drawing's conditions, the device fill written as white, and a file that cannot be written.
#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "catalogue/Devices.h"
#include "design/model/QsIndPlacement.h"
#include "design/model/QsProject.h"
#include "diagrams/CentralSolution.h"
#include "diagrams/DesignFixture.h"
#include "diagrams/DiagramPictures.h"
#include "documents/DxfWriter.h"
#include "i18n/HeadlessMessageUi.h"
#include "i18n/MessageCatalog.h"
#include "platform/CodePage.h"
#include "support/TestSupport.h"

namespace {

constexpr char kCentralFile[] = "Централизованные Контроллеры.dxf";

class DiagramExport : public DesignFixture {
 protected:
  void SetUp() override {
    DesignFixture::SetUp();
    // Two complete systems of the same name.
    for (int i = 0; i < 2; ++i) {
      Cls_QsOutPlacement* system = System(Cp1251FromUtf8("Этаж"));
      Unit("A" + std::to_string(i), "CF", 8, system);
      Unit("B" + std::to_string(i), "CF", 8, system);
      systems.push_back(system);
    }
    design.RecalculateProject();
    for (Cls_QsOutPlacement* s : systems) ASSERT_FALSE(s->HasError()) << s->GetErrorNumber();
    ASSERT_EQ(CompleteSystems(design.DesignContext()).size(), 2u);
  }

  void ChooseCentralController() {
    LTCentralTab tab;
    FillCentralTab(design.DesignContext(), tab);
    for (std::size_t i = 1; i < tab.central.size(); ++i) {
      if (tab.central[i].text.ends_with(" QCC-64")) {
        // As the central control tab stores its choice.
        Cls_CentralController* choice = tab.central[i].choice;
        design.Project().SetBasicController(choice);
        design.Project().SetUseBasicControllerSubComponents(ControllerHasSubComponents(choice));
        design.Project().Post();
        return;
      }
    }
    FAIL() << "no QCC-64 offered";
  }

  // The files of a folder (UTF-8 names), sorted.
  std::vector<std::string> Files(const std::string& folder) const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  // A system's file: the caption, a blank, its record id, "_" and its name.
  std::string FileOf(const std::string& caption, int system) const {
    return caption + " " + std::to_string(systems[static_cast<std::size_t>(system)]->RecordId()) +
           "_Этаж.dxf";
  }

  std::string NewFolder(const std::string& name) const {
    const std::string folder = dir.File(name);
    std::filesystem::create_directories(folder);
    return folder;
  }

  std::vector<Cls_QsOutPlacement*> systems;
};

// The colour indexes of a DXF text's HATCH entities.
std::set<std::string> HatchColours(const std::string& dxf) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < dxf.size()) {
    std::size_t end = dxf.find('\n', start);
    if (end == std::string::npos) end = dxf.size();
    std::string line = dxf.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    line.erase(0, line.find_first_not_of(' '));
    lines.push_back(line);
    start = end + 1;
  }
  std::set<std::string> colours;
  bool inHatch = false;
  for (std::size_t i = 0; i + 1 < lines.size(); i += 2) {
    if (lines[i] == "0") inHatch = lines[i + 1] == "HATCH";
    if (inHatch && lines[i] == "62") colours.insert(lines[i + 1]);
  }
  return colours;
}

}  // namespace

TEST_F(DiagramExport, SystemsOfOneNameGetFilesOfTheirRecordIds) {
  const std::string folder = NewFolder("out");
  bool failed = true;
  const std::vector<std::string> written =
      ExportDiagrams(design.DesignContext(), folder, {}, failed);
  EXPECT_FALSE(failed);
  EXPECT_EQ(written.size(), 4u);
  // No central controller is chosen: no central-control drawing.
  EXPECT_EQ(Files(folder), (std::vector<std::string>{
                               FileOf("Трубопровод", 0), FileOf("Трубопровод", 1),
                               FileOf("Электропроводка ", 0), FileOf("Электропроводка ", 1)}));
}

// The drawings give every name whole, however long: a CAD user reads and moves them, where the
// pictures shorten them to their boxes.
TEST_F(DiagramExport, NamesAreWrittenWhole) {
  const std::string name = "1.04 Открытый офис бухгалтерии и планового отдела";
  Cls_QsIndPlacement* unit = design.Project().GetIndoorPlacements().front();
  unit->SetName(Cp1251FromUtf8(name));
  unit->Post();
  design.RecalculateProject();
  const std::string folder = NewFolder("whole");
  bool failed = true;
  ExportDiagrams(design.DesignContext(), folder, {}, failed);
  ASSERT_FALSE(failed);
  const std::string piping = testsupport::ReadFile(folder + "/" + FileOf("Трубопровод", 0));
  // The DXF's texts are Unicode escapes of the program's code page, in pieces of 250
  // characters: the name's beginning and its end are there.
  const std::string escaped = DxfMTextEscape(Cp1251FromUtf8(name), 0);
  EXPECT_NE(piping.find(escaped.substr(0, 200)), std::string::npos);
  EXPECT_NE(piping.find(escaped.substr(escaped.size() - 30)), std::string::npos);
  EXPECT_EQ(piping.find(DxfMTextEscape("\x85", 0)), std::string::npos);
}

TEST_F(DiagramExport, TheCentralDrawingComesWithTheWiringOfAllSystems) {
  ChooseCentralController();
  const struct {
    bool piping;
    bool wiring;
    bool allSystems;
    std::size_t files;
    bool central;
  } cases[] = {
      {true, true, true, 5, true},    {false, true, true, 3, true},
      {true, false, true, 2, false},  {true, true, false, 4, false},
      {false, false, true, 0, false}, {false, false, false, 0, false},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(n);
    const std::string folder = NewFolder("case" + std::to_string(n++));
    LTDiagramExportOptions options;
    options.piping = c.piping;
    options.wiring = c.wiring;
    options.allSystems = c.allSystems;
    options.systems = systems;
    bool failed = true;
    EXPECT_EQ(ExportDiagrams(design.DesignContext(), folder, options, failed).size(), c.files);
    EXPECT_FALSE(failed);
    const std::vector<std::string> files = Files(folder);
    EXPECT_EQ(files.size(), c.files);
    EXPECT_EQ(std::find(files.begin(), files.end(), kCentralFile) != files.end(), c.central);
  }
}

TEST_F(DiagramExport, ANearWhiteDeviceFillIsLeftOut) {
  const std::uint32_t nearWhite = 0xFAFAFA;
  // The palette would show it as colour 7, black on a white sheet.
  ASSERT_EQ(AciNearestIndex(nearWhite), 7);
  CTPreferences::Current().shapeFillColour = nearWhite;
  const std::string folder = NewFolder("fill");
  LTDiagramExportOptions options;
  options.wiring = false;
  bool failed = true;
  const std::vector<std::string> written =
      ExportDiagrams(design.DesignContext(), folder, options, failed);
  ASSERT_EQ(written.size(), 2u);
  // The boxes are filled with the paper's white, so not at all: none in colour 7 (black on
  // paper) and none in white 255, which some readers print black as well.
  const std::set<std::string> colours = HatchColours(testsupport::ReadFile(written[0]));
  EXPECT_EQ(colours.count("255"), 0u);
  EXPECT_EQ(colours.count("7"), 0u);
  // A fill of another colour stays.
  CTPreferences::Current().shapeFillColour = CanvasRgb(255, 255, 128);
  const std::string yellow = NewFolder("yellow");
  const std::vector<std::string> again =
      ExportDiagrams(design.DesignContext(), yellow, options, failed);
  ASSERT_EQ(again.size(), 2u);
  EXPECT_EQ(HatchColours(testsupport::ReadFile(again[0]))
                .count(std::to_string(AciColorIndex(CanvasRgb(255, 255, 128)))),
            1u);
  CTPreferences::Current().shapeFillColour = nearWhite;
  EXPECT_EQ(CTPreferences::Current().shapeFillColour, nearWhite);
}

TEST_F(DiagramExport, AFileThatCannotBeWrittenEndsTheExportAndKeepsTheFilesBefore) {
  const std::string folder = NewFolder("blocked");
  // A folder in the place of the second piping drawing.
  const std::string blocked = folder + "/" + FileOf("Трубопровод", 1);
  std::filesystem::create_directories(blocked);
  programtest::Ui().ClearShown();
  bool failed = false;
  const std::vector<std::string> written =
      ExportDiagrams(design.DesignContext(), folder, {}, failed);
  EXPECT_TRUE(failed);
  ASSERT_EQ(written.size(), 1u);
  EXPECT_TRUE(testsupport::FileExists(written[0]));
  EXPECT_EQ(Files(folder),
            (std::vector<std::string>{FileOf("Трубопровод", 0), FileOf("Трубопровод", 1)}));
  const auto& shown = programtest::Ui().Shown();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].kind, TShownKind::Error);
  EXPECT_EQ(shown[0].text,
            TBaseMsg::GetText(-3, CTMsgList{Cp1251FromUtf8(blocked)}) + "\n(Is a directory)");
}
