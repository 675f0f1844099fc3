/*
 * Builds an action name from a verb and an optional subject.
 */
#include "ui/UserActionName.h"

#include "objectstore/DbObject.h"

LTActionName UserActionName(TTextId verb, const CTDbObject* subject) {
  return LTActionName(verb, subject ? subject->Name() : std::string());
}
