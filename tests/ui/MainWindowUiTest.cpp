// The main window over the application core on the offscreen platform: caption, tabs and the
// refusal of tabs the design has not reached, and a look at it.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeySequence>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPersistentModelIndex>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <QTreeWidget>
#include <QWindow>
#include <QtGlobal>
#include <filesystem>
#include <vector>

#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include "LayoutCheck.h"
#include "UiTestSupport.h"
#include "app/DesignChange.h"
#include "app/EditHistory.h"
#include "app/QRNSolvoMain.h"
#include "commands/ProjectCommands.h"
#include "design/model/QsIndPlacement.h"
#include "design/model/QsOutPlacement.h"
#include "design/model/QsRooms.h"
#include "design/piping/SystemPiping.h"
#include "forms/OutdoorDialog.h"
#include "i18n/HeadlessMessageUi.h"
#include "i18n/MessageButtons.h"
#include "objectstore/RecordRef.h"
#include "platform/CodePage.h"
#include "platform/SettingsStore.h"
#include "preferences/Preferences.h"
#include "support/TestSupport.h"
#include "ui/DimValueWidget.h"
#include "ui/IndoorDialogWindow.h"
#include "ui/IndoorTabPage.h"
#include "ui/MainWindow.h"
#include "ui/OutdoorDialogWindow.h"
#include "ui/OutdoorTabPage.h"
#include "ui/PipingTabPage.h"
#include "ui/RecordRowsModel.h"
#include "ui/ReportsTabPage.h"
#include "ui/RoomDialogWindow.h"
#include "ui/RoomsPanel.h"

namespace {

// The title the desktop shows: Qt's placeholder "[*]" replaced by the mark of unsaved changes.
QString ShownTitle(QWidget& window) {
  window.show();
  return window.windowHandle()->title();
}

// The desktop program on settings of its own, started to a new project: the core with the main
// window as its front end and a headless message front end.
class MainWindowUi : public ::testing::Test {
 protected:
  void SetUp() override {
    core.SetFrontEnd(&window);
    ASSERT_EQ(core.StartUp({}), TStartUpResult::kRunning);
  }
  void TearDown() override {
    core.SetModified(false);
    window.close();
    core.SetFrontEnd(nullptr);
  }

  testsupport::TempDir dir;
  CTSettingsStore settings{dir.File("user.txt"), dir.File("machine.txt")};
  CTScopedProcessSettings scopedSettings{settings};
  CTHeadlessMessageUi messages;
  CTScopedMessageUi scopedMessages{messages};
  CTPreferences preferences;
  CTScopedPreferences scopedPreferences{preferences};
  CTQRNSolvoMainImpl core;
  TFrmQRNSolvoMain window{core};
};

TEST_F(MainWindowUi, TabsOpenAsTheDesignAllows) {
  window.RefreshState();
  window.show();
  QApplication::processEvents();
  EXPECT_EQ(ShownTitle(window), QStringLiteral("QRN Solvo - QRN 2026.12"));
  QTabWidget& tabs = window.Tabs();
  ASSERT_EQ(tabs.count(), 6);
  EXPECT_EQ(tabs.tabText(0), QString::fromUtf8("Внутренние Блоки"));
  EXPECT_EQ(tabs.tabText(5), QString::fromUtf8("Отчеты"));

  // The piping tab is refused: back to the indoor tab.
  tabs.setCurrentIndex(2);
  EXPECT_EQ(tabs.currentIndex(), 0);

  // A system with a unit that finds its models opens every tab.
  Cls_QsIndPlacement* unit = nullptr;
  Cls_QsOutPlacement* system = nullptr;
  uitest::Fixture(core, [&] {
    system = core.Project().AddOutdoorPlacement();
    system->SetSeries("QOH");
    system->SetFamily(1);
    system->Post();
    unit = core.Project().AddIndoorPlacement();
    unit->SetSeries("QRN");
    unit->SetFamily("CF");
    unit->SetCoolCapReqTotal(12);
    unit->SetCoolCapReqSensible(0);
    unit->SetHeatCapReq(0);
    unit->Post();
    ConnectPlacement(*system, unit, system, nullptr);
  });
  EXPECT_TRUE(window.isWindowModified());
  tabs.setCurrentIndex(2);
  EXPECT_EQ(tabs.currentIndex(), 2);

  // The indoor tab lists the unit with its model and capacities.
  window.Tabs().setCurrentIndex(0);
  QTreeView& list = window.IndoorPage().List();
  ASSERT_EQ(uitest::RowCount(list), 1);
  ASSERT_NE(unit->GetModel(), nullptr);
  EXPECT_EQ(uitest::CellText(list, 0, 1).toStdString(), unit->GetModel()->Name());
  EXPECT_FALSE(uitest::CellText(list, 0, 4).isEmpty());
  // A second unit, not connected; the Delete key on it deletes it without a question.
  uitest::Fixture(core, [&] {
    Cls_QsIndPlacement* loose = core.Project().AddIndoorPlacement();
    loose->SetFamily("CF");
    loose->Post();
  });
  ASSERT_EQ(uitest::RowCount(list), 2);

  const std::string artifacts = QRN_UI_ARTIFACTS;
  std::filesystem::create_directories(artifacts);
  window.grab().toImage().save(QString::fromStdString(artifacts + "/indoor-tab.png"));
  uitest::SelectRow(list, 1);
  QTest::keyRelease(&list, Qt::Key_Delete);
  EXPECT_EQ(uitest::RowCount(list), 1);
  EXPECT_TRUE(messages.Shown().empty());
  // The connected unit asks first: No keeps it.
  uitest::SelectRow(list, 0);
  messages.ScriptButton(kBtnNo);
  QTest::keyRelease(&list, Qt::Key_Delete);
  EXPECT_EQ(uitest::RowCount(list), 1);
  EXPECT_EQ(messages.Shown().size(), 1u);
  window.Tabs().setCurrentIndex(2);

  window.grab().toImage().save(QString::fromStdString(artifacts + "/main-window.png"));

  // The outdoor tab: the system with its unit, and the selection panel of the system.
  window.Tabs().setCurrentIndex(1);
  QTreeView& tree = window.OutdoorPage().Tree();
  ASSERT_EQ(uitest::RowCount(tree), 1);
  EXPECT_EQ(uitest::RowCount(tree, uitest::RowIndex(tree, 0)), 1);
  ASSERT_TRUE(window.OutdoorPage().SelectPlacement(system));
  EXPECT_TRUE(window.OutdoorPage().SelectionGroup().isVisible());
  EXPECT_FALSE(window.OutdoorPage().SelectionGroup().title().isEmpty());
  QApplication::processEvents();
  window.grab().toImage().save(QString::fromStdString(artifacts + "/outdoor-tab.png"));
}

TEST_F(MainWindowUi, AddingUnitsThroughTheIndoorDialog) {
  window.IndoorPage().Fill();
  window.show();

  const std::string artifacts = QRN_UI_ARTIFACTS;
  std::filesystem::create_directories(artifacts);
  int shots = 0;
  // Two units added, then the dialog closed.
  QTimer::singleShot(0, [&] {
    TDlgQsIndPlacement* dialog = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (auto* d = dynamic_cast<TDlgQsIndPlacement*>(w); d && d->isVisible()) dialog = d;
    }
    ASSERT_NE(dialog, nullptr);
    dialog->grab().toImage().save(QString::fromStdString(artifacts + "/indoor-dialog.png"));
    ++shots;
    TDimValue& total = dialog->ValueControl(CTIndoorDialog::Value::kTotalRequired);
    QTest::keyClicks(&total.Edit(), "3.5");
    total.Edit().clear();
    QTest::keyClicks(&total.Edit(), "3.5");
    total.Model().Leave();
    dialog->Ok();
    dialog->Ok();
    dialog->reject();
  });
  window.IndoorPage().AddUnits();
  EXPECT_EQ(shots, 1);
  EXPECT_EQ(uitest::RowCount(window.IndoorPage().List()), 2);
  for (Cls_QsIndPlacement* unit : core.Project().GetIndoorPlacements()) {
    EXPECT_DOUBLE_EQ(unit->GetCoolCapReqTotal(), 3.5);
  }
  EXPECT_TRUE(messages.Shown().empty());

  // A system on the outdoor tab, and both units dropped onto it: they get their models.
  window.Tabs().setCurrentIndex(1);
  TOutdoorTabPage& outdoor = window.OutdoorPage();
  // The outdoor dialog: cancelled, nothing is added; accepted, the system is there.
  outdoor.onOutdoorDialog = [](TDlgQsOutPlacement& dialog) {
    QTimer::singleShot(0, &dialog, [&dialog] { dialog.reject(); });
  };
  outdoor.AddSystem();
  EXPECT_EQ(uitest::RowCount(outdoor.Tree()), 0);
  outdoor.onOutdoorDialog = [&](TDlgQsOutPlacement& dialog) {
    uitest::OkOutdoorDialog(
        dialog,
        [artifacts](TDlgQsOutPlacement& shown) {
          shown.grab().toImage().save(
              QString::fromStdString(artifacts + "/outdoor-dialog-new.png"));
        },
        [] { ADD_FAILURE() << "the outdoor dialog refused OK"; });
  };
  outdoor.AddSystem();
  auto* system = dynamic_cast<Cls_QsOutPlacement*>(outdoor.SelectedPlacement());
  ASSERT_NE(system, nullptr);
  uitest::Fixture(core, [&] {
    system->SetSeries("QOH");
    system->SetFamily(1);
    system->Post();
  });
  EXPECT_EQ(uitest::RowCount(outdoor.Unconnected()), 2);
  for (Cls_QsIndPlacement* unit : core.Project().GetIndoorPlacements()) {
    EXPECT_TRUE(outdoor.Drop(*unit, *system));
  }
  EXPECT_EQ(uitest::RowCount(outdoor.Unconnected()), 0);
  ASSERT_EQ(uitest::RowCount(outdoor.Tree()), 1);
  EXPECT_EQ(uitest::RowCount(outdoor.Tree(), uitest::RowIndex(outdoor.Tree(), 0)), 2);
  for (Cls_QsIndPlacement* unit : core.Project().GetIndoorPlacements()) {
    EXPECT_NE(unit->GetModel(), nullptr) << unit->GetErrorText();
  }
}

TEST_F(MainWindowUi, ReportsTabListsTheSystemsAndPointsAtWhatMustBeFixed) {
  Cls_QsIndPlacement* loose = nullptr;
  uitest::Fixture(core, [&] {
    Cls_QsOutPlacement* system = core.Project().AddOutdoorPlacement();
    system->SetSeries("QOH");
    system->SetFamily(1);
    system->Post();
    for (int i = 0; i < 2; ++i) {
      Cls_QsIndPlacement* unit = core.Project().AddIndoorPlacement();
      unit->SetSeries("QRN");
      unit->SetFamily("CF");
      unit->SetCoolCapReqTotal(8);
      unit->SetCoolCapReqSensible(0);
      unit->SetHeatCapReq(0);
      unit->Post();
      ConnectPlacement(*system, unit, system, nullptr);
    }
    loose = core.Project().AddIndoorPlacement();
    loose->SetFamily("CF");
    loose->Post();
  });
  window.show();
  window.Tabs().setCurrentIndex(static_cast<int>(TQsTab::kReports));
  ASSERT_EQ(window.Tabs().currentIndex(), static_cast<int>(TQsTab::kReports));

  TReportsTabPage& page = window.ReportsPage();
  ASSERT_EQ(page.Included().count(), 1);
  EXPECT_FALSE(page.Included().isEnabled());  // all systems ticked
  // The empty identity fields and the unit connected nowhere are to be fixed.
  QTreeWidget& validation = page.Validation();
  ASSERT_EQ(uitest::RowCount(validation), 4);
  EXPECT_TRUE(validation.isVisible());
  QApplication::processEvents();
  const std::string artifacts = QRN_UI_ARTIFACTS;
  std::filesystem::create_directories(artifacts);
  window.grab().toImage().save(QString::fromStdString(artifacts + "/reports-tab.png"));

  // Unticking all systems disables the tables' boxes and enables the lists.
  page.findChild<QCheckBox*>(QStringLiteral("Chb_RptAllSystems"))->setChecked(false);
  EXPECT_TRUE(page.Included().isEnabled());
  EXPECT_FALSE(page.findChild<QCheckBox*>(QStringLiteral("Chb_RptMatList"))->isEnabled());

  // A double click on the loose unit's row selects it in the list of units connected nowhere.
  emit validation.itemDoubleClicked(validation.topLevelItem(3), 0);
  EXPECT_EQ(window.Tabs().currentIndex(), static_cast<int>(TQsTab::kOutdoor));
  ASSERT_EQ(window.OutdoorPage().SelectedUnconnected(), loose);
}

}  // namespace

namespace {

// File → Import and Export through the menu: the office design becomes the window's project
// (new and unsaved, every tab refilled), and exported it is the same design again.
TEST_F(MainWindowUi, TheFileMenuImportsAndExportsDesigns) {
  const std::string design = std::string(QRN_SOURCE_DIR) + "/examples/office.json";
  const std::string exported = dir.File("office-again.json");
  QAction* import = window.findChild<QAction*>(QStringLiteral("Act_FileImportJson"));
  QAction* exportAction = window.findChild<QAction*>(QStringLiteral("Act_FileExportJson"));
  ASSERT_TRUE(import && exportAction);
  EXPECT_EQ(import->text().remove('&'), QString::fromUtf8("Импорт проекта из JSON..."));
  EXPECT_EQ(exportAction->text().remove('&'), QString::fromUtf8("Экспорт проекта в JSON..."));

  window.onChooseFile = [&](const LTFileDialog&, const std::string&, bool save) {
    return save ? exported : design;
  };
  import->trigger();
  EXPECT_TRUE(window.isWindowModified());
  EXPECT_EQ(core.Project().GetIndoorPlacements().size(), 16u);
  EXPECT_TRUE(core.CanEnterTab(TQsTab::kPiping));
  exportAction->trigger();
  ASSERT_TRUE(std::filesystem::exists(exported));

  // The exported design imports as the same project.
  const std::string first = testsupport::ReadFile(exported);
  window.onChooseFile = [&](const LTFileDialog&, const std::string&, bool save) {
    return save ? dir.File("third.json") : exported;
  };
  messages.ScriptButton(kBtnNo);  // the imported project is not saved
  import->trigger();
  exportAction->trigger();
  EXPECT_EQ(testsupport::ReadFile(dir.File("third.json")), first);
}

}  // namespace

namespace {

// Entering the outdoor tab from the indoor tab carries the selected unit over: an unconnected
// unit is selected in the unconnected list, a connected one in the project tree.
TEST_F(MainWindowUi, TheIndoorSelectionIsCarriedOverToTheOutdoorTab) {
  const std::string design = dir.File("carry.json");
  testsupport::WriteFile(design, R"({"indoor_units": [
      {"name": "A", "family": "CF", "cooling": {"total_kW": 4}},
      {"name": "B", "family": "CF", "cooling": {"total_kW": 4}}],
    "systems": [{"name": "S", "series": "QOH", "connections": ["A"]}]})");
  ASSERT_TRUE(core.ImportDesignFrom(design));
  TOutdoorTabPage& outdoor = window.OutdoorPage();
  QTreeView& indoorList = window.IndoorPage().List();
  for (const char* name : {"B", "A"}) {
    SCOPED_TRACE(name);
    window.Tabs().setCurrentIndex(0);
    const std::vector<int> rows = uitest::FindRows(indoorList, QString::fromUtf8(name));
    ASSERT_EQ(rows.size(), 1u);
    indoorList.setCurrentIndex(uitest::RowIndex(indoorList, rows.front()));
    Cls_QsIndPlacement* unit = window.IndoorPage().SelectedUnits().front();
    window.Tabs().setCurrentIndex(1);
    if (unit->GetParent()) {
      EXPECT_EQ(outdoor.SelectedPlacement(), unit);
    } else {
      EXPECT_EQ(outdoor.SelectedUnconnected(), unit);
    }
  }
}

// Edit → Undo / Redo over what the user does on the tabs: the menu names the step, the views show
// the project as it then stands, and the unsaved mark follows the history.
TEST_F(MainWindowUi, UndoAndRedoFromTheEditMenu) {
  const std::string design = dir.File("undo.json");
  testsupport::WriteFile(design, R"({"indoor_units": [
      {"name": "A", "family": "CF", "cooling": {"total_kW": 4}},
      {"name": "B", "family": "CF", "cooling": {"total_kW": 4}}],
    "systems": [{"name": "S", "series": "QOH", "connections": ["A"]}]})");
  ASSERT_TRUE(core.ImportDesignFrom(design));
  core.SetModified(false);
  window.RefreshState();
  auto* undo = window.findChild<QAction*>(QStringLiteral("Act_EditUndo"));
  auto* redo = window.findChild<QAction*>(QStringLiteral("Act_EditRedo"));
  ASSERT_NE(undo, nullptr);
  ASSERT_NE(redo, nullptr);
  EXPECT_EQ(undo->shortcut(), QKeySequence(QKeySequence::Undo));
  const auto menuText = [&](QAction* action) {
    // What the menu shows when it opens.
    auto* menu = qobject_cast<QMenu*>(action->parent());
    if (menu) emit menu->aboutToShow();
    return action->text();
  };

  // B dropped onto the system on the outdoor tab.
  window.Tabs().setCurrentIndex(1);
  TOutdoorTabPage& outdoor = window.OutdoorPage();
  Cls_QsOutPlacement* system = nullptr;
  for (Cls_QsDevicePlacement* top : core.Project().GetTopLevelPlacements()) {
    if (auto* found = dynamic_cast<Cls_QsOutPlacement*>(top)) system = found;
  }
  ASSERT_NE(system, nullptr);
  ASSERT_EQ(uitest::RowCount(outdoor.Unconnected()), 1);
  // A dialog cancelled is no step.
  int cancelled = 0;
  outdoor.onOutdoorDialog = [&cancelled](TDlgQsOutPlacement& dialog) {
    ++cancelled;
    QTimer::singleShot(0, &dialog, [&dialog] { dialog.reject(); });
  };
  outdoor.SelectPlacement(system);
  outdoor.EditSelected();
  EXPECT_EQ(cancelled, 1);
  EXPECT_FALSE(core.History().CanUndo());
  Cls_QsIndPlacement* b = core.Project().GetIndoorPlacements().back();
  ASSERT_TRUE(outdoor.Drop(*b, *system));
  EXPECT_EQ(uitest::RowCount(outdoor.Unconnected()), 0);
  EXPECT_EQ(menuText(undo), QString::fromUtf8("&Отменить: переместить B"));
  EXPECT_TRUE(core.IsModified());

  undo->trigger();
  EXPECT_EQ(uitest::RowCount(outdoor.Unconnected()), 1);
  EXPECT_FALSE(core.IsModified());
  EXPECT_EQ(menuText(redo), QString::fromUtf8("&Повторить: переместить B"));
  EXPECT_FALSE(undo->isEnabled());
  redo->trigger();
  EXPECT_EQ(uitest::RowCount(outdoor.Unconnected()), 0);
  EXPECT_TRUE(core.IsModified());

  // A deleted on the indoor tab (the question answered Yes), then undone.
  window.Tabs().setCurrentIndex(0);
  QTreeView& list = window.IndoorPage().List();
  const std::vector<int> rows = uitest::FindRows(list, QStringLiteral("A"));
  ASSERT_EQ(rows.size(), 1u);
  list.setCurrentIndex(uitest::RowIndex(list, rows.front()));
  messages.ScriptButton(kBtnYes);
  window.IndoorPage().DeleteSelected();
  EXPECT_EQ(uitest::RowCount(list), 1);
  EXPECT_EQ(menuText(undo), QString::fromUtf8("&Отменить: удалить A"));
  undo->trigger();
  EXPECT_EQ(uitest::RowCount(list), 2);
  undo->trigger();
  EXPECT_EQ(uitest::RowCount(outdoor.Unconnected()), 1);
  EXPECT_FALSE(core.IsModified());
}

// A step refreshes only what it touched: deleting a unit of one system removes that node and one
// row; the other nodes and rows stay the same rows of the models (their persistent indexes
// follow them), and an undo brings the row back beside them. What is shown then equals a fill
// from scratch.
TEST_F(MainWindowUi, AStepRefreshesOnlyWhatItTouched) {
  const std::string design = dir.File("steps.json");
  testsupport::WriteFile(design, R"({"indoor_units": [
      {"name": "A", "family": "CF", "cooling": {"total_kW": 4}},
      {"name": "B", "family": "CF", "cooling": {"total_kW": 5}},
      {"name": "C", "family": "CF", "cooling": {"total_kW": 4}},
      {"name": "D", "family": "CF", "cooling": {"total_kW": 3}},
      {"name": "E", "family": "CF", "cooling": {"total_kW": 3}}],
    "systems": [{"name": "S1", "series": "QOH", "connections": ["A", "B"]},
                {"name": "S2", "series": "QOH", "connections": ["C", "D"]}]})");
  ASSERT_TRUE(core.ImportDesignFrom(design));
  window.RefreshState();
  window.Tabs().setCurrentIndex(1);
  TOutdoorTabPage& outdoor = window.OutdoorPage();
  QTreeView& tree = outdoor.Tree();
  QTreeView& list = window.IndoorPage().List();
  ASSERT_EQ(uitest::RowCount(tree), 2);
  ASSERT_EQ(uitest::RowCount(list), 5);
  const QPersistentModelIndex s2 = uitest::RowIndex(tree, 1);
  const QPersistentModelIndex s1Unit = uitest::RowIndex(tree, 1, uitest::RowIndex(tree, 0));
  const auto rowTexts = [&list] {
    QStringList texts;
    for (int i = 0; i < uitest::RowCount(list); ++i) {
      for (int c = 0; c < list.model()->columnCount(); ++c) texts << uitest::CellText(list, i, c);
    }
    return texts;
  };
  const QStringList before = rowTexts();
  std::vector<QPersistentModelIndex> keptRows;
  for (int i = 2; i < 5; ++i) keptRows.emplace_back(uitest::RowIndex(list, i));

  // A deleted on the outdoor tab.
  Cls_QsIndPlacement* a = core.Project().GetIndoorPlacements().front();
  ASSERT_EQ(a->Name(), "A");
  ASSERT_TRUE(outdoor.SelectPlacement(a));
  outdoor.DeleteSelected();
  window.IndoorPage().Refresh(core.LastStepChange());
  ASSERT_EQ(uitest::RowCount(list), 4);
  EXPECT_EQ(uitest::CellText(list, 0, 0), QStringLiteral("B"));
  for (int i = 0; i < 3; ++i) EXPECT_EQ(keptRows[static_cast<std::size_t>(i)].row(), i + 1);
  EXPECT_EQ(s2.row(), 1);
  EXPECT_EQ(uitest::RowCount(tree, uitest::RowIndex(tree, 0)), 1);
  EXPECT_EQ(s1Unit.row(), 0);  // B, kept, moved up
  // The system's node stays open as it was; one the user closed stays closed.
  EXPECT_TRUE(tree.isExpanded(uitest::RowIndex(tree, 0)));
  tree.setExpanded(s2, false);

  auto* undo = window.findChild<QAction*>(QStringLiteral("Act_EditUndo"));
  undo->trigger();
  ASSERT_EQ(uitest::RowCount(list), 5);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(keptRows[static_cast<std::size_t>(i)].row(), i + 2);
  EXPECT_EQ(s2.row(), 1);
  EXPECT_EQ(uitest::RowCount(tree, uitest::RowIndex(tree, 0)), 2);
  EXPECT_TRUE(tree.isExpanded(uitest::RowIndex(tree, 0)));
  EXPECT_FALSE(tree.isExpanded(s2));
  EXPECT_EQ(rowTexts(), before);
  window.IndoorPage().Fill();
  EXPECT_EQ(rowTexts(), before);
}

// What the outdoor dialog changes while it is open (a BS box added, a unit dropped onto it) is one
// step with the dialog when it is confirmed, and nothing at all when it is cancelled.
TEST_F(MainWindowUi, TheOutdoorDialogIsOneStep) {
  const std::string design = dir.File("dialog.json");
  testsupport::WriteFile(design, R"({"indoor_units": [
      {"name": "A", "family": "CF", "cooling": {"total_kW": 4}},
      {"name": "B", "family": "CF", "cooling": {"total_kW": 4}}],
    "systems": [{"name": "S", "series": "QOR", "connections": ["A"]}]})");
  ASSERT_TRUE(core.ImportDesignFrom(design));
  window.RefreshState();
  window.Tabs().setCurrentIndex(1);
  TOutdoorTabPage& outdoor = window.OutdoorPage();
  // An undo or a cancel may read the system anew: it is looked up each time.
  const auto system = [this]() -> Cls_QsOutPlacement* {
    for (Cls_QsDevicePlacement* top : core.Project().GetTopLevelPlacements()) {
      if (auto* found = dynamic_cast<Cls_QsOutPlacement*>(top)) return found;
    }
    return nullptr;
  };
  ASSERT_NE(system(), nullptr);
  const auto connected = [this] {
    int count = 0;
    for (Cls_QsIndPlacement* unit : core.Project().GetIndoorPlacements())
      count += unit->GetParent() != nullptr;
    return count;
  };
  // In the dialog: a BS box under the system, and B dropped onto it.
  const auto addBoxWithB = [this](TDlgQsOutPlacement& dialog) {
    CTOutdoorDialog& logic = dialog.Logic();
    logic.SelectNode(&logic.System());
    ASSERT_TRUE(logic.AddBSBox());
    Cls_QsDevicePlacement* box = logic.System().Children().back();
    Cls_QsIndPlacement* b = core.Project().GetIndoorPlacements().back();
    ASSERT_TRUE(logic.Drop(CTOutdoorDialog::DragSource::kAvailableList, {b}, box));
  };
  auto* undo = window.findChild<QAction*>(QStringLiteral("Act_EditUndo"));
  auto* redo = window.findChild<QAction*>(QStringLiteral("Act_EditRedo"));

  // Cancelled: the box and the drop are gone again and there is no step.
  outdoor.onOutdoorDialog = [&](TDlgQsOutPlacement& dialog) {
    QTimer::singleShot(0, &dialog, [&dialog, &addBoxWithB] {
      addBoxWithB(dialog);
      dialog.reject();
    });
  };
  const std::size_t childrenBefore = system()->Children().size();
  ASSERT_TRUE(outdoor.SelectPlacement(system()));
  outdoor.EditSelected();
  EXPECT_EQ(connected(), 1);
  EXPECT_EQ(system()->Children().size(), childrenBefore);
  EXPECT_FALSE(core.History().CanUndo());

  // Confirmed: one step, undone and redone whole.
  outdoor.onOutdoorDialog = [&](TDlgQsOutPlacement& dialog) {
    uitest::OkOutdoorDialog(dialog, addBoxWithB, [] { ADD_FAILURE() << "refused"; });
  };
  ASSERT_TRUE(outdoor.SelectPlacement(system()));
  outdoor.EditSelected();
  EXPECT_EQ(connected(), 2);
  ASSERT_TRUE(core.History().CanUndo());
  undo->trigger();
  EXPECT_EQ(connected(), 1);
  EXPECT_FALSE(core.History().CanUndo());
  EXPECT_EQ(uitest::RowCount(outdoor.Unconnected()), 1);
  redo->trigger();
  EXPECT_EQ(connected(), 2);
  EXPECT_EQ(uitest::RowCount(outdoor.Unconnected()), 0);
}

// On the piping tab, which holds the nodes of the system it shows, an undo and a redo redraw it
// from the project as it then stands (the sanitizer build would see a node of the project before).
// With no rooms yet the list's headers are whole.
TEST_F(MainWindowUi, TheEmptyRoomsListShowsItsHeadersWhole) {
  window.Tabs().setCurrentIndex(0);
  QTreeView& list = window.IndoorPage().Rooms().List();
  ASSERT_EQ(uitest::RowCount(list), 0);
  for (int c = 0; c < list.model()->columnCount(); ++c) {
    EXPECT_GE(list.columnWidth(c), list.header()->sectionSizeHint(c))
        << uitest::HeaderText(list, c).toStdString();
  }
}

// The rooms list on the indoor tab: a room added through its dialog, with a unit ticked, is one
// step; the list shows the check's result and follows undo and redo.
TEST_F(MainWindowUi, TheRoomsListAddsRoomsAsSteps) {
  const std::string design = dir.File("rooms.json");
  testsupport::WriteFile(design, R"({"project": {"refrigerant": "R410A"},
    "rooms": [{"name": "R1", "area_m2": 200, "height_m": 3}],
    "indoor_units": [
      {"name": "A", "family": "CF", "cooling": {"total_kW": 4}, "room": "R1"},
      {"name": "B", "family": "CF", "cooling": {"total_kW": 4}}],
    "systems": [{"name": "S", "series": "QOH", "connections": ["A", "B"]}]})");
  ASSERT_TRUE(core.ImportDesignFrom(design));
  core.SetModified(false);
  window.RefreshState();
  window.Tabs().setCurrentIndex(0);
  TRoomsPanel& rooms = window.IndoorPage().Rooms();
  QTreeView& list = rooms.List();
  ASSERT_EQ(uitest::RowCount(list), 1);
  EXPECT_EQ(uitest::CellText(list, 0, 9), QStringLiteral("A"));
  EXPECT_EQ(rooms.Standards().currentText(), QStringLiteral("EN 378-1:2016 + IEC 60335-2-40:2018"));

  // A small room with B: it fails, and B's row in the units list gets the warning.
  QTimer::singleShot(0, [] {
    auto* dialog = dynamic_cast<TDlgQsRoom*>(uitest::VisibleWindow(QStringLiteral("TDlgQsRoom")));
    if (!dialog) {
      ADD_FAILURE() << "no room dialog";
      return;
    }
    // The volume hint, long while nothing is given, is never cut.
    EXPECT_EQ(uitest::LayoutFaults(*dialog), std::vector<std::string>{})
        << uitest::FaultText(uitest::LayoutFaults(*dialog));
    dialog->NameEdit().setText(QStringLiteral("R2"));
    dialog->AreaEdit().setText(QStringLiteral("5"));
    dialog->HeightEdit().setText(QStringLiteral("2,5"));
    dialog->Units().item(1)->setCheckState(Qt::Checked);
    dialog->Ok();
  });
  rooms.findChild<QPushButton*>(QStringLiteral("Btn_AddRoom"))->click();
  EXPECT_TRUE(messages.Shown().empty());
  ASSERT_EQ(uitest::RowCount(list), 2);
  // The failing room is selected: its measures show in full under the list.
  auto* detail = rooms.findChild<QLabel*>(QStringLiteral("Lbl_RoomDetail"));
  ASSERT_NE(detail, nullptr);
  EXPECT_TRUE(detail->isVisibleTo(&rooms));
  EXPECT_FALSE(detail->text().isEmpty());
  EXPECT_EQ(detail->text(), rooms.ListModel().Row(1).detail);
  EXPECT_TRUE(detail->wordWrap());
  EXPECT_EQ(uitest::CellText(list, 1, 0), QStringLiteral("R2"));
  EXPECT_EQ(uitest::CellText(list, 1, 3), QString::fromUtf8("превышение"));
  EXPECT_EQ(uitest::CellText(list, 1, 6), QStringLiteral("12.5"));
  EXPECT_EQ(uitest::CellText(list, 1, 9), QStringLiteral("B"));
  EXPECT_TRUE(list.selectionModel()->isRowSelected(1));
  EXPECT_TRUE(core.Project().GetIndoorPlacements()[1]->HasWarning());
  auto* undo = window.findChild<QAction*>(QStringLiteral("Act_EditUndo"));
  auto* redo = window.findChild<QAction*>(QStringLiteral("Act_EditRedo"));
  const auto undoText = [undo] {
    // What the menu shows when it opens.
    emit qobject_cast<QMenu*>(undo->parent())->aboutToShow();
    return undo->text();
  };
  EXPECT_EQ(undoText(), QString::fromUtf8("&Отменить: добавить помещение «R2»"));
  EXPECT_TRUE(core.IsModified());

  undo->trigger();
  EXPECT_EQ(uitest::RowCount(list), 1);
  EXPECT_FALSE(core.Project().GetIndoorPlacements()[1]->HasWarning());
  EXPECT_FALSE(core.IsModified());
  undoText();  // the menu opened again enables Redo
  redo->trigger();
  ASSERT_EQ(uitest::RowCount(list), 2);
  EXPECT_EQ(uitest::CellText(list, 1, 9), QStringLiteral("B"));

  // A cancelled dialog changes nothing.
  QTimer::singleShot(0, [] {
    if (QWidget* dialog = uitest::VisibleWindow(QStringLiteral("TDlgQsRoom"))) {
      qobject_cast<QDialog*>(dialog)->reject();
    }
  });
  rooms.findChild<QPushButton*>(QStringLiteral("Btn_AddRoom"))->click();
  EXPECT_EQ(uitest::RowCount(list), 2);
  EXPECT_EQ(undoText(), QString::fromUtf8("&Отменить: добавить помещение «R2»"));
  EXPECT_FALSE(core.History().CanRedo());

  // The standard set is a step too.
  const int withoutAreaRule = rooms.Standards().findText(QStringLiteral("EN 378-1:2016"));
  ASSERT_GE(withoutAreaRule, 0);
  rooms.ChooseStandard(withoutAreaRule);
  EXPECT_EQ(ProjectSafetyStandard(core.Project()), "EN 378-1:2016");
  EXPECT_EQ(rooms.Standards().currentIndex(), withoutAreaRule);
  EXPECT_EQ(undoText(), QString::fromUtf8("&Отменить: выбрать стандарт"));
  undo->trigger();
  EXPECT_EQ(ProjectSafetyStandard(core.Project()), "EN 378-1:2016 + IEC 60335-2-40:2018");
  EXPECT_EQ(rooms.Standards().currentText(), QStringLiteral("EN 378-1:2016 + IEC 60335-2-40:2018"));
}

// Moving through the indoor list with the keys keeps the current row in sight (the scrolling
// during a drag is the list's own and must not switch this off).
TEST_F(MainWindowUi, TheKeysKeepTheCurrentRowInSight) {
  ASSERT_TRUE(core.ImportDesignFrom(std::string(QRN_SOURCE_DIR) + "/examples/office.json"));
  window.RefreshState();
  window.resize(1000, 600);
  window.show();
  window.Tabs().setCurrentIndex(0);
  QTreeView& list = window.IndoorPage().List();
  QApplication::processEvents();
  list.setFocus();
  list.setCurrentIndex(uitest::RowIndex(list, 0));
  const int last = uitest::RowCount(list) - 1;
  ASSERT_FALSE(list.viewport()->rect().contains(list.visualRect(uitest::RowIndex(list, last))));
  for (int i = 0; i < last; ++i) QTest::keyClick(&list, Qt::Key_Down);
  ASSERT_EQ(list.currentIndex().row(), last);
  EXPECT_TRUE(list.viewport()->rect().contains(list.visualRect(list.currentIndex())));
}

TEST_F(MainWindowUi, UndoOnThePipingTab) {
  ASSERT_TRUE(core.ImportDesignFrom(std::string(QRN_SOURCE_DIR) + "/examples/office.json"));
  window.RefreshState();
  const std::string imported = core.Project().Name();
  EditIdentityText(core, TQsControl::kProjectName, "Office 2");
  window.Tabs().setCurrentIndex(2);
  ASSERT_EQ(window.Tabs().currentIndex(), 2);
  auto* undo = window.findChild<QAction*>(QStringLiteral("Act_EditUndo"));
  auto* redo = window.findChild<QAction*>(QStringLiteral("Act_EditRedo"));
  undo->trigger();
  window.PipingPage().grab();
  EXPECT_EQ(core.Project().Name(), imported);
  redo->trigger();
  EXPECT_EQ(core.Project().Name(), "Office 2");
  window.PipingPage().grab();
  EXPECT_EQ(window.Tabs().currentIndex(), 2);
}

// The refrigerant chosen on the indoor tab is a step; the default a new project takes is none.
TEST_F(MainWindowUi, TheRefrigerantChoiceIsAStep) {
  window.IndoorPage().Fill();
  EXPECT_FALSE(core.History().CanUndo());
  auto* refrigerant = window.findChild<QComboBox*>(QStringLiteral("Cmb_Refrigerant"));
  ASSERT_NE(refrigerant, nullptr);
  ASSERT_GE(refrigerant->count(), 2);
  const LTRecordRef before = core.Project().GetRefrigerantRef();
  refrigerant->setCurrentIndex(1);
  emit refrigerant->activated(1);
  EXPECT_NE(core.Project().GetRefrigerantRef(), before);
  EXPECT_EQ(core.History().UndoName(), Cp1251FromUtf8("выбрать хладагент"));
  window.findChild<QAction*>(QStringLiteral("Act_EditUndo"))->trigger();
  EXPECT_EQ(core.Project().GetRefrigerantRef(), before);
  EXPECT_EQ(refrigerant->currentIndex(), 0);
}

// The central-control tab's choices are steps too: a system moved up, undone, is back in its place.
TEST_F(MainWindowUi, UndoOnTheCentralControlTab) {
  ASSERT_TRUE(core.ImportDesignFrom(std::string(QRN_SOURCE_DIR) + "/examples/office.json"));
  window.RefreshState();
  window.Tabs().setCurrentIndex(4);
  ASSERT_EQ(window.Tabs().currentIndex(), 4);
  auto* systems = window.findChild<QListWidget*>(QStringLiteral("Lbx_CtrOU"));
  auto* up = window.findChild<QPushButton*>(QStringLiteral("Btn_UpOU"));
  ASSERT_NE(systems, nullptr);
  ASSERT_NE(up, nullptr);
  ASSERT_GE(systems->count(), 2);
  const auto order = [&] {
    QStringList texts;
    for (int i = 0; i < systems->count(); ++i) texts << systems->item(i)->text();
    return texts;
  };
  const QStringList before = order();
  systems->setCurrentRow(1);
  ASSERT_TRUE(up->isEnabled());
  up->click();
  EXPECT_NE(order(), before);
  EXPECT_EQ(core.History().UndoName(), Cp1251FromUtf8("переместить систему"));
  window.findChild<QAction*>(QStringLiteral("Act_EditUndo"))->trigger();
  EXPECT_EQ(window.Tabs().currentIndex(), 4);
  EXPECT_EQ(order(), before);
}

// The title names the program, the project's file and the catalogue's data version, and marks
// unsaved changes; the window has the program's icon.
TEST_F(MainWindowUi, TitleNamesTheFileAndMarksUnsavedChanges) {
  window.RefreshState();
  EXPECT_FALSE(window.windowIcon().isNull());
  EXPECT_EQ(ShownTitle(window), QStringLiteral("QRN Solvo - QRN 2026.12"));
  uitest::Fixture(core, [&] { core.Project().AddOutdoorPlacement(); });
  EXPECT_TRUE(window.isWindowModified());
  EXPECT_EQ(ShownTitle(window), QStringLiteral("QRN Solvo* - QRN 2026.12"));

  EditIdentityText(core, TQsControl::kProjectName, "Office");
  EditIdentityText(core, TQsControl::kProjectReference, "R-1");
  EditIdentityText(core, TQsControl::kClientName, "Client");
  const std::string file = dir.File("офис.qrn");
  window.onChooseFile = [&](const LTFileDialog&, const std::string&, bool) { return file; };
  window.SaveProjectAs();
  EXPECT_FALSE(window.isWindowModified());
  EXPECT_EQ(ShownTitle(window), QString::fromUtf8("QRN Solvo - офис.qrn - QRN 2026.12"));
  uitest::Fixture(core, [&] { core.Project().AddOutdoorPlacement(); });
  EXPECT_EQ(ShownTitle(window), QString::fromUtf8("QRN Solvo - офис.qrn* - QRN 2026.12"));
}

TEST_F(MainWindowUi, AboutShowsTheIconTheVersionsAndTheLicence) {
  bool shown = false;
  window.onAbout = [&](QDialog& about) {
    shown = true;
    about.show();
    QApplication::processEvents();
    auto* icon = about.findChild<QLabel*>(QStringLiteral("Img_Program"));
    ASSERT_NE(icon, nullptr);
    EXPECT_FALSE(icon->pixmap().isNull());
    QStringList lines;
    for (const QLabel* label : about.findChildren<QLabel*>()) lines << label->text();
    const QString text = lines.join(QLatin1Char('\n'));
    for (const QString& expected :
         {QStringLiteral("QRN Solvo"), QStringLiteral("2.5.2"), QStringLiteral("QRN 2026.12"),
          QString::fromUtf8("Русский"), QStringLiteral("Qt ") + QString::fromLatin1(qVersion()),
          QString::fromUtf8("GNU General Public License версии 2")}) {
      EXPECT_TRUE(text.contains(expected))
          << expected.toStdString() << " in " << text.toStdString();
    }
    const std::string artifacts = QRN_UI_ARTIFACTS;
    std::filesystem::create_directories(artifacts);
    about.grab().toImage().save(QString::fromStdString(artifacts + "/about.png"));
    about.reject();
  };
  window.ShowAbout();
  EXPECT_TRUE(shown);
}

}  // namespace
