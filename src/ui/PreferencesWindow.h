#pragma once

#include <QDialog>
#include <memory>
#include <vector>

#include "forms/PreferencesDialog.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class TDimValue;

// The preferences window over the dialog's logic: a page of unit choices, the room-condition
// mode and the program's language, a page of diagram colours and line styles, a page of name
// prefixes and a page of report options with the discharge temperatures. OK confirms through the
// logic, which saves.
class TFrm_Preferences : public QDialog {
 public:
  TFrm_Preferences(std::unique_ptr<CTPreferencesDialog> logic, QWidget* parent = nullptr);
  ~TFrm_Preferences() override;

  CTPreferencesDialog& Logic() { return *logic_; }
  QTabWidget& Pages() { return *pages_; }
  // The OK action, as the button does it.
  void Ok();

 private:
  QWidget* UnitsPage();
  QWidget* DiagramsPage();
  QWidget* NamesPage();
  QWidget* ReportsPage();
  void ShowColour(std::size_t row);
  void ReadControls();

  std::unique_ptr<CTPreferencesDialog> logic_;
  QTabWidget* pages_ = nullptr;
  std::vector<QButtonGroup*> unitGroups_;  // in the logic's group order
  QButtonGroup* conditionGroup_ = nullptr;
  std::vector<QPushButton*> colourButtons_;
  std::vector<QComboBox*> lineStyles_;  // null for elements without lines
  std::vector<QLineEdit*> prefixes_;    // indoor, outdoor, box
  std::vector<QCheckBox*> reports_;     // in report order
  QWidget* dischargePanel_ = nullptr;
  TDimValue* suction_ = nullptr;
  TDimValue* outside_ = nullptr;
  QComboBox* csvEncoding_ = nullptr;
  QComboBox* csvNumbers_ = nullptr;
  QComboBox* language_ = nullptr;
};
