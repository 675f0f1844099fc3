#pragma once

#include <string>
#include <vector>

#include "commands/RoomCommands.h"

class Cls_QsProject;

// The rooms list of the indoor tab without its widgets: a row per room with its dimensions, its
// units and the result of the refrigerant check (rooms of a group share their group's result),
// the choice of the safety standards. The edits of the rooms are commands
// (commands/RoomCommands.h).

// kNotChecked: a circuit reaches the room but something keeps it from the check (a warning);
// kNoCircuit: no circuit reaches it, nothing to check.
enum class TRoomListState { kPass, kFail, kNotChecked, kNoCircuit };

struct LTRoomListRow {
  int recordId = 0;
  std::vector<std::string> cells;  // one per caption of RoomListCaptions
  TRoomListState state = TRoomListState::kNoCircuit;
  // For a failing room, the measures that would make it pass; else what keeps it from the check.
  std::string detail;
};

// The columns: room, concentration, limit, result (first, as what the list is for), area, height,
// volume (as given, else area times height), occupancy, group, units.
std::vector<std::string> RoomListCaptions();
// The project's rooms in its order, with the check as the last recalculation left it.
std::vector<LTRoomListRow> RoomListRows(Cls_QsProject& project);

// The standard sets the catalogue holds limits for; the project's own first when the catalogue
// lacks it, so that the choice always shows what the project names.
std::vector<std::string> SafetyStandardChoices(Cls_QsProject& project);
