#pragma once

#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "cli/CliOptions.h"

class CTCliProject;
class CTStream;
class Cls_QsOutPlacement;
class Cls_QsProject;

// What the commands that work on a saved project share: the project file and options of the
// command line, opening the project recalculated, finding a system by name, writing a file.

// The file (the first word after the command: a project, or for build and check a design) and
// the options after it; nothing (the usage printed) when the command line is not understood.
std::optional<std::pair<std::string, CTCliOptions>> ParseProjectArguments(
    const std::vector<std::string>& args, const std::vector<LTCliOption>& known, const char* usage,
    std::ostream& err);

// Opens and recalculates the project, as the desktop program has it after opening.
bool OpenRecalculated(CTCliProject& session, const std::string& file);

// Writes a file through the writer function, replacing it only once it is complete; false
// (reported with the file's name) when it cannot be created or written.
bool WriteOutputFile(const std::string& path, const std::function<void(CTStream&)>& write,
                     std::ostream& err);
// Writes the bytes into a file in the same way.
bool WriteBytes(const std::string& path, const std::string& bytes, std::ostream& err);

// The top-level system of that name (UTF-8 as typed), or null.
Cls_QsOutPlacement* FindSystem(Cls_QsProject& project, const std::string& utf8Name);
