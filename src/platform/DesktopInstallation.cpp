#include "platform/DesktopInstallation.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <optional>
#include <set>
#include <string_view>
#include <system_error>
#include <utility>

#include "platform/Checksum.h"
#include "platform/CodePage.h"
#include "platform/DesktopEntry.h"
#include "platform/ExternalTool.h"
#include "platform/InstallManifest.h"
#include "platform/OwnFiles.h"
#include "platform/SafeFileWriter.h"
#include "platform/Stream.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kMenuEntry = "applications/qrnsolvo.desktop";
constexpr const char* kUninstallEntry = "applications/qrnsolvo-uninstall.desktop";
constexpr const char* kMimePackage = "mime/packages/qrnsolvo.xml";
constexpr const char* kScalableIcon = "icons/hicolor/scalable/apps/qrnsolvo.svg";
constexpr const char* kManifest = "qrnsolvo/uninstall.manifest";
// The program's project file type, as its MIME package defines it.
constexpr const char* kProjectMimeType = "application/x-qrnsolvo-project";
// What update-mime-database writes into a MIME folder besides a file per type.
constexpr const char* kMimeDatabaseFiles[] = {
    "aliases",    "generic-icons", "globs",     "globs2", "icons",   "magic",
    "mime.cache", "subclasses",    "treemagic", "types",  "version", "XMLnamespaces"};
// Every file an installation writes is far smaller; a larger one is not the program's.
constexpr std::size_t kMaxInstalledFileBytes = 4 * 1024 * 1024;
constexpr int kDatabaseToolTimeoutMs = 10000;

std::string PngIconPath(int side) {
  return "icons/hicolor/" + std::to_string(side) + "x" + std::to_string(side) +
         "/apps/qrnsolvo.png";
}

std::string InstallVariable(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// A path the desktop's files can hold: absolute, UTF-8, without control characters.
bool UsableDesktopPath(const std::string& path) {
  if (path.empty() || path.front() != '/' || !IsUtf8(path)) return false;
  return std::none_of(path.begin(), path.end(),
                      [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
}

// The whole file, or nothing when it is missing, unreadable or larger than any of the
// installation's files.
std::optional<std::string> ReadInstalledFile(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return std::nullopt;
  std::string bytes;
  char buffer[16384];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0 || bytes.size() + static_cast<std::size_t>(got) > kMaxInstalledFileBytes) {
      ::close(fd);
      if (got == 0) return bytes;
      return std::nullopt;
    }
    bytes.append(buffer, static_cast<std::size_t>(got));
  }
}

bool WriteInstalledFile(const std::string& path, const std::string& bytes) {
  std::string reason;
  return WriteFileSafely(
      path, [&bytes](CTStream& stream) { stream.WriteAll(bytes); }, reason);
}

bool PathExists(const std::string& path) {
  std::error_code error;
  return fs::symlink_status(path, error).type() != fs::file_type::not_found && !error;
}

// Whether two paths name the same file (or, when neither exists, are spelt alike).
bool SameProgramPath(const std::string& a, const std::string& b) {
  std::error_code errorA;
  std::error_code errorB;
  const fs::path canonicalA = fs::weakly_canonical(a, errorA);
  const fs::path canonicalB = fs::weakly_canonical(b, errorB);
  if (errorA || errorB) return a == b;
  return canonicalA == canonicalB;
}

// The files an installation writes into a data folder, relative to it.
std::vector<std::string> InstalledFileNames() {
  std::vector<std::string> names = {kMenuEntry, kUninstallEntry, kMimePackage, kScalableIcon};
  for (const int side : CTDesktopInstallation::IconSides()) names.push_back(PngIconPath(side));
  return names;
}

// The absolute paths of those files, and of the folders between them and the data folder (the
// data folder included): the only things a removal may take.
std::set<std::string> RemovableFiles(const std::string& home) {
  std::set<std::string> files;
  for (const std::string& name : InstalledFileNames()) files.insert(home + "/" + name);
  return files;
}

std::set<std::string> RemovableFolders(const std::string& home) {
  std::set<std::string> folders = {home};
  std::vector<std::string> names = InstalledFileNames();
  names.emplace_back(kManifest);
  for (std::string name : names) {
    for (std::size_t cut = name.rfind('/'); cut != std::string::npos; cut = name.rfind('/')) {
      name.resize(cut);
      folders.insert(home + "/" + name);
    }
  }
  return folders;
}

// Creates the folder and the missing ones above it up to the data folder, noting each one it
// created. False when the folder is not there afterwards.
bool EnsureFolder(const std::string& folder, const std::string& home,
                  std::vector<std::string>& created) {
  if (folder.size() < home.size() || folder.compare(0, home.size(), home) != 0) return false;
  std::vector<std::string> missing;
  for (std::string at = folder; !PathExists(at); at = FolderOf(at)) {
    missing.push_back(at);
    if (at == home || at == "/" || at.size() <= 1) break;
  }
  for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
    std::error_code error;
    if (!fs::create_directories(*it, error) && !fs::is_directory(*it, error)) return false;
    if (it->size() >= home.size() &&
        std::find(created.begin(), created.end(), *it) == created.end())
      created.push_back(*it);
  }
  std::error_code error;
  return fs::is_directory(folder, error);
}

void RunDatabaseTool(const std::vector<std::string>& arguments) {
  (void)RunTool(arguments, kDatabaseToolTimeoutMs);
}

}  // namespace

LTInstallPlaces LTInstallPlaces::FromEnvironment() {
  LTInstallPlaces places;
  // A relative XDG folder is not valid and is ignored.
  places.userDataHome = InstallVariable("XDG_DATA_HOME");
  if (places.userDataHome.empty() || places.userDataHome.front() != '/') {
    const std::string home = InstallVariable("HOME");
    places.userDataHome = home.empty() ? std::string() : home + "/.local/share";
  }
  // The machine-wide folder can be redirected, so that a test run with the rights to write it
  // leaves the system alone.
  places.machineDataHome = InstallVariable("QRNSOLVO_MACHINE_DATA_DIR");
  if (places.machineDataHome.empty() || places.machineDataHome.front() != '/')
    places.machineDataHome = "/usr/local/share";
  const std::string dirs = InstallVariable("XDG_DATA_DIRS");
  std::size_t start = 0;
  while (start < dirs.size()) {
    std::size_t end = dirs.find(':', start);
    if (end == std::string::npos) end = dirs.size();
    const std::string dir = dirs.substr(start, end - start);
    if (!dir.empty() && dir.front() == '/') places.systemDataDirs.push_back(dir);
    start = end + 1;
  }
  if (places.systemDataDirs.empty()) places.systemDataDirs = {"/usr/local/share", "/usr/share"};
  places.machineScope = ::access(places.machineDataHome.c_str(), W_OK) == 0;
  return places;
}

CTDesktopInstallation::CTDesktopInstallation(LTInstallPlaces places, LTInstallContent content,
                                             ToolRunner tools)
    : places_(std::move(places)),
      content_(std::move(content)),
      tools_(tools ? std::move(tools) : ToolRunner(RunDatabaseTool)) {
  // Paths are compared as strings below: no trailing slashes.
  for (std::string* home : {&places_.userDataHome, &places_.machineDataHome}) {
    while (home->size() > 1 && home->back() == '/') home->pop_back();
  }
}

const std::vector<int>& CTDesktopInstallation::IconSides() {
  static const std::vector<int> sides = {16, 22, 24, 32, 48, 64, 128, 256};
  return sides;
}

std::string CTDesktopInstallation::ManifestPath(const std::string& dataHome) {
  return dataHome + "/" + kManifest;
}

std::string CTDesktopInstallation::MenuEntryPath(const std::string& dataHome) {
  return dataHome + "/" + kMenuEntry;
}

const char* CTDesktopInstallation::PackageName() {
  return "qrnsolvo";
}

bool CTDesktopInstallation::HasOwnMachineInstallation() const {
  return UsableDesktopPath(places_.machineDataHome) &&
         PathExists(ManifestPath(places_.machineDataHome));
}

bool CTDesktopInstallation::MachineInstallationWorks() const {
  if (!HasOwnMachineInstallation()) return false;
  const std::optional<std::string> text = ReadInstalledFile(ManifestPath(places_.machineDataHome));
  if (!text) return false;
  const std::optional<LTInstallManifest> manifest = ParseManifest(*text);
  std::error_code error;
  return manifest && UsableDesktopPath(manifest->installLocation) &&
         fs::is_regular_file(manifest->installLocation, error);
}

std::string CTDesktopInstallation::PackagedEntry() const {
  for (const std::string& dir : places_.systemDataDirs) {
    const std::string entry = MenuEntryPath(dir);
    if (!PathExists(entry)) continue;
    // The program's own machine-wide installation is no package.
    if (SameProgramPath(dir, places_.machineDataHome) && HasOwnMachineInstallation()) continue;
    return entry;
  }
  return {};
}

void CTDesktopInstallation::Install(const LTInstallRequest& request) {
  if (!UsableDesktopPath(request.programPath) || !IsUtf8(request.title) ||
      !IsUtf8(request.uninstallCaption))
    return;
  if (!PackagedEntry().empty()) return;
  const bool machine = places_.machineScope;
  // Without the rights for the machine-wide installation that stands, nothing is written.
  if (!machine && MachineInstallationWorks()) return;
  const std::string home = machine ? places_.machineDataHome : places_.userDataHome;
  if (!UsableDesktopPath(home)) return;

  const std::string exec = DesktopExecArgument(request.programPath);
  std::vector<std::pair<std::string, std::string>> files;
  files.emplace_back(
      kMenuEntry, DesktopEntryWithExec(content_.desktopEntry, exec + " %f", request.programPath));
  files.emplace_back(
      kUninstallEntry,
      "[Desktop Entry]\nType=Application\nName=" + DesktopStringValue(request.uninstallCaption) +
          "\nExec=" + exec + " /uninstall\nTryExec=" + DesktopStringValue(request.programPath) +
          "\nIcon=qrnsolvo\nTerminal=false\n"
          "Categories=Engineering;Science;\n");
  files.emplace_back(kMimePackage, content_.mimePackage);
  files.emplace_back(kScalableIcon, content_.scalableIcon);
  if (content_.pngIcon) {
    for (const int side : IconSides()) {
      std::string png = content_.pngIcon(side);
      if (!png.empty()) files.emplace_back(PngIconPath(side), std::move(png));
    }
  }

  const std::string manifestPath = ManifestPath(home);
  const std::optional<std::string> oldText = ReadInstalledFile(manifestPath);
  std::optional<LTInstallManifest> old;
  if (oldText) old = ParseManifest(*oldText);

  LTInstallManifest manifest;
  manifest.displayName = request.title;
  manifest.uninstallString = request.programPath + " /uninstall";
  manifest.installLocation = request.programPath;
  manifest.publisher = request.publisher;
  if (request.versionNumber > 0) {
    manifest.versionMajor = request.versionNumber / 100;
    manifest.versionMinor = request.versionNumber % 100;
    manifest.displayVersion = DisplayVersion(request.versionNumber);
  }
  manifest.aboutLink = request.aboutLink;
  // The folders an earlier start created stay the installation's.
  const std::set<std::string> folders = RemovableFolders(home);
  if (old) {
    for (const std::string& folder : old->directories) {
      if (folders.count(folder)) manifest.directories.push_back(folder);
    }
  }

  bool menuChanged = false;
  bool typesChanged = false;
  for (const auto& [name, bytes] : files) {
    const std::string path = home + "/" + name;
    if (!EnsureFolder(FolderOf(path), home, manifest.directories)) continue;
    // A folder on the way that is a symbolic link leads out of the data folder, into a folder of
    // the user's: nothing is written there, and nothing listed.
    if (!OwnFolderEntries(home, FolderOf(name))) continue;
    if (ReadOwnFile(home, name, kMaxInstalledFileBytes) != bytes) {
      if (!WriteInstalledFile(path, bytes)) continue;
      if (name.rfind("applications/", 0) == 0) menuChanged = true;
      if (name.rfind("mime/", 0) == 0) typesChanged = true;
    }
    manifest.files.push_back(path);
    manifest.digests[path] = Checksum64Text(bytes);
  }
  // The manifest's folder first, so that a folder created for it is listed in it too.
  if (EnsureFolder(FolderOf(manifestPath), home, manifest.directories)) {
    const std::string text = ManifestText(manifest);
    if (oldText != text) (void)WriteInstalledFile(manifestPath, text);
  }
  if (typesChanged) tools_({"update-mime-database", home + "/mime"});
  if (menuChanged) tools_({"update-desktop-database", home + "/applications"});
}

bool CTDesktopInstallation::MayRemoveInstallation() {
  if (places_.machineScope) return true;
  if (UsableDesktopPath(places_.userDataHome) && PathExists(ManifestPath(places_.userDataHome)))
    return true;
  return !HasOwnMachineInstallation() && PackagedEntry().empty();
}

std::vector<LTLeftover> CTDesktopInstallation::RemoveInstallation(const std::string& programPath) {
  std::vector<LTLeftover> leftovers;
  const std::string packaged = PackagedEntry();
  if (!MayRemoveInstallation()) {
    if (!packaged.empty()) {
      leftovers.push_back({LTLeftover::Kind::kPackage, PackageName()});
    } else {
      leftovers.push_back({LTLeftover::Kind::kMachineWide, ManifestPath(places_.machineDataHome)});
    }
    return leftovers;
  }
  bool programRemoved = false;
  if (UsableDesktopPath(places_.userDataHome))
    programRemoved = RemoveFrom(places_.userDataHome, true, programPath, leftovers);
  if (places_.machineScope && UsableDesktopPath(places_.machineDataHome))
    (void)RemoveFrom(places_.machineDataHome, false, programPath, leftovers);
  if (!packaged.empty()) {
    leftovers.push_back({LTLeftover::Kind::kPackage, PackageName()});
  } else if (!programRemoved && !programPath.empty() && PathExists(programPath)) {
    leftovers.push_back({LTLeftover::Kind::kFile, programPath});
  }
  return leftovers;
}

bool CTDesktopInstallation::WrittenByEarlierVersion(const std::string& relative,
                                                    std::string_view content,
                                                    const std::string& programPath) const {
  if (relative == kMimePackage) return content == content_.mimePackage;
  if (relative == kScalableIcon) return content == content_.scalableIcon;
  for (const int side : IconSides()) {
    if (relative == PngIconPath(side)) return content_.pngIcon && content == content_.pngIcon(side);
  }
  // A menu entry of the program's that starts the program the manifest names.
  if (relative == kMenuEntry || relative == kUninstallEntry) {
    return content.starts_with("[Desktop Entry]\n") && !programPath.empty() &&
           content.find("\nExec=" + DesktopExecArgument(programPath) + " ") != std::string::npos;
  }
  return false;
}

bool CTDesktopInstallation::RemoveFrom(const std::string& home, bool perUser,
                                       const std::string& programPath,
                                       std::vector<LTLeftover>& leftovers) {
  const std::string manifestPath = ManifestPath(home);
  if (!PathExists(manifestPath)) return false;
  // Everything below the data folder is read and removed without following a symbolic link
  // (OwnFiles.h): a link put on the way never leads the removal into a folder of the user's.
  const std::optional<std::string> text = ReadOwnFile(home, kManifest, kMaxInstalledFileBytes);
  const std::optional<LTInstallManifest> manifest = text ? ParseManifest(*text) : std::nullopt;
  if (!manifest) {
    // What a damaged manifest lists is not known: nothing is taken on its word.
    leftovers.push_back({LTLeftover::Kind::kFile, manifestPath});
    return false;
  }
  const auto keep = [&leftovers](const std::string& path) {
    leftovers.push_back({LTLeftover::Kind::kFile, path});
  };
  const auto relativeOf = [&home](const std::string& path) { return path.substr(home.size() + 1); };

  bool menuChanged = false;
  bool typesChanged = false;
  const std::set<std::string> removable = RemovableFiles(home);
  for (const std::string& file : manifest->files) {
    // A listed file the installation never writes is not touched.
    if (!removable.count(file)) continue;
    const std::string relative = relativeOf(file);
    // Only a file that still holds what the installation wrote: one the user changed or put in
    // its place stays, and is said.
    const auto isOurs = [&](std::string_view content) {
      const auto digest = manifest->digests.find(file);
      if (digest != manifest->digests.end()) return Checksum64Text(content) == digest->second;
      return WrittenByEarlierVersion(relative, content, manifest->installLocation);
    };
    switch (RemoveOwnFile(home, relative, isOurs, kMaxInstalledFileBytes)) {
      case TOwnRemoval::kMissing:
        continue;
      case TOwnRemoval::kKept:
        keep(file);
        continue;
      case TOwnRemoval::kRemoved:
        break;
    }
    if (relative.rfind("applications/", 0) == 0) menuChanged = true;
    if (relative.rfind("mime/", 0) == 0) typesChanged = true;
  }

  bool programRemoved = false;
  if (!manifest->installLocation.empty() && PathExists(manifest->installLocation)) {
    const bool running =
        !programPath.empty() && SameProgramPath(manifest->installLocation, programPath);
    // Only the running program's own file, installed for this user in a folder the user may
    // write; what else the manifest names as the program is left and said.
    if (perUser && running && ::access(FolderOf(programPath).c_str(), W_OK) == 0) {
      programRemoved = ::unlink(programPath.c_str()) == 0 || errno == ENOENT;
      if (!programRemoved) keep(programPath);
    } else if (!running) {
      keep(manifest->installLocation);
    }
  }

  if (RemoveOwnFile(
          home, kManifest, [&text](std::string_view content) { return content == *text; },
          kMaxInstalledFileBytes) == TOwnRemoval::kKept) {
    keep(manifestPath);
  }
  // Folders the installation created, deepest first, each only when nothing else is in it.
  const std::set<std::string> folders = RemovableFolders(home);
  std::vector<std::string> created;
  for (const std::string& folder : manifest->directories) {
    if (folders.count(folder)) created.push_back(folder);
  }
  std::sort(created.begin(), created.end(),
            [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
  const auto wasCreated = [&created](const std::string& folder) {
    return std::find(created.begin(), created.end(), folder) != created.end();
  };
  // A MIME folder the installation created whose packages are all gone holds only the database
  // the tool built from them: those files go too (each by its name, never a folder with what
  // is in it), instead of being rebuilt empty.
  const std::string mime = home + "/mime";
  bool databaseRemoved = false;
  if (wasCreated(mime)) {
    const auto packages = OwnFolderEntries(home, "mime/packages");
    if (!packages || packages->empty()) {
      const auto any = [](std::string_view) { return true; };
      for (const char* name : kMimeDatabaseFiles) {
        (void)RemoveOwnFile(home, std::string("mime/") + name, any, kMaxInstalledFileBytes);
      }
      const std::string type = kProjectMimeType;
      const std::string media = type.substr(0, type.find('/'));
      (void)RemoveOwnFile(home, "mime/" + type + ".xml", any, kMaxInstalledFileBytes);
      (void)RemoveEmptyOwnFolder(home, "mime/" + media);
      typesChanged = false;
      databaseRemoved = true;
    }
  }
  // The menu folder the installation created goes when only the database tool's cache is left.
  const std::string menus = home + "/applications";
  if (wasCreated(menus)) {
    const auto entries = OwnFolderEntries(home, "applications");
    if (entries && *entries == std::vector<std::string>{"mimeinfo.cache"}) {
      (void)RemoveOwnFile(
          home, "applications/mimeinfo.cache", [](std::string_view) { return true; },
          kMaxInstalledFileBytes);
    }
  }
  for (const std::string& folder : created) {
    if (folder == home) {
      (void)::rmdir(home.c_str());
    } else {
      (void)RemoveEmptyOwnFolder(home, relativeOf(folder));
    }
  }
  // A MIME folder the installation created that still holds something (a user's file) stays,
  // and is said.
  if (databaseRemoved && PathExists(mime)) keep(mime);

  if (typesChanged && PathExists(mime)) tools_({"update-mime-database", mime});
  if (menuChanged && PathExists(menus)) tools_({"update-desktop-database", menus});
  return programRemoved;
}
