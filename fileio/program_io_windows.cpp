/*
 * Reads the arguments from the wide command line, and switches the output streams to binary and
 * the console to UTF-8.
 */
#include "fileio/program_io.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include <cstdio>
#include <cstdlib>

#include "fileio/windows_path.h"

namespace FileIO {

std::vector<std::string> ProgramArguments(int Argc, char** Argv) {
  int count = 0;
  LPWSTR* wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
  // The fallback keeps the program usable, with the arguments in the system's code page.
  if (wide == nullptr) return std::vector<std::string>(Argv + (Argc > 0 ? 1 : 0), Argv + Argc);
  std::vector<std::string> arguments;
  for (int i = 1; i < count; ++i) arguments.push_back(Utf8FromWide(wide[i]));
  ::LocalFree(wide);
  return arguments;
}

namespace {

// The console's code page as the program found it; the console outlives the program.
UINT consoleCodePage = 0;

void RestoreConsoleCodePage() { ::SetConsoleOutputCP(consoleCodePage); }

}  // namespace

void UseStandardStreamsAsIs() {
  // Text already buffered goes out under the old mode before the translation changes.
  std::fflush(stdout);
  std::fflush(stderr);
  ::_setmode(::_fileno(stdout), _O_BINARY);
  ::_setmode(::_fileno(stderr), _O_BINARY);
  consoleCodePage = ::GetConsoleOutputCP();
  // Zero means no code page could be read, as without a console; the restore at exit is registered
  // only when the page was really changed.
  if (consoleCodePage != 0 && consoleCodePage != CP_UTF8 && ::SetConsoleOutputCP(CP_UTF8)) {
    std::atexit(RestoreConsoleCodePage);
  }
}

bool NamesStandardOutput(const std::string&) { return false; }

}  // namespace FileIO
