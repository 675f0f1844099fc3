/*
 * Works out the decimal number that ends a name and counts names per number in a map ordered by
 * numeric value, so the largest trailing number is always the last entry. Remove and Largest find
 * a name's entry by working out its number again, so they match the counts that Add made for the
 * same name.
 */
#include "objectstore/NameNumbers.h"

#include <iterator>

std::string TrailingNumber(const std::string& name) {
  std::size_t begin = name.size();
  while (begin > 0 && name[begin - 1] >= '0' && name[begin - 1] <= '9') --begin;
  if (begin == name.size()) return {};
  while (begin + 1 < name.size() && name[begin] == '0') ++begin;
  return name.substr(begin);
}

std::string NextNumber(std::string number) {
  // Adds one from the last digit with carry: "199" becomes "200"; all nines turn into zeros and
  // get a leading "1", so "99" becomes "100".
  for (std::size_t i = number.size(); i-- > 0;) {
    if (number[i] != '9') {
      ++number[i];
      return number;
    }
    number[i] = '0';
  }
  return "1" + number;
}

void CTNameNumbers::Add(const std::string& name) {
  std::string number = TrailingNumber(name);
  if (!number.empty()) ++counts_[std::move(number)];
}

void CTNameNumbers::Remove(const std::string& name) {
  const std::string number = TrailingNumber(name);
  if (number.empty()) return;
  const auto it = counts_.find(number);
  if (it == counts_.end()) return;
  if (--it->second == 0) counts_.erase(it);
}

std::string CTNameNumbers::Largest(const std::string* except) const {
  if (counts_.empty()) return {};
  auto largest = std::prev(counts_.end());
  // The name left out takes its number with it only when no other name has that number.
  if (except && largest->second == 1 && TrailingNumber(*except) == largest->first) {
    if (largest == counts_.begin()) return {};
    --largest;
  }
  return largest->first;
}
