#pragma once

#include <string>

#include "i18n/Translator.h"

// The program's glossary as the catalogue reads it: the glossary holds the Russian texts of the
// catalogue's English terms, so they are used while the program speaks Russian; in the English
// program every catalogue text stands as the catalogue has it.
class CTRussianGlossary : public CTTranslator {
 public:
  explicit CTRussianGlossary(const CTTranslator& glossary) : glossary_(glossary) {}

  bool Translate(const std::string& text, std::string& translation, int& charset) const override;

 private:
  const CTTranslator& glossary_;
};
