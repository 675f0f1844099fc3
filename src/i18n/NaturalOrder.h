#pragma once

#include <string_view>

// The order in which the program lists names for people (systems, series, models, options):
// letters without regard to case, "ё" right after "е", and each run of digits by the number it
// writes, so that "HP-2" comes before "HP-10". Texts are the program's 8-bit text (CP1251).
//
// Numbers of equal value compare equal whatever their leading zeros, unless everything else is
// equal too: then the text with fewer zeros at the first such run comes first ("HP-1" before
// "HP-01"). Texts that differ only in letter case compare equal, so a stable sort keeps their
// order. A text that is the start of another comes first.

// Below 0 when a comes first, 0 when neither does, above 0 when b comes first.
int CompareNatural(std::string_view a, std::string_view b);

inline bool NaturalLess(std::string_view a, std::string_view b) {
  return CompareNatural(a, b) < 0;
}
