#pragma once

#include <span>
#include <string>
#include <vector>

#include "i18n/MessageList.h"
#include "i18n/TextId.h"

// The program's table of user-visible texts: every caption, label, hint, menu item, column
// header, unit name and report text the windows, the report, the CSV export, the drawings and the
// command line's text outputs show, each in Russian and in English under a stable id. The
// numbered messages have tables of their own (BuiltinMessages.h, EnglishMessages.h).
//
// A text is looked up in the program language (ProgramLanguage.h) and given as CP1251, the
// program's 8-bit text. "$1".."$9" (and "%1", "%2" in the report's part headings) stand for what
// the program fills in, the same in both languages. Texts that are stored in a project or compared
// against stored values are not in this table: they keep one form whatever the language.

// One entry of the table: the Russian text in UTF-8 and the English one in ASCII (the degree sign
// is the one other character English texts use).
struct LTProgramText {
  TTextId id;
  const char* russian;
  const char* english;
};

// The table's parts, one per area of the program; together they hold every id once.
std::span<const LTProgramText> WindowTexts();
std::span<const LTProgramText> DialogTexts();
std::span<const LTProgramText> PreferencesTexts();
std::span<const LTProgramText> UnitTexts();
std::span<const LTProgramText> ReportTexts();
std::span<const LTProgramText> CommandLineTexts();
std::vector<std::span<const LTProgramText>> ProgramTextTables();

// The text of an id in the program language (CP1251). The reference stays valid for the life of
// the process.
const std::string& UiText(TTextId id);
// The text of an id in a language: English for kLanguageEnglish, Russian for any other.
const std::string& UiText(TTextId id, int languageId);
// The text in the program language with its placeholders "$1".."$9" filled from the list.
std::string UiText(TTextId id, const CTMsgList& list);
