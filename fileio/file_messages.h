#pragma once
// The messages of a failed load or save, the same on every system.

#include <cstddef>
#include <string>

namespace FileIO {

// Raise EFileError "Cannot open file "<full path>". <Why>" or "Cannot create file ...".
[[noreturn]] void ThrowCannotOpen(const std::string& FileName, const std::string& Why);
[[noreturn]] void ThrowCannotCreate(const std::string& FileName, const std::string& Why);
// "Cannot write to "<full path>". <Why>": a device or a pipe, which is written, not created.
[[noreturn]] void ThrowCannotWrite(const std::string& FileName, const std::string& Why);

// Why a save is refused.
extern const char kReadOnlyReason[];
extern const char kPipeWithoutReaderReason[];
extern const char kSocketReason[];
// A target that exists in a folder where no new file may be made: writing over the file
// itself could leave it half old and half new, so the save is refused with this reason.
std::string FolderRefusesNewFilesReason(const std::string& Folder);

// Why a load is refused: the file is larger than Limit, or grew past it while it was read.
std::string TooLargeReason(size_t Bytes, size_t Limit);
std::string GrewPastLimitReason(size_t Limit);

}  // namespace FileIO
