/*
 * Lets the standard library compare what two names lead to, and counts an error as not the same.
 */
#include "fileio/same_file.h"

#include <filesystem>
#include <system_error>

namespace FileIO {

bool SameFile(const std::string& A, const std::string& B) {
  std::error_code error;
  const bool same =
      std::filesystem::equivalent(std::filesystem::u8path(A), std::filesystem::u8path(B), error);
  return !error && same;
}

}  // namespace FileIO
