#pragma once
// The error every menu file operation raises; what() is the text the user sees.

#include <stdexcept>
#include <string>

namespace MenuFile {

class EMenuFileError : public std::runtime_error {
 public:
  explicit EMenuFileError(const std::string& Message) : std::runtime_error(Message) {}
};

}  // namespace MenuFile
