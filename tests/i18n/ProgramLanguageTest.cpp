/*
 * Checks that the program's message texts, dialog captions and language choice follow the current
 * program language, with Russian as the default. CTScopedProgramLanguage sets the language for a
 * scope, and the tests rely on it being restored on exit, so each case starts from Russian. TextIn
 * fetches one message through TBaseMsg::GetText under such a scope, and the built-in message
 * ranges are walked to compare the Russian and English texts number by number. The
 * environment-variable tests save LC_ALL, LC_MESSAGES and LANG with CTScopedEnvironment and
 * restore them when the test ends.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <optional>
#include <set>
#include <string>

#include "I18nTestFixture.h"
#include "i18n/DialogCaptions.h"
#include "i18n/MessageButtons.h"
#include "i18n/ProgramLanguage.h"
#include "support/TestSupport.h"

using testsupport::Ansi;

namespace {

// The placeholder numbers ("$1" .. "$9") a text uses.
std::set<char> PlaceholdersOf(const std::string& text) {
  std::set<char> numbers;
  // The bound i + 1 < size guarantees the digit after '$' exists. A set keeps each number once, so
  // "$1 ... $1" and "$1" match, and "$10" counts as '1'.
  for (std::size_t i = 0; i + 1 < text.size(); ++i)
    if (text[i] == '$' && text[i + 1] >= '1' && text[i + 1] <= '9') numbers.insert(text[i + 1]);
  return numbers;
}

// GetText writes the message's character set into charset. The scope ends on return, so the
// caller's language is unchanged.
std::string TextIn(int language, int number, int& charset) {
  CTScopedProgramLanguage scoped(language);
  std::string text;
  TBaseMsg::GetText(number, charset, text);
  return text;
}

struct LTMessageRange {
  int first;
  int last;
};

// Both ends of each range are inclusive. Numbers inside a range may have no text; such numbers
// must be empty in both languages.
constexpr LTMessageRange kBuiltinRanges[] = {
    {kBaseMsgFirst, kBaseMsgLast},
    {kGeneralMsgFirst, kGeneralMsgLast},
    {kDatabaseMsgFirst, kDatabaseMsgLast},
    {kApplicationMsgFirst, kApplicationMsgLast},
};

// Each message reads in both languages: a text in one has a text in the other, with the same
// placeholders and the same character set; the English texts are plain ASCII.
TEST_F(I18nTest, EveryBuiltinMessageHasATextInBothLanguages) {
  int checked = 0;
  for (const LTMessageRange& range : kBuiltinRanges) {
    for (int number = range.first; number <= range.last; ++number) {
      int russianCharset = -1;
      int englishCharset = -1;
      const std::string russian = TextIn(kLanguageRussian, number, russianCharset);
      const std::string english = TextIn(kLanguageEnglish, number, englishCharset);
      EXPECT_EQ(russian.empty(), english.empty()) << number;
      EXPECT_EQ(PlaceholdersOf(russian), PlaceholdersOf(english)) << number;
      EXPECT_EQ(russianCharset, englishCharset) << number;
      // The cast keeps bytes of 0x80 and above from reading as negative where char is signed.
      for (const char c : english)
        EXPECT_TRUE(static_cast<unsigned char>(c) < 0x80) << number << ": " << english;
      if (!russian.empty()) ++checked;
    }
  }
  // This total of 192 is the count of numbers with a Russian text, so it must be updated whenever
  // a built-in message is added or removed.
  EXPECT_EQ(checked, 8 + 7 + 27 + 150);
}

// The language is looked up at every request, and the Russian texts stay as they were.
// A CP1251 text holds a Russian letter (0xC0..0xFF, Ё and ё).
bool HasRussianLetter(const std::string& cp1251) {
  for (const char c : cp1251) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0xC0 || byte == 0xA8 || byte == 0xB8) return true;
  }
  return false;
}

// The Russian program speaks Russian: a Russian message that is not written alike in both
// languages (an abbreviation, a name, blanks) has Russian words in it.
TEST_F(I18nTest, EveryRussianMessageIsInRussian) {
  for (const LTMessageRange& range : kBuiltinRanges) {
    for (int number = range.first; number <= range.last; ++number) {
      // Both calls share one charset variable because its value is not checked here.
      int charset = 0;
      const std::string russian = TextIn(kLanguageRussian, number, charset);
      const std::string english = TextIn(kLanguageEnglish, number, charset);
      // A text that is identical in both languages, such as a name or an abbreviation, is exempt.
      if (russian == english) continue;
      EXPECT_TRUE(HasRussianLetter(russian)) << number << ": " << russian;
    }
  }
}

TEST_F(I18nTest, TextsFollowTheProgramLanguage) {
  struct LTCase {
    int number;
    CTMsgList list;
    const char* russian;  // UTF-8
    const char* english;
  };
  // The Russian texts are given in UTF-8 and converted with Ansi because GetText returns CP1251.
  // Number -1 shows that a negative number also has texts, and each list fills the message's
  // placeholders in order.
  const LTCase cases[] = {
      {4,
       {},
       "Программа QRN Solvo успешно деинсталлирована",
       "QRN Solvo has been uninstalled successfully"},
      {10137,
       {"/tmp/a.qrn", "Permission denied"},
       "Не удалось открыть файл /tmp/a.qrn: Permission denied",
       "Cannot open file /tmp/a.qrn: Permission denied"},
      {-1, {"a.qrn"}, "Файл a.qrn не найден", "File a.qrn not found"},
      {10037,
       {"BS 1", "QOH-16"},
       "QOH-16 блок без рекуперации тепла.Не соединяется с BS 1",
       "QOH-16 is a unit without heat recovery. It cannot be connected to BS 1"},
      {5017, {"X"}, "Вы действительно хотите удалить 'X'? ", "Do you really want to delete 'X'?"},
  };
  // Precondition: the fixture starts every test in Russian.
  EXPECT_EQ(ProgramLanguage(), kLanguageRussian);
  for (const LTCase& c : cases) {
    EXPECT_EQ(TBaseMsg::GetText(c.number, c.list), Ansi(c.russian)) << c.number;
    {
      CTScopedProgramLanguage english(kLanguageEnglish);
      EXPECT_EQ(TBaseMsg::GetText(c.number, c.list), c.english) << c.number;
    }
    // The Russian text is read again after the English scope closes, to prove the scope restored
    // the language.
    EXPECT_EQ(TBaseMsg::GetText(c.number, c.list), Ansi(c.russian)) << c.number;
  }
}

// The message dialogs' titles and buttons speak the language of their messages.
TEST(ProgramLanguageTest, DialogCaptionsFollowTheProgramLanguage) {
  {
    CTScopedProgramLanguage english(kLanguageEnglish);
    EXPECT_EQ(MsgTitle(TMsgKind::Error), "Error");
    EXPECT_EQ(MsgTitle(TMsgKind::Warning), "Warning");
    EXPECT_EQ(MsgTitle(TMsgKind::Info), "Information");
    EXPECT_EQ(MsgTitle(TMsgKind::Confirmation), "Confirm");
    const struct {
      unsigned button;
      const char* caption;
    } buttons[] = {
        {kBtnOK, "OK"},      {kBtnYes, "&Yes"},      {kBtnCancel, "&Cancel"},
        {kBtnNo, "&No"},     {kBtnAll, "A&ll"},      {kBtnYesToAll, "Yes to All"},
        {kBtnHelp, "&Help"}, {kBtnYes | kBtnNo, ""},
    };
    for (const auto& b : buttons) EXPECT_EQ(ButtonCaption(b.button), b.caption) << b.button;
    // Every button reads differently from the others, and no two share their key letter.
    std::set<std::string> seen;
    std::set<char> keys;
    for (const TMsgButton button : ButtonRowOrder()) {
      std::string caption = ButtonCaption(button);
      // '&' marks the key letter. The letter is lowercased so that "&Yes" and "&yes" count as the
      // same key, and the '&' is removed so that the visible captions are compared.
      const std::size_t amp = caption.find('&');
      if (amp != std::string::npos) {
        EXPECT_TRUE(keys.insert(static_cast<char>(std::tolower(caption[amp + 1]))).second)
            << caption;
        caption.erase(amp, 1);
      }
      EXPECT_TRUE(seen.insert(caption).second) << button << " reads like another button";
    }
  }
  // Outside the English scope, the captions are Russian again.
  EXPECT_EQ(MsgTitle(TMsgKind::Error), Ansi("Ошибка"));
  EXPECT_EQ(ButtonCaption(kBtnCancel), Ansi("&Отмена"));
}

TEST(ProgramLanguageTest, LocaleNamesChooseTheLanguage) {
  const struct {
    const char* locale;
    int language;
  } cases[] = {
      {"en_GB.UTF-8", kLanguageEnglish},
      {"en_US", kLanguageEnglish},
      {"en", kLanguageEnglish},
      {"EN_us.utf8", kLanguageEnglish},
      {"en_IE@euro", kLanguageEnglish},
      {"ru_RU.UTF-8", kLanguageRussian},
      {"ru_UA", kLanguageRussian},
      {"C", kLanguageRussian},
      {"POSIX", kLanguageRussian},
      {"C.UTF-8", kLanguageRussian},
      {"", kLanguageRussian},
      {"de_DE.UTF-8", kLanguageRussian},
      {"eng", kLanguageRussian},
      {"uk_UA.UTF-8", kLanguageRussian},
  };
  // Only "en" alone or followed by a separator, in any case, gives English, so "eng" does not.
  // Every other locale, including an empty one, falls back to Russian.
  for (const auto& c : cases) EXPECT_EQ(LanguageOfLocaleName(c.locale), c.language) << c.locale;
}

// Restores an environment variable as the test found it.
class CTScopedEnvironment {
 public:
  explicit CTScopedEnvironment(const char* name) : name_(name) {
    // A null from getenv means the variable was unset, so saved_ stays empty and the destructor
    // unsets it again.
    if (const char* value = std::getenv(name)) saved_ = value;
  }
  ~CTScopedEnvironment() {
    if (saved_)
      ::setenv(name_, saved_->c_str(), 1);
    else
      ::unsetenv(name_);
  }
  CTScopedEnvironment(const CTScopedEnvironment&) = delete;
  CTScopedEnvironment& operator=(const CTScopedEnvironment&) = delete;

 private:
  // A borrowed pointer, so the name must outlive the object, as the string literals used here do.
  const char* name_;
  std::optional<std::string> saved_;
};

// The first of LC_ALL, LC_MESSAGES and LANG that is set and not empty decides.
TEST(ProgramLanguageTest, TheSystemLanguageComesFromTheLocaleVariables) {
  // These are declared before any variable is changed, so all three are restored when the test
  // ends, even after a failed expectation.
  CTScopedEnvironment all("LC_ALL"), messages("LC_MESSAGES"), lang("LANG");
  const struct {
    const char* all;  // null: unset
    const char* messages;
    const char* lang;
    int language;
  } cases[] = {
      {nullptr, nullptr, nullptr, kLanguageRussian},
      {nullptr, nullptr, "en_GB.UTF-8", kLanguageEnglish},
      {nullptr, "ru_RU.UTF-8", "en_GB.UTF-8", kLanguageRussian},
      {"en_US.UTF-8", "ru_RU.UTF-8", "ru_RU.UTF-8", kLanguageEnglish},
      {"", "", "en_US.UTF-8", kLanguageEnglish},
      {"C", nullptr, "en_US.UTF-8", kLanguageRussian},
  };
  for (const auto& c : cases) {
    const auto set = [](const char* name, const char* value) {
      if (value)
        ::setenv(name, value, 1);
      else
        ::unsetenv(name);
    };
    set("LC_ALL", c.all);
    set("LC_MESSAGES", c.messages);
    set("LANG", c.lang);
    EXPECT_EQ(SystemLanguage(), c.language)
        << (c.all ? c.all : "-") << " " << (c.messages ? c.messages : "-") << " "
        << (c.lang ? c.lang : "-");
  }
  ::setenv("LC_ALL", "en_GB.UTF-8", 1);
  EXPECT_EQ(LanguageOfChoice(TLanguageChoice::kSystem), kLanguageEnglish);
  EXPECT_EQ(LanguageOfChoice(TLanguageChoice::kRussian), kLanguageRussian);
  EXPECT_EQ(LanguageOfChoice(TLanguageChoice::kEnglish), kLanguageEnglish);
  // A choice value outside the enumerators falls back to Russian.
  EXPECT_EQ(LanguageOfChoice(static_cast<TLanguageChoice>(7)), kLanguageRussian);
}

TEST(ProgramLanguageTest, OnlyEnglishIsTakenBesideRussian) {
  {
    // 1031 is not taken, so the language stays Russian. The nested English scope then applies, and
    // both scopes unwind at the brace.
    CTScopedProgramLanguage german(1031);
    EXPECT_EQ(ProgramLanguage(), kLanguageRussian);
    CTScopedProgramLanguage english(kLanguageEnglish);
    EXPECT_EQ(ProgramLanguage(), kLanguageEnglish);
  }
  EXPECT_EQ(ProgramLanguage(), kLanguageRussian);
}

}  // namespace
