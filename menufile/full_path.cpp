/*
 * Supplies the path and reason texts for error messages; the named file need not exist.
 */
#include "menufile/full_path.h"

#include <cstring>
#include <filesystem>
#include <system_error>

namespace MenuFile {

std::string FullPath(const std::string& FileName) {
  std::error_code error;
  // With the error_code overload, failure is returned, not thrown.
  const std::filesystem::path full = std::filesystem::absolute(FileName, error);
  return error ? FileName : full.string();
}

std::string SystemReason(int ErrorNumber) { return std::strerror(ErrorNumber); }

}  // namespace MenuFile
