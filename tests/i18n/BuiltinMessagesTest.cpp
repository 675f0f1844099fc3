/*
 * Checks the built-in message texts, their character sets and the dialog captions against UTF-8
 * literals converted to the program's code page with Ansi. Texts are fetched by number through
 * TBaseMsg::GetText, which writes a charset and a text. The range test walks every number of the
 * four built-in ranges. The caption test also requires that the captions stay distinct once the
 * accelerator ampersand is removed.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "I18nTestFixture.h"
#include "i18n/DialogCaptions.h"
#include "i18n/MessageButtons.h"
#include "platform/CodePage.h"
#include "support/TestSupport.h"

using testsupport::Ansi;

namespace {

// One expected text: a message number and its text as UTF-8, compared after conversion to the
// program's code page.
struct ExactText {
  int number;
  const char* utf8;
};

// Texts whose blanks, quotes and punctuation are easy to lose.
TEST_F(I18nTest, BuiltinTextsAreExact) {
  // Leading, doubled and trailing blanks and the quotes must survive byte for byte. Number 0 is
  // three blanks only, so any trimming of the built-in texts fails here.
  const ExactText cases[] = {
      {-1, "Файл $1 не найден"},
      {-5, "Файл изменён. Сохранить изменения?"},
      {-8, "$1 неверное положительное число"},
      {0, "   "},
      {6,
       "Вам нужны административные права для того чтобы удалить программу QRN Solvo. "
       "Удалены только преимущественные права  пользователя    "},
      {5000, "Проверка  баз данных. Подождите пожалуйста..."},
      {5017, "Вы действительно хотите удалить '$1'? "},
      {5026, "База данных MySQL"},
      {10000, "Страница $1"},
      {10045, "Невозможно подкл. более $1 устройств к этой \"гребенке\""},
      {10099, " (первое значение '$1')"},
      {10109, "\"Гребенка\""},
      {10121,
       "Отчет создан, но проект не сохранен. Не забудьте сохранить перед закрытием программы"},
      {10142, "Помещение \"$1\": концентрация хладагента при утечке выше допустимой, кг/м3: $2"},
      {10146,
       "Помещение \"$1\": в каталоге нет пределов концентрации хладагента по стандарту "
       "\"$2\"; проверка не выполнена"},
  };
  for (const ExactText& c : cases) {
    int charset = 0;
    std::string text;
    TBaseMsg::GetText(c.number, charset, text);
    EXPECT_EQ(text, Ansi(c.utf8)) << c.number;
  }
}

struct RangeCase {
  int first;
  int last;
  int charset;
};

TEST_F(I18nTest, EveryNumberOfABuiltinRangeHasATextInTheRangesCharset) {
  const RangeCase ranges[] = {
      {kBaseMsgFirst, kBaseMsgLast, 0},
      {kGeneralMsgFirst, kGeneralMsgLast, kCyrillicCharset},
      {kDatabaseMsgFirst, kDatabaseMsgLast, kCyrillicCharset},
      {kApplicationMsgFirst, kApplicationMsgLast, 0},
  };
  for (const RangeCase& range : ranges) {
    for (int number = range.first; number <= range.last; ++number) {
      // Starts at -1, a value no range uses (they use 0 or kCyrillicCharset), so a GetText that
      // never writes the charset cannot pass.
      int charset = -1;
      std::string text;
      TBaseMsg::GetText(number, charset, text);
      EXPECT_EQ(charset, range.charset) << number;
      // Inside the four ranges only 10008 and 10009 may be empty; an empty text for any other
      // number, or a text for these two, fails.
      const bool unused = number == 10008 || number == 10009;
      EXPECT_EQ(text.empty(), unused) << number;
      // Every byte is CP1251: converting back never needs the replacement character.
      EXPECT_EQ(Utf8FromCp1251(text).find("\xEF\xBF\xBD"), std::string::npos) << number;
    }
  }
}

TEST_F(I18nTest, RegisteringTheBuiltinMessagesTwiceChangesNothing) {
  // Four ranges are registered when the test starts, and calling RegisterBuiltinMessages again
  // must not add a second copy of any of them.
  const std::size_t count = TBaseMsg::Ranges().size();
  EXPECT_EQ(count, 4u);
  RegisterBuiltinMessages();
  EXPECT_EQ(TBaseMsg::Ranges().size(), count);
}

TEST(DialogCaptionsTest, TitlesAndButtonCaptions) {
  EXPECT_EQ(MsgTitle(TMsgKind::Error), Ansi("Ошибка"));
  EXPECT_EQ(MsgTitle(TMsgKind::Warning), Ansi("Предупреждение"));
  EXPECT_EQ(MsgTitle(TMsgKind::Info), Ansi("Информация"));
  EXPECT_EQ(MsgTitle(TMsgKind::Confirmation), Ansi("Подтвердить"));

  // The last two rows show that ButtonCaption names single buttons only: a mask of two buttons and
  // the empty mask both give an empty caption.
  const struct {
    unsigned button;
    const char* caption;
  } buttons[] = {
      {kBtnOK, "OK"},
      {kBtnYes, "&Да"},
      {kBtnCancel, "&Отмена"},
      {kBtnNo, "&Нет"},
      {kBtnIgnore, "&Игнорировать"},
      {kBtnRetry, "&Повторить"},
      {kBtnAbort, "&Прервать"},
      {kBtnAll, "&Все"},
      {kBtnYesToAll, "Да для всех"},
      {kBtnNoToAll, "Нет для всех"},
      {kBtnHelp, "&Справка"},
      {kBtnYes | kBtnNo, ""},
      {0, ""},
  };
  for (const auto& b : buttons) EXPECT_EQ(ButtonCaption(b.button), Ansi(b.caption)) << b.button;

  // Every button reads differently from the others, whatever letter marks its key.
  std::set<std::string> seen;
  for (const TMsgButton button : ButtonRowOrder()) {
    std::string caption = ButtonCaption(button);
    // Captions are compared as the user reads them, without the key marker. For example, "&Да"
    // becomes "Да", which still differs from "Да для всех", so the insert succeeds.
    std::erase(caption, '&');
    EXPECT_TRUE(seen.insert(caption).second) << button << " reads like another button";
  }
}

}  // namespace
