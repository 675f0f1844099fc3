#pragma once

#include <string>
#include <vector>

#include "i18n/MessageNumbers.h"

// One repair made to a damaged project when it was read: the numbered message that says what
// was wrong and what was done, and its text with the placeholders filled (CP1251).
struct LTProjectRepair {
  int message = 0;
  std::string text;
};

using LTProjectRepairList = std::vector<LTProjectRepair>;

// The messages of the repairs: kMsgRepair… (i18n/MessageNumbers.h).
