/*
 * Serves every dialog without windows: each call builds an LTShownDialog, hands it to Show, which
 * can echo and record it, and then takes its answer from the front of that dialog kind's queue.
 * Answers are used in the order they were scripted within one kind, and the kinds do not affect
 * one another, so a script only has to order the answers of each kind. Shown dialogs are recorded
 * before any answer is taken.
 */
#include "i18n/HeadlessMessageUi.h"

#include <ostream>
#include <utility>

#include "platform/CodePage.h"

namespace {

// Leaves `value` untouched on an empty queue, so each caller sets its closed-window answer (0, -1,
// empty path) before popping.
template <class T>
bool PopFront(std::deque<T>& queue, T& value) {
  if (queue.empty()) return false;
  value = std::move(queue.front());
  queue.pop_front();
  return true;
}

// Confirmation, and any value outside the listed cases, is shown as a Question.
TShownKind ShownKindOf(TMsgKind kind) {
  switch (kind) {
    case TMsgKind::Error:
      return TShownKind::Error;
    case TMsgKind::Warning:
      return TShownKind::Warning;
    case TMsgKind::Info:
      return TShownKind::Info;
    case TMsgKind::Confirmation:
      break;
  }
  return TShownKind::Question;
}

LTShownDialog Dialog(TShownKind kind, const std::string& title, const std::string& text,
                     int charset, TMsgButtons buttons) {
  LTShownDialog dialog;
  dialog.kind = kind;
  dialog.title = title;
  dialog.text = text;
  dialog.charset = charset;
  dialog.buttons = buttons;
  return dialog;
}

}  // namespace

CTHeadlessMessageUi::CTHeadlessMessageUi(std::ostream* echo, bool record)
    : echo_(echo), record_(record) {}

void CTHeadlessMessageUi::ScriptButton(unsigned button) {
  buttons_.push_back(button);
}

void CTHeadlessMessageUi::ScriptInputOk(std::string text) {
  inputs_.push_back({true, std::move(text)});
}

void CTHeadlessMessageUi::ScriptInputCancel() {
  inputs_.push_back({false, {}});
}

void CTHeadlessMessageUi::ScriptChoice(int index) {
  choices_.push_back(index);
}

void CTHeadlessMessageUi::ScriptFile(std::string path) {
  files_.push_back(std::move(path));
}

void CTHeadlessMessageUi::ScriptFolder(std::string path) {
  folders_.push_back(std::move(path));
}

bool CTHeadlessMessageUi::ScriptUsed() const {
  return buttons_.empty() && inputs_.empty() && choices_.empty() && files_.empty() &&
         folders_.empty();
}

// The echo reads the dialog before it is moved into `shown_`, so these two steps cannot swap.
void CTHeadlessMessageUi::Show(LTShownDialog dialog) {
  if (echo_) {
    // File and folder dialogs pass charset 0, so their title and text are converted with whatever
    // code page charset 0 maps to.
    const int codePage = CodePageOfCharset(dialog.charset);
    *echo_ << Utf8FromCodePage(codePage, dialog.title) << ": "
           << Utf8FromCodePage(codePage, dialog.text) << '\n';
  }
  if (record_) shown_.push_back(std::move(dialog));
}

void CTHeadlessMessageUi::ShowMessage(TMsgKind kind, const std::string& title,
                                      const std::string& text, int charset) {
  Show(Dialog(ShownKindOf(kind), title, text, charset, kBtnOK));
}

unsigned CTHeadlessMessageUi::AskButtons(const std::string& title, const std::string& text,
                                         int charset, TMsgButtons buttons) {
  Show(Dialog(TShownKind::Question, title, text, charset, buttons));
  unsigned pressed = 0;
  PopFront(buttons_, pressed);
  // A button that is not there cannot be pressed; only one button is pressed at a time.
  const bool offered = (pressed & buttons) == pressed && (pressed & (pressed - 1)) == 0;
  return offered ? pressed : 0;
}

LTInputReply CTHeadlessMessageUi::InputText(const LTInputRequest& request) {
  LTShownDialog dialog = Dialog(TShownKind::Input, request.title, request.prompt, request.charset,
                                kBtnOK | kBtnCancel);
  dialog.defaultText = request.defaultText;
  Show(std::move(dialog));
  LTInputStep step;
  // Each refused step is used up, so one dialog can use several scripted steps; the steps after
  // the accepted text or the Cancel stay queued for the next input dialog.
  while (PopFront(inputs_, step)) {
    if (!step.ok) break;
    // The scripted text stands for the field's content when OK is pressed, so the typing filter
    // is not applied to it.
    if (!InputOkEnabled(request.options, step.text)) continue;
    // A validate callback that shows its own message records that message after this input dialog
    // when this object is the current front end.
    if (request.validate && !request.validate(step.text)) continue;
    return {true, std::move(step.text)};
  }
  return {false, {}};
}

int CTHeadlessMessageUi::ChooseFromList(const std::string& caption, const std::string& prompt,
                                        const std::vector<std::string>& items, int charset) {
  LTShownDialog dialog = Dialog(TShownKind::Choice, caption, prompt, charset, kBtnOK | kBtnCancel);
  dialog.items = items;
  Show(std::move(dialog));
  // The scripted index is returned without checking it against `items`.
  int index = -1;
  PopFront(choices_, index);
  return index;
}

std::string CTHeadlessMessageUi::ChooseFile(TFileDialogKind kind, const std::string& title,
                                            const std::string& filter,
                                            const std::string& defaultPath) {
  const TShownKind shown =
      kind == TFileDialogKind::Open ? TShownKind::OpenFile : TShownKind::SaveFile;
  LTShownDialog dialog = Dialog(shown, title, filter, 0, kBtnOK | kBtnCancel);
  dialog.defaultText = defaultPath;
  Show(std::move(dialog));
  std::string path;
  PopFront(files_, path);
  return path;
}

std::string CTHeadlessMessageUi::ChooseFolder(const std::string& title,
                                              const std::string& defaultPath) {
  LTShownDialog dialog = Dialog(TShownKind::Folder, title, {}, 0, kBtnOK | kBtnCancel);
  dialog.defaultText = defaultPath;
  Show(std::move(dialog));
  std::string path;
  PopFront(folders_, path);
  return path;
}

// The record in `shown_` is kept; ClearShown clears it.
void CTHeadlessMessageUi::ClearScript() {
  buttons_.clear();
  inputs_.clear();
  choices_.clear();
  files_.clear();
  folders_.clear();
}
