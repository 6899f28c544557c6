/*
 * Prepares a folder for writing and reads files that may not exist yet.
 */
#include "fileio/project_folder.h"

#include <filesystem>
#include <system_error>

#include "fileio/file_error.h"
#include "fileio/file_load.h"

namespace FileIO {

void MakeFolder(const std::string& Folder) {
  std::error_code error;
  const std::filesystem::path path = std::filesystem::u8path(Folder);
  std::filesystem::create_directories(path, error);
  // A plain file of that name may pass the creation without an error, so the result is checked; an
  // error from the check itself is kept and reported.
  if (!error && !std::filesystem::is_directory(path, error) && !error) {
    error = std::make_error_code(std::errc::not_a_directory);
  }
  if (error) throw EFileError("Cannot create folder \"" + Folder + "\". " + error.message());
}

std::optional<std::string> LoadFileIfThere(const std::string& FileName) {
  std::error_code error;
  const std::filesystem::file_status status =
      std::filesystem::symlink_status(std::filesystem::u8path(FileName), error);
  // The link itself is looked at, so a dangling link does not count as absent and goes on to
  // LoadFile.
  if (status.type() == std::filesystem::file_type::not_found) return std::nullopt;
  return LoadFile(FileName);
}

}  // namespace FileIO
