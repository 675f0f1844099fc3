/*
 * Opens a CTCommand before each room dialog or deletion, so whatever the dialog writes is taken
 * back by Cancel when the dialog returns 0. Once the room's name is known, the command is renamed
 * after it. Rooms are found by loading the project's rooms and matching their record ids.
 */
#include "commands/RoomCommands.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/QRNSolvoMain.h"
#include "commands/Command.h"
#include "design/model/QsProject.h"
#include "design/model/QsRooms.h"
#include "i18n/MessageCatalog.h"
#include "i18n/MessageNumbers.h"
#include "i18n/TextId.h"

int AddRoom(CTQRNSolvoMainImpl& core, const TRoomDialog& dialog) {
  if (!core.HasProject()) return 0;
  CTCommand command(core, EditName(TTextId::kActionAddRoom));
  const int added = dialog(nullptr);
  if (added == 0) {
    command.Cancel();
    return 0;
  }
  // The added room is looked up by id only to name the step; if it is not found, the command keeps
  // its generic name.
  for (const auto& room : ProjectRooms(core.Project())) {
    if (room->RecordId() == added)
      command.Rename(RoomEditName(TTextId::kActionAddRoom, room->Name()));
  }
  command.Finish();
  return added;
}

bool EditRoom(CTQRNSolvoMainImpl& core, int recordId, const TRoomDialog& dialog) {
  if (!core.HasProject()) return false;
  std::unique_ptr<Cls_QsRoom> room;
  for (auto& candidate : ProjectRooms(core.Project())) {
    // The last room with a matching id is kept.
    if (candidate->RecordId() == recordId) room = std::move(candidate);
  }
  if (!room) return false;
  CTCommand command(core, RoomEditName(TTextId::kActionEditRoom, room->Name()));
  if (dialog(room.get()) == 0) {
    command.Cancel();
    return false;
  }
  // Under the name the dialog gave it.
  command.Rename(RoomEditName(TTextId::kActionEditRoom, room->Name()));
  command.Finish();
  return true;
}

int DeleteRooms(CTQRNSolvoMainImpl& core, const std::vector<int>& recordIds) {
  if (!core.HasProject()) return 0;
  Cls_QsProject& project = core.Project();
  std::vector<std::unique_ptr<Cls_QsRoom>> doomed;
  for (auto& room : ProjectRooms(project)) {
    if (std::find(recordIds.begin(), recordIds.end(), room->RecordId()) != recordIds.end()) {
      doomed.push_back(std::move(room));
    }
  }
  // When no listed id matches a room, nothing is asked and 0 is returned.
  if (doomed.empty()) return 0;
  // With one room, the question names it; with several, it gives their count, so 3 rooms yield the
  // text "3".
  const int answer =
      doomed.size() == 1
          ? TBaseMsg::Ask(kMsgConfirmDelete, kBtnYes | kBtnNo, {doomed.front()->Name()})
          : TBaseMsg::Ask(kMsgDeleteRooms, kBtnYes | kBtnNo, {std::to_string(doomed.size())});
  if (answer != kAnsYes) return 0;
  // The command is opened only after a Yes, so a refused question leaves no step.
  CTCommand command(core, doomed.size() == 1
                              ? RoomEditName(TTextId::kActionDeleteRoom, doomed.front()->Name())
                              : EditName(TTextId::kActionDeleteRooms));
  for (auto& room : doomed) DeleteRoom(*room);
  command.Finish();
  return static_cast<int>(doomed.size());
}

bool ChooseSafetyStandard(CTQRNSolvoMainImpl& core, const std::string& standard) {
  // Choosing the standard already in force opens no command and reports no change.
  if (!core.HasProject() || ProjectSafetyStandard(core.Project()) == standard) return false;
  CTCommand command(core, EditName(TTextId::kActionChooseStandard));
  SetProjectSafetyStandard(core.Project(), standard);
  return command.Finish();
}
