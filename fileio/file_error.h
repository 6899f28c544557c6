#pragma once
// The error every file operation raises; what() is the text the user sees.

#include <stdexcept>
#include <string>

namespace FileIO {

class EFileError : public std::runtime_error {
 public:
  explicit EFileError(const std::string& Message) : std::runtime_error(Message) {}
};

}  // namespace FileIO
