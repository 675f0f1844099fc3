/*
 * Wraps one edit of the open project in a begin and end pair on the core. The constructor begins
 * the command only when a project is open, Finish or Cancel ends it once, and the destructor ends
 * any command still left open.
 */
#include "commands/Command.h"

#include <exception>

#include "app/QRNSolvoMain.h"
#include "objectstore/DbObject.h"

CTCommand::CTCommand(CTQRNSolvoMainImpl& core, const LTActionName& name, const LTRecordRef& subject,
                     int kind)
    : core_(core), exceptions_(std::uncaught_exceptions()) {
  // Without a project nothing begins and open_ stays false, so Finish, Cancel and Rename all do
  // nothing.
  if (!core_.HasProject()) return;
  core_.BeginCommand(name, subject, kind);
  open_ = true;
}

CTCommand::~CTCommand() {
  if (!open_) return;
  // Left open: ended as Finish ends it, or, while an exception leaves the edit, closed without
  // a check (nothing may escape a destructor).
  const bool unwinding = std::uncaught_exceptions() > exceptions_;
  try {
    Finish(!unwinding);
  } catch (...) {
  }
}

bool CTCommand::Finish(bool recalculate) {
  if (!open_) return false;
  // open_ is cleared before EndCommand, so if EndCommand throws, the destructor does not end the
  // command a second time.
  open_ = false;
  return core_.EndCommand(recalculate);
}

bool CTCommand::Cancel() {
  if (!open_) return false;
  open_ = false;
  return core_.CancelCommand();
}

void CTCommand::Rename(const LTActionName& name) {
  if (open_) core_.History().RenameAction(name);
}

LTActionName RoomEditName(TTextId verb, const std::string& roomName) {
  return LTActionName(verb, roomName, true);
}

LTActionName EditName(TTextId verb, const CTDbObject* subject) {
  return LTActionName(verb, subject ? subject->Name() : std::string());
}
