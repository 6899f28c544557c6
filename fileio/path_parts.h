#pragma once
// The folder and the last part of a path, as the save needs them.

#include <string>

namespace FileIO {

// The characters that end a folder's name in a path.
#ifdef _WIN32
constexpr char kPathSeparators[] = "/\\";
#else
constexpr char kPathSeparators[] = "/";
#endif

// Everything before the last separator: "." when there is none, "/" for a file in the root.
std::string FolderOf(const std::string& Path);
// Everything after the last separator.
std::string BaseNameOf(const std::string& Path);

}  // namespace FileIO
