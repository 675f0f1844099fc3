#pragma once

#include <cstddef>
#include <initializer_list>
#include <iosfwd>
#include <string>
#include <utility>
#include <vector>

#include "i18n/TextId.h"

// The texts of the command line's outputs in the program language (ProgramTexts.h), as the
// UTF-8 the command line writes, and the alignment of its labelled lines.

std::string CliText(TTextId id);
// The text with "$1".."$9" replaced by the strings given (UTF-8) in one pass: what is put in is
// never filled in turn, so a name holding "$2" prints as it is.
std::string CliText(TTextId id, std::initializer_list<std::string> strings);

// Characters of UTF-8 text, for aligning columns.
std::size_t CharacterCount(const std::string& utf8);

// One line per label and value, the values aligned two blanks after the widest label (counted in
// characters) and never before column minLabelWidth + 2.
void WriteLabelledLines(std::ostream& out,
                        const std::vector<std::pair<std::string, std::string>>& lines,
                        std::size_t minLabelWidth = 0);
