#pragma once

#include <string>

class CTDbObject;

// The name of a user action as the Edit menu shows it after "Отменить:" (program text): the verb
// (UTF-8 source text) and, when given, the name of what it acts on ("удалить 1.03 Переговорная").
std::string UserActionName(const char* verb, const CTDbObject* subject = nullptr);
