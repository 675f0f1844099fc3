// The central control tab and diagram on the core over the shipped catalogue: the controller
// lists, the computed solution, the order and break of systems, the system's own controller,
// and the diagram's boxes, lines and heights.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/QRNSolvoMain.h"
#include "catalogue/Devices.h"
#include "catalogue/PipingTables.h"
#include "design/ProgramEnvironment.h"
#include "design/model/QsCentralControl.h"
#include "design/model/QsIndPlacement.h"
#include "design/model/QsOutPlacement.h"
#include "design/piping/SystemPiping.h"
#include "diagrams/CentralDiagram.h"
#include "diagrams/DiagramBoxes.h"
#include "documents/RecordingCanvas.h"
#include "documents/VirtualCanvas.h"
#include "forms/CentralTab.h"
#include "i18n/HeadlessMessageUi.h"
#include "platform/CodePage.h"
#include "platform/SettingsStore.h"
#include "preferences/Preferences.h"
#include "support/TestSupport.h"

namespace {

// Fixture: three outdoor systems of one series, each with three indoor units connected directly
// below it, recalculated and checked to be free of errors; context holds the diagram settings
// taken from the design context.
class CentralDiagram : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(core.StartUp({}), TStartUpResult::kRunning);
    core.Project().ChangeRefrigerant(core.Refrigerants()[0].get(), core.OutdoorUnits());
    context = MakeDiagramContext(core.DesignContext());
    for (int i = 0; i < 3; ++i) systems.push_back(System());
    core.RecalculateProject();
    for (Cls_QsOutPlacement* s : systems) ASSERT_FALSE(s->HasError()) << s->GetErrorText();
  }

  // Adds one system with three indoor units and posts each placement but does not recalculate, so
  // callers have to do that.
  Cls_QsOutPlacement* System() {
    Cls_QsOutPlacement* system = core.Project().AddOutdoorPlacement();
    system->SetSeries("QOH");
    system->SetFamily(1);
    system->Post();
    for (int i = 0; i < 3; ++i) {
      Cls_QsIndPlacement* unit = core.Project().AddIndoorPlacement();
      unit->SetSeries("QRN");
      unit->SetFamily("CF");
      unit->SetCoolCapReqTotal(3);
      unit->SetCoolCapReqSensible(0);
      unit->SetHeatCapReq(0);
      unit->Post();
      ConnectPlacement(*system, unit, system, nullptr);
    }
    return system;
  }

  // The index in a list of the item whose text starts with the display text's end.
  static int Item(const std::vector<LTCentralItem>& items, const std::string& ending) {
    // Returns the first match, or -1 when none matches; for example the ending QCC-64 matches a
    // text ending in QCC-64 but not one ending in QCC-64+QEM-16.
    for (std::size_t i = 0; i < items.size(); ++i) {
      const std::string& t = items[i].text;
      if (t.size() >= ending.size() &&
          t.compare(t.size() - ending.size(), ending.size(), ending) == 0)
        return static_cast<int>(i);
    }
    return -1;
  }

  std::vector<std::string> Draw() {
    // Clearing first keeps only the lines of this drawing.
    recording.Clear();
    CTVirtualCanvas canvas(recording);
    DrawCentralDiagram(core.Project(), canvas, context);
    return recording.Lines();
  }
  static bool Has(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }
  static int CountStarting(const std::vector<std::string>& lines, const std::string& start) {
    // rfind with position 0 succeeds only for a prefix, so this counts lines that start with
    // start.
    return static_cast<int>(std::count_if(
        lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(start, 0) == 0; }));
  }

  testsupport::TempDir dir;
  CTSettingsStore settings{dir.File("user.txt"), dir.File("machine.txt")};
  CTScopedProcessSettings scopedSettings{settings};
  CTPreferences preferences;
  CTScopedPreferences scoped{preferences};
  CTQRNSolvoMainImpl core;
  LTDiagramContext context;
  CTRecordingCanvas recording;
  std::vector<Cls_QsOutPlacement*> systems;
  LTCentralTab tab;
};

TEST_F(CentralDiagram, OneControllerForAllSystemsIsOneGroup) {
  FillCentralTab(core.DesignContext(), tab);
  ASSERT_GE(tab.management.size(), 2u);
  EXPECT_EQ(tab.management[0].text, "--- " + Cp1251FromUtf8("Нет...") + " ---");
  EXPECT_TRUE(core.Project().GetCentralControllerGroups().empty());
  EXPECT_TRUE(tab.errorText.empty());  // nothing chosen: nothing computed, no message
  // Before any controller is chosen the layout is 486 wide and just 24 high.
  EXPECT_EQ(LayoutCentralDiagram(core.Project()), (LTDiagramSize{486, 24}));

  const int plain = Item(tab.central, "QCC-64");
  ASSERT_GT(plain, 0);
  // Choosing a controller fills the tab's solution and system lists and creates one controller
  // group in the project.
  ChooseBasicController(core, tab, plain);
  EXPECT_EQ(tab.centralIndex, plain);
  ASSERT_EQ(core.Project().GetCentralControllerGroups().size(), 1u);
  EXPECT_EQ(tab.solutions, (std::vector<std::string>{"1 x QCC-64"}));
  ASSERT_EQ(tab.systems.size(), 3u);
  EXPECT_EQ(tab.systemTexts[0], "Out 1 [" + systems[0]->GetModel()->Name() + "]");
  // Three systems, no sub-controller: 3 x 52 + 52.
  EXPECT_EQ(LayoutCentralDiagram(core.Project()), (LTDiagramSize{486, 24 + 3 * 52 + 52}));

  const std::vector<std::string> lines = Draw();
  // t is the distance of the amperage label above the power line at y 86.
  const int t = 9;
  // The controller box at 10,24 to 86,66 is recorded as two rects with the same corners.
  EXPECT_EQ(CountStarting(lines, "rect 10,24 86,66"), 2);
  EXPECT_EQ(CountStarting(lines, "rect 334,76 410,118"), 2);
  EXPECT_TRUE(Has(lines, "line 334,65 -> 86,65 pen ff0000/2/solid"));
  EXPECT_TRUE(Has(lines, "line 334,117 -> 280,117 pen ff0000/2/solid"));
  EXPECT_TRUE(Has(lines, "line 280,95 -> 334,65 pen ff0000/2/solid"));
  EXPECT_EQ(CountStarting(lines, "line 0,"), 0);  // no separator in one group
  // The controller's power: from its box down to the total at e = c + 52 + 10.
  auto* controller = tab.central[static_cast<std::size_t>(plain)].choice;
  ASSERT_TRUE(controller->NeedsPower());
  EXPECT_TRUE(Has(lines, "line 10,66 -> 10,86 pen 808080/1/dash"));
  EXPECT_TRUE(Has(lines, "line 10,86 -> 182,86 pen 808080/1/dash"));
  const std::string amps = CurrentText(controller->GetMCA(), controller);
  // The label is right-aligned to x 182 at 6 per character, so a 4-character text would start at
  // 158.
  EXPECT_EQ(CountStarting(lines, "text " + std::to_string(182 - 6 * static_cast<int>(amps.size())) +
                                     "," + std::to_string(86 - t) + " \"" + amps + "\""),
            1);

  // The management system adds its box and 86 units of height.
  const int manager = Item(tab.management, "QIM-2");
  ASSERT_GT(manager, 0);
  ChooseManagementSystem(core, tab, manager);
  EXPECT_EQ(tab.managementIndex, manager);
  // The height grows by 86, to 24 + 86 + 208 = 318.
  EXPECT_EQ(LayoutCentralDiagram(core.Project()).height, 24 + 86 + 3 * 52 + 52);
  const std::vector<std::string> withManager = Draw();
  // The top box now reaches x 136, and a box of the earlier size starts at y 110, that is 24 + 86.
  EXPECT_EQ(CountStarting(withManager, "rect 10,24 136,66"), 2);
  EXPECT_TRUE(Has(withManager, "line 136,65 -> 236,65 pen 808080/1/dash"));
  EXPECT_EQ(CountStarting(withManager, "rect 10,110 86,152"), 2);
}

TEST_F(CentralDiagram, BreaksOrderAndOwnControllersMakeGroups) {
  // The headless UI catches the choice dialog that ChooseSystemController shows and answers it
  // from the script.
  CTHeadlessMessageUi ui;
  CTScopedMessageUi scopedUi(ui);
  FillCentralTab(core.DesignContext(), tab);
  const int withSub = Item(tab.central, "QCC-64+QEM-16");
  ASSERT_GT(withSub, 0);
  ChooseBasicController(core, tab, withSub);
  // Choosing the combined entry switches on the controller's sub-components.
  EXPECT_TRUE(core.Project().GetUseBasicControllerSubComponents());
  ASSERT_EQ(core.Project().GetCentralControllerGroups().size(), 1u);
  EXPECT_EQ(tab.solutions, (std::vector<std::string>{"1 x QCC-64", "1 x QEM-16"}));

  // Moving: the buttons follow the selection; the last system cannot move down.
  tab.systemIndex = 2;
  UpdateCentralButtons(tab);
  EXPECT_TRUE(tab.upEnabled);
  EXPECT_FALSE(tab.downEnabled);
  EXPECT_FALSE(MoveSystem(core, tab, false));
  EXPECT_TRUE(MoveSystem(core, tab, true));
  EXPECT_EQ(tab.systemIndex, 1);
  EXPECT_EQ(tab.systems, (std::vector<Cls_QsOutPlacement*>{systems[0], systems[2], systems[1]}));
  // Sequence numbers follow the new order: the former second system now sits last, at index 2.
  EXPECT_EQ(systems[1]->GetCcSeqNr(), 2);

  // A break before the second system: two units of the same controller, one caption, no
  // separator.
  ToggleControllerBreak(core, tab);
  EXPECT_TRUE(systems[2]->NeedsOwnCentralGroup());
  // The system after the break is listed with a leading "> ".
  EXPECT_EQ(tab.systemTexts[1].rfind("> Out 3", 0), 0u) << tab.systemTexts[1];
  ASSERT_EQ(core.Project().GetCentralControllerGroups().size(), 2u);
  // Two groups double every count in the solution.
  EXPECT_EQ(tab.solutions, (std::vector<std::string>{"2 x QCC-64", "2 x QEM-16"}));
  std::vector<std::string> lines = Draw();
  EXPECT_EQ(CountStarting(lines, "line 0,"), 0);
  EXPECT_EQ(CountStarting(lines, "text 10,5 "), 1);
  // Group one: one system and one sub-controller, 52 + 52 + 52 high.
  EXPECT_EQ(LayoutCentralDiagram(core.Project()).height, 24 + 2 * 156);
  EXPECT_EQ(CountStarting(lines, "rect 106,76 182,118"), 2);
  EXPECT_TRUE(Has(lines, "line 106,117 -> 52,117 pen ff0000/2/solid"));
  EXPECT_TRUE(Has(lines, "line 52,95 -> 86,65 pen ff0000/2/solid"));

  // The third system gets a controller of its own: a third unit after a grey separator.
  tab.systemIndex = 2;
  const auto& choices = core.CentralControllerChoices();
  std::vector<Cls_CentralController*> offered;
  // Only controllers of type 0 or 2 are offered.
  for (const auto& c : choices)
    if (c->Type() == 0 || c->Type() == 2) offered.push_back(c.get());
  // Offered by display text with the basic controller first; the combined one of kind 2 is a
  // different controller.
  std::vector<std::string> texts;
  for (Cls_CentralController* c : offered) {
    int charset = 0;
    std::string text;
    c->GetDisplayText(charset, text);
    texts.push_back(text);
  }
  // The expected list is sorted by text and then has the basic controller's text moved to the
  // front, the order the dialog is expected to use.
  std::sort(texts.begin(), texts.end());
  const std::string basicText = tab.central[static_cast<std::size_t>(withSub)].text;
  std::erase(texts, basicText);
  texts.insert(texts.begin(), basicText);
  const std::string combined =
      tab.central[static_cast<std::size_t>(Item(tab.central, "QCC-64+QEA-64"))].text;
  // pick is the position of the combined controller in that list, and the script answers the
  // dialog with it.
  const int pick =
      static_cast<int>(std::find(texts.begin(), texts.end(), combined) - texts.begin());
  ui.ScriptChoice(pick);
  ASSERT_TRUE(ChooseSystemController(core, tab));
  ASSERT_FALSE(ui.Shown().empty());
  const LTShownDialog& shown = ui.Shown().back();
  EXPECT_EQ(shown.title, Cp1251FromUtf8("Выберите Центр. Контроллер"));
  ASSERT_EQ(shown.items.size(), offered.size());
  EXPECT_EQ(shown.items, texts);
  Cls_QsOutPlacement* own = tab.SelectedSystem();
  ASSERT_NE(own, nullptr);
  // The chosen controller is stored as the system's preferred controller reference.
  EXPECT_TRUE(own->GetPreferredControllerRef().IsSet());
  EXPECT_NE(tab.systemTexts[static_cast<std::size_t>(tab.systemIndex)].find(" - " + combined),
            std::string::npos);
  ASSERT_EQ(core.Project().GetCentralControllerGroups().size(), 3u);
  lines = Draw();
  // The system's own controller makes a third group, and only that group is preceded by a
  // separator line starting at x 0.
  EXPECT_EQ(CountStarting(lines, "line 0,"), 1);
  const auto separator = std::find_if(
      lines.begin(), lines.end(), [](const std::string& l) { return l.rfind("line 0,", 0) == 0; });
  ASSERT_NE(separator, lines.end());
  EXPECT_NE(separator->find("pen c0c0c0/2/solid"), std::string::npos) << *separator;
  // The grey separator runs out to x 10000.
  EXPECT_NE(separator->find(" -> 10000,"), std::string::npos) << *separator;
}

TEST_F(CentralDiagram, SystemsWithErrorsAreExplained) {
  // A series the catalogue does not have: the system fails its check.
  Cls_QsOutPlacement* broken = System();
  broken->SetSeries("NONE");
  broken->Post();
  core.RecalculateProject();
  ASSERT_TRUE(broken->HasError());
  FillCentralTab(core.DesignContext(), tab);
  ChooseBasicController(core, tab, Item(tab.central, "QCC-64"));
  // The tab holds message number 10039 and no solution, and the layout stays at 24 high.
  EXPECT_EQ(tab.errorMessage, 10039);
  EXPECT_TRUE(tab.solutions.empty());
  EXPECT_EQ(LayoutCentralDiagram(core.Project()).height, 24);
}

}  // namespace
