// The preferences window and the explanation window on the offscreen platform: switching the
// temperature unit shows the indoor list in it, a language chosen shows at once, a refused
// discharge temperature keeps the window open, the column explanations, and grabs of both windows.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMenuBar>
#include <QScrollBar>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QTreeView>
#include <filesystem>

#include "UiTestSupport.h"
#include "app/QRNSolvoMain.h"
#include "design/model/QsIndPlacement.h"
#include "i18n/HeadlessMessageUi.h"
#include "i18n/ProgramLanguage.h"
#include "i18n/Units.h"
#include "platform/SettingsStore.h"
#include "preferences/Preferences.h"
#include "support/TestSupport.h"
#include "ui/ExplainWindow.h"
#include "ui/IndoorTabPage.h"
#include "ui/MainWindow.h"
#include "ui/PreferencesWindow.h"

namespace {

using uitest::VisibleWindow;

// Looks through every descendant of the parent, at any depth, and returns the first whose object
// name matches. A miss records a nonfatal test failure and still returns nullptr, so callers check
// the pointer before they use it.
QWidget* Child(QWidget& parent, const QString& name) {
  for (QWidget* w : parent.findChildren<QWidget*>()) {
    if (w->objectName() == name) return w;
  }
  ADD_FAILURE() << "no child " << name.toStdString();
  return nullptr;
}

// Creates the QRN_UI_ARTIFACTS folder before the path is built, so the image save that follows
// always has a directory to write into. For example, "explain-columns.png" becomes the artifacts
// folder followed by "/explain-columns.png".
std::string Artifact(const char* name) {
  const std::string artifacts = QRN_UI_ARTIFACTS;
  std::filesystem::create_directories(artifacts);
  return artifacts + "/" + name;
}

// The desktop program on settings of its own with one unit in the indoor list.
class PreferencesUi : public ::testing::Test {
 protected:
  // The window must be the core's front end before StartUp runs.
  void SetUp() override {
    core.SetFrontEnd(&window);
    ASSERT_EQ(core.StartUp({}), TStartUpResult::kRunning);
    uitest::Fixture(core, [&] {
      // The single unit is cooled at 27 °C and 50% RH and heated at 20 °C. These are the values
      // the indoor list shows, and the tests later read them converted to Fahrenheit.
      unit = core.Project().AddIndoorPlacement();
      unit->SetFamily("CF");
      unit->SetCoolIndoorTemp(27);
      unit->SetCoolIndoorRH(50);
      unit->SetHeatIndoorTemp(20);
      unit->Post();
    });
    window.show();
    // Lets the shown window process its pending events before the tests read the indoor list.
    QApplication::processEvents();
  }
  void TearDown() override {
    core.SetModified(false);
    window.close();
    core.SetFrontEnd(nullptr);
    // The current unit of each dimension lives in CTUnitData and is set through static calls, so
    // it outlives the fixture. Every dimension after U_None is put back to choice 0, so a
    // Fahrenheit choice made in one test does not carry into the next.
    for (int dimension = U_None + 1; dimension < kUnitDimensionCount; ++dimension)
      CTUnitData::SetCurrentUnit(static_cast<U_RepUnit>(dimension), 0);
  }

  // Members are built in declaration order. The temporary settings store, the message UI and the
  // preferences are therefore in place before the core and the window are constructed, and they
  // are destroyed after them.
  testsupport::TempDir dir;
  CTSettingsStore settings{dir.File("user.txt"), dir.File("machine.txt")};
  CTScopedProcessSettings scopedSettings{settings};
  CTHeadlessMessageUi messages;
  CTScopedMessageUi scopedMessages{messages};
  CTPreferences preferences;
  CTScopedPreferences scopedPreferences{preferences};
  CTQRNSolvoMainImpl core;
  TFrmQRNSolvoMain window{core};
  Cls_QsIndPlacement* unit = nullptr;
};

TEST_F(PreferencesUi, FahrenheitChosenShowsTheIndoorListInFahrenheit) {
  QTreeView& list = window.IndoorPage().List();
  ASSERT_EQ(uitest::RowCount(list), 1);
  // Column 2 holds the cooling conditions, shown as dry-bulb temperature and RH, here still in
  // Celsius.
  EXPECT_EQ(uitest::CellText(list, 0, 2), QString::fromUtf8("27.0 °C / 50%"));

  bool seen = false;
  // The timer fires once the event loop runs, which happens while EditPreferences has the window
  // open. The seen flag proves afterwards that the lambda ran.
  QTimer::singleShot(0, [&] {
    auto* dialog =
        dynamic_cast<TFrm_Preferences*>(VisibleWindow(QStringLiteral("TFrm_Preferences")));
    ASSERT_NE(dialog, nullptr);
    seen = true;
    // There is one file name per page, in page order. The four names cover pages 0 to 3.
    const char* const shots[] = {"preferences-units.png", "preferences-diagrams.png",
                                 "preferences-names.png", "preferences-reports.png"};
    for (int page = 0; page < dialog->Pages().count(); ++page) {
      dialog->Pages().setCurrentIndex(page);
      QApplication::processEvents();
      dialog->grab().toImage().save(QString::fromStdString(Artifact(shots[page])));
    }
    // A suction temperature above 24 °C is refused and the window stays open on that field.
    auto* suction = Child(*dialog, QStringLiteral("Txt_DtSuction"));
    ASSERT_NE(suction, nullptr);
    // The field is a composite widget, so the text is typed into its inner QLineEdit. Selecting
    // everything first makes the typing replace the current value.
    QLineEdit* suctionEdit = suction->findChild<QLineEdit*>();
    suctionEdit->selectAll();
    QTest::keyClicks(suctionEdit, QStringLiteral("24.1"));
    // With 24.1, OK is refused. The single message names the 24.0 limit, and the window stays
    // open.
    dialog->Ok();
    ASSERT_EQ(messages.Shown().size(), 1u);
    EXPECT_NE(messages.Shown()[0].text.find("24.0"), std::string::npos);
    EXPECT_TRUE(dialog->isVisible());
    suctionEdit->selectAll();
    QTest::keyClicks(suctionEdit, QStringLiteral("24"));

    // Radio buttons are named Rbt_Unit<dimension>_<choice>. Choice 1 of the temperature dimension
    // is the one the list afterwards shows as °F, and CurrentUnit reports it as 1.
    auto* fahrenheit = dynamic_cast<QAbstractButton*>(
        Child(*dialog, QStringLiteral("Rbt_Unit%1_1").arg(static_cast<int>(U_Temperature))));
    ASSERT_NE(fahrenheit, nullptr);
    fahrenheit->click();
    // The CSV export in CP1251 with decimal points.
    auto* encoding = dynamic_cast<QComboBox*>(Child(*dialog, QStringLiteral("Cmb_CsvEncoding")));
    auto* numbers = dynamic_cast<QComboBox*>(Child(*dialog, QStringLiteral("Cmb_CsvNumbers")));
    ASSERT_TRUE(encoding && numbers);
    EXPECT_EQ(encoding->count(), 2);
    // Encoding index 1 is stored as csvEncoding 1. Number format index 1 leaves csvDecimalComma
    // false.
    encoding->setCurrentIndex(1);
    numbers->setCurrentIndex(1);
    // The language: three choices under their label, left as it is (the next test changes it).
    auto* language = dynamic_cast<QComboBox*>(Child(*dialog, QStringLiteral("Cmb_Language")));
    ASSERT_NE(language, nullptr);
    ASSERT_EQ(language->count(), 3);
    EXPECT_EQ(language->currentIndex(), 0);
    EXPECT_EQ(language->itemText(0), QString::fromUtf8("Русский"));
    EXPECT_EQ(language->itemText(1), QStringLiteral("English"));
    EXPECT_EQ(language->itemText(2), QString::fromUtf8("Как в системе"));
    // The flag becomes true as soon as any label carries this Russian text with the language combo
    // as its buddy. Later labels cannot reset it.
    bool labelled = false;
    for (const QLabel* label : dialog->findChildren<QLabel*>())
      labelled = labelled || (label->text() == QString::fromUtf8("Язык интерфейса") &&
                              label->buddy() == language);
    EXPECT_TRUE(labelled);
    EXPECT_NE(Child(*dialog, QStringLiteral("Lbl_LanguageNote")), nullptr);
    auto* ok = dynamic_cast<QAbstractButton*>(Child(*dialog, QStringLiteral("Btn_OK")));
    ASSERT_NE(ok, nullptr);
    ok->click();
  });
  // Opens the preferences window. By the time this call returns, the queued lambda has filled in
  // the window and clicked OK.
  window.EditPreferences();
  EXPECT_TRUE(seen);
  // There is still only one message: the second OK, with 24 entered, raised none.
  EXPECT_EQ(messages.Shown().size(), 1u);
  EXPECT_EQ(CTUnitData::CurrentUnit(U_Temperature), 1);
  EXPECT_DOUBLE_EQ(preferences.reportSuctionTemp, 24);
  EXPECT_EQ(preferences.csvEncoding, 1);
  EXPECT_FALSE(preferences.csvDecimalComma);
  // The language combo was left at index 0, so the language stays Russian.
  EXPECT_EQ(preferences.language, TLanguageChoice::kRussian);
  EXPECT_EQ(ProgramLanguage(), kLanguageRussian);
  ASSERT_EQ(uitest::RowCount(list), 1);
  // 27 °C converts as 27 × 9/5 + 32 = 80.6 °F, and RH is unchanged. Column 7, the heating
  // temperature of 20 °C, becomes 20 × 9/5 + 32 = 68.0 °F.
  EXPECT_EQ(uitest::CellText(list, 0, 2), QString::fromUtf8("80.6 °F / 50%"));
  EXPECT_EQ(uitest::CellText(list, 0, 7), QString::fromUtf8("68.0 °F"));
  window.grab().toImage().save(QString::fromStdString(Artifact("indoor-tab-fahrenheit.png")));
  // Saved: a fresh load finds Fahrenheit again.
  CTUnitData::SetCurrentUnit(U_Temperature, 0);
  CTPreferences loaded;
  loaded.Load(settings, 0);
  EXPECT_EQ(CTUnitData::CurrentUnit(U_Temperature), 1);
}

// Chooses a language in the preferences window and confirms it.
void ChooseLanguage(TFrmQRNSolvoMain& window, int choice) {
  // Stays false if the lambda never found the window. The caller's test then fails on the check
  // after EditPreferences.
  bool seen = false;
  QTimer::singleShot(0, [&] {
    auto* dialog =
        dynamic_cast<TFrm_Preferences*>(VisibleWindow(QStringLiteral("TFrm_Preferences")));
    ASSERT_NE(dialog, nullptr);
    seen = true;
    auto* language = dynamic_cast<QComboBox*>(Child(*dialog, QStringLiteral("Cmb_Language")));
    ASSERT_NE(language, nullptr);
    // The combo's indices follow the order checked in the first test: 0 is Russian, 1 is English,
    // and 2 follows the system.
    language->setCurrentIndex(choice);
    dialog->Ok();
  });
  window.EditPreferences();
  EXPECT_TRUE(seen);
}

// A language confirmed in the preferences is the window's at once: the menus, the tabs and the
// pages with the unit in them; Qt's own texts follow (its Russian translation goes with Russian).
TEST_F(PreferencesUi, TheChosenLanguageShowsAtOnce) {
  // A scoped language object set to Russian spans the whole test. The switch to English and back
  // happens inside its lifetime.
  const CTScopedProgramLanguage restored(kLanguageRussian);
  window.Tabs().setCurrentIndex(0);
  ChooseLanguage(window, 1);
  EXPECT_EQ(preferences.language, TLanguageChoice::kEnglish);
  EXPECT_EQ(ProgramLanguage(), kLanguageEnglish);
  EXPECT_EQ(window.menuBar()->actions().front()->text(), QStringLiteral("&File"));
  EXPECT_EQ(window.Tabs().tabText(0), QStringLiteral("Indoor Units"));
  EXPECT_EQ(window.Tabs().tabText(5), QStringLiteral("Reports"));
  QTreeView& list = window.IndoorPage().List();
  EXPECT_EQ(uitest::HeaderText(list, 0), QStringLiteral("Name"));
  ASSERT_EQ(uitest::RowCount(list), 1);
  // Changing the language leaves the temperature unit alone. TearDown reset it to Celsius, so the
  // cell still reads °C.
  EXPECT_EQ(uitest::CellText(list, 0, 2), QString::fromUtf8("27.0 °C / 50%"));
  // Qt's own string for Cancel stays English while the program is in English.
  EXPECT_EQ(QApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));

  ChooseLanguage(window, 0);
  EXPECT_EQ(ProgramLanguage(), kLanguageRussian);
  EXPECT_EQ(window.menuBar()->actions().front()->text(), QString::fromUtf8("&Файл"));
  EXPECT_EQ(window.Tabs().tabText(0), QString::fromUtf8("Внутренние Блоки"));
  EXPECT_EQ(uitest::HeaderText(window.IndoorPage().List(), 0), QString::fromUtf8("Название"));
  // The check on Qt's Russian text runs only where qtbase_ru.qm exists in Qt's translations
  // folder.
  if (QFileInfo::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) +
                        QStringLiteral("/qtbase_ru.qm"))) {
    EXPECT_EQ(QApplication::translate("QPlatformTheme", "Cancel"), QString::fromUtf8("Отмена"));
  }
}

TEST_F(PreferencesUi, ColumnExplanationsInTheStatusBarAndTheExplanationWindow) {
  QTreeView& list = window.IndoorPage().List();
  QHeaderView* header = list.header();
  // The click point is the middle of the third header section (index 2): its viewport x plus half
  // its width, and half the header's height.
  const QPoint third(header->sectionViewportPosition(2) + header->sectionSize(2) / 2,
                     header->height() / 2);
  // A click on a column header puts that column's full caption in the status bar.
  QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, third);
  EXPECT_EQ(window.statusBar()->currentMessage(),
            QString::fromUtf8("Условия в помещ. при охлажд. (темп. по сух. терм./ RH)"));

  bool seen = false;
  QTimer::singleShot(0, [&] {
    auto* explain = dynamic_cast<TFrmExplain*>(VisibleWindow(QStringLiteral("TFrmExplain")));
    ASSERT_NE(explain, nullptr);
    seen = true;
    EXPECT_EQ(explain->windowTitle(), QString::fromUtf8("Аббревиатуры"));
    // Splitting the memo text on newlines counts its lines. The abbreviations window holds exactly
    // ten.
    EXPECT_EQ(explain->Memo().toPlainText().split(QLatin1Char('\n')).size(), 10);
    // Not resizable, and every line shown.
    EXPECT_EQ(explain->minimumSize(), explain->maximumSize());
    EXPECT_FALSE(explain->Memo().verticalScrollBar()->isVisible());
    // The document's height fits the viewport, with one pixel of rounding allowed, so every line
    // shows without scrolling.
    EXPECT_LE(explain->Memo().document()->size().height(),
              explain->Memo().viewport()->height() + 1);
    explain->grab().toImage().save(QString::fromStdString(Artifact("explain-columns.png")));
    auto* close = dynamic_cast<QAbstractButton*>(Child(*explain, QStringLiteral("Btn_Close")));
    ASSERT_NE(close, nullptr);
    close->click();
  });
  auto* help = dynamic_cast<QAbstractButton*>(
      Child(window.IndoorPage(), QStringLiteral("Btn_HelpOnDischarge")));
  ASSERT_NE(help, nullptr);
  help->click();
  EXPECT_TRUE(seen);
  // A topic number one past kExplainPiping is not accepted, and Explain returns false for it.
  EXPECT_FALSE(TFrmExplain::Explain(kExplainPiping + 1, 0, &window));

  // The discharge topic, as the preferences window's help button opens it.
  QTimer::singleShot(0, [&] {
    QWidget* explain = VisibleWindow(QStringLiteral("TFrmExplain"));
    ASSERT_NE(explain, nullptr);
    explain->grab().toImage().save(QString::fromStdString(Artifact("explain-discharge.png")));
    static_cast<QDialog*>(explain)->accept();
  });
  // The discharge topic is accepted. The queued lambda above grabs the window it opens and accepts
  // it.
  EXPECT_TRUE(TFrmExplain::Explain(kExplainDischarge, 0, &window));
}

}  // namespace
