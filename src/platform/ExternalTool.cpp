/*
 * Looks up a desktop tool on PATH and runs it with all three standard streams tied to /dev/null,
 * then polls for its exit until a deadline and kills it past that. FindOnPath gives RunTool the
 * full path, so a tool that is not found is never started.
 */
#include "platform/ExternalTool.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>

extern char** environ;

std::string FindOnPath(const std::string& program) {
  // An empty name or one with a slash is refused, so only bare names are ever searched for.
  if (program.empty() || program.find('/') != std::string::npos) return {};
  const char* path = std::getenv("PATH");
  const std::string folders = path ? path : "/usr/local/bin:/usr/bin:/bin";
  std::size_t start = 0;
  // The `<=` also visits the part after a trailing ':'. For "/usr/bin:/bin" the parts are
  // "/usr/bin" (start becomes 9) and "/bin" (start becomes 14, past the size 13), and then the
  // loop ends.
  while (start <= folders.size()) {
    std::size_t end = folders.find(':', start);
    if (end == std::string::npos) end = folders.size();
    const std::string folder = folders.substr(start, end - start);
    start = end + 1;
    // Only absolute folders: a relative one would depend on where the program was started.
    if (folder.empty() || folder.front() != '/') continue;
    const std::string candidate = folder + "/" + program;
    if (::access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return {};
}

bool RunTool(const std::vector<std::string>& arguments, int timeoutMs) {
  if (arguments.empty()) return false;
  const std::string program = FindOnPath(arguments[0]);
  if (program.empty()) return false;
  std::vector<char*> argv;
  // posix_spawn takes non-const pointers. The strings stay alive in arguments until the spawn has
  // copied them.
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  if (::posix_spawn_file_actions_init(&actions) != 0) return false;
  ::posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  ::posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  ::posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t child = 0;
  const int spawned =
      ::posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
  ::posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return false;

  // The child is polled every 5 ms, so a timeout of 10000 ms allows about 2000 checks.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  int status = 0;
  for (;;) {
    const pid_t done = ::waitpid(child, &status, WNOHANG);
    // A tool ended by a signal or with a nonzero exit status counts as a failure.
    if (done == child) return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (done < 0) return false;
    if (std::chrono::steady_clock::now() >= deadline) {
      ::kill(child, SIGKILL);
      ::waitpid(child, &status, 0);
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}
