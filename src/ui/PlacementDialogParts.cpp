/*
 * Builds the widgets that the placement dialogs share: a fixed-height read-only explanation memo,
 * the maroon marking of a control whose value differs, and the OK/Cancel row whose Cancel
 * visibility comes from the dialog's logic. Each returns a new widget or layout without a parent,
 * so the caller's layout takes ownership of it.
 */
#include "ui/PlacementDialogParts.h"

#include <QDialog>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextDocument>

#include "i18n/BasicDialog.h"
#include "i18n/DialogCaptions.h"
#include "i18n/MessageButtons.h"
#include "ui/QtText.h"

QPlainTextEdit* MakeExplanationMemo(const std::string& text) {
  auto* memo = new QPlainTextEdit(FromProgramText(text));
  memo->setObjectName(QStringLiteral("Mem_Explanation"));
  memo->setReadOnly(true);
  memo->setFrameShape(QFrame::NoFrame);
  // The viewport does not paint its own background, so the memo shows the dialog's background
  // colour behind the text.
  memo->viewport()->setAutoFillBackground(false);
  // Three lines of text, the document's margins and the frame; the few pixels more keep the
  // scroll bar away while the text fits.
  const int lineHeight = QFontMetrics(memo->font()).lineSpacing();
  const int margins = 2 * static_cast<int>(memo->document()->documentMargin()) +
                      2 * memo->frameWidth() + memo->contentsMargins().top() +
                      memo->contentsMargins().bottom();
  // For example, with a 16-pixel line spacing, a document margin of 4 and no frame or contents
  // margins, the height is 3 × 16 + 8 + 4 = 60 pixels.
  memo->setFixedHeight(3 * lineHeight + margins + 4);
  return memo;
}

void MarkControl(QWidget& control, QWidget* label, bool marked) {
  // An empty style sheet drops the maroon, so the widget takes its colour from its parent again.
  const QString style = marked ? QStringLiteral("color: #800000") : QString();
  control.setStyleSheet(style);
  if (label) label->setStyleSheet(style);
}

QHBoxLayout* MakeDialogButtons(QDialog& dialog, const CTBasicDialog& logic,
                               const std::string& okCaption, const std::string& okHint,
                               const std::string& cancelCaption, std::function<void()> ok) {
  auto* okButton = new QPushButton(okCaption.empty() ? FromProgramText(ButtonCaption(kBtnOK))
                                                     : FromProgramText(okCaption));
  okButton->setObjectName(QStringLiteral("Btn_OK"));
  okButton->setDefault(true);
  if (!okHint.empty()) okButton->setToolTip(FromProgramText(okHint));
  auto* cancel = new QPushButton(cancelCaption.empty() ? FromProgramText(ButtonCaption(kBtnCancel))
                                                       : FromProgramText(cancelCaption));
  cancel->setObjectName(QStringLiteral("Btn_Cancel"));
  cancel->setVisible(logic.ShowsCancelButton());
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(okButton);
  buttons->addWidget(cancel);
  // The dialog is the connection's context, so ok is no longer called once the dialog is
  // destroyed.
  QObject::connect(okButton, &QPushButton::clicked, &dialog, std::move(ok));
  QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
  return buttons;
}
