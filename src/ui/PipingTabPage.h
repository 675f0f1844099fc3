#pragma once

#include <QWidget>
#include <functional>
#include <memory>

#include "objectstore/RecordRef.h"
#include "ui/DiagramPaintBox.h"

class CTPipingTab;
class CTQRNSolvoMainImpl;
class Cls_QsDevicePlacement;
class Cls_QsPipingNode;
class TDlgQsPipingNode;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class TElidedLabel;
class QListWidget;
class QPushButton;
class QScrollArea;

// The piping tab: the chosen system's refrigerant piping drawn on the screen, with the system
// choice, the zoom (Ctrl + wheel, Ctrl + "+" / "-", Ctrl + 0 fits the diagram to the view), the
// system's total pipe length and additional charge beside it, vertical or horizontal arrangement,
// the identification of the element under the mouse, the context menu, the branch move, the reset
// and the error list of systems whose lengths are entered by hand; over the piping tab's logic.
class TPipingTabPage : public QWidget {
 public:
  explicit TPipingTabPage(CTQRNSolvoMainImpl& core, QWidget* parent = nullptr);
  ~TPipingTabPage() override;

  // Fills the tab when it becomes active, choosing the system of the project tree's selection.
  void Fill(Cls_QsDevicePlacement* treeSelection);
  // Forgets the systems of a project that is being closed.
  void Clear();
  // Fills the tab again with the system it shows (after its placements were read anew).
  void Refill();
  CTPipingTab& Logic() { return *logic_; }
  // The diagram's context-menu commands on an element, each one step of the edit history: the
  // rename (the name asked for) and the branch length (in its window).
  void RenameElement(Cls_QsPipingNode& element);
  void EnterLength(Cls_QsPipingNode& element);
  QWidget& PaintBox() { return *paintBox_; }
  // Called after a command changed the design.
  std::function<void()> onDesignChanged;
  // Told of every branch-length window before it is shown (tests answer it).
  std::function<void(TDlgQsPipingNode&)> onLengthDialog;

 private:
  void ShowState();
  void Repaint();
  // Ctrl + wheel, Ctrl + "+", Ctrl + "-" and Ctrl + 0 (fit to the visible area).
  void Zoom(int steps);
  void FitToView();
  // The branch-length entry of the tab's logic: the window on the node; true when confirmed.
  bool EnterLengthInWindow(Cls_QsPipingNode& node);

  CTQRNSolvoMainImpl& core_;
  std::unique_ptr<CTPipingTab> logic_;
  QComboBox* systems_ = nullptr;
  QCheckBox* fullSize_ = nullptr;
  QCheckBox* vertical_ = nullptr;
  QPushButton* reset_ = nullptr;
  TElidedLabel* selectedNode_ = nullptr;
  QLabel* zoomText_ = nullptr;
  QLabel* summary_ = nullptr;
  QScrollArea* scroll_ = nullptr;
  TDiagramPaintBox* paintBox_ = nullptr;
  QGroupBox* errors_ = nullptr;
  QListWidget* errorList_ = nullptr;
  bool filling_ = false;
  LTRecordRef shownSystem_;  // the record of the system shown
};
