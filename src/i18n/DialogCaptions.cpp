/*
 * Supplies the titles and button captions of the message dialogs in the program language. Each
 * language has its own table, filled once on first use; the Russian one converts its UTF-8
 * literals to CP1251 at that point. Captions() chooses a table on every call, so a change of
 * program language shows at the next lookup and no table is rebuilt. The returned references point
 * into function-local statics, so they stay valid for the rest of the run.
 */
#include "i18n/DialogCaptions.h"

#include <map>

#include "i18n/ProgramLanguage.h"
#include "platform/CodePage.h"

namespace {

// Titles are keyed by message kind; buttons are keyed by the button flag value itself.
struct LTDialogCaptions {
  std::map<TMsgKind, std::string> titles;
  std::map<unsigned, std::string> buttons;
};

// Converted from the UTF-8 source once, at first use.
const LTDialogCaptions& RussianCaptions() {
  // A function-local static is built once, on first call, and C++ makes that first build safe when
  // several threads reach it at once.
  static const LTDialogCaptions captions = [] {
    LTDialogCaptions c;
    c.titles[TMsgKind::Error] = Cp1251FromUtf8("Ошибка");
    c.titles[TMsgKind::Warning] = Cp1251FromUtf8("Предупреждение");
    c.titles[TMsgKind::Info] = Cp1251FromUtf8("Информация");
    c.titles[TMsgKind::Confirmation] = Cp1251FromUtf8("Подтвердить");
    c.buttons[kBtnOK] = "OK";  // as Qt's own Russian dialogs write it
    c.buttons[kBtnYes] = Cp1251FromUtf8("&Да");
    c.buttons[kBtnCancel] = Cp1251FromUtf8("&Отмена");
    c.buttons[kBtnNo] = Cp1251FromUtf8("&Нет");
    c.buttons[kBtnIgnore] = Cp1251FromUtf8("&Игнорировать");
    c.buttons[kBtnRetry] = Cp1251FromUtf8("&Повторить");
    c.buttons[kBtnAbort] = Cp1251FromUtf8("&Прервать");
    c.buttons[kBtnAll] = Cp1251FromUtf8("&Все");
    c.buttons[kBtnYesToAll] = Cp1251FromUtf8("Да для всех");
    c.buttons[kBtnNoToAll] = Cp1251FromUtf8("Нет для всех");
    c.buttons[kBtnHelp] = Cp1251FromUtf8("&Справка");
    return c;
  }();
  return captions;
}

const LTDialogCaptions& EnglishCaptions() {
  static const LTDialogCaptions captions = [] {
    LTDialogCaptions c;
    c.titles[TMsgKind::Error] = "Error";
    c.titles[TMsgKind::Warning] = "Warning";
    c.titles[TMsgKind::Info] = "Information";
    c.titles[TMsgKind::Confirmation] = "Confirm";
    c.buttons[kBtnOK] = "OK";
    c.buttons[kBtnYes] = "&Yes";
    c.buttons[kBtnCancel] = "&Cancel";
    c.buttons[kBtnNo] = "&No";
    c.buttons[kBtnIgnore] = "&Ignore";
    c.buttons[kBtnRetry] = "&Retry";
    c.buttons[kBtnAbort] = "&Abort";
    c.buttons[kBtnAll] = "A&ll";
    c.buttons[kBtnYesToAll] = "Yes to All";
    c.buttons[kBtnNoToAll] = "No to All";
    c.buttons[kBtnHelp] = "&Help";
    return c;
  }();
  return captions;
}

// The captions of the program language.
const LTDialogCaptions& Captions() {
  // Any language other than English, including an unknown value, gets the Russian table.
  return ProgramLanguage() == kLanguageEnglish ? EnglishCaptions() : RussianCaptions();
}

}  // namespace

const std::string& MsgTitle(TMsgKind kind) {
  // at() throws std::out_of_range for a kind that has no entry; only the four kinds above are
  // filled.
  return Captions().titles.at(kind);
}

const std::string& ButtonCaption(unsigned button) {
  // A static empty string, so the reference returned for an unknown value never dangles. A value
  // that is no key of the table, such as two flags combined, finds nothing and gets this empty
  // caption.
  static const std::string kNone;
  const auto& buttons = Captions().buttons;
  const auto it = buttons.find(button);
  return it == buttons.end() ? kNone : it->second;
}
