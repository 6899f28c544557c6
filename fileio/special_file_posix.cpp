#include "fileio/special_file.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>

#include "fileio/file_descriptor.h"
#include "fileio/file_messages.h"
#include "fileio/full_path.h"

namespace FileIO {

namespace {

// Why opening a file of Mode for writing failed with Error.
std::string OpenReason(mode_t Mode, int Error) {
  if (Error == ENXIO && S_ISFIFO(Mode)) return kPipeWithoutReaderReason;
  if (Error == ENXIO && S_ISSOCK(Mode)) return kSocketReason;
  return SystemReason(Error);
}

}  // namespace

bool IsSpecialFile(mode_t Mode) { return !S_ISREG(Mode) && !S_ISDIR(Mode); }

bool WriteSpecialFile(const std::string& FileName, const TContentProducer& Produce,
                      TFileOutput& Output) {
  struct stat info;
  if (::stat(FileName.c_str(), &info) != 0) ThrowCannotWrite(FileName, SystemReason(errno));
  // Without waiting: a pipe nobody reads would otherwise hold the program until someone does.
  // Never truncated, never created: only what is there already is written.
  TFileDescriptor file(::open(FileName.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC));
  if (!file.IsOpen()) ThrowCannotWrite(FileName, OpenReason(info.st_mode, errno));
  if (::fstat(file.Get(), &info) != 0) ThrowCannotWrite(FileName, SystemReason(errno));
  if (!IsSpecialFile(info.st_mode)) return false;
  // Once open, a pipe's reader is waited on as for any program that writes to it.
  const int flags = ::fcntl(file.Get(), F_GETFL);
  if (flags < 0 || ::fcntl(file.Get(), F_SETFL, flags & ~O_NONBLOCK) != 0) {
    ThrowCannotWrite(FileName, SystemReason(errno));
  }
  Produce([&](std::string_view Piece) {
    if (!WriteAll(Output, file.Get(), Piece)) ThrowCannotWrite(FileName, SystemReason(errno));
  });
  if (!file.Close()) ThrowCannotWrite(FileName, SystemReason(errno));
  return true;
}

}  // namespace FileIO
