/*
 * Chains the wide path helpers and returns their result in UTF-8.
 */
#include "fileio/full_path.h"

#include "fileio/windows_path.h"

namespace FileIO {

std::string FullPath(const std::string& FileName) {
  return Utf8FromWide(ShortForm(FullWidePath(FileName)));
}

}  // namespace FileIO
