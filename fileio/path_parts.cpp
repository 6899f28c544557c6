/*
 * Splits a path at its last separator into folder and last part.
 */
#include "fileio/path_parts.h"

namespace FileIO {

std::string FolderOf(const std::string& Path) {
  const size_t slash = Path.find_last_of(kPathSeparators);
  if (slash == std::string::npos) return ".";
  // For "/a" the general case below would give an empty folder.
  if (slash == 0) return "/";
  return Path.substr(0, slash);
}

std::string BaseNameOf(const std::string& Path) {
  const size_t slash = Path.find_last_of(kPathSeparators);
  return slash == std::string::npos ? Path : Path.substr(slash + 1);
}

}  // namespace FileIO
