/*
 * Builds a modal window showing an explanation topic's lines in a read-only memo. The memo is
 * sized to fit all its lines, with no scroll bars. The window is then placed at the mouse pointer.
 * Explain looks the topic up and runs the window. MakeTabExplanationMemo builds the frameless
 * paragraph memo shown on a tab.
 */
#include "ui/ExplainWindow.h"

#include <QCursor>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTextEdit>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "ui/MessageBoxDialog.h"
#include "ui/QtText.h"

namespace {

// The memo is at most this wide; longer lines wrap.
constexpr int kExplainMaxTextWidth = 560;
// The space in pixels around the memo and the button row.
constexpr int kExplainMargin = 8;

}  // namespace

TFrmExplain::TFrmExplain(const LTExplanation& explanation, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("TFrmExplain"));
  setFont(DialogFont());
  setModal(true);
  setWindowTitle(FromProgramText(explanation.title));
  QStringList lines;
  for (const std::string& line : explanation.lines) lines << FromProgramText(line);

  memo_ = new QTextEdit;
  memo_->setObjectName(QStringLiteral("Mem_Explain"));
  memo_->setReadOnly(true);
  memo_->setFont(font());
  memo_->setPlainText(lines.join(QLatin1Char('\n')));
  // The memo is made big enough for all its text, so scroll bars are never needed.
  memo_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  memo_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  memo_->setLineWrapMode(QTextEdit::WidgetWidth);
  // As wide as the longest line (up to the limit), as high as all lines wrapped to that width.
  const QFontMetrics metrics(memo_->font());
  int textWidth = 0;
  for (const QString& line : lines)
    textWidth = std::max(textWidth, metrics.horizontalAdvance(line));
  const int margins =
      2 * memo_->frameWidth() + 2 * static_cast<int>(memo_->document()->documentMargin());
  // Adds 4 pixels of slack, then caps the width. For example, a longest line of 700 pixels gives
  // 704, capped to 560, and that line wraps.
  textWidth = std::min(textWidth + 4, kExplainMaxTextWidth);
  // The document's width includes its margin on both sides, so the text itself wraps at textWidth.
  memo_->document()->setTextWidth(textWidth + 2 * memo_->document()->documentMargin());
  // Read after setTextWidth, so the height is that of the lines wrapped at the chosen width.
  const int textHeight = static_cast<int>(std::ceil(memo_->document()->size().height()));
  // The fixed size adds the document margins to the width; the height already holds them, so only
  // the frame is added to it.
  memo_->setFixedSize(textWidth + margins, textHeight + 2 * memo_->frameWidth());

  auto* close = new QPushButton(UiString(TTextId::kButtonCloseKey));
  close->setObjectName(QStringLiteral("Btn_Close"));
  close->setDefault(true);
  connect(close, &QPushButton::clicked, this, &QDialog::accept);
  auto* row = new QHBoxLayout;
  row->addStretch();
  row->addWidget(close);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(kExplainMargin, kExplainMargin, kExplainMargin, kExplainMargin);
  layout->addWidget(memo_);
  layout->addLayout(row);
  // The dialog takes its layout's size and cannot be resized by the user.
  layout->setSizeConstraint(QLayout::SetFixedSize);
  PlaceAtPointer();
}

void TFrmExplain::PlaceAtPointer() {
  // The size must be final before frameSize is compared with the screen.
  adjustSize();
  const QPoint pointer = QCursor::pos();
  QScreen* screen = QGuiApplication::screenAt(pointer);
  if (!screen) screen = QGuiApplication::primaryScreen();
  // With no screen at all, the window is left where Qt places it.
  if (!screen) return;
  const QRect available = screen->availableGeometry();
  // The window's full frame, placed with its top left corner at the pointer, must lie wholly
  // inside the screen's available area.
  const QRect atPointer(pointer, frameSize());
  if (available.contains(atPointer)) {
    move(pointer);
  } else {
    move(available.center() - QPoint(width() / 2, height() / 2));
  }
}

bool TFrmExplain::Explain(int topic, int conditionType, QWidget* parent) {
  const std::optional<LTExplanation> explanation = ExplanationTopic(topic, conditionType);
  if (!explanation) return false;
  // Runs modally on the stack; the call returns after the window closes.
  TFrmExplain window(*explanation, parent);
  window.exec();
  return true;
}

QPlainTextEdit* MakeTabExplanationMemo(TQsTab tab, int lines) {
  QStringList paragraphs;
  for (const std::string& line : TabExplanationLines(tab)) paragraphs << FromProgramText(line);
  // A blank line goes between the paragraphs.
  auto* memo = new QPlainTextEdit(paragraphs.join(QStringLiteral("\n\n")));
  memo->setReadOnly(true);
  memo->setFrameShape(QFrame::NoFrame);
  memo->viewport()->setAutoFillBackground(false);
  // Room for the short texts without scrolling; a narrow window scrolls.
  memo->setMinimumHeight(lines * QFontMetrics(memo->font()).lineSpacing());
  memo->setMaximumHeight((lines + 1) * QFontMetrics(memo->font()).lineSpacing());
  return memo;
}
