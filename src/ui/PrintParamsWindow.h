#pragma once

#include <QDialog>
#include <array>

#include "forms/PrintParamsDialog.h"

class QLabel;
class QResizeEvent;
class QLineEdit;
class QPushButton;

// The print parameters window: the distributor's three lines for the report's footer and the
// distributor's logo for its header, with a preview of the logo as it prints at 300 dots per
// inch and its size; over the print parameters' logic, which checks, stores and refreshes the
// report's page decorations on OK.
class TPrintParamsWindow : public QDialog {
 public:
  TPrintParamsWindow(TDlgPrintParams& logic, QWidget* parent = nullptr);

  void accept() override;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void ShowLogo();
  // The logo's path, its folders left out ("/home/anna/.../logo.png") when it does not fit the
  // label's room; the whole path in the tool tip.
  void FitFileName();

  TDlgPrintParams& logic_;
  std::array<QLineEdit*, 3> lines_{};
  QLabel* fileName_ = nullptr;
  QLabel* preview_ = nullptr;
  QLabel* width_ = nullptr;
  QLabel* height_ = nullptr;
  QPushButton* clear_ = nullptr;
};
