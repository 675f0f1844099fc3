// The outdoor system dialog's logic on the core over the shipped catalogue: the lists it opens
// with, the clamps, the trial selection that leaves the system's fields alone, the tree editing
// with its refusals, the manual-piping question and the OK checks that write nothing until all
// passed.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/QRNSolvoMain.h"
#include "catalogue/PipingTables.h"
#include "design/ProgramEnvironment.h"
#include "design/model/QsBSBPlacement.h"
#include "design/model/QsHeaderPlacement.h"
#include "design/model/QsIndPlacement.h"
#include "design/model/QsIndVariantPlacements.h"
#include "design/model/QsOutPlacement.h"
#include "design/piping/SystemPiping.h"
#include "forms/OutdoorDialog.h"
#include "i18n/MessageButtons.h"
#include "i18n/Units.h"
#include "platform/SettingsStore.h"
#include "preferences/Preferences.h"
#include "support/TestSupport.h"

namespace {

using testsupport::Ansi;
using C = CTOutdoorDialog::Control;
using F = CTOutdoorDialog::DimField;
using S = CTOutdoorDialog::DragSource;

// Each test starts the core on settings files of its own and a QOR system posted with cooling 33,
// heating -3, piping length 40 and first branch 20, so Stored() compares against those values and
// the range cases count from them.
class OutdoorDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(core.StartUp({}), TStartUpResult::kRunning);
    core.Project().ChangeRefrigerant(core.Refrigerants()[0].get(), core.OutdoorUnits());
    system = core.Project().AddOutdoorPlacement();
    system->SetSeries("QOR");
    system->SetFamily(0);
    system->SetCoolOutdoorTemp(33);
    system->SetHeatOutdoorTemp(-3);
    system->SetPipingLength(40);
    system->SetDistBranchToIndoors(20);
    system->Post();
    // Cleared after the posts, so messages raised while setting up never reach LastShown().
    programtest::Ui().ClearShown();
  }
  // The temperature unit belongs to CTUnitData rather than to the fixture, so a case that switches
  // to unit 1 (°F) would leave it set for the next test; resetting to 0 here also covers a test
  // that fails before switching back. ScriptUsed is expected after every test, so a button
  // scripted with ScriptButton that no question took shows as a failure.
  void TearDown() override {
    CTUnitData::SetCurrentUnit(U_Temperature, 0);
    EXPECT_TRUE(programtest::Ui().ScriptUsed());
  }

  // Makes a QRN CF indoor unit requiring 5 for cooling and for heating. With a parent node it is
  // connected below that node of the fixture's system; with nullptr it stays unconnected and is
  // listed in the dialog's Available().
  Cls_QsIndPlacement* Unit(Cls_QsDevicePlacement* parent) {
    Cls_QsIndPlacement* unit = core.Project().AddIndoorPlacement();
    unit->SetSeries("QRN");
    unit->SetFamily("CF");
    unit->SetCoolCapReqTotal(5);
    unit->SetHeatCapReq(5);
    unit->Post();
    if (parent) ConnectPlacement(*system, unit, parent, nullptr);
    return unit;
  }

  // Each call builds a new dialog on the project, the outdoor catalogue and the fixture's system;
  // returning a unique_ptr lets a test drop one dialog before opening the next, as the inner block
  // of TreeEditsStayAfterCancelAndDeleteFreesTheUnits does.
  std::unique_ptr<CTOutdoorDialog> Open(bool readOnly = false) {
    return std::make_unique<CTOutdoorDialog>(core.Project(), core.OutdoorUnits(), *system,
                                             readOnly);
  }

  // Types the whole text with the caret at its end and then leaves the field, so the value takes
  // the same path as a user moving on. Tests that need a value typed but not left call the
  // dialog's Type methods directly, as the high-ratio test does before OK.
  static void Type(CTOutdoorDialog& dialog, F field, const std::string& text) {
    int caret = static_cast<int>(text.size());
    dialog.TypeValue(field, text, caret);
    dialog.LeaveValue(field);
  }

  // Wraps a caption, a comparison and a bound in the range checks' common wording; the cases of
  // RangeChecksNameTheFieldAndTheBoundAndWriteNothing give only that inner part.
  static std::string Range(const std::string& text) {
    return Ansi("Уровень проверки ошибки: '") + text + "'.";
  }
  // The message for an empty field, by its caption: used for the name, the series and a cleared
  // ratio.
  static std::string Required(const char* caption) {
    return Ansi("Требуемое значение для '") + Ansi(caption) + "'.";
  }

  std::string LastShown() {
    const auto& shown = programtest::Ui().Shown();
    return shown.empty() ? std::string() : shown.back().text;
  }

  // The system's fields as stored, read through a handle of their own.
  struct LTStored {
    // One field for each stored value the dialog may write: ratio is GetSelCombination and level
    // is GetPipingHeightDiff. The defaulted operator== lets a test show in one comparison that
    // nothing at all was written.
    std::string name, series;
    int family;
    double ratio, cool, heat, piping, distance, level;
    bool locked;
    bool operator==(const LTStored&) const = default;
  };
  // Reads through a new Cls_QsOutPlacement on the same record id and factory, so it sees what the
  // store holds and not the fixture's in-memory system; the trial test checks both to show that
  // neither changes before OK.
  LTStored Stored() {
    Cls_QsOutPlacement fresh(system->RecordId(), &system->Factory());
    return {fresh.Name(),
            fresh.GetSeries(),
            fresh.GetFamily(),
            fresh.GetSelCombination(),
            fresh.GetCoolOutdoorTemp(),
            fresh.GetHeatOutdoorTemp(),
            fresh.GetPipingLength(),
            fresh.GetDistBranchToIndoors(),
            fresh.GetPipingHeightDiff(),
            fresh.GetLocked()};
  }

  // Gives the position of a shown item, or -1 when it is absent, so a series is chosen by its name
  // rather than by a fixed index.
  static int IndexOf(const std::vector<std::string>& items, const std::string& item) {
    for (std::size_t i = 0; i < items.size(); ++i) {
      if (items[i] == item) return static_cast<int>(i);
    }
    return -1;
  }

  // Members are built in declaration order, so the settings store, its process scope and the
  // preferences exist before core starts up on them, and core is destroyed first.
  testsupport::TempDir dir;
  CTSettingsStore settings{dir.File("user.txt"), dir.File("machine.txt")};
  CTScopedProcessSettings scopedSettings{settings};
  CTPreferences preferences;
  CTScopedPreferences scoped{preferences};
  CTQRNSolvoMainImpl core;
  Cls_QsOutPlacement* system = nullptr;
};

// The ratio list steps by ten between the series' bounds and keeps a bound that is no multiple of
// ten as an item of its own: 45..125 gives 45, then 50 to 120 by tens, then 125; equal bounds give
// a single item.
TEST(OutdoorDialogRatios, TheListFollowsTheSeriesRange) {
  struct Case {
    int minimum, maximum;
    std::vector<int> items;
  };
  const Case cases[] = {
      {50, 130, {50, 60, 70, 80, 90, 100, 110, 120, 130}},
      {45, 125, {45, 50, 60, 70, 80, 90, 100, 110, 120, 125}},
      {100, 100, {100}},
      {95, 95, {95}},
      {10, 35, {10, 20, 30, 35}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CombinationRatioItems(c.minimum, c.maximum), c.items)
        << c.minimum << ".." << c.maximum;
  }
}

// Opening on a QOR system with one unconnected unit: the lists and values come from the stored
// system and the catalogue, the tree's root is the system, and that unit is the only entry of
// Available().
TEST_F(OutdoorDialog, OpensOnTheSystemWithoutATrial) {
  Cls_QsIndPlacement* loose = Unit(nullptr);
  auto dialog = Open();
  EXPECT_EQ(dialog->WindowCaption(), Ansi("Редактировать выбранный наружный блок"));
  EXPECT_EQ(dialog->Name(), system->Name());
  ASSERT_GE(dialog->SelectedSeries(), 0);
  EXPECT_EQ(dialog->SeriesItems()[static_cast<std::size_t>(dialog->SelectedSeries())], "QOR");
  EXPECT_TRUE(std::is_sorted(dialog->SeriesItems().begin(), dialog->SeriesItems().end()));
  // A heat-recovery series offers its one family; the box button shows with it.
  ASSERT_EQ(dialog->Families().size(), 1u);
  EXPECT_EQ(dialog->Families()[0].code, 0);
  EXPECT_EQ(dialog->Families()[0].text, Ansi("Рекуперация тепла"));
  EXPECT_TRUE(dialog->Visible(C::Btn_AddBS));
  EXPECT_EQ(dialog->CombinationText(), "100");
  EXPECT_EQ(dialog->CombinationItems().front(), 50);
  // The catalogue's bounds.
  EXPECT_DOUBLE_EQ(dialog->PipingLengthBound(), 190);
  EXPECT_DOUBLE_EQ(dialog->FirstBranchBound(), 90);
  EXPECT_GE(dialog->MaxCombinationHigh(), dialog->MaxCombinationLow());
  EXPECT_DOUBLE_EQ(dialog->DimValue(F::kCoolOutdoorTemp).Value(), 33);
  EXPECT_DOUBLE_EQ(dialog->DimValue(F::kDistBranchToIndoors).Value(), 20);
  EXPECT_EQ(dialog->GetLevel(), CTOutdoorDialog::Level::kSameLevel);
  // Header sizes: distinct, above 2, the first chosen.
  ASSERT_FALSE(dialog->ConnectionChoices().empty());
  EXPECT_EQ(dialog->SelectedConnections(), 0);
  for (int n : dialog->ConnectionChoices()) EXPECT_GT(n, 2);
  EXPECT_EQ(dialog->Tree().placement, system);
  ASSERT_EQ(dialog->Available().size(), 1u);
  EXPECT_EQ(dialog->Available()[0].placement, loose);
  // Nothing was selected on opening.
  EXPECT_EQ(system->GetModel(), nullptr);
  EXPECT_TRUE(dialog->ModelText().empty());
  EXPECT_FALSE(dialog->Enabled(C::Btn_SelOptions));
  EXPECT_EQ(CTOutdoorDialog::ExplanationLines().size(), 2u);
}

// With a series the catalogue lacks, no series is selected and all three families are offered in
// the order 1, 0, 2 rather than by code; the stored family 2 is found at index 2.
TEST_F(OutdoorDialog, FamiliesInTheirOrderWhenNoSeriesIsChosen) {
  system->SetSeries("nothing of the catalogue");
  system->SetFamily(2);
  system->Post();
  auto dialog = Open();
  EXPECT_EQ(dialog->SelectedSeries(), -1);
  ASSERT_EQ(dialog->Families().size(), 3u);
  EXPECT_EQ(dialog->Families()[0].code, 1);
  EXPECT_EQ(dialog->Families()[1].code, 0);
  EXPECT_EQ(dialog->Families()[2].code, 2);
  EXPECT_EQ(dialog->SelectedFamily(), 2);
  EXPECT_FALSE(dialog->Visible(C::Btn_AddBS));
  // OK asks for the series first.
  EXPECT_FALSE(dialog->Accept());
  EXPECT_EQ(LastShown(), Required("Серии"));
  EXPECT_EQ(dialog->FocusedControl(), C::Cmb_Series);
}

// Leaving the ratio field clamps, rounds and strips: 135 becomes the maximum 130, 99.6 rounds to
// 100, 5 rises to the minimum 50, and "1a5" loses its letter to give 105. After "70" the list
// index is 2, since the QOR list runs 50, 60, 70 and on; PickCombination(5) likewise gives 100.
TEST_F(OutdoorDialog, LeavingTheRatioRoundsAndHoldsItToTheList) {
  auto dialog = Open();
  struct Case {
    const char* typed;
    const char* shown;
  };
  const Case cases[] = {{"135", "130"}, {"99.6", "100"}, {"5", "50"}, {"1a5", "105"}, {"70", "70"}};
  for (const Case& c : cases) {
    int caret = 0;
    dialog->TypeCombination(c.typed, caret);
    dialog->LeaveCombination();
    EXPECT_EQ(dialog->CombinationText(), c.shown) << c.typed;
  }
  EXPECT_EQ(dialog->SelectedCombination(), 2);
  // A cleared ratio is asked for rather than filled in.
  int caret = 0;
  dialog->TypeCombination("", caret);
  dialog->LeaveCombination();
  EXPECT_EQ(dialog->CombinationText(), "");
  EXPECT_FALSE(dialog->Accept());
  EXPECT_EQ(LastShown(), Required("Комбинация %"));
  dialog->PickCombination(5);
  EXPECT_EQ(dialog->CombinationText(), "100");
}

// Choosing QOH and typing 35 runs a trial selection at once: its model is set on the in-memory
// system and the result fields fill, while series and temperature stay as stored until Accept
// writes them along with the level. kOutdoorLower is stored as a height difference of -10.
TEST_F(OutdoorDialog, TheTrialShowsResultsAndLeavesTheFieldsToOk) {
  Unit(system);
  Unit(system);
  const LTStored before = Stored();
  auto dialog = Open();
  dialog->ChooseSeries(IndexOf(dialog->SeriesItems(), "QOH"));
  ASSERT_EQ(dialog->Families().at(static_cast<std::size_t>(dialog->SelectedFamily())).code, 1);
  Type(*dialog, F::kCoolOutdoorTemp, "35");
  ASSERT_FALSE(dialog->ModelText().empty());
  EXPECT_EQ(system->GetModel()->Name(), dialog->ModelText());
  EXPECT_TRUE(dialog->CombPercActualText().ends_with("%"));
  EXPECT_FALSE(dialog->CapIndexMaxText().empty());
  EXPECT_FALSE(dialog->AvailableCoolingText().empty());
  EXPECT_FALSE(dialog->AvailableHeatingText().empty());
  EXPECT_TRUE(dialog->Enabled(C::Btn_SelOptions));
  // The fields are the system's own until OK, in memory and in the store.
  EXPECT_EQ(system->GetSeries(), "QOR");
  EXPECT_DOUBLE_EQ(system->GetCoolOutdoorTemp(), 33);
  EXPECT_TRUE(Stored() == before);
  dialog->SetLevel(CTOutdoorDialog::Level::kOutdoorLower);
  ASSERT_TRUE(dialog->Accept()) << LastShown();
  EXPECT_EQ(system->GetSeries(), "QOH");
  EXPECT_EQ(system->GetFamily(), 1);
  EXPECT_DOUBLE_EQ(Stored().cool, 35);
  EXPECT_DOUBLE_EQ(Stored().level, -10);
  // Remembered for the next system.
  EXPECT_EQ(preferences.outdoorSeries, "QOH");
  EXPECT_DOUBLE_EQ(preferences.coolOutdoorTemp, 35);
}

// QOC has one family, code 2, which is cooling only: the heating field and its label are hidden
// and no heating capacity is shown. The hidden heating field gets 7 and then 99, above the bound
// of 30, yet Accept passes and the stored heating stays -3, so the hidden value is neither checked
// nor written.
TEST_F(OutdoorDialog, CoolingOnlyHidesHeatingAndKeepsItsTemperature) {
  Unit(system);
  auto dialog = Open();
  Type(*dialog, F::kHeatOutdoorTemp, "7");
  dialog->ChooseSeries(IndexOf(dialog->SeriesItems(), "QOC"));
  ASSERT_EQ(dialog->Families().size(), 1u);
  EXPECT_EQ(dialog->FamilyCode(), 2);
  EXPECT_FALSE(dialog->Visible(C::Txt_HeatOutdoorTemp));
  EXPECT_FALSE(dialog->Visible(C::Lbl_AvaHeat));
  EXPECT_TRUE(dialog->AvailableHeatingText().empty());
  EXPECT_FALSE(dialog->AvailableCoolingText().empty());
  // Out of range but hidden: not checked, not written.
  Type(*dialog, F::kHeatOutdoorTemp, "99");
  ASSERT_TRUE(dialog->Accept()) << LastShown();
  EXPECT_EQ(system->GetFamily(), 2);
  EXPECT_DOUBLE_EQ(Stored().heat, -3);
}

TEST_F(OutdoorDialog, RangeChecksNameTheFieldAndTheBoundAndWriteNothing) {
  struct Case {
    int temperatureUnit;
    F field;
    const char* typed;  // in the display unit
    const char* message;
    C focused;
  };
  // Typed values and shown bounds are in the display unit. With unit 1, 141.8 °F is 61 °C, above
  // the 60 °C bound that shows as 140.0 °F. The last case types 41 against the stored piping
  // length of 40.
  const Case cases[] = {
      {0, F::kCoolOutdoorTemp, "61", "Охлаждение > 60.0°C", C::Txt_CoolOutdoorTemp},
      {1, F::kCoolOutdoorTemp, "141.8", "Охлаждение > 140.0°F", C::Txt_CoolOutdoorTemp},
      {0, F::kCoolOutdoorTemp, "-21", "Охлаждение < -20.0°C", C::Txt_CoolOutdoorTemp},
      {0, F::kHeatOutdoorTemp, "31", "Обогрев > 30.0°C", C::Txt_HeatOutdoorTemp},
      {0, F::kPipingLength, "191", "Эквивалентная длина труб > 190.0м", C::Txt_PipingLength},
      {0, F::kDistBranchToIndoors, "-1", "Первый ответвитель  ВБ < 0.0м",
       C::Txt_DistBranchToIndoors},
      {0, F::kDistBranchToIndoors, "41", "Первый ответвитель  ВБ > Эквивалентная длина труб",
       C::Txt_DistBranchToIndoors},
  };
  // Read once: every case must leave the record exactly as it was, and each case's rename to
  // Renamed must not reach the in-memory name either.
  const LTStored before = Stored();
  for (const Case& c : cases) {
    CTUnitData::SetCurrentUnit(U_Temperature, c.temperatureUnit);
    auto dialog = Open();
    dialog->SetName("Renamed");
    Type(*dialog, c.field, c.typed);
    EXPECT_FALSE(dialog->Accept()) << c.message;
    EXPECT_EQ(LastShown(), Range(Ansi(c.message)));
    EXPECT_EQ(dialog->FocusedControl(), c.focused) << c.message;
    EXPECT_TRUE(Stored() == before) << c.message;
    EXPECT_EQ(system->Name(), before.name);
  }
}

// The first-branch check uses the piping length typed in the same dialog, 50 rather than the
// stored 40: 60 is refused, while 50, equal to it, passes and is stored.
TEST_F(OutdoorDialog, FirstBranchBeyondThePipingLengthIsRefused) {
  auto dialog = Open();
  Type(*dialog, F::kPipingLength, "50");
  Type(*dialog, F::kDistBranchToIndoors, "60");
  EXPECT_FALSE(dialog->Accept());
  EXPECT_EQ(LastShown(), Range(Ansi("Первый ответвитель  ВБ > Эквивалентная длина труб")));
  Type(*dialog, F::kDistBranchToIndoors, "50");
  EXPECT_TRUE(dialog->Accept()) << LastShown();
  EXPECT_DOUBLE_EQ(Stored().distance, 50);
}

// The second system supplies a name already in use. The empty name is refused as required, with
// focus on the name box, and the taken name as not unique; neither reaches the store.
TEST_F(OutdoorDialog, TheNameMustBeGivenAndUnique) {
  Cls_QsOutPlacement* other = core.Project().AddOutdoorPlacement();
  auto dialog = Open();
  dialog->SetName("");
  EXPECT_FALSE(dialog->Accept());
  EXPECT_EQ(LastShown(), Required("Название"));
  EXPECT_EQ(dialog->FocusedControl(), C::Txt_Name);
  dialog->SetName(other->Name());
  EXPECT_FALSE(dialog->Accept());
  EXPECT_EQ(LastShown(), Ansi("Значение для 'Название' должно быть уникальным"));
  EXPECT_EQ(Stored().name, system->Name());
}

// The high-ratio box shows only for a series with a model that takes a ratio above 100 %, and it
// can be ticked only once a unit is connected, here by dropping the loose unit on the system.
TEST_F(OutdoorDialog, TheHighRatioNeedsAModelThatTakesItAndConnectedUnits) {
  // No heat-recovery model takes a high ratio: the box is hidden.
  EXPECT_FALSE(Open()->Visible(C::Chb_AllowHighCombPerc));

  system->SetSeries("QOH");
  system->SetFamily(1);
  system->Post();
  Cls_QsIndPlacement* unit = Unit(nullptr);
  auto dialog = Open();
  ASSERT_TRUE(dialog->Visible(C::Chb_AllowHighCombPerc));
  // Only the outdoor node: the box cannot be ticked.
  EXPECT_FALSE(dialog->Enabled(C::Chb_AllowHighCombPerc));
  EXPECT_FALSE(dialog->SetHighRatioTicked(true));
  EXPECT_FALSE(dialog->HighRatioTicked());
  EXPECT_FALSE(dialog->Visible(C::Txt_MaxCombination));
  // A connected unit whose series allows more than 100 % with the chosen model.
  ASSERT_TRUE(dialog->Drop(S::kAvailableList, {unit}, system));
  ASSERT_TRUE(dialog->Enabled(C::Chb_AllowHighCombPerc)) << dialog->ModelText();
  EXPECT_TRUE(dialog->SetHighRatioTicked(true));
  EXPECT_TRUE(dialog->Visible(C::Txt_MaxCombination));

  const int low = dialog->MaxCombinationLow();
  const int high = dialog->MaxCombinationHigh();
  ASSERT_LT(low, high);
  // Leaving the maximum field clamps it to low..high: 9999 becomes high and 1 becomes low.
  int caret = 0;
  dialog->TypeMaxCombination("9999", caret);
  dialog->LeaveMaxCombination();
  EXPECT_EQ(dialog->MaxCombinationText(), std::to_string(high));
  dialog->TypeMaxCombination("1", caret);
  dialog->LeaveMaxCombination();
  EXPECT_EQ(dialog->MaxCombinationText(), std::to_string(low));
  // Typed and not left: OK refuses it with the bound.
  dialog->TypeMaxCombination(std::to_string(high + 1), caret);
  EXPECT_FALSE(dialog->Accept());
  EXPECT_EQ(LastShown(), Range(Ansi("Максимум > ") + std::to_string(high)));
  EXPECT_EQ(dialog->FocusedControl(), C::Txt_MaxCombination);
  // A refused OK writes nothing: the flag stays off until the accepted OK below stores both the
  // flag and the limit.
  EXPECT_FALSE(system->GetAllowHighCombPerc());
  dialog->TypeMaxCombination(std::to_string(high), caret);
  ASSERT_TRUE(dialog->Accept()) << LastShown();
  EXPECT_TRUE(system->GetAllowHighCombPerc());
  EXPECT_DOUBLE_EQ(system->GetHighCombinationLimit(), high);
}

// Ticking manual piping asks first. No returns false and leaves the length fields shown; Yes hides
// the length and first-branch fields and closes the tree to edits, so a drop onto the system is
// refused.
TEST_F(OutdoorDialog, ManualPipingIsAskedFirst) {
  Cls_QsIndPlacement* loose = Unit(nullptr);
  auto dialog = Open();
  programtest::Ui().ScriptButton(kBtnNo);
  EXPECT_FALSE(dialog->SetLocked(true));
  EXPECT_EQ(LastShown(),
            Ansi("При вводе длин трубопровода вручную схему трубопровода больше нельзя будет "
                 "изменить. Продолжить?"));
  EXPECT_TRUE(dialog->Visible(C::Txt_PipingLength));
  programtest::Ui().ScriptButton(kBtnYes);
  EXPECT_TRUE(dialog->SetLocked(true));
  EXPECT_FALSE(dialog->Visible(C::Txt_PipingLength));
  EXPECT_FALSE(dialog->Visible(C::Txt_DistBranchToIndoors));
  EXPECT_FALSE(dialog->Enabled(C::Tvw_System));
  EXPECT_FALSE(dialog->Enabled(C::Btn_AddHeader));
  EXPECT_FALSE(dialog->Drop(S::kAvailableList, {loose}, system));
  // Back to the stored state: no question.
  programtest::Ui().ClearShown();
  EXPECT_FALSE(dialog->SetLocked(false));
  EXPECT_TRUE(programtest::Ui().Shown().empty());

  // Clearing a stored switch asks the other question; closing the window keeps the tick.
  system->SetLocked(true);
  system->Post();
  auto locked = Open();
  EXPECT_TRUE(locked->SetLocked(false));
  EXPECT_EQ(LastShown(), Ansi("Все введенные длины трубопровода могут быть потеряны. Продолжить?"));
}

// Where a device may go depends on the node it is dropped on: the adapter is refused below the BS
// box, with the message that such devices connect straight to the outdoor unit, and accepted on
// the system.
TEST_F(OutdoorDialog, DropsAreJudgedByTheTargetNode) {
  Cls_QsIndPlacement* first = Unit(nullptr);
  Cls_QsIndPlacement* second = Unit(nullptr);
  Cls_QsIndPlacement* third = Unit(nullptr);
  Cls_QsHXB415Placement* adapter = core.Project().AddAdapterPlacement();
  auto dialog = Open();
  ASSERT_TRUE(dialog->AddBSBox());
  ASSERT_EQ(system->Children().size(), 1u);
  Cls_QsDevicePlacement* box = system->Children()[0];

  // A unit outside the model choice only on the system itself.
  programtest::Ui().ClearShown();
  EXPECT_FALSE(dialog->Drop(S::kAvailableList, {adapter}, box));
  EXPECT_EQ(LastShown(),
            Ansi("Устройства AEX и устройства, подключаемые через плату опций, подключаются "
                 "непосредственно к наружному блоку"));
  EXPECT_EQ(adapter->GetParent(), nullptr);
  EXPECT_TRUE(dialog->Drop(S::kAvailableList, {adapter}, system));
  EXPECT_EQ(adapter->GetParent(), system);

  // Several from the list go below the box in the list's order.
  EXPECT_FALSE(dialog->MayDrop(S::kAvailableList, {first}, first));
  // Dropped as second, first, they end up as first, second: the available list's order, in which
  // first was made earlier. The system then has two children, the box first with its two units.
  EXPECT_TRUE(dialog->Drop(S::kAvailableList, {second, first}, box));
  ASSERT_EQ(box->Children().size(), 2u);
  EXPECT_EQ(box->Children()[0], first);
  EXPECT_EQ(box->Children()[1], second);
  ASSERT_EQ(dialog->Available().size(), 1u);
  EXPECT_EQ(dialog->Available()[0].placement, third);
  ASSERT_EQ(dialog->Tree().children.size(), 2u);
  EXPECT_EQ(dialog->Tree().children[0].children.size(), 2u);

  // From the tree: one unit, not onto its own parent.
  EXPECT_FALSE(dialog->MayDrop(S::kTree, {first}, box));
  EXPECT_TRUE(dialog->Drop(S::kTree, {first}, system));
  EXPECT_EQ(first->GetParent(), system);
  // Back onto the list: disconnected and listed last.
  EXPECT_TRUE(dialog->DropOnAvailableList(*first));
  EXPECT_EQ(first->GetParent(), nullptr);
  EXPECT_EQ(dialog->Available().back().placement, first);
}

// The header is made with 4 connections, found by value among ConnectionChoices. Two units fit.
// Three more would make 5, so that whole drop is refused and none of them is added. Two more fill
// it to 4, and then even a BS box below it is refused with the same count.
TEST_F(OutdoorDialog, AFullHeaderRefusesWithItsConnectionCount) {
  std::vector<Cls_QsIndPlacement*> units;
  for (int i = 0; i < 5; ++i) units.push_back(Unit(nullptr));
  auto dialog = Open();
  const std::vector<int>& choices = dialog->ConnectionChoices();
  const auto four = std::find(choices.begin(), choices.end(), 4);
  ASSERT_NE(four, choices.end());
  dialog->ChooseConnections(static_cast<int>(four - choices.begin()));
  ASSERT_TRUE(dialog->AddHeader());
  Cls_QsDevicePlacement* header = system->Children().at(0);
  ASSERT_TRUE(dialog->Drop(S::kAvailableList, {units[0], units[1]}, header));
  EXPECT_FALSE(dialog->Drop(S::kAvailableList, {units[2], units[3], units[4]}, header));
  EXPECT_EQ(LastShown(), Ansi("Невозможно подкл. более 4 устройств к этой \"гребенке\""));
  EXPECT_EQ(header->Children().size(), 2u);
  ASSERT_TRUE(dialog->Drop(S::kAvailableList, {units[2], units[3]}, header));
  // A box below the full header is refused the same way.
  dialog->SelectNode(header);
  ASSERT_TRUE(dialog->Enabled(C::Btn_AddBS));
  programtest::Ui().ClearShown();
  EXPECT_FALSE(dialog->AddBSBox());
  EXPECT_EQ(LastShown(), Ansi("Невозможно подкл. более 4 устройств к этой \"гребенке\""));
}

// Tree edits reach the project at once and survive Cancel, while the typed 40 °C does not: after
// the inner dialog closes, the box is the system's one child and Stored() is unchanged. Delete
// stays disabled after the box is added until a node is selected.
TEST_F(OutdoorDialog, TreeEditsStayAfterCancelAndDeleteFreesTheUnits) {
  Cls_QsIndPlacement* unit = Unit(nullptr);
  const LTStored before = Stored();
  {
    auto dialog = Open();
    Type(*dialog, F::kCoolOutdoorTemp, "40");
    ASSERT_TRUE(dialog->AddBSBox());
    EXPECT_FALSE(dialog->Enabled(C::Btn_Del));
    ASSERT_TRUE(dialog->Drop(S::kAvailableList, {unit}, system->Children().at(0)));
    EXPECT_TRUE(dialog->CloseWith(CTBasicDialog::kResultCancel));
  }
  ASSERT_EQ(system->Children().size(), 1u);
  Cls_QsDevicePlacement* box = system->Children()[0];
  EXPECT_EQ(box->TableId(), Cls_QsBSBPlacement::kTableId);
  EXPECT_TRUE(Stored() == before);

  auto dialog = Open();
  dialog->SelectNode(box);
  ASSERT_TRUE(dialog->Enabled(C::Btn_Del));
  // The box has a unit below it: the project asks first.
  programtest::Ui().ScriptButton(kBtnYes);
  EXPECT_TRUE(dialog->DeleteSelected());
  // Deleting the box disconnects the unit below it rather than deleting it: the unit returns to
  // Available() and the selection is cleared.
  EXPECT_TRUE(system->Children().empty());
  EXPECT_EQ(dialog->SelectedNode(), nullptr);
  ASSERT_EQ(dialog->Available().size(), 1u);
  EXPECT_EQ(dialog->Available()[0].placement, unit);
}

// A BS box with no units gets an error from the trial selection; selecting the node shows that
// error text, and entering a control hides it again.
TEST_F(OutdoorDialog, TheSelectedNodeShowsItsError) {
  auto dialog = Open();
  ASSERT_TRUE(dialog->AddBSBox());
  Cls_QsDevicePlacement* box = system->Children().at(0);
  // A box without units has an error after the trial.
  dialog->SelectNode(box);
  EXPECT_TRUE(dialog->Visible(C::Txt_Error));
  EXPECT_EQ(dialog->ErrorText(), box->GetErrorText());
  EXPECT_FALSE(dialog->ErrorText().empty());
  dialog->EnterControl();
  EXPECT_FALSE(dialog->Visible(C::Txt_Error));
}

// In read-only mode the editing controls are disabled, and the setters and drops have no effect;
// Accept still returns true, but the shown name and every stored field are unchanged.
TEST_F(OutdoorDialog, ReadOnlyChangesNothing) {
  Cls_QsIndPlacement* loose = Unit(nullptr);
  const LTStored before = Stored();
  auto dialog = Open(true);
  for (C control : {C::Txt_Name, C::Cmb_Series, C::Txt_CoolOutdoorTemp, C::Chb_Locked,
                    C::Tvw_System, C::Btn_AddHeader}) {
    EXPECT_FALSE(dialog->Enabled(control));
  }
  dialog->SetName("Other");
  Type(*dialog, F::kCoolOutdoorTemp, "99");
  EXPECT_FALSE(dialog->Drop(S::kAvailableList, {loose}, system));
  EXPECT_TRUE(dialog->Accept());
  EXPECT_EQ(dialog->Name(), before.name);
  EXPECT_TRUE(Stored() == before);
}

}  // namespace
