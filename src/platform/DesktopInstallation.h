#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Installation.h"

// Where an installation goes and where one made by the system's package manager is found.
struct LTInstallPlaces {
  std::string userDataHome;     // the user's data folder ($XDG_DATA_HOME, ~/.local/share)
  std::string machineDataHome;  // the program's own installation for every user (/usr/local/share)
  std::vector<std::string> systemDataDirs;  // searched for a packaged installation ($XDG_DATA_DIRS)
  bool machineScope = false;                // the process may write the machine-wide folder
  static LTInstallPlaces FromEnvironment();
};

// What is installed besides the uninstall manifest, UTF-8 where it is text.
struct LTInstallContent {
  std::string desktopEntry;  // the program's menu entry; its Exec key is set per installation
  std::string mimePackage;   // the shared-mime-info package of the project file type
  std::string scalableIcon;  // SVG
  // The icon drawn at side × side pixels as PNG; empty when it cannot be drawn.
  std::function<std::string(int side)> pngIcon;
};

// The installation of a freedesktop desktop: on every start the menu entries (the program with
// "%f", and one that removes it with "/uninstall"), the project file type, the icon in the
// hicolor theme and an uninstall manifest listing every file written, in the user's data folder,
// or in the machine-wide one when the process may write there. A file that already holds what it
// should is not written again, so a second start changes nothing. An installation by the system's
// package manager stands: nothing is written beside it.
//
// The removal takes exactly the files and folders the manifests list that an installation writes
// (a damaged or altered manifest can name nothing else), each file only while it holds what the
// installation wrote (the manifest keeps a checksum of each) and each folder only when it is
// left empty, never following a symbolic link below the data folder; and the program file when
// it was installed per user and its folder may be written. What stays is said. A running
// program may unlink its own file here, so no removal copy of the program is started. An
// installation never writes through a symbolic-linked folder either.
class CTDesktopInstallation : public CTInstallation {
 public:
  // Runs a database tool ("update-mime-database FOLDER", "update-desktop-database FOLDER").
  using ToolRunner = std::function<void(const std::vector<std::string>& arguments)>;

  // Without a runner the tools found on PATH are run, each for up to 10 s.
  CTDesktopInstallation(LTInstallPlaces places, LTInstallContent content, ToolRunner tools = {});

  void Install(const LTInstallRequest& request) override;
  bool MayRemoveInstallation() override;
  std::vector<LTLeftover> RemoveInstallation(const std::string& programPath) override;

  // The sides of the PNG icons installed beside the scalable one.
  static const std::vector<int>& IconSides();
  // The uninstall manifest of the installation in a data folder.
  static std::string ManifestPath(const std::string& dataHome);
  // The menu entry's file in a data folder.
  static std::string MenuEntryPath(const std::string& dataHome);
  // The name of the system package that installs the program.
  static const char* PackageName();

 private:
  // The packaged menu entry found in the system's data folders, or empty.
  std::string PackagedEntry() const;
  bool HasOwnMachineInstallation() const;
  // That installation, when the program file its manifest names still exists: one whose
  // program is gone does not keep a user's start from installing the program for that user.
  bool MachineInstallationWorks() const;
  // Whether content is what an earlier version of the program wrote into a file of the
  // installation (its manifest names no checksums): the fixed files as this program writes
  // them, a menu entry that starts the program the manifest names.
  bool WrittenByEarlierVersion(const std::string& relative, std::string_view content,
                               const std::string& programPath) const;
  // Removes the installation whose manifest is in dataHome; adds to leftovers what stays.
  // Returns whether it removed the running program file.
  bool RemoveFrom(const std::string& dataHome, bool perUser, const std::string& programPath,
                  std::vector<LTLeftover>& leftovers);

  LTInstallPlaces places_;
  LTInstallContent content_;
  ToolRunner tools_;
};
