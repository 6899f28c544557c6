/*
 * Passes writes on to WriteFile through one shared instance that holds no data.
 */
#include "fileio/file_output.h"

#include <windows.h>

namespace FileIO {

bool TFileOutput::Write(void* File, const char* Data, unsigned long Size, unsigned long& Written) {
  DWORD written = 0;
  const bool done = ::WriteFile(File, Data, Size, &written, nullptr) != 0;
  // Set on failure too, so a partial count reaches the caller.
  Written = written;
  return done;
}

TFileOutput& SystemFileOutput() {
  static TFileOutput system;
  return system;
}

}  // namespace FileIO
