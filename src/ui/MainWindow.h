#pragma once

#include <QMainWindow>
#include <QTimer>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/FrontEnd.h"
#include "i18n/TextId.h"

class CTQRNSolvoMainImpl;
class QAction;
class QDialog;
class QPlainTextEdit;
class QTabWidget;
class TCentralTabPage;
class TIndoorTabPage;
class TOutdoorTabPage;
class TPipingTabPage;
class TReportsTabPage;
class TWiringTabPage;

// The main window: one tab per design step, the File and Help menus and the status bar, over
// the application core. It is the core's front end: the core sets its caption and tab images and
// asks it for files.
class TFrmQRNSolvoMain : public QMainWindow, public CTFrontEnd {
 public:
  explicit TFrmQRNSolvoMain(CTQRNSolvoMainImpl& core, QWidget* parent = nullptr);
  ~TFrmQRNSolvoMain() override;

  // -- CTFrontEnd ---------------------------------------------------------------------------------
  std::string ChooseOpenFile(const LTFileDialog& dialog) override;
  std::string ChooseSaveFile(const LTFileDialog& dialog, const std::string& suggested) override;
  bool OpenDocument(const std::string& path) override;
  void SetCaption(const std::string& caption) override;
  void SetTabImages(const std::array<int, kTabCount>& images) override;
  void ActivateTab(TQsTab tab) override;
  void RefillTab(TQsTab tab) override;
  // After an undo or a redo: the indoor list and the project tree refresh what the step touched;
  // the drawings of the other tabs are dropped (they may show placements the step replaced) and
  // drawn again when their tab is shown.
  void ShowChange(const LTDesignChange& change) override;
  void ClearProjectViews() override;
  void SelectPlacement(TQsPlacementView view, Cls_QsDevicePlacement& placement) override;

  QTabWidget& Tabs() { return *tabs_; }
  TIndoorTabPage& IndoorPage() { return *indoor_; }
  TOutdoorTabPage& OutdoorPage() { return *outdoor_; }
  TPipingTabPage& PipingPage() { return *piping_; }
  TWiringTabPage& WiringPage() { return *wiring_; }
  TCentralTabPage& CentralPage() { return *central_; }
  TReportsTabPage& ReportsPage() { return *reports_; }
  // The error box of the status bar: one line, with a scroll bar when the text is longer.
  void ShowErrorBox(const std::string& text);
  // The commands of the File menu.
  void NewProject();
  void OpenProject();
  void SaveProject();
  void SaveProjectAs();
  // File → Import and Export of a project as a JSON design.
  void ImportDesign();
  void ExportDesign();
  // The preferences window; once confirmed, the views show the values in the new units.
  void EditPreferences();
  // Panel 0 of the status bar: hints and explanations.
  void ShowStatusText(const std::string& text) override;
  // Shows the design's state: the tab images and the title with the file name and the mark of
  // unsaved changes.
  void RefreshState();
  // The tab images the core sent last.
  const std::array<int, kTabCount>& TabImages() const { return images_; }
  // Stores what is being typed into the project's fields before the project is saved, replaced,
  // undone or redone, or left for another tab.
  void TakeTyping();
  // Answers the file dialogs in place of the user when set (tests): the dialog, the suggested
  // name (empty when opening) and whether a file is saved; the file chosen, empty for Cancel.
  std::function<std::string(const LTFileDialog&, const std::string&, bool save)> onChooseFile;
  // Opens written files in place of the desktop when set (tests): whether it was opened.
  std::function<bool(const std::string&)> onOpenDocument;
  // Shows a control's long hint in the status bar (hiding the error box); empty clears it.
  void ShowHint(const QString& hint);
  // Help → About; when onAbout is set (tests) it is handed the window instead of running it.
  void ShowAbout();
  std::function<void(QDialog&)> onAbout;
  // Shows every text of the window in the program language, after the language changed: the
  // menus, and the pages made again and filled from the project, on the tab that was active.
  void ShowInProgramLanguage();

 protected:
  void closeEvent(QCloseEvent* event) override;
  // Keeps the least window size at what the tabs need as their contents change.
  bool event(QEvent* event) override;

 private:
  void KeepLeastSize();
  // The tab pages and the tabs, each with its caption and the long hints of its controls.
  void BuildPages();
  void BuildMenus();
  // Undoes (or redoes) one step of the project's history and shows the project as it then
  // stands, on the tab the user is on while it may still be entered.
  void StepHistory(bool redo);
  // The Edit menu's items name the steps they would take.
  void UpdateHistoryActions();
  // The title: the project's file, the data version and the mark of unsaved changes.
  void ShowCaption();
  void TabChanged(int index);

  CTQRNSolvoMainImpl& core_;
  QTabWidget* tabs_ = nullptr;
  // The menus and menu items with the ids of their texts.
  std::vector<std::pair<QAction*, TTextId>> menuTexts_;
  QAction* undo_ = nullptr;
  QAction* redo_ = nullptr;
  QPlainTextEdit* errorBox_ = nullptr;
  TIndoorTabPage* indoor_ = nullptr;
  TOutdoorTabPage* outdoor_ = nullptr;
  TPipingTabPage* piping_ = nullptr;
  TWiringTabPage* wiring_ = nullptr;
  TCentralTabPage* central_ = nullptr;
  TReportsTabPage* reports_ = nullptr;
  std::array<int, kTabCount> images_{};
  int previousTab_ = 0;
  bool reverting_ = false;
  // Whether the indoor or the outdoor views must be filled when entered (they follow every
  // change of the project, but not a change of the units of measure while hidden).
  bool indoorStale_ = false;
  bool outdoorStale_ = false;
  // Started by a change when a recovery copy is due: the copy is taken when the user pauses.
  QTimer recoveryPause_;
};
