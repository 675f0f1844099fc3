/*
 * Gives the program two settings hives, one CTSettingsHiveFile each, and answers every call on
 * whichever of them Hive picks. A read splits the backslash path with SplitSettingsPath, looks it
 * up in the tree from the hive's Current() and copies out names or a value. A write hands Modify a
 * callback that edits the root and reports Changed, Unchanged or Refused. Each public operation
 * runs inside Guarded, so an exception becomes false, nullopt or an empty list. Process answers
 * the store set by SetProcess when there is one, and otherwise a default store built on first use.
 */
#include "platform/SettingsStore.h"

#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <memory>
#include <utility>

#include "platform/SafeFileWriter.h"
#include "platform/SettingsHiveFile.h"
#include "platform/SettingsTree.h"

namespace {

using Change = CTSettingsHiveFile::Change;

// Runs body, turning anything it throws (allocation failures) into the failure answer.
template <class Result, class Body>
Result Guarded(Result failure, Body&& body) noexcept {
  // The function is noexcept, so anything escaping here would call std::terminate; the catch-all
  // is what lets the store promise never to throw.
  try {
    return body();
  } catch (...) {
    return failure;
  }
}

std::string Variable(const char* name) {
  const char* value = std::getenv(name);
  // An unset variable and a variable set to an empty text both give "", and callers treat the two
  // alike.
  return value ? value : "";
}

std::string HomeFolder() {
  std::string home = Variable("HOME");
  if (!home.empty()) return home;
  passwd entry{};
  passwd* found = nullptr;
  // getpwuid_r writes the entry's strings into this caller-owned buffer, so pw_dir points into it
  // and is copied into the returned std::string before the buffer goes out of scope.
  char buffer[16384];
  if (::getpwuid_r(::getuid(), &entry, buffer, sizeof buffer, &found) == 0 && found &&
      found->pw_dir)
    return found->pw_dir;
  // With no HOME and no password entry the home is ".", so the user file becomes
  // "./.config/qrnsolvo/user-settings.txt", relative to the working folder.
  return ".";
}

}  // namespace

// Delegates to the path constructor, so DefaultFilePath reads the environment once, when the store
// is built.
CTSettingsStore::CTSettingsStore()
    : CTSettingsStore(DefaultFilePath(CTSettingsHive::CurrentUser),
                      DefaultFilePath(CTSettingsHive::LocalMachine)) {}

CTSettingsStore::CTSettingsStore(std::string userFile, std::string machineFile)
    : user_(std::make_unique<CTSettingsHiveFile>(std::move(userFile))),
      machine_(std::make_unique<CTSettingsHiveFile>(std::move(machineFile))) {}

CTSettingsStore::CTSettingsStore(std::unique_ptr<CTSettingsHiveFile> user,
                                 std::unique_ptr<CTSettingsHiveFile> machine)
    : user_(std::move(user)), machine_(std::move(machine)) {}

// Uses new rather than std::make_unique because the two-hive-file constructor is private and
// make_unique could not reach it.
std::unique_ptr<CTSettingsStore> CTSettingsStore::InMemory() {
  return std::unique_ptr<CTSettingsStore>(
      new CTSettingsStore(CTSettingsHiveFile::InMemory(), CTSettingsHiveFile::InMemory()));
}

CTSettingsStore::~CTSettingsStore() = default;

std::string CTSettingsStore::DefaultFilePath(CTSettingsHive hive) {
  const bool user = hive == CTSettingsHive::CurrentUser;
  const std::string fileName = user ? "user-settings.txt" : "machine-settings.txt";
  const std::string redirected = Variable("QRNSOLVO_SETTINGS_DIR");
  // The redirect applies to both hives: QRNSOLVO_SETTINGS_DIR=/tmp/s gives
  // "/tmp/s/user-settings.txt" and "/tmp/s/machine-settings.txt".
  if (!redirected.empty()) return redirected + "/" + fileName;
  if (!user) return "/etc/xdg/qrnsolvo/" + fileName;
  // A relative XDG_CONFIG_HOME is not valid and is ignored.
  std::string config = Variable("XDG_CONFIG_HOME");
  // For example, XDG_CONFIG_HOME="cfg" fails the leading-slash test and is replaced by HOME +
  // "/.config".
  if (config.empty() || config.front() != '/') config = HomeFolder() + "/.config";
  return config + "/qrnsolvo/" + fileName;
}

CTSettingsHiveFile& CTSettingsStore::Hive(CTSettingsHive hive) const {
  // Any value other than CurrentUser selects the machine hive.
  return hive == CTSettingsHive::CurrentUser ? *user_ : *machine_;
}

const std::string& CTSettingsStore::FilePath(CTSettingsHive hive) const {
  return Hive(hive).Path();
}

bool CTSettingsStore::RemoveFileWhenEmpty(CTSettingsHive hive) {
  return Guarded(false, [&] {
    const auto root = Hive(hive).Current();
    // A hive that still holds anything keeps its file, and the answer is false.
    if (!root->SubKeys().empty() || !root->Values().empty()) return false;
    const std::string& path = Hive(hive).Path();
    // ENOENT counts as success, since the promise is only that no file is left afterwards.
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) return false;
    (void)::unlink((path + ".lock").c_str());
    (void)::rmdir(FolderOf(path).c_str());
    return true;
  });
}

bool CTSettingsStore::KeyExists(CTSettingsHive hive, std::string_view path) {
  return Guarded(false, [&] {
    const auto names = SplitSettingsPath(path);
    // An empty optional from SplitSettingsPath marks a path that cannot be split, and it reads as
    // a missing key.
    return names && Hive(hive).Current()->Find(*names) != nullptr;
  });
}

bool CTSettingsStore::HasSubKeys(CTSettingsHive hive, std::string_view path) {
  return Guarded(false, [&] {
    const auto names = SplitSettingsPath(path);
    if (!names) return false;
    const auto root = Hive(hive).Current();
    const CTSettingsNode* key = root->Find(*names);
    return key && !key->SubKeys().empty();
  });
}

std::vector<std::string> CTSettingsStore::SubKeyNames(CTSettingsHive hive, std::string_view path) {
  return Guarded(std::vector<std::string>(), [&] {
    std::vector<std::string> names;
    const auto keyPath = SplitSettingsPath(path);
    if (!keyPath) return names;
    const auto root = Hive(hive).Current();
    if (const CTSettingsNode* key = root->Find(*keyPath))
      for (const auto& [name, subKey] : key->SubKeys()) names.push_back(name);
    return names;
  });
}

std::vector<std::string> CTSettingsStore::ValueNames(CTSettingsHive hive, std::string_view path) {
  return Guarded(std::vector<std::string>(), [&] {
    std::vector<std::string> names;
    const auto keyPath = SplitSettingsPath(path);
    if (!keyPath) return names;
    const auto root = Hive(hive).Current();
    if (const CTSettingsNode* key = root->Find(*keyPath))
      for (const LTSettingsEntry& entry : key->Values()) names.push_back(entry.name);
    return names;
  });
}

bool CTSettingsStore::ValueExists(CTSettingsHive hive, std::string_view path,
                                  std::string_view name) {
  // Copies the value only to test whether one is there.
  return Guarded(false, [&] { return ReadValue(hive, path, name).has_value(); });
}

std::optional<LTSettingsValue> CTSettingsStore::ReadValue(CTSettingsHive hive,
                                                          std::string_view path,
                                                          std::string_view name) {
  return Guarded(std::optional<LTSettingsValue>(), [&]() -> std::optional<LTSettingsValue> {
    const auto keyPath = SplitSettingsPath(path);
    if (!keyPath) return std::nullopt;
    const auto root = Hive(hive).Current();
    const CTSettingsNode* key = root->Find(*keyPath);
    const LTSettingsValue* value = key ? key->Value(name) : nullptr;
    if (!value) return std::nullopt;
    return *value;
  });
}

bool CTSettingsStore::CanWrite(CTSettingsHive hive) {
  return Guarded(false, [&] { return Hive(hive).CanWrite(); });
}

bool CTSettingsStore::CreateKey(CTSettingsHive hive, std::string_view path) {
  return Guarded(false, [&] {
    const auto keyPath = SplitSettingsPath(path);
    return keyPath && Hive(hive).Modify([&](CTSettingsNode& root) {
      // An existing key reports Unchanged rather than Refused, so asking for a key that is already
      // present is not a failure.
      if (root.Find(*keyPath)) return Change::Unchanged;
      root.Create(*keyPath);
      return Change::Changed;
    });
  });
}

bool CTSettingsStore::WriteValue(CTSettingsHive hive, std::string_view path, std::string_view name,
                                 const LTSettingsValue& value) {
  return Guarded(false, [&] {
    const auto keyPath = SplitSettingsPath(path);
    return keyPath && Hive(hive).Modify([&](CTSettingsNode& root) {
      // Create returns the key when it exists. A missing key has no old value, so creating it
      // always reports Changed.
      CTSettingsNode& key = root.Create(*keyPath);
      const LTSettingsValue* old = key.Value(name);
      if (old && *old == value) return Change::Unchanged;
      key.SetValue(name, value);
      return Change::Changed;
    });
  });
}

bool CTSettingsStore::WriteValues(
    CTSettingsHive hive, std::string_view path,
    const std::vector<std::pair<std::string, LTSettingsValue>>& values) {
  return Guarded(false, [&] {
    const auto keyPath = SplitSettingsPath(path);
    return keyPath && Hive(hive).Modify([&](CTSettingsNode& root) {
      CTSettingsNode& key = root.Create(*keyPath);
      bool changed = false;
      for (const auto& [name, value] : values) {
        const LTSettingsValue* old = key.Value(name);
        // Each entry is compared with the key as the earlier entries left it. With A stored as 2,
        // the list [("A",1),("A",2)] sets 1 and then 2 and reports Changed, even though the final
        // value equals the stored one.
        if (old && *old == value) continue;
        key.SetValue(name, value);
        changed = true;
      }
      return changed ? Change::Changed : Change::Unchanged;
    });
  });
}

bool CTSettingsStore::DeleteValue(CTSettingsHive hive, std::string_view path,
                                  std::string_view name) {
  return Guarded(false, [&] {
    const auto keyPath = SplitSettingsPath(path);
    return keyPath && Hive(hive).Modify([&](CTSettingsNode& root) {
      CTSettingsNode* key = root.Find(*keyPath);
      // A missing key or value reports Refused, not Unchanged as CreateKey does for an existing
      // key.
      return key && key->RemoveValue(name) ? Change::Changed : Change::Refused;
    });
  });
}

bool CTSettingsStore::DeleteKey(CTSettingsHive hive, std::string_view path) {
  return Guarded(false, [&] {
    auto keyPath = SplitSettingsPath(path);
    // An empty name list is the root ("" path), which has no parent to remove it from.
    if (!keyPath || keyPath->empty()) return false;
    // "A\\B\\C" splits into the name "C" and the parent path {"A","B"}. The name is moved out
    // before pop_back, which would otherwise destroy it.
    const std::string name = std::move(keyPath->back());
    keyPath->pop_back();
    return Hive(hive).Modify([&](CTSettingsNode& root) {
      CTSettingsNode* parent = root.Find(*keyPath);
      return parent && parent->RemoveSubKey(name) ? Change::Changed : Change::Refused;
    });
  });
}

std::string CTSettingsStore::ErrorText(CTSettingsHive hive) const {
  return Guarded(std::string(), [&] { return Hive(hive).ErrorText(); });
}

namespace {

CTSettingsStore* g_processStore = nullptr;

}  // namespace

CTSettingsStore& CTSettingsStore::Process() {
  // While an override is set, the default store below is never constructed and never reads the
  // environment.
  if (g_processStore) return *g_processStore;
  static CTSettingsStore store;
  return store;
}

void CTSettingsStore::SetProcess(CTSettingsStore* store) {
  // Null restores the default. The pointer is not owned, so the store must outlive its use here.
  g_processStore = store;
}
