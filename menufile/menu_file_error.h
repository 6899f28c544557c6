#pragma once
// The errors every menu file operation raises; what() is the text the user sees. A file that
// cannot be opened or written raises their base, FileIO::EFileError.

#include <string>

#include "fileio/file_error.h"

namespace MenuFile {

class EMenuFileError : public FileIO::EFileError {
 public:
  explicit EMenuFileError(const std::string& Message) : FileIO::EFileError(Message) {}
};

// The file was read, but it holds nothing of a menu file: another header, a text, random
// bytes. Read on, it would come in as an empty menu.
class ENoMenuError : public EMenuFileError {
 public:
  using EMenuFileError::EMenuFileError;
};

}  // namespace MenuFile
