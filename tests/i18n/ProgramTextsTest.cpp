// The table of the program's texts: every id has a Russian and an English text that fit each
// other, and the lookup follows the program language.
#include "i18n/ProgramTexts.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <span>
#include <string>
#include <string_view>

#include "i18n/ProgramLanguage.h"
#include "platform/CodePage.h"
#include "support/TestSupport.h"

using testsupport::Ansi;

namespace {

// The placeholders a text uses ("$1".."$9", "%1".."%9"), each with how often.
std::multiset<std::string> TextPlaceholders(std::string_view text) {
  std::multiset<std::string> found;
  for (std::size_t i = 0; i + 1 < text.size(); ++i) {
    if ((text[i] == '$' || text[i] == '%') && text[i + 1] >= '1' && text[i + 1] <= '9')
      found.insert(std::string(text.substr(i, 2)));
  }
  return found;
}

// Whether a UTF-8 text holds a letter of the Cyrillic block (U+0400..U+04FF: lead bytes D0..D3).
bool HasCyrillic(std::string_view utf8) {
  for (const char c : utf8) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0xD0 && byte <= 0xD3) return true;
  }
  return false;
}

// English texts are ASCII apart from the degree sign of temperatures.
bool EnglishCharactersOnly(std::string_view utf8) {
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const auto byte = static_cast<unsigned char>(utf8[i]);
    if (byte < 0x80) continue;
    if (utf8.substr(i, 2) == "\xC2\xB0") {
      ++i;
      continue;
    }
    return false;
  }
  return true;
}

TEST(ProgramTexts, EveryIdHasExactlyOneEntry) {
  std::map<int, int> entries;
  for (const std::span<const LTProgramText> table : ProgramTextTables())
    for (const LTProgramText& entry : table) ++entries[static_cast<int>(entry.id)];
  for (int id = 0; id < static_cast<int>(TTextId::kCount); ++id) {
    EXPECT_EQ(entries[id], 1) << "text id " << id;
  }
  EXPECT_EQ(entries.size(), static_cast<std::size_t>(TTextId::kCount));
}

// The texts both languages write alike: abbreviations and unit symbols.
const std::set<TTextId> kSameInBothLanguages = {
    TTextId::kColRequiredTotal,
    TTextId::kColTotal,
    TTextId::kColRequiredSensible,
    TTextId::kColSensible,
    TTextId::kColRequiredHeating,
    TTextId::kUnitCelsius,
    TTextId::kUnitFahrenheit,
    TTextId::kUnitRefrigerationTon,
    TTextId::kRoomRuleToxicity,
    TTextId::kRoomRulePractical,
};

// Both texts are there; the English one is English, the Russian one is Russian unless the id is
// one of those written alike; both take the same placeholders; both are representable in the
// program's code page.
TEST(ProgramTexts, EveryEntryHasARussianAndAnEnglishTextThatFitEachOther) {
  for (const std::span<const LTProgramText> table : ProgramTextTables()) {
    for (const LTProgramText& entry : table) {
      const std::string_view russian = entry.russian;
      const std::string_view english = entry.english;
      SCOPED_TRACE("text id " + std::to_string(static_cast<int>(entry.id)) + ": " +
                   std::string(russian) + " / " + std::string(english));
      EXPECT_FALSE(russian.empty());
      EXPECT_FALSE(english.empty());
      EXPECT_TRUE(EnglishCharactersOnly(english));
      EXPECT_FALSE(HasCyrillic(english));
      if (kSameInBothLanguages.count(entry.id)) {
        EXPECT_EQ(russian, english);
      } else {
        EXPECT_TRUE(HasCyrillic(russian));
      }
      EXPECT_EQ(TextPlaceholders(russian), TextPlaceholders(english));
      for (const std::string_view text : {russian, english}) {
        EXPECT_EQ(Utf8FromCp1251(Cp1251FromUtf8(std::string(text))), text);
      }
    }
  }
}

struct LTLookupCase {
  TTextId id;
  const char* russian;
  const char* english;
};

TEST(ProgramTexts, TheLookupFollowsTheProgramLanguage) {
  const LTLookupCase cases[] = {
      {TTextId::kTabIndoor, "Внутренние Блоки", "Indoor Units"},
      {TTextId::kMenuOpen, "&Открыть…", "&Open..."},
      {TTextId::kUnitKilowatt, "кВт", "kW"},
      {TTextId::kReportMaterialList, "Список материалов", "Material List"},
  };
  for (const LTLookupCase& c : cases) {
    EXPECT_EQ(UiText(c.id), Ansi(c.russian)) << "Russian by default";
    EXPECT_EQ(UiText(c.id, kLanguageRussian), Ansi(c.russian));
    EXPECT_EQ(UiText(c.id, kLanguageEnglish), c.english);
    {
      const CTScopedProgramLanguage english(kLanguageEnglish);
      EXPECT_EQ(UiText(c.id), c.english);
    }
    EXPECT_EQ(UiText(c.id), Ansi(c.russian)) << "Russian again after the scope";
  }
  EXPECT_EQ(UiText(TTextId::kCount), "");
}

TEST(ProgramTexts, PlaceholdersAreFilledInEitherLanguage) {
  EXPECT_EQ(UiText(TTextId::kBranchDialogPipeFromTo, {"HP-1", "1.01"}),
            Ansi("Труба от «HP-1» до «1.01»"));
  const CTScopedProgramLanguage english(kLanguageEnglish);
  EXPECT_EQ(UiText(TTextId::kBranchDialogPipeFromTo, {"HP-1", "1.01"}),
            "Pipe from \"HP-1\" to \"1.01\"");
  EXPECT_EQ(UiText(TTextId::kPipingTabSummary, {"12.0 m", "1.5 kg"}),
            "Total pipe length: 12.0 m   Additional charge: 1.5 kg");
}

}  // namespace
