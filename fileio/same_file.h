#pragma once
// Whether two names lead to one file.

#include <string>

namespace FileIO {

// True when A and B are the same existing file (by device and inode on POSIX, by volume and
// file index on Windows), whatever the names: another spelling, a link, a hard link. False
// when either does not exist or cannot be looked at.
bool SameFile(const std::string& A, const std::string& B);

}  // namespace FileIO
