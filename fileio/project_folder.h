#pragma once
// The folder a generated project is written to, and what it holds already.

#include <optional>
#include <string>

namespace FileIO {

// Creates Folder and every folder above it that is missing; nothing when it is there.
// Failure: EFileError("Cannot create folder "<path>". " + why), also for a file of that name.
void MakeFolder(const std::string& Folder);

// The bytes of FileName when it is a regular file (read as LoadFile reads), nothing when
// there is nothing of that name. Failure: EFileError, for a name that is something else.
std::optional<std::string> LoadFileIfThere(const std::string& FileName);

}  // namespace FileIO
