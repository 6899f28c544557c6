#pragma once
// Saving a file so that a failure never leaves it half written.

#include <string>
#include <string_view>

namespace MenuFile {

// Writes Bytes to a new file in FileName's folder, flushes it to the disk and renames it
// over FileName, which therefore holds either its old content or all of Bytes. On failure
// FileName is untouched, no temporary file is left behind, and EMenuFileError says
// "Cannot create file "<full path>". <system reason>".
// When the folder does not let us create a file but FileName exists and may be read and
// written, it is written in place instead; a write that stops part way there puts back
// the bytes it overwrote, so FileName still holds its old content.
void SaveFileAtomically(const std::string& FileName, std::string_view Bytes);

}  // namespace MenuFile
