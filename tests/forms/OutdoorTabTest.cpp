// The outdoor tab's logic on the core over the shipped catalogue: the project tree, the
// unconnected list, the selection panel, and discarding a new system.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/QRNSolvoMain.h"
#include "catalogue/OutdoorUnits.h"
#include "catalogue/PipingTables.h"
#include "design/ProgramEnvironment.h"
#include "design/model/QsBSBPlacement.h"
#include "design/model/QsHeaderPlacement.h"
#include "design/model/QsIndPlacement.h"
#include "design/model/QsIndVariantPlacements.h"
#include "design/model/QsOutPlacement.h"
#include "design/piping/PlacementNodes.h"
#include "design/piping/SystemPiping.h"
#include "forms/OutdoorTab.h"
#include "platform/SettingsStore.h"
#include "preferences/Preferences.h"
#include "support/TestSupport.h"

namespace {

using testsupport::Ansi;

// Builds, before each test, one system of series QOR, family 0, with a box of series QBS on it,
// one unit behind the box, one unit directly on the system and one unit connected nowhere.
class OutdoorTab : public ::testing::Test {
 protected:
  // The refrigerant is set before any placement is added. The box exists before the units are
  // made, since Unit compares its parent with box. Each placement is posted after its series is
  // set.
  void SetUp() override {
    // An ASSERT here stops the test at once if the core does not reach the running state.
    ASSERT_EQ(core.StartUp({}), TStartUpResult::kRunning);
    core.Project().ChangeRefrigerant(core.Refrigerants()[0].get(), core.OutdoorUnits());
    system = core.Project().AddOutdoorPlacement();
    system->SetSeries("QOR");
    system->SetFamily(0);
    system->Post();
    box = AddBSBoxPlacement(core.Project(), *system, *system, nullptr);
    box->SetSeries("QBS");
    box->Post();
    behindBox = Unit(box);
    direct = Unit(system);
    loose = Unit(nullptr);
  }

  // Gives each unit the same cooling requirement, 5 total and 0 sensible. Only a unit whose parent
  // is the box gets a heating requirement of 5; the others get 0, which gives the cooling-only
  // warning checked in the tree test. With a null parent the unit stays unconnected.
  Cls_QsIndPlacement* Unit(Cls_QsDevicePlacement* parent) {
    Cls_QsIndPlacement* unit = core.Project().AddIndoorPlacement();
    unit->SetSeries("QRN");
    unit->SetFamily("CF");
    unit->SetCoolCapReqTotal(5);
    unit->SetCoolCapReqSensible(0);
    unit->SetHeatCapReq(parent && parent == box ? 5 : 0);
    unit->Post();
    if (parent) ConnectPlacement(*system, unit, parent, nullptr);
    return unit;
  }

  // Joins the value and second column of the first row with a matching caption, so one comparison
  // checks both columns. For example, a row with value "X" and an empty second column gives "X|".
  // The result is "missing" when no caption matches.
  static std::string Find(const LTSelectionPanel& panel, const std::string& caption) {
    for (const LTSelectionRow& row : panel.rows) {
      if (row.caption == caption) return row.value + "|" + row.second;
    }
    return "missing";
  }

  // Members are built in declaration order, so the temporary directory, settings and preferences
  // exist before core and outlive it on teardown.
  testsupport::TempDir dir;
  CTSettingsStore settings{dir.File("user.txt"), dir.File("machine.txt")};
  CTScopedProcessSettings scopedSettings{settings};
  CTPreferences preferences;
  CTScopedPreferences scoped{preferences};
  CTQRNSolvoMainImpl core;
  // These stay null until SetUp fills them.
  Cls_QsOutPlacement* system = nullptr;
  Cls_QsBSBPlacement* box = nullptr;
  Cls_QsIndPlacement* behindBox = nullptr;
  Cls_QsIndPlacement* direct = nullptr;
  Cls_QsIndPlacement* loose = nullptr;
};

// Only the system is a root of the tree; the loose unit appears in the unconnected rows instead.
TEST_F(OutdoorTab, TheTreeShowsTheSystemsWithTheirResults) {
  const std::vector<LTProjectTreeNode> tree = RefreshProjectTree(core);
  ASSERT_EQ(tree.size(), 1u);
  EXPECT_EQ(tree[0].placement, system);
  ASSERT_NE(system->GetModel(), nullptr) << system->GetErrorText();
  int charset = 0;
  std::string text;
  system->GetDisplayText(charset, text);
  EXPECT_EQ(tree[0].text, text);
  EXPECT_TRUE(tree[0].text.ends_with("%")) << tree[0].text;
  // The children keep their order: the box comes first, then the unit connected directly.
  ASSERT_EQ(tree[0].children.size(), 2u);
  EXPECT_EQ(tree[0].children[0].placement, box);
  EXPECT_EQ(tree[0].children[0].children.at(0).placement, behindBox);
  // The unit directly on the heat-recovery system only cools: a warning.
  EXPECT_EQ(tree[0].children[1].stateImage, 9);
  // This local hides the member of the same name, so the member is reached through this->loose.
  const std::vector<LTUnconnectedRow> loose = UnconnectedRows(core.Project());
  ASSERT_EQ(loose.size(), 1u);
  EXPECT_EQ(loose[0].placement, this->loose);
}

TEST_F(OutdoorTab, TheSelectionPanelByKind) {
  RefreshProjectTree(core);
  // With no selection the panel has no caption and no rows.
  const LTSelectionPanel none = SelectionPanel(core, nullptr);
  EXPECT_TRUE(none.caption.empty());
  EXPECT_TRUE(none.rows.empty());

  const LTSelectionPanel panel = SelectionPanel(core, system);
  std::string fullName;
  system->GetFullName(fullName);
  EXPECT_EQ(panel.caption, fullName);
  EXPECT_EQ(Find(panel, Ansi("Модель")), system->GetModel()->Name() + "|");
  EXPECT_EQ(Find(panel, Ansi("Система")), Ansi("Рекуперация тепла") + "|");
  const auto* model = dynamic_cast<Cls_OutdoorUnit*>(system->GetModel());
  // Expected combination value: 100 times the system's capacity index sum over the model's index
  // at 100, rounded by lround. For example, 10 over 8 gives 125, so the row must start with
  // "125%|".
  const double ratio = 100 * system->GetCapacityIndexSum(true) /
                       const_cast<Cls_OutdoorUnit*>(model)->GetCapacityIndexAt(100);
  EXPECT_TRUE(
      Find(panel, Ansi("Комбинация")).starts_with(std::to_string(std::lround(ratio)) + "%|"));
  // The caption ends in two spaces and must match exactly.
  EXPECT_NE(Find(panel, Ansi("Мощность обогрева (с учетом размораживания)  ")), "missing");

  // A unit by hand shows the words instead of its requirements; one that cannot heat has no
  // heating rows.
  direct->SetManualSelect(true);
  direct->Post();
  const LTSelectionPanel unit = SelectionPanel(core, direct);
  EXPECT_TRUE(Find(unit, Ansi("Суммарная мощн. охлажд.")).ends_with(Ansi("|Ручной выбор")));
  EXPECT_EQ(Find(unit, Ansi("Т. в помещении при обогреве")), "missing");
  // behindBox has a heating requirement, so its panel keeps the heating rows.
  EXPECT_NE(Find(SelectionPanel(core, behindBox), Ansi("Т. в помещении при обогреве")), "missing");
  const LTSelectionPanel boxPanel = SelectionPanel(core, box);
  EXPECT_EQ(Find(boxPanel, Ansi("Серии")), "QBS|");
}

TEST_F(OutdoorTab, ACancelledNewSystemLeavesItsUnitsConnectedNowhere) {
  // Taking the count before the discard lets the test check that exactly two placements go.
  const std::size_t before = core.Project().GetPlacements().size();
  DiscardNewSystem(core.Project(), *system);
  // The system and its box go; the three units stay, flagged.
  EXPECT_EQ(core.Project().GetPlacements().size(), before - 2);
  for (Cls_QsIndPlacement* unit : {behindBox, direct}) {
    EXPECT_EQ(unit->GetParent(), nullptr);
    EXPECT_EQ(unit->GetErrorNumber(), 10042);
  }
  // The loose unit was already unconnected, so it joins the two units that were cut off to make
  // three.
  EXPECT_EQ(UnconnectedRows(core.Project()).size(), 3u);
  EXPECT_TRUE(RefreshProjectTree(core).empty());
}

TEST_F(OutdoorTab, DroppingInTheTree) {
  // An unconnected unit onto the system: its last child; onto a unit: before it.
  ASSERT_TRUE(DropOnto(core, *loose, *system));
  EXPECT_EQ(loose->GetParent(), system);
  EXPECT_EQ(system->Children().back(), loose);
  EXPECT_NE(loose->GetModel(), nullptr) << loose->GetErrorText();
  ASSERT_TRUE(DropOnto(core, *loose, *behindBox));
  EXPECT_EQ(loose->GetParent(), box);
  EXPECT_EQ(box->Children().front(), loose);
  // Never onto itself or below itself.
  EXPECT_FALSE(MayDropOnto(*system, *box));
  EXPECT_FALSE(MayDropOnto(*box, *box));

  // A second system, a heat pump: a box may not go there; systems reorder.
  Cls_QsOutPlacement* pump = core.Project().AddOutdoorPlacement();
  pump->SetSeries("QOH");
  pump->SetFamily(1);
  pump->Post();
  // The shown messages are cleared before each refused drop, so the count covers only that drop.
  programtest::Ui().ClearShown();
  EXPECT_FALSE(DropOnto(core, *box, *pump));
  ASSERT_EQ(programtest::Ui().Shown().size(), 1u);
  EXPECT_EQ(programtest::Ui().Shown()[0].text,
            pump->Name() + Ansi(" блок без рекуперации тепла.Не соединяется с ") + box->Name());
  EXPECT_EQ(box->GetParent(), system);
  // Dropping one system onto another reorders the roots, and pump now comes first.
  ASSERT_TRUE(DropOnto(core, *pump, *system));
  EXPECT_EQ(RefreshProjectTree(core).front().placement, pump);

  // A full header refuses one more unit.
  Cls_QsHeaderPlacement* header = AddHeaderPlacement(core.Project(), *pump, *pump, nullptr, 4);
  // Four loose units fill the header's four connections, so the next drop is refused.
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(DropOnto(core, *Unit(nullptr), *header));
  programtest::Ui().ClearShown();
  EXPECT_FALSE(DropOnto(core, *direct, *header));
  ASSERT_EQ(programtest::Ui().Shown().size(), 1u);
  EXPECT_EQ(programtest::Ui().Shown()[0].text,
            Ansi("Невозможно подкл. более 4 устройств к этой \"гребенке\""));
  EXPECT_EQ(direct->GetParent(), system);

  // A ventilation unit only directly on a system; nothing moves in a system with lengths by hand.
  Cls_QsAEXPlacement* aex = core.Project().AddAEXPlacement();
  programtest::Ui().ClearShown();
  EXPECT_FALSE(DropOnto(core, *aex, *box));
  EXPECT_EQ(programtest::Ui().Shown().size(), 1u);
  // Locking the system means lengths were entered by hand, so its units can no longer be moved
  // out.
  system->SetLocked(true);
  system->Post();
  programtest::Ui().ClearShown();
  EXPECT_FALSE(DropOnto(core, *direct, *pump));
  ASSERT_EQ(programtest::Ui().Shown().size(), 1u);
  EXPECT_EQ(programtest::Ui().Shown()[0].text,
            Ansi("Схему трубопровода этого наружного блока изменить нельзя: для него выбран ввод "
                 "длин участков трубопровода вручную"));
  EXPECT_EQ(direct->GetParent(), system);
}

}  // namespace

namespace {

TEST_F(OutdoorTab, CopyingASystemAppendsItsUnitsToTheIndoorList) {
  RefreshProjectTree(core);
  // The copy is checked against the same model as its source.
  Cls_QsOutPlacement* copy = CopyOutdoorSystem(core, *system);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->Name(), Ansi("Копия ") + system->Name());
  const std::vector<LTProjectTreeNode> tree = RefreshProjectTree(core);
  ASSERT_EQ(tree.size(), 2u);
  EXPECT_EQ(tree[1].placement, copy);
  ASSERT_EQ(tree[1].children.size(), 2u);
  EXPECT_EQ(tree[1].children[0].children.size(), 1u);
  // The copy is checked like its source, and its units follow the project's in the list,
  // numbered without gaps.
  EXPECT_EQ(copy->GetModel(), system->GetModel());
  const std::vector<Cls_QsIndPlacement*> list = core.Project().GetIndoorPlacements();
  // The list holds five units: the three originals plus the two copied units. The loose unit is
  // not copied because it belongs to no system.
  ASSERT_EQ(list.size(), 5u);
  EXPECT_EQ(list[0], behindBox);
  EXPECT_EQ(list[2], loose);
  // Sequence numbers run from 0 to 4 with no gaps.
  for (std::size_t i = 0; i < list.size(); ++i) {
    EXPECT_EQ(list[i]->GetIuSeqNr(), static_cast<int>(i));
  }
  // list[3] is the copied unit behind the copy's box, and list[4] is the copied unit connected
  // directly to the copy.
  EXPECT_EQ(list[3]->GetParent()->GetParent(), copy);
  EXPECT_EQ(list[4]->GetParent(), copy);
}

}  // namespace
