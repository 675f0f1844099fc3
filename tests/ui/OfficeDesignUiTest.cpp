// The demo office of examples/office.json built entirely through the desktop program's windows,
// as a user builds it: the identity and refrigerant on the indoor tab, every indoor-side unit
// through its dialog, both systems through the outdoor dialog (units dropped where the design
// puts them, BS boxes and the header added there, manual piping switched on), the pipe lengths
// and names on the piping tab, the remote-controller arrangement on the wiring tab and the
// central controller on the central tab. Saved, the project must check exactly as the design
// does on the command line.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <QTreeWidget>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "app/EditHistory.h"
#include "app/QRNSolvoMain.h"
#include "design/model/ProgramFactory.h"
#include "design/model/QsIndPlacement.h"
#include "design/model/QsOutPlacement.h"
#include "design/model/QsPipingNodes.h"
#include "designfile/PipingNames.h"
#include "forms/IndoorDialog.h"
#include "forms/OutdoorDialog.h"
#include "forms/PipingTab.h"
#include "forms/WiringTab.h"
#include "i18n/HeadlessMessageUi.h"
#include "i18n/MessageButtons.h"
#include "objectstore/DbEngine.h"
#include "platform/CodePage.h"
#include "platform/MemoryStream.h"
#include "platform/SettingsStore.h"
#include "preferences/Preferences.h"
#include "support/TestSupport.h"
#include "ui/AdapterDialogWindow.h"
#include "ui/BranchLengthDialogWindow.h"
#include "ui/CentralTabPage.h"
#include "ui/DimValueWidget.h"
#include "ui/IndoorDialogWindow.h"
#include "ui/IndoorTabPage.h"
#include "ui/MainWindow.h"
#include "ui/OutdoorDialogWindow.h"
#include "ui/OutdoorTabPage.h"
#include "ui/PipingTabPage.h"
#include "ui/QtText.h"
#include "ui/VentilationDialogWindow.h"
#include "ui/WiringTabPage.h"

namespace {

using uitest::VisibleWindow;
using F = CTOutdoorDialog::DimField;
using S = CTOutdoorDialog::DragSource;

// An indoor unit of the office as the design gives it (UTF-8; a model means chosen by hand,
// a required capacity of 0 means none).
struct LTOfficeUnit {
  const char* name;
  const char* family;
  const char* model;
  double coolDb, coolRh, coolTotal, coolSensible, heatDb, heatTotal;
};
constexpr LTOfficeUnit kOfficeUnits[] = {
    {"1.01 Приёмная", "CF", nullptr, 24, 50, 3.4, 2.6, 21, 3.6},
    {"1.02 Кабинет директора", "WL", "QWL-28", 23, 50, 0, 0, 22, 0},
    {"1.03 Переговорная", "CF", nullptr, 24, 50, 5.0, 3.8, 21, 5.2},
    {"1.04 Открытый офис A", "DM", nullptr, 24, 50, 7.6, 5.8, 21, 8.0},
    {"1.05 Открытый офис B", "DM", nullptr, 24, 50, 7.6, 5.8, 21, 8.0},
    {"1.06 Бухгалтерия", "CC", "QCC-28", 24, 50, 0, 0, 21, 0},
    {"1.07 Серверная", "WL", "QWL-36", 22, 45, 0, 0, 18, 0},
    {"1.08 Коридор", "DS", nullptr, 25, 50, 1.8, 0, 20, 2.0},
    {"2.01 Кабинет 201", "CF", nullptr, 24, 50, 2.6, 2.0, 21, 2.8},
    {"2.02 Кабинет 202", "CF", nullptr, 24, 50, 2.6, 2.0, 21, 2.8},
    {"2.03 Кабинет 203", "CF", nullptr, 24, 50, 2.6, 2.0, 21, 2.8},
    {"2.04 Конференц-зал", "DM", nullptr, 24, 50, 9.0, 6.8, 21, 9.5},
    {"2.05 Отдел продаж", "CS", nullptr, 24, 50, 6.0, 4.5, 21, 6.5},
    {"2.06 Архив", "WL", nullptr, 25, 50, 1.8, 0, 18, 2.0},
};
constexpr const char* kVentilationUnit = "П1 Приточно-вытяжная установка";
constexpr const char* kAdapterUnit = "1.09 Тепловая завеса";
constexpr const char* kHeaderName = "H-2.1";

// A pipe of the heat-recovery system: up to an element, or up to the joint where the pipes to
// two elements part.
struct LTOfficePipe {
  const char* to;
  const char* jointOther;  // null: the pipe up to the element "to"
  const char* length;
};
constexpr LTOfficePipe kOfficePipes[] = {
    {"BS-2.1", "BS-2.2", "35"},
    {"BS-2.1", nullptr, "6"},
    {"H-2.1", "2.04 Конференц-зал", "3"},
    {"H-2.1", nullptr, "2"},
    {"2.01 Кабинет 201", nullptr, "5"},
    {"2.02 Кабинет 202", nullptr, "9"},
    {"2.03 Кабинет 203", nullptr, "13"},
    {"2.04 Конференц-зал", nullptr, "8"},
    {"BS-2.2", nullptr, "14"},
    {"2.05 Отдел продаж", "2.06 Архив", "2"},
    {"2.05 Отдел продаж", nullptr, "6"},
    {"2.06 Архив", nullptr, "10"},
};

template <class T>
T* NamedChild(QWidget& window, const char* name) {
  return window.findChild<T*>(QString::fromLatin1(name));
}

// Chooses the entry of a list box with the text, as the user does.
void PickEntry(QComboBox& list, const QString& text) {
  const int index = list.findText(text);
  ASSERT_GE(index, 0) << text.toStdString() << " in " << list.objectName().toStdString();
  list.setCurrentIndex(index);
  emit list.activated(index);
}

// Types a value into a dimensioned control and leaves it.
void TypeValue(TDimValue& control, const QString& text) {
  control.Edit().selectAll();
  QTest::keyClicks(&control.Edit(), text);
  emit control.Edit().editingFinished();
}

QString Number(double value) {
  return QString::number(value, 'g', 6);
}

// The placement with the name below a placement (itself included), or null.
Cls_QsDevicePlacement* Find(Cls_QsDevicePlacement& root, const std::string& name) {
  if (root.Name() == name) return &root;
  for (Cls_QsDevicePlacement* child : root.Children()) {
    if (Cls_QsDevicePlacement* found = Find(*child, name)) return found;
  }
  return nullptr;
}

class OfficeDesignUi : public ::testing::Test {
 protected:
  void SetUp() override {
    core.SetFrontEnd(&window);
    ASSERT_EQ(core.StartUp({}), TStartUpResult::kRunning);
    window.RefreshState();
    window.IndoorPage().Fill();
    window.resize(1280, 800);
    window.show();
  }
  void TearDown() override {
    core.SetModified(false);
    window.close();
    core.SetFrontEnd(nullptr);
  }

  // Runs the step once the next modal window is up.
  static void WhenShown(std::function<void()> step) { QTimer::singleShot(0, std::move(step)); }

  template <class T>
  static T* ShownWindow() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (auto* found = dynamic_cast<T*>(w); found && found->isVisible()) return found;
    }
    return nullptr;
  }

  void EnterIdentity();
  void AddIndoorUnits();
  void AddVentilationAndAdapterUnits();
  void PutUnitsInDesignOrder();
  void AddHeatPumpSystem();
  void AddHeatRecoverySystem();
  void NamePipingDevices(Cls_QsOutPlacement& system);
  void EnterPipeLength(Cls_QsPipingNode& node, const std::string& length);
  void EnterPipeLengths(Cls_QsOutPlacement& system);
  void ChooseOptions(const std::string& unit, const std::vector<std::string>& wanted);
  void ArrangeRemoteController(const std::string& unit, int arrangement);
  void ChooseCentralController();
  Cls_QsOutPlacement* System(const char* name);
  std::string Check(const std::string& file);
  std::string ProjectName(const char* designName) const;
  std::string DesignAsEntered();
  // Every record of the project database.
  std::string Contents() {
    CTDbEngine* engine = core.Factory().Engine(CTFactory::kProject);
    CTMemoryStream stream;
    for (int table = 0; table < 400; ++table) engine->ExportTable(stream, table);
    return stream.Text();
  }

  // Lists every unexpected message shown so far, and forgets them.
  void ExpectNoMessages(const char* step) {
    for (const auto& shown : messages.Shown()) {
      // The scripted entries of names and lengths are asked for, not unexpected.
      if (shown.kind == TShownKind::Input) continue;
      ADD_FAILURE() << step << ": " << Utf8FromCp1251(shown.text);
    }
    messages.ClearShown();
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
  // The preferences before the first unit was added (each unit added becomes the next one's
  // default).
  CTPreferences startingLoads_;
};

void OfficeDesignUi::EnterIdentity() {
  TIndoorTabPage& indoor = window.IndoorPage();
  for (const auto& [name, text] : {std::pair{"Txt_Name", "Офисное здание «Северный»"},
                                   std::pair{"Txt_ProjectReference", "2026-014"},
                                   std::pair{"Txt_ClientName", "ООО «Северный дом»"}}) {
    auto* edit = NamedChild<QLineEdit>(indoor, name);
    ASSERT_NE(edit, nullptr) << name;
    edit->setText(QString::fromUtf8(text));
    QTest::keyClick(edit, Qt::Key_Return);
  }
  auto* address = NamedChild<QPlainTextEdit>(indoor, "Txt_ClientAddress");
  ASSERT_NE(address, nullptr);
  address->setPlainText(QString::fromUtf8("Россия, Санкт-Петербург\nул. Лесная, 12"));
  auto* refrigerant = NamedChild<QComboBox>(indoor, "Cmb_Refrigerant");
  ASSERT_NE(refrigerant, nullptr);
  PickEntry(*refrigerant, QStringLiteral("R410A"));
}

void OfficeDesignUi::AddIndoorUnits() {
  startingLoads_ = preferences;
  WhenShown([this] {
    auto* dialog = ShownWindow<TDlgQsIndPlacement>();
    ASSERT_NE(dialog, nullptr);
    // A unit whose model is chosen by hand keeps the loads a new unit starts with (the last
    // unit's), since the dialog then hides and writes none; the design gives such units no
    // loads, so they are added first, while new units start without loads. The list is put in
    // the design's order afterwards.
    std::vector<const LTOfficeUnit*> addingOrder;
    for (const LTOfficeUnit& unit : kOfficeUnits) {
      if (unit.model) addingOrder.push_back(&unit);
    }
    for (const LTOfficeUnit& unit : kOfficeUnits) {
      if (!unit.model) addingOrder.push_back(&unit);
    }
    for (const LTOfficeUnit* adding : addingOrder) {
      const LTOfficeUnit& unit = *adding;
      SCOPED_TRACE(unit.name);
      NamedChild<QLineEdit>(*dialog, "Txt_Name")->setText(QString::fromUtf8(unit.name));
      // The loads are entered with the unit chosen for them; a model chosen by hand hides
      // them, so it is chosen last.
      auto* manual = NamedChild<QCheckBox>(*dialog, "Chb_Manual");
      if (manual->isChecked()) manual->click();
      // The family list shows each family's code, " - " and its name.
      auto* family = NamedChild<QComboBox>(*dialog, "Cmb_IUFam");
      const QString code = QString::fromLatin1(unit.family);
      int familyIndex = -1;
      for (int i = 0; i < family->count(); ++i) {
        const QString text = family->itemText(i);
        if (text == code || text.startsWith(code + QStringLiteral(" - "))) familyIndex = i;
      }
      ASSERT_GE(familyIndex, 0) << unit.family;
      family->setCurrentIndex(familyIndex);
      emit family->activated(familyIndex);
      using V = CTIndoorDialog::Value;
      const std::pair<V, double> values[] = {
          {V::kCoolDryBulb, unit.coolDb},      {V::kCoolHumidity, unit.coolRh},
          {V::kTotalRequired, unit.coolTotal}, {V::kSensibleRequired, unit.coolSensible},
          {V::kHeatDryBulb, unit.heatDb},      {V::kHeatingRequired, unit.heatTotal}};
      for (const auto& [value, number] : values) {
        TDimValue& control = dialog->ValueControl(value);
        if (!control.isVisible()) continue;
        control.Edit().selectAll();
        QTest::keyClicks(&control.Edit(), Number(number));
        control.Model().Leave();
      }
      if (unit.model) {
        manual->click();
        PickEntry(*NamedChild<QComboBox>(*dialog, "Cmb_Model"), unit.model);
      }
      const std::size_t before = core.Project().GetIndoorPlacements().size();
      dialog->Ok();
      ASSERT_EQ(core.Project().GetIndoorPlacements().size(), before + 1)
          << (messages.Shown().empty() ? std::string()
                                       : Utf8FromCp1251(messages.Shown().back().text));
    }
    dialog->reject();
  });
  window.IndoorPage().AddUnits();
  ExpectNoMessages("indoor units");
}

void OfficeDesignUi::AddVentilationAndAdapterUnits() {
  WhenShown([] {
    QWidget* chooser = VisibleWindow(QStringLiteral("TFrmChooseAEXSeries"));
    ASSERT_NE(chooser, nullptr);
    WhenShown([] {
      auto* dialog = ShownWindow<TDlgQsAEXPlacement>();
      ASSERT_NE(dialog, nullptr);
      NamedChild<QLineEdit>(*dialog, "Txt_Name")->setText(QString::fromUtf8(kVentilationUnit));
      PickEntry(*NamedChild<QComboBox>(*dialog, "Cmb_Model"), QStringLiteral("QVE-500"));
      dialog->Ok();
      dialog->reject();
    });
    NamedChild<QRadioButton>(*chooser, "Rbn_AEX")->click();
  });
  window.IndoorPage().AddVentilationUnits();
  WhenShown([] {
    auto* dialog = ShownWindow<TDlgQsHXB415Placement>();
    ASSERT_NE(dialog, nullptr);
    NamedChild<QLineEdit>(*dialog, "Txt_Name")->setText(QString::fromUtf8(kAdapterUnit));
    PickEntry(*NamedChild<QComboBox>(*dialog, "Cmb_Hxb415Option"), QStringLiteral("QIA-415"));
    dialog->Ok();
    dialog->reject();
  });
  window.IndoorPage().AddAdapterUnits();
  ExpectNoMessages("ventilation and adapter units");
}

// The indoor list in the design's order (indoor units, the ventilation unit, the adapter
// device), rows dragged where needed (a move numbers the whole list).
void OfficeDesignUi::PutUnitsInDesignOrder() {
  std::vector<std::string> order;
  for (const LTOfficeUnit& unit : kOfficeUnits) order.push_back(unit.name);
  order.push_back(kVentilationUnit);
  order.push_back(kAdapterUnit);
  TIndoorTabPage& indoor = window.IndoorPage();
  QTreeView& list = indoor.List();
  ASSERT_EQ(uitest::RowCount(list), static_cast<int>(order.size()));
  for (int target = 0; target < static_cast<int>(order.size()); ++target) {
    const QString name = QString::fromUtf8(order[static_cast<std::size_t>(target)]);
    int row = target;
    while (row < uitest::RowCount(list) && uitest::CellText(list, row, 0) != name) ++row;
    ASSERT_LT(row, uitest::RowCount(list)) << order[static_cast<std::size_t>(target)];
    if (row != target) indoor.MoveRow(row, target);
  }
  for (int row = 0; row < uitest::RowCount(list); ++row) {
    EXPECT_EQ(uitest::CellText(list, row, 0).toStdString(), order[static_cast<std::size_t>(row)]);
  }
}

// Drops the units of the available list with the names onto a node of the dialog's tree.
void DropUnits(TDlgQsOutPlacement& dialog, const std::vector<const char*>& names,
               Cls_QsDevicePlacement& target) {
  for (const char* name : names) {
    QListWidget& list = dialog.Available();
    list.clearSelection();
    const QList<QListWidgetItem*> rows =
        list.findItems(QString::fromUtf8(name), Qt::MatchStartsWith);
    ASSERT_EQ(rows.size(), 1) << name;
    rows.front()->setSelected(true);
    EXPECT_TRUE(dialog.DropOnTree(S::kAvailableList, &target)) << name;
  }
}

// The design values and the level every office system shares, typed and clicked.
void EnterDesignValues(TDlgQsOutPlacement& dialog, const char* name, const char* series) {
  NamedChild<QLineEdit>(dialog, "Txt_Name")->setText(QString::fromUtf8(name));
  PickEntry(*NamedChild<QComboBox>(dialog, "Cmb_Series"), QString::fromLatin1(series));
  TypeValue(dialog.ValueControl(F::kCoolOutdoorTemp), QStringLiteral("32"));
  TypeValue(dialog.ValueControl(F::kHeatOutdoorTemp), QStringLiteral("-10"));
  // The outdoor unit above the indoor units: its picture ticks the button.
  NamedChild<QToolButton>(dialog, "Img_LayoutOutdoorHigher")->click();
  EXPECT_TRUE(NamedChild<QRadioButton>(dialog, "Rbn_LayoutOutdoorHigher")->isChecked());
}

void OfficeDesignUi::AddHeatPumpSystem() {
  TOutdoorTabPage& outdoor = window.OutdoorPage();
  outdoor.onOutdoorDialog = [](TDlgQsOutPlacement& shown) {
    uitest::OkOutdoorDialog(
        shown,
        [](TDlgQsOutPlacement& dialog) {
          EnterDesignValues(dialog, "HP-1 Этаж 1", "QOH");
          CTOutdoorDialog& logic = dialog.Logic();
          for (std::size_t i = 0; i < logic.Families().size(); ++i) {
            if (logic.Families()[i].code != 1) continue;
            auto* family = NamedChild<QComboBox>(dialog, "Cmb_Family");
            family->setCurrentIndex(static_cast<int>(i));
            emit family->activated(static_cast<int>(i));
          }
          EXPECT_EQ(logic.FamilyCode(), 1);
          TypeValue(dialog.ValueControl(F::kPipingLength), QStringLiteral("60"));
          TypeValue(dialog.ValueControl(F::kDistBranchToIndoors), QStringLiteral("25"));
          DropUnits(dialog,
                    {"1.01 ", "1.02 ", "1.03 ", "1.04 ", "1.05 ", "1.06 ", "1.07 ", "1.08 ",
                     kVentilationUnit, kAdapterUnit},
                    logic.System());
        },
        [] { ADD_FAILURE() << "the heat-pump system was refused"; });
  };
  outdoor.AddSystem();
  ExpectNoMessages("heat-pump system");
}

void OfficeDesignUi::AddHeatRecoverySystem() {
  TOutdoorTabPage& outdoor = window.OutdoorPage();
  outdoor.onOutdoorDialog = [this](TDlgQsOutPlacement& shown) {
    uitest::OkOutdoorDialog(
        shown,
        [this](TDlgQsOutPlacement& dialog) {
          EnterDesignValues(dialog, "HR-2 Этаж 2", "QOR");
          CTOutdoorDialog& logic = dialog.Logic();
          Cls_QsOutPlacement& system = logic.System();
          // The series has only heat recovery: its BS boxes are offered.
          ASSERT_EQ(logic.FamilyCode(), 0);
          auto* addBS = NamedChild<QPushButton>(dialog, "Btn_AddBS");
          ASSERT_TRUE(addBS->isVisible());
          dialog.SelectNode(&system);
          addBS->click();
          dialog.SelectNode(&system);
          addBS->click();
          ASSERT_EQ(system.Children().size(), 2u);
          Cls_QsDevicePlacement* firstBox = system.Children()[0];
          Cls_QsDevicePlacement* secondBox = system.Children()[1];
          // A header of 4 outlets on the first box.
          dialog.SelectNode(firstBox);
          PickEntry(*NamedChild<QComboBox>(dialog, "Cmb_NbConnections"), QStringLiteral("4"));
          NamedChild<QPushButton>(dialog, "Btn_AddHeader")->click();
          ASSERT_EQ(firstBox->Children().size(), 1u);
          Cls_QsDevicePlacement* header = firstBox->Children()[0];
          DropUnits(dialog, {"2.01 ", "2.02 ", "2.03 "}, *header);
          DropUnits(dialog, {"2.04 "}, *firstBox);
          // The sales office dropped onto the wrong box first, then moved within the tree.
          DropUnits(dialog, {"2.05 "}, *firstBox);
          Cls_QsDevicePlacement* sales = Find(system, testsupport::Ansi("2.05 Отдел продаж"));
          ASSERT_NE(sales, nullptr);
          dialog.SelectNode(sales);
          EXPECT_TRUE(dialog.DropOnTree(S::kTree, secondBox));
          DropUnits(dialog, {"2.06 "}, *secondBox);
          EXPECT_EQ(dialog.Available().count(), 0);
          // The window as it looks with the tree built, for looking at.
          std::filesystem::create_directories(QRN_UI_ARTIFACTS);
          QApplication::processEvents();
          dialog.grab().toImage().save(QString::fromLatin1(QRN_UI_ARTIFACTS "/outdoor-dialog.png"));
          // Manual piping, confirmed: the tree and the estimated lengths are locked.
          messages.ScriptButton(kBtnYes);
          QTest::mouseClick(NamedChild<QCheckBox>(dialog, "Chb_Locked"), Qt::LeftButton);
          EXPECT_TRUE(logic.Locked());
          EXPECT_FALSE(dialog.ValueControl(F::kPipingLength).isVisible());
          EXPECT_FALSE(dialog.Tree().isEnabled());
          messages.ClearShown();
        },
        [] { ADD_FAILURE() << "the heat-recovery system was refused"; });
  };
  outdoor.AddSystem();
  ExpectNoMessages("heat-recovery system");
}

Cls_QsOutPlacement* OfficeDesignUi::System(const char* name) {
  for (Cls_QsDevicePlacement* placement : core.Project().GetTopLevelPlacements()) {
    auto* system = dynamic_cast<Cls_QsOutPlacement*>(placement);
    if (system && system->Name() == testsupport::Ansi(name)) return system;
  }
  return nullptr;
}

// The pipe lengths of a system with manual piping are entered on the piping tab, each through
// the tab's length entry ("Enter Piping Length..." of the diagram's context menu), which opens
// the branch-length window: the length is typed in the current length unit and confirmed.
void OfficeDesignUi::EnterPipeLength(Cls_QsPipingNode& node, const std::string& length) {
  bool typed = false;
  window.PipingPage().onLengthDialog = [&](TDlgQsPipingNode& dialog) {
    QTimer::singleShot(0, &dialog, [&] {
      QLineEdit& edit = dialog.Length().Edit();
      edit.selectAll();
      QTest::keyClicks(&edit, QString::fromStdString(length));
      dialog.Ok();
      typed = true;
      // A refused length leaves the window open: closed here, the test fails below.
      if (dialog.isVisible()) dialog.reject();
    });
  };
  window.PipingPage().EnterLength(node);
  window.PipingPage().onLengthDialog = nullptr;
  EXPECT_TRUE(typed) << "no branch-length window for " << length;
}

// The boxes (in the order they were added) and the header get the design's names through
// "Переименовать..." of the piping diagram's context menu.
void OfficeDesignUi::NamePipingDevices(Cls_QsOutPlacement& system) {
  const std::pair<Cls_QsDevicePlacement*, const char*> names[] = {
      {system.Children().at(0), "BS-2.1"},
      {system.Children().at(1), "BS-2.2"},
      {system.Children().at(0)->Children().at(0), kHeaderName}};
  for (const auto& [placement, name] : names) {
    Cls_QsPipingNode* node = nullptr;
    for (Cls_QsPipingNode* candidate : NodesInTreeOrder(system)) {
      if (!candidate->IsJoint() && candidate->GetPlacement() == placement) node = candidate;
    }
    ASSERT_NE(node, nullptr) << name;
    messages.ScriptInputOk(name);
    window.PipingPage().RenameElement(*node);
    EXPECT_EQ(placement->Name(), name);
  }
}

// The name a placement of the design has in the project (CP1251).
std::string OfficeDesignUi::ProjectName(const char* designName) const {
  return testsupport::Ansi(designName);
}

// examples/office.json as the windows enter it: the units whose model is chosen by hand keep
// the loads the first new unit starts with in the preferences (the indoor dialog hides and
// writes no loads for them, and no window edits the preferred loads), where the design gives
// them none; the windows enter no rooms yet.
std::string OfficeDesignUi::DesignAsEntered() {
  nlohmann::json design = nlohmann::json::parse(
      testsupport::ReadFile(std::string(QRN_SOURCE_DIR) + "/examples/office.json"));
  design.erase("rooms");
  for (nlohmann::json& unit : design["indoor_units"]) {
    unit.erase("room");
    unit.erase("rooms");
    if (!unit.contains("model")) continue;
    unit["cooling"]["total_kW"] = startingLoads_.coolLoadTotal;
    unit["cooling"]["sensible_kW"] = startingLoads_.coolLoadSensible;
    unit["heating"]["total_kW"] = startingLoads_.heatLoad;
  }
  const std::string file = dir.File("office-as-entered.json");
  testsupport::WriteFile(file, design.dump(2));
  return file;
}

void OfficeDesignUi::EnterPipeLengths(Cls_QsOutPlacement& system) {
  const auto find = [this, &system](const char* name) -> Cls_QsPipingNode* {
    for (Cls_QsPipingNode* node : NodesInTreeOrder(system)) {
      if (!node->IsRoot() && !node->IsJoint() && node->GetPlacement() &&
          node->GetPlacement()->Name() == ProjectName(name)) {
        return node;
      }
    }
    return nullptr;
  };
  for (const LTOfficePipe& pipe : kOfficePipes) {
    Cls_QsPipingNode* node = find(pipe.to);
    ASSERT_NE(node, nullptr) << pipe.to;
    if (pipe.jointOther) {
      Cls_QsPipingNode* other = find(pipe.jointOther);
      ASSERT_NE(other, nullptr) << pipe.jointOther;
      node = JointBetween(*node, *other);
      ASSERT_NE(node, nullptr) << pipe.to << " / " << pipe.jointOther;
    }
    EnterPipeLength(*node, pipe.length);
  }
}

// The options of a unit, edited in the option dialog opened from its indoor dialog: the selected
// options become those wanted (names; the standard ones the dialog keeps anyway).
void OfficeDesignUi::ChooseOptions(const std::string& unit,
                                   const std::vector<std::string>& wanted) {
  QTreeView& list = window.IndoorPage().List();
  list.clearSelection();
  for (int i = 0; i < uitest::RowCount(list); ++i) {
    if (ToProgramText(uitest::CellText(list, i, 0)) == testsupport::Ansi(unit)) {
      uitest::SelectRow(list, i);
    }
  }
  ASSERT_EQ(list.selectionModel()->selectedRows().size(), 1) << unit;
  bool chosen = false;
  WhenShown([&] {
    auto* dialog = ShownWindow<TDlgQsIndPlacement>();
    ASSERT_NE(dialog, nullptr);
    auto* options = NamedChild<QPushButton>(*dialog, "Btn_SelOptions");
    ASSERT_TRUE(options->isEnabled());
    WhenShown([&] {
      QWidget* chooser = VisibleWindow(QStringLiteral("TFrm_ChooseOptions"));
      ASSERT_NE(chooser, nullptr);
      auto* allowed = NamedChild<QListWidget>(*chooser, "Lbx_Allowed");
      auto* selected = NamedChild<QListWidget>(*chooser, "Lbx_Selected");
      const auto isWanted = [&wanted](const QString& text) {
        for (const std::string& name : wanted) {
          if (text.startsWith(QString::fromStdString(name))) return true;
        }
        return false;
      };
      for (int row = selected->count() - 1; row >= 0; --row) {
        if (isWanted(selected->item(row)->text())) continue;
        selected->setCurrentRow(row);
        NamedChild<QPushButton>(*chooser, "Btn_Remove")->click();
      }
      for (int row = allowed->count() - 1; row >= 0; --row) {
        if (!isWanted(allowed->item(row)->text())) continue;
        allowed->setCurrentRow(row);
        NamedChild<QPushButton>(*chooser, "Btn_Select")->click();
      }
      chosen = true;
      NamedChild<QPushButton>(*chooser, "Btn_OK")->click();
    });
    options->click();
    dialog->Ok();
  });
  window.IndoorPage().EditSelected();
  EXPECT_TRUE(chosen) << unit;
}

// A unit's remote controller arranged through the wiring diagram's context menu (previous,
// next or none).
void OfficeDesignUi::ArrangeRemoteController(const std::string& unit, int arrangement) {
  Cls_QsIndPlacement* placement = nullptr;
  for (Cls_QsIndPlacement* candidate : core.Project().GetIndoorPlacements()) {
    if (candidate->Name() == testsupport::Ansi(unit)) placement = candidate;
  }
  ASSERT_NE(placement, nullptr) << unit;
  TWiringTabPage& wiring = window.WiringPage();
  ASSERT_TRUE(window.OutdoorPage().SelectPlacement(placement));
  window.Tabs().setCurrentIndex(3);
  ASSERT_EQ(window.Tabs().currentIndex(), 3);
  ASSERT_EQ(wiring.Logic().System(), placement->GetOutdoorSystem());
  wiring.Logic().menuElement = placement;
  {
    // As the diagram's context menu does it: one step.
    const CTUserAction action(core.History(), "remote");
    ChooseRemoteController(core, wiring.Logic(), arrangement);
  }
  window.Tabs().setCurrentIndex(1);
}

void OfficeDesignUi::ChooseCentralController() {
  window.Tabs().setCurrentIndex(4);
  ASSERT_EQ(window.Tabs().currentIndex(), 4);
  QListWidget& central = window.CentralPage().Central();
  QListWidgetItem* item = nullptr;
  for (int row = 0; row < central.count(); ++row) {
    const QString text = central.item(row)->text();
    if (!item && text.endsWith(QStringLiteral(" QCC-64"))) {
      item = central.item(row);
    }
  }
  std::string offered;
  for (int row = 0; row < central.count(); ++row) {
    offered += central.item(row)->text().toStdString() + "; ";
  }
  ASSERT_NE(item, nullptr) << offered;
  central.setCurrentItem(item);
  emit central.itemClicked(item);
}

std::string OfficeDesignUi::Check(const std::string& file) {
  std::string output;
  testsupport::RunCommand("QRNSOLVO_SETTINGS_DIR=" + dir.Path() + " " + QRN_CLI_PATH + " check " +
                              file + " --json 2>/dev/null",
                          &output);
  return output;
}

TEST_F(OfficeDesignUi, TheDemoOfficeBuiltThroughTheWindowsChecksAsItsDesign) {
  const std::string started = Contents();
  EnterIdentity();
  AddIndoorUnits();
  AddVentilationAndAdapterUnits();
  PutUnitsInDesignOrder();

  window.Tabs().setCurrentIndex(1);
  ASSERT_EQ(window.Tabs().currentIndex(), 1);
  AddHeatPumpSystem();
  AddHeatRecoverySystem();
  Cls_QsOutPlacement* heatRecovery = System("HR-2 Этаж 2");
  ASSERT_NE(heatRecovery, nullptr);
  ASSERT_NE(System("HP-1 Этаж 1"), nullptr);
  EXPECT_EQ(uitest::RowCount(window.OutdoorPage().Unconnected()), 0);

  // The options the design gives, and the remote controllers: the server room's unit has none,
  // the corridor's uses the previous unit's (their own controllers removed from the options).
  ChooseOptions("1.04 Открытый офис A", {"QRC-W1", "QDU-DM1"});
  ChooseOptions("1.05 Открытый офис B", {"QRC-W1", "QDU-DM1"});
  ChooseOptions("1.07 Серверная", {});
  ChooseOptions("1.08 Коридор", {});
  ArrangeRemoteController("1.07 Серверная", 1);
  ArrangeRemoteController("1.08 Коридор", 3);
  ExpectNoMessages("options");

  // The piping tab on the heat-recovery system: names, then every pipe's length.
  ASSERT_TRUE(window.OutdoorPage().SelectPlacement(heatRecovery));
  window.Tabs().setCurrentIndex(2);
  ASSERT_EQ(window.Tabs().currentIndex(), 2);
  ASSERT_EQ(window.PipingPage().Logic().Selected(), heatRecovery);
  NamePipingDevices(*heatRecovery);
  EnterPipeLengths(*heatRecovery);
  ExpectNoMessages("piping");

  ChooseCentralController();
  ExpectNoMessages("central control");

  const std::string file = dir.File("office.qrn");
  window.onChooseFile = [&](const LTFileDialog&, const std::string&, bool) { return file; };
  window.SaveProjectAs();
  ASSERT_FALSE(window.isWindowModified());
  ExpectNoMessages("saving");

  const std::string expected = Check(DesignAsEntered());
  const std::string actual = Check(file);
  const nlohmann::json expectedJson = nlohmann::json::parse(expected, nullptr, false);
  const nlohmann::json actualJson = nlohmann::json::parse(actual, nullptr, false);
  ASSERT_FALSE(expectedJson.is_discarded()) << expected;
  ASSERT_FALSE(actualJson.is_discarded()) << actual;
  EXPECT_EQ(actualJson, expectedJson) << nlohmann::json::diff(expectedJson, actualJson).dump(1);

  // Every edit of the whole session is a step: undone one by one back to the empty project the
  // program started with, and redone to the saved design.
  const std::string saved = Contents();
  int steps = 0;
  while (core.History().CanUndo()) {
    ASSERT_TRUE(core.Undo());
    ++steps;
  }
  EXPECT_GT(steps, 20);
  EXPECT_EQ(Contents(), started);
  EXPECT_TRUE(core.Project().GetPlacements().empty());
  while (core.History().CanRedo()) ASSERT_TRUE(core.Redo());
  EXPECT_EQ(Contents(), saved);
  EXPECT_FALSE(core.IsModified());
}

}  // namespace
