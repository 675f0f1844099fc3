#pragma once

#include <QDialog>
#include <memory>
#include <string>
#include <vector>

#include "forms/OutdoorDialog.h"

class Cls_QsDevicePlacement;
class Cls_QsIndPlacement;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;
class TDimValue;

// The outdoor system dialog window over the dialog's logic: name, series, family and the target
// combination ratio with the high-ratio permission; the design outdoor temperatures, the
// estimated piping lengths, the level of the outdoor unit and the manual-piping switch; the
// system's connection tree (always fully expanded) with the units connected nowhere, edited by
// dragging units between them and onto boxes and headers and by the add and delete buttons; and
// the result of the trial selection after every change.
class TDlgQsOutPlacement : public QDialog {
 public:
  TDlgQsOutPlacement(std::unique_ptr<CTOutdoorDialog> logic, QWidget* parent = nullptr);
  ~TDlgQsOutPlacement() override;

  CTOutdoorDialog& Logic() { return *logic_; }
  QTreeWidget& Tree() { return *tree_; }
  QListWidget& Available() { return *available_; }
  // The control of a design value.
  TDimValue& ValueControl(CTOutdoorDialog::DimField field) {
    return *values_[static_cast<std::size_t>(field)];
  }
  // The tree item of a placement; null when the tree does not show it.
  QTreeWidgetItem* ItemOf(const Cls_QsDevicePlacement* placement) const;
  // Selects the tree node of a placement (null: none), as a click on it does.
  void SelectNode(const Cls_QsDevicePlacement* placement);

  // The drops, as the tree and the list take them at the release of a drag: the units dragged
  // from the tree (its selected unit) or from the list (its selected units) onto the tree node
  // under the pointer, and the tree's selected unit onto the list. False when refused (the
  // logic shows why).
  bool DropOnTree(CTOutdoorDialog::DragSource source, Cls_QsDevicePlacement* target);
  bool DropOnAvailableList();
  // The dragged units of a source: the tree's selected unit, or the list's selected units in
  // list order.
  std::vector<Cls_QsIndPlacement*> DraggedUnits(CTOutdoorDialog::DragSource source) const;

  // The OK action, as the button does it.
  void Ok();
  // Focuses the control the last refusal points at.
  void FocusRefusal();

 private:
  void BuildControls();
  QWidget* BuildLeftColumn();
  QWidget* BuildRightColumn();
  QWidget* BuildExplanation();
  void Connect();
  // Reads everything the controls show from the logic again.
  void ShowState();
  void ShowLists();
  void ShowTree();
  void ShowAvailable();
  void ShowResults();
  void ShowControlStates();
  void ShowError();
  // After a tree edit: the tree and the list again, the edited node's parent selected.
  void TreeEdited();
  QWidget* ControlWidget(CTOutdoorDialog::Control control) const;

  std::unique_ptr<CTOutdoorDialog> logic_;
  QLineEdit* name_ = nullptr;
  QComboBox* series_ = nullptr;
  QComboBox* family_ = nullptr;
  QComboBox* combination_ = nullptr;
  QCheckBox* highRatio_ = nullptr;
  QLabel* maxCombinationLabel_ = nullptr;
  QLineEdit* maxCombination_ = nullptr;
  std::vector<TDimValue*> values_;  // in CTOutdoorDialog::DimField order
  QLabel* lengthsPicture_ = nullptr;
  QRadioButton* levels_[3] = {};
  QToolButton* levelPictures_[3] = {};
  QCheckBox* locked_ = nullptr;
  QTreeWidget* tree_ = nullptr;
  QListWidget* available_ = nullptr;
  QComboBox* connections_ = nullptr;
  QPushButton* addHeader_ = nullptr;
  QPushButton* addBS_ = nullptr;
  QPushButton* delete_ = nullptr;
  QPushButton* options_ = nullptr;
  QLabel* error_ = nullptr;
  QLabel* model_ = nullptr;
  QLabel* capIndexActual_ = nullptr;
  QLabel* capIndexMax_ = nullptr;
  QLabel* combPercActual_ = nullptr;
  QLabel* powerSupply_ = nullptr;
  QLabel* availableCooling_ = nullptr;
  QLabel* heatingCaption_ = nullptr;
  QLabel* availableHeating_ = nullptr;
  QLabel* heatingNote_ = nullptr;
  QGroupBox* treeGroup_ = nullptr;
  QGroupBox* availableGroup_ = nullptr;
  QGroupBox* capacityGroup_ = nullptr;
  std::string treeSignature_;
  bool filling_ = false;
};
