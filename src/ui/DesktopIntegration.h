#pragma once

#include <memory>
#include <string>

#include "platform/Installation.h"

// The desktop program's installation into the user's desktop: the menu entries, the project file
// type and the icon (drawn here at the theme's sizes), in the folders the environment names.
std::unique_ptr<CTInstallation> MakeDesktopInstallation();

// The running program file's absolute path.
std::string RunningProgramPath();
