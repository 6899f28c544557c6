#include "fileio/file_load.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>

#include "fileio/file_descriptor.h"
#include "fileio/full_path.h"
#include "fileio/file_error.h"

namespace FileIO {

namespace {

constexpr size_t kMebibyte = size_t{1} << 20;

[[noreturn]] void ThrowCannotOpen(const std::string& FileName, const std::string& Why) {
  throw EFileError("Cannot open file \"" + PathForMessage(FileName) + "\". " + Why);
}

[[noreturn]] void ThrowCannotOpen(const std::string& FileName, int ErrorNumber) {
  ThrowCannotOpen(FileName, SystemReason(ErrorNumber));
}

// "300 bytes", or "314572800 bytes (300 MiB)" from a mebibyte on, to a tenth.
std::string SizeText(size_t Bytes) {
  std::string text = std::to_string(Bytes) + " bytes";
  if (Bytes < kMebibyte) return text;
  const size_t tenths = (Bytes * 10 + kMebibyte / 2) / kMebibyte;
  text += " (" + std::to_string(tenths / 10);
  if (tenths % 10 != 0) text += "." + std::to_string(tenths % 10);
  return text + " MiB)";
}

// Refuses all but a regular file, naming what it is instead.
void RequireRegularFile(const std::string& FileName, mode_t Mode) {
  if (S_ISREG(Mode)) return;
  if (S_ISDIR(Mode)) ThrowCannotOpen(FileName, EISDIR);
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
  if (::stat(FileName.c_str(), &info) != 0) ThrowCannotOpen(FileName, errno);
  RequireRegularFile(FileName, info.st_mode);
  // Should the name have become a pipe or a device since, opening it still does not wait.
  TFileDescriptor file(::open(FileName.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (!file.IsOpen()) ThrowCannotOpen(FileName, errno);
  if (::fstat(file.Get(), &info) != 0) ThrowCannotOpen(FileName, errno);
  RequireRegularFile(FileName, info.st_mode);
  const int flags = ::fcntl(file.Get(), F_GETFL);
  if (flags < 0 || ::fcntl(file.Get(), F_SETFL, flags & ~O_NONBLOCK) != 0) {
    ThrowCannotOpen(FileName, errno);
  }

  const size_t reported = info.st_size > 0 ? static_cast<size_t>(info.st_size) : 0;
  if (reported > SizeLimit) {
    ThrowCannotOpen(FileName, "The file holds " + SizeText(reported) + ", more than the " +
                                  SizeText(SizeLimit) + " a menu file may hold.");
  }
  // The size is a hint only: the file may grow while it is read, and some files report 0.
  // The buffer never grows beyond one byte over the limit, which is enough to see it broken.
  const size_t bufferLimit = SizeLimit < SIZE_MAX ? SizeLimit + 1 : SIZE_MAX;
  std::string bytes;
  size_t filled = 0;
  bytes.resize(std::min(reported > 0 ? reported + 1 : 4096, bufferLimit));
  for (;;) {
    if (filled == bytes.size()) bytes.resize(std::min(bytes.size() * 2, bufferLimit));
    const ssize_t got = ::read(file.Get(), &bytes[filled], bytes.size() - filled);
    if (got < 0) {
      if (errno == EINTR) continue;
      ThrowCannotOpen(FileName, errno);
    }
    if (got == 0) break;
    filled += static_cast<size_t>(got);
    if (filled > SizeLimit) {
      // It grew while it was read, or said it was smaller than it is.
      ThrowCannotOpen(FileName, "The file holds more than the " + SizeText(SizeLimit) +
                                    " a menu file may hold.");
    }
  }
  bytes.resize(filled);
  return bytes;
}

}  // namespace FileIO
