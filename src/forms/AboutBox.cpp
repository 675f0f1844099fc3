#include "forms/AboutBox.h"

#include "app/QRNSolvoMain.h"
#include "i18n/LangSupport.h"
#include "platform/CodePage.h"

LTAboutBox AboutBoxTexts(const std::string& dataVersion, const std::string& qtVersion) {
  LTAboutBox box;
  box.caption = Cp1251FromUtf8("О программе");
  box.name = "QRN Solvo";
  const std::string data = dataVersion.empty() ? Cp1251FromUtf8("неизвестна") : dataVersion;
  box.lines = {
      Cp1251FromUtf8("Версия ") + ProgramVersionText(),
      Cp1251FromUtf8("Версия данных каталога: ") + data,
      Cp1251FromUtf8("Язык: ") + CTLangSupport::LanguageName(kProgramLanguageId),
      "Qt " + qtVersion,
      Cp1251FromUtf8("Программа подбора оборудования QRN. Все права защищены; "
                     "Qt используется по лицензии LGPL v3."),
  };
  return box;
}
