// The installation into a freedesktop desktop, against temporary data folders: what a start
// writes, that a second start writes nothing, that a removal takes exactly what the manifest
// lists, and how an installation by the package manager or for every user is respected.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/DesktopEntry.h"
#include "platform/DesktopInstallation.h"
#include "platform/InstallManifest.h"
#include "support/TestSupport.h"

namespace fs = std::filesystem;
using testsupport::TempDir;

namespace {

constexpr const char* kPackagedEntry =
    "[Desktop Entry]\nType=Application\nName=QRN Solvo\nExec=qrnsolvo %f\nIcon=qrnsolvo\n"
    "Categories=Engineering;Science;\nMimeType=application/x-qrnsolvo-project;\n";

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void WriteFile(const std::string& path, const std::string& bytes) {
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

// Every file and folder below a folder with its modification time.
std::map<std::string, fs::file_time_type> Snapshot(const std::string& folder) {
  std::map<std::string, fs::file_time_type> entries;
  if (!fs::exists(folder)) return entries;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    entries[entry.path().string()] = entry.last_write_time();
  }
  return entries;
}

// Decodes an Exec value the way the desktop does (string escapes, then quoting, then "%%"),
// written from the desktop entry rules independently of the program's encoder.
std::vector<std::string> ParseExec(const std::string& value) {
  std::string unescaped;
  for (std::size_t i = 0; i < value.size(); ++i) {
    if (value[i] == '\\' && i + 1 < value.size()) {
      const char next = value[++i];
      unescaped += next == 's' ? ' ' : next == 'n' ? '\n' : next == 't' ? '\t' : next;
    } else {
      unescaped += value[i];
    }
  }
  std::vector<std::string> arguments;
  std::size_t i = 0;
  while (i < unescaped.size()) {
    if (unescaped[i] == ' ') {
      ++i;
      continue;
    }
    std::string argument;
    // Inside quotes only these four may stand, each behind a backslash; outside quotes none of
    // the reserved characters may.
    const std::string escaped = "\"`$\\";
    const std::string reserved = " \t\n\"'\\><~|&;$*?#()`";
    if (unescaped[i] == '"') {
      for (++i; i < unescaped.size() && unescaped[i] != '"'; ++i) {
        if (unescaped[i] == '\\') {
          if (i + 1 == unescaped.size() || escaped.find(unescaped[i + 1]) == std::string::npos)
            return {"<invalid escape>"};
          ++i;
        } else if (escaped.find(unescaped[i]) != std::string::npos) {
          return {"<unescaped in quotes>"};
        }
        argument += unescaped[i];
      }
      ++i;
    } else {
      for (; i < unescaped.size() && unescaped[i] != ' '; ++i) {
        if (reserved.find(unescaped[i]) != std::string::npos) return {"<reserved unquoted>"};
        argument += unescaped[i];
      }
    }
    std::string decoded;
    for (std::size_t k = 0; k < argument.size(); ++k) {
      decoded += argument[k];
      if (argument[k] == '%' && k + 1 < argument.size() && argument[k + 1] == '%') ++k;
    }
    arguments.push_back(decoded);
  }
  return arguments;
}

// The value of a key in a desktop entry's text.
std::string KeyValue(const std::string& entry, const std::string& key) {
  std::istringstream lines(entry);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind(key + "=", 0) == 0) return line.substr(key.size() + 1);
  }
  return "<missing>";
}

class DesktopInstallation : public ::testing::Test {
 protected:
  DesktopInstallation() {
    places.userDataHome = dir.File("home/.local/share");
    places.machineDataHome = dir.File("usr-local/share");
    places.systemDataDirs = {dir.File("usr-local/share"), dir.File("usr/share")};
    program = dir.File("home/bin/qrnsolvo");
    WriteFile(program, "program");
    ::chmod(program.c_str(), 0755);
  }

  CTDesktopInstallation Make() {
    LTInstallContent content;
    content.desktopEntry = kPackagedEntry;
    content.mimePackage = "<mime-info/>\n";
    content.scalableIcon = "<svg/>\n";
    content.pngIcon = [](int side) { return "PNG " + std::to_string(side); };
    return CTDesktopInstallation(
        places, content, [this](const std::vector<std::string>& args) { tools.push_back(args); });
  }

  LTInstallRequest Request(const std::string& path) const {
    LTInstallRequest request;
    request.programPath = path;
    request.title = "QRN Solvo";
    request.uninstallCaption = "Деинсталлировать QRN Solvo";
    request.publisher = "Ostrel";
    request.versionNumber = 252;
    request.aboutLink = "https://qrn.example/solvo";
    return request;
  }

  std::string User(const std::string& name) const { return places.userDataHome + "/" + name; }

  TempDir dir;
  LTInstallPlaces places;
  std::string program;
  std::vector<std::vector<std::string>> tools;
};

TEST_F(DesktopInstallation, StartInstallsPerUserAndASecondStartChangesNothing) {
  CTDesktopInstallation installation = Make();
  installation.Install(Request(program));

  const std::string menu = ReadFile(User("applications/qrnsolvo.desktop"));
  EXPECT_EQ(KeyValue(menu, "Name"), "QRN Solvo");
  EXPECT_EQ(ParseExec(KeyValue(menu, "Exec")), (std::vector<std::string>{program, "%f"}));
  EXPECT_EQ(KeyValue(menu, "TryExec"), program);
  EXPECT_EQ(KeyValue(menu, "MimeType"), "application/x-qrnsolvo-project;");
  const std::string removal = ReadFile(User("applications/qrnsolvo-uninstall.desktop"));
  EXPECT_EQ(KeyValue(removal, "Name"), "Деинсталлировать QRN Solvo");
  EXPECT_EQ(ParseExec(KeyValue(removal, "Exec")),
            (std::vector<std::string>{program, "/uninstall"}));
  EXPECT_EQ(ReadFile(User("mime/packages/qrnsolvo.xml")), "<mime-info/>\n");
  EXPECT_EQ(ReadFile(User("icons/hicolor/scalable/apps/qrnsolvo.svg")), "<svg/>\n");
  EXPECT_EQ(ReadFile(User("icons/hicolor/48x48/apps/qrnsolvo.png")), "PNG 48");

  const auto manifest =
      ParseManifest(ReadFile(CTDesktopInstallation::ManifestPath(places.userDataHome)));
  ASSERT_TRUE(manifest);
  EXPECT_EQ(manifest->displayName, "QRN Solvo");
  EXPECT_EQ(manifest->uninstallString, program + " /uninstall");
  EXPECT_EQ(manifest->installLocation, program);
  EXPECT_EQ(manifest->publisher, "Ostrel");
  EXPECT_EQ(manifest->versionMajor, 2);
  EXPECT_EQ(manifest->versionMinor, 52);
  EXPECT_EQ(manifest->displayVersion, "2.5.2");
  EXPECT_EQ(manifest->aboutLink, "https://qrn.example/solvo");
  // Every file written is listed, and nothing else is there.
  std::vector<std::string> written;
  for (const auto& [path, time] : Snapshot(dir.File("home"))) {
    if (fs::is_regular_file(path) && path != program &&
        path != CTDesktopInstallation::ManifestPath(places.userDataHome))
      written.push_back(path);
  }
  std::vector<std::string> listed = manifest->files;
  std::sort(listed.begin(), listed.end());
  EXPECT_EQ(listed, written);
  EXPECT_EQ(listed.size(), 4 + CTDesktopInstallation::IconSides().size());
  EXPECT_EQ(tools, (std::vector<std::vector<std::string>>{
                       {"update-mime-database", User("mime")},
                       {"update-desktop-database", User("applications")}}));
  EXPECT_TRUE(Snapshot(places.machineDataHome).empty());

  // A second start: no file written, no tool run.
  const auto before = Snapshot(dir.File("home"));
  tools.clear();
  Make().Install(Request(program));
  EXPECT_EQ(Snapshot(dir.File("home")), before);
  EXPECT_TRUE(tools.empty());
}

TEST_F(DesktopInstallation, ProgramPathsReachTheDesktopUnchanged) {
  // Each path is installed and read back through the desktop's rules for Exec.
  for (const std::string& name :
       std::vector<std::string>{"plain", "with space", "quote\"d", "dollar$HOME", "back\\slash",
                                "100%", "tick`s", "semi;colon", "Проект", "'single'"}) {
    SCOPED_TRACE(name);
    const std::string path = dir.File("home/bin/" + name + "/qrnsolvo");
    Make().Install(Request(path));
    const std::string menu = ReadFile(User("applications/qrnsolvo.desktop"));
    EXPECT_EQ(ParseExec(KeyValue(menu, "Exec")), (std::vector<std::string>{path, "%f"}));
  }
  // Paths the desktop's files cannot hold install nothing.
  fs::remove_all(places.userDataHome);
  for (const std::string& path : {std::string("relative/qrnsolvo"), std::string("/bin/new\nline"),
                                  std::string("/bin/\xC0\xFF")}) {
    Make().Install(Request(path));
    EXPECT_FALSE(fs::exists(places.userDataHome)) << path;
  }
}

TEST_F(DesktopInstallation, RemovalTakesExactlyWhatTheManifestLists) {
  Make().Install(Request(program));
  // Things of others in the same folders.
  WriteFile(User("applications/other.desktop"), "[Desktop Entry]\n");
  WriteFile(User("mime/packages/other.xml"), "<mime-info/>\n");
  tools.clear();

  CTDesktopInstallation installation = Make();
  EXPECT_TRUE(installation.MayRemoveInstallation());
  EXPECT_TRUE(installation.RemoveInstallation(program).empty());
  EXPECT_FALSE(fs::exists(program));
  EXPECT_EQ(ReadFile(User("applications/other.desktop")), "[Desktop Entry]\n");
  EXPECT_EQ(ReadFile(User("mime/packages/other.xml")), "<mime-info/>\n");
  // What is left: the folders still in use and the program's folder, which it did not create.
  std::vector<std::string> left;
  for (const auto& [path, time] : Snapshot(dir.File("home"))) left.push_back(path);
  EXPECT_EQ(left, (std::vector<std::string>{
                      dir.File("home/.local"), dir.File("home/.local/share"), User("applications"),
                      User("applications/other.desktop"), User("mime"), User("mime/packages"),
                      User("mime/packages/other.xml"), dir.File("home/bin")}));
  EXPECT_EQ(tools, (std::vector<std::vector<std::string>>{
                       {"update-mime-database", User("mime")},
                       {"update-desktop-database", User("applications")}}));
}

TEST_F(DesktopInstallation, RemovalTakesTheDatabasesOfFoldersItCreated) {
  // The database tools' output in folders the installation made.
  Make().Install(Request(program));
  WriteFile(User("mime/mime.cache"), "cache");
  WriteFile(User("mime/application/x-qrnsolvo-project.xml"), "type");
  WriteFile(User("applications/mimeinfo.cache"), "cache");
  tools.clear();
  EXPECT_TRUE(Make().RemoveInstallation(program).empty());
  EXPECT_FALSE(fs::exists(User("mime")));
  EXPECT_FALSE(fs::exists(User("applications")));
  EXPECT_FALSE(fs::exists(places.userDataHome));
  EXPECT_TRUE(tools.empty());
}

TEST_F(DesktopInstallation, AnAlteredManifestNamesNothingElse) {
  Make().Install(Request(program));
  const std::string manifestPath = CTDesktopInstallation::ManifestPath(places.userDataHome);
  // A manifest naming a file and a folder of someone else, and another program file.
  const std::string foreign = dir.File("home/documents/report.rtf");
  WriteFile(foreign, "report");
  const std::string otherProgram = dir.File("home/opt/qrnsolvo");
  WriteFile(otherProgram, "program");
  auto manifest = ParseManifest(ReadFile(manifestPath));
  ASSERT_TRUE(manifest);
  manifest->files.push_back(foreign);
  manifest->directories.push_back(dir.File("home/documents"));
  manifest->installLocation = otherProgram;
  WriteFile(manifestPath, ManifestText(*manifest));

  const std::vector<LTLeftover> left = Make().RemoveInstallation(program);
  EXPECT_EQ(ReadFile(foreign), "report");
  EXPECT_EQ(ReadFile(otherProgram), "program");
  EXPECT_FALSE(fs::exists(User("applications/qrnsolvo.desktop")));
  // The program named in the manifest is not the one running: both stay, and are said.
  ASSERT_EQ(left.size(), 2u);
  EXPECT_EQ(left[0].name, otherProgram);
  EXPECT_EQ(left[1].name, program);

  // A manifest that cannot be read takes nothing and is said.
  Make().Install(Request(program));
  WriteFile(manifestPath, "not a manifest\n");
  const std::vector<LTLeftover> damaged = Make().RemoveInstallation(program);
  EXPECT_TRUE(fs::exists(User("applications/qrnsolvo.desktop")));
  ASSERT_FALSE(damaged.empty());
  EXPECT_EQ(damaged[0].name, manifestPath);
}

// The removal in a hostile home folder: what the user has stays, whatever links, planted files
// or edited manifests lead to it, and what the removal leaves is said.
TEST_F(DesktopInstallation, RemovalNeverTakesTheUsersFiles) {
  const std::string pictures = dir.File("home/Pictures");
  const std::string notes = dir.File("home/Documents/notes.txt");
  const std::string manifestPath = CTDesktopInstallation::ManifestPath(places.userDataHome);
  const std::string svg = User("icons/hicolor/scalable/apps/qrnsolvo.svg");
  struct Case {
    const char* what;
    std::function<void()> before;             // before the installation
    std::function<void()> after;              // after it, before the removal
    std::map<std::string, std::string> kept;  // the user's files, with their content
    std::vector<std::string> said;            // among the leftovers named
  };
  const auto editManifest = [&](const std::function<void(LTInstallManifest&)>& edit) {
    auto manifest = ParseManifest(ReadFile(manifestPath));
    ASSERT_TRUE(manifest);
    edit(*manifest);
    WriteFile(manifestPath, ManifestText(*manifest));
  };
  const std::vector<Case> cases = {
      {"an icon folder on the way is a link to the user's pictures",
       {},
       [&] {
         WriteFile(pictures + "/qrnsolvo.png", "picture");
         fs::remove_all(User("icons/hicolor/22x22/apps"));
         fs::create_directory_symlink(pictures, User("icons/hicolor/22x22/apps"));
       },
       {{pictures + "/qrnsolvo.png", "picture"}},
       {User("icons/hicolor/22x22/apps/qrnsolvo.png")}},
      {"the manifest names the user's MIME folder, which holds a file of the user's",
       [&] { WriteFile(User("mime/user-keep.txt"), "mine"); },
       [&] { editManifest([&](LTInstallManifest& m) { m.directories.push_back(User("mime")); }); },
       {{User("mime/user-keep.txt"), "mine"}},
       {User("mime")}},
      {"an installed file the user changed",
       {},
       [&] { WriteFile(svg, "<svg>mine</svg>"); },
       {{svg, "<svg>mine</svg>"}},
       {svg}},
      {"an installed file replaced by a link to the user's notes",
       {},
       [&] {
         WriteFile(notes, "notes");
         fs::remove(User("applications/qrnsolvo.desktop"));
         fs::create_symlink(notes, User("applications/qrnsolvo.desktop"));
       },
       {{notes, "notes"}},
       {User("applications/qrnsolvo.desktop")}},
      {"the manifest is a link to one that lists the user's notes",
       {},
       [&] {
         WriteFile(notes, "notes");
         editManifest([&](LTInstallManifest& m) { m.files.push_back(notes); });
         fs::rename(manifestPath, dir.File("home/elsewhere.manifest"));
         fs::create_symlink(dir.File("home/elsewhere.manifest"), manifestPath);
       },
       {{notes, "notes"}, {User("applications/qrnsolvo.desktop"), ""}},
       {manifestPath}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(dir.File("home"));
    WriteFile(program, "program");
    if (c.before) c.before();
    Make().Install(Request(program));
    ASSERT_TRUE(fs::exists(manifestPath));
    if (c.after) c.after();
    const std::vector<LTLeftover> left = Make().RemoveInstallation(program);
    for (const auto& [path, content] : c.kept) {
      EXPECT_TRUE(fs::exists(path)) << path;
      if (!content.empty()) {
        EXPECT_EQ(ReadFile(path), content) << path;
      }
    }
    for (const std::string& path : c.said) {
      EXPECT_TRUE(std::any_of(left.begin(), left.end(), [&path](const LTLeftover& l) {
        return l.name == path;
      })) << path;
    }
  }
}

// An installation never writes through a folder that is a link to a folder of the user's, and
// a manifest of an earlier version (without checksums) is still removed whole.
TEST_F(DesktopInstallation, InstallingPassesLinkedFoldersAndEarlierManifestsAreRemoved) {
  const std::string pictures = dir.File("home/Pictures");
  WriteFile(pictures + "/qrnsolvo.png", "picture");
  fs::create_directories(User("icons/hicolor/22x22"));
  fs::create_directory_symlink(pictures, User("icons/hicolor/22x22/apps"));
  Make().Install(Request(program));
  EXPECT_EQ(ReadFile(pictures + "/qrnsolvo.png"), "picture");
  const std::string manifestPath = CTDesktopInstallation::ManifestPath(places.userDataHome);
  auto manifest = ParseManifest(ReadFile(manifestPath));
  ASSERT_TRUE(manifest);
  EXPECT_EQ(std::count(manifest->files.begin(), manifest->files.end(),
                       User("icons/hicolor/22x22/apps/qrnsolvo.png")),
            0);
  EXPECT_EQ(manifest->digests.size(), manifest->files.size());

  fs::remove(User("icons/hicolor/22x22/apps"));
  manifest->digests.clear();
  WriteFile(manifestPath, ManifestText(*manifest));
  EXPECT_TRUE(Make().RemoveInstallation(program).empty());
  EXPECT_FALSE(fs::exists(User("applications/qrnsolvo.desktop")));
  EXPECT_FALSE(fs::exists(User("icons/hicolor/scalable/apps/qrnsolvo.svg")));
  EXPECT_EQ(ReadFile(pictures + "/qrnsolvo.png"), "picture");
}

TEST_F(DesktopInstallation, APackagedInstallationStands) {
  WriteFile(CTDesktopInstallation::MenuEntryPath(dir.File("usr/share")), kPackagedEntry);
  for (const bool machine : {false, true}) {
    SCOPED_TRACE(machine);
    places.machineScope = machine;
    CTDesktopInstallation installation = Make();
    installation.Install(Request("/usr/bin/qrnsolvo"));
    EXPECT_FALSE(fs::exists(places.userDataHome));
    EXPECT_FALSE(fs::exists(places.machineDataHome));
    // Without rights nothing may be removed; with them nothing is, and the package is named.
    EXPECT_EQ(installation.MayRemoveInstallation(), machine);
    const std::vector<LTLeftover> left = installation.RemoveInstallation("/usr/bin/qrnsolvo");
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].kind, LTLeftover::Kind::kPackage);
    EXPECT_EQ(left[0].name, "qrnsolvo");
  }
}

TEST_F(DesktopInstallation, AnInstallationForEveryUser) {
  // With the rights the installation goes to the machine-wide folder.
  places.machineScope = true;
  const std::string shared = dir.File("usr-local/bin/qrnsolvo");
  WriteFile(shared, "program");
  Make().Install(Request(shared));
  EXPECT_TRUE(fs::exists(CTDesktopInstallation::ManifestPath(places.machineDataHome)));
  EXPECT_FALSE(fs::exists(places.userDataHome));

  // A user without them writes nothing beside it, and may not remove it.
  places.machineScope = false;
  CTDesktopInstallation user = Make();
  user.Install(Request(shared));
  EXPECT_FALSE(fs::exists(places.userDataHome));
  EXPECT_FALSE(user.MayRemoveInstallation());
  const std::vector<LTLeftover> refused = user.RemoveInstallation(shared);
  ASSERT_EQ(refused.size(), 1u);
  EXPECT_EQ(refused[0].kind, LTLeftover::Kind::kMachineWide);
  EXPECT_TRUE(fs::exists(CTDesktopInstallation::MenuEntryPath(places.machineDataHome)));

  // Once its program file is gone, it keeps no user from installing the program for themselves
  // (the user's menu entry then comes before the stale one).
  fs::rename(shared, shared + ".gone");
  user.Install(Request(program));
  EXPECT_TRUE(fs::exists(CTDesktopInstallation::MenuEntryPath(places.userDataHome)));
  EXPECT_TRUE(fs::exists(CTDesktopInstallation::ManifestPath(places.userDataHome)));
  fs::rename(shared + ".gone", shared);
  fs::remove_all(places.userDataHome);

  // With the rights it goes; the program file of every user's installation stays and is said.
  places.machineScope = true;
  const std::vector<LTLeftover> left = Make().RemoveInstallation(shared);
  EXPECT_FALSE(fs::exists(CTDesktopInstallation::MenuEntryPath(places.machineDataHome)));
  EXPECT_FALSE(fs::exists(places.machineDataHome + "/qrnsolvo"));
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0].name, shared);
}

TEST(InstallManifest, VersionsAndRoundTrip) {
  EXPECT_EQ(DisplayVersion(252), "2.5.2");
  EXPECT_EQ(DisplayVersion(531), "5.3.1");
  LTInstallManifest manifest;
  manifest.displayName = "QRN Solvo";
  manifest.installLocation = "/opt/q b/qrnsolvo";
  manifest.versionMajor = 5;
  manifest.versionMinor = 31;
  manifest.displayVersion = "5.3.1";
  manifest.files = {"/a/b.desktop"};
  manifest.directories = {"/a"};
  manifest.digests = {{"/a/b.desktop", "0123456789abcdef"}};
  EXPECT_EQ(ParseManifest(ManifestText(manifest)), manifest);
  // Not a manifest: no header, a relative path, a line without "=", a bad number.
  for (const std::string& text :
       std::vector<std::string>{"File=/a\n", "[Uninstall]\nFile=a\n", "[Uninstall]\nnonsense\n",
                                "[Uninstall]\nVersionMajor=x\n", "[Uninstall]\nDigest=0123 /a\n",
                                "[Uninstall]\nDigest=0123456789abcdef a\n"}) {
    EXPECT_FALSE(ParseManifest(text)) << text;
  }
  // A later program's keys are skipped.
  EXPECT_TRUE(ParseManifest("[Uninstall]\nEstimatedSize=12\n"));
}

}  // namespace
