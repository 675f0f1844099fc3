/*
 * Passes lookups to the wrapped glossary, except in the English program, where it reports no
 * translation.
 */
#include "i18n/RussianGlossary.h"

#include "i18n/ProgramLanguage.h"

bool CTRussianGlossary::Translate(const std::string& text, std::string& translation,
                                  int& charset) const {
  if (ProgramLanguage() == kLanguageEnglish) return false;
  return glossary_.Translate(text, translation, charset);
}
