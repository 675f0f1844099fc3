#pragma once

#include <string>

#include "app/EditHistory.h"
#include "i18n/TextId.h"
#include "objectstore/RecordRef.h"

class CTDbObject;
class CTQRNSolvoMainImpl;

// One user edit, the only way the front ends change the open project: while the object lives,
// the edit's changes are one step of the project's history. Finish ends it: what the step
// touched is checked again, the step is closed, and when the project changed the core hands
// the change to the front end once (its views update what the change names, the tab states
// are computed once). Cancel takes back everything the edit changed, so a dialog that wrote
// while it was open and is cancelled leaves the project as it was and no step; an edit that
// changes nothing leaves no step and keeps the steps Redo would take. A command left open ends
// as Finish ends it. Commands nest: an inner one joins the outer one's step.
class CTCommand {
 public:
  // A subject (a record and a kind of edit) joins consecutive edits of one field into one
  // step, as typing into a field is one step, not one per key.
  CTCommand(CTQRNSolvoMainImpl& core, const LTActionName& name, const LTRecordRef& subject = {},
            int kind = 0);
  ~CTCommand();
  CTCommand(const CTCommand&) = delete;
  CTCommand& operator=(const CTCommand&) = delete;

  // Ends the edit (recalculate: check again what it touched); whether the project changed.
  bool Finish(bool recalculate = true);
  // Takes the edit back; whether something was taken back.
  bool Cancel();
  bool Open() const { return open_; }
  // Names the edit anew (what it acts on known only once its dialog was confirmed).
  void Rename(const LTActionName& name);

 private:
  CTQRNSolvoMainImpl& core_;
  int exceptions_;
  bool open_ = false;
};

// The name of an edit in the Edit menu: the verb, shown in the program language of the moment,
// and the name of what it acts on ("удалить 1.03 Переговорная").
LTActionName EditName(TTextId verb, const CTDbObject* subject = nullptr);
// The name of an edit of a room: the room's verb and its name in quotes ("изменить помещение
// «Серверная»"), never taken for a unit of the same name.
LTActionName RoomEditName(TTextId verb, const std::string& roomName);
