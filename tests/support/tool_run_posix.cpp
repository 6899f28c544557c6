/*
 * Starts a program with posix_spawnp, waits for it, and reads back what it printed. Both output
 * streams go to files rather than pipes, so a child that prints a lot cannot block on a full pipe
 * while the parent waits. The file names are fixed, so runs that overlap in time need separate
 * Scratch folders.
 */
#include "tests/support/tool_run.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <stdexcept>
#include <system_error>

#include "tests/support/test_support.h"

extern char** environ;

namespace FirmwareTest {

namespace {

// Closes the spawn file actions on every path.
class TFileActions {
 public:
  TFileActions() { posix_spawn_file_actions_init(&actions_); }
  ~TFileActions() { posix_spawn_file_actions_destroy(&actions_); }
  // A copy would destroy the same actions twice.
  TFileActions(const TFileActions&) = delete;
  TFileActions& operator=(const TFileActions&) = delete;
  posix_spawn_file_actions_t* Get() { return &actions_; }

 private:
  posix_spawn_file_actions_t actions_;
};

}  // namespace

TToolResult RunTool(const std::vector<std::string>& Argv, const std::filesystem::path& Scratch) {
  const std::filesystem::path outFile = Scratch / "tool-stdout.txt";
  const std::filesystem::path errFile = Scratch / "tool-stderr.txt";
  TFileActions actions;
  posix_spawn_file_actions_addopen(actions.Get(), STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(actions.Get(), STDOUT_FILENO, outFile.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(actions.Get(), STDERR_FILENO, errFile.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0600);

  // The pointers borrow the strings in Argv, which outlive the spawn call; the closing null marks
  // the end of the list.
  std::vector<char*> args;
  for (const std::string& arg : Argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);

  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, args[0], actions.Get(), nullptr, args.data(), environ);
  // posix_spawnp returns the error number itself, so errno is not consulted here.
  if (spawned != 0) throw std::system_error(spawned, std::generic_category(), "spawn " + Argv[0]);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    // A signal can interrupt the wait while the child still runs; only other errors are final.
    if (errno != EINTR) throw std::system_error(errno, std::generic_category(), "waitpid");
  }

  TToolResult result;
  result.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  result.Stdout = MenuFileTest::ReadBytes(outFile);
  result.Stderr = MenuFileTest::ReadBytes(errFile);
  return result;
}

bool ToolOnPath(const std::string& Name) {
  const char* path = std::getenv("PATH");
  if (path == nullptr) return false;
  std::string folders = path;
  size_t start = 0;
  // With <= an empty last entry is still visited: for "/bin:" start reaches 5, the text's length,
  // and the empty folder stands for the current one.
  while (start <= folders.size()) {
    size_t end = folders.find(':', start);
    if (end == std::string::npos) end = folders.size();
    const std::string folder = folders.substr(start, end - start);
    const std::string candidate = (folder.empty() ? std::string(".") : folder) + "/" + Name;
    if (access(candidate.c_str(), X_OK) == 0) return true;
    start = end + 1;
  }
  return false;
}

}  // namespace FirmwareTest
