/*
 * Builds the sentences a user reads when a load or save fails, in two halves. The throwing
 * functions put a file name and a reason into an EFileError; the constants and reason functions
 * supply the second half, so a caller picks a reason and hands it to the thrower that fits the
 * failed step.
 */
#include "fileio/file_messages.h"

#include "fileio/file_error.h"
#include "fileio/full_path.h"

namespace FileIO {

namespace {

constexpr size_t kMebibyte = size_t{1} << 20;

// "300 bytes", or "314572800 bytes (300 MiB)" from a mebibyte on, to a tenth.
std::string SizeText(size_t Bytes) {
  std::string text = std::to_string(Bytes) + " bytes";
  if (Bytes < kMebibyte) return text;
  // Half a mebibyte added before the division rounds to the nearest tenth: 1572864 bytes give 15
  // tenths, shown as "1.5 MiB".
  const size_t tenths = (Bytes * 10 + kMebibyte / 2) / kMebibyte;
  text += " (" + std::to_string(tenths / 10);
  if (tenths % 10 != 0) text += "." + std::to_string(tenths % 10);
  return text + " MiB)";
}

}  // namespace

void ThrowCannotOpen(const std::string& FileName, const std::string& Why) {
  throw EFileError("Cannot open file \"" + PathForMessage(FileName) + "\". " + Why);
}

void ThrowCannotCreate(const std::string& FileName, const std::string& Why) {
  throw EFileError("Cannot create file \"" + PathForMessage(FileName) + "\". " + Why);
}

void ThrowCannotWrite(const std::string& FileName, const std::string& Why) {
  throw EFileError("Cannot write to \"" + PathForMessage(FileName) + "\". " + Why);
}

const char kReadOnlyReason[] = "The file is read-only.";
const char kPipeWithoutReaderReason[] = "It is a pipe that no program reads from.";
const char kSocketReason[] = "It is a socket, which takes no file.";

std::string FolderRefusesNewFilesReason(const std::string& Folder) {
  // The folder is shortened but not made absolute, unlike the file names above, so it shows as the
  // caller passed it.
  return "The folder \"" + ShortenedPath(Folder) +
         "\" does not allow new files, so the file cannot be replaced safely.";
}

std::string TooLargeReason(size_t Bytes, size_t Limit) {
  return "The file holds " + SizeText(Bytes) + ", more than the " + SizeText(Limit) +
         " a menu file may hold.";
}

std::string GrewPastLimitReason(size_t Limit) {
  return "The file holds more than the " + SizeText(Limit) + " a menu file may hold.";
}

}  // namespace FileIO
