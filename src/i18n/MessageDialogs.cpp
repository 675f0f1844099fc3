// The message boxes of TBaseMsg: each looks its texts up in the catalogue and shows them through
// the current front end.

#include "i18n/MessageCatalog.h"

#include "i18n/DialogCaptions.h"
#include "i18n/MessageUi.h"
#include "i18n/NumberText.h"
#include "i18n/TextTrim.h"

namespace {

// The shared path of ShowError, ShowWarning and ShowInfo: the title comes from the kind and the
// charset from the message text.
void Show(TMsgKind kind, int number, const CTMsgList& list) {
  int charset = 0;
  const std::string text = TBaseMsg::GetText(number, list, charset);
  CurrentMessageUi().ShowMessage(kind, MsgTitle(kind), text, charset);
}

// The check run when OK is pressed in the input dialog: a refused text is named in its message.
bool AcceptInput(TInputOptions options, const std::string& text) {
  // 0 means the text is accepted; any other value is the number of the message that explains the
  // refusal.
  const int refusal = InputRefusalMessage(options, text);
  if (refusal == 0) return true;
  // The trimmed text fills the message's first placeholder.
  TBaseMsg::ShowError(refusal, {TrimText(text)});
  return false;
}

}  // namespace

void TBaseMsg::ShowError(int number, const CTMsgList& list) {
  Show(TMsgKind::Error, number, list);
}

// Same as ShowError, except that the reason is put on a line of its own after the message.
void TBaseMsg::ShowErrorWithReason(int number, const CTMsgList& list, const std::string& reason) {
  int charset = 0;
  const std::string text = GetTextWithReason(number, list, reason, charset);
  CurrentMessageUi().ShowMessage(TMsgKind::Error, MsgTitle(TMsgKind::Error), text, charset);
}

void TBaseMsg::ShowWarningWithReason(int number, const CTMsgList& list, const std::string& reason) {
  int charset = 0;
  const std::string text = GetTextWithReason(number, list, reason, charset);
  CurrentMessageUi().ShowMessage(TMsgKind::Warning, MsgTitle(TMsgKind::Warning), text, charset);
}

void TBaseMsg::ShowWarning(int number, const CTMsgList& list) {
  Show(TMsgKind::Warning, number, list);
}

void TBaseMsg::ShowInfo(int number, const CTMsgList& list) {
  Show(TMsgKind::Info, number, list);
}

int TBaseMsg::Ask(int number, TMsgButtons buttons, const CTMsgList& list) {
  int charset = 0;
  const std::string text = GetText(number, list, charset);
  const unsigned pressed =
      CurrentMessageUi().AskButtons(MsgTitle(TMsgKind::Confirmation), text, charset, buttons);
  // Maps the pressed button to its TMsgAnswer; the 0 that AskButtons gives for a closed window
  // goes through this mapping too.
  return AnswerOfButton(pressed);
}

LTInputAnswer TBaseMsg::InputText(int number, int promptNumber, const std::string& defaultText,
                                  TInputOptions options, const CTMsgList& list) {
  LTInputRequest request;
  request.title = GetText(number, list);
  // The dialog's charset comes from the prompt message, not from the title.
  request.prompt = GetText(promptNumber, list, request.charset);
  request.defaultText = defaultText;
  request.options = options;
  // Validation is always installed. The lambda captures `options` by value, so it does not depend
  // on this call's arguments.
  request.validate = [options](const std::string& text) { return AcceptInput(options, text); };
  // The typing filter is used only for numeric input.
  if (options & kInputNumericTyping) {
    request.filter = [](const std::string& text) { return FilterTyping(text); };
  }
  const LTInputReply reply = CurrentMessageUi().InputText(request);
  if (!reply.ok) return {};
  // Only an accepted answer is trimmed; Cancel gives {false, ""}.
  return {true, TrimText(reply.text)};
}

int TBaseMsg::ChooseIndex(int captionNumber, const CTMsgList& captionList,
                          const std::vector<std::string>& items, const CTMsgList& promptList,
                          int promptNumber) {
  const std::string caption = GetText(captionNumber, captionList);
  int charset = 0;
  // As in InputText, the charset of the prompt is used for the whole list dialog.
  const std::string prompt = GetText(promptNumber, promptList, charset);
  return CurrentMessageUi().ChooseFromList(caption, prompt, items, charset);
}
