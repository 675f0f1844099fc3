/*
 * Opens the engine's database file for reading and loads it, or starts with an empty database when
 * there is no file name. A failure is returned and, when asked, shown as an open error or a
 * structure error.
 */
#include "i18n/MessageCatalog.h"
#include "i18n/MessageNumbers.h"
#include "objectstore/MemDbEngine.h"
#include "platform/LockedFile.h"

LTDbIoResult CTMemDbEngine::Connect(const std::string&, const std::string&, bool showErrors) {
  if (FileName().empty()) return LTDbIoResult::Ok();  // a new database starts empty
  std::string reason;
  auto file = CTLockedFile::OpenForReading(FileName(), &reason);
  LTDbIoResult result = file ? Load(*file) : LTDbIoResult::Failure(LTDbIoResult::kIoError, reason);
  if (!result && showErrors) {
    // A failure to open the file is shown as an open error; any failure from Load is shown as an
    // invalid structure.
    TBaseMsg::ShowError(
        result.status == LTDbIoResult::kIoError ? kMsgCannotOpen : kMsgInvalidStructure,
        CTMsgList{FileName()});
  }
  return result;
}
