#pragma once

#include <QWidget>

#include <functional>
#include <memory>
#include "objectstore/RecordRef.h"

#include "diagrams/DiagramBoxes.h"
#include "forms/WiringTab.h"
#include "ui/DiagramPaintBox.h"

class CTQRNSolvoMainImpl;
class Cls_QsDevicePlacement;
class Cls_QsOutPlacement;
class QComboBox;
class QLabel;
class TElidedLabel;
class QScrollArea;

// The wiring tab: the chosen system's electrical scheme drawn on the screen, with the system
// choice, the identification of the device under the mouse and the context menu (rename,
// options, the remote controller an indoor unit uses); over the wiring tab's logic.
class TWiringTabPage : public QWidget {
 public:
  explicit TWiringTabPage(CTQRNSolvoMainImpl& core, QWidget* parent = nullptr);
  ~TWiringTabPage() override;

  // Fills the tab when it becomes active, choosing the system of the project tree's selection.
  void Fill(Cls_QsDevicePlacement* treeSelection);
  // Fills the tab again with the system it shows, found by its record (after a change of the
  // project: the tab's placements may have been read anew).
  void Refill();
  // Forgets the systems of a project that is being closed.
  void Clear();
  LTWiringTab& Logic() { return logic_; }
  QComboBox& Systems() { return *systems_; }
  QWidget& PaintBox() { return *paintBox_; }
  // Called after a command changed the design.
  std::function<void()> onDesignChanged;
  // Called with the system chosen, to select it in the project tree.
  std::function<void(Cls_QsOutPlacement&)> onSystemChosen;

 private:
  void ShowState();
  void Repaint();
  void SystemChosen(Cls_QsOutPlacement* system);

  CTQRNSolvoMainImpl& core_;
  LTWiringTab logic_;
  LTDiagramContext context_;
  bool hasContext_ = false;
  QComboBox* systems_ = nullptr;
  TElidedLabel* selectedNode_ = nullptr;
  LTRecordRef shownSystem_;  // the record of the system shown
  QScrollArea* scroll_ = nullptr;
  TDiagramPaintBox* paintBox_ = nullptr;
  bool filling_ = false;
};
