/*
 * Shows the branch-length dialog over a CTBranchLengthDialog it owns: a wrapping description of
 * the pipe, an optional line saying where the length came from, and one length entry in the length
 * unit. The typed text reaches the logic only at OK. A refused text leaves the dialog open with
 * the entry focused and fully selected, so new typing replaces it.
 */
#include "ui/BranchLengthDialogWindow.h"

#include <QLabel>
#include <QLineEdit>
#include <QString>
#include <QVBoxLayout>
#include <string>

#include "ui/DimValueWidget.h"
#include "ui/MessageBoxDialog.h"
#include "ui/PlacementDialogParts.h"
#include "ui/QtText.h"

namespace {

// Wide enough for the pipe's description in one or two lines.
constexpr int kBranchLengthDialogWidth = 440;

}  // namespace

TDlgQsPipingNode::TDlgQsPipingNode(std::unique_ptr<CTBranchLengthDialog> logic, QWidget* parent)
    : QDialog(parent), logic_(std::move(logic)) {
  setObjectName(QStringLiteral("TDlgQsPipingNode"));
  setFont(DialogFont());
  setWindowTitle(FromProgramText(CTBranchLengthDialog::WindowCaption()));

  pipe_ = new QLabel(FromProgramText(logic_->PipeText()));
  pipe_->setObjectName(QStringLiteral("Lbl_Pipe"));
  pipe_->setWordWrap(true);
  length_ = new TDimValue(CTBranchLengthDialog::LengthCaption(), U_Length);
  length_->setObjectName(QStringLiteral("Txt_BranchLength"));
  length_->Edit().setObjectName(QStringLiteral("Txt_BranchLengthValue"));
  // The text the logic starts from: the stored length in the display unit, or nothing yet.
  length_->Edit().setText(FromProgramText(logic_->Text()));

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(pipe_);
  // The source line is added only when the logic has text for it; otherwise the spacing follows
  // the pipe's description directly.
  if (!logic_->SourceText().empty()) {
    auto* source = new QLabel(FromProgramText(logic_->SourceText()));
    source->setObjectName(QStringLiteral("Lbl_LengthSource"));
    source->setWordWrap(true);
    layout->addWidget(source);
  }
  layout->addSpacing(6);
  layout->addWidget(length_);
  layout->addStretch();
  layout->addLayout(MakeDialogButtons(*this, *logic_, std::string(), std::string(), std::string(),
                                      [this] { Ok(); }));
  setMinimumWidth(kBranchLengthDialogWidth);
  adjustSize();
  // Focus and selection are set after adjustSize, so the dialog opens ready to overwrite the
  // value.
  length_->Edit().setFocus();
  length_->Edit().selectAll();
}

TDlgQsPipingNode::~TDlgQsPipingNode() = default;

void TDlgQsPipingNode::Ok() {
  logic_->SetText(ToProgramText(length_->Edit().text()));
  if (!logic_->Accept()) {
    length_->Edit().setFocus();
    length_->Edit().selectAll();
    return;
  }
  accept();
}
