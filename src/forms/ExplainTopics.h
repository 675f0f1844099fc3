#pragma once

#include <optional>
#include <string>
#include <vector>

#include "design/model/TabReadiness.h"

// The explanation window's topics, without the window: its title and the lines of its memo.
struct LTExplanation {
  std::string title;               // CP1251
  std::vector<std::string> lines;  // CP1251; empty strings are empty lines
};

// The topics the window can be opened on.
inline constexpr int kExplainDiversity = 0;   // the preferences' solution-variants option
inline constexpr int kExplainDischarge = 1;   // the preferences' discharge-temperature option
inline constexpr int kExplainIndoorList = 2;  // the columns of the indoor list
inline constexpr int kExplainPiping = 3;      // the piping tab's diagram and what it offers

// The explanation of a topic; the indoor list's names its condition mode. Nothing for a number
// that is not a topic (the window then does not open).
std::optional<LTExplanation> ExplanationTopic(int topic, int conditionType);

// The explanation memo of the indoor, outdoor and piping tabs: what the tab is for and how it is
// used, one paragraph a line (CP1251). The piping tab's ends with the note on the pipes marked
// "*". Empty for the other tabs.
std::vector<std::string> TabExplanationLines(TQsTab tab);

// Why a tab cannot be entered yet, for the status bar (CP1251); empty for a tab that is always
// open.
std::string TabRefusalText(TQsTab tab);
