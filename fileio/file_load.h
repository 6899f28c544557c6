#pragma once
// Reading a whole file into memory.

#include <cstddef>
#include <string>

namespace FileIO {

// The most bytes a menu file may hold. A menu that fits a microcontroller takes a few
// kilobytes and a million items some 75 MB; the limit keeps an endless or enormous file
// from filling the memory.
constexpr size_t kMenuFileSizeLimit = size_t{256} << 20;

// The bytes of a regular file of at most SizeLimit bytes. Anything else is refused at once,
// and a pipe or a device is never waited on: the name is looked at before it is opened and
// opened without waiting. The size is checked before reading and again while reading, for
// a file that grows or says it is smaller than it is.
// Failure: EFileError("Cannot open file "<full path>". " + why): the system's reason,
// "It is a pipe, not a regular file." (or a device or a socket), or the file's size and the
// limit. Long paths are shortened (ShortenedPath).
std::string LoadFile(const std::string& FileName, size_t SizeLimit = kMenuFileSizeLimit);

}  // namespace FileIO
