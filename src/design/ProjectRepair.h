#pragma once

#include <string>
#include <vector>

// One repair made to a damaged project when it was read: the numbered message that says what
// was wrong and what was done, and its text with the placeholders filled (CP1251).
struct LTProjectRepair {
  int message = 0;
  std::string text;
};

using LTProjectRepairList = std::vector<LTProjectRepair>;

// The messages of the repairs.
inline constexpr int kMsgRepairSummary = 10124;        // the desktop program's one message
inline constexpr int kMsgRepairParentMissing = 10125;  // $1 placement
inline constexpr int kMsgRepairParentLoop = 10126;     // $1 placement
inline constexpr int kMsgRepairParentKind = 10127;     // $1 placement, $2 parent
inline constexpr int kMsgRepairTooDeep = 10128;        // $1 placement
inline constexpr int kMsgRepairPipingRelaid = 10129;   // $1 system
inline constexpr int kMsgRepairStrayNodes = 10130;     // $1 system, $2 count
inline constexpr int kMsgRepairNodesReturned = 10131;  // $1 system, $2 count
inline constexpr int kMsgRepairOrphanNodes = 10132;    // $1 count
inline constexpr int kMsgRepairValue = 10133;          // $1 placement, $2 value, $3 replacement
inline constexpr int kMsgRepairBranchLength = 10134;   // $1 system, $2 element
inline constexpr int kMsgRepairModel = 10135;          // $1 placement
inline constexpr int kMsgRepairRootParent = 10136;     // $1 system
