#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Reading and removing what the program wrote below a folder of the user's (a data folder)
// without ever following a symbolic link below that folder: each folder on the way is opened
// from the one above it without following links, and the file is read, checked and unlinked
// relative to its own folder, so that a link put anywhere on the path leads nowhere. The base
// folder itself is taken as the user set it up (it may be a link of the user's own).
//
// A relative path is "/"-separated, without empty, "." or ".." parts; any other is refused.

enum class TOwnRemoval {
  kRemoved,  // the file was ours and is gone
  kMissing,  // nothing is there
  kKept,     // something is there that is not ours to take (changed, a link, no regular file,
             // a link on the way, or it could not be removed)
};

// The content of the regular file at base/relative; nothing when it is missing, is no regular
// file, a part of the way is a link, or it holds more than limit bytes.
std::optional<std::string> ReadOwnFile(const std::string& base, const std::string& relative,
                                       std::size_t limit);
// Removes the regular file at base/relative when isOurs says its content (at most limit bytes)
// is what the program wrote there.
TOwnRemoval RemoveOwnFile(const std::string& base, const std::string& relative,
                          const std::function<bool(std::string_view content)>& isOurs,
                          std::size_t limit);
// Removes the folder base/relative when it is empty; true when it is gone (or was not there).
bool RemoveEmptyOwnFolder(const std::string& base, const std::string& relative);
// The names in the folder base/relative; nothing when it is missing or a part of the way (the
// folder included) is a link.
std::optional<std::vector<std::string>> OwnFolderEntries(const std::string& base,
                                                         const std::string& relative);
