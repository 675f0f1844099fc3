/*
 * Gives the test executables paths under compile-time data and fixture folders, a temporary folder
 * that removes itself, binary file reads and writes, generated input data, a shell runner, a
 * deadlock guard and listing and golden-file comparisons. ExpectGoldenFile is built from DataPath,
 * WriteFile, FileExists and ReadFile. RunWithDeadline ends the whole process when its body is
 * stuck. Golden-file update mode is read from the environment on every call, so no state is kept
 * between calls.
 */
#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "platform/CodePage.h"

namespace testsupport {

std::string DataDir() {
  return QRN_TEST_DATA_DIR;
}

std::string DataPath(std::string_view name) {
  // Joined with a plain '/', so a name may hold subfolders, as in "tools/catalogue/base.tsv".
  return DataDir() + "/" + std::string(name);
}

std::string CatalogueFixtureDir() {
  return QRN_CATALOGUE_FIXTURE_DIR;
}

std::string CatalogueFixture(std::string_view name) {
  return std::string(QRN_CATALOGUE_FIXTURE_DIR) + "/" + std::string(name) + ".txt";
}

TempDir::TempDir() {
  // mkdtemp replaces the trailing XXXXXX in place, writing through data(), and creates the folder
  // under that unique name. The same string then becomes path_.
  std::string pattern = (std::filesystem::temp_directory_path() / "qrn-test-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary folder");
  path_ = pattern;
}

// Errors go into an error_code, so the destructor never throws, even when the folder is already
// gone.
TempDir::~TempDir() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::string ReadFile(const std::string& path) {
  // Binary mode keeps CR LF pairs and every other byte unchanged, which the byte-exact golden
  // comparison needs.
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void WriteFile(const std::string& path, std::string_view bytes) {
  // The stream state is checked after the write, so both a failed open and a failed write throw.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path);
}

bool FileExists(const std::string& path) {
  return std::filesystem::exists(path);
}

std::string Ansi(std::string_view utf8) {
  return Cp1251FromUtf8(utf8);
}

std::string RandomBytes(std::size_t count, std::uint64_t seed) {
  std::string out(count, '\0');
  // A zero seed is replaced by a fixed nonzero constant, because an xorshift state of zero stays
  // zero. A given seed gives the same bytes on every run.
  std::uint64_t x = seed ? seed : 0x9E3779B97F4A7C15ull;
  for (auto& c : out) {
    x ^= x << 13;
    x ^= x >> 7;
    x ^= x << 17;
    c = static_cast<char>(x >> 24);
  }
  return out;
}

std::string StoreLikeText(std::size_t size) {
  std::string text = "EDI100\r\n5 18 TBL_BHJCombination 74\r\n5 6 BHJ_ID 2\r\n0\r\n0\r\n";
  for (int id = 1; text.size() < size; ++id) {
    text += "2 " + std::to_string(id) + " 4 " + std::to_string(id * 37 % 1000) + ".5 5 11 QRN-" +
            std::to_string(id % 97) + "VRF 2 " + std::to_string(id % 13) + " 7 45" +
            std::to_string(id % 1000) + ".25 0 1 5 0  \r\n";
  }
  // Cuts the text to exactly size bytes, so the last record is usually cut mid-line. A size below
  // the header's length cuts the header itself: size 10 gives "EDI100\r\n5 ".
  text.resize(size);
  return text;
}

int RunCommand(const std::string& commandLine, std::string* output) {
  // stderr is redirected into the pipe, so output holds both streams as the shell wrote them.
  const std::string full = commandLine + " 2>&1";
  FILE* pipe = ::popen(full.c_str(), "r");
  if (!pipe) return -1;
  std::string text;
  char buffer[4096];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) text.append(buffer, n);
  const int status = ::pclose(pipe);
  if (output) *output = text;
  // A failed popen, or a shell that did not exit normally, yields -1.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void RunWithDeadline(const std::string& what, std::chrono::seconds limit,
                     std::function<void()> body) {
  // The packaged task carries the body's exception into the future, so a throw on the thread is
  // rethrown by finished.get() in the caller.
  std::packaged_task<void()> task(std::move(body));
  std::future<void> finished = task.get_future();
  std::thread thread(std::move(task));
  if (finished.wait_for(limit) != std::future_status::ready) {
    ADD_FAILURE() << what << " did not finish within " << limit.count() << " s: a deadlock";
    // A joinable std::thread would call std::terminate when destroyed, so the process ends with
    // _Exit. _Exit skips destructors and does not flush stdio, so the flushes keep the failure
    // text that is already buffered.
    std::fflush(stdout);
    std::fflush(stderr);
    std::_Exit(1);
  }
  // The thread is joined before get, so it has ended before any exception is rethrown here.
  thread.join();
  finished.get();
}

std::vector<std::string> ListingLines(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    // Drops the CR of a CR LF ending, so a blank CR LF line becomes empty and is skipped as well.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty() && line[0] != '#') lines.push_back(line);
  }
  return lines;
}

void ExpectSameListing(const std::vector<std::string>& actual,
                       const std::vector<std::string>& expected) {
  ASSERT_FALSE(expected.empty());
  int mismatches = 0;
  for (std::size_t i = 0; i < std::max(actual.size(), expected.size()) && mismatches < 5; ++i) {
    const std::string a = i < actual.size() ? actual[i] : "(end)";
    const std::string e = i < expected.size() ? expected[i] : "(end)";
    if (a != e) ++mismatches;
    EXPECT_EQ(a, e) << "listing line " << i + 1;
  }
}

}  // namespace testsupport

void testsupport::ExpectGoldenFile(const std::string& name, const std::string& text) {
  const std::string file = DataPath(name);
  const char* update = std::getenv("QRN_UPDATE_GOLDEN");
  // Only the exact value "1" selects update mode. In that mode the text is written and nothing is
  // compared.
  if (update && std::string(update) == "1") {
    WriteFile(file, text);
    std::printf("updated %s\n", file.c_str());
    return;
  }
  if (!FileExists(file)) {
    ADD_FAILURE() << "no golden file " << file << " (QRN_UPDATE_GOLDEN=1 writes it)";
    return;
  }
  const std::string expected = ReadFile(file);
  if (text == expected) return;
  std::size_t at = 0;
  while (at < text.size() && at < expected.size() && text[at] == expected[at]) ++at;
  // The excerpt begins up to 60 bytes before the difference and shows 160 bytes of the actual
  // text. For at 100 that is bytes 40 to 199.
  ADD_FAILURE() << "golden file " << file << " differs at byte " << at << " (" << text.size()
                << " bytes, expected " << expected.size()
                << "): " << text.substr(at > 60 ? at - 60 : 0, 160);
}
