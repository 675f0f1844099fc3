#include "ui/UserActionName.h"

#include "objectstore/DbObject.h"
#include "platform/CodePage.h"

std::string UserActionName(const char* verb, const CTDbObject* subject) {
  std::string name = Cp1251FromUtf8(verb);
  if (subject) {
    const std::string subjectName = subject->Name();
    if (!subjectName.empty()) name += " " + subjectName;
  }
  return name;
}
