/*
 * Prints the command line's error lines. CliFail turns a numbered program message about a path
 * from CP1251 into UTF-8 and adds a reason, and CliReport adds the program prefix. OpenCliInput
 * tells a missing file from an unreadable one, and CTCliMessageUi flattens the store's messages to
 * one line naming the file.
 */
#include "cli/CliErrors.h"

#include <algorithm>
#include <cerrno>
#include <ostream>
#include <string>
#include <utility>

#include "i18n/BuiltinMessages.h"
#include "i18n/MessageCatalog.h"
#include "platform/CodePage.h"

int CliFail(std::ostream& err, int message, const std::string& path, const std::string& reason) {
  // Registered on every call so the lookup works even when no session has registered the messages
  // yet, as when compress fails to open its input.
  RegisterBuiltinMessages();
  std::string line = Utf8FromCp1251(TBaseMsg::GetText(message, CTMsgList{path}));
  if (!reason.empty()) line += " (" + reason + ")";
  return CliReport(err, line, kCliFailed);
}

int CliReport(std::ostream& err, const std::string& text, int status) {
  err << "qrnsolvo-cli: " << text << '\n';
  return status;
}

std::unique_ptr<CTFileStream> OpenCliInput(const std::string& path, std::ostream& err) {
  std::string reason;
  // Cleared first so an ENOENT left by earlier work cannot make another failure read as not found.
  errno = 0;
  auto in = CTFileStream::Open(path, CTFileStream::Mode::Read, &reason);
  if (!in) CliFail(err, errno == ENOENT ? kMsgFileNotFound : kMsgCannotOpen, path, reason);
  return in;
}

void CTCliMessageUi::ShowMessage(TMsgKind, const std::string&, const std::string& text,
                                 int charset) {
  std::string line = Utf8FromCodePage(CodePageOfCharset(charset), text);
  // One line: each run of line breaks (a message's paragraphs) becomes one space.
  line.erase(std::remove(line.begin(), line.end(), '\r'), line.end());
  std::string joined;
  for (char c : line) {
    if (c != '\n') {
      joined += c;
    } else if (!joined.empty() && joined.back() != ' ') {
      joined += ' ';
    }
  }
  line = std::move(joined);
  if (!file_.empty() && line.find(file_) == std::string::npos) line += ": " + file_;
  CliReport(err_, line, kCliFailed);
}
