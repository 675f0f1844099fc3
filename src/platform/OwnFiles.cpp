#include "platform/OwnFiles.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace {

// An open descriptor, closed when it goes.
class CTDescriptor {
 public:
  explicit CTDescriptor(int fd = -1) : fd_(fd) {}
  CTDescriptor(CTDescriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  CTDescriptor& operator=(CTDescriptor&& other) noexcept {
    if (this != &other) {
      Close();
      fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
  }
  CTDescriptor(const CTDescriptor&) = delete;
  CTDescriptor& operator=(const CTDescriptor&) = delete;
  ~CTDescriptor() { Close(); }
  int Get() const { return fd_; }
  bool Valid() const { return fd_ >= 0; }

 private:
  void Close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }
  int fd_;
};

// The parts of a relative path; nothing when one is empty, "." or "..".
std::optional<std::vector<std::string>> PartsOf(std::string_view relative) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (start <= relative.size()) {
    std::size_t end = relative.find('/', start);
    if (end == std::string_view::npos) end = relative.size();
    const std::string_view part = relative.substr(start, end - start);
    if (part.empty() || part == "." || part == "..") return std::nullopt;
    parts.emplace_back(part);
    start = end + 1;
  }
  return parts;
}

// The folder holding the last part, opened part by part from base without following links;
// invalid when a part is missing, no folder or a link, and then missing says whether a part was
// simply not there.
CTDescriptor OpenParent(const std::string& base, const std::vector<std::string>& parts,
                        bool* missing = nullptr) {
  CTDescriptor folder(::open(base.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  int error = folder.Valid() ? 0 : errno;
  for (std::size_t i = 0; folder.Valid() && i + 1 < parts.size(); ++i) {
    const int next =
        ::openat(folder.Get(), parts[i].c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    error = next < 0 ? errno : 0;
    folder = CTDescriptor(next);
  }
  if (missing) *missing = error == ENOENT;
  return folder;
}

// The content of a regular file in an open folder, read without following a link.
std::optional<std::string> ReadIn(int folder, const std::string& name, std::size_t limit) {
  CTDescriptor file(::openat(folder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  if (!file.Valid()) return std::nullopt;
  struct stat status {};
  if (::fstat(file.Get(), &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
  std::string bytes;
  char buffer[16384];
  for (;;) {
    const ssize_t got = ::read(file.Get(), buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return std::nullopt;
    if (got == 0) return bytes;
    if (bytes.size() + static_cast<std::size_t>(got) > limit) return std::nullopt;
    bytes.append(buffer, static_cast<std::size_t>(got));
  }
}

}  // namespace

std::optional<std::string> ReadOwnFile(const std::string& base, const std::string& relative,
                                       std::size_t limit) {
  const auto parts = PartsOf(relative);
  if (!parts) return std::nullopt;
  const CTDescriptor folder = OpenParent(base, *parts);
  if (!folder.Valid()) return std::nullopt;
  return ReadIn(folder.Get(), parts->back(), limit);
}

TOwnRemoval RemoveOwnFile(const std::string& base, const std::string& relative,
                          const std::function<bool(std::string_view content)>& isOurs,
                          std::size_t limit) {
  const auto parts = PartsOf(relative);
  if (!parts) return TOwnRemoval::kKept;
  bool missing = false;
  const CTDescriptor folder = OpenParent(base, *parts, &missing);
  if (!folder.Valid()) return missing ? TOwnRemoval::kMissing : TOwnRemoval::kKept;
  const std::string& name = parts->back();
  struct stat status {};
  if (::fstatat(folder.Get(), name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
    return errno == ENOENT ? TOwnRemoval::kMissing : TOwnRemoval::kKept;
  }
  if (!S_ISREG(status.st_mode)) return TOwnRemoval::kKept;
  const std::optional<std::string> content = ReadIn(folder.Get(), name, limit);
  if (!content || !isOurs(*content)) return TOwnRemoval::kKept;
  // Unlinking relative to the folder opened above takes the name in that folder, whatever may
  // have been put in the file's place meanwhile: never anything a link points at.
  if (::unlinkat(folder.Get(), name.c_str(), 0) != 0) {
    return errno == ENOENT ? TOwnRemoval::kMissing : TOwnRemoval::kKept;
  }
  return TOwnRemoval::kRemoved;
}

bool RemoveEmptyOwnFolder(const std::string& base, const std::string& relative) {
  const auto parts = PartsOf(relative);
  if (!parts) return false;
  bool missing = false;
  const CTDescriptor folder = OpenParent(base, *parts, &missing);
  if (!folder.Valid()) return missing;
  // A link in the folder's place is no folder: removing it as one fails.
  return ::unlinkat(folder.Get(), parts->back().c_str(), AT_REMOVEDIR) == 0 || errno == ENOENT;
}

std::optional<std::vector<std::string>> OwnFolderEntries(const std::string& base,
                                                         const std::string& relative) {
  const auto parts = PartsOf(relative);
  if (!parts) return std::nullopt;
  const CTDescriptor parent = OpenParent(base, *parts);
  if (!parent.Valid()) return std::nullopt;
  const int fd = ::openat(parent.Get(), parts->back().c_str(),
                          O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  DIR* listing = ::fdopendir(fd);
  if (!listing) {
    ::close(fd);
    return std::nullopt;
  }
  std::vector<std::string> names;
  while (const dirent* entry = ::readdir(listing)) {
    const std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  ::closedir(listing);
  return names;
}
