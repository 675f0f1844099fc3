#pragma once

#include <QWidget>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class CTQRNSolvoMainImpl;
class Cls_QsDevicePlacement;
class QFormLayout;
class QGroupBox;
class QListView;
class QModelIndex;
class QPushButton;
class QTreeView;
class TProjectTreeModel;
class TRecordRowsModel;
class Cls_QsOutPlacement;
class TDlgQsOutPlacement;
struct LTDesignChange;

// The outdoor tab: the project tree of systems, the units connected nowhere and the selection
// panel of the selected placement; over the outdoor tab's logic.
class TOutdoorTabPage : public QWidget {
 public:
  explicit TOutdoorTabPage(CTQRNSolvoMainImpl& core, QWidget* parent = nullptr);

  // Fills the tab from the current project (the tree after a recalculation).
  void Fill();
  // Shows what a step changed: the subtrees of the systems it touched are made anew, systems
  // added, removed or moved are replaced where they changed, the other systems' nodes stay.
  void Refresh(const LTDesignChange& change);
  // Shows the selection's state again (the buttons, the error text of the selected placement).
  void ShowSelectionState() { UpdateButtons(); }
  // Shows no project.
  void Clear();
  QTreeView& Tree() { return *tree_; }
  TProjectTreeModel& TreeModel() { return *treeModel_; }
  QListView& Unconnected() { return *unconnected_; }
  TRecordRowsModel& UnconnectedModel() { return *unconnectedModel_; }
  QGroupBox& SelectionGroup() { return *selection_; }
  // The placement of a record key of the views (ListSplice.h) as the project now holds it; null
  // when none. The views keep keys only: a step may replace the placements' objects.
  Cls_QsDevicePlacement* PlacementOfKey(std::uint64_t key) const;
  // The placement of the selected tree node; null when none.
  Cls_QsDevicePlacement* SelectedPlacement() const;
  // Selects the node of a placement; false when the tree has none.
  bool SelectPlacement(const Cls_QsDevicePlacement* placement);
  // Carries the indoor tab's selected unit over when the tab is entered from there: selected and
  // focused in the unconnected list when it is there, else its node selected in the tree, else
  // no node selected.
  void CarryOverSelection(const Cls_QsDevicePlacement& unit);
  // The placement of the selected unconnected row; null when none.
  Cls_QsDevicePlacement* SelectedUnconnected() const;
  // Makes the row of a unit connected nowhere the current one; false when there is none.
  bool SelectUnconnected(const Cls_QsDevicePlacement& unit);
  // Drops a placement onto one of the tree by the tree's rules; false when refused.
  bool Drop(Cls_QsDevicePlacement& dragged, Cls_QsDevicePlacement& target);
  // Adds a system through the outdoor dialog; a cancelled dialog discards it again (with what
  // was connected to it meanwhile).
  void AddSystem();
  // Edits the selected placement: a system in the outdoor dialog, an indoor unit in its dialog.
  void EditSelected();
  // Told of every outdoor dialog before it is shown (tests drive it).
  std::function<void(TDlgQsOutPlacement&)> onOutdoorDialog;
  // Copies the selected system with everything below it and selects the copy.
  void CopySelected();
  // Deletes the selected placement by the project's rules and refills.
  void DeleteSelected();
  std::function<void()> onDesignChanged;
  std::function<void(const std::string&)> onErrorText;

 private:
  void UpdateButtons();
  void FillUnconnected();
  bool SelectKey(std::uint64_t key);
  // Opens nodes the model inserted, with their subtrees, except those the user had closed.
  void OpenInserted(const QModelIndex& parent, int first, int last);
  bool EditSystem(Cls_QsOutPlacement& system);
  // Shows the dialog of a placement's kind; whether it was confirmed.
  bool ShowDialogOf(Cls_QsDevicePlacement& placement);

  CTQRNSolvoMainImpl& core_;
  QTreeView* tree_ = nullptr;
  TProjectTreeModel* treeModel_ = nullptr;
  QListView* unconnected_ = nullptr;
  TRecordRowsModel* unconnectedModel_ = nullptr;
  // The placements whose nodes the user closed: they stay closed when their nodes are made anew.
  std::vector<std::uint64_t> collapsed_;
  bool syncing_ = false;  // the models follow a change: the selection is shown once, at the end
  QGroupBox* selection_ = nullptr;
  QFormLayout* rows_ = nullptr;
  QPushButton* edit_ = nullptr;
  QPushButton* delete_ = nullptr;
  QPushButton* copy_ = nullptr;
};
