#pragma once

#include <string>
#include <vector>

// Running a helper program of the desktop (the tools that rebuild the menu and file-type
// databases) without letting it hold the program up.

// The full path of a program found on PATH, or empty.
std::string FindOnPath(const std::string& program);

// Runs arguments[0] (looked up on PATH) with the other arguments, with no input and its output
// discarded, and waits for it up to timeoutMs; a tool that takes longer is killed. True when the
// tool ran and exited with status 0.
bool RunTool(const std::vector<std::string>& arguments, int timeoutMs);
