#pragma once

#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CTQRNSolvoMainImpl;
class Cls_QsDevicePlacement;
class Cls_QsIndPlacement;
struct LTDesignChange;
struct LTIndoorRow;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTreeView;
class TRecordRowsModel;
class TRoomsPanel;
struct TRecordRow;

// The indoor tab: the project's identity, its refrigerant, the award and the list of every
// indoor-side unit with its requirements and capacities; over the indoor tab's logic.
class TIndoorTabPage : public QWidget {
 public:
  explicit TIndoorTabPage(CTQRNSolvoMainImpl& core, QWidget* parent = nullptr);

  // Fills the tab from the current project.
  void Fill();
  // Shows what a step changed: the rows of the units below the top-level placements it touched
  // are made anew, rows added, removed or moved are replaced where they changed, and the other
  // rows stay as they are.
  void Refresh(const LTDesignChange& change);
  // Shows the selection's state again (the buttons, the error text of the selected placement).
  void ShowSelectionState() { UpdateButtons(); }
  // The units of the selected rows, in list order, as the project now holds them.
  std::vector<Cls_QsIndPlacement*> SelectedUnits() const;
  // Makes the row of a unit the current one; false when there is none.
  bool SelectUnit(const Cls_QsDevicePlacement& unit);
  // Stores what is being typed into the project's fields (they store a text when they lose the
  // focus), before the project is saved, replaced, undone or left for another tab.
  void TakeTyping();
  // Shows no project.
  void Clear();
  QTreeView& List() { return *list_; }
  TRecordRowsModel& ListModel() { return *model_; }
  TRoomsPanel& Rooms() { return *rooms_; }
  // Adds units through the indoor dialog, and edits the selected ones in the dialog of their kind.
  void AddUnits();
  void EditSelected();
  // Adds ventilation units: heat-reclaim units through their dialog, units with DX coil through
  // the indoor dialog, asking which when both are possible.
  void AddVentilationUnits();
  // Adds devices connected through an interface adapter through their dialog.
  void AddAdapterUnits();
  // Deletes the selected units by the tab's rules and refills.
  void DeleteSelected();
  // Moves the unit of row from before the unit of row to, as a drop does.
  void MoveRow(int from, int to);
  // Called after every change the tab makes to the design.
  std::function<void()> onDesignChanged;
  // Shows an error or warning text of the selected unit (empty: hides it).
  std::function<void(const std::string&)> onErrorText;
  // Shows a text in the status bar's hint panel.
  std::function<void(const std::string&)> onStatusText;
  // The explanation of a column (0: the name) in the hint panel, the error box hidden.
  void ExplainColumn(int column);
  // The explanation window on the list's abbreviations.
  void ExplainColumns();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void FillRows();
  // While an add dialog is open: the units added so far, without the one it is filling in.
  void ShowUnitsSoFar(const Cls_QsIndPlacement* pending);
  // The edit dialog of the units' kind; whether it was confirmed.
  bool ShowEditDialog(const std::vector<Cls_QsIndPlacement*>& selected);
  static TRecordRow RowOf(const LTIndoorRow& row);
  // Column widths: fitted to every row on a fill, widened for rows refreshed later (so that the
  // columns never jump narrower while the user works).
  void FitColumns();
  void WidenColumnsFor(int row);
  void UpdateButtons();
  void IdentityEdited(int control, const QString& text);
  void AddIndoorUnits(const std::function<Cls_QsIndPlacement*()>& creator);
  // Runs an add dialog of a kind (its window and logic) as one command.
  template <class TWindow, class TLogic>
  void RunAddDialog(const std::function<std::unique_ptr<TLogic>()>& makeLogic);

  CTQRNSolvoMainImpl& core_;
  QLineEdit* name_ = nullptr;
  QLineEdit* reference_ = nullptr;
  QLineEdit* client_ = nullptr;
  QPlainTextEdit* address_ = nullptr;
  QComboBox* refrigerant_ = nullptr;
  QWidget* award_ = nullptr;
  QLabel* awardText_ = nullptr;
  QTreeView* list_ = nullptr;
  TRecordRowsModel* model_ = nullptr;
  QPushButton* addAdapter_ = nullptr;
  QPushButton* addVentilation_ = nullptr;
  QPushButton* edit_ = nullptr;
  QPushButton* delete_ = nullptr;
  TRoomsPanel* rooms_ = nullptr;
  bool filling_ = false;
  bool syncing_ = false;  // the model follows a change: the selection is shown once, at the end
  bool rowsHaveSystem_ = false;  // whether the rows were made for a project with a system
  std::uint64_t hiddenKey_ = 0;  // the unit an add dialog is filling in, not listed
};
