#pragma once

#include <QWidget>
#include <functional>

#include "forms/ReportsTab.h"

class CTQRNSolvoMainImpl;
class QCheckBox;
class QGroupBox;
class QListWidget;
class QPushButton;
class QTreeWidget;

// The reports tab: the systems to include, the sections to write, the validation list of what
// must still be fixed and the buttons that write the report, the CSV export and the drawings;
// over the reports tab's logic. What the buttons do is given by the window that owns the page.
class TReportsTabPage : public QWidget {
 public:
  explicit TReportsTabPage(CTQRNSolvoMainImpl& core, QWidget* parent = nullptr);

  // Fills the tab when it becomes active.
  void Fill();
  // Forgets the systems of a project that is being closed.
  void Clear();
  LTReportsTab& Logic() { return tab_; }
  QListWidget& Included() { return *included_; }
  QListWidget& Excluded() { return *excluded_; }
  QTreeWidget& Validation() { return *validation_; }

  // The buttons' commands: the report, the CSV export, the drawing export and the distributor's
  // print parameters.
  std::function<void()> onWriteReport;
  std::function<void()> onExport;
  std::function<void()> onExportDxf;
  std::function<void()> onDistributor;

 private:
  // The logic's lists and states into the widgets, and the widgets' ticks and selections back.
  void ShowState();
  void TakeChecks();
  void TakeSelections();
  void Changed();

  CTQRNSolvoMainImpl& core_;
  LTReportsTab tab_;
  QCheckBox* allSystems_ = nullptr;
  QListWidget* included_ = nullptr;
  QListWidget* excluded_ = nullptr;
  QPushButton* add_ = nullptr;
  QPushButton* drop_ = nullptr;
  QCheckBox* piping_ = nullptr;
  QCheckBox* vertical_ = nullptr;
  QCheckBox* wiring_ = nullptr;
  QCheckBox* materialList_ = nullptr;
  QCheckBox* indoorDetails_ = nullptr;
  QCheckBox* outdoorDetails_ = nullptr;
  QCheckBox* options_ = nullptr;
  QCheckBox* openReport_ = nullptr;
  QCheckBox* openExport_ = nullptr;
  QPushButton* go_ = nullptr;
  QPushButton* export_ = nullptr;
  QPushButton* dxf_ = nullptr;
  QGroupBox* validationGroup_ = nullptr;
  QTreeWidget* validation_ = nullptr;
  bool showing_ = false;
};
