#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The uninstall entry of an installation: what the system's list of installed programs shows,
// how the program is removed, and every file and folder the installation wrote, so that the
// removal takes exactly those. Stored as UTF-8 lines "Key=Value".
struct LTInstallManifest {
  std::string displayName;
  std::string uninstallString;  // the program path, a blank and "/uninstall"
  std::string installLocation;  // the program path
  std::string publisher;
  int versionMajor = 0;  // version number div 100
  int versionMinor = 0;  // version number mod 100
  std::string displayVersion;
  std::string aboutLink;
  std::vector<std::string> files;        // absolute paths, in the order written
  std::vector<std::string> directories;  // folders the installation created, parents first
  // The checksum (Checksum64Text) of what the installation wrote into each file, by path: the
  // removal takes a file only while it holds exactly that. Earlier manifests have none.
  std::map<std::string, std::string> digests;

  bool operator==(const LTInstallManifest&) const = default;
};

// The manifest as its file holds it.
std::string ManifestText(const LTInstallManifest& manifest);

// The manifest a file holds, or nothing when the text is not one: too long, a line that is no
// "Key=Value", a path that is not absolute or holds a control character. Unknown keys are
// skipped, so that a later program's manifest still reads.
std::optional<LTInstallManifest> ParseManifest(std::string_view text);

// The display version of a version number: hundreds, tens and units joined by "." (531 is 5.3.1).
std::string DisplayVersion(int versionNumber);
