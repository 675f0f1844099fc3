/*
 * Gives the program's user-visible texts by id. On the first lookup, the area tables are gathered
 * into two vectors of CP1251 strings indexed by id. UiText then picks the English or the Russian
 * vector. The returned references point into function-local statics, so they outlive every caller.
 * The placeholder overload returns a filled copy instead.
 */
#include "i18n/ProgramTexts.h"

#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "i18n/Placeholders.h"
#include "i18n/ProgramLanguage.h"
#include "platform/CodePage.h"

namespace {

constexpr std::size_t kProgramTextCount = static_cast<std::size_t>(TTextId::kCount);

// Both languages' texts in CP1251, indexed by id, converted once at the first lookup. An id the
// table lacks (the table test catches that) reads as an empty text.
struct LTConvertedTexts {
  std::vector<std::string> russian = std::vector<std::string>(kProgramTextCount);
  std::vector<std::string> english = std::vector<std::string>(kProgramTextCount);
};

const LTConvertedTexts& ConvertedTexts() {
  // Function-local static: the language makes its initialisation run once and thread-safe, and
  // every UTF-8 entry is converted at that point.
  static const LTConvertedTexts texts = [] {
    LTConvertedTexts converted;
    for (const std::span<const LTProgramText> table : ProgramTextTables()) {
      for (const LTProgramText& entry : table) {
        const auto index = static_cast<std::size_t>(entry.id);
        // Ids past kCount are dropped; a repeated id overwrites the earlier entry.
        if (index >= kProgramTextCount) continue;
        converted.russian[index] = Cp1251FromUtf8(entry.russian);
        converted.english[index] = Cp1251FromUtf8(entry.english);
      }
    }
    return converted;
  }();
  return texts;
}

}  // namespace

std::vector<std::span<const LTProgramText>> ProgramTextTables() {
  return {WindowTexts(), DialogTexts(), PreferencesTexts(),
          UnitTexts(),   ReportTexts(), CommandLineTexts()};
}

const std::string& UiText(TTextId id, int languageId) {
  // A shared empty string, so an out-of-range id still gets a reference that stays valid.
  static const std::string kNone;
  const auto index = static_cast<std::size_t>(id);
  if (index >= kProgramTextCount) return kNone;
  const LTConvertedTexts& texts = ConvertedTexts();
  return languageId == kLanguageEnglish ? texts.english[index] : texts.russian[index];
}

const std::string& UiText(TTextId id) {
  return UiText(id, ProgramLanguage());
}

std::string UiText(TTextId id, const CTMsgList& list) {
  return FillPlaceholders(UiText(id), list);
}
