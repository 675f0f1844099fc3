#pragma once

#include <string>
#include <vector>

#include "design/safety/RoomSafety.h"
#include "documents/DocGrid.h"

class Cls_QsProject;

// The report's section on the room refrigerant check, in the program language: the line naming
// the standards and the refrigerant, a table with a row per room (rooms of a group as one) and,
// for every room that fails, a line with the measures that would make it pass.
struct LTRoomSafetySection {
  std::string standards;
  CTDocGrid table;   // two header rows (captions, units), then a row per room
  std::string note;  // the note on estimated charges, when a charge is estimated
  std::vector<std::string> measures;
};

// The section of the project's rooms as the last recalculation left the systems' charges; no
// rows when the project has no rooms.
LTRoomSafetySection RoomSafetySection(Cls_QsProject& project);

// The texts of the check's results, in the program language, as the report and the windows show
// them: the rule that governs, the verdict, and the measures of a failing room on one line.
std::string RoomRuleText(TRoomRule rule);
std::string RoomVerdictText(TRoomVerdict verdict);
std::string RoomMeasuresLine(const LTRoomSafetyRow& row);
// Why a room of a group is checked alone; empty for a room alone or a joined group.
std::string RoomGroupNote(const LTRoomSafetyRow& row);
