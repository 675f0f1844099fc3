// The program wholly in one language: every window and dialog, opened in Russian and in English
// on the office of examples/office-en.json (whose names, the user's data, are English), shows no
// text of the other language. In English no Cyrillic letter shows at all; in Russian no text of
// the English tables shows that is not also a Russian one. A language changed in the preferences
// leaves the main window exactly as one opened in that language.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "LayoutCheck.h"
#include "UiTestSupport.h"
#include "app/QRNSolvoMain.h"
#include "design/model/PlacementOptions.h"
#include "design/model/QsBSBPlacement.h"
#include "design/model/QsIndPlacement.h"
#include "design/model/QsIndVariantPlacements.h"
#include "design/model/QsOutPlacement.h"
#include "design/model/QsPipingNodes.h"
#include "design/model/QsRooms.h"
#include "design/piping/SystemPiping.h"
#include "forms/AboutBox.h"
#include "forms/AdapterDialog.h"
#include "forms/BSBoxDialog.h"
#include "forms/BranchLengthDialog.h"
#include "forms/ExplainTopics.h"
#include "forms/IndoorDialog.h"
#include "forms/OutdoorDialog.h"
#include "forms/PreferencesDialog.h"
#include "forms/PrintParamsDialog.h"
#include "forms/RoomDialog.h"
#include "forms/VentilationDialog.h"
#include "i18n/BuiltinMessages.h"
#include "i18n/EnglishMessages.h"
#include "i18n/HeadlessMessageUi.h"
#include "i18n/MessageCatalog.h"
#include "i18n/ProgramLanguage.h"
#include "i18n/ProgramTexts.h"
#include "platform/SettingsStore.h"
#include "preferences/Preferences.h"
#include "support/TestSupport.h"
#include "ui/AboutWindow.h"
#include "ui/AdapterDialogWindow.h"
#include "ui/BSBoxDialogWindow.h"
#include "ui/BranchLengthDialogWindow.h"
#include "ui/ChooseAEXSeriesWindow.h"
#include "ui/ExplainWindow.h"
#include "ui/IndoorDialogWindow.h"
#include "ui/IndoorTabPage.h"
#include "ui/MainWindow.h"
#include "ui/OptionDialogWindow.h"
#include "ui/OutdoorDialogWindow.h"
#include "ui/OutdoorTabPage.h"
#include "ui/PreferencesWindow.h"
#include "ui/PrintParamsWindow.h"
#include "ui/QtText.h"
#include "ui/RoomDialogWindow.h"
#include "ui/VentilationDialogWindow.h"

namespace {

// One text a window shows, with where it shows (the widget's object name and the part).
struct LTShownText {
  QString where;
  QString text;
};

void AddShown(std::vector<LTShownText>& shown, const QObject& object, const char* part,
              const QString& text) {
  if (text.trimmed().isEmpty()) return;
  shown.push_back({object.objectName() + QLatin1Char(':') + QLatin1String(part), text});
}

void CollectMenu(const QMenu& menu, std::vector<LTShownText>& shown) {
  AddShown(shown, menu, "title", menu.title());
  for (const QAction* action : menu.actions()) {
    AddShown(shown, *action, "action", action->text());
    if (action->menu()) CollectMenu(*action->menu(), shown);
  }
}

// Every text a window shows: its title, and of each widget in it the texts of labels, buttons,
// group boxes, tabs, menus, lists, trees (header and cells), combo boxes and read-only memos,
// and the tool tips, status tips and "what's this" texts. The widgets hidden at the moment
// (the other tabs' pages, a button the design does not need) count too unless visibleOnly.
std::vector<LTShownText> ShownTexts(QWidget& window, bool visibleOnly = false) {
  std::vector<LTShownText> shown;
  AddShown(shown, window, "title", window.windowTitle());
  QList<QWidget*> widgets = window.findChildren<QWidget*>();
  widgets.push_back(&window);
  for (QWidget* w : widgets) {
    if (visibleOnly && !w->isVisible()) continue;
    AddShown(shown, *w, "tooltip", w->toolTip());
    AddShown(shown, *w, "statustip", w->statusTip());
    AddShown(shown, *w, "whatsthis", w->whatsThis());
    if (auto* label = qobject_cast<QLabel*>(w)) AddShown(shown, *w, "text", label->text());
    if (auto* button = qobject_cast<QAbstractButton*>(w))
      AddShown(shown, *w, "text", button->text());
    if (auto* group = qobject_cast<QGroupBox*>(w)) AddShown(shown, *w, "title", group->title());
    if (auto* tabs = qobject_cast<QTabBar*>(w)) {
      for (int i = 0; i < tabs->count(); ++i) {
        AddShown(shown, *w, "tab", tabs->tabText(i));
        AddShown(shown, *w, "tab tooltip", tabs->tabToolTip(i));
      }
    }
    if (auto* combo = qobject_cast<QComboBox*>(w)) {
      for (int i = 0; i < combo->count(); ++i) AddShown(shown, *w, "item", combo->itemText(i));
    }
    if (auto* list = qobject_cast<QListWidget*>(w)) {
      for (int i = 0; i < list->count(); ++i) AddShown(shown, *w, "item", list->item(i)->text());
    }
    // The tables and trees (the lists of a combo box are its items, above).
    if (auto* view = qobject_cast<QAbstractItemView*>(w);
        view && view->model() && !qobject_cast<QListWidget*>(w) &&
        !qobject_cast<QComboBox*>(view->model()->parent())) {
      const QAbstractItemModel& model = *view->model();
      for (int c = 0; c < model.columnCount(); ++c) {
        AddShown(shown, *w, "header", model.headerData(c, Qt::Horizontal).toString());
      }
      std::vector<QModelIndex> pending{QModelIndex()};
      while (!pending.empty()) {
        const QModelIndex parent = pending.back();
        pending.pop_back();
        for (int row = 0; row < model.rowCount(parent); ++row) {
          for (int c = 0; c < model.columnCount(parent); ++c) {
            const QModelIndex cell = model.index(row, c, parent);
            AddShown(shown, *w, "cell", cell.data().toString());
            AddShown(shown, *w, "cell tooltip", cell.data(Qt::ToolTipRole).toString());
          }
          pending.push_back(model.index(row, 0, parent));
        }
      }
    }
    if (auto* memo = qobject_cast<QPlainTextEdit*>(w); memo && memo->isReadOnly()) {
      AddShown(shown, *w, "memo", memo->toPlainText());
    }
    if (auto* memo = qobject_cast<QTextEdit*>(w); memo && memo->isReadOnly()) {
      AddShown(shown, *w, "memo", memo->toPlainText());
    }
    if (auto* menuBar = qobject_cast<QMenuBar*>(w)) {
      for (const QAction* action : menuBar->actions()) {
        AddShown(shown, *action, "menu", action->text());
        if (action->menu()) CollectMenu(*action->menu(), shown);
      }
    }
    if (auto* statusBar = qobject_cast<QStatusBar*>(w)) {
      AddShown(shown, *w, "message", statusBar->currentMessage());
    }
  }
  return shown;
}

bool HasCyrillic(const QString& text) {
  for (const QChar c : text) {
    if (c.unicode() >= 0x0400 && c.unicode() <= 0x04FF) return true;
  }
  return false;
}

// The texts that are English only: those of the table of texts and of the numbered messages in
// English that are not also the Russian text of some entry.
std::set<QString> EnglishOnlyTexts() {
  std::set<QString> english;
  std::set<QString> russian;
  for (const std::span<const LTProgramText> table : ProgramTextTables()) {
    for (const LTProgramText& entry : table) {
      english.insert(QString::fromUtf8(entry.english));
      russian.insert(QString::fromUtf8(entry.russian));
    }
  }
  for (const auto texts : {EnglishBaseMsgTexts(), EnglishGeneralTexts(), EnglishDatabaseTexts(),
                           EnglishApplicationTexts()}) {
    for (const char* text : texts) english.insert(QString::fromUtf8(text));
  }
  for (int number = kApplicationMsgFirst; number <= kApplicationMsgLast; ++number) {
    int charset = 0;
    std::string text;
    TBaseMsg::GetText(number, charset, text);
    russian.insert(FromProgramText(text));
  }
  std::set<QString> only;
  for (const QString& text : english) {
    // A single letter is a code (an occupancy category) as much as a word (the English ampere).
    if (text.size() <= 1) continue;
    if (!russian.count(text)) only.insert(text);
  }
  return only;
}

// The language names the preferences offer, each in its own language.
bool IsLanguageName(const LTShownText& shown) {
  return shown.where == QStringLiteral("Cmb_Language:item");
}

std::string LanguageArtifact(const std::string& name) {
  const std::string artifacts = QRN_UI_ARTIFACTS;
  std::filesystem::create_directories(artifacts);
  return artifacts + "/" + name;
}

// The desktop program in one language (the test's parameter) on settings of its own, with the
// English-named office open.
class LanguageUi : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    language_ = std::make_unique<CTScopedProgramLanguage>(GetParam());
    OpenWindow();
  }
  void TearDown() override {
    CloseWindow();
    language_.reset();
  }

  void OpenWindow() {
    window = std::make_unique<TFrmQRNSolvoMain>(core);
    core.SetFrontEnd(window.get());
    if (!core.HasProject()) {
      ASSERT_EQ(core.StartUp({}), TStartUpResult::kRunning);
      ASSERT_TRUE(core.ImportDesignFrom(std::string(QRN_SOURCE_DIR) + "/examples/office-en.json"));
    }
    window->RefreshState();
    window->IndoorPage().Fill();
    window->show();
    QApplication::processEvents();
  }
  void CloseWindow() {
    core.SetModified(false);
    window->close();
    core.SetFrontEnd(nullptr);
    window.reset();
  }

  bool English() const { return GetParam() == kLanguageEnglish; }

  template <class T>
  T& Placement(const char* name) {
    for (const auto& placement : core.Project().GetPlacements()) {
      if (placement->Name() == name) {
        if (auto* found = dynamic_cast<T*>(placement.get())) return *found;
      }
    }
    ADD_FAILURE() << "no placement " << name;
    throw std::runtime_error(name);
  }

  // A picture of a window in the test's language, to look at how the texts fit.
  void Grab(QWidget& shown, const std::string& name) {
    shown.grab().save(
        QString::fromStdString(LanguageArtifact((English() ? "en-" : "ru-") + name + ".png")));
  }

  // What is cut or overlaps in a shown window, named after it.
  void NoteLayoutFaults(QWidget& shown, const std::string& name) {
    for (const std::string& fault : uitest::LayoutFaults(shown)) {
      layoutFaults.push_back(name + ": " + fault);
    }
  }
  std::vector<std::string> layoutFaults;

  // The texts of a dialog shown over the main window.
  std::vector<LTShownText> DialogTexts(QWidget& dialog) {
    dialog.show();
    QApplication::processEvents();
    std::vector<LTShownText> shown = ShownTexts(dialog);
    NoteLayoutFaults(dialog, dialog.objectName().toStdString());
    Grab(dialog, dialog.objectName().toStdString() + "-" + std::to_string(++grabs_));
    dialog.close();
    return shown;
  }

  // The texts of the modal window of that name that running opens.
  std::vector<LTShownText> ModalTexts(const QString& name, const std::function<void()>& running) {
    std::vector<LTShownText> shown;
    QTimer::singleShot(0, [&] {
      QWidget* modal = uitest::VisibleWindow(name);
      if (!modal) {
        ADD_FAILURE() << "no window " << name.toStdString();
        return;
      }
      shown = ShownTexts(*modal);
      NoteLayoutFaults(*modal, name.toStdString());
      Grab(*modal, name.toStdString());
      if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->reject();
    });
    running();
    return shown;
  }

  // Every window of the program with what it shows: the main window on each of its tabs and
  // each dialog on a placement of the office.
  struct LTWindowTexts {
    std::string name;
    std::vector<LTShownText> shown;
  };
  std::vector<LTWindowTexts> WalkEveryWindow() {
    std::vector<LTWindowTexts> windows;
    for (int tab = 0; tab < window->Tabs().count(); ++tab) {
      window->Tabs().setCurrentIndex(tab);
      QApplication::processEvents();
      EXPECT_EQ(window->Tabs().currentIndex(), tab);
      NoteLayoutFaults(*window, "main window, tab " + std::to_string(tab));
      Grab(*window, "main-window-tab-" + std::to_string(tab));
      windows.push_back({"main window, tab " + std::to_string(tab), ShownTexts(*window)});
    }
    const struct {
      const char* name;
      std::function<std::vector<LTShownText>()> open;
    } kWindows[] = {
        {"indoor dialog",
         [&] {
           TDlgQsIndPlacement dialog(
               std::make_unique<CTIndoorDialog>(
                   core.Project(), Placement<Cls_QsIndPlacement>("1.01 Reception"), false),
               window.get());
           return DialogTexts(dialog);
         }},
        {"indoor dialog, two units",
         [&] {
           TDlgQsIndPlacement dialog(std::make_unique<CTIndoorDialog>(
                                         core.Project(),
                                         std::vector<Cls_QsIndPlacement*>{
                                             &Placement<Cls_QsIndPlacement>("1.01 Reception"),
                                             &Placement<Cls_QsIndPlacement>("1.03 Meeting room")}),
                                     window.get());
           return DialogTexts(dialog);
         }},
        {"room dialog",
         [&] {
           std::vector<std::unique_ptr<Cls_QsRoom>> rooms = ProjectRooms(core.Project());
           EXPECT_GT(rooms.size(), 6u);
           TDlgQsRoom dialog(std::make_unique<CTRoomDialog>(core.Project(), rooms.at(6).get()),
                             window.get());
           return DialogTexts(dialog);
         }},
        {"outdoor dialog, heat pump",
         [&] {
           TDlgQsOutPlacement dialog(std::make_unique<CTOutdoorDialog>(
                                         core.Project(), core.OutdoorUnits(),
                                         Placement<Cls_QsOutPlacement>("HP-1 Floor 1"), false),
                                     window.get());
           return DialogTexts(dialog);
         }},
        {"outdoor dialog, heat recovery",
         [&] {
           TDlgQsOutPlacement dialog(std::make_unique<CTOutdoorDialog>(
                                         core.Project(), core.OutdoorUnits(),
                                         Placement<Cls_QsOutPlacement>("HR-2 Floor 2"), false),
                                     window.get());
           return DialogTexts(dialog);
         }},
        {"BS box dialog",
         [&] {
           TDlgQsBSBPlacement dialog(
               std::make_unique<CTBSBoxDialog>(core.Project(),
                                               Placement<Cls_QsBSBPlacement>("BS-2.1"), false),
               window.get());
           return DialogTexts(dialog);
         }},
        {"option dialog",
         [&] {
           return ModalTexts(QStringLiteral("TFrm_ChooseOptions"), [&] {
             EditOptions(Placement<Cls_QsIndPlacement>("1.04 Open office A"),
                         MakeOptionDialog(window.get()), false);
           });
         }},
        {"ventilation dialog",
         [&] {
           TDlgQsAEXPlacement dialog(
               std::make_unique<CTVentilationDialog>(
                   core.Project(), Placement<Cls_QsAEXPlacement>("V1 Supply and exhaust unit"),
                   false),
               window.get());
           return DialogTexts(dialog);
         }},
        {"adapter dialog",
         [&] {
           TDlgQsHXB415Placement dialog(
               std::make_unique<CTAdapterDialog>(
                   core.Project(), Placement<Cls_QsHXB415Placement>("1.09 Air curtain"), false),
               window.get());
           return DialogTexts(dialog);
         }},
        {"series chooser",
         [&] {
           TFrmChooseAEXSeries dialog(window.get());
           return DialogTexts(dialog);
         }},
        {"branch length",
         [&] {
           Cls_QsOutPlacement& system = Placement<Cls_QsOutPlacement>("HR-2 Floor 2");
           Cls_QsPipingNode* node = GetRootNode(system)->ChildAt(0);
           TDlgQsPipingNode dialog(std::make_unique<CTBranchLengthDialog>(*node, 100),
                                   window.get());
           return DialogTexts(dialog);
         }},
        {"preferences",
         [&] {
           TFrm_Preferences dialog(std::make_unique<CTPreferencesDialog>(preferences, settings, 0),
                                   window.get());
           return DialogTexts(dialog);
         }},
        {"print parameters",
         [&] {
           TDlgPrintParams logic(settings, "/usr/bin/qrnsolvo");
           TPrintParamsWindow dialog(logic, window.get());
           return DialogTexts(dialog);
         }},
        {"about",
         [&] {
           TAboutWindow dialog(AboutBoxTexts(core.DataVersion(), qVersion()), window.get());
           return DialogTexts(dialog);
         }},
        {"explanations",
         [&] {
           std::vector<LTShownText> shown;
           for (int topic = kExplainDiversity; topic <= kExplainPiping; ++topic) {
             TFrmExplain dialog(*ExplanationTopic(topic, 1), window.get());
             for (LTShownText& text : DialogTexts(dialog)) shown.push_back(std::move(text));
           }
           return shown;
         }},
    };
    for (const auto& w : kWindows) windows.push_back({w.name, w.open()});
    return windows;
  }

  testsupport::TempDir dir;
  CTSettingsStore settings{dir.File("user.txt"), dir.File("machine.txt")};
  CTScopedProcessSettings scopedSettings{settings};
  CTHeadlessMessageUi messages;
  CTScopedMessageUi scopedMessages{messages};
  CTPreferences preferences;
  CTScopedPreferences scopedPreferences{preferences};
  CTQRNSolvoMainImpl core;
  std::unique_ptr<TFrmQRNSolvoMain> window;

 private:
  std::unique_ptr<CTScopedProgramLanguage> language_;
  int grabs_ = 0;
};

TEST_P(LanguageUi, EveryWindowShowsOnlyItsLanguage) {
  const std::set<QString> englishOnly = EnglishOnlyTexts();
  std::size_t texts = 0;
  for (const auto& [name, shown] : WalkEveryWindow()) {
    SCOPED_TRACE(name);
    EXPECT_GT(shown.size(), 3u);
    texts += shown.size();
    for (const LTShownText& s : shown) {
      if (English()) {
        if (!IsLanguageName(s)) {
          EXPECT_FALSE(HasCyrillic(s.text))
              << s.where.toStdString() << ": " << s.text.toStdString();
        }
      } else {
        EXPECT_FALSE(englishOnly.count(s.text))
            << s.where.toStdString() << ": " << s.text.toStdString();
      }
    }
  }
  EXPECT_GT(texts, 500u);
  EXPECT_TRUE(messages.Shown().empty());
}

// At 1024 x 768 every window shows its texts whole and no control over another, in either
// language: the main window on each tab, at that size and at its least, and every dialog.
TEST_P(LanguageUi, EveryWindowFitsItsTexts) {
  window->resize(1024, 768);
  WalkEveryWindow();
  window->resize(window->minimumSize());
  for (int tab = 0; tab < window->Tabs().count(); ++tab) {
    window->Tabs().setCurrentIndex(tab);
    QApplication::processEvents();
    NoteLayoutFaults(*window, "least main window, tab " + std::to_string(tab));
  }
  EXPECT_EQ(layoutFaults, std::vector<std::string>{}) << uitest::FaultText(layoutFaults);
}

// Changing the language while the program runs shows the main window on every tab as a window
// opened in that language shows it (the menus as they are before any is opened, the pages as
// far as they are shown).
TEST_P(LanguageUi, AChangedLanguageShowsAsAWindowOpenedInIt) {
  // Both windows are on the wiring tab first (which chooses the system the outdoor tab shows).
  window->Tabs().setCurrentIndex(3);
  std::vector<std::vector<LTShownText>> opened;
  for (int tab = 0; tab < window->Tabs().count(); ++tab) {
    window->Tabs().setCurrentIndex(tab);
    QApplication::processEvents();
    opened.push_back(ShownTexts(*window, true));
  }
  CloseWindow();
  const int other = English() ? kLanguageRussian : kLanguageEnglish;
  {
    const CTScopedProgramLanguage first(other);
    OpenWindow();
    window->Tabs().setCurrentIndex(3);
  }
  window->ShowInProgramLanguage();
  EXPECT_EQ(window->Tabs().currentIndex(), 3);
  for (int tab = 0; tab < window->Tabs().count(); ++tab) {
    SCOPED_TRACE(tab);
    window->Tabs().setCurrentIndex(tab);
    QApplication::processEvents();
    const std::vector<LTShownText> changed = ShownTexts(*window, true);
    std::multiset<QString> was;
    std::multiset<QString> now;
    for (const LTShownText& s : opened[static_cast<std::size_t>(tab)]) {
      was.insert(s.where + QLatin1Char('=') + s.text);
    }
    for (const LTShownText& s : changed) now.insert(s.where + QLatin1Char('=') + s.text);
    // What one window shows and the other does not, named.
    QStringList differences;
    for (const QString& text : was) {
      if (was.count(text) != now.count(text)) differences << QStringLiteral("opened: ") + text;
    }
    for (const QString& text : now) {
      if (was.count(text) != now.count(text)) differences << QStringLiteral("changed: ") + text;
    }
    EXPECT_TRUE(differences.isEmpty()) << differences.join(QLatin1Char('\n')).toStdString();
  }
}

// Pictures of the English main window and outdoor dialog (for the README, after a look).
TEST_P(LanguageUi, Pictures) {
  const std::string suffix = English() ? "-en.png" : "-ru.png";
  window->resize(1100, 720);
  window->Tabs().setCurrentIndex(1);
  window->OutdoorPage().SelectPlacement(&Placement<Cls_QsOutPlacement>("HP-1 Floor 1"));
  QApplication::processEvents();
  window->grab().save(QString::fromStdString(LanguageArtifact("main-window" + suffix)));
  TDlgQsOutPlacement dialog(
      std::make_unique<CTOutdoorDialog>(core.Project(), core.OutdoorUnits(),
                                        Placement<Cls_QsOutPlacement>("HR-2 Floor 2"), false),
      window.get());
  dialog.show();
  QApplication::processEvents();
  dialog.grab().save(QString::fromStdString(LanguageArtifact("outdoor-dialog" + suffix)));
  dialog.close();
}

INSTANTIATE_TEST_SUITE_P(Languages, LanguageUi,
                         ::testing::Values(kLanguageRussian, kLanguageEnglish),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return info.param == kLanguageEnglish ? "English" : "Russian";
                         });

}  // namespace
