#pragma once

#include <span>

// The English texts of the built-in messages, numbered as the Russian tables in
// BuiltinMessages.cpp: item i of a table holds the range's first number + i (the base messages
// run from -1 down to -8). Plain ASCII, so the same bytes in UTF-8 and CP1251.
std::span<const char* const> EnglishBaseMsgTexts();
std::span<const char* const> EnglishGeneralTexts();
std::span<const char* const> EnglishDatabaseTexts();
std::span<const char* const> EnglishApplicationTexts();
