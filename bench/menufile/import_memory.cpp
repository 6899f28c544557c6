/*
 * Measures an import's memory with two cooperating processes. MeasureImportPeakRise forks, and the
 * child starts this program again with the probe flag and its output sent into a pipe.
 * RunImportMemoryProbe then prints one number there, which the parent reads back once the exit
 * code is 0.
 */
#include "import_memory.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "document/menu_import.h"

namespace MenuFileBench {

namespace {

// A size line of /proc/self/status ("VmRSS:" resident now, "VmHWM:" its peak), in bytes.
long long StatusBytes(const std::string& Key) {
  std::ifstream status("/proc/self/status");
  std::string key;
  long long kilobytes = -1;
  while (status >> key) {
    if (key == Key) {
      status >> kilobytes;
      break;
    }
  }
  return kilobytes * 1024;
}

}  // namespace

int RunImportMemoryProbe(const std::string& FileName) {
  Model::TMenuDocument document;
  const long long before = StatusBytes("VmRSS:");
  MenuFile::TParsedMenu parsed = Document::ReadMenuFile(FileName, document.Options.CaptionWidth);
  Document::TakeParsedMenu(parsed, document);
  // The peak, not the present size, so memory the import has already freed still counts.
  const long long after = StatusBytes("VmHWM:");
  std::printf("%lld\n", after - before);
  return document.Tree.Count() > 1 ? 0 : 1;
}

long long MeasureImportPeakRise(const std::string& FileName) {
  int channel[2];
  if (::pipe(channel) != 0) return -1;
  const pid_t child = ::fork();
  if (child < 0) return -1;
  if (child == 0) {
    ::dup2(channel[1], STDOUT_FILENO);
    ::close(channel[0]);
    ::close(channel[1]);
    const std::string flag = kImportMemoryFlag + FileName;
    ::execl("/proc/self/exe", "menufile_bench", flag.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(channel[1]);
  std::string output;
  char buffer[256];
  // Reads to the end of the pipe before waiting, so the child cannot block on a full pipe while
  // the parent waits for it.
  for (ssize_t got; (got = ::read(channel[0], buffer, sizeof buffer)) > 0;) {
    output.append(buffer, static_cast<size_t>(got));
  }
  ::close(channel[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  return std::stoll(output);
}

}  // namespace MenuFileBench
