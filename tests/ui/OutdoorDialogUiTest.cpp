// The outdoor dialog's window on the offscreen platform: its controls with their captions and
// hints, the states that follow the family and the manual-piping switch, the level pictures, the
// always-expanded tree, dragging units between the list and the tree with the refusals, and the
// OK refusals that focus the control concerned.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/QRNSolvoMain.h"
#include "catalogue/PipingTables.h"
#include "design/model/QsBSBPlacement.h"
#include "design/model/QsIndPlacement.h"
#include "design/model/QsIndVariantPlacements.h"
#include "design/model/QsOutPlacement.h"
#include "design/piping/PlacementNodes.h"
#include "design/piping/SystemPiping.h"
#include "forms/OutdoorDialog.h"
#include "i18n/HeadlessMessageUi.h"
#include "i18n/MessageButtons.h"
#include "platform/SettingsStore.h"
#include "preferences/Preferences.h"
#include "support/TestSupport.h"
#include "ui/DimValueWidget.h"
#include "ui/OutdoorDialogWindow.h"
#include "ui/QtText.h"

namespace {

using C = CTOutdoorDialog::Control;
using F = CTOutdoorDialog::DimField;
using L = CTOutdoorDialog::Level;
using S = CTOutdoorDialog::DragSource;

// Looks up a descendant of the dialog by object name and type, so a wrong name or a widget of
// another type both give null, which the tests check before use.
template <class T>
T* DialogChild(QWidget& dialog, const char* name) {
  return dialog.findChild<T*>(QString::fromLatin1(name));
}

// Each test gets fresh settings files in a temporary directory, a headless message UI whose
// answers are scripted, and its own preferences and core. Members are built in declaration order
// and destroyed in reverse, so the scoped settings, messages and preferences exist for the core's
// whole lifetime.
class OutdoorDialogUi : public ::testing::Test {
 protected:
  void SetUp() override {
    // An assertion in SetUp stops the test, so no test body runs against a core that did not reach
    // the running state.
    ASSERT_EQ(core.StartUp({}), TStartUpResult::kRunning);
    core.Project().ChangeRefrigerant(core.Refrigerants()[0].get(), core.OutdoorUnits());
    // The system is series QOR, family 0; the tests below treat family code 0 as the one that
    // shows Btn_AddBS. Post commits the values before any dialog opens.
    system = core.Project().AddOutdoorPlacement();
    system->SetSeries("QOR");
    system->SetFamily(0);
    system->Post();
  }
  void TearDown() override { core.SetModified(false); }

  // Adds an indoor unit needing 5 for cooling and 5 for heating. With a parent it is connected
  // under that node in the system's piping. With null it stays unconnected and so shows in the
  // dialog's available list; two such units plus one ventilation placement give the list of 3 in
  // the drag test.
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

  // Shows and activates the window and processes events first, because isVisible and focusWidget
  // only answer for a shown, active window. The caller owns the dialog, and the dialog owns its
  // logic object.
  std::unique_ptr<TDlgQsOutPlacement> Open() {
    auto dialog = std::make_unique<TDlgQsOutPlacement>(
        std::make_unique<CTOutdoorDialog>(core.Project(), core.OutdoorUnits(), *system, false));
    dialog->show();
    QApplication::setActiveWindow(dialog.get());
    QApplication::processEvents();
    return dialog;
  }

  testsupport::TempDir dir;
  CTSettingsStore settings{dir.File("user.txt"), dir.File("machine.txt")};
  CTScopedProcessSettings scopedSettings{settings};
  CTHeadlessMessageUi messages;
  CTScopedMessageUi scopedMessages{messages};
  CTPreferences preferences;
  CTScopedPreferences scopedPreferences{preferences};
  CTQRNSolvoMainImpl core;
  Cls_QsOutPlacement* system = nullptr;
};

TEST_F(OutdoorDialogUi, ControlsShowTheirHintsAndTheTreeStaysExpanded) {
  Cls_QsDevicePlacement* box = AddBSBoxPlacement(core.Project(), *system, *system, nullptr);
  Unit(box);
  std::unique_ptr<TDlgQsOutPlacement> dialog = Open();
  const struct {
    const char* name;
    C control;
  } hinted[] = {{"Txt_Name", C::Txt_Name},
                {"Cmb_Series", C::Cmb_Series},
                {"Cmb_Family", C::Cmb_Family},
                {"Cmb_CombPerc", C::Cmb_CombPerc},
                {"Chb_AllowHighCombPerc", C::Chb_AllowHighCombPerc},
                {"Txt_MaxCombination", C::Txt_MaxCombination},
                {"Txt_CoolOutdoorTemp", C::Txt_CoolOutdoorTemp},
                {"Txt_HeatOutdoorTemp", C::Txt_HeatOutdoorTemp},
                {"Txt_PipingLength", C::Txt_PipingLength},
                {"Txt_DistBranchToIndoors", C::Txt_DistBranchToIndoors},
                {"Chb_Locked", C::Chb_Locked},
                {"Lbx_AvailIU", C::Lbx_AvailIU}};
  // Tooltips are Qt strings and hints are program strings, so each tooltip is converted before
  // comparison; the name is streamed so a failure tells which control broke.
  for (const auto& [name, control] : hinted) {
    auto* widget = DialogChild<QWidget>(*dialog, name);
    ASSERT_NE(widget, nullptr) << name;
    EXPECT_EQ(ToProgramText(widget->toolTip()), CTOutdoorDialog::ControlText(control).hint) << name;
  }
  // These controls are only required to exist; their texts are not checked here.
  for (const char* name :
       {"Rbn_LayoutOutdoorHigher", "Rbn_LayoutSameLevel", "Rbn_LayoutOutdoorLower", "Tvw_System",
        "Cmb_NbConnections", "Btn_AddHeader", "Btn_AddBS", "Btn_Del", "Btn_SelOptions", "Txt_Error",
        "Lbl_Model", "Lbl_CapIndexActual", "Lbl_CapIndexMax", "Lbl_CombPercActual", "Lbl_PS",
        "Lbl_AvaCool", "Lbl_AvaHeat", "Btn_OK", "Btn_Cancel"}) {
    EXPECT_NE(DialogChild<QWidget>(*dialog, name), nullptr) << name;
  }
  // The explanation holds both texts in at most five lines.
  auto* memo = DialogChild<QPlainTextEdit>(*dialog, "Mem_Explanation");
  ASSERT_NE(memo, nullptr);
  // Six line spacings leave room for five lines plus the frame and margins.
  EXPECT_LE(memo->height(), 6 * QFontMetrics(memo->font()).lineSpacing());
  for (const std::string& line : CTOutdoorDialog::ExplanationLines()) {
    EXPECT_TRUE(memo->toPlainText().contains(FromProgramText(line)));
  }
  // System, box and unit, every node open; collapsing is refused.
  QTreeWidget& tree = dialog->Tree();
  // The only top-level item is the system; the box under it holds the one unit added above.
  ASSERT_EQ(tree.topLevelItemCount(), 1);
  QTreeWidgetItem* boxItem = dialog->ItemOf(box);
  ASSERT_NE(boxItem, nullptr);
  EXPECT_EQ(boxItem->childCount(), 1);
  // Both collapse calls go through the tree itself, so the expanded checks show the dialog undoing
  // or refusing them.
  tree.collapseItem(boxItem);
  tree.collapseItem(tree.topLevelItem(0));
  EXPECT_TRUE(boxItem->isExpanded());
  EXPECT_TRUE(tree.topLevelItem(0)->isExpanded());
}

TEST_F(OutdoorDialogUi, StatesFollowTheFamilyTheLevelPicturesAndManualPiping) {
  Unit(system);
  std::unique_ptr<TDlgQsOutPlacement> dialog = Open();
  CTOutdoorDialog& logic = dialog->Logic();
  auto* family = DialogChild<QComboBox>(*dialog, "Cmb_Family");
  auto* series = DialogChild<QComboBox>(*dialog, "Cmb_Series");
  // Every family of every series: BS boxes only for heat recovery, no heating for cooling only.
  std::vector<int> familiesSeen;
  // setCurrentIndex does not emit activated, which Qt sends only on user choice, so the signal is
  // emitted by hand to make the dialog react as it would to a click.
  for (int s = 0; s < series->count(); ++s) {
    series->setCurrentIndex(s);
    emit series->activated(s);
    for (int f = 0; f < family->count(); ++f) {
      family->setCurrentIndex(f);
      emit family->activated(f);
      // Family code 0 shows the BS button; code 2 hides the heating temperature and the heating
      // availability label, and every other code shows them.
      const int code = logic.FamilyCode();
      familiesSeen.push_back(code);
      SCOPED_TRACE(series->currentText().toStdString() + " family " + std::to_string(code));
      EXPECT_EQ(DialogChild<QWidget>(*dialog, "Btn_AddBS")->isVisible(), code == 0);
      EXPECT_EQ(dialog->ValueControl(F::kHeatOutdoorTemp).isVisible(), code != 2);
      EXPECT_EQ(DialogChild<QWidget>(*dialog, "Lbl_AvaHeat")->isVisible(), code != 2);
    }
  }
  // Proves the loops really reached codes 0, 1 and 2; otherwise the checks above might only have
  // tested one case.
  for (int code : {0, 1, 2}) {
    EXPECT_NE(std::find(familiesSeen.begin(), familiesSeen.end(), code), familiesSeen.end())
        << code;
  }

  // Each level picture ticks its button.
  const struct {
    const char* picture;
    const char* button;
    L level;
  } levels[] = {{"Img_LayoutOutdoorLower", "Rbn_LayoutOutdoorLower", L::kOutdoorLower},
                {"Img_LayoutOutdoorHigher", "Rbn_LayoutOutdoorHigher", L::kOutdoorHigher},
                {"Img_LayoutSameLevel", "Rbn_LayoutSameLevel", L::kSameLevel}};
  // The pictures are clicked in a different order from the buttons' layout, so each check depends
  // on the click just made and not on a default.
  for (const auto& level : levels) {
    DialogChild<QToolButton>(*dialog, level.picture)->click();
    EXPECT_TRUE(DialogChild<QRadioButton>(*dialog, level.button)->isChecked()) << level.picture;
    EXPECT_EQ(logic.GetLevel(), level.level) << level.picture;
  }

  // Manual piping: No keeps everything; Yes hides the lengths and locks the tree.
  auto* locked = DialogChild<QCheckBox>(*dialog, "Chb_Locked");
  // The message UI answers the confirmation. No is tried first, so the box stays clear and
  // everything stays usable; Yes then ticks it. Each click asks exactly once, which the count of 2
  // below confirms.
  for (const unsigned answer : {kBtnNo, kBtnYes}) {
    messages.ScriptButton(answer);
    locked->click();
    const bool yes = answer == kBtnYes;
    EXPECT_EQ(locked->isChecked(), yes);
    EXPECT_EQ(dialog->ValueControl(F::kPipingLength).isVisible(), !yes);
    EXPECT_EQ(dialog->ValueControl(F::kDistBranchToIndoors).isVisible(), !yes);
    EXPECT_EQ(DialogChild<QWidget>(*dialog, "Img_PipingLengths")->isVisible(), !yes);
    EXPECT_EQ(dialog->Tree().isEnabled(), !yes);
    EXPECT_EQ(dialog->Available().isEnabled(), !yes);
  }
  EXPECT_EQ(messages.Shown().size(), 2u);
}

// Neither unit is connected and the ventilation placement has no parent, so all three start in the
// available list.
TEST_F(OutdoorDialogUi, UnitsAreDraggedBetweenTheListAndTheTree) {
  Cls_QsDevicePlacement* firstBox = AddBSBoxPlacement(core.Project(), *system, *system, nullptr);
  Cls_QsDevicePlacement* secondBox = AddBSBoxPlacement(core.Project(), *system, *system, nullptr);
  Cls_QsIndPlacement* first = Unit(nullptr);
  Cls_QsIndPlacement* second = Unit(nullptr);
  Cls_QsAEXPlacement* ventilation = core.Project().AddAEXPlacement();
  std::unique_ptr<TDlgQsOutPlacement> dialog = Open();
  QListWidget& list = dialog->Available();
  ASSERT_EQ(list.count(), 3);

  // Both units from the list onto the first box, in list order.
  list.item(0)->setSelected(true);
  list.item(1)->setSelected(true);
  EXPECT_TRUE(dialog->DropOnTree(S::kAvailableList, firstBox));
  EXPECT_EQ(firstBox->Children(), (std::vector<Cls_QsDevicePlacement*>{first, second}));
  ASSERT_EQ(list.count(), 1);
  EXPECT_EQ(dialog->ItemOf(firstBox)->childCount(), 2);

  // A device without refrigerant piping only onto the system itself.
  list.item(0)->setSelected(true);
  EXPECT_FALSE(dialog->DropOnTree(S::kAvailableList, secondBox));
  ASSERT_EQ(messages.Shown().size(), 1u);
  EXPECT_EQ(list.count(), 1);
  EXPECT_TRUE(dialog->DropOnTree(S::kAvailableList, system));
  EXPECT_EQ(ventilation->GetParent(), system);
  EXPECT_EQ(list.count(), 0);

  // Within the tree: the first unit to the second box; then back onto the list, last.
  dialog->SelectNode(first);
  EXPECT_TRUE(dialog->DropOnTree(S::kTree, secondBox));
  EXPECT_EQ(first->GetParent(), secondBox);
  EXPECT_EQ(dialog->ItemOf(secondBox)->childCount(), 1);
  dialog->SelectNode(first);
  // Dropping onto the list detaches the unit: it has no parent, it has no tree item, and it is the
  // list's only entry again.
  EXPECT_TRUE(dialog->DropOnAvailableList());
  EXPECT_EQ(first->GetParent(), nullptr);
  ASSERT_EQ(list.count(), 1);
  EXPECT_EQ(dialog->ItemOf(first), nullptr);
  // Nothing dragged from the tree when a box is selected.
  dialog->SelectNode(firstBox);
  EXPECT_TRUE(dialog->DraggedUnits(S::kTree).empty());
  EXPECT_EQ(messages.Shown().size(), 1u);
}

// While the dialog is used its width stays, the tree's root follows the name as it is typed, the
// error text follows the selected node (a mended error goes) and, with the lengths entered by
// hand, the locked system's reason shows by itself.
TEST_F(OutdoorDialogUi, SizeRootAndErrorTextFollowTheWork) {
  // The box stays empty and the unit is unconnected, so item 0 of the list is the unit.
  Cls_QsDevicePlacement* box = AddBSBoxPlacement(core.Project(), *system, *system, nullptr);
  Cls_QsIndPlacement* unit = Unit(nullptr);
  std::unique_ptr<TDlgQsOutPlacement> dialog = Open();
  // The width is taken once and rechecked after each step, so any growth of the window caused by
  // changing text fails the test.
  const int width = dialog->width();
  auto* error = DialogChild<QLabel>(*dialog, "Txt_Error");
  ASSERT_NE(error, nullptr);
  // A heating unit dropped straight onto the heat-recovery system only cools there.
  dialog->Available().item(0)->setSelected(true);
  EXPECT_TRUE(dialog->DropOnTree(S::kAvailableList, system));
  EXPECT_EQ(dialog->width(), width);
  dialog->SelectNode(unit);
  // The failure output carries the system's error text and the family code, for diagnosing a
  // system opened in an unexpected family.
  ASSERT_TRUE(unit->HasError() || unit->HasWarning())
      << system->GetErrorText() << " family " << dialog->Logic().FamilyCode();
  EXPECT_TRUE(error->isVisible());
  EXPECT_EQ(ToProgramText(error->text()), unit->GetErrorText());
  // Onto the BS box the unit heats: its error goes, and so does the text.
  EXPECT_TRUE(dialog->DropOnTree(S::kTree, box));
  // Processing events lets any queued refresh of the error label run before its visibility is
  // checked.
  QApplication::processEvents();
  EXPECT_FALSE(unit->HasError() || unit->HasWarning()) << unit->GetErrorText();
  EXPECT_FALSE(error->isVisible()) << error->text().toStdString();
  EXPECT_EQ(dialog->width(), width);

  auto* name = DialogChild<QLineEdit>(*dialog, "Txt_Name");
  // Selecting all first makes the typed text replace the old name rather than extend it.
  name->selectAll();
  QTest::keyClicks(name, QStringLiteral("North"));
  ASSERT_GT(dialog->Tree().topLevelItemCount(), 0);
  EXPECT_TRUE(dialog->Tree().topLevelItem(0)->text(0).startsWith(QStringLiteral("North")))
      << dialog->Tree().topLevelItem(0)->text(0).toStdString();
  EXPECT_EQ(dialog->width(), width);

  // Manual piping with no lengths entered: the system's reason, also after entering a control.
  messages.ScriptButton(kBtnYes);
  DialogChild<QCheckBox>(*dialog, "Chb_Locked")->click();
  ASSERT_TRUE(system->HasError());
  EXPECT_TRUE(error->isVisible());
  EXPECT_EQ(ToProgramText(error->text()), system->GetErrorText());
  // Moving focus to another control must not replace or hide the system's reason.
  name->setFocus();
  QApplication::processEvents();
  EXPECT_TRUE(error->isVisible());
  EXPECT_EQ(dialog->width(), width);
  // A second confirmed click turns manual piping off again and the label hides.
  messages.ScriptButton(kBtnYes);
  DialogChild<QCheckBox>(*dialog, "Chb_Locked")->click();
  EXPECT_FALSE(error->isVisible());
}

// Each case opens a fresh dialog on the same system with one connected unit, enters one bad value,
// and expects OK to refuse with a single message and focus on that edit.
TEST_F(OutdoorDialogUi, RefusedOkFocusesTheControlConcerned) {
  Unit(system);
  const struct {
    const char* what;
    const char* control;  // the focused edit's object name
    std::function<void(TDlgQsOutPlacement&)> enter;
  } refusals[] = {
      {"no name", "Txt_Name",
       [](TDlgQsOutPlacement& d) { DialogChild<QLineEdit>(d, "Txt_Name")->clear(); }},
      {"too warm", "Txt_CoolOutdoorTemp",
       [](TDlgQsOutPlacement& d) {
         // Typing alone does not emit editingFinished, which needs Return or loss of focus, so it
         // is emitted by hand to commit the value 61.
         TDimValue& value = d.ValueControl(F::kCoolOutdoorTemp);
         value.Edit().selectAll();
         QTest::keyClicks(&value.Edit(), "61");
         emit value.Edit().editingFinished();
       }},
      {"first branch beyond the piping", "Txt_DistBranchToIndoors",
       [](TDlgQsOutPlacement& d) {
         // Piping length 50 with the first branch at 60 puts the branch 10 beyond the end of the
         // piping; both fields are committed in turn.
         for (const auto& [field, text] :
              {std::pair{F::kPipingLength, "50"}, std::pair{F::kDistBranchToIndoors, "60"}}) {
           TDimValue& value = d.ValueControl(field);
           value.Edit().selectAll();
           QTest::keyClicks(&value.Edit(), text);
           emit value.Edit().editingFinished();
         }
       }},
  };
  for (const auto& refusal : refusals) {
    SCOPED_TRACE(refusal.what);
    std::unique_ptr<TDlgQsOutPlacement> dialog = Open();
    refusal.enter(*dialog);
    // Earlier messages are cleared so that the count below covers only what Ok shows.
    messages.ClearShown();
    dialog->Ok();
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(messages.Shown().size(), 1u);
    EXPECT_EQ(QApplication::focusWidget(), DialogChild<QWidget>(*dialog, refusal.control));
    // Rejecting closes the refused dialog before the next case opens its own; the pointer then
    // destroys it at the end of the iteration.
    dialog->reject();
  }
}

}  // namespace
