// Editing from the outdoor tab's project tree on the offscreen platform: the edit command opens
// the dialog of each placement kind (none for a header), the Delete key deletes, a tab that
// cannot be entered says why; the BS box window, the branch-length window of the piping tab and
// the piping explanation, each grabbed for looking at.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "app/QRNSolvoMain.h"
#include "catalogue/PipingTables.h"
#include "design/model/QsBSBPlacement.h"
#include "design/model/QsHeaderPlacement.h"
#include "design/model/QsIndPlacement.h"
#include "design/model/QsIndVariantPlacements.h"
#include "design/model/QsOutPlacement.h"
#include "design/model/QsPipingNodes.h"
#include "design/piping/PlacementNodes.h"
#include "design/piping/SystemPiping.h"
#include "forms/ExplainTopics.h"
#include "forms/PipingTab.h"
#include "i18n/HeadlessMessageUi.h"
#include "i18n/MessageButtons.h"
#include "platform/SettingsStore.h"
#include "preferences/Preferences.h"
#include "support/TestSupport.h"
#include "ui/BSBoxDialogWindow.h"
#include "ui/BranchLengthDialogWindow.h"
#include "ui/DimValueWidget.h"
#include "ui/MainWindow.h"
#include "ui/OutdoorTabPage.h"
#include "ui/PipingTabPage.h"
#include "ui/QtText.h"

namespace {

using uitest::VisibleWindow;

// The visible top-level dialog, if any.
QDialog* VisibleDialog() {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (auto* dialog = dynamic_cast<QDialog*>(w); dialog && dialog->isVisible()) return dialog;
  }
  return nullptr;
}

template <class T>
T* NamedChild(QWidget& window, const QString& name) {
  return window.findChild<T*>(name);
}

class PlacementEditUi : public ::testing::Test {
 protected:
  void SetUp() override {
    core.SetFrontEnd(&window);
    ASSERT_EQ(core.StartUp({}), TStartUpResult::kRunning);
    std::filesystem::create_directories(artifacts);
    window.resize(1100, 720);
    window.show();
  }
  void TearDown() override {
    EXPECT_TRUE(messages.ScriptUsed());
    core.SetModified(false);
    window.close();
    core.SetFrontEnd(nullptr);
  }

  Cls_QsIndPlacement* Unit(Cls_QsOutPlacement& system, Cls_QsDevicePlacement& parent) {
    Cls_QsIndPlacement* unit = core.Project().AddIndoorPlacement();
    unit->SetSeries("QRN");
    unit->SetFamily("CF");
    unit->SetCoolCapReqTotal(5);
    unit->SetCoolCapReqSensible(0);
    unit->SetHeatCapReq(5);
    unit->Post();
    ConnectPlacement(system, unit, &parent, nullptr);
    return unit;
  }

  // A heat-recovery system with a box of two units, a header with one unit, a ventilation unit
  // and a device on an interface adapter.
  void BuildHeatRecoverySystem() {
    uitest::Fixture(core, [this] { MakeHeatRecoverySystem(); });
  }
  void MakeHeatRecoverySystem() {
    core.Project().ChangeRefrigerant(core.Refrigerants()[0].get(), core.OutdoorUnits());
    system = core.Project().AddOutdoorPlacement();
    system->SetSeries("QOR");
    system->SetFamily(0);
    system->Post();
    box = AddBSBoxPlacement(core.Project(), *system, *system, nullptr);
    box->SetSeries("QBS");
    box->Post();
    Unit(*system, *box);
    Unit(*system, *box);
    header = AddHeaderPlacement(core.Project(), *system, *system, nullptr, 4);
    Unit(*system, *header);
    ventilation = core.Project().AddAEXPlacement();
    ConnectPlacement(*system, ventilation, system, nullptr);
    adapted = core.Project().AddAdapterPlacement();
    ConnectPlacement(*system, adapted, system, nullptr);
  }

  void Grab(QWidget& widget, const std::string& name) {
    QApplication::processEvents();
    widget.grab().toImage().save(QString::fromStdString(artifacts + "/" + name + ".png"));
  }

  // Runs the edit command on the placement and returns the object name of the dialog it opened
  // (grabbed and closed), empty when none opened.
  std::string EditFromTree(Cls_QsDevicePlacement& placement, const std::string& grabName,
                           const std::function<void()>& command) {
    TOutdoorTabPage& outdoor = window.OutdoorPage();
    EXPECT_TRUE(outdoor.SelectPlacement(&placement));
    std::string opened;
    QTimer::singleShot(0, [&] {
      QDialog* dialog = VisibleDialog();
      if (!dialog) return;
      opened = dialog->objectName().toStdString();
      if (!grabName.empty()) Grab(*dialog, grabName);
      dialog->reject();
    });
    command();
    QApplication::processEvents();
    return opened;
  }

  const std::string artifacts = QRN_UI_ARTIFACTS;
  testsupport::TempDir dir;
  CTSettingsStore settings{dir.File("user.txt"), dir.File("machine.txt")};
  CTScopedProcessSettings scopedSettings{settings};
  CTHeadlessMessageUi messages;
  CTScopedMessageUi scopedMessages{messages};
  CTPreferences preferences;
  CTScopedPreferences scopedPreferences{preferences};
  CTQRNSolvoMainImpl core;
  TFrmQRNSolvoMain window{core};
  Cls_QsOutPlacement* system = nullptr;
  Cls_QsBSBPlacement* box = nullptr;
  Cls_QsHeaderPlacement* header = nullptr;
  Cls_QsAEXPlacement* ventilation = nullptr;
  Cls_QsHXB415Placement* adapted = nullptr;
};

TEST_F(PlacementEditUi, TheTreesEditCommandOpensTheDialogOfEachKind) {
  BuildHeatRecoverySystem();
  window.Tabs().setCurrentIndex(static_cast<int>(TQsTab::kOutdoor));
  ASSERT_EQ(window.Tabs().currentIndex(), static_cast<int>(TQsTab::kOutdoor));
  TOutdoorTabPage& outdoor = window.OutdoorPage();
  Grab(window, "outdoor-tab-explained");
  auto* editButton = NamedChild<QPushButton>(outdoor, QStringLiteral("Btn_EditOUBS"));
  ASSERT_NE(editButton, nullptr);
  Cls_QsDevicePlacement* boxUnit = box->Children().at(0);

  struct LTCase {
    const char* what;
    Cls_QsDevicePlacement* placement;
    const char* dialog;  // empty: nothing opens
    const char* grab;
  };
  const LTCase cases[] = {
      {"BS box", box, "TDlgQsBSBPlacement", "bs-box-from-tree"},
      {"ventilation unit", ventilation, "TDlgQsAEXPlacement", ""},
      {"adapter unit", adapted, "TDlgQsHXB415Placement", ""},
      {"indoor unit below the box", boxUnit, "TDlgQsIndPlacement", ""},
      {"header", header, "", ""},
  };
  for (const LTCase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(EditFromTree(*c.placement, c.grab, [&] { editButton->click(); }), c.dialog);
    // A double click on the node does the same.
    EXPECT_EQ(EditFromTree(*c.placement, "",
                           [&] {
                             const QModelIndex node = outdoor.Tree().currentIndex();
                             ASSERT_TRUE(node.isValid());
                             emit outdoor.Tree().doubleClicked(node);
                           }),
              c.dialog);
  }
  // Nothing was refused, nothing was said about the header.
  for (const auto& shown : messages.Shown()) ADD_FAILURE() << shown.text;
}

TEST_F(PlacementEditUi, TheDeleteKeyDeletesTheSelectedPlacement) {
  BuildHeatRecoverySystem();
  window.Tabs().setCurrentIndex(static_cast<int>(TQsTab::kOutdoor));
  TOutdoorTabPage& outdoor = window.OutdoorPage();
  // The box has units below it: the question is answered Yes.
  messages.ScriptButton(kBtnYes);
  ASSERT_TRUE(outdoor.SelectPlacement(box));
  const LTRecordRef boxRecord{box->TableId(), box->RecordId()};
  outdoor.Tree().setFocus();
  QTest::keyClick(&outdoor.Tree(), Qt::Key_Delete);
  // The box is gone (its object with it): the tree has no node of its record.
  EXPECT_EQ(core.Project().FindPlacement(boxRecord), nullptr);
  EXPECT_EQ(uitest::RowCount(outdoor.Tree(), uitest::RowIndex(outdoor.Tree(), 0)), 3);
  // Delete with Shift does not delete.
  ASSERT_TRUE(outdoor.SelectPlacement(ventilation));
  QTest::keyClick(&outdoor.Tree(), Qt::Key_Delete, Qt::ShiftModifier);
  EXPECT_TRUE(outdoor.SelectPlacement(ventilation));
}

TEST_F(PlacementEditUi, ARefusedTabSaysWhy) {
  // An empty project: only the indoor tab opens.
  ASSERT_EQ(window.Tabs().currentIndex(), 0);
  for (TQsTab tab : {TQsTab::kOutdoor, TQsTab::kPiping, TQsTab::kReports}) {
    window.Tabs().setCurrentIndex(static_cast<int>(tab));
    EXPECT_EQ(window.Tabs().currentIndex(), 0);
    EXPECT_EQ(ToProgramText(window.statusBar()->currentMessage()), TabRefusalText(tab));
    EXPECT_FALSE(TabRefusalText(tab).empty());
  }
  Grab(window, "indoor-tab-refused-tab");
  // Entering a tab clears the text.
  uitest::Fixture(core, [&] { core.Project().AddIndoorPlacement(); });
  window.Tabs().setCurrentIndex(static_cast<int>(TQsTab::kOutdoor));
  EXPECT_EQ(window.Tabs().currentIndex(), static_cast<int>(TQsTab::kOutdoor));
  EXPECT_TRUE(window.statusBar()->currentMessage().isEmpty());
}

TEST_F(PlacementEditUi, TheBSBoxWindow) {
  BuildHeatRecoverySystem();
  ASSERT_NE(box->GetModel(), nullptr) << box->GetErrorText();
  {
    // The dialog writes on OK: shown as the tree's edit command shows it.
    core.BeginCommand("edit");
    TDlgQsBSBPlacement dialog(std::make_unique<CTBSBoxDialog>(core.Project(), *box, false),
                              &window);
    dialog.show();
    Grab(dialog, "bs-box-dialog");
    EXPECT_EQ(NamedChild<QLabel>(dialog, QStringLiteral("Lbl_Model"))->text().toStdString(),
              box->GetModel()->Name());
    EXPECT_EQ(ToProgramText(NamedChild<QLabel>(dialog, QStringLiteral("Lbl_Series"))->text()),
              "QBS");
    EXPECT_FALSE(NamedChild<QLabel>(dialog, QStringLiteral("Lbl_Max"))->text().isEmpty());
    EXPECT_TRUE(NamedChild<QPushButton>(dialog, QStringLiteral("Btn_SelOptions"))->isEnabled());
    EXPECT_TRUE(NamedChild<QPushButton>(dialog, QStringLiteral("Btn_Cancel"))->isVisible());
    auto* name = NamedChild<QLineEdit>(dialog, QStringLiteral("Txt_Name"));
    // Without a name OK refuses and the dialog stays open with the focus on the name.
    name->clear();
    dialog.Ok();
    EXPECT_TRUE(dialog.isVisible());
    ASSERT_EQ(messages.Shown().size(), 1u);
    EXPECT_EQ(messages.Shown()[0].kind, TShownKind::Error);
    name->setText(QStringLiteral("BS Hall"));
    dialog.Ok();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(box->Name(), "BS Hall");
    core.EndCommand(true);
  }
  TDlgQsBSBPlacement readOnly(std::make_unique<CTBSBoxDialog>(core.Project(), *box, true), &window);
  readOnly.show();
  Grab(readOnly, "bs-box-dialog-read-only");
  EXPECT_FALSE(NamedChild<QLineEdit>(readOnly, QStringLiteral("Txt_Name"))->isEnabled());
  EXPECT_FALSE(NamedChild<QPushButton>(readOnly, QStringLiteral("Btn_Cancel"))->isVisible());
}

TEST_F(PlacementEditUi, ThePipingTabEntersLengthsInItsWindowAndExplainsItself) {
  std::vector<Cls_QsIndPlacement*> units;
  uitest::Fixture(core, [&] {
    core.Project().ChangeRefrigerant(core.Refrigerants()[0].get(), core.OutdoorUnits());
    system = core.Project().AddOutdoorPlacement();
    system->SetSeries("QOH");
    system->SetFamily(1);
    system->Post();
    units = {Unit(*system, *system), Unit(*system, *system)};
  });
  ASSERT_NE(system->GetModel(), nullptr) << system->GetErrorText();
  window.Tabs().setCurrentIndex(static_cast<int>(TQsTab::kPiping));
  ASSERT_EQ(window.Tabs().currentIndex(), static_cast<int>(TQsTab::kPiping));
  // The lengths of the system are entered by hand from now on.
  uitest::Fixture(core, [&] {
    system->SetLocked(true);
    system->Post();
  });
  TPipingTabPage& piping = window.PipingPage();
  piping.Fill(system);
  Cls_QsPipingNode* node = nullptr;
  for (Cls_QsPipingNode* n : GetPipingNodes(*system)) {
    if (n->IsDevice() && n->GetPlacement() == units[0]) node = n;
  }
  ASSERT_NE(node, nullptr);

  // Letters typed turn into zeros as in every value field: refused for the lower bound; then a
  // length in bounds is stored.
  int windows = 0;
  piping.onLengthDialog = [&](TDlgQsPipingNode& dialog) {
    ++windows;
    QTimer::singleShot(0, &dialog, [&] {
      QLineEdit& edit = dialog.Length().Edit();
      edit.selectAll();
      QTest::keyClicks(&edit, QStringLiteral("abc"));
      Grab(dialog, "branch-length-dialog-typed-letters");
      dialog.Ok();
      EXPECT_TRUE(dialog.isVisible());
      edit.selectAll();
      QTest::keyClicks(&edit, QStringLiteral("12.5"));
      Grab(dialog, "branch-length-dialog");
      dialog.Ok();
      if (dialog.isVisible()) dialog.reject();
    });
  };
  piping.Logic().EnterLength(*node);
  EXPECT_EQ(windows, 1);
  EXPECT_DOUBLE_EQ(node->GetBranchLength(), 12.5);
  ASSERT_EQ(messages.Shown().size(), 1u);
  EXPECT_EQ(messages.Shown()[0].kind, TShownKind::Error);
  Grab(window, "piping-tab-manual-lengths");

  // The explanation button opens the piping explanation, ending with the note on "*".
  auto* explain = NamedChild<QPushButton>(piping, QStringLiteral("Btn_PipExplain"));
  ASSERT_NE(explain, nullptr);
  std::string text;
  QTimer::singleShot(0, [&] {
    QWidget* shown = VisibleWindow(QStringLiteral("TFrmExplain"));
    ASSERT_NE(shown, nullptr);
    Grab(*shown, "piping-explanation");
    if (auto* memo = shown->findChild<QWidget*>(QStringLiteral("Mem_Explain"))) {
      text = memo->property("plainText").toString().toStdString();
    }
    shown->close();
  });
  explain->click();
  EXPECT_NE(text.find("переходной муфтой"), std::string::npos) << text;
}

TEST_F(PlacementEditUi, TheIndoorTabExplainsItself) {
  window.Tabs().setCurrentIndex(0);
  auto* memo = NamedChild<QPlainTextEdit>(window, QStringLiteral("Mem_IUExplain"));
  ASSERT_NE(memo, nullptr);
  EXPECT_TRUE(memo->isVisible());
  EXPECT_FALSE(memo->toPlainText().isEmpty());
  Grab(window, "indoor-tab-explained");
}

}  // namespace
