/*
 * Takes the arguments from argv as they stand and recognises standard output by comparing device
 * and inode.
 */
#include "fileio/program_io.h"

#include <sys/stat.h>
#include <unistd.h>

namespace FileIO {

std::vector<std::string> ProgramArguments(int Argc, char** Argv) {
  // With an Argc of 0 there is no program name to skip.
  return std::vector<std::string>(Argv + (Argc > 0 ? 1 : 0), Argv + Argc);
}

// POSIX streams pass bytes unchanged already.
void UseStandardStreamsAsIs() {}

bool NamesStandardOutput(const std::string& FileName) {
  struct stat named, output;
  return ::fstat(STDOUT_FILENO, &output) == 0 && ::stat(FileName.c_str(), &named) == 0 &&
         named.st_dev == output.st_dev && named.st_ino == output.st_ino;
}

}  // namespace FileIO
