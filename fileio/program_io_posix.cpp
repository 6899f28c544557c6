#include "fileio/program_io.h"

namespace FileIO {

std::vector<std::string> ProgramArguments(int Argc, char** Argv) {
  return std::vector<std::string>(Argv + (Argc > 0 ? 1 : 0), Argv + Argc);
}

// POSIX streams pass bytes unchanged already.
void UseStandardStreamsAsIs() {}

}  // namespace FileIO
