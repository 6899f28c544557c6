/*
 * Passes writes, unnamed files and syncs straight to the system, and adds the loop that turns
 * partial writes into a complete one.
 */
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
  // No system call ran to set errno, and callers read it to learn that a named file is needed.
  errno = EOPNOTSUPP;
  return -1;
#endif
}

int TFileOutput::Sync(int Fd) { return ::fsync(Fd); }

TFileOutput& SystemFileOutput() {
  static TFileOutput system;
  return system;
}

bool WriteAll(TFileOutput& Output, int Fd, std::string_view Bytes) {
  size_t done = 0;
  while (done < Bytes.size()) {
    const ssize_t written = Output.Write(Fd, Bytes.data() + done, Bytes.size() - done);
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    // A write may take only part: if 4 of 10 bytes went out, the next round offers the remaining
    // 6.
    done += static_cast<size_t>(written);
  }
  return true;
}

}  // namespace FileIO
