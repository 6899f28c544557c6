#include "fileio/bounded_read.h"

#include <algorithm>
#include <cstdint>

#include "fileio/file_messages.h"

namespace FileIO {

std::string ReadBounded(const std::string& FileName, size_t Reported, size_t SizeLimit,
                        const TReadChunk& Read) {
  if (Reported > SizeLimit) ThrowCannotOpen(FileName, TooLargeReason(Reported, SizeLimit));
  // The size is a hint only: the file may grow while it is read, and some files report 0.
  // The buffer never grows beyond one byte over the limit, which is enough to see it broken.
  const size_t bufferLimit = SizeLimit < SIZE_MAX ? SizeLimit + 1 : SIZE_MAX;
  std::string bytes;
  size_t filled = 0;
  bytes.resize(std::min(Reported > 0 ? Reported + 1 : 4096, bufferLimit));
  for (;;) {
    if (filled == bytes.size()) bytes.resize(std::min(bytes.size() * 2, bufferLimit));
    const size_t got = Read(&bytes[filled], bytes.size() - filled);
    if (got == 0) break;
    filled += got;
    if (filled > SizeLimit) ThrowCannotOpen(FileName, GrewPastLimitReason(SizeLimit));
  }
  bytes.resize(filled);
  return bytes;
}

}  // namespace FileIO
