#pragma once
// The error every menu file operation raises; what() is the text the user sees. A file that
// cannot be opened or written raises its base, FileIO::EFileError.

#include <string>

#include "fileio/file_error.h"

namespace MenuFile {

class EMenuFileError : public FileIO::EFileError {
 public:
  explicit EMenuFileError(const std::string& Message) : FileIO::EFileError(Message) {}
};

}  // namespace MenuFile
