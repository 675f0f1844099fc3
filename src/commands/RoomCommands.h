#pragma once

#include <functional>
#include <string>
#include <vector>

class CTQRNSolvoMainImpl;
class Cls_QsRoom;

// The edits of the rooms, each one command (Command.h).

// Shows the room dialog on a room (null: a new one); the record id of the room written when it
// was confirmed, 0 when cancelled (everything it wrote is then taken back).
using TRoomDialog = std::function<int(Cls_QsRoom* room)>;

// Adds a room through the dialog; its record id, 0 when cancelled.
int AddRoom(CTQRNSolvoMainImpl& core, const TRoomDialog& dialog);
// Edits the room of a record id in the dialog; whether it was confirmed.
bool EditRoom(CTQRNSolvoMainImpl& core, int recordId, const TRoomDialog& dialog);
// Deletes the rooms of these record ids after asking (5017 for one, 10148 for several; any
// answer but Yes deletes nothing); the units that stood in them stand in no room. Returns how
// many rooms were deleted.
int DeleteRooms(CTQRNSolvoMainImpl& core, const std::vector<int>& recordIds);
// Makes a standard set the project's; whether it changed.
bool ChooseSafetyStandard(CTQRNSolvoMainImpl& core, const std::string& standard);
