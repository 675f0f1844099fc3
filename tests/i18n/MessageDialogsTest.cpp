/*
 * Tests the message dialogs against the recording front end that the I18nTest fixture holds as
 * ui_. Each dialog call records an LTShownDialog with kind, title, text, charset and buttons.
 * Answers come from replies queued beforehand with the Script methods, and a dialog with no reply
 * queued is answered as if its window was closed. The tests cover message boxes, Ask, text input
 * with numeric filtering and validation, choosing among objects, and file and folder dialogs. They
 * also cover running with no front end and echoing shown texts as UTF-8.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "I18nTestFixture.h"
#include "i18n/DialogCaptions.h"
#include "i18n/MessageUi.h"
#include "platform/CodePage.h"
#include "support/TestSupport.h"

using testsupport::Ansi;

namespace {

// Both numeric options together: the answer must be a positive integer, or the input dialog
// refuses it and stays open.
constexpr TInputOptions kNumeric = kInputNumericTyping | kInputNumericValidation;

TEST_F(I18nTest, MessageBoxesShowTheirKindTitleTextAndCharset) {
  const struct {
    void (*show)(int, const CTMsgList&);
    TShownKind kind;
    const char* title;
  } cases[] = {
      {TBaseMsg::ShowError, TShownKind::Error, "Ошибка"},
      {TBaseMsg::ShowWarning, TShownKind::Warning, "Предупреждение"},
      {TBaseMsg::ShowInfo, TShownKind::Info, "Информация"},
  };
  for (const auto& c : cases) {
    // Message 5002 comes from a range with kCyrillicCharset and -2 from one with charset 0. Each
    // kind therefore records two dialogs, and shown holds them in pairs, in case order.
    c.show(5002, {"Main", "17"});
    c.show(-2, {"a.qrn"});
  }
  const auto& shown = ui_.Shown();
  ASSERT_EQ(shown.size(), 6u);
  for (std::size_t i = 0; i < 3; ++i) {
    // Pair i holds case i's two dialogs; both carry that kind's title and the OK button only.
    for (const LTShownDialog& dialog : {shown[2 * i], shown[2 * i + 1]}) {
      EXPECT_EQ(dialog.kind, cases[i].kind);
      EXPECT_EQ(dialog.title, Ansi(cases[i].title));
      EXPECT_EQ(dialog.buttons, kBtnOK);
    }
    EXPECT_EQ(shown[2 * i].text, Ansi("Ошибка в базе данных 'Main', код = 17."));
    EXPECT_EQ(shown[2 * i].charset, kCyrillicCharset);
    EXPECT_EQ(shown[2 * i + 1].text, Ansi("Невозможно открыть файл a.qrn"));
    EXPECT_EQ(shown[2 * i + 1].charset, 0);
  }
}

TEST_F(I18nTest, AskWithYesNoCancelAnswersByThePressedButton) {
  const struct {
    bool scripted;
    unsigned pressed;
    int answer;
  } cases[] = {
      {true, kBtnYes, kAnsYes},
      {true, kBtnNo, kAnsNo},
      {true, kBtnCancel, kAnsCancel},
      {false, 0, kAnsCancel},      // script exhausted: the window is closed
      {true, kBtnOK, kAnsCancel},  // not offered, so it counts as closing
      {true, kBtnYes | kBtnNo, kAnsCancel},
  };
  for (const auto& c : cases) {
    // An unscripted case leaves the queue empty, which the front end answers as a closed window.
    if (c.scripted) ui_.ScriptButton(c.pressed);
    EXPECT_EQ(TBaseMsg::Ask(10091, kBtnYes | kBtnNo | kBtnCancel), c.answer) << c.pressed;
    const LTShownDialog& dialog = ui_.Shown().back();
    EXPECT_EQ(dialog.kind, TShownKind::Question);
    EXPECT_EQ(dialog.title, Ansi("Подтвердить"));
    // 11 is the mask of Yes, No and Cancel together, as the VisibleButtons check after the loop
    // confirms.
    EXPECT_EQ(dialog.buttons, 11u);
  }
  EXPECT_EQ(VisibleButtons(11), (std::vector<TMsgButton>{kBtnYes, kBtnNo, kBtnCancel}));
}

TEST(MessageButtonsTest, PressedButtonsMapToAnswers) {
  const struct {
    unsigned pressed;
    TMsgAnswer answer;
  } cases[] = {
      {kBtnOK, kAnsOK},
      {kBtnCancel, kAnsCancel},
      {kBtnAbort, kAnsAbort},
      {kBtnRetry, kAnsRetry},
      {kBtnIgnore, kAnsIgnore},
      {kBtnYes, kAnsYes},
      {kBtnNo, kAnsNo},
      {kBtnAll, kAnsOK},
      {kBtnYesToAll, kAnsOK},
      {kBtnNoToAll, kAnsCancel},
      {0, kAnsCancel},
      {kBtnHelp, kAnsNone},
      {kBtnYes | kBtnNo, kAnsNone},
      {2048, kAnsNone},
  };
  // All and Yes to all fold into OK, and No to all and the closed window (0) fold into Cancel.
  // Help, a two-button mask and 2048, a bit past the eleven that 2047 covers, give kAnsNone.
  for (const auto& c : cases) EXPECT_EQ(AnswerOfButton(c.pressed), c.answer) << c.pressed;
}

TEST(MessageButtonsTest, ButtonRowOrder) {
  // 2047 sets eleven bits, one per button, so the result is the full row in its fixed display
  // order.
  const std::vector<TMsgButton> all = VisibleButtons(2047);
  EXPECT_EQ(all,
            (std::vector<TMsgButton>{kBtnOK, kBtnYes, kBtnYesToAll, kBtnNo, kBtnNoToAll, kBtnAll,
                                     kBtnAbort, kBtnRetry, kBtnIgnore, kBtnCancel, kBtnHelp}));
  // A subset keeps the same relative order whatever order the mask is written in.
  EXPECT_EQ(VisibleButtons(kBtnCancel | kBtnOK | kBtnHelp),
            (std::vector<TMsgButton>{kBtnOK, kBtnCancel, kBtnHelp}));
}

TEST_F(I18nTest, InputTextRefusesANonIntegerAndStaysOpen) {
  // "12a" fails the integer check, so a refusal is shown and the dialog stays open. " 15 " is then
  // trimmed to "15" and accepted.
  ui_.ScriptInputOk("12a");
  ui_.ScriptInputOk(" 15 ");
  const LTInputAnswer answer = TBaseMsg::InputText(10088, 10096, "1", kNumeric);
  EXPECT_TRUE(answer.accepted);
  EXPECT_EQ(answer.text, "15");
  // The input dialog is recorded once although it got two replies; the refusal is the second
  // entry.
  ASSERT_EQ(ui_.Shown().size(), 2u);
  const LTShownDialog& input = ui_.Shown()[0];
  EXPECT_EQ(input.kind, TShownKind::Input);
  EXPECT_EQ(input.title, Ansi("Внесите название"));
  EXPECT_EQ(input.text, Ansi("Индекс мощности"));
  EXPECT_EQ(input.defaultText, "1");
  const LTShownDialog& refusal = ui_.Shown()[1];
  EXPECT_EQ(refusal.kind, TShownKind::Error);
  EXPECT_EQ(refusal.text, Ansi("12a неверное целое число"));
  // Confirms both queued replies were consumed.
  EXPECT_TRUE(ui_.ScriptUsed());
}

TEST_F(I18nTest, InputTextRefusesNegativeAndZeroValuesWithTheirMessages) {
  // "-5" and "0" each get the positive-number message while the dialog stays open, and Cancel then
  // ends with accepted false and an empty text.
  ui_.ScriptInputOk("-5");
  ui_.ScriptInputOk("0");
  ui_.ScriptInputCancel();
  const LTInputAnswer answer = TBaseMsg::InputText(10088, 10096, "", kNumeric);
  EXPECT_FALSE(answer.accepted);
  EXPECT_EQ(answer.text, "");
  ASSERT_EQ(ui_.Shown().size(), 3u);
  EXPECT_EQ(ui_.Shown()[1].text, Ansi("-5 неверное положительное число"));
  EXPECT_EQ(ui_.Shown()[2].text, Ansi("0 неверное положительное число"));
}

TEST_F(I18nTest, InputTextFillsTitleAndPromptAndTrimsTheAnswer) {
  ui_.ScriptInputOk("  ");  // OK is disabled for a blank text: the dialog stays open
  ui_.ScriptInputOk("  Floor 2 ");
  // Title and prompt are both filled from the same list: the title from -1 and the prompt from -2.
  const LTInputAnswer answer = TBaseMsg::InputText(-1, -2, "x", 0, {"a.qrn"});
  EXPECT_TRUE(answer.accepted);
  EXPECT_EQ(answer.text, "Floor 2");
  ASSERT_EQ(ui_.Shown().size(), 1u);
  EXPECT_EQ(ui_.Shown()[0].title, Ansi("Файл a.qrn не найден"));
  EXPECT_EQ(ui_.Shown()[0].text, Ansi("Невозможно открыть файл a.qrn"));

  // With kInputEmptyAllowed a blank reply is accepted. The next call finds no reply queued and
  // counts as cancelled.
  ui_.ScriptInputOk("  ");
  EXPECT_TRUE(TBaseMsg::InputText(-1, -2, "x", kInputEmptyAllowed).accepted);
  EXPECT_FALSE(TBaseMsg::InputText(-1, -2, "x", kInputEmptyAllowed).accepted);  // no script
}

// Records the request the input dialog gets and presses OK with a fixed text.
class CTRequestProbe : public CTHeadlessMessageUi {
 public:
  // Copies the whole request, callbacks included, and accepts the current reply without running
  // the filter or the validator.
  LTInputReply InputText(const LTInputRequest& request) override {
    request_ = request;
    return {true, reply};
  }
  std::string reply;
  LTInputRequest request_;
};

TEST_F(I18nTest, InputTextFiltersTypingAndValidatesOnlyWhenAsked) {
  CTRequestProbe probe;
  CTScopedMessageUi scoped(probe);
  probe.reply = "12a";

  TBaseMsg::InputText(10088, 10096, "", kNumeric | kInputZeroAllowed);
  ASSERT_TRUE(probe.request_.filter);
  // The first point and digits stay, a second point and a second exponent mark each become '0',
  // and the first 'e' is upper-cased: "1.2.3e4e" gives "1.203E40".
  EXPECT_EQ(probe.request_.filter("1.2.3e4e"), "1.203E40");
  EXPECT_EQ(probe.request_.options, kNumeric | kInputZeroAllowed);
  EXPECT_EQ(probe.request_.charset, 0);

  // The front end did not validate, so the unchecked reply comes back: validation is the front
  // end's call on OK, and with numeric typing alone the callback accepts anything.
  const LTInputAnswer answer = TBaseMsg::InputText(10088, 10096, "", kInputNumericTyping);
  EXPECT_EQ(answer.text, "12a");
  ASSERT_TRUE(probe.request_.validate);
  EXPECT_TRUE(probe.request_.validate("12a"));
  EXPECT_TRUE(probe.Shown().empty());

  TBaseMsg::InputText(10088, 10096, "", kInputNumericValidation);
  // Validation alone installs no typing filter.
  EXPECT_FALSE(probe.request_.filter);
}

// A minimal object for Choose: a name for the list and a size for the accept predicate.
struct LTItem {
  std::string name;
  int size;
};

TEST_F(I18nTest, ChooseListsTheAcceptedObjectsAndReturnsTheChosenOne) {
  LTItem a{"A", 1}, b{"B", 2}, c{"C", 3};
  const std::vector<LTItem*> objects = {&a, &b, &c};
  auto name = [](const LTItem& item) { return item.name; };
  auto large = [](const LTItem& item) { return item.size > 1; };

  ui_.ScriptChoice(1);
  // The predicate lists B and C only. Index 1 counts within the listed items, so it picks C; the
  // title is filled from -1 with {"x"} and the prompt from -2 with {"y"}.
  EXPECT_EQ(TBaseMsg::Choose<LTItem>(-1, {"x"}, name, large, objects, {"y"}, -2), &c);
  const LTShownDialog& dialog = ui_.Shown().back();
  EXPECT_EQ(dialog.kind, TShownKind::Choice);
  EXPECT_EQ(dialog.title, Ansi("Файл x не найден"));
  EXPECT_EQ(dialog.text, Ansi("Невозможно открыть файл y"));
  EXPECT_EQ(dialog.items, (std::vector<std::string>{"B", "C"}));

  ui_.ScriptChoice(0);
  // A null predicate lists every object.
  EXPECT_EQ(TBaseMsg::Choose<LTItem>(-1, {}, name, nullptr, objects, {}, -2), &a);
  EXPECT_EQ(ui_.Shown().back().items.size(), 3u);

  ui_.ScriptChoice(2);  // beyond the two listed items
  EXPECT_EQ(TBaseMsg::Choose<LTItem>(-1, {}, name, large, objects, {}, -2), nullptr);
  // No choice is queued, so this call is answered as Cancel and returns null.
  EXPECT_EQ(TBaseMsg::Choose<LTItem>(-1, {}, name, large, objects, {}, -2), nullptr);  // Cancel
}

TEST_F(I18nTest, FileAndFolderDialogsAnswerFromTheScript) {
  // A file dialog records its filter as text and the default path as defaultText; an unscripted
  // file or folder dialog returns an empty path.
  ui_.ScriptFile("/tmp/a.qrn");
  EXPECT_EQ(ui_.ChooseFile(TFileDialogKind::Save, "Save", "QRN Solvo (*.qrn)", "/tmp/b.qrn"),
            "/tmp/a.qrn");
  EXPECT_EQ(ui_.ChooseFile(TFileDialogKind::Open, "Open", "", ""), "");
  ui_.ScriptFolder("/tmp");
  EXPECT_EQ(ui_.ChooseFolder("Export", "/home"), "/tmp");
  EXPECT_EQ(ui_.ChooseFolder("Export", "/home"), "");

  const auto& shown = ui_.Shown();
  ASSERT_EQ(shown.size(), 4u);
  EXPECT_EQ(shown[0].kind, TShownKind::SaveFile);
  EXPECT_EQ(shown[0].text, "QRN Solvo (*.qrn)");
  EXPECT_EQ(shown[0].defaultText, "/tmp/b.qrn");
  EXPECT_EQ(shown[1].kind, TShownKind::OpenFile);
  EXPECT_EQ(shown[2].kind, TShownKind::Folder);
  EXPECT_EQ(shown[2].defaultText, "/home");
}

TEST_F(I18nTest, WithoutAFrontEndEveryQuestionAnswersAsClosed) {
  // SetCurrentMessageUi returns the front end it replaces, so the fixture's one can be put back at
  // the end. With none set, Ask answers Cancel, input is refused, Choose returns null and
  // ShowError shows nothing.
  CTMessageUi* previous = SetCurrentMessageUi(nullptr);
  EXPECT_EQ(previous, &ui_);
  EXPECT_EQ(TBaseMsg::Ask(10091, kBtnYes | kBtnNo), kAnsCancel);
  EXPECT_FALSE(TBaseMsg::InputText(10088, 10096, "x", 0).accepted);
  LTItem a{"A", 1};
  EXPECT_EQ(TBaseMsg::Choose<LTItem>(
                -1, {}, [](const LTItem&) { return ""; }, nullptr, {&a}, {}, -2),
            nullptr);
  TBaseMsg::ShowError(-1, {"x"});
  EXPECT_EQ(SetCurrentMessageUi(previous), nullptr);
  // The fixture's ui_ recorded nothing while it was detached.
  EXPECT_TRUE(ui_.Shown().empty());
}

TEST_F(I18nTest, HeadlessFrontEndEchoesShownTextsAsUtf8) {
  std::ostringstream echo;
  // With record false, each dialog is written to echo as "title: text" in UTF-8 and nothing is
  // kept. The Ask line keeps the trailing blank of message 5017.
  CTHeadlessMessageUi quiet(&echo, /*record=*/false);
  CTScopedMessageUi scoped(quiet);
  TBaseMsg::ShowError(-1, {"a.qrn"});
  TBaseMsg::Ask(5017, kBtnYes | kBtnNo, {"R1"});
  EXPECT_EQ(echo.str(),
            "Ошибка: Файл a.qrn не найден\n"
            "Подтвердить: Вы действительно хотите удалить 'R1'? \n");
  EXPECT_TRUE(quiet.Shown().empty());
}

}  // namespace
