#pragma once

#include <QDialog>

#include "forms/ExplainTopics.h"

class QPlainTextEdit;
class QTextEdit;

// The explanation window: a modal window with the lines of one topic in a read-only memo sized
// to all of them and a close button at the bottom right. It keeps its size, and opens with its
// top left corner at the mouse pointer when it fits on the screen there, otherwise centred.
class TFrmExplain : public QDialog {
 public:
  TFrmExplain(const LTExplanation& explanation, QWidget* parent = nullptr);

  // Shows the topic modally; false, and nothing shown, for a number that is not a topic.
  static bool Explain(int topic, int conditionType, QWidget* parent = nullptr);

  QTextEdit& Memo() { return *memo_; }

 private:
  void PlaceAtPointer();

  QTextEdit* memo_ = nullptr;
};

// The explanation memo of a tab (TabExplanationLines): read-only, a blank line between the
// paragraphs, lines lines of text high (the page's layout chooses the width the text needs).
QPlainTextEdit* MakeTabExplanationMemo(TQsTab tab, int lines);
