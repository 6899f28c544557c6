/*
 * Reads a whole file through POSIX descriptors into a string, turning each failed system call into
 * an error that carries the full path and the errno text.
 */
#include "menufile/file_load.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "menufile/full_path.h"
#include "menufile/menu_file_error.h"

namespace MenuFile {

namespace {

[[noreturn]] void ThrowCannotOpen(const std::string& FileName, int ErrorNumber) {
  throw EMenuFileError("Cannot open file \"" + FullPath(FileName) + "\". " +
                       SystemReason(ErrorNumber));
}

}  // namespace

std::string LoadFile(const std::string& FileName) {
  const int fd = ::open(FileName.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) ThrowCannotOpen(FileName, errno);
  // Closes the descriptor on every way out, including a throw from the checks or a resize below.
  struct FdCloser {
    int fd;
    ~FdCloser() { ::close(fd); }
  } closer{fd};

  struct stat info;
  if (::fstat(fd, &info) != 0) ThrowCannotOpen(FileName, errno);
  // A directory opens read-only without error, so it is refused here.
  if (S_ISDIR(info.st_mode)) ThrowCannotOpen(FileName, EISDIR);

  // The size is a hint only: the file may change while it is read, and some files report 0.
  std::string bytes;
  size_t filled = 0;
  // The spare byte lets the last read report the end without doubling the buffer: for 100 bytes
  // the buffer is 101, one read fills 100, the next returns 0.
  bytes.resize(info.st_size > 0 ? static_cast<size_t>(info.st_size) + 1 : 4096);
  for (;;) {
    if (filled == bytes.size()) bytes.resize(bytes.size() * 2);
    const ssize_t got = ::read(fd, &bytes[filled], bytes.size() - filled);
    if (got < 0) {
      if (errno == EINTR) continue;
      ThrowCannotOpen(FileName, errno);
    }
    if (got == 0) break;
    filled += static_cast<size_t>(got);
  }
  bytes.resize(filled);
  return bytes;
}

}  // namespace MenuFile
