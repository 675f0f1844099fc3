#include "ui/MainWindow.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QEvent>
#include <QFileDialog>
#include <QKeySequence>
#include <QLayout>
#include <QListView>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QTabWidget>
#include <QTimer>
#include <QTreeView>
#include <QUrl>
#include <QtGlobal>
#include <algorithm>
#include <utility>
#include <vector>

#include "app/EditHistory.h"
#include "app/QRNSolvoMain.h"
#include "catalogue/Pictures.h"
#include "catalogue/VersionInfo.h"
#include "design/model/ProgramFactory.h"
#include "design/model/QsIndPlacement.h"
#include "design/model/QsOutPlacement.h"
#include "forms/AboutBox.h"
#include "forms/ExplainTopics.h"
#include "forms/PreferencesDialog.h"
#include "forms/ReportActions.h"
#include "i18n/ProgramLanguage.h"
#include "platform/SettingsStore.h"
#include "preferences/Preferences.h"
#include "ui/AboutWindow.h"
#include "ui/CentralTabPage.h"
#include "ui/IndoorTabPage.h"
#include "ui/LongHints.h"
#include "ui/MessageBoxDialog.h"
#include "ui/OutdoorTabPage.h"
#include "ui/PipingTabPage.h"
#include "ui/PreferencesWindow.h"
#include "ui/PrintParamsWindow.h"
#include "ui/ProgramFileDialog.h"
#include "ui/ProjectImages.h"
#include "ui/QtText.h"
#include "ui/QtTranslations.h"
#include "ui/ReportsTabPage.h"
#include "ui/WiringTabPage.h"

namespace {

// The tabs' captions, in tab order.
constexpr TTextId kTabCaptions[kTabCount] = {
    TTextId::kTabIndoor, TTextId::kTabOutdoor, TTextId::kTabPiping,
    TTextId::kTabWiring, TTextId::kTabCentral, TTextId::kTabReports,
};

QString FilterText(const LTFileDialog& dialog) {
  QStringList filters;
  for (const auto& [caption, pattern] : dialog.filters) {
    QString text = FromProgramText(caption);
    // A caption that does not name its pattern gets it in brackets, as Qt lists patterns.
    if (!text.contains(QString::fromStdString(pattern))) {
      text += QStringLiteral(" (%1)").arg(QString::fromStdString(pattern));
    }
    filters << text;
  }
  return filters.join(QStringLiteral(";;"));
}

}  // namespace

TFrmQRNSolvoMain::TFrmQRNSolvoMain(CTQRNSolvoMainImpl& core, QWidget* parent)
    : QMainWindow(parent), core_(core) {
  // The views follow the changes the commands announce: every edit must be one.
  core_.SetCommandsOnly(true);
  recoveryPause_.setSingleShot(true);
  recoveryPause_.setInterval(400);
  connect(&recoveryPause_, &QTimer::timeout, this, [this] { core_.RecoveryIdle(); });
  setFont(DialogFont());
  setWindowIcon(ProgramIcon());
  ShowCaption();
  errorBox_ = new QPlainTextEdit;
  errorBox_->setObjectName(QStringLiteral("Txt_Error"));
  errorBox_->setReadOnly(true);
  errorBox_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  errorBox_->setFixedHeight(errorBox_->fontMetrics().height() + 2 * errorBox_->frameWidth() + 4);
  errorBox_->hide();
  statusBar()->addPermanentWidget(errorBox_, 1);
  BuildPages();
  BuildMenus();
  // Entering a control of the window shows its long hint in the status bar.
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
    if (!now || now->window() != this || now == errorBox_) return;
    for (QWidget* w = now; w && w != this; w = w->parentWidget()) {
      if (!w->statusTip().isEmpty()) {
        ShowHint(w->statusTip());
        return;
      }
    }
  });
  KeepLeastSize();
  const double textScale = std::max(1.0, logicalDpiX() / 96.0);
  QSize start = QSize(qRound(1024 * textScale), qRound(720 * textScale)).expandedTo(minimumSize());
  // Within the screen, with room below for the window manager's title.
  if (const QScreen* shown = screen()) {
    const QSize available = shown->availableSize();
    start = start.boundedTo(QSize(available.width(), available.height() * 92 / 100));
  }
  resize(start);
}

TFrmQRNSolvoMain::~TFrmQRNSolvoMain() = default;

void TFrmQRNSolvoMain::KeepLeastSize() {
  // The window is designed for 800 x 600 at 96 dots per inch: the minimum grows with the
  // screen's text scale and never cuts what the tabs need to lay out their controls (their
  // needs grow as the lists fill).
  const double textScale = std::max(1.0, logicalDpiX() / 96.0);
  const QSize designed(qRound(800 * textScale), qRound(600 * textScale));
  const QSize needed = layout() ? layout()->totalMinimumSize() : minimumSizeHint();
  const QSize least = designed.expandedTo(needed);
  if (least != minimumSize()) setMinimumSize(least);
}

bool TFrmQRNSolvoMain::event(QEvent* event) {
  if (event->type() == QEvent::LayoutRequest) KeepLeastSize();
  return QMainWindow::event(event);
}

void TFrmQRNSolvoMain::BuildPages() {
  // Pages made before (in another language) go first, without a word of theirs to the window.
  if (tabs_) {
    tabs_->disconnect(this);
    delete takeCentralWidget();
  }
  tabs_ = new QTabWidget;
  tabs_->setObjectName(QStringLiteral("Nbk_Tabs"));
  // Every tab's caption whole: the window is never narrower than the row of tabs.
  tabs_->setUsesScrollButtons(false);
  tabs_->setElideMode(Qt::ElideNone);
  indoor_ = new TIndoorTabPage(core_);
  indoor_->onDesignChanged = [this] { RefreshState(); };
  indoor_->onErrorText = [this](const std::string& text) { ShowErrorBox(text); };
  indoor_->onStatusText = [this](const std::string& text) { ShowStatusText(text); };
  tabs_->addTab(indoor_, UiString(kTabCaptions[0]));
  outdoor_ = new TOutdoorTabPage(core_);
  outdoor_->onDesignChanged = [this] { RefreshState(); };
  outdoor_->onErrorText = [this](const std::string& text) { ShowErrorBox(text); };
  tabs_->addTab(outdoor_, UiString(kTabCaptions[1]));
  piping_ = new TPipingTabPage(core_);
  piping_->onDesignChanged = [this] { RefreshState(); };
  tabs_->addTab(piping_, UiString(kTabCaptions[2]));
  wiring_ = new TWiringTabPage(core_);
  wiring_->onDesignChanged = [this] { RefreshState(); };
  wiring_->onSystemChosen = [this](Cls_QsOutPlacement& system) {
    outdoor_->SelectPlacement(&system);
  };
  tabs_->addTab(wiring_, UiString(kTabCaptions[3]));
  central_ = new TCentralTabPage(core_);
  central_->onDesignChanged = [this] { RefreshState(); };
  central_->onErrorText = [this](const std::string& text) {
    // Why the controllers could not be computed is shown while the tab is active.
    if (tabs_->currentWidget() == central_) ShowErrorBox(text);
  };
  tabs_->addTab(central_, UiString(kTabCaptions[4]));
  reports_ = new TReportsTabPage(core_);
  reports_->onWriteReport = [this] { WriteReport(core_, reports_->Logic()); };
  reports_->onExport = [this] { ExportReport(core_, reports_->Logic()); };
  reports_->onExportDxf = [this] { ExportReportDiagrams(core_, reports_->Logic()); };
  reports_->onDistributor = [this] {
    TDlgPrintParams logic(CTSettingsStore::Process(),
                          QApplication::applicationFilePath().toStdString());
    TPrintParamsWindow window(logic, this);
    window.exec();
  };
  tabs_->addTab(reports_, UiString(kTabCaptions[kTabCount - 1]));
  setCentralWidget(tabs_);
  connect(tabs_, &QTabWidget::currentChanged, this, [this](int index) { TabChanged(index); });
  SetLongHints(*this);
}

void TFrmQRNSolvoMain::BuildMenus() {
  // Each menu and item keeps the id of its text, so that a change of language finds them.
  const auto menu = [this](TTextId text) {
    QMenu* made = menuBar()->addMenu(UiString(text));
    menuTexts_.push_back({made->menuAction(), text});
    return made;
  };
  const auto item = [this](QMenu* into, TTextId text, auto&& slot) {
    QAction* made = into->addAction(UiString(text), this, std::forward<decltype(slot)>(slot));
    menuTexts_.push_back({made, text});
    return made;
  };
  QMenu* file = menu(TTextId::kMenuFile);
  item(file, TTextId::kMenuNew, [this] { NewProject(); })->setShortcut(QKeySequence::New);
  item(file, TTextId::kMenuOpen, [this] { OpenProject(); })->setShortcut(QKeySequence::Open);
  item(file, TTextId::kMenuSave, [this] { SaveProject(); })->setShortcut(QKeySequence::Save);
  item(file, TTextId::kMenuSaveAs, [this] { SaveProjectAs(); });
  file->addSeparator();
  item(file, TTextId::kMenuImportJson, [this] {
    ImportDesign();
  })->setObjectName(QStringLiteral("Act_FileImportJson"));
  item(file, TTextId::kMenuExportJson, [this] {
    ExportDesign();
  })->setObjectName(QStringLiteral("Act_FileExportJson"));
  file->addSeparator();
  item(file, TTextId::kMenuPreferences, [this] {
    EditPreferences();
  })->setObjectName(QStringLiteral("Act_FilePref"));
  file->addSeparator();
  item(file, TTextId::kMenuExit, [this] { close(); });
  QMenu* edit = menu(TTextId::kMenuEdit);
  // The history items name the step they take; their texts are set when the menu opens.
  undo_ = edit->addAction(UiString(TTextId::kMenuUndo), this, [this] { StepHistory(false); });
  undo_->setObjectName(QStringLiteral("Act_EditUndo"));
  undo_->setShortcut(QKeySequence::Undo);
  redo_ = edit->addAction(UiString(TTextId::kMenuRedo), this, [this] { StepHistory(true); });
  redo_->setObjectName(QStringLiteral("Act_EditRedo"));
  redo_->setShortcuts(
      {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
  // The items stay enabled for their shortcuts; what they would do is said when the menu opens.
  connect(edit, &QMenu::aboutToShow, this, [this] { UpdateHistoryActions(); });
  connect(edit, &QMenu::aboutToHide, this, [this] {
    undo_->setEnabled(true);
    redo_->setEnabled(true);
  });
  QMenu* help = menu(TTextId::kMenuHelp);
  item(help, TTextId::kMenuAbout, [this] {
    ShowAbout();
  })->setObjectName(QStringLiteral("Act_HelpAbout"));
}

void TFrmQRNSolvoMain::ShowInProgramLanguage() {
  for (const auto& [action, text] : menuTexts_) action->setText(UiString(text));
  undo_->setText(UiString(TTextId::kMenuUndo));
  redo_->setText(UiString(TTextId::kMenuRedo));
  // The pages are made again in the new language, then shown as they were: the same tab, the
  // lists filled from the project, whose derived texts (the error texts name units by their kind)
  // are recalculated first.
  const int current = tabs_->currentIndex();
  ShowErrorBox({});
  statusBar()->clearMessage();
  BuildPages();
  SetTabImages(images_);
  if (core_.HasProject()) core_.RecalculateProject();
  RefillTab(TQsTab::kIndoor);
  RefillTab(TQsTab::kOutdoor);
  reverting_ = true;
  tabs_->setCurrentIndex(current);
  reverting_ = false;
  previousTab_ = current;
  if (current != static_cast<int>(TQsTab::kIndoor)) TabChanged(current);
  RefreshState();
}

std::string TFrmQRNSolvoMain::ChooseOpenFile(const LTFileDialog& dialog) {
  if (onChooseFile) return onChooseFile(dialog, {}, false);
  return ChooseProgramFile(this, QFileDialog::AcceptOpen,
                           {FromProgramText(dialog.title), QString::fromStdString(dialog.folder),
                            FilterText(dialog), QString(), QString()})
      .toStdString();
}

std::string TFrmQRNSolvoMain::ChooseSaveFile(const LTFileDialog& dialog,
                                             const std::string& suggested) {
  if (onChooseFile) return onChooseFile(dialog, suggested, true);
  return ChooseProgramFile(this, QFileDialog::AcceptSave,
                           {FromProgramText(dialog.title), QString::fromStdString(dialog.folder),
                            FilterText(dialog), FromProgramText(suggested),
                            QString::fromStdString(dialog.defaultExtension)})
      .toStdString();
}

bool TFrmQRNSolvoMain::OpenDocument(const std::string& path) {
  if (onOpenDocument) return onOpenDocument(path);
  return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path)));
}

void TFrmQRNSolvoMain::SetCaption(const std::string& /*caption*/) {
  // The core's caption with Qt's placeholder where the mark of unsaved changes goes, so that the
  // window's modified state shows or hides it.
  ShowCaption();
}

void TFrmQRNSolvoMain::ShowCaption() {
  setWindowTitle(FromProgramText(
      CTQRNSolvoMainImpl::CaptionOf(core_.ProjectFileName(), core_.DataVersion(), "[*]")));
  setWindowModified(core_.IsModified());
}

void TFrmQRNSolvoMain::ShowAbout() {
  TAboutWindow about(AboutBoxTexts(core_.DataVersion(), qVersion()), this);
  if (onAbout) {
    onAbout(about);
    return;
  }
  about.exec();
}

void TFrmQRNSolvoMain::SetTabImages(const std::array<int, kTabCount>& images) {
  images_ = images;
  for (int i = 0; i < kTabCount && i < tabs_->count(); ++i) {
    tabs_->setTabIcon(i, ProjectImage(images[static_cast<std::size_t>(i)]));
  }
}

void TFrmQRNSolvoMain::ActivateTab(TQsTab tab) {
  tabs_->setCurrentIndex(static_cast<int>(tab));
}

void TFrmQRNSolvoMain::TabChanged(int index) {
  if (reverting_) return;
  // The tab left stores what was being typed into it.
  TakeTyping();
  if (index >= 0 && index < kTabCount && !core_.CanEnterTab(static_cast<TQsTab>(index))) {
    // An unavailable tab: back to the one before, without refilling anything; the status bar
    // says what the tab waits for.
    reverting_ = true;
    tabs_->setCurrentIndex(previousTab_);
    reverting_ = false;
    ShowStatusText(TabRefusalText(static_cast<TQsTab>(index)));
    return;
  }
  const bool fromIndoor = previousTab_ == static_cast<int>(TQsTab::kIndoor);
  previousTab_ = index;
  ShowErrorBox({});
  statusBar()->clearMessage();
  // The indoor and outdoor views follow every change while hidden: entering them fills nothing
  // unless something they show changed outside the project (the units of measure).
  if (index == static_cast<int>(TQsTab::kIndoor)) {
    if (indoorStale_) RefillTab(TQsTab::kIndoor);
    indoor_->ShowSelectionState();
  }
  if (index == static_cast<int>(TQsTab::kOutdoor)) {
    if (outdoorStale_) RefillTab(TQsTab::kOutdoor);
    outdoor_->ShowSelectionState();
    // The unit the user was looking at on the indoor tab stays the one looked at.
    const std::vector<Cls_QsIndPlacement*> units = indoor_->SelectedUnits();
    if (fromIndoor && !units.empty()) outdoor_->CarryOverSelection(*units.front());
  }
  if (index == static_cast<int>(TQsTab::kPiping)) piping_->Fill(outdoor_->SelectedPlacement());
  if (index == static_cast<int>(TQsTab::kWiring)) wiring_->Fill(outdoor_->SelectedPlacement());
  if (index == static_cast<int>(TQsTab::kCentral)) central_->Fill();
  if (index == static_cast<int>(TQsTab::kReports)) reports_->Fill();
}

void TFrmQRNSolvoMain::RefillTab(TQsTab tab) {
  if (tab == TQsTab::kIndoor) {
    indoor_->Fill();
    indoorStale_ = false;
  }
  if (tab == TQsTab::kOutdoor) {
    outdoor_->Fill();
    outdoorStale_ = false;
  }
}

void TFrmQRNSolvoMain::ShowChange(const LTDesignChange& change) {
  // The diagram tabs behind are drawn when they are entered; the one in front is drawn again at
  // once, its system found by its record (the placements it showed may have been read anew).
  QWidget* front = tabs_->currentWidget();
  if (front == piping_) {
    piping_->Refill();
  } else {
    piping_->Clear();
  }
  if (front == wiring_) {
    wiring_->Refill();
  } else {
    wiring_->Clear();
  }
  if (front == central_) {
    central_->Fill();
  } else {
    central_->Clear();
  }
  reports_->Clear();
  indoor_->Refresh(change);
  outdoor_->Refresh(change);
  indoorStale_ = false;
  outdoorStale_ = false;
  // The recovery copy, when one is due, once the user pauses.
  if (core_.Recovery().Due()) recoveryPause_.start();
}

void TFrmQRNSolvoMain::ClearProjectViews() {
  piping_->Clear();
  wiring_->Clear();
  central_->Clear();
  reports_->Clear();
  indoor_->Clear();
  outdoor_->Clear();
}

void TFrmQRNSolvoMain::SelectPlacement(TQsPlacementView view, Cls_QsDevicePlacement& placement) {
  QWidget* focused = nullptr;
  switch (view) {
    case TQsPlacementView::kProjectTree:
      if (outdoor_->SelectPlacement(&placement)) focused = &outdoor_->Tree();
      break;
    case TQsPlacementView::kUnconnectedList:
      if (outdoor_->SelectUnconnected(placement)) focused = &outdoor_->Unconnected();
      break;
    case TQsPlacementView::kIndoorList:
      if (indoor_->SelectUnit(placement)) focused = &indoor_->List();
      break;
  }
  if (focused) focused->setFocus();
}

void TFrmQRNSolvoMain::ShowErrorBox(const std::string& text) {
  errorBox_->setPlainText(FromProgramText(text));
  if (!text.empty()) statusBar()->clearMessage();
  errorBox_->setVisible(!text.empty());
}

void TFrmQRNSolvoMain::ShowHint(const QString& hint) {
  errorBox_->hide();
  if (hint.isEmpty()) {
    statusBar()->clearMessage();
  } else {
    statusBar()->showMessage(hint);
  }
}

void TFrmQRNSolvoMain::ShowStatusText(const std::string& text) {
  ShowHint(FromProgramText(text));
}

void TFrmQRNSolvoMain::EditPreferences() {
  CTWiringLabels labels(&core_.Factory());
  TFrm_Preferences dialog(std::make_unique<CTPreferencesDialog>(
                              CTPreferences::Current(), CTSettingsStore::Process(),
                              CatalogueDataRegion(&core_.Factory()),
                              labels.GetOutdoorModulesLabel(), labels.GetControlLabel()),
                          this);
  if (dialog.exec() != QDialog::Accepted) return;
  if (dialog.Logic().LanguageChanged()) {
    // Qt's own dialogs and the program's windows in the language chosen.
    SwitchQtTranslations(ProgramLanguage(), *qApp);
    ShowInProgramLanguage();
    return;
  }
  // Every value the views show is formatted when they are filled.
  RefillTab(TQsTab::kIndoor);
  if (tabs_->currentIndex() == static_cast<int>(TQsTab::kOutdoor)) {
    RefillTab(TQsTab::kOutdoor);
  } else {
    outdoorStale_ = true;
  }
}

void TFrmQRNSolvoMain::StepHistory(bool redo) {
  // What is being typed is a step of its own, taken first: Undo then takes it back.
  TakeTyping();
  if (!(redo ? core_.Redo() : core_.Undo())) return;
  const int current = tabs_->currentIndex();
  const bool listsTab =
      current == static_cast<int>(TQsTab::kIndoor) || current == static_cast<int>(TQsTab::kOutdoor);
  if (current >= 0 && current < kTabCount && core_.CanEnterTab(static_cast<TQsTab>(current))) {
    // The indoor and outdoor tabs show the step already; the others are drawn again.
    if (!listsTab) TabChanged(current);
  } else {
    ActivateTab(TQsTab::kIndoor);
  }
  RefreshState();
}

void TFrmQRNSolvoMain::UpdateHistoryActions() {
  const CTEditHistory& history = core_.History();
  const auto label = [](TTextId verb, bool can, const std::string& name) {
    QString text = UiString(verb);
    if (can && !name.empty()) text += QStringLiteral(": ") + FromProgramText(name);
    return text;
  };
  undo_->setText(label(TTextId::kMenuUndo, history.CanUndo(), history.UndoName()));
  undo_->setEnabled(history.CanUndo());
  redo_->setText(label(TTextId::kMenuRedo, history.CanRedo(), history.RedoName()));
  redo_->setEnabled(history.CanRedo());
}

void TFrmQRNSolvoMain::RefreshState() {
  // The core computes the tab states once per change and sends them; the caption follows the
  // modified mark.
  ShowCaption();
}

void TFrmQRNSolvoMain::TakeTyping() {
  indoor_->TakeTyping();
}

void TFrmQRNSolvoMain::NewProject() {
  TakeTyping();
  core_.NewProject();
  RefreshState();
}

void TFrmQRNSolvoMain::OpenProject() {
  TakeTyping();
  core_.OpenProject();
  RefreshState();
}

void TFrmQRNSolvoMain::ImportDesign() {
  TakeTyping();
  core_.ImportDesign();
  RefreshState();
}

void TFrmQRNSolvoMain::ExportDesign() {
  TakeTyping();
  core_.ExportDesign();
  RefreshState();
}

void TFrmQRNSolvoMain::SaveProject() {
  TakeTyping();
  const std::string file = core_.ProjectFileName();
  if (file.empty()) {
    core_.SaveProjectAs();
  } else {
    core_.SaveProjectTo(file);
  }
  RefreshState();
}

void TFrmQRNSolvoMain::SaveProjectAs() {
  TakeTyping();
  core_.SaveProjectAs();
  RefreshState();
}

void TFrmQRNSolvoMain::closeEvent(QCloseEvent* event) {
  TakeTyping();
  if (core_.QueryClose()) {
    event->accept();
  } else {
    event->ignore();
    RefreshState();
  }
}
