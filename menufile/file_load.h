#pragma once
// Reading a whole file into memory.

#include <string>

namespace MenuFile {

// The file's bytes. Failure: EMenuFileError("Cannot open file "<full path>". <system reason>").
std::string LoadFile(const std::string& FileName);

}  // namespace MenuFile
