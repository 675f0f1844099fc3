// A design entered in the desktop program as a user enters it: units through the indoor dialog,
// a system on the outdoor tab, units dropped onto it, the results in the indoor list, deleting,
// reordering, copying a system, the option dialog, and saving and reopening the project.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <QWheelEvent>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "LayoutCheck.h"
#include "UiTestSupport.h"
#include "app/QRNSolvoMain.h"
#include "design/model/QsIndPlacement.h"
#include "design/model/QsOutPlacement.h"
#include "forms/PipingTab.h"
#include "i18n/HeadlessMessageUi.h"
#include "i18n/MessageButtons.h"
#include "platform/CodePage.h"
#include "platform/SettingsStore.h"
#include "preferences/Preferences.h"
#include "support/TestSupport.h"
#include "ui/CentralTabPage.h"
#include "ui/DimValueWidget.h"
#include "ui/IndoorDialogWindow.h"
#include "ui/IndoorTabPage.h"
#include "ui/MainWindow.h"
#include "ui/OutdoorDialogWindow.h"
#include "ui/OutdoorTabPage.h"
#include "ui/PipingTabPage.h"
#include "ui/PrintParamsWindow.h"
#include "ui/QtText.h"
#include "ui/ReportsTabPage.h"
#include "ui/WiringTabPage.h"

namespace {

using uitest::VisibleWindow;

TDlgQsIndPlacement* VisibleIndoorDialog() {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (auto* d = dynamic_cast<TDlgQsIndPlacement*>(w); d && d->isVisible()) return d;
  }
  return nullptr;
}

std::vector<std::string> RowNames(QTreeView& list) {
  std::vector<std::string> names;
  for (int i = 0; i < uitest::RowCount(list); ++i) {
    names.push_back(ToProgramText(uitest::CellText(list, i, 0)));
  }
  return names;
}

class DesignFlowUi : public ::testing::Test {
 protected:
  void SetUp() override {
    core.SetFrontEnd(&window);
    ASSERT_EQ(core.StartUp({}), TStartUpResult::kRunning);
    std::filesystem::create_directories(artifacts);
  }
  void TearDown() override {
    core.SetModified(false);
    window.close();
    core.SetFrontEnd(nullptr);
  }

  void Grab(QWidget& widget, const std::string& name) {
    QApplication::processEvents();
    widget.grab().toImage().save(QString::fromStdString(artifacts + "/" + name + ".png"));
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
};

TEST_F(DesignFlowUi, FromUnitsToASavedAndReopenedProject) {
  window.RefreshState();
  window.IndoorPage().Fill();
  window.resize(1280, 800);
  window.show();
  QTabWidget& tabs = window.Tabs();
  TIndoorTabPage& indoor = window.IndoorPage();
  QTreeView& list = indoor.List();

  // The project's identity, typed in and confirmed with Enter.
  for (const auto& [name, text] :
       {std::pair{"Txt_Name", "Офис"}, std::pair{"Txt_ProjectReference", "И. Петров"},
        std::pair{"Txt_ClientName", "ООО Север"}}) {
    auto* edit = indoor.findChild<QLineEdit*>(QLatin1String(name));
    ASSERT_NE(edit, nullptr) << name;
    edit->setText(QString::fromUtf8(text));
    QTest::keyClick(edit, Qt::Key_Return);
  }
  EXPECT_EQ(core.Project().Name(), testsupport::Ansi("Офис"));
  // The focused control's long hint shows in the status bar.
  window.activateWindow();
  QApplication::setActiveWindow(&window);
  indoor.List().setFocus();
  QApplication::processEvents();
  EXPECT_TRUE(
      window.statusBar()->currentMessage().startsWith(QString::fromUtf8("Внутренние блоки")))
      << window.statusBar()->currentMessage().toStdString();

  // Without a system the piping tab is refused.
  tabs.setCurrentIndex(2);
  EXPECT_EQ(tabs.currentIndex(), 0);

  // Three units through the dialog, 3, 4 and 5 kW of total cooling.
  QTimer::singleShot(0, [&] {
    TDlgQsIndPlacement* dialog = VisibleIndoorDialog();
    ASSERT_NE(dialog, nullptr);
    for (const char* kw : {"3", "4", "5"}) {
      TDimValue& total = dialog->ValueControl(CTIndoorDialog::Value::kTotalRequired);
      total.Edit().selectAll();
      QTest::keyClicks(&total.Edit(), kw);
      total.Model().Leave();
      dialog->Ok();
    }
    dialog->reject();
  });
  indoor.AddUnits();
  ASSERT_EQ(uitest::RowCount(list), 3);
  EXPECT_EQ(RowNames(list), (std::vector<std::string>{"Ind 1", "Ind 2", "Ind 3"}));

  // A system on the outdoor tab, and the units dropped onto it from the unconnected list.
  tabs.setCurrentIndex(1);
  ASSERT_EQ(tabs.currentIndex(), 1);
  TOutdoorTabPage& outdoor = window.OutdoorPage();
  outdoor.onOutdoorDialog = [](TDlgQsOutPlacement& dialog) {
    uitest::OkOutdoorDialog(dialog, {}, [] { ADD_FAILURE() << "the outdoor dialog refused OK"; });
  };
  outdoor.AddSystem();
  auto* system = dynamic_cast<Cls_QsOutPlacement*>(outdoor.SelectedPlacement());
  ASSERT_NE(system, nullptr);
  ASSERT_EQ(uitest::RowCount(outdoor.Unconnected()), 3);
  while (uitest::RowCount(outdoor.Unconnected()) > 0) {
    outdoor.Unconnected().setCurrentIndex(uitest::RowIndex(outdoor.Unconnected(), 0));
    Cls_QsDevicePlacement* unit = outdoor.SelectedUnconnected();
    ASSERT_NE(unit, nullptr);
    ASSERT_TRUE(outdoor.Drop(*unit, *system));
  }
  ASSERT_EQ(uitest::RowCount(outdoor.Tree()), 1);
  EXPECT_EQ(uitest::RowCount(outdoor.Tree(), uitest::RowIndex(outdoor.Tree(), 0)), 3);
  ASSERT_NE(system->GetModel(), nullptr) << system->GetErrorText();
  outdoor.SelectPlacement(system);
  EXPECT_TRUE(outdoor.SelectionGroup().isVisible());
  Grab(window, "flow-outdoor-tab");

  // Back on the indoor tab every unit shows its model and capacities.
  tabs.setCurrentIndex(0);
  ASSERT_EQ(uitest::RowCount(list), 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_FALSE(uitest::CellText(list, i, 1).isEmpty()) << i;
    EXPECT_FALSE(uitest::CellText(list, i, 4).isEmpty()) << i;
  }
  Grab(window, "flow-indoor-tab");

  // The third unit dragged before the first.
  indoor.MoveRow(2, 0);
  EXPECT_EQ(RowNames(list), (std::vector<std::string>{"Ind 3", "Ind 1", "Ind 2"}));

  // Deleting a connected unit asks: No keeps it, Yes deletes it.
  list.clearSelection();
  uitest::SelectRow(list, 1);
  messages.ScriptButton(kBtnNo);
  indoor.DeleteSelected();
  EXPECT_EQ(uitest::RowCount(list), 3);
  uitest::SelectRow(list, 1);
  messages.ScriptButton(kBtnYes);
  indoor.DeleteSelected();
  EXPECT_EQ(RowNames(list), (std::vector<std::string>{"Ind 3", "Ind 2"}));
  ASSERT_EQ(messages.Shown().size(), 2u);
  messages.ClearShown();

  // The option dialog of a unit chosen by hand, opened from its indoor dialog.
  list.clearSelection();
  uitest::SelectRow(list, 0);
  bool optionsShown = false;
  QTimer::singleShot(0, [&] {
    TDlgQsIndPlacement* dialog = VisibleIndoorDialog();
    ASSERT_NE(dialog, nullptr);
    Grab(*dialog, "flow-indoor-dialog");
    auto* manual = dialog->findChild<QWidget*>(QStringLiteral("Chb_Manual"));
    auto* options = dialog->findChild<QPushButton*>(QStringLiteral("Btn_SelOptions"));
    ASSERT_NE(manual, nullptr);
    ASSERT_NE(options, nullptr);
    QTest::mouseClick(manual, Qt::LeftButton);
    ASSERT_TRUE(options->isEnabled());
    QTimer::singleShot(0, [&] {
      QWidget* chooser = VisibleWindow(QStringLiteral("TFrm_ChooseOptions"));
      ASSERT_NE(chooser, nullptr);
      auto* allowed = chooser->findChild<QListWidget*>(QStringLiteral("Lbx_Allowed"));
      auto* selected = chooser->findChild<QListWidget*>(QStringLiteral("Lbx_Selected"));
      ASSERT_TRUE(allowed && selected);
      optionsShown = allowed->count() + selected->count() > 0;
      Grab(*chooser, "option-dialog");
      static_cast<QDialog*>(chooser)->reject();
    });
    options->click();
    dialog->Ok();
  });
  indoor.EditSelected();
  EXPECT_TRUE(optionsShown);
  for (const auto& shown : messages.Shown()) ADD_FAILURE() << shown.text;

  // The system copied with its units: they join the end of the indoor list.
  tabs.setCurrentIndex(1);
  ASSERT_TRUE(outdoor.SelectPlacement(system));
  outdoor.CopySelected();
  ASSERT_EQ(uitest::RowCount(outdoor.Tree()), 2);
  EXPECT_EQ(outdoor.SelectedPlacement()->Name(), testsupport::Ansi("Копия ") + system->Name());
  tabs.setCurrentIndex(0);
  EXPECT_EQ(uitest::RowCount(list), 4);

  // Saved: the title loses its mark; a new project is empty; reopened, it is all there.
  const std::string file = dir.File("office.qrn");
  window.onChooseFile = [&](const LTFileDialog&, const std::string&, bool) { return file; };
  ASSERT_TRUE(window.isWindowModified());
  window.SaveProjectAs();
  EXPECT_FALSE(window.isWindowModified());
  ASSERT_TRUE(std::filesystem::exists(file));
  const std::vector<std::string> names = RowNames(list);
  window.NewProject();
  EXPECT_EQ(uitest::RowCount(list), 0);
  window.OpenProject();
  EXPECT_FALSE(window.isWindowModified());
  tabs.setCurrentIndex(0);
  EXPECT_EQ(RowNames(list), names);
  tabs.setCurrentIndex(1);
  EXPECT_EQ(uitest::RowCount(outdoor.Tree()), 2);
  for (const auto& shown : messages.Shown()) ADD_FAILURE() << shown.text;
}

}  // namespace

namespace {

// The demo office as the command line builds it, opened in the window, each tab and dialog
// grabbed for looking at (the README's pictures come from here).
TEST_F(DesignFlowUi, TheDemoProjectInEveryWindow) {
  const std::string demo = dir.File("demo");
  const std::string command = std::string(QRN_CLI_PATH) + " demo --out " + demo + " >/dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0);
  const std::string file = demo + "/project.qrn";
  window.onChooseFile = [&](const LTFileDialog&, const std::string&, bool) { return file; };
  window.OpenProject();
  for (const auto& shown : messages.Shown()) ADD_FAILURE() << shown.text;
  window.resize(1280, 800);
  window.show();
  QTabWidget& tabs = window.Tabs();
  tabs.setCurrentIndex(0);
  ASSERT_GT(uitest::RowCount(window.IndoorPage().List()), 3);
  Grab(window, "demo-indoor-tab");
  tabs.setCurrentIndex(1);
  ASSERT_EQ(tabs.currentIndex(), 1);
  TOutdoorTabPage& outdoor = window.OutdoorPage();
  ASSERT_GT(uitest::RowCount(outdoor.Tree()), 0);
  outdoor.Tree().setCurrentIndex(uitest::RowIndex(outdoor.Tree(), 0));
  Grab(window, "demo-outdoor-tab");

  // A unit's dialog with its values, and the outdoor dialog.
  QModelIndex unitNode = uitest::RowIndex(outdoor.Tree(), 0, uitest::RowIndex(outdoor.Tree(), 0));
  while (unitNode.isValid() && uitest::RowCount(outdoor.Tree(), unitNode) > 0) {
    unitNode = uitest::RowIndex(outdoor.Tree(), 0, unitNode);
  }
  ASSERT_TRUE(unitNode.isValid());
  outdoor.Tree().setCurrentIndex(unitNode);
  QTimer::singleShot(0, [&] {
    TDlgQsIndPlacement* dialog = VisibleIndoorDialog();
    ASSERT_NE(dialog, nullptr);
    Grab(*dialog, "demo-indoor-dialog");
    dialog->reject();
  });
  outdoor.EditSelected();
  outdoor.Tree().setCurrentIndex(uitest::RowIndex(outdoor.Tree(), 0));
  outdoor.onOutdoorDialog = [this](TDlgQsOutPlacement& dialog) {
    QTimer::singleShot(0, &dialog, [this, &dialog] {
      Grab(dialog, "demo-outdoor-dialog");
      dialog.reject();
    });
  };
  outdoor.EditSelected();
  EXPECT_FALSE(window.isWindowModified());

  // The piping tab, and the reports tab writing the report and opening it.
  tabs.setCurrentIndex(2);
  ASSERT_EQ(tabs.currentIndex(), 2);
  Grab(window, "demo-piping-tab");
  // The total pipe length and additional charge beside the diagram; Ctrl + wheel zooms, the fit
  // button (and Ctrl + 0) brings the whole diagram into view.
  TPipingTabPage& piping = window.PipingPage();
  auto* summary = piping.findChild<QLabel*>(QStringLiteral("Lbl_PipSummary"));
  ASSERT_NE(summary, nullptr);
  EXPECT_TRUE(summary->text().contains(QString::fromUtf8("Общая длина труб: ")));
  EXPECT_TRUE(summary->text().contains(QString::fromUtf8("Дополнительная заправка: ")));
  const QSize full = piping.PaintBox().size();
  QWheelEvent wheel(QPointF(5, 5), piping.PaintBox().mapToGlobal(QPointF(5, 5)), QPoint(),
                    QPoint(0, -120), Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(&piping.PaintBox(), &wheel);
  EXPECT_DOUBLE_EQ(piping.Logic().Scale(), 0.8);
  EXPECT_LT(piping.PaintBox().width(), full.width());
  Grab(window, "demo-piping-tab-80");
  auto* fit = piping.findChild<QPushButton*>(QStringLiteral("Btn_PipFit"));
  ASSERT_NE(fit, nullptr);
  fit->click();
  auto* view = piping.findChild<QScrollArea*>(QStringLiteral("Sbx_Piping"));
  ASSERT_NE(view, nullptr);
  EXPECT_LE(piping.PaintBox().width(), view->viewport()->width());
  EXPECT_LE(piping.PaintBox().height(), view->viewport()->height());
  bool fitKey = false;
  for (const QShortcut* shortcut : piping.findChildren<QShortcut*>()) {
    fitKey = fitKey || shortcut->key() == QKeySequence(Qt::CTRL | Qt::Key_0);
  }
  EXPECT_TRUE(fitKey);
  Grab(window, "demo-piping-tab-fit");
  // At 1024 px wide with an element selected nothing on the tab overlaps or is cut.
  {
    const QSize before = window.size();
    window.resize(1024, 768);
    fit->click();
    // A double click (single clicks are spaced out) on the first element the diagram shows,
    // drawn first: the drawing places them.
    piping.PaintBox().grab();
    const QSize box = piping.PaintBox().size();
    for (int y = 2; y < box.height() && piping.Logic().SelectedNodeText().empty(); y += 3) {
      for (int x = 2; x < box.width() && piping.Logic().SelectedNodeText().empty(); x += 3) {
        QTest::mouseDClick(&piping.PaintBox(), Qt::LeftButton, {}, QPoint(x, y));
      }
    }
    ASSERT_FALSE(piping.Logic().SelectedNodeText().empty());
    QApplication::processEvents();
    EXPECT_EQ(uitest::LayoutFaults(piping), std::vector<std::string>{})
        << uitest::FaultText(uitest::LayoutFaults(piping));
    // Every tab at that size and at the window's least size, which is never below the
    // designed 800 x 600.
    EXPECT_GE(window.minimumWidth(), 800);
    EXPECT_GE(window.minimumHeight(), 600);
    for (const QSize size : {QSize(1024, 768), window.minimumSize()}) {
      window.resize(size);
      for (int tab = 0; tab < tabs.count(); ++tab) {
        tabs.setCurrentIndex(tab);
        QApplication::processEvents();
        EXPECT_EQ(uitest::LayoutFaults(window), std::vector<std::string>{})
            << size.width() << " x " << size.height() << ", tab " << tab << "\n"
            << uitest::FaultText(uitest::LayoutFaults(window));
      }
    }
    tabs.setCurrentIndex(2);
    window.resize(before);
  }
  // Elsewhere on the tab the wheel scrolls the diagram, even over the system list: a line per
  // notch, sideways with Shift, a page with Ctrl.
  {
    auto* area = piping.findChild<QScrollArea*>(QStringLiteral("Sbx_Piping"));
    auto* systems = piping.findChild<QComboBox*>(QStringLiteral("Cmb_PipOU"));
    ASSERT_TRUE(area && systems);
    const int systemShown = systems->currentIndex();
    QScrollBar& across = *area->horizontalScrollBar();
    const auto turn = [&](QWidget& under, Qt::KeyboardModifiers modifiers, int delta = -120) {
      QWheelEvent notch(QPointF(5, 5), under.mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, delta),
                        Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
      QApplication::sendEvent(&under, &notch);
    };
    // Zoomed in far enough for the diagram to scroll sideways.
    for (int i = 0; i < 12 && across.maximum() <= across.singleStep() + across.pageStep(); ++i)
      turn(piping.PaintBox(), Qt::ControlModifier, 120);
    ASSERT_GT(across.maximum(), across.singleStep() + across.pageStep());
    across.setValue(0);
    turn(*systems, Qt::ShiftModifier);
    EXPECT_EQ(across.value(), across.singleStep());
    EXPECT_EQ(systems->currentIndex(), systemShown);
    turn(*systems, Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_EQ(across.value(), std::min(across.maximum(), across.singleStep() + across.pageStep()));
    fit->click();
  }

  // The wiring tab lists the systems and draws the chosen one.
  tabs.setCurrentIndex(3);
  ASSERT_EQ(tabs.currentIndex(), 3);
  TWiringTabPage& wiring = window.WiringPage();
  EXPECT_EQ(wiring.Systems().count(), uitest::RowCount(outdoor.Tree()));
  EXPECT_GE(wiring.Systems().currentIndex(), 0);
  EXPECT_GT(wiring.PaintBox().width(), 100);
  EXPECT_GT(wiring.PaintBox().height(), 100);
  // The first indoor unit stands one column right of the system, on its row.
  QTest::mouseClick(&wiring.PaintBox(), Qt::LeftButton, {}, QPoint(330, 50));
  EXPECT_FALSE(wiring.Logic().selectedText.empty());
  Grab(window, "demo-wiring-tab");

  // The central tab: the office has a central controller, so the units it needs are listed.
  tabs.setCurrentIndex(4);
  ASSERT_EQ(tabs.currentIndex(), 4);
  TCentralTabPage& central = window.CentralPage();
  EXPECT_GT(central.Management().count(), 0);
  EXPECT_GT(central.Central().count(), 1);
  EXPECT_GT(central.Central().currentRow(), 0);
  EXPECT_GT(central.Solutions().count(), 0);
  EXPECT_EQ(central.Systems().count(), uitest::RowCount(outdoor.Tree()));
  EXPECT_GT(central.PaintBox().height(), 24);
  Grab(window, "demo-central-tab");
  EXPECT_FALSE(window.isWindowModified());
  // Selecting the last system lets it move up, not down.
  auto* up = central.findChild<QPushButton*>(QStringLiteral("Btn_UpOU"));
  auto* down = central.findChild<QPushButton*>(QStringLiteral("Btn_DownOU"));
  ASSERT_TRUE(up && down);
  EXPECT_FALSE(up->isEnabled());
  central.Systems().setCurrentRow(central.Systems().count() - 1);
  EXPECT_TRUE(up->isEnabled());
  EXPECT_FALSE(down->isEnabled());
  tabs.setCurrentIndex(5);
  ASSERT_EQ(tabs.currentIndex(), 5);
  Grab(window, "demo-reports-tab");
  const std::string report = dir.File("office-report");
  window.onChooseFile = [&](const LTFileDialog&, const std::string&, bool) { return report; };
  std::vector<std::string> opened;
  window.onOpenDocument = [&](const std::string& path) {
    opened.push_back(path);
    return true;
  };
  window.ReportsPage().onWriteReport();
  EXPECT_EQ(opened, std::vector<std::string>{report + ".rtf"});
  EXPECT_EQ(testsupport::ReadFile(report + ".rtf").rfind("{\\rtf1", 0), 0u);
  for (const auto& shown : messages.Shown()) ADD_FAILURE() << Utf8FromCp1251(shown.text);

  // The distributor's print parameters.
  QTimer::singleShot(0, [&] {
    QWidget* dialog = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (dynamic_cast<TPrintParamsWindow*>(w) && w->isVisible()) dialog = w;
    }
    ASSERT_NE(dialog, nullptr);
    Grab(*dialog, "print-parameters");
    // A logo path too long for its label shows its first two folders and the name, whole in
    // the tool tip.
    const std::string logo =
        "/home/anna/Documents/distributor-material/logos-for-every-report/north-logo.png";
    messages.ScriptFile(logo);
    auto* browse = dialog->findChild<QPushButton*>(QStringLiteral("Btn_Browse"));
    auto* label = dialog->findChild<QLabel*>(QStringLiteral("Lbl_FileName"));
    ASSERT_TRUE(browse && label);
    browse->click();
    EXPECT_EQ(label->text().toStdString(), "/home/anna/.../north-logo.png");
    EXPECT_EQ(label->toolTip().toStdString(), logo);
    EXPECT_LE(dialog->width(), 700);
    static_cast<QDialog*>(dialog)->reject();
  });
  window.ReportsPage().onDistributor();
}

}  // namespace
