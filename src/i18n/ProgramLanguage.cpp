/*
 * Keeps the process-wide language of the numbered messages in an atomic, narrowed to English or
 * Russian on every store. Works out a language from a choice, from the environment's locale
 * variables or from a locale name. The scoped class saves the current language when it is built
 * and stores it back when it is destroyed, so nested scopes restore in reverse order.
 */
#include "i18n/ProgramLanguage.h"

#include <atomic>
#include <cstdlib>
#include <string_view>

namespace {

// Atomic, so one thread can read the language while another sets it.
std::atomic<int> g_programLanguage{kLanguageRussian};

// The lower-case letters of a locale name's language part ("en" of "en_GB.UTF-8@euro").
bool LanguagePartIs(std::string_view localeName, std::string_view language) {
  // With no separator, find gives npos and substr keeps the whole name, so "C" is compared as "C".
  const std::size_t end = localeName.find_first_of("_.@");
  const std::string_view part = localeName.substr(0, end);
  if (part.size() != language.size()) return false;
  for (std::size_t i = 0; i < part.size(); ++i) {
    char c = part[i];
    // Only the locale name is folded to lower case, so language must be given in lower case:
    // "EN_us" matches "en".
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != language[i]) return false;
  }
  return true;
}

}  // namespace

void SetProgramLanguage(int languageId) {
  g_programLanguage.store(languageId == kLanguageEnglish ? kLanguageEnglish : kLanguageRussian);
}

int ProgramLanguage() {
  return g_programLanguage.load();
}

int LanguageOfLocaleName(std::string_view localeName) {
  return LanguagePartIs(localeName, "en") ? kLanguageEnglish : kLanguageRussian;
}

int SystemLanguage() {
  // A variable that is set but empty is skipped rather than deciding.
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value != nullptr && *value != '\0') return LanguageOfLocaleName(value);
  }
  return kLanguageRussian;
}

int LanguageOfChoice(TLanguageChoice choice) {
  switch (choice) {
    case TLanguageChoice::kEnglish:
      return kLanguageEnglish;
    case TLanguageChoice::kSystem:
      return SystemLanguage();
    case TLanguageChoice::kRussian:
      // Falls through to Russian, as does any stored number that names no member.
      break;
  }
  return kLanguageRussian;
}

CTScopedProgramLanguage::CTScopedProgramLanguage(int languageId) : previous_(ProgramLanguage()) {
  SetProgramLanguage(languageId);
}

CTScopedProgramLanguage::~CTScopedProgramLanguage() {
  SetProgramLanguage(previous_);
}
