#pragma once

#include "app/EditHistory.h"
#include "i18n/TextId.h"

class CTDbObject;

// The name of a user action as the Edit menu shows it after "Отменить:": the verb, shown in the
// program language of the moment, and, when given, the name of what it acts on ("удалить 1.03
// Переговорная").
LTActionName UserActionName(TTextId verb, const CTDbObject* subject = nullptr);
