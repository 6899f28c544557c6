#pragma once
// The full path of a file name, for messages.

#include <cstddef>
#include <string>

namespace FileIO {

// FileName made absolute against the working folder (not resolved further); FileName itself
// when the working folder cannot be found.
std::string FullPath(const std::string& FileName);

// Paths longer than this are shortened in messages.
constexpr size_t kLongestPathInMessages = 160;

// Path as a message shows it: whole up to kLongestPathInMessages bytes; longer, its start
// and its file name with "..." for what lies between (a file name that is itself too long
// keeps its start and its end). Never cuts a UTF-8 character in two.
std::string ShortenedPath(const std::string& Path);

// The full path of FileName, shortened for a message.
std::string PathForMessage(const std::string& FileName);

// The system's text for an errno value.
std::string SystemReason(int ErrorNumber);

}  // namespace FileIO
