#pragma once

#include <string>
#include <vector>

// What a start asks to be installed: the program file and the texts of its menu entries and its
// uninstall entry. Texts are UTF-8, as the desktop's files hold them.
struct LTInstallRequest {
  std::string programPath;       // absolute path of the running program file
  std::string title;             // the application title, the program's menu entry
  std::string uninstallCaption;  // the menu entry that removes the program
  std::string publisher;
  int versionNumber = 0;  // 252 for 2.5.2
  std::string aboutLink;  // the maker's web address
};

// Something an uninstallation left in place.
struct LTLeftover {
  enum class Kind {
    kFile,         // a file or folder that could not or may not be removed
    kPackage,      // the program came from a system package, which the package manager removes
    kMachineWide,  // an installation for every user that needs administrative rights to remove
  };
  Kind kind = Kind::kFile;
  std::string name;  // the path (UTF-8 as the system gives it) or the package's name
};

// What the program does to be installed on the user's machine and removed again: the file type
// of projects, the menu entries, the uninstall entry and the removal of the program file.
// The desktop program provides the platform's way; the default does nothing, as a program that
// is not installed (the command line, the tests) needs.
class CTInstallation {
 public:
  virtual ~CTInstallation() = default;
  // Registers the project file type, creates the menu entries and writes the uninstall entry;
  // silently skips what the user may not do.
  virtual void Install(const LTInstallRequest& /*request*/) {}
  // Whether the user may remove what is installed: administrative rights, an installation of the
  // user's own, or none for every user.
  virtual bool MayRemoveInstallation() { return true; }
  // Removes the file type, the menu entries, the uninstall entry and the program file where the
  // user may; returns what was left in place (nothing when everything went).
  virtual std::vector<LTLeftover> RemoveInstallation(const std::string& /*programPath*/) {
    return {};
  }
  // The temporary copy started for the removal deletes the installed program file.
  virtual void DeleteInstalledProgram(const std::string& /*commandLine*/) {}
};
