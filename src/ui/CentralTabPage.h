#pragma once

#include <QWidget>
#include <functional>
#include <string>

#include "diagrams/DiagramBoxes.h"
#include "forms/CentralTab.h"
#include "ui/DiagramPaintBox.h"

class CTQRNSolvoMainImpl;
class QListWidget;
class QPushButton;
class QScrollArea;

// The central control tab: the management system and the basic central controller, the
// controller units the project needs, the order of the outdoor systems with the break and the
// system's own controller, and the central-control diagram; over the central tab's logic.
class TCentralTabPage : public QWidget {
 public:
  explicit TCentralTabPage(CTQRNSolvoMainImpl& core, QWidget* parent = nullptr);
  ~TCentralTabPage() override;

  // Fills the tab when it becomes active: the groups are computed anew.
  void Fill();
  // Forgets the systems of a project that is being closed.
  void Clear();
  LTCentralTab& Logic() { return logic_; }
  QListWidget& Management() { return *management_; }
  QListWidget& Central() { return *central_; }
  QListWidget& Solutions() { return *solutions_; }
  QListWidget& Systems() { return *systems_; }
  QWidget& PaintBox() { return *paintBox_; }
  // Called after a command changed the design.
  std::function<void()> onDesignChanged;
  // Shows why the controllers could not be computed (empty: no error).
  std::function<void(const std::string&)> onErrorText;

 private:
  // Shows the logic's lists, selections and buttons, and repaints the diagram.
  void ShowState();
  void ShowButtons();
  void Repaint();
  void Changed();

  CTQRNSolvoMainImpl& core_;
  LTCentralTab logic_;
  LTDiagramContext context_;
  bool hasContext_ = false;
  // The tab was filled for the open project (its groups may be drawn).
  bool filled_ = false;
  QListWidget* management_ = nullptr;
  QListWidget* central_ = nullptr;
  QListWidget* solutions_ = nullptr;
  QListWidget* systems_ = nullptr;
  QPushButton* up_ = nullptr;
  QPushButton* down_ = nullptr;
  QPushButton* break_ = nullptr;
  QPushButton* controller_ = nullptr;
  QScrollArea* scroll_ = nullptr;
  TDiagramPaintBox* paintBox_ = nullptr;
  bool filling_ = false;
};
