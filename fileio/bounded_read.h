#pragma once
// Reading an open file to its end without holding more than a limit.

#include <cstddef>
#include <functional>
#include <string>

namespace FileIO {

// Reads up to Size bytes to Into; returns how many, 0 at the end of the file. Raises
// EFileError when the system fails.
using TReadChunk = std::function<size_t(char* Into, size_t Size)>;

// All the bytes Read gives. Reported is the size the system gave for the file: a file larger
// than SizeLimit is refused before anything is read, and one that grows past it while it is
// read, or said it was smaller than it is, is refused once the limit is passed.
// Failure: EFileError("Cannot open file "<full path of FileName>". " + the size and the limit).
std::string ReadBounded(const std::string& FileName, size_t Reported, size_t SizeLimit,
                        const TReadChunk& Read);

}  // namespace FileIO
