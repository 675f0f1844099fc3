// Confirming a dialog without changing anything, or cancelling it, leaves the project unmodified;
// a real change marks it. On a saved project of the shipped catalogue: two systems (one with BS
// boxes) of four units and a ventilation unit.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/QRNSolvoMain.h"
#include "catalogue/Devices.h"
#include "design/MixedDesign.h"
#include "design/ProgramEnvironment.h"
#include "design/model/PlacementOptions.h"
#include "design/model/QsBSBPlacement.h"
#include "design/model/QsIndPlacement.h"
#include "design/model/QsIndVariantPlacements.h"
#include "design/model/QsOutPlacement.h"
#include "design/model/QsProject.h"
#include "forms/BSBoxDialog.h"
#include "forms/IndoorDialog.h"
#include "forms/OptionDialog.h"
#include "forms/OutdoorDialog.h"
#include "forms/VentilationDialog.h"
#include "i18n/BasicDialog.h"
#include "platform/SettingsStore.h"
#include "preferences/Preferences.h"
#include "support/TestSupport.h"

namespace {

// The option dialog as the user leaves it: unchanged, or with the first allowed option chosen.
bool OptionDialogOk(LTOptionChoice& choice) {
  CTOptionDialog dialog(choice);
  return dialog.CloseWith(CTBasicDialog::kResultOK);
}
bool OptionDialogCancel(LTOptionChoice& choice) {
  CTOptionDialog dialog(choice);
  dialog.CloseWith(CTBasicDialog::kResultCancel);
  return false;
}
bool OptionDialogChoosesOne(LTOptionChoice& choice) {
  CTOptionDialog dialog(choice);
  EXPECT_FALSE(dialog.Allowed().empty());
  dialog.ClickAllowed(0);
  dialog.Select();
  return dialog.CloseWith(CTBasicDialog::kResultOK);
}

class UnchangedDialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(core.StartUp({}), TStartUpResult::kRunning);
    ASSERT_TRUE(BuildMixedDesign(core.Project(), core.OutdoorUnits(), {2, 4}));
    ventilation = core.Project().AddAEXPlacement();
    {
      CTVentilationDialog probe(core.Project(), *ventilation, false);
      ASSERT_FALSE(probe.Models().empty());
      ventilation->SetModel(probe.Models().front().model);
    }
    for (const auto& placement : core.Project().GetPlacements()) {
      if (auto* system = dynamic_cast<Cls_QsOutPlacement*>(placement.get())) {
        systems.push_back(system);
        // A high-ratio limit the dialog accepts as it is (it raises lower ones to its range).
        CTOutdoorDialog dialog(core.Project(), core.OutdoorUnits(), *system, false);
        ASSERT_TRUE(dialog.Accept());
      }
      if (auto* box = dynamic_cast<Cls_QsBSBPlacement*>(placement.get())) boxes.push_back(box);
    }
    units = core.Project().GetIndoorPlacements();
    core.RecalculateProject();
    ASSERT_TRUE(core.SaveProjectTo(dir.File("mixed.qrn")));
    ASSERT_FALSE(core.IsModified());
    ASSERT_FALSE(systems.empty());
    ASSERT_FALSE(boxes.empty());
    programtest::Ui().ClearShown();
  }

  // The indoor units with a model (the ventilation unit aside).
  std::vector<Cls_QsIndPlacement*> IndoorUnits() {
    std::vector<Cls_QsIndPlacement*> indoor;
    for (Cls_QsIndPlacement* unit : units) {
      if (unit != ventilation && unit->GetModel()) indoor.push_back(unit);
    }
    return indoor;
  }

  testsupport::TempDir dir;
  CTSettingsStore settings{dir.File("user.txt"), dir.File("machine.txt")};
  CTScopedProcessSettings scopedSettings{settings};
  CTPreferences preferences;
  CTScopedPreferences scoped{preferences};
  CTQRNSolvoMainImpl core;
  Cls_QsAEXPlacement* ventilation = nullptr;
  std::vector<Cls_QsOutPlacement*> systems;
  std::vector<Cls_QsBSBPlacement*> boxes;
  std::vector<Cls_QsIndPlacement*> units;
};

TEST_F(UnchangedDialogs, ConfirmingOrCancellingWithoutAChangeLeavesTheProjectUnmodified) {
  const std::vector<Cls_QsIndPlacement*> indoor = IndoorUnits();
  ASSERT_GE(indoor.size(), 2u);
  Cls_QsIndPlacement* unit = indoor[0];
  const struct {
    const char* dialog;
    std::function<bool()> run;  // whether the dialog was confirmed
  } cases[] = {
      {"indoor unit",
       [&] {
         CTIndoorDialog dialog(core.Project(), *unit, false);
         return dialog.Accept();
       }},
      {"several indoor units",
       [&] {
         CTIndoorDialog dialog(core.Project(), indoor);
         return dialog.Accept();
       }},
      // The unit's preferred options are assigned the first time its options are looked at:
      // the program does that again whenever the project is read, so it is no change.
      {"options, cancelled", [&] { return !EditOptions(*unit, OptionDialogCancel, false); }},
      {"options", [&] { return EditOptions(*unit, OptionDialogOk, false); }},
      {"options of the indoor dialog",
       [&] {
         CTIndoorDialog dialog(core.Project(), *indoor[1], false);
         return dialog.EditPlacementOptions(OptionDialogOk) && dialog.Accept();
       }},
      {"outdoor system",
       [&] {
         CTOutdoorDialog dialog(core.Project(), core.OutdoorUnits(), *systems.front(), false);
         return dialog.Accept();
       }},
      {"BS box",
       [&] {
         CTBSBoxDialog dialog(core.Project(), *boxes.front(), false);
         return dialog.Accept();
       }},
      {"ventilation unit",
       [&] {
         CTVentilationDialog dialog(core.Project(), *ventilation, false);
         return dialog.Accept();
       }},
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(c.run()) << c.dialog;
    core.RecalculateProject();  // as the tabs do after a confirmed dialog
    EXPECT_FALSE(core.IsModified()) << c.dialog;
    core.SetModified(false);
  }
}

TEST_F(UnchangedDialogs, ARealChangeMarksTheProjectModified) {
  const std::vector<Cls_QsIndPlacement*> indoor = IndoorUnits();
  ASSERT_FALSE(indoor.empty());
  Cls_QsIndPlacement* unit = indoor[0];
  const struct {
    const char* dialog;
    std::function<bool()> run;
  } cases[] = {
      {"indoor unit renamed",
       [&] {
         CTIndoorDialog dialog(core.Project(), *unit, false);
         dialog.SetName("Renamed");
         return dialog.Accept();
       }},
      {"an option chosen", [&] { return EditOptions(*unit, OptionDialogChoosesOne, false); }},
      {"outdoor system renamed",
       [&] {
         CTOutdoorDialog dialog(core.Project(), core.OutdoorUnits(), *systems.front(), false);
         dialog.SetName("Renamed system");
         return dialog.Accept();
       }},
      {"BS box renamed",
       [&] {
         CTBSBoxDialog dialog(core.Project(), *boxes.front(), false);
         dialog.SetName("Renamed box");
         return dialog.Accept();
       }},
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(c.run()) << c.dialog;
    EXPECT_TRUE(core.IsModified()) << c.dialog;
    core.SetModified(false);
  }
}

}  // namespace
