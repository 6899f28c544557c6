#pragma once
// Which programs hold a file open. Windows only.

#include <string>

namespace FileIO {

// Why a file that another program holds open cannot be used: "The file is in use by another
// program", naming the programs where the Restart Manager can tell which they are.
std::string InUseReason(const std::wstring& Path);

}  // namespace FileIO
