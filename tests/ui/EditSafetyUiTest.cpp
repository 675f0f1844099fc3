// Editing in the real windows is safe: the undo that crashed the program (a system added, the
// tabs changed, undone) and the longer sequence a new user ran; what is being typed is taken
// before a save, a new project and an undo; the views hold no object pointers; and a seeded
// random walk of user actions of every kind mixed with undo and redo, after each of which the
// views show what a fresh fill of the same project shows and the store equals the state
// recorded for that step. QRN_WALK_STEPS and QRN_WALK_SEED run the walk longer or with another
// seed; a seed that found a fault is kept in kWalkSeeds.
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "app/QRNSolvoMain.h"
#include "commands/Command.h"
#include "commands/RoomCommands.h"
#include "design/model/ProgramFactory.h"
#include "design/model/QsIndPlacement.h"
#include "design/model/QsOutPlacement.h"
#include "design/model/QsPipingNodes.h"
#include "design/model/QsProject.h"
#include "design/model/QsRooms.h"
#include "design/model/TabReadiness.h"
#include "design/piping/SystemPiping.h"
#include "forms/OutdoorTab.h"
#include "forms/PipingTab.h"
#include "forms/RoomDialog.h"
#include "forms/WiringTab.h"
#include "i18n/HeadlessMessageUi.h"
#include "i18n/MessageButtons.h"
#include "objectstore/BaseFactory.h"
#include "objectstore/DbEngine.h"
#include "objectstore/MemDbEngine.h"
#include "platform/CodePage.h"
#include "platform/MemoryStream.h"
#include "platform/SettingsStore.h"
#include "preferences/Preferences.h"
#include "support/TestSupport.h"
#include "ui/AdapterDialogWindow.h"
#include "ui/BSBoxDialogWindow.h"
#include "ui/BranchLengthDialogWindow.h"
#include "ui/CentralTabPage.h"
#include "ui/DimValueWidget.h"
#include "ui/IndoorDialogWindow.h"
#include "ui/IndoorTabPage.h"
#include "ui/MainWindow.h"
#include "ui/OutdoorDialogWindow.h"
#include "ui/OutdoorTabPage.h"
#include "ui/PipingTabPage.h"
#include "ui/ProjectTreeModel.h"
#include "ui/QtText.h"
#include "ui/RecordRowsModel.h"
#include "ui/RoomDialogWindow.h"
#include "ui/RoomsPanel.h"
#include "ui/VentilationDialogWindow.h"
#include "ui/WiringTabPage.h"

namespace {

// Seeds of the walk: the first runs in every test run; the others found faults once and stay.
constexpr unsigned kWalkSeeds[] = {20261214u};
constexpr int kWalkSteps = 250;

// Every node of a tree, parents before their children.
std::vector<QModelIndex> AllNodes(const QTreeView& tree, const QModelIndex& parent = {}) {
  std::vector<QModelIndex> nodes;
  for (int row = 0; row < uitest::RowCount(tree, parent); ++row) {
    const QModelIndex node = uitest::RowIndex(tree, row, parent);
    nodes.push_back(node);
    for (const QModelIndex& below : AllNodes(tree, node)) nodes.push_back(below);
  }
  return nodes;
}

std::uint64_t KeyOfNode(const QModelIndex& index) {
  return index.data(TProjectTreeModel::kKeyRole).toULongLong();
}

class EditSafetyUi : public ::testing::Test {
 protected:
  void SetUp() override {
    core.SetFrontEnd(&window);
    ASSERT_EQ(core.StartUp({}), TStartUpResult::kRunning);
    window.resize(1280, 900);
    window.show();
  }
  void TearDown() override {
    messages.ClearScript();
    core.SetModified(false);
    window.close();
    core.SetFrontEnd(nullptr);
  }

  void OpenOffice() {
    ASSERT_TRUE(core.ImportDesignFrom(std::string(QRN_SOURCE_DIR) + "/examples/office.json"));
    window.RefreshState();
  }

  QAction& Action(const char* name) {
    auto* action = window.findChild<QAction*>(QString::fromLatin1(name));
    EXPECT_NE(action, nullptr) << name;
    return *action;
  }

  // The store as the user's data gives it: the options each placement takes from its model
  // without a choice of the user's are derived data, written when something first looks at them
  // (and joining the step on top then); they are reconciled first, as any look would.
  std::string Contents() {
    {
      const CTDerivedWrites derived(core.Factory());
      for (const auto& placement : core.Project().GetPlacements()) {
        placement->ReconcileOptions(placement->GetModel(), true,
                                    !placement->GetPrefOptionsAssigned());
      }
    }
    CTDbEngine* engine = core.Factory().Engine(CTFactory::kProject);
    CTMemoryStream stream;
    for (int table = 0; table < 400; ++table) engine->ExportTable(stream, table);
    return stream.Text();
  }

  // What differs between the window's views and views filled afresh from the same project;
  // empty when nothing does.
  std::string StaleViews() {
    std::string stale;
    TOutdoorTabPage freshOutdoor(core);
    freshOutdoor.Fill();
    using uitest::ViewTexts;
    if (ViewTexts(window.OutdoorPage().Tree()) != ViewTexts(freshOutdoor.Tree())) {
      stale += "project tree:\n" + ViewTexts(window.OutdoorPage().Tree()) + "fresh:\n" +
               ViewTexts(freshOutdoor.Tree());
    }
    if (ViewTexts(window.OutdoorPage().Unconnected()) != ViewTexts(freshOutdoor.Unconnected())) {
      stale += "units connected nowhere\n";
    }
    TIndoorTabPage freshIndoor(core);
    freshIndoor.Fill();
    if (ViewTexts(window.IndoorPage().List()) != ViewTexts(freshIndoor.List())) {
      stale += "indoor list:\n" + ViewTexts(window.IndoorPage().List()) + "fresh:\n" +
               ViewTexts(freshIndoor.List());
    }
    if (ViewTexts(window.IndoorPage().Rooms().List()) != ViewTexts(freshIndoor.Rooms().List())) {
      stale += "rooms list:\n" + ViewTexts(window.IndoorPage().Rooms().List()) + "fresh:\n" +
               ViewTexts(freshIndoor.Rooms().List());
    }
    if (window.TabImages() != ComputeTabImages(core.Project())) stale += "tab states\n";
    auto* summary = window.findChild<QLabel*>(QStringLiteral("Lbl_PipSummary"));
    if (window.Tabs().currentIndex() == static_cast<int>(TQsTab::kPiping) && summary &&
        window.PipingPage().Logic().Selected() &&
        summary->text() != FromProgramText(window.PipingPage().Logic().SummaryText())) {
      stale += "piping totals\n";
    }
    return stale;
  }

  // Answers the modal dialog that opens next: confirmed (OK, as often as asked: an add dialog
  // adds a unit each time) or cancelled.
  void AnswerNextDialog(bool confirm, int oks = 1) {
    QTimer::singleShot(0, [confirm, oks] {
      QWidget* modal = QApplication::activeModalWidget();
      auto* dialog = dynamic_cast<QDialog*>(modal);
      if (!dialog) return;
      for (int i = 0; confirm && i < oks && dialog->isVisible(); ++i) {
        if (auto* d = dynamic_cast<TDlgQsIndPlacement*>(dialog)) d->Ok();
        if (auto* d = dynamic_cast<TDlgQsOutPlacement*>(dialog)) d->Ok();
        if (auto* d = dynamic_cast<TDlgQsBSBPlacement*>(dialog)) d->Ok();
        if (auto* d = dynamic_cast<TDlgQsAEXPlacement*>(dialog)) d->Ok();
        if (auto* d = dynamic_cast<TDlgQsHXB415Placement*>(dialog)) d->Ok();
        if (auto* d = dynamic_cast<TDlgQsRoom*>(dialog)) d->Ok();
      }
      if (dialog->isVisible()) dialog->reject();
    });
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

// The shortest sequence that killed the program: the outdoor tab; a system added and confirmed
// (selected); the piping tab; back; undo.
TEST_F(EditSafetyUi, UndoingAnAddedSystemAfterATabChange) {
  OpenOffice();
  QTabWidget& tabs = window.Tabs();
  tabs.setCurrentIndex(static_cast<int>(TQsTab::kOutdoor));
  ASSERT_EQ(tabs.currentIndex(), static_cast<int>(TQsTab::kOutdoor));
  TOutdoorTabPage& outdoor = window.OutdoorPage();
  const int systems = uitest::RowCount(outdoor.Tree());
  outdoor.onOutdoorDialog = [](TDlgQsOutPlacement& dialog) { uitest::OkOutdoorDialog(dialog); };
  outdoor.AddSystem();
  ASSERT_EQ(uitest::RowCount(outdoor.Tree()), systems + 1);
  ASSERT_NE(outdoor.SelectedPlacement(), nullptr);
  for (TQsTab tab : {TQsTab::kPiping, TQsTab::kIndoor}) {
    tabs.setCurrentIndex(static_cast<int>(tab));
    tabs.setCurrentIndex(static_cast<int>(TQsTab::kOutdoor));
    Action("Act_EditUndo").trigger();
    QApplication::processEvents();
    EXPECT_EQ(uitest::RowCount(outdoor.Tree()), systems);
    EXPECT_EQ(StaleViews(), "");
    // Again, for the next tab.
    Action("Act_EditRedo").trigger();
    EXPECT_EQ(uitest::RowCount(outdoor.Tree()), systems + 1);
    outdoor.SelectPlacement(
        outdoor.PlacementOfKey(KeyOfNode(uitest::RowIndex(outdoor.Tree(), systems))));
  }
}

// The longer sequence: a room edited, undone, a click on a unit row, undone six times quickly.
TEST_F(EditSafetyUi, UndoBurstsAfterRoomAndUnitEdits) {
  OpenOffice();
  QTabWidget& tabs = window.Tabs();
  TRoomsPanel& rooms = window.IndoorPage().Rooms();
  ASSERT_GT(uitest::RowCount(rooms.List()), 0);
  const int room = static_cast<int>(rooms.ListModel().KeyAt(0));
  ASSERT_TRUE(EditRoom(core, room, [&](Cls_QsRoom* edited) {
    CTRoomDialog dialog(core.Project(), edited);
    dialog.SetOccupancy(1);
    return dialog.Accept() ? edited->RecordId() : 0;
  }));
  tabs.setCurrentIndex(static_cast<int>(TQsTab::kOutdoor));
  QTreeView& tree = window.OutdoorPage().Tree();
  for (int i = 0; i < uitest::RowCount(tree); ++i) {
    const QModelIndex system = uitest::RowIndex(tree, i);
    if (uitest::RowCount(tree, system) > 0) {
      tree.setCurrentIndex(uitest::RowIndex(tree, 0, system));
      break;
    }
  }
  Action("Act_EditUndo").trigger();
  EXPECT_EQ(StaleViews(), "");
  tabs.setCurrentIndex(static_cast<int>(TQsTab::kIndoor));
  QTreeView& list = window.IndoorPage().List();
  list.setCurrentIndex(uitest::RowIndex(list, 2));
  for (int i = 0; i < 6; ++i) {
    Action("Act_EditUndo").trigger();
    EXPECT_EQ(StaleViews(), "");
  }
  tabs.setCurrentIndex(static_cast<int>(TQsTab::kOutdoor));
  EXPECT_EQ(StaleViews(), "");
}

// Text being typed is taken before the project is saved, replaced or undone.
TEST_F(EditSafetyUi, TypedTextIsTakenFirst) {
  auto* name = window.findChild<QLineEdit*>(QStringLiteral("Txt_Name"));
  auto* reference = window.findChild<QLineEdit*>(QStringLiteral("Txt_ProjectReference"));
  auto* client = window.findChild<QLineEdit*>(QStringLiteral("Txt_ClientName"));
  ASSERT_TRUE(name && reference && client);
  for (QLineEdit* field : {reference, client}) {
    field->setFocus();
    QTest::keyClicks(field, QStringLiteral("R"));
  }
  // Save: the name typed without leaving the field is in the file.
  name->setFocus();
  QTest::keyClicks(name, QStringLiteral("Office QQ"));
  const std::string file = dir.File("typed.qrn");
  window.onChooseFile = [&](const LTFileDialog&, const std::string&, bool) { return file; };
  window.SaveProject();
  for (const auto& shown : messages.Shown()) ADD_FAILURE() << shown.text;
  EXPECT_EQ(core.Project().Name(), "Office QQ");
  EXPECT_FALSE(window.isWindowModified());
  {
    CTQRNSolvoMainImpl reader;
    ASSERT_EQ(reader.StartUp({file}), TStartUpResult::kRunning);
    EXPECT_EQ(reader.Project().Name(), "Office QQ");
  }
  // New: the text typed makes the project unsaved, so the save question comes (answered
  // Cancel: nothing happens).
  name->setFocus();
  QTest::keyClicks(name, QStringLiteral("XYZ"));
  ASSERT_EQ(name->text().toStdString(), "Office QQXYZ");
  messages.ScriptButton(kBtnCancel);
  window.NewProject();
  EXPECT_EQ(core.Project().Name(), "Office QQXYZ");
  EXPECT_TRUE(messages.ScriptUsed());
  // Undo: what is being typed is taken first; the typing since the save is one step, undone.
  QTest::keyClicks(name, QStringLiteral("!"));
  Action("Act_EditUndo").trigger();
  EXPECT_EQ(core.Project().Name(), "Office QQ");
  EXPECT_EQ(name->text().toStdString(), "Office QQ");
  EXPECT_FALSE(window.isWindowModified());
  // The address as well.
  auto* address = window.findChild<QPlainTextEdit*>(QStringLiteral("Txt_ClientAddress"));
  ASSERT_NE(address, nullptr);
  address->setFocus();
  QTest::keyClicks(address, QStringLiteral("Street 1"));
  window.SaveProject();
  EXPECT_EQ(core.Project().GetClientAddress(), "Street 1");
}

// While the add dialog is open, the unit it is filling in is no row; each unit added is.
TEST_F(EditSafetyUi, TheUnitBeingAddedIsNoRowYet) {
  OpenOffice();
  QTreeView& list = window.IndoorPage().List();
  const int before = uitest::RowCount(list);
  std::vector<int> seen;
  QTimer::singleShot(0, [&] {
    auto* dialog = dynamic_cast<TDlgQsIndPlacement*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    seen.push_back(uitest::RowCount(list));
    dialog->Ok();
    seen.push_back(uitest::RowCount(list));
    dialog->Ok();
    seen.push_back(uitest::RowCount(list));
    dialog->reject();
  });
  window.IndoorPage().AddUnits();
  EXPECT_EQ(seen, (std::vector<int>{before, before + 1, before + 2}));
  EXPECT_EQ(uitest::RowCount(list), before + 2);
  EXPECT_EQ(StaleViews(), "");
  // One step for everything the dialog added.
  Action("Act_EditUndo").trigger();
  EXPECT_EQ(uitest::RowCount(list), before);
}

// The views keep records, never pointers: nothing a drag carries or an item holds is a pointer.
TEST_F(EditSafetyUi, TheViewsHoldNoPointers) {
  OpenOffice();
  window.Tabs().setCurrentIndex(static_cast<int>(TQsTab::kOutdoor));
  const auto noPointers = [](const QModelIndex& index) {
    for (int role = Qt::UserRole; role < Qt::UserRole + 8; ++role) {
      EXPECT_NE(index.data(role).metaType().id(), QMetaType::VoidStar) << role;
    }
  };
  QTreeView& tree = window.OutdoorPage().Tree();
  for (const QModelIndex& node : AllNodes(tree)) noPointers(node);
  QTreeView& list = window.IndoorPage().List();
  for (int i = 0; i < uitest::RowCount(list); ++i) noPointers(uitest::RowIndex(list, i));
  // A drag carries the keys of the records dragged, in the program's own format.
  QModelIndexList dragged{uitest::RowIndex(list, 0)};
  std::unique_ptr<QMimeData> data(list.model()->mimeData(dragged));
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->formats(), QStringList{TRecordRowsModel::KeysMimeType()});
  EXPECT_EQ(KeysOfDrag(data.get()),
            std::vector<std::uint64_t>{window.IndoorPage().ListModel().KeyAt(0)});
  data.reset(tree.model()->mimeData({uitest::RowIndex(tree, 0)}));
  EXPECT_EQ(KeysOfDrag(data.get()),
            std::vector<std::uint64_t>{KeyOfNode(uitest::RowIndex(tree, 0))});
}

// Thousands of user actions on the demo office (fewer in a test run), mixed with undo and redo.
TEST_F(EditSafetyUi, ARandomWalkLeavesNoStaleViewAndTheStoreAsRecorded) {
  int steps = kWalkSteps;
  if (const char* text = std::getenv("QRN_WALK_STEPS")) steps = std::atoi(text);
  std::vector<unsigned> seeds(std::begin(kWalkSeeds), std::end(kWalkSeeds));
  if (const char* text = std::getenv("QRN_WALK_SEED")) {
    seeds = {static_cast<unsigned>(std::strtoul(text, nullptr, 10))};
  }
  for (const unsigned seed : seeds) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    core.SetModified(false);
    core.NewProject();
    OpenOffice();
    std::mt19937 random(seed);
    const auto pick = [&](int n) { return n <= 0 ? 0 : static_cast<int>(random() % n); };
    auto* engine = dynamic_cast<CTMemDbEngine*>(core.Factory().Engine(CTFactory::kProject));
    ASSERT_NE(engine, nullptr);
    // The store's contents at each depth of the history.
    std::vector<std::string> states{Contents()};
    std::size_t lastDepth = 0;
    std::ostringstream log;
    TOutdoorTabPage& outdoor = window.OutdoorPage();
    TIndoorTabPage& indoor = window.IndoorPage();
    // The models keep the rules of Qt's item models through every change (a broken rule ends
    // the test).
    const auto mode = QAbstractItemModelTester::FailureReportingMode::Fatal;
    QAbstractItemModelTester treeRules(&outdoor.TreeModel(), mode);
    QAbstractItemModelTester unconnectedRules(&outdoor.UnconnectedModel(), mode);
    QAbstractItemModelTester listRules(&indoor.ListModel(), mode);
    QAbstractItemModelTester roomRules(&indoor.Rooms().ListModel(), mode);
    QTreeView& tree = outdoor.Tree();
    QTreeView& list = indoor.List();
    const auto randomTreeNode = [&]() -> QModelIndex {
      const std::vector<QModelIndex> nodes = AllNodes(tree);
      return nodes.empty() ? QModelIndex()
                           : nodes[static_cast<std::size_t>(pick(static_cast<int>(nodes.size())))];
    };
    // Records the store for the step the history stands at, or (after an undo or a redo)
    // compares it with what was recorded for that step.
    const auto check = [&](bool history) {
      const std::size_t depth = static_cast<std::size_t>(engine->UndoDepth());
      int redoStep = 0;
      if (depth >= states.size() && (history || engine->CanRedo(redoStep))) {
        ADD_FAILURE() << "no state recorded for step " << depth << " after " << log.str();
        return;
      }
      if (history) {
        // An action that made two steps (a text still being typed taken when a tab changed,
        // then the action's own) leaves the state between them unrecorded.
        if (!states[depth].empty()) {
          EXPECT_EQ(Contents(), states[depth]) << "after " << log.str();
        }
      } else if (engine->CanRedo(redoStep)) {
        // No step made: the steps Redo would take stay, and so do their states.
        states[depth] = Contents();
      } else {
        // Steps between the one recorded before and this one (a text still being typed taken
        // when a tab changed, then the action's own step) are not known.
        const std::size_t known = std::min(states.size(), lastDepth + 1);
        states.resize(depth + 1);
        for (std::size_t d = known; d < depth; ++d) states[d].clear();
        states[depth] = Contents();
      }
      lastDepth = static_cast<std::size_t>(engine->UndoDepth());
    };
    for (int step = 0; step < steps; ++step) {
      const int action = pick(25);
      log << step << ":" << action << " ";
      messages.ClearScript();
      // A text typed by the step before is taken now, a step of its own (the test of typed text
      // drives the taking by other actions).
      window.TakeTyping();
      check(false);
      bool history = false;
      switch (action) {
        case 0:
        case 1:
          window.Tabs().setCurrentIndex(pick(kTabCount));
          break;
        case 2:
          if (uitest::RowCount(list) > 0) {
            list.clearSelection();
            list.setCurrentIndex(uitest::RowIndex(list, pick(uitest::RowCount(list))));
          }
          break;
        case 3:
          if (const QModelIndex node = randomTreeNode(); node.isValid()) tree.setCurrentIndex(node);
          break;
        case 4:
          AnswerNextDialog(true, 1 + pick(2));
          indoor.AddUnits();
          break;
        case 5:
          AnswerNextDialog(pick(2) == 0);
          indoor.EditSelected();
          break;
        case 6:
          messages.ScriptButton(pick(3) == 0 ? kBtnNo : kBtnYes);
          indoor.DeleteSelected();
          break;
        case 7:
          outdoor.onOutdoorDialog = [&](TDlgQsOutPlacement& dialog) {
            if (pick(3) == 0) {
              QTimer::singleShot(0, &dialog, [&dialog] { dialog.reject(); });
            } else {
              uitest::OkOutdoorDialog(dialog);
            }
          };
          outdoor.AddSystem();
          break;
        case 8:
          AnswerNextDialog(pick(2) == 0);
          outdoor.onOutdoorDialog = {};
          outdoor.EditSelected();
          break;
        case 9:
          outdoor.CopySelected();
          break;
        case 10:
          messages.ScriptButton(kBtnYes);
          outdoor.DeleteSelected();
          break;
        case 11:
        case 12: {
          // A drag: a unit of the list or the tree onto a node of the tree.
          const QModelIndex target = randomTreeNode();
          std::vector<Cls_QsIndPlacement*> units = core.Project().GetIndoorPlacements();
          if (!target.isValid() || units.empty()) break;
          Cls_QsIndPlacement* dragged =
              units[static_cast<std::size_t>(pick(static_cast<int>(units.size())))];
          Cls_QsDevicePlacement* onto = outdoor.PlacementOfKey(KeyOfNode(target));
          if (onto && MayDropOnto(*dragged, *onto)) outdoor.Drop(*dragged, *onto);
          break;
        }
        case 13:
        case 14:
        case 15: {
          // A text still being typed is a step of its own, taken before the undo or the redo
          // (the test of typed text drives that): recorded here first.
          window.TakeTyping();
          const std::size_t depth = static_cast<std::size_t>(engine->UndoDepth());
          states.resize(std::max(states.size(), depth + 1));
          states[depth] = Contents();
          lastDepth = depth;
          if (action == 15) {
            Action("Act_EditRedo").trigger();
          } else {
            for (int n = 1 + pick(3); n > 0; --n) Action("Act_EditUndo").trigger();
          }
          history = true;
          break;
        }
        case 16: {
          auto* name = window.findChild<QLineEdit*>(QStringLiteral("Txt_Name"));
          window.Tabs().setCurrentIndex(0);
          name->setFocus();
          QTest::keyClicks(name, QString::number(pick(10)));
          window.Tabs().setCurrentIndex(pick(2));
          break;
        }
        case 17:
          AnswerNextDialog(true);
          indoor.Rooms().AddRoom();
          break;
        case 18: {
          // A room edited (confirmed or cancelled) or deleted.
          QTreeView& rooms = indoor.Rooms().List();
          if (uitest::RowCount(rooms) == 0) break;
          rooms.clearSelection();
          rooms.setCurrentIndex(uitest::RowIndex(rooms, pick(uitest::RowCount(rooms))));
          if (pick(3) == 0) {
            messages.ScriptButton(kBtnYes);
            indoor.Rooms().DeleteSelected();
          } else {
            AnswerNextDialog(pick(2) == 0);
            indoor.Rooms().EditSelected();
          }
          break;
        }
        case 19: {
          // A branch length entered (or the window cancelled) on the piping tab.
          window.Tabs().setCurrentIndex(static_cast<int>(TQsTab::kPiping));
          if (window.Tabs().currentIndex() != static_cast<int>(TQsTab::kPiping)) break;
          TPipingTabPage& piping = window.PipingPage();
          Cls_QsOutPlacement* system = piping.Logic().Selected();
          if (!system) break;
          std::vector<Cls_QsPipingNode*> nodes;
          for (Cls_QsPipingNode* node : GetPipingNodes(*system)) {
            if (!node->IsRoot()) nodes.push_back(node);
          }
          if (nodes.empty()) break;
          const bool confirm = pick(3) != 0;
          const double length = 2 + pick(30);
          piping.onLengthDialog = [confirm, length](TDlgQsPipingNode& dialog) {
            QTimer::singleShot(0, &dialog, [&dialog, confirm, length] {
              dialog.Length().Model().SetValue(length);
              if (confirm) dialog.Ok();
              if (dialog.isVisible()) dialog.reject();
            });
          };
          piping.EnterLength(
              *nodes[static_cast<std::size_t>(pick(static_cast<int>(nodes.size())))]);
          break;
        }
        case 20: {
          // Another refrigerant chosen.
          window.Tabs().setCurrentIndex(static_cast<int>(TQsTab::kIndoor));
          auto* refrigerant = window.findChild<QComboBox*>(QStringLiteral("Cmb_Refrigerant"));
          if (!refrigerant || refrigerant->count() < 2 || pick(4) != 0) break;
          const int index = pick(refrigerant->count());
          refrigerant->setCurrentIndex(index);
          emit refrigerant->activated(index);
          break;
        }
        case 21:
          // A system's lengths entered by hand from now on, or estimated again.
          if (dynamic_cast<Cls_QsOutPlacement*>(outdoor.SelectedPlacement())) {
            outdoor.onOutdoorDialog = [&](TDlgQsOutPlacement& dialog) {
              uitest::OkOutdoorDialog(dialog, [](TDlgQsOutPlacement& shown) {
                if (auto* manual = shown.findChild<QCheckBox*>(QStringLiteral("Chb_Locked"))) {
                  manual->click();
                }
              });
            };
            outdoor.EditSelected();
          }
          break;
        case 22: {
          // The outdoor dialog's own edits: boxes and headers added, units dragged from its
          // list or its tree onto a node or back to the list, a node deleted; confirmed or
          // cancelled.
          if (uitest::RowCount(tree) == 0) break;
          tree.setCurrentIndex(uitest::RowIndex(tree, pick(uitest::RowCount(tree))));
          if (!dynamic_cast<Cls_QsOutPlacement*>(outdoor.SelectedPlacement())) break;
          const bool confirm = pick(3) != 0;
          std::vector<int> moves;
          for (int n = 1 + pick(4); n > 0; --n) moves.push_back(pick(5));
          messages.ScriptButton(kBtnYes);
          outdoor.onOutdoorDialog = [&, confirm, moves](TDlgQsOutPlacement& dialog) {
            QTimer::singleShot(0, &dialog, [&, confirm, moves] {
              const auto randomNode = [&]() -> Cls_QsDevicePlacement* {
                std::vector<Cls_QsDevicePlacement*> nodes;
                for (const auto& placement : core.Project().GetPlacements()) {
                  if (placement->GetTopAncestor() == &dialog.Logic().System()) {
                    nodes.push_back(placement.get());
                  }
                }
                return nodes[static_cast<std::size_t>(pick(static_cast<int>(nodes.size())))];
              };
              const auto click = [&dialog](const char* name) {
                auto* button = dialog.findChild<QPushButton*>(QString::fromLatin1(name));
                if (button && button->isEnabled()) button->click();
              };
              for (int move : moves) {
                switch (move) {
                  case 0:
                    click("Btn_AddBS");
                    break;
                  case 1:
                    click("Btn_AddHeader");
                    break;
                  case 2: {
                    QListWidget& available = dialog.Available();
                    if (available.count() == 0) break;
                    available.clearSelection();
                    available.item(pick(available.count()))->setSelected(true);
                    dialog.DropOnTree(CTOutdoorDialog::DragSource::kAvailableList, randomNode());
                    break;
                  }
                  case 3:
                    dialog.SelectNode(randomNode());
                    if (pick(2) == 0) {
                      dialog.DropOnAvailableList();
                    } else {
                      dialog.DropOnTree(CTOutdoorDialog::DragSource::kTree, randomNode());
                    }
                    break;
                  case 4:
                    dialog.SelectNode(randomNode());
                    click("Btn_Del");
                    break;
                }
              }
              if (confirm) dialog.Ok();
              if (dialog.isVisible()) dialog.reject();
            });
          };
          outdoor.EditSelected();
          outdoor.onOutdoorDialog = {};
          break;
        }
        case 23: {
          // On the wiring diagram: a unit renamed, or told which remote controller it uses.
          window.Tabs().setCurrentIndex(static_cast<int>(TQsTab::kWiring));
          if (window.Tabs().currentIndex() != static_cast<int>(TQsTab::kWiring)) break;
          TWiringTabPage& wiring = window.WiringPage();
          Cls_QsOutPlacement* system = wiring.Logic().System();
          if (!system) break;
          std::vector<Cls_QsIndPlacement*> units;
          for (Cls_QsIndPlacement* unit : core.Project().GetIndoorPlacements()) {
            if (unit->GetTopAncestor() == system) units.push_back(unit);
          }
          if (units.empty()) break;
          // What the context menu over the unit does.
          wiring.Logic().menuElement =
              units[static_cast<std::size_t>(pick(static_cast<int>(units.size())))];
          if (pick(2) == 0) {
            messages.ScriptInputOk("W" + std::to_string(pick(100)));
            RenameWiringDevice(core, wiring.Logic());
          } else {
            ChooseRemoteController(core, wiring.Logic(), 1 + pick(3));
          }
          if (wiring.onDesignChanged) wiring.onDesignChanged();
          break;
        }
        case 24: {
          // On the central-control tab: a management system or a controller chosen, a system
          // moved up or down, a break set or taken away.
          window.Tabs().setCurrentIndex(static_cast<int>(TQsTab::kCentral));
          if (window.Tabs().currentIndex() != static_cast<int>(TQsTab::kCentral)) break;
          TCentralTabPage& central = window.CentralPage();
          const int what = pick(4);
          if (what < 2) {
            QListWidget& choices = what == 0 ? central.Management() : central.Central();
            if (choices.count() == 0) break;
            choices.setCurrentRow(pick(choices.count()));
            emit choices.itemClicked(choices.currentItem());
            break;
          }
          QListWidget& systems = central.Systems();
          if (systems.count() == 0) break;
          systems.setCurrentRow(pick(systems.count()));
          const char* name = what == 3 ? "Btn_BreakOU" : (pick(2) == 0 ? "Btn_UpOU" : "Btn_DownOU");
          auto* button = central.findChild<QPushButton*>(QString::fromLatin1(name));
          if (button && button->isEnabled()) button->click();
          break;
        }
      }
      QApplication::processEvents();
      // The views as a fresh fill shows them.
      const std::string stale = StaleViews();
      ASSERT_EQ(stale, "") << "after " << log.str();
      // The store as recorded for this step of the history: an undo or a redo must give back
      // exactly what the step left.
      check(history);
      if (::testing::Test::HasFailure()) return;
      // Far from the history's limit, so that the recorded depths stay those of the steps.
      if (engine->UndoDepth() > 150) {
        while (engine->UndoDepth() > 100) Action("Act_EditUndo").trigger();
        check(true);
      }
    }
  }
}

}  // namespace
