#pragma once
// The full path of a file name, for messages.

#include <string>

namespace MenuFile {

// FileName made absolute against the working folder (not resolved further); FileName itself
// when the working folder cannot be found.
std::string FullPath(const std::string& FileName);

// The system's text for an errno value.
std::string SystemReason(int ErrorNumber);

}  // namespace MenuFile
