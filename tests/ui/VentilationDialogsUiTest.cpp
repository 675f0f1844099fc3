// The indoor tab's ventilation and adapter commands through their windows on the offscreen
// platform: the series chooser, adding units, editing several at once, and a look at each window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QTreeView>
#include <filesystem>
#include <functional>
#include <string>

#include "UiTestSupport.h"
#include "app/QRNSolvoMain.h"
#include "design/model/QsIndVariantPlacements.h"
#include "i18n/HeadlessMessageUi.h"
#include "platform/SettingsStore.h"
#include "preferences/Preferences.h"
#include "support/TestSupport.h"
#include "ui/AdapterDialogWindow.h"
#include "ui/IndoorDialogWindow.h"
#include "ui/IndoorTabPage.h"
#include "ui/MainWindow.h"
#include "ui/VentilationDialogWindow.h"

namespace {

using uitest::VisibleWindow;

// The child of a window with the object name.
template <class T>
T* Child(QWidget& window, const QString& name) {
  for (QObject* object : window.findChildren<QObject*>()) {
    if (object->objectName() == name) return dynamic_cast<T*>(object);
  }
  return nullptr;
}

// Chooses the list entry with the text as the user does.
void ChooseEntry(QComboBox& list, const QString& text) {
  const int index = list.findText(text);
  ASSERT_GE(index, 0) << text.toStdString();
  list.setCurrentIndex(index);
  emit list.activated(index);
}

class VentilationDialogsUi : public ::testing::Test {
 protected:
  void SetUp() override {
    core.SetFrontEnd(&window);
    ASSERT_EQ(core.StartUp({}), TStartUpResult::kRunning);
    std::filesystem::create_directories(artifacts);
    window.IndoorPage().Fill();
    window.show();
  }
  void TearDown() override {
    core.SetModified(false);
    window.close();
    core.SetFrontEnd(nullptr);
  }

  void Save(QWidget& w, const std::string& file) {
    QApplication::processEvents();
    w.grab().toImage().save(QString::fromStdString(artifacts + "/" + file));
  }

  // Runs the step once the next modal window is up.
  static void WhenShown(std::function<void()> step) { QTimer::singleShot(0, std::move(step)); }

  QTreeView& List() { return window.IndoorPage().List(); }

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

TEST_F(VentilationDialogsUi, AddingAndEditingVentilationUnits) {
  auto* addButton = Child<QPushButton>(window, QStringLiteral("Btn_AddAEX"));
  ASSERT_NE(addButton, nullptr);
  EXPECT_TRUE(addButton->isVisible());
  // The catalogue has ventilation units and the project a series of units with DX coil: the
  // chooser asks; AEX opens the ventilation dialog, where two units are added.
  ASSERT_TRUE(core.VentilationUnitsAvailable());
  ASSERT_TRUE(core.Project().HasAXDSeries());
  // Closing the chooser adds nothing; AXD opens the indoor dialog on a unit with DX coil.
  WhenShown([] {
    QWidget* chooser = VisibleWindow(QStringLiteral("TFrmChooseAEXSeries"));
    ASSERT_NE(chooser, nullptr);
    chooser->close();
  });
  window.IndoorPage().AddVentilationUnits();
  EXPECT_TRUE(core.Project().GetPlacements().empty());
  int axdTable = 0;
  WhenShown([&] {
    QWidget* chooser = VisibleWindow(QStringLiteral("TFrmChooseAEXSeries"));
    ASSERT_NE(chooser, nullptr);
    WhenShown([&] {
      for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* dialog = dynamic_cast<TDlgQsIndPlacement*>(w);
        if (!dialog || !dialog->isVisible()) continue;
        if (dialog->Logic().Current()) axdTable = dialog->Logic().Current()->TableId();
        dialog->reject();
      }
    });
    Child<QRadioButton>(*chooser, QStringLiteral("Rbn_AXD"))->click();
  });
  window.IndoorPage().AddVentilationUnits();
  EXPECT_EQ(axdTable, Cls_QsAXDPlacement::kTableId);
  EXPECT_TRUE(core.Project().GetPlacements().empty());

  bool chooserSeen = false;
  bool dialogSeen = false;
  WhenShown([&] {
    QWidget* chooser = VisibleWindow(QStringLiteral("TFrmChooseAEXSeries"));
    ASSERT_NE(chooser, nullptr);
    chooserSeen = true;
    Save(*chooser, "choose-aex-series.png");
    auto* aex = Child<QRadioButton>(*chooser, QStringLiteral("Rbn_AEX"));
    ASSERT_NE(aex, nullptr);
    EXPECT_FALSE(aex->isChecked());
    WhenShown([&] {
      auto* dialog =
          dynamic_cast<TDlgQsAEXPlacement*>(VisibleWindow(QStringLiteral("TDlgQsAEXPlacement")));
      ASSERT_NE(dialog, nullptr);
      dialogSeen = true;
      auto* model = Child<QComboBox>(*dialog, QStringLiteral("Cmb_Model"));
      ASSERT_NE(model, nullptr);
      ChooseEntry(*model, QStringLiteral("QVE-500"));
      Save(*dialog, "aex-dialog.png");
      dialog->Ok();
      dialog->Ok();
      dialog->reject();
    });
    aex->click();
  });
  window.IndoorPage().AddVentilationUnits();
  EXPECT_TRUE(chooserSeen);
  EXPECT_TRUE(dialogSeen);
  ASSERT_EQ(uitest::RowCount(List()), 2);
  for (int i = 0; i < 2; ++i) EXPECT_EQ(uitest::CellText(List(), i, 1), "QVE-500");

  // Both edited together: the model shows the different values only when they differ.
  uitest::SelectRow(List(), 0);
  uitest::SelectRow(List(), 1);
  WhenShown([&] {
    auto* dialog =
        dynamic_cast<TDlgQsAEXPlacement*>(VisibleWindow(QStringLiteral("TDlgQsAEXPlacement")));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->Logic().GetMode(), CTVentilationDialog::Mode::kEditSeveral);
    EXPECT_FALSE(dialog->Logic().IsModelMarked());
    auto* memo = Child<QPlainTextEdit>(*dialog, QStringLiteral("Mem_Explanation"));
    ASSERT_NE(memo, nullptr);
    EXPECT_TRUE(memo->isVisible());
    ChooseEntry(*Child<QComboBox>(*dialog, QStringLiteral("Cmb_Model")),
                QStringLiteral("QVE-1000"));
    Save(*dialog, "aex-dialog-several.png");
    dialog->Ok();
  });
  window.IndoorPage().EditSelected();
  for (int i = 0; i < 2; ++i) EXPECT_EQ(uitest::CellText(List(), i, 1), "QVE-1000");
  for (const auto& shown : messages.Shown()) ADD_FAILURE() << shown.text;
}

TEST_F(VentilationDialogsUi, AddingAndEditingAdapterDevices) {
  // The tab offers no button for these devices.
  auto* addButton = Child<QPushButton>(window, QStringLiteral("Btn_AddHXB415"));
  ASSERT_NE(addButton, nullptr);
  EXPECT_FALSE(addButton->isVisible());
  bool dialogSeen = false;
  WhenShown([&] {
    auto* dialog = dynamic_cast<TDlgQsHXB415Placement*>(
        VisibleWindow(QStringLiteral("TDlgQsHXB415Placement")));
    ASSERT_NE(dialog, nullptr);
    dialogSeen = true;
    // Without an adapter the dialog refuses and stays open.
    dialog->Ok();
    EXPECT_EQ(messages.Shown().size(), 1u);
    EXPECT_TRUE(dialog->isVisible());
    ChooseEntry(*Child<QComboBox>(*dialog, QStringLiteral("Cmb_Hxb415Option")),
                QStringLiteral("QIA-415"));
    Save(*dialog, "adapter-dialog.png");
    dialog->Ok();
    dialog->Ok();
    dialog->reject();
  });
  window.IndoorPage().AddAdapterUnits();
  EXPECT_TRUE(dialogSeen);
  ASSERT_EQ(uitest::RowCount(List()), 2);
  EXPECT_EQ(uitest::CellText(List(), 0, 1), "QIA-415");

  // One of them loses its adapter; edited together, the adapter list is marked.
  auto* second = dynamic_cast<Cls_QsHXB415Placement*>(core.Project().GetIndoorPlacements()[1]);
  ASSERT_NE(second, nullptr);
  uitest::Fixture(core, [&] { second->SetAdapter(nullptr); });
  uitest::SelectRow(List(), 0);
  uitest::SelectRow(List(), 1);
  WhenShown([&] {
    auto* dialog = dynamic_cast<TDlgQsHXB415Placement*>(
        VisibleWindow(QStringLiteral("TDlgQsHXB415Placement")));
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->Logic().IsAdapterMarked());
    auto* list = Child<QComboBox>(*dialog, QStringLiteral("Cmb_Hxb415Option"));
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->toolTip().contains(QString::fromUtf8("первое значение 'QIA-415'")));
    Save(*dialog, "adapter-dialog-several.png");
    dialog->Ok();
  });
  window.IndoorPage().EditSelected();
  EXPECT_EQ(second->GetAdapter(), nullptr);
}

}  // namespace
