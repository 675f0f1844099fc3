#pragma once

#include <functional>
#include <string>

class CTBasicDialog;
class QDialog;
class QHBoxLayout;
class QPlainTextEdit;
class QWidget;

// Pieces the placement dialog windows share.

// The width of the small placement dialogs: wide enough for the explanation in three lines.
inline constexpr int kPlacementDialogMinWidth = 460;

// The read-only memo with the explanation shown when several placements are edited together,
// at most three lines high.
QPlainTextEdit* MakeExplanationMemo(const std::string& text);
// Shows a control (and its label, when given) in maroon while its value differs among the
// placements, in the dialog's font colour otherwise.
void MarkControl(QWidget& control, QWidget* label, bool marked);
// The row of OK and Cancel at the right: the captions and the OK hint given replace the usual
// ones when not empty; a read-only dialog has no Cancel. OK calls ok, Cancel rejects.
QHBoxLayout* MakeDialogButtons(QDialog& dialog, const CTBasicDialog& logic,
                               const std::string& okCaption, const std::string& okHint,
                               const std::string& cancelCaption, std::function<void()> ok);
