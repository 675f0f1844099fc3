/*
 * Turns an uninstall manifest into text and back: a "[Uninstall]" header followed by "Key=Value"
 * lines. ManifestText writes the keys in a fixed order and repeats File, Directory and Digest once
 * per entry. ParseManifest reads them back and rejects the whole text on the first bad line.
 * DisplayVersion builds the dotted version text stored under DisplayVersion.
 */
#include "platform/InstallManifest.h"

#include <charconv>
#include <cstddef>

namespace {

constexpr std::string_view kManifestHeader = "[Uninstall]";
// Far above what an installation writes (a dozen files), far below what would hurt to read.
constexpr std::size_t kMaxManifestBytes = 256 * 1024;

// The whole line is checked, key included. This means a tab, or a '\r' left over from CRLF line
// endings, rejects the manifest.
bool HasManifestControlCharacter(std::string_view text) {
  for (const char c : text) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return true;
  }
  return false;
}

// The value must be a number and nothing else: " 5" and "5a" both fail.
bool ReadManifestInt(std::string_view text, int& value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size();
}

}  // namespace

// For 531 this gives 5.3.1. For 52 it gives 0.5.2, and for 1205 it gives 12.0.5, because
// everything above the tens goes into the first part.
std::string DisplayVersion(int versionNumber) {
  return std::to_string(versionNumber / 100) + "." + std::to_string(versionNumber / 10 % 10) + "." +
         std::to_string(versionNumber % 10);
}

std::string ManifestText(const LTInstallManifest& manifest) {
  std::string text = std::string(kManifestHeader) + "\n";
  const auto line = [&text](std::string_view key, std::string_view value) {
    text.append(key).append("=").append(value).append("\n");
  };
  line("DisplayName", manifest.displayName);
  line("UninstallString", manifest.uninstallString);
  line("InstallLocation", manifest.installLocation);
  if (!manifest.publisher.empty()) line("Publisher", manifest.publisher);
  line("VersionMajor", std::to_string(manifest.versionMajor));
  line("VersionMinor", std::to_string(manifest.versionMinor));
  line("DisplayVersion", manifest.displayVersion);
  if (!manifest.aboutLink.empty()) line("URLInfoAbout", manifest.aboutLink);
  for (const std::string& folder : manifest.directories) line("Directory", folder);
  for (const std::string& file : manifest.files) line("File", file);
  // The digests map is sorted by path, so Digest lines come in path order rather than write order,
  // each written as "checksum path".
  for (const auto& [file, digest] : manifest.digests) line("Digest", digest + " " + file);
  return text;
}

std::optional<LTInstallManifest> ParseManifest(std::string_view text) {
  // The size limit is checked before any parsing work is done.
  if (text.size() > kMaxManifestBytes) return std::nullopt;
  LTInstallManifest manifest;
  bool header = false;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(start, end - start);
    start = end + 1;
    // Blank lines are skipped anywhere, even before the header.
    if (line.empty()) continue;
    if (!header) {
      // The first non-empty line must be exactly the header.
      if (line != kManifestHeader) return std::nullopt;
      header = true;
      continue;
    }
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos || HasManifestControlCharacter(line)) return std::nullopt;
    const std::string_view key = line.substr(0, equals);
    const std::string_view value = line.substr(equals + 1);
    if (key == "File" || key == "Directory") {
      // Duplicate paths are kept in the order they appear.
      if (value.empty() || value.front() != '/') return std::nullopt;
      (key == "File" ? manifest.files : manifest.directories).emplace_back(value);
    } else if (key == "Digest") {
      // "Digest=<16 hexadecimal digits> <absolute path>"
      const std::size_t blank = value.find(' ');
      // Only the layout is checked. In "0123456789abcdef /x" the blank sits at index 16 and the
      // path starts with '/' at 17. A later Digest for the same path replaces an earlier one.
      if (blank != 16 || value.size() < 18 || value[17] != '/') return std::nullopt;
      manifest.digests[std::string(value.substr(17))] = std::string(value.substr(0, 16));
    } else if (key == "DisplayName") {
      manifest.displayName = value;
    } else if (key == "UninstallString") {
      manifest.uninstallString = value;
    } else if (key == "InstallLocation") {
      manifest.installLocation = value;
    } else if (key == "Publisher") {
      manifest.publisher = value;
    } else if (key == "VersionMajor") {
      if (!ReadManifestInt(value, manifest.versionMajor)) return std::nullopt;
    } else if (key == "VersionMinor") {
      if (!ReadManifestInt(value, manifest.versionMinor)) return std::nullopt;
    } else if (key == "DisplayVersion") {
      manifest.displayVersion = value;
    } else if (key == "URLInfoAbout") {
      manifest.aboutLink = value;
    }
  }
  // Text that is empty or holds only blank lines has no header and is rejected.
  if (!header) return std::nullopt;
  return manifest;
}
