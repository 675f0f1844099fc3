#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalogue/DeviceOptions.h"
#include "catalogue/IndoorUnits.h"
#include "design/DesignStore.h"
#include "design/model/QsIndPlacement.h"
#include "design/model/QsUsedOption.h"
#include "forms/OptionDialog.h"
#include "support/TestSupport.h"

namespace {

using OptionTexts = std::vector<std::string>;

OptionTexts TextsOf(const std::vector<CTOptionDialog::LTItem>& items) {
  OptionTexts texts;
  for (const auto& item : items) texts.push_back(item.text);
  return texts;
}

int IndexOf(const std::vector<CTOptionDialog::LTItem>& items, const std::string& text) {
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (items[i].text == text) return static_cast<int>(i);
  }
  ADD_FAILURE() << text << " is not listed";
  return -1;
}

std::vector<int> UsedOptionIds(Cls_QsDevicePlacement& placement) {
  std::vector<int> ids;
  for (const auto& used : placement.GetUsedOptions()) ids.push_back(used->RecordId());
  return ids;
}

// One unit of QFC-20, whose panel QPN is standard, the wired remote QRC-W and the filter QFL
// preferred, and the sensor QRS free to choose (its interface adapter is not offered to a
// project without central controller). The fixture's options have no descriptions.
TEST(OptionDialog, OneUnitMovesOptionsBetweenTheListsAndKeepsTheStandardOne) {
  DesignStore d;
  Cls_QsIndPlacement* unit = d.project->AddIndoorPlacement();
  unit->SetModel(d.Catalogue<Cls_IndoorUnit>("QFC-20"));

  bool shown = false;
  EXPECT_TRUE(EditOptions(
      *unit,
      [&](LTOptionChoice& choice) {
        shown = true;
        CTOptionDialog dialog(choice);
        EXPECT_EQ(dialog.WindowCaption(), testsupport::Ansi("Используемые опции"));
        // The standard panel is chosen though the unit does not use it yet; both lists are sorted.
        EXPECT_EQ(TextsOf(dialog.Selected()), (OptionTexts{"QFL ()", "QPN () (STD)", "QRC-W ()"}));
        EXPECT_EQ(TextsOf(dialog.Allowed()), (OptionTexts{"QRS ()"}));
        EXPECT_FALSE(dialog.SelectEnabled());
        EXPECT_FALSE(dialog.RemoveEnabled());

        // The standard option stays, with its message, and the lists do not change.
        dialog.ClickSelected(IndexOf(dialog.Selected(), "QPN () (STD)"));
        EXPECT_TRUE(dialog.RemoveEnabled());
        EXPECT_FALSE(dialog.Remove());
        EXPECT_EQ(d.store.ui.Shown().back().text,
                  testsupport::Ansi("Стандартные опции не могут быть удалены"));
        EXPECT_EQ(TextsOf(dialog.Selected()), (OptionTexts{"QFL ()", "QPN () (STD)", "QRC-W ()"}));

        // A chosen option leaves the allowed list and comes back when it is removed.
        dialog.ClickAllowed(IndexOf(dialog.Allowed(), "QRS ()"));
        dialog.Select();
        EXPECT_EQ(TextsOf(dialog.Selected()),
                  (OptionTexts{"QFL ()", "QPN () (STD)", "QRC-W ()", "QRS ()"}));
        EXPECT_EQ(dialog.Selected()[static_cast<std::size_t>(dialog.SelectedIndex())].text,
                  "QRS ()");
        EXPECT_TRUE(dialog.Allowed().empty());
        dialog.ClickSelected(IndexOf(dialog.Selected(), "QFL ()"));
        EXPECT_TRUE(dialog.Remove());
        EXPECT_EQ(TextsOf(dialog.Allowed()), (OptionTexts{"QFL ()"}));
        return dialog.CloseWith(CTBasicDialog::kResultOK);
      },
      false));
  EXPECT_TRUE(shown);
  // The displayed order is the order of the records created.
  EXPECT_EQ(d.UsedOptionNames(*unit), (std::vector<std::string>{"QRC-W", "QPN", "QRS"}));
}

TEST(OptionDialog, ConfirmingUnchangedKeepsTheRecordsAndAddsOnlyMissingStandardOnes) {
  DesignStore d;
  Cls_QsIndPlacement* unit = d.project->AddIndoorPlacement();
  unit->SetModel(d.Catalogue<Cls_IndoorUnit>("QFC-20"));
  unit->ReconcileOptions(unit->GetModel(), false, true);
  const std::vector<int> before = UsedOptionIds(*unit);
  ASSERT_EQ(before.size(), 2u);

  auto confirm = [](LTOptionChoice& choice) {
    CTOptionDialog dialog(choice);
    return dialog.CloseWith(CTBasicDialog::kResultOK);
  };
  EXPECT_TRUE(EditOptions(*unit, confirm, false));
  std::vector<int> after = UsedOptionIds(*unit);
  ASSERT_EQ(after.size(), 3u);
  EXPECT_EQ(std::vector<int>(after.begin(), after.begin() + 2), before);
  EXPECT_EQ(d.UsedOptionNames(*unit).back(), "QPN");
  // The second time nothing is created or deleted; read-only changes nothing either.
  EXPECT_TRUE(EditOptions(*unit, confirm, false));
  EXPECT_EQ(UsedOptionIds(*unit), after);
  EXPECT_FALSE(EditOptions(
      *unit,
      [](LTOptionChoice& choice) {
        CTOptionDialog dialog(choice);
        EXPECT_FALSE(dialog.SelectEnabled());
        dialog.ClickSelected(0);
        EXPECT_FALSE(dialog.RemoveEnabled());
        return dialog.CloseWith(CTBasicDialog::kResultOK);
      },
      true));
  EXPECT_EQ(UsedOptionIds(*unit), after);

  // A unit without model opens nothing.
  Cls_QsIndPlacement* bare = d.project->AddIndoorPlacement();
  bool opened = false;
  EXPECT_FALSE(EditOptions(
      *bare, [&](LTOptionChoice&) { return opened = true; }, false));
  EXPECT_FALSE(opened);
}

TEST(OptionDialog, SeveralUnitsMayChooseAnOptionTwiceAndDropOneCopyOfAStandardOne) {
  DesignStore d;
  Cls_IndOption* panel = d.Catalogue<Cls_IndOption>("QPN");
  Cls_IndOption* sensor = d.Catalogue<Cls_IndOption>("QRS");
  LTOptionChoice choice;
  choice.allowed = {sensor, panel};
  choice.standard = {panel};
  choice.chosen = {panel, panel};
  choice.captionMessage = 10117;
  CTOptionDialog dialog(choice);
  EXPECT_EQ(dialog.WindowCaption(), testsupport::Ansi("Стандартные опции не могут быть удалены"));
  // Options stay offered when they are chosen already.
  EXPECT_EQ(TextsOf(dialog.Allowed()), (OptionTexts{"QPN () (STD)", "QRS ()"}));
  dialog.ClickAllowed(IndexOf(dialog.Allowed(), "QRS ()"));
  dialog.Select();
  dialog.Select();
  EXPECT_EQ(TextsOf(dialog.Selected()),
            (OptionTexts{"QPN () (STD)", "QPN () (STD)", "QRS ()", "QRS ()"}));
  EXPECT_EQ(dialog.SelectedIndex(), 3);
  dialog.ClickSelected(0);
  EXPECT_TRUE(dialog.Remove());
  dialog.ClickSelected(0);
  EXPECT_FALSE(dialog.Remove());
  ASSERT_TRUE(dialog.CloseWith(CTBasicDialog::kResultOK));
  ASSERT_EQ(choice.chosen.size(), 3u);
  EXPECT_EQ(choice.chosen[0], panel);
  EXPECT_EQ(choice.chosen[2], sensor);
}

}  // namespace
