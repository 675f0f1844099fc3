// The dialogs of ventilation units and of devices connected through an interface adapter, on
// the shipped catalogue: their lists, adding one unit after another with the defaults they
// remember, editing several at once, and the options of ventilation units.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/QRNSolvoMain.h"
#include "catalogue/DeviceOptions.h"
#include "catalogue/Devices.h"
#include "catalogue/PipingTables.h"
#include "design/ProgramEnvironment.h"
#include "design/model/QsIndVariantPlacements.h"
#include "forms/AdapterDialog.h"
#include "forms/VentilationDialog.h"
#include "i18n/MessageButtons.h"
#include "i18n/NaturalOrder.h"
#include "i18n/ProgramLanguage.h"
#include "platform/SettingsStore.h"
#include "preferences/Preferences.h"
#include "support/TestSupport.h"

namespace {

using testsupport::Ansi;

// Fixture with settings and preferences of its own, so no remembered default carries over from
// another test. Members are built in declaration order, so the temporary directory exists before
// the settings store names its files, and the core starts only after the scoped settings and
// preferences are in place. They are torn down in reverse order.
class VentilationDialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    // Each test needs a running core. Clearing the recorded messages afterwards means LastShown
    // reports only what the test's own steps showed.
    ASSERT_EQ(core.StartUp({}), TStartUpResult::kRunning);
    programtest::Ui().ClearShown();
  }

  // Text of the latest recorded message, or an empty string when none was shown. It is streamed
  // after Accept so a refused dialog's reason appears in the failure.
  std::string LastShown() {
    const auto& shown = programtest::Ui().Shown();
    return shown.empty() ? std::string() : shown.back().text;
  }

  // The index of the list entry with the text; -1 when there is none.
  template <class TItem>
  static int IndexOf(const std::vector<TItem>& items, const std::string& text) {
    // Linear scan in which the first matching text wins. The result is an int so that -1 can mark
    // absence.
    for (std::size_t i = 0; i < items.size(); ++i) {
      if (items[i].text == text) return static_cast<int>(i);
    }
    return -1;
  }

  // Adds a ventilation unit and gives it the named model. A dialog is built only to read its model
  // list and is never accepted, so SetModel alone writes the unit. The model name must be in the
  // list.
  Cls_QsAEXPlacement* Ventilation(const std::string& model) {
    Cls_QsAEXPlacement* unit = core.Project().AddAEXPlacement();
    CTVentilationDialog probe(core.Project(), *unit, false);
    unit->SetModel(probe.Models()[static_cast<std::size_t>(IndexOf(probe.Models(), model))].model);
    return unit;
  }

  // Counts every indoor placement, ventilation units included, so units added or removed by the
  // dialogs show up here.
  std::size_t Count() { return core.Project().GetIndoorPlacements().size(); }

  // Settings of the test's own: the dialogs store what they wrote as the defaults of new units.
  testsupport::TempDir dir;
  // Both settings files live in the temporary directory, so what the dialogs remember is written
  // there.
  CTSettingsStore settings{dir.File("user.txt"), dir.File("machine.txt")};
  CTScopedProcessSettings scopedSettings{settings};
  CTPreferences preferences;
  CTScopedPreferences scoped{preferences};
  CTQRNSolvoMainImpl core;
};

TEST_F(VentilationDialogs, AddingVentilationUnitsRemembersTheModel) {
  const std::size_t before = Count();
  {
    // Built with only the project, the dialog adds new units instead of editing one.
    CTVentilationDialog dialog(core.Project());
    EXPECT_EQ(dialog.WindowCaption(), Ansi("Редактировать выбор устройства AEX"));
    EXPECT_EQ(dialog.OkCaption(), Ansi("&Добавить"));
    EXPECT_EQ(dialog.OkHint(), Ansi("Добавить устройство AEX"));
    EXPECT_EQ(dialog.CancelCaption(), Ansi("&Закрыть"));
    {
      // The same dialog answers in English while the scoped language is active, so its captions
      // are looked up on each call rather than fixed when it is built.
      const CTScopedProgramLanguage english(kLanguageEnglish);
      EXPECT_EQ(dialog.WindowCaption(), "Edit AEX Device Selection");
      EXPECT_EQ(dialog.OkCaption(), "&Add");
      EXPECT_EQ(dialog.OkHint(), "Add an AEX device");
      EXPECT_EQ(dialog.CancelCaption(), "&Close");
    }
    // Every ventilation unit, by name in natural order (QVE-800 before QVE-1000); the first is
    // preselected for a new unit while nothing is remembered.
    ASSERT_GT(dialog.Models().size(), 3u);
    // Neighbours are in order when the later one is not naturally less than the earlier one, so
    // equal names also pass.
    for (std::size_t i = 1; i < dialog.Models().size(); ++i) {
      EXPECT_FALSE(NaturalLess(dialog.Models()[i].text, dialog.Models()[i - 1].text))
          << dialog.Models()[i - 1].text << " before " << dialog.Models()[i].text;
    }
    EXPECT_EQ(dialog.SelectedModel(), 0);
    ASSERT_NE(dialog.Current(), nullptr);
    // Before the first Accept, the pending new unit is manually selected and has no model yet.
    EXPECT_TRUE(dialog.Current()->GetManualSelect());
    EXPECT_EQ(dialog.Current()->GetModel(), nullptr);

    const int chosen = IndexOf(dialog.Models(), "QVE-800");
    ASSERT_GE(chosen, 0);
    dialog.ChooseModel(chosen);
    // In adding mode, Accept adds the unit and leaves the dialog open for the next one.
    ASSERT_TRUE(dialog.Accept()) << LastShown();
    // The next unit keeps the choice.
    EXPECT_EQ(dialog.SelectedModel(), chosen);
    dialog.SetName("AEX second");
    ASSERT_TRUE(dialog.Accept()) << LastShown();
    ASSERT_EQ(dialog.Added().size(), 2u);
    for (Cls_QsAEXPlacement* unit : dialog.Added()) {
      ASSERT_NE(unit->GetModel(), nullptr);
      EXPECT_EQ(unit->GetModel()->Name(), "QVE-800");
    }
    EXPECT_EQ(dialog.Added()[1]->Name(), "AEX second");
    // Two accepted units plus the pending unit the dialog already holds for the next add give
    // before + 3. Close discards that pending unit, leaving before + 2.
    EXPECT_EQ(Count(), before + 3);
    dialog.Close();
    EXPECT_EQ(Count(), before + 2);
  }
  // A new dialog preselects the model saved last.
  CTVentilationDialog next(core.Project());
  // The model of the last accepted unit was stored in the settings, so a new dialog instance picks
  // it up.
  EXPECT_EQ(next.SelectedModel(), IndexOf(next.Models(), "QVE-800"));
  next.Close();
  EXPECT_EQ(Count(), before + 2);
}

TEST_F(VentilationDialogs, EditingSeveralVentilationUnitsKeepsWhatDiffers) {
  std::vector<Cls_QsAEXPlacement*> units{Ventilation("QVE-250"), Ventilation("QVE-500")};
  const std::vector<std::string> names{units[0]->Name(), units[1]->Name()};
  {
    // Given several units, the dialog hides the name and shows an explanation instead.
    CTVentilationDialog dialog(core.Project(), units);
    EXPECT_FALSE(dialog.NameVisible());
    EXPECT_TRUE(dialog.ExplanationVisible());
    // The two models differ, so the selection is a placeholder entry with no model, and the hint
    // quotes the first unit's value.
    EXPECT_TRUE(dialog.IsModelMarked());
    ASSERT_GE(dialog.SelectedModel(), 0);
    const auto& selected = dialog.Models()[static_cast<std::size_t>(dialog.SelectedModel())];
    EXPECT_EQ(selected.model, nullptr);
    EXPECT_EQ(selected.text, Ansi("--- различные значения ---"));
    EXPECT_EQ(dialog.ModelHint(), Ansi("Модель устройства AEX (первое значение 'QVE-250')"));
    // Confirmed untouched: each unit keeps its own model and name.
    ASSERT_TRUE(dialog.Accept()) << LastShown();
    EXPECT_EQ(units[0]->GetModel()->Name(), "QVE-250");
    EXPECT_EQ(units[1]->GetModel()->Name(), "QVE-500");
  }
  CTVentilationDialog dialog(core.Project(), units);
  // Choosing a real model clears the mark and applies it to every unit. Names are not written,
  // since the name field is hidden.
  dialog.ChooseModel(IndexOf(dialog.Models(), "QVE-1000"));
  EXPECT_FALSE(dialog.IsModelMarked());
  EXPECT_EQ(dialog.ModelHint(), Ansi("Модель устройства AEX"));
  ASSERT_TRUE(dialog.Accept()) << LastShown();
  for (std::size_t i = 0; i < units.size(); ++i) {
    EXPECT_EQ(units[i]->GetModel()->Name(), "QVE-1000");
    EXPECT_EQ(units[i]->Name(), names[i]);
  }
}

TEST_F(VentilationDialogs, TheOptionsButtonWritesFirstAndOffersTheModelsOptions) {
  Cls_QsAEXPlacement* unit = Ventilation("QVE-250");
  std::vector<LTOptionChoice> seen;
  // Records a copy of each choice it is offered and confirms without changing anything.
  const TOptionDialog recorder = [&](LTOptionChoice& choice) {
    seen.push_back(choice);
    return true;
  };
  // Sorted names make the comparisons independent of the order in which options are listed.
  const auto names = [](const std::vector<Cls_DeviceOption*>& options) {
    std::vector<std::string> result;
    for (Cls_DeviceOption* option : options) result.push_back(option->Name());
    std::sort(result.begin(), result.end());
    return result;
  };
  {
    // The name and model are written before the options are edited.
    CTVentilationDialog dialog(core.Project(), *unit, false);
    dialog.SetName("AEX hall");
    dialog.ChooseModel(IndexOf(dialog.Models(), "QVE-650"));
    // The dialog writes the name and QVE-650 to the unit before offering options, so the lists
    // below are those of the newly chosen model.
    EXPECT_TRUE(dialog.EditPlacementOptions(recorder));
    EXPECT_EQ(unit->Name(), "AEX hall");
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(names(seen[0].allowed),
              (std::vector<std::string>{"QVE-CO2", "QVE-DX10", "QVE-F2", "QVE-RC1"}));
    // The preferred remote controller comes chosen.
    EXPECT_EQ(names(seen[0].chosen), std::vector<std::string>{"QVE-RC1"});
  }
  // Several units: the options they all offer, for all of them at once.
  Cls_QsAEXPlacement* other = Ventilation("QVE-1500");
  // With two units, the offered options shrink to those both models allow: two here, against four
  // for one unit.
  CTVentilationDialog several(core.Project(), std::vector<Cls_QsAEXPlacement*>{unit, other});
  // Scripts a Yes for the question the dialog asks before editing the options of several units.
  programtest::Ui().ScriptButton(kBtnYes);
  EXPECT_TRUE(several.EditPlacementOptions(recorder)) << LastShown();
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(names(seen[1].allowed), (std::vector<std::string>{"QVE-CO2", "QVE-RC1"}));
}

TEST_F(VentilationDialogs, AddingAdapterDevicesNeedsAnAdapter) {
  const std::size_t before = Count();
  {
    CTAdapterDialog dialog(core.Project());
    EXPECT_EQ(dialog.WindowCaption(), Ansi("Редактировать выбор другого устройства"));
    EXPECT_EQ(dialog.OkHint(), Ansi("Добавить устройство"));
    const int adapter = IndexOf(dialog.Adapters(), "QIA-415");
    ASSERT_GE(adapter, 0);
    for (const auto& item : dialog.Adapters()) {
      // Every entry in the adapter list is an indoor option of the interface-adapter type.
      EXPECT_EQ(item.adapter->TableId(), Cls_IndOption::kTableId);
      EXPECT_EQ(item.adapter->Type(), Cls_QsIndPlacement::kOptionInterfaceAdapter);
    }
    // Nothing remembered yet: no adapter, and the dialog requires one.
    EXPECT_EQ(dialog.SelectedAdapter(), -1);
    EXPECT_FALSE(dialog.Accept());
    EXPECT_EQ(dialog.FocusedControl(), CTAdapterDialog::Control::kAdapter);
    EXPECT_EQ(LastShown(), Ansi("Требуемое значение для 'Плата опций HXB 415'."));
    dialog.ChooseAdapter(adapter);
    ASSERT_TRUE(dialog.Accept()) << LastShown();
    // The next device starts with the adapter just chosen.
    EXPECT_EQ(dialog.SelectedAdapter(), adapter);
    ASSERT_NE(dialog.Current(), nullptr);
    EXPECT_NE(dialog.Current()->GetAdapter(), nullptr);
    ASSERT_EQ(dialog.Added().size(), 1u);
    Cls_QsHXB415Placement* added = dialog.Added()[0];
    // charset is only an output parameter of GetDisplayText.
    int charset = 0;
    std::string text;
    added->GetDisplayText(charset, text);
    // The display text is the device name followed by its adapter's name in brackets.
    EXPECT_EQ(text, added->Name() + " [QIA-415]");
    dialog.Close();
  }
  // One device was accepted. Close removed the pending one, so the net change is one.
  EXPECT_EQ(Count(), before + 1);
}

TEST_F(VentilationDialogs, EditingSeveralAdapterDevicesKeepsWhatDiffers) {
  // This read-only dialog on an extra placement serves only to look up the adapter entry by its
  // text.
  CTAdapterDialog probe(core.Project(), *core.Project().AddAdapterPlacement(), true);
  Cls_DeviceOption* adapter =
      probe.Adapters()[static_cast<std::size_t>(IndexOf(probe.Adapters(), "QIA-415"))].adapter;
  std::vector<Cls_QsHXB415Placement*> devices{core.Project().AddAdapterPlacement(),
                                              core.Project().AddAdapterPlacement()};
  // Only the first device gets an adapter, so the two devices differ.
  devices[0]->SetAdapter(adapter);
  {
    CTAdapterDialog dialog(core.Project(), devices);
    EXPECT_TRUE(dialog.IsAdapterMarked());
    EXPECT_EQ(dialog.AdapterHint(), Ansi(" (первое значение 'QIA-415')"));
    // No extra entry for the differing values.
    EXPECT_EQ(dialog.Adapters().size(), probe.Adapters().size());
    ASSERT_TRUE(dialog.Accept()) << LastShown();
    // Accepting untouched leaves the second device without an adapter.
    EXPECT_EQ(devices[1]->GetAdapter(), nullptr);
  }
  CTAdapterDialog dialog(core.Project(), devices);
  // Re-choosing the entry already selected, the first device's adapter, counts as a choice and is
  // written to both devices.
  dialog.ChooseAdapter(dialog.SelectedAdapter());
  ASSERT_TRUE(dialog.Accept()) << LastShown();
  EXPECT_EQ(devices[1]->GetAdapter(), adapter);

  // Read-only: OK writes nothing.
  devices[1]->SetAdapter(nullptr);
  // In read-only mode, Accept succeeds, but neither the chosen adapter nor the emptied name
  // reaches the device.
  CTAdapterDialog readOnly(core.Project(), *devices[1], true);
  readOnly.ChooseAdapter(0);
  readOnly.SetName("");
  EXPECT_TRUE(readOnly.Accept());
  EXPECT_EQ(devices[1]->GetAdapter(), nullptr);
  EXPECT_FALSE(devices[1]->Name().empty());
}

}  // namespace
