#include "fileio/file_output.h"

#include <errno.h>
#include <fcntl.h>
#include <unistd.h>

namespace FileIO {

ssize_t TFileOutput::Write(int Fd, const char* Data, size_t Size) {
  return ::write(Fd, Data, Size);
}

int TFileOutput::CreateUnnamed(const std::string& Folder, mode_t Mode) {
#ifdef O_TMPFILE
  return ::open(Folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, Mode);
#else
  (void)Folder;
  (void)Mode;
  errno = EOPNOTSUPP;
  return -1;
#endif
}

TFileOutput& SystemFileOutput() {
  static TFileOutput system;
  return system;
}

}  // namespace FileIO
