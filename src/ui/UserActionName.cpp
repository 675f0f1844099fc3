#include "ui/UserActionName.h"

#include "i18n/ProgramTexts.h"
#include "objectstore/DbObject.h"

std::string UserActionName(TTextId verb, const CTDbObject* subject) {
  std::string name = UiText(verb);
  if (subject) {
    const std::string subjectName = subject->Name();
    if (!subjectName.empty()) name += " " + subjectName;
  }
  return name;
}
