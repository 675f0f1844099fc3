// The BS box dialog on a heat-recovery system of the shipped catalogue: what it shows of a box
// with and without a selected model, the rules of OK (the name is required; read-only writes
// nothing) and the options button.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/QRNSolvoMain.h"
#include "catalogue/Devices.h"
#include "catalogue/PipingTables.h"
#include "design/ProgramEnvironment.h"
#include "design/model/PlacementOptions.h"
#include "design/model/QsBSBPlacement.h"
#include "design/model/QsIndPlacement.h"
#include "design/model/QsOutPlacement.h"
#include "design/model/ValueFormat.h"
#include "design/piping/PlacementNodes.h"
#include "design/piping/SystemPiping.h"
#include "forms/BSBoxDialog.h"
#include "platform/SettingsStore.h"
#include "preferences/Preferences.h"
#include "support/TestSupport.h"

namespace {

using testsupport::Ansi;

// Fixture: one outdoor system with a BS box serving two indoor units, plus a second box with
// nothing below it, all recalculated before each test.
class BSBoxDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    // StartUp has to report running before any project call is made.
    ASSERT_EQ(core.StartUp({}), TStartUpResult::kRunning);
    core.Project().ChangeRefrigerant(core.Refrigerants()[0].get(), core.OutdoorUnits());
    system = core.Project().AddOutdoorPlacement();
    system->SetSeries("QOR");
    system->SetFamily(0);
    system->Post();
    box = AddBSBoxPlacement(core.Project(), *system, *system, nullptr);
    box->SetSeries("QBS");
    box->Post();
    for (int i = 0; i < 2; ++i) {
      Cls_QsIndPlacement* unit = core.Project().AddIndoorPlacement();
      unit->SetSeries("QRN");
      unit->SetFamily("CF");
      unit->SetCoolCapReqTotal(5);
      unit->SetCoolCapReqSensible(0);
      unit->SetHeatCapReq(5);
      unit->Post();
      // Both units are connected below the box, which gives the box a capacity index sum to show.
      ConnectPlacement(*system, unit, box, nullptr);
    }
    // A box with nothing below it gets no model.
    empty = AddBSBoxPlacement(core.Project(), *system, *system, nullptr);
    empty->SetSeries("QBS");
    empty->Post();
    // Recalculation runs after every placement is posted; the tests read the models it leaves
    // through GetModel.
    core.RecalculateProject();
    // Messages from setup are cleared so that each test sees only what the dialog shows.
    programtest::Ui().ClearShown();
  }
  // Every test is expected to leave ScriptUsed true on the shared UI.
  void TearDown() override { EXPECT_TRUE(programtest::Ui().ScriptUsed()); }

  // Returns the text of the latest shown message, or empty when nothing was shown; it is used in
  // failure output.
  std::string LastShown() {
    const auto& shown = programtest::Ui().Shown();
    return shown.empty() ? std::string() : shown.back().text;
  }

  testsupport::TempDir dir;
  // Members are built in declaration order, so the settings in the temporary directory and the
  // preferences are installed before the core is constructed.
  CTSettingsStore settings{dir.File("user.txt"), dir.File("machine.txt")};
  CTScopedProcessSettings scopedSettings{settings};
  CTPreferences preferences;
  CTScopedPreferences scoped{preferences};
  CTQRNSolvoMainImpl core;
  Cls_QsOutPlacement* system = nullptr;
  Cls_QsBSBPlacement* box = nullptr;
  Cls_QsBSBPlacement* empty = nullptr;
};

TEST_F(BSBoxDialog, ShowsTheSelectedModelAndTheIndexTheBoxServes) {
  auto* model = dynamic_cast<Cls_BSBox*>(box->GetModel());
  ASSERT_NE(model, nullptr) << box->GetErrorText();
  // The last argument is false, giving an editable dialog; the read-only test passes true.
  const CTBSBoxDialog dialog(core.Project(), *box, false);
  EXPECT_EQ(dialog.WindowCaption(), Ansi("Редактировать выбранный BS-блок"));
  EXPECT_EQ(dialog.Name(), box->Name());
  EXPECT_TRUE(dialog.NameEnabled());
  EXPECT_EQ(dialog.SeriesText(), "QBS");
  EXPECT_EQ(dialog.ModelText(), model->Name());
  EXPECT_EQ(dialog.MaxIndexText(), FormatGeneralNumber(model->MaxCapIndex()));
  const double served = box->GetCapacityIndexSum(true);
  EXPECT_GT(served, 0);
  EXPECT_EQ(dialog.ActualIndexText(), FormatGeneralNumber(served));
  EXPECT_TRUE(dialog.OptionsEnabled());
  // The explanation speaks of the tree and the list the window leaves out.
  EXPECT_FALSE(dialog.ExplanationVisible());
  EXPECT_EQ(CTBSBoxDialog::ExplanationText(),
            Ansi("Для соединения блоков перетащите вн. блоки из списка \"наличие внутренних "
                 "блоков\" на блок BS. Для отсоедин. блоков действуйте в обратном порядке."));

  // Without model there is neither model nor maximum, and no options to choose from.
  ASSERT_EQ(empty->GetModel(), nullptr);
  const CTBSBoxDialog bare(core.Project(), *empty, false);
  EXPECT_EQ(bare.ModelText(), "");
  EXPECT_EQ(bare.MaxIndexText(), "");
  // An empty box serves nothing, so the actual index shows 0 while model and maximum stay empty.
  EXPECT_EQ(bare.ActualIndexText(), "0");
  EXPECT_FALSE(bare.OptionsEnabled());
  int opened = 0;
  CTBSBoxDialog bareEdit(core.Project(), *empty, false);
  // The callback would count a call; with no model it must not run, and the call returns false.
  EXPECT_FALSE(bareEdit.EditPlacementOptions([&](LTOptionChoice&) { return ++opened > 0; }));
  EXPECT_EQ(opened, 0);
}

TEST_F(BSBoxDialog, OkRequiresANameAndWritesIt) {
  const std::string before = box->Name();
  CTBSBoxDialog dialog(core.Project(), *box, false);
  dialog.SetName("");
  // An empty name is refused: focus moves to the name control, one message is shown and the box
  // keeps its old name.
  EXPECT_FALSE(dialog.Accept());
  EXPECT_EQ(dialog.FocusedControl(), CTBSBoxDialog::Control::kName);
  EXPECT_EQ(LastShown(), Ansi("Требуемое значение для 'Название'."));
  EXPECT_EQ(box->Name(), before);

  dialog.SetName("BS Hall");
  ASSERT_TRUE(dialog.Accept()) << LastShown();
  EXPECT_EQ(dialog.FocusedControl(), CTBSBoxDialog::Control::kNone);
  EXPECT_EQ(box->Name(), "BS Hall");
  // Posted: read back from the store, the box keeps the name.
  box->Reload();
  EXPECT_EQ(box->Name(), "BS Hall");
}

TEST_F(BSBoxDialog, ReadOnlyWritesNothing) {
  const std::string before = box->Name();
  CTBSBoxDialog dialog(core.Project(), *box, true);
  EXPECT_EQ(dialog.WindowCaption(), Ansi("Редактировать выбранный BS-блок (Только для чтения)"));
  EXPECT_FALSE(dialog.NameEnabled());
  EXPECT_FALSE(dialog.ShowsCancelButton());
  dialog.SetName("");
  // Read-only mode accepts even an empty name, writes nothing and shows no message.
  EXPECT_TRUE(dialog.Accept());
  EXPECT_EQ(box->Name(), before);
  EXPECT_TRUE(programtest::Ui().Shown().empty());
  // The options are shown read-only.
  std::vector<bool> readOnly;
  dialog.EditPlacementOptions([&](LTOptionChoice& choice) {
    readOnly.push_back(choice.readOnly);
    return true;
  });
  // Exactly one option choice is offered, and it is marked read-only.
  EXPECT_EQ(readOnly, std::vector<bool>{true});
}

TEST_F(BSBoxDialog, TheOptionsButtonWritesTheNameFirstAndEditsTheBoxsOptions) {
  CTBSBoxDialog dialog(core.Project(), *box, false);
  // A refused name opens nothing.
  dialog.SetName("");
  int opened = 0;
  // The options button applies the name first; an empty name fails that step, so the callback
  // never runs.
  EXPECT_FALSE(dialog.EditPlacementOptions([&](LTOptionChoice&) { return ++opened > 0; }));
  EXPECT_EQ(opened, 0);
  EXPECT_EQ(dialog.FocusedControl(), CTBSBoxDialog::Control::kName);
  programtest::Ui().ClearShown();

  dialog.SetName("BS Office");
  std::vector<LTOptionChoice> seen;
  dialog.EditPlacementOptions([&](LTOptionChoice& choice) {
    seen.push_back(choice);
    // The callback returns false, as a cancelled choice would, yet the name has already been
    // written by then.
    return false;
  });
  ASSERT_EQ(seen.size(), 1u) << LastShown();
  EXPECT_FALSE(seen[0].readOnly);
  EXPECT_TRUE(seen[0].unique);
  EXPECT_EQ(box->Name(), "BS Office");
}

}  // namespace
