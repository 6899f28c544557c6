/*
 * Stands in for troublesome disks by limiting each write and then passing it to the real file
 * output, whose result goes back to the caller.
 */
#include "tests/support/test_outputs.h"

#include <time.h>
#include <unistd.h>

#include <algorithm>

namespace MenuFileTest {

namespace {

// The error Linux gives when a file system has no unnamed files.
int RefuseUnnamed() {
  errno = EOPNOTSUPP;
  return -1;
}

}  // namespace

ssize_t TFailingOutput::Write(int Fd, const char* Data, size_t Size) {
  if (left_ == 0) {
    errno = error_;
    return -1;
  }
  // With 10 bytes left, a write of 25 stores at most 10, and once none are left the next call
  // fails.
  const ssize_t written = TFileOutput::Write(Fd, Data, std::min(Size, left_));
  if (written > 0) left_ -= static_cast<size_t>(written);
  return written;
}

int TFailingOutput::CreateUnnamed(const std::string& Folder, mode_t Mode) {
  return noUnnamedFiles_ ? RefuseUnnamed() : TFileOutput::CreateUnnamed(Folder, Mode);
}

ssize_t TPacedOutput::Write(int Fd, const char* Data, size_t Size) {
  const ssize_t written = TFileOutput::Write(Fd, Data, std::min(Size, chunk_));
  if (progressFd_ >= 0) {
    [[maybe_unused]] const ssize_t told = ::write(progressFd_, "w", 1);
  }
  // Microseconds to nanoseconds; the field must stay below one second.
  const timespec pause{0, static_cast<long>(pause_) * 1000};
  ::nanosleep(&pause, nullptr);
  return written;
}

int TPacedOutput::CreateUnnamed(const std::string& Folder, mode_t Mode) {
  return noUnnamedFiles_ ? RefuseUnnamed() : TFileOutput::CreateUnnamed(Folder, Mode);
}

}  // namespace MenuFileTest
