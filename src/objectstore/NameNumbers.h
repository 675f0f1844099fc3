#pragma once

#include <map>
#include <string>

// The numbers that end names, for default names that continue the numbering ("Out 7" after a
// name ending in 6). A number is the name's trailing digits without leading zeros, kept as
// decimal text, so that a name ending in any number of digits counts with its exact value.

// The number that ends the name, or empty when the name does not end in a digit ("Out 007": "7",
// "Out 0" and "000": "0").
std::string TrailingNumber(const std::string& name);

// Orders decimal texts without leading zeros by the numbers they stand for.
struct LTNumberOrder {
  bool operator()(const std::string& a, const std::string& b) const {
    return a.size() != b.size() ? a.size() < b.size() : a < b;
  }
};

// The decimal text plus one ("" counts as 0).
std::string NextNumber(std::string number);

// The trailing numbers of a collection of names, counted per number, so that a name can leave
// the collection again and the largest number is at hand: each change and each question take
// time in proportion to the logarithm of the number of names.
class CTNameNumbers {
 public:
  void Add(const std::string& name);
  // Takes out a name that was added (one of them, when it was added several times).
  void Remove(const std::string& name);
  // The largest number among the names, one of them (a name that was added) left out when
  // except is given; empty when no name ends in a digit.
  std::string Largest(const std::string* except = nullptr) const;

 private:
  std::map<std::string, int, LTNumberOrder> counts_;
};
