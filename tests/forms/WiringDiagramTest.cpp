// The wiring diagram and the wiring tab on the core over the shipped catalogue: the layout of
// small systems, the drawing's lines and texts, the hit test and the tab's commands.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/QRNSolvoMain.h"
#include "catalogue/DeviceOptions.h"
#include "catalogue/Devices.h"
#include "catalogue/OutdoorUnits.h"
#include "catalogue/PipingTables.h"
#include "design/ProgramEnvironment.h"
#include "design/model/PlacementOptions.h"
#include "design/model/QsBSBPlacement.h"
#include "design/model/QsHeaderPlacement.h"
#include "design/model/QsIndPlacement.h"
#include "design/model/QsOutPlacement.h"
#include "design/piping/PlacementNodes.h"
#include "design/piping/SystemPiping.h"
#include "diagrams/DiagramBoxes.h"
#include "diagrams/WiringDiagram.h"
#include "documents/RecordingCanvas.h"
#include "documents/VirtualCanvas.h"
#include "forms/WiringTab.h"
#include "i18n/HeadlessMessageUi.h"
#include "i18n/MessageCatalog.h"
#include "platform/CodePage.h"
#include "platform/SettingsStore.h"
#include "preferences/Preferences.h"
#include "support/TestSupport.h"

namespace {

class WiringDiagram : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(core.StartUp({}), TStartUpResult::kRunning);
    core.Project().ChangeRefrigerant(core.Refrigerants()[0].get(), core.OutdoorUnits());
    context = MakeDiagramContext(core.DesignContext());
    // Every single outdoor unit's box is 42 high, so the positions can be checked by hand.
    context.scale = {};
  }

  Cls_QsOutPlacement* System(const char* series, int family) {
    Cls_QsOutPlacement* system = core.Project().AddOutdoorPlacement();
    system->SetSeries(series);
    system->SetFamily(family);
    system->Post();
    return system;
  }

  Cls_QsIndPlacement* Unit(Cls_QsOutPlacement* system, Cls_QsDevicePlacement* parent,
                           double load = 3) {
    Cls_QsIndPlacement* unit = core.Project().AddIndoorPlacement();
    unit->SetSeries("QRN");
    unit->SetFamily("CF");
    unit->SetCoolCapReqTotal(load);
    unit->SetCoolCapReqSensible(0);
    unit->SetHeatCapReq(0);
    unit->Post();
    ConnectPlacement(*system, unit, parent, nullptr);
    return unit;
  }

  static std::string At(const Cls_QsDevicePlacement* p) {
    return std::to_string(p->DiagramX()) + "," + std::to_string(p->DiagramY());
  }

  std::vector<std::string> Draw(Cls_QsOutPlacement& system, bool central, bool labels) {
    recording.Clear();
    CTVirtualCanvas canvas(recording);
    const LTDiagramSize size = LayoutWiringDiagram(system, central, context);
    DrawWiringDiagram(system, canvas, central, labels, context, size);
    return recording.Lines();
  }

  static bool Has(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }
  static int CountStarting(const std::vector<std::string>& lines, const std::string& start) {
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
};

// The option dialog of an indoor unit that removes its wired remote controller.
bool DropRemoteController(LTOptionChoice& choice) {
  std::erase_if(choice.chosen, [](Cls_DeviceOption* o) {
    return o->TableId() == Cls_IndOption::kTableId && o->Type() == 0;
  });
  return true;
}

TEST_F(WiringDiagram, PlacesEachChildOnItsRowAndTheNextBelowItsSiblingsSubtree) {
  // A heat-recovery system: a box with two units, then a unit directly on the system; and a
  // heat-pump system with three units on an invisible header.
  Cls_QsOutPlacement* recovery = System("QOR", 0);
  Cls_QsBSBPlacement* box = AddBSBoxPlacement(core.Project(), *recovery, *recovery, nullptr);
  box->SetSeries("QBS");
  box->Post();
  Cls_QsIndPlacement* first = Unit(recovery, box);
  Cls_QsIndPlacement* second = Unit(recovery, box);
  Cls_QsIndPlacement* direct = Unit(recovery, recovery);
  Cls_QsOutPlacement* pump = System("QOH", 1);
  Cls_QsHeaderPlacement* header = AddHeaderPlacement(core.Project(), *pump, *pump, nullptr, 4);
  std::vector<Cls_QsIndPlacement*> onHeader;
  for (int i = 0; i < 3; ++i) onHeader.push_back(Unit(pump, header));
  core.RecalculateProject();
  ASSERT_NE(recovery->GetModel(), nullptr) << recovery->GetErrorText();
  ASSERT_NE(pump->GetModel(), nullptr) << pump->GetErrorText();

  // Right of the power bus (a column right of the last column) the diagram leaves room for the
  // current of the units below the system: 56 units for the recovery system's, 64 for the
  // pump's (at least 40).
  struct LTCase {
    Cls_QsOutPlacement* system;
    bool central;
    std::vector<std::pair<Cls_QsDevicePlacement*, std::string>> positions;
    LTDiagramSize size;
  };
  const std::vector<LTCase> cases = {
      {recovery,
       false,
       {{recovery, "10,16"},
        {box, "256,16"},
        {first, "502,16"},
        {second, "502,70"},
        {direct, "256,124"}},
       {502 + 246 + 56, 124 + 54}},
      {recovery,
       true,
       {{recovery, "64,32"},
        {box, "310,32"},
        {first, "556,32"},
        {second, "556,86"},
        {direct, "310,140"}},
       {556 + 246 + 56, 140 + 54}},
      {pump,
       false,
       {{pump, "10,16"},
        {onHeader[0], "256,16"},
        {onHeader[1], "256,70"},
        {onHeader[2], "256,124"}},
       {256 + 246 + 64, 124 + 54}},
  };
  for (const LTCase& c : cases) {
    const LTDiagramSize size = LayoutWiringDiagram(*c.system, c.central, context);
    EXPECT_EQ(size, c.size) << size.width << "x" << size.height;
    for (const auto& [placement, position] : c.positions) EXPECT_EQ(At(placement), position);
  }

  // The header is neither drawn nor found; its units are wired as the system's children.
  LayoutWiringDiagram(*pump, false, context);
  const std::vector<std::string> lines = Draw(*pump, false, true);
  EXPECT_EQ(CountStarting(lines, "rect 256,"), 6);  // three boxes, drawn and outlined again
  EXPECT_TRUE(Has(lines, "line 86,57 -> 256,57 pen ff0000/2/solid"));
  EXPECT_TRUE(Has(lines, "line 202,111 -> 202,87 pen ff0000/2/solid"));
  EXPECT_TRUE(Has(lines, "line 202,87 -> 256,57 pen ff0000/2/solid"));
  EXPECT_EQ(FindWiringElementAt(*pump, 256, 16, context), onHeader[0]);
  EXPECT_EQ(FindWiringElementAt(*pump, 332, 58, context), onHeader[0]);  // the edges count
  EXPECT_EQ(FindWiringElementAt(*pump, 333, 58, context), nullptr);
  EXPECT_EQ(FindWiringElementAt(*pump, 10, 16, context), pump);

  // The box's power line rises to the bus row.
  const std::vector<std::string> withBox = Draw(*recovery, false, false);
  EXPECT_TRUE(Has(withBox, "line 315,16 -> 315,8 pen 808080/1/dash"));
  EXPECT_TRUE(Has(withBox, "line 315,8 -> 748,8 pen 808080/1/dash"));
}

TEST_F(WiringDiagram, DrawsTheCentralControllerLineWithItsBreakMarkAndThePowerTexts) {
  Cls_QsOutPlacement* system = System("QOH", 1);
  for (int i = 0; i < 3; ++i) Unit(system, system);
  core.RecalculateProject();
  auto* model = dynamic_cast<Cls_OutdoorUnit*>(system->GetModel());
  ASSERT_NE(model, nullptr) << system->GetErrorText();
  ASSERT_FALSE(model->IsMultiModule());
  const std::vector<std::string> lines = Draw(*system, true, true);
  // t = 9 with the fixed metrics.
  const std::vector<std::string> expected = {
      "line 140,73 -> 310,73 pen ff0000/2/solid",
      "line 310,127 -> 256,127 pen ff0000/2/solid",
      "line 256,127 -> 256,103 pen ff0000/2/solid",
      "line 256,103 -> 310,73 pen ff0000/2/solid",
      // the outdoor unit's power line, reaching past its phases and current, and the bus with
      // the room for the units' current right of it
      "line 64,74 -> 64,94 pen 808080/1/dash",
      "line 64,94 -> 216,94 pen 808080/1/dash",
      "line 386,181 -> 556,181 pen 808080/1/dash",
      "line 556,24 -> 620,24 pen 808080/1/dash",
      "line 556,24 -> 556,182 pen 808080/1/dash",
      // towards the central controller, with the break mark drawn over it
      "line 64,73 -> 10,73 pen ff0000/2/solid",
      "line 10,73 -> 10,10 pen ff0000/2/solid",
      "line 4,24 -> 15,21 pen ff0000/1/solid",
      "line 4,26 -> 15,23 pen ff0000/1/solid",
      "line 4,25 -> 15,22 pen ffffff/1/solid",
      "text 14,10 \"" + Cp1251FromUtf8("определить контроллер как централизованный") +
          "\" font -9/ff0000",
  };
  for (const std::string& line : expected) EXPECT_TRUE(Has(lines, line)) << line;
  // The total of the units' currents at the first unit, beside the bus.
  const double amps = 3 * dynamic_cast<Cls_Device*>(system->Children()[0]->GetModel())->GetMCA();
  const std::string total =
      "text 558,25 \"" +
      CurrentText(amps, dynamic_cast<Cls_Device*>(system->Children()[0]->GetModel())) +
      "\" font -9/808080";
  EXPECT_TRUE(Has(lines, total)) << total;
  EXPECT_EQ(CountStarting(lines, "text 14,10"), 1);

  // Without labels no text at all; without central controller no line to the left.
  const std::vector<std::string> bare = Draw(*system, false, false);
  EXPECT_EQ(CountStarting(bare, "text "), 0);
  EXPECT_FALSE(Has(bare, "line 10,57 -> 10,10 pen ff0000/2/solid"));
  EXPECT_TRUE(Has(bare, "line 86,57 -> 256,57 pen ff0000/2/solid"));

  // A system without model is only its box.
  Cls_QsOutPlacement* empty = System("QOH", 1);
  EXPECT_EQ(LayoutWiringDiagram(*empty, true, context), (LTDiagramSize{10, 16}));
  const std::vector<std::string> alone = Draw(*empty, true, true);
  EXPECT_EQ(CountStarting(alone, "line "), 0);
}

TEST_F(WiringDiagram, TheTabOffersReadySystemsAndRenamesThroughTheContextMenu) {
  CTHeadlessMessageUi ui;
  CTScopedMessageUi scopedUi(ui);
  Cls_QsOutPlacement* system = System("QOH", 1);
  Cls_QsIndPlacement* unit = Unit(system, system);
  Unit(system, system);
  Unit(system, system);
  System("QOH", 1);  // nothing connected: not offered
  core.RecalculateProject();
  LTWiringTab tab;
  EXPECT_EQ(FillWiringTab(core, tab, unit), system);
  ASSERT_EQ(tab.systems.size(), 1u);
  EXPECT_EQ(tab.names[0], "Out 1");

  recording.Clear();
  CTVirtualCanvas canvas(recording);
  EXPECT_EQ(PaintWiring(core, tab, canvas, context), (LTDiagramSize{566, 178}));

  LTWiringMenu menu = WiringContextMenu(tab, 270, 30, context);
  EXPECT_TRUE(menu.shown && menu.rename && menu.selectOptions && menu.remoteControllers);
  EXPECT_EQ(tab.menuElement, unit);
  int charset = 0;
  std::string type, model;
  unit->GetTypeName(charset, type);
  unit->GetModelName(charset, model);
  EXPECT_EQ(tab.selectedText, type + " " + model);
  ui.ScriptInputOk("Kitchen");
  EXPECT_TRUE(RenameWiringDevice(core, tab));
  EXPECT_EQ(unit->Name(), "Kitchen");
  ASSERT_FALSE(ui.Shown().empty());
  EXPECT_EQ(ui.Shown().back().title, Cp1251FromUtf8("Переименовать"));
  EXPECT_EQ(ui.Shown().back().defaultText, "Ind 1");

  menu = WiringContextMenu(tab, 20, 20, context);
  EXPECT_TRUE(menu.shown && !menu.remoteControllers);
  ui.ScriptInputOk("Roof");
  EXPECT_TRUE(RenameWiringDevice(core, tab));
  EXPECT_EQ(tab.names[0], "Roof");
  ui.ScriptInputCancel();
  EXPECT_FALSE(RenameWiringDevice(core, tab));
  EXPECT_EQ(system->Name(), "Roof");

  menu = WiringContextMenu(tab, 200, 100, context);
  EXPECT_FALSE(menu.shown);
  EXPECT_EQ(tab.menuElement, nullptr);
  EXPECT_TRUE(tab.selectedText.empty());
}

TEST_F(WiringDiagram, RemoteControllerGroups) {
  CTHeadlessMessageUi ui;
  CTScopedMessageUi scopedUi(ui);
  Cls_QsOutPlacement* system = System("QOH", 1);
  Cls_QsIndPlacement* head = Unit(system, system);
  Cls_QsIndPlacement* member = Unit(system, system);
  Unit(system, system);
  core.RecalculateProject();
  ASSERT_NE(system->GetModel(), nullptr) << system->GetErrorText();
  LTWiringTab tab;
  FillWiringTab(core, tab, nullptr);
  LayoutWiringDiagram(*system, false, context);
  ASSERT_TRUE(head->HasOwnRemote(false));

  // The second unit loses its remote controller, then uses the one of the first.
  WiringContextMenu(tab, 260, 80, context);
  ASSERT_EQ(tab.menuElement, member);
  EXPECT_TRUE(EditDeviceOptions(core, tab, DropRemoteController));
  LayoutWiringDiagram(*system, false, context);
  EXPECT_FALSE(member->HasOwnRemote(false));
  // A unit with its own remote controller may not use another's: refused with the message.
  WiringContextMenu(tab, 260, 20, context);
  ChooseRemoteController(core, tab, 3);
  ASSERT_FALSE(ui.Shown().empty());
  EXPECT_EQ(ui.Shown().back().text, TBaseMsg::GetText(10081, {}));
  EXPECT_EQ(head->GetRemoteType(), Cls_QsIndPlacement::kOwnRemote);
  WiringContextMenu(tab, 260, 80, context);
  ChooseRemoteController(core, tab, 3);
  EXPECT_EQ(member->GetRemoteType(), Cls_QsIndPlacement::kRemoteOfPreviousUnit);
  std::vector<std::string> lines = Draw(*system, false, true);
  EXPECT_TRUE(Has(lines, "line 332,77 -> 362,77 pen ff0000/2/solid"));
  EXPECT_TRUE(Has(lines, "line 362,77 -> 362,23 pen ffffff/2/solid"));
  EXPECT_TRUE(Has(lines, "line 362,77 -> 362,23 pen ff0000/2/solid"));
  EXPECT_EQ(CountStarting(lines, "rect 392,70"), 0);  // no remote-controller box of its own

  // Back to no wired remote controller: no group line.
  ChooseRemoteController(core, tab, 1);
  EXPECT_EQ(member->GetRemoteType(), Cls_QsIndPlacement::kNoWiredRemote);
  lines = Draw(*system, false, true);
  EXPECT_FALSE(Has(lines, "line 332,77 -> 362,77 pen ff0000/2/solid"));
}

}  // namespace
