#pragma once

#include <string>
#include <string_view>

// Texts of freedesktop desktop entries (the files behind menu entries).

// One argument of an Exec key as the file holds it: quoted when it has a reserved character,
// with the quoting's and the string value's escapes and "%" doubled, so that the desktop starts
// the program with exactly these bytes. The text must be UTF-8 without control characters.
std::string DesktopExecArgument(std::string_view argument);

// A value of a string key ("TryExec", "Name") as the file holds it: backslashes escaped.
std::string DesktopStringValue(std::string_view value);

// The entry with the Exec key of its [Desktop Entry] group replaced by the given line value and a
// TryExec key naming the program file in place of any other; the rest is kept as it stands.
std::string DesktopEntryWithExec(std::string_view entry, std::string_view exec,
                                 std::string_view tryExec);
