#include "i18n/NaturalOrder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/TestSupport.h"

using testsupport::Ansi;

namespace {

struct OrderCase {
  const char* a;  // UTF-8
  const char* b;
  int expected;  // the sign of CompareNatural(a, b)
};

int SignOf(int value) {
  return value < 0 ? -1 : value > 0 ? 1 : 0;
}

TEST(NaturalOrder, ComparesDigitRunsByTheirNumbersAndLettersWithoutCase) {
  const OrderCase cases[] = {
      // Runs of digits by value, wherever they stand.
      {"HP-2", "HP-10", -1},
      {"HP-10", "HP-9", 1},
      {"2", "10", -1},
      {"HP-1-10", "HP-1-9", 1},
      {"a2b10", "a2b3", 1},
      {"HP-99999999999999999999999", "HP-100000000000000000000000", -1},  // beyond 64 bits
      // Leading zeros count only when all else is equal: fewer first.
      {"HP-02", "HP-10", -1},
      {"HP-010", "HP-9", 1},
      {"HP-1", "HP-01", -1},
      {"HP-01", "HP-001", -1},
      {"HP-01-5", "HP-1-4", 1},  // the later number decides before the zeros
      {"HP-0", "HP-00", -1},
      // Equal prefixes: the shorter text first; a digit before a letter.
      {"HP", "HP-1", -1},
      {"HP-1", "HP-1a", -1},
      {"HP-1", "HPA", -1},
      {"", "a", -1},
      {"", "", 0},
      // Letter case does not count, Latin and Cyrillic alike.
      {"hp-3", "HP-3", 0},
      {"Система 2", "СИСТЕМА 2", 0},
      {"Ёлка", "ёлка", 0},
      {"abc", "ABD", -1},
      // Cyrillic after Latin, in alphabetical order with "ё" after "е".
      {"Z-1", "А-1", -1},
      {"Система 2", "Система 11", -1},
      {"Ель", "Ёлка", -1},
      {"Ёлка", "Жук", -1},
      {"Юг", "Я", -1},
  };
  for (const OrderCase& c : cases) {
    EXPECT_EQ(SignOf(CompareNatural(Ansi(c.a), Ansi(c.b))), c.expected) << c.a << " : " << c.b;
    EXPECT_EQ(SignOf(CompareNatural(Ansi(c.b), Ansi(c.a))), -c.expected) << c.b << " : " << c.a;
  }
}

TEST(NaturalOrder, SortsAListOfSystemNamesAsPeopleReadThem) {
  std::vector<std::string> names;
  for (const char* name :
       {"HP-10", "hp-2", "HP-1", "Система 10", "HP-01", "HR-3", "Система 9", "HP-2", "HP-100"})
    names.push_back(Ansi(name));
  std::stable_sort(names.begin(), names.end(), NaturalLess);
  std::vector<std::string> expected;
  for (const char* name :
       {"HP-1", "HP-01", "hp-2", "HP-2", "HP-10", "HP-100", "HR-3", "Система 9", "Система 10"})
    expected.push_back(Ansi(name));
  EXPECT_EQ(names, expected);
}

}  // namespace
