#pragma once

#include <string>

#include "i18n/TextId.h"

class CTDbObject;

// The name of a user action as the Edit menu shows it after "Отменить:" (program text, in the
// program language when the action is taken): the verb and, when given, the name of what it acts
// on ("удалить 1.03 Переговорная").
std::string UserActionName(TTextId verb, const CTDbObject* subject = nullptr);
