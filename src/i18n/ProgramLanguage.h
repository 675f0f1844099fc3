#pragma once

#include <string_view>

// The language of the program's numbered messages, process-wide. Russian is the language the
// program has always spoken and stays the default; English is the second one. Languages are named
// by their language ids, as CTLangSupport names them.
inline constexpr int kLanguageRussian = 1049;
inline constexpr int kLanguageEnglish = 1033;

// The user's choice of language, as the preferences keep it (the numbers are stored).
enum class TLanguageChoice : int {
  kRussian = 0,
  kEnglish = 1,
  kSystem = 2,  // the language of the system's locale (SystemLanguage)
};

// Sets the language of the texts the message registry gives from now on; any id other than
// English's sets Russian.
void SetProgramLanguage(int languageId);
// 1049 until something else is set.
int ProgramLanguage();

// The language a locale name stands for, as the environment names locales ("en_GB.UTF-8",
// "ru_RU.UTF-8", "C"): English for the English locales, Russian for the Russian ones and for
// anything else.
int LanguageOfLocaleName(std::string_view localeName);
// The language of the system's locale for messages: the first of LC_ALL, LC_MESSAGES and LANG
// that is set and not empty decides, as it does for the C library.
int SystemLanguage();
// The language a choice stands for; an unknown choice stands for Russian.
int LanguageOfChoice(TLanguageChoice choice);

// Sets the program language for a scope (tests, a command) and restores the previous one, also
// when an exception leaves the scope.
class CTScopedProgramLanguage {
 public:
  explicit CTScopedProgramLanguage(int languageId);
  ~CTScopedProgramLanguage();
  CTScopedProgramLanguage(const CTScopedProgramLanguage&) = delete;
  CTScopedProgramLanguage& operator=(const CTScopedProgramLanguage&) = delete;

 private:
  int previous_;
};
