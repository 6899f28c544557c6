// Holds a file open without sharing it, as an editor or IDE can on Windows, until its
// standard input ends. Says "held" on standard output once it has the file.
//   hold_file PATH

#include <windows.h>

#include <cstdio>

int main() {
  int count = 0;
  LPWSTR* args = ::CommandLineToArgvW(::GetCommandLineW(), &count);
  if (args == nullptr || count != 2) return 2;
  const HANDLE file = ::CreateFileW(args[1], GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return 1;
  std::fputs("held\n", stdout);
  std::fflush(stdout);
  while (std::fgetc(stdin) != EOF) {
  }
  ::CloseHandle(file);
  return 0;
}
