#pragma once
// The folder and the last part of a path, as the save needs them.

#include <string>

namespace FileIO {

// Everything before the last '/': "." when there is none, "/" for a file in the root.
std::string FolderOf(const std::string& Path);
// Everything after the last '/'.
std::string BaseNameOf(const std::string& Path);

}  // namespace FileIO
