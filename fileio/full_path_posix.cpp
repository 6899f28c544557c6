/*
 * Makes a name absolute through the standard library and falls back to the name as given on an
 * error.
 */
#include "fileio/full_path.h"

#include <filesystem>
#include <system_error>

namespace FileIO {

std::string FullPath(const std::string& FileName) {
  std::error_code error;
  const std::filesystem::path full = std::filesystem::absolute(FileName, error);
  return error ? FileName : full.string();
}

}  // namespace FileIO
