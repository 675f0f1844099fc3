#pragma once

#include <optional>
#include <string>
#include <vector>

// The explanation window's topics, without the window: its title and the lines of its memo.
struct LTExplanation {
  std::string title;               // CP1251
  std::vector<std::string> lines;  // CP1251; empty strings are empty lines
};

// The topics the window can be opened on.
inline constexpr int kExplainDiversity = 0;   // the preferences' solution-variants option
inline constexpr int kExplainDischarge = 1;   // the preferences' discharge-temperature option
inline constexpr int kExplainIndoorList = 2;  // the columns of the indoor list

// The explanation of a topic; the indoor list's names its condition mode. Nothing for a number
// that is not a topic (the window then does not open).
std::optional<LTExplanation> ExplanationTopic(int topic, int conditionType);
