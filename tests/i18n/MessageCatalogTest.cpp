/*
 * Tests the message catalogue: placeholder filling, look-up by number, free text, a system reason
 * appended to a message, and the registration of number ranges with their sources. A range maps a
 * span of numbers to a TMsgTextSource callback that writes a charset and a text. RegisterRange
 * refuses a span with a bound inside a registered one, and the newest range is searched first. The
 * tests also check that a source may call GetText from inside a look-up, that registration and
 * look-up work from several threads, and that ResetRanges leaves only the base range.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "I18nTestFixture.h"
#include "i18n/BuiltinMessages.h"
#include "i18n/Placeholders.h"
#include "platform/CodePage.h"
#include "support/TestSupport.h"

using testsupport::Ansi;

namespace {

// A source that answers every number of its range with a fixed tag and the number.
TMsgTextSource TaggedSource(std::string tag, int charset = 0) {
  // Captures tag and charset by value, so the source keeps working after TaggedSource returns. For
  // tag "old" and number 150 it writes "old150".
  return [tag, charset](int number, int& outCharset, std::string& text) {
    outCharset = charset;
    text = tag + std::to_string(number);
  };
}

struct PlaceholderCase {
  const char* text;
  std::vector<std::string> list;
  const char* expected;
};

class PlaceholderTest : public ::testing::TestWithParam<PlaceholderCase> {};

// Builds the list from the case's strings and compares the whole filled text, so each case shows
// where filling stops.
TEST_P(PlaceholderTest, FillsInOrderAndStopsAtTheFirstGap) {
  const PlaceholderCase& c = GetParam();
  CTMsgList list;
  for (const std::string& s : c.list) list.Add(s);
  EXPECT_EQ(FillPlaceholders(c.text, list), c.expected);
}

// Filling goes one number at a time on the text as it grows, first occurrence only. A value
// holding the next placeholder is therefore filled too: "$1" with {"$2", "B"} becomes "$2" and
// then "B".
INSTANTIATE_TEST_SUITE_P(
    Cases, PlaceholderTest,
    ::testing::Values(
        PlaceholderCase{"$2 from $1 exceeds $3", {"A", "B", "C"}, "B from A exceeds C"},
        PlaceholderCase{"keeps $2", {"A", "B"}, "keeps $2"},        // no $1: stop
        PlaceholderCase{"$1 and $3", {"A", "B", "C"}, "A and $3"},  // no $2: stop
        PlaceholderCase{"$1 $2", {"A"}, "A $2"},                    // list too short
        PlaceholderCase{"$1 $1", {"A"}, "A $1"},                    // first only
        PlaceholderCase{"$1", {}, "$1"},                            // no list
        PlaceholderCase{
            "$1$2$3$4$5$6$7$8$9", {"a", "b", "c", "d", "e", "f", "g", "h", "i"}, "abcdefghi"},
        PlaceholderCase{"$10", {"X"}, "X0"},      // "$1" then "0"
        PlaceholderCase{"$1", {"$2", "B"}, "B"},  // filled text
        PlaceholderCase{"$1!", {""}, "!"}));

TEST_F(I18nTest, FillsTheMessagesOfTheCatalogue) {
  // Message -1 takes one value, the file name, into its single placeholder.
  EXPECT_EQ(TBaseMsg::GetText(-1, {"C:/data/a.qrn"}), Ansi("Файл C:/data/a.qrn не найден"));
  // Message 10027 takes its three values in placeholder order: origin, length found and limit.
  EXPECT_EQ(TBaseMsg::GetText(10027, {"R1", "52 m", "50 m"}),
            Ansi("Эквивалентная длина 52 m от R1 до наружного блока превышает 50 m"));
}

TEST_F(I18nTest, UnregisteredNumbersGiveAnEmptyTextAndCharsetZero) {
  // None of these numbers lies in a registered range. They sit on both sides of the built-in
  // ranges, just past the last one, and below the base range.
  for (int number : {200, 7, 4999, 5027, 9999, kApplicationMsgLast + 1, -9, -101}) {
    // Seeding 99 and "stale" shows that both overloads overwrite the outputs with 0 and an empty
    // text instead of leaving them untouched.
    int charset = 99;
    std::string text = "stale";
    TBaseMsg::GetText(number, charset, text);
    EXPECT_EQ(text, "") << number;
    EXPECT_EQ(charset, 0) << number;
    charset = 99;
    EXPECT_EQ(TBaseMsg::GetText(number, {"x"}, charset), "") << number;
    EXPECT_EQ(charset, 0) << number;
  }
}

TEST_F(I18nTest, FreeTextJoinsTheListWithoutFillingIt) {
  CTMsgList list;
  // kFreeText looks nothing up. The items are joined as given and their "$1" and "$2" stay
  // unfilled, while the Cyrillic charset added with the first item comes back as the result's
  // charset.
  list.Add("Saved $1 ", kCyrillicCharset);
  list.Add("to $2");
  int charset = 0;
  EXPECT_EQ(TBaseMsg::GetText(TBaseMsg::kFreeText, list, charset), "Saved $1 to $2");
  EXPECT_EQ(charset, kCyrillicCharset);

  charset = 99;
  // An empty list yields an empty text and sets the charset back to 0.
  EXPECT_EQ(TBaseMsg::GetText(TBaseMsg::kFreeText, {}, charset), "");
  EXPECT_EQ(charset, 0);
}

// The reason the system gives (UTF-8) follows on a line of its own, in the program's code page;
// without one the message stands alone.
TEST_F(I18nTest, AReasonFollowsTheMessageOnItsOwnLine) {
  const struct {
    std::string reason;
    std::string expected;
  } cases[] = {
      {"No space left on device", Ansi("Невозможно создать файл a.qrn\n(No space left on device)")},
      {"Нет места на устройстве", Ansi("Невозможно создать файл a.qrn\n(Нет места на устройстве)")},
      {"", Ansi("Невозможно создать файл a.qrn")},
  };
  for (const auto& c : cases) {
    // The UTF-8 reason, Latin or Cyrillic, is converted and appended in parentheses after a
    // newline; an empty reason adds nothing.
    EXPECT_EQ(TBaseMsg::GetTextWithReason(-3, {"a.qrn"}, c.reason), c.expected) << c.reason;
  }
  // Drops the dialogs recorded so far, so that exactly one entry from ShowErrorWithReason is
  // expected.
  ui_.ClearShown();
  TBaseMsg::ShowErrorWithReason(-3, {"a.qrn"}, "Read-only file system");
  ASSERT_EQ(ui_.Shown().size(), 1u);
  EXPECT_EQ(ui_.Shown()[0].kind, TShownKind::Error);
  EXPECT_EQ(ui_.Shown()[0].text, Ansi("Невозможно создать файл a.qrn\n(Read-only file system)"));
}

struct OverlapCase {
  int first;
  int last;
  bool registered;
};

// Adds a parameter to the I18nTest fixture, so each overlap case starts from the same registered
// ranges.
class RegisterRangeTest : public I18nTest, public ::testing::WithParamInterface<OverlapCase> {};

// Against a registered range 100..199: a range is refused when one of its bounds lies inside a
// registered range; a range that encloses one is accepted and, being newer, serves first.
TEST_P(RegisterRangeTest, RefusesABoundInsideARegisteredRange) {
  const OverlapCase& c = GetParam();
  // Front of Ranges() is the newest range. After an accepted registration its First() is the
  // case's first; after a refusal, 100..199 stays in front.
  ASSERT_TRUE(TBaseMsg::RegisterRange(TaggedSource("old"), 100, 199));
  const std::size_t before = TBaseMsg::Ranges().size();
  EXPECT_EQ(TBaseMsg::RegisterRange(TaggedSource("new"), c.first, c.last), c.registered);
  EXPECT_EQ(TBaseMsg::Ranges().size(), before + (c.registered ? 1 : 0));
  EXPECT_EQ(TBaseMsg::Ranges().front().First(), c.registered ? c.first : 100);
  if (c.registered) {
    EXPECT_EQ(TBaseMsg::GetText(c.first, {}), "new" + std::to_string(c.first));
  }
}

// 50..300 encloses 100..199 with neither bound inside it, so it is accepted. 300..250 has its
// first above its last and is refused.
INSTANTIATE_TEST_SUITE_P(Cases, RegisterRangeTest,
                         ::testing::Values(OverlapCase{150, 250, false},    // first inside
                                           OverlapCase{50, 100, false},     // last on a bound
                                           OverlapCase{199, 300, false},    // first on a bound
                                           OverlapCase{120, 130, false},    // both inside
                                           OverlapCase{50, 99, true},       // just below
                                           OverlapCase{200, 300, true},     // just above
                                           OverlapCase{50, 300, true},      // encloses
                                           OverlapCase{300, 250, false}));  // reversed

TEST_F(I18nTest, ANewerEnclosingRangeServesTheNumbersOfTheOlderOne) {
  ASSERT_TRUE(TBaseMsg::RegisterRange(TaggedSource("old"), 100, 199));
  // Charset 7 for number 150 shows that the newer enclosing source answered, not the 100..199 one.
  ASSERT_TRUE(TBaseMsg::RegisterRange(TaggedSource("new", 7), 50, 300));
  int charset = 0;
  EXPECT_EQ(TBaseMsg::GetText(150, {}, charset), "new150");
  EXPECT_EQ(charset, 7);
}

TEST_F(I18nTest, ASourceMayLookUpOtherMessages) {
  // The source calls GetText for -1 while its own look-up is in progress. The test would hang if
  // the catalogue held a non-recursive lock while calling a source.
  ASSERT_TRUE(TBaseMsg::RegisterRange(
      [](int, int& charset, std::string& text) {
        text = TBaseMsg::GetText(-1, {"$1"});  // a nested look-up must not dead-lock
        charset = 1;
      },
      300, 300));
  EXPECT_EQ(TBaseMsg::GetText(300, {"x.qrn"}), Ansi("Файл x.qrn не найден"));
}

TEST_F(I18nTest, RegistersAndLooksUpFromSeveralThreads) {
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([t] {
      for (int i = 0; i < 50; ++i) {
        // Each thread t registers 50 disjoint ten-number ranges. For t = 1, i = 2 that is 20000 +
        // 52 × 10 = 20520..20529, so threads never overlap and all 200 ranges are accepted.
        const int first = 20000 + (t * 50 + i) * 10;
        TBaseMsg::RegisterRange(TaggedSource("t"), first, first + 9);
        EXPECT_EQ(TBaseMsg::GetText(first + 5, {}), "t" + std::to_string(first + 5));
        EXPECT_EQ(TBaseMsg::GetText(-4, {}), Ansi("Только для чтения"));
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  // The 4 built-in ranges plus 4 threads × 50 ranges each.
  EXPECT_EQ(TBaseMsg::Ranges().size(), 4u + 200u);
}

TEST_F(I18nTest, ResetKeepsOnlyTheMessageUnitsOwnRange) {
  TBaseMsg::ResetRanges();
  const std::vector<CTStringObtain> ranges = TBaseMsg::Ranges();
  ASSERT_EQ(ranges.size(), 1u);
  EXPECT_EQ(ranges[0].First(), kBaseMsgFirst);
  EXPECT_EQ(ranges[0].Last(), kBaseMsgLast);
  EXPECT_EQ(TBaseMsg::GetText(0, {}), "");
}

}  // namespace
