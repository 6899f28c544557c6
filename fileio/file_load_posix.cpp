/*
 * Loads a regular file on POSIX systems. LoadFile checks the type by name, opens the file, checks
 * the descriptor again, then lets ReadBounded drive the reading through a callback. Errors leave
 * as exceptions, and TFileDescriptor closes the file then too.
 */
#include "fileio/file_load.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "fileio/bounded_read.h"
#include "fileio/file_descriptor.h"
#include "fileio/file_messages.h"
#include "fileio/full_path.h"

namespace FileIO {

namespace {

[[noreturn]] void ThrowOpenError(const std::string& FileName, int ErrorNumber) {
  ThrowCannotOpen(FileName, SystemReason(ErrorNumber));
}

// Refuses all but a regular file, naming what it is instead.
void RequireRegularFile(const std::string& FileName, mode_t Mode) {
  if (S_ISREG(Mode)) return;
  if (S_ISDIR(Mode)) ThrowOpenError(FileName, EISDIR);
  const char* kind = S_ISFIFO(Mode)   ? "a pipe"
                     : S_ISCHR(Mode)  ? "a character device"
                     : S_ISBLK(Mode)  ? "a block device"
                     : S_ISSOCK(Mode) ? "a socket"
                                      : nullptr;
  ThrowCannotOpen(FileName, kind ? std::string("It is ") + kind + ", not a regular file."
                                 : std::string("It is not a regular file."));
}

}  // namespace

std::string LoadFile(const std::string& FileName, size_t SizeLimit) {
  struct stat info;
  if (::stat(FileName.c_str(), &info) != 0) ThrowOpenError(FileName, errno);
  RequireRegularFile(FileName, info.st_mode);
  // Should the name have become a pipe or a device since, opening it still does not wait.
  TFileDescriptor file(::open(FileName.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (!file.IsOpen()) ThrowOpenError(FileName, errno);
  // The name may lead to another file since stat, so type and size come from the descriptor that
  // is read.
  if (::fstat(file.Get(), &info) != 0) ThrowOpenError(FileName, errno);
  RequireRegularFile(FileName, info.st_mode);
  const int flags = ::fcntl(file.Get(), F_GETFL);
  // F_SETFL replaces the status flags together, so the current ones go back without O_NONBLOCK.
  if (flags < 0 || ::fcntl(file.Get(), F_SETFL, flags & ~O_NONBLOCK) != 0) {
    ThrowOpenError(FileName, errno);
  }

  // With 300 here ReadBounded starts with 301 bytes, limit permitting, leaving room to notice the
  // end; with 0 it starts with 4096.
  const size_t reported = info.st_size > 0 ? static_cast<size_t>(info.st_size) : 0;
  return ReadBounded(FileName, reported, SizeLimit, [&](char* Into, size_t Size) {
    // Repeats a read that a signal interrupted; 0 is passed on as the end of the file.
    for (;;) {
      const ssize_t got = ::read(file.Get(), Into, Size);
      if (got >= 0) return static_cast<size_t>(got);
      if (errno != EINTR) ThrowOpenError(FileName, errno);
    }
  });
}

}  // namespace FileIO
