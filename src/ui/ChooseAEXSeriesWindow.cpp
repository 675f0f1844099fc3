/*
 * Asks for the ventilation series with two radio buttons and no button box. Ask runs the dialog
 * modally and reports a choice only when a click accepted it. Each click calls Clicked, which
 * accepts as soon as either button is checked. Closing the window rejects it, and Ask then returns
 * no value.
 */
#include "ui/ChooseAEXSeriesWindow.h"

#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

#include "ui/MessageBoxDialog.h"
#include "ui/QtText.h"

TFrmChooseAEXSeries::TFrmChooseAEXSeries(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("TFrmChooseAEXSeries"));
  setFont(DialogFont());
  setWindowTitle(UiString(TTextId::kVentilationDialogCaption));
  auto* group = new QGroupBox(UiString(TTextId::kChooseSeriesGroup));
  aex_ = new QRadioButton(QStringLiteral("AEX"));
  aex_->setObjectName(QStringLiteral("Rbn_AEX"));
  aex_->setToolTip(UiString(TTextId::kChooseSeriesAexHint));
  axd_ = new QRadioButton(QStringLiteral("AXD"));
  axd_->setObjectName(QStringLiteral("Rbn_AXD"));
  axd_->setToolTip(UiString(TTextId::kChooseSeriesAxdHint));
  auto* groupLayout = new QVBoxLayout(group);
  groupLayout->addWidget(aex_);
  groupLayout->addWidget(axd_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(group);
  connect(aex_, &QRadioButton::clicked, this, [this] { Clicked(); });
  connect(axd_, &QRadioButton::clicked, this, [this] { Clicked(); });
  setMinimumWidth(240);
  adjustSize();
}

bool TFrmChooseAEXSeries::AEXChosen() const {
  return aex_->isChecked();
}

void TFrmChooseAEXSeries::Clicked() {
  // The OK action is enabled exactly when a button is checked, and then confirms at once.
  if (aex_->isChecked() || axd_->isChecked()) accept();
}

std::optional<bool> TFrmChooseAEXSeries::Ask(QWidget* parent) {
  TFrmChooseAEXSeries chooser(parent);
  if (chooser.exec() != QDialog::Accepted) return std::nullopt;
  // Read after exec returns, while the chooser still exists; false means AXD, the only other
  // button that could have accepted.
  return chooser.AEXChosen();
}
