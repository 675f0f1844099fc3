#pragma once

#include <QDialog>
#include <optional>

class QRadioButton;

// The series chooser of the indoor tab's add-ventilation command: two radio buttons, neither
// checked at the start, and no OK or Cancel button; checking one confirms at once, closing the
// window cancels.
class TFrmChooseAEXSeries : public QDialog {
 public:
  explicit TFrmChooseAEXSeries(QWidget* parent = nullptr);

  // Whether the heat-reclaim button (AEX) is the checked one.
  bool AEXChosen() const;
  // Shows the chooser modally: true for AEX, false for AXD, nothing when it was closed.
  static std::optional<bool> Ask(QWidget* parent);

 private:
  void Clicked();

  QRadioButton* aex_ = nullptr;
  QRadioButton* axd_ = nullptr;
};
