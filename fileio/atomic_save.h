#pragma once
// Saving a file so that a failure never leaves it half written.

#include <functional>
#include <string>
#include <string_view>

#include "fileio/file_output.h"

namespace FileIO {

// Writes Bytes to a new file in FileName's folder, flushes it to the disk and renames it
// over FileName, which therefore holds either its old content or all of Bytes, even when
// the program is killed or the machine stops part way. Where the file system allows, the
// new file has no name until it is complete, so that a crash leaves nothing behind. A write
// past the process's file size limit fails like a full disk instead of ending the program.
// Two saves to the same file at once leave one of them whole.
//
// Only a regular file is replaced. A symbolic link is followed, so the link stays and the
// file it leads to is replaced, or created when it does not exist yet. An existing device,
// pipe or socket (POSIX) is written in place, as copying a file onto it would, and stays
// what it is; a failure there raises EFileError "Cannot write to "<full path>". " followed
// by why (WriteSpecialFile). On Windows a device name is refused instead (below).
//
// Failure leaves FileName untouched and no temporary file behind, and raises EFileError
// "Cannot create file "<full path>". " followed by why:
// - "The file is read-only." when FileName exists but may not be written, or has no write
//   permission for anyone (as most editors, root is refused too);
// - "The folder "<folder>" does not allow new files, so the file cannot be replaced
//   safely." when FileName exists but its folder refuses the new file: writing over the
//   file itself could leave it half old and half new;
// - "Is a directory" for a folder; on Windows, a device name such as NUL or COM1 is refused
//   with DeviceNameReason;
// - otherwise the system's reason.
// Long paths are shortened in the message (ShortenedPath).
void SaveFileAtomically(const std::string& FileName, std::string_view Bytes);

// The same through Output, which tests replace with a disk that fails or writes slowly.
void SaveFileAtomically(const std::string& FileName, std::string_view Bytes, TFileOutput& Output);

// Takes each piece of the content in turn.
using TPieceWriter = std::function<void(std::string_view Piece)>;
// Hands the whole content, in order, piece by piece to the writer it is given. A save may
// call it more than once (once for each file it tries), and it must give the same bytes each
// time. An exception it raises leaves FileName untouched and goes on to the caller.
using TContentProducer = std::function<void(const TPieceWriter& Write)>;

// The same for a content made as it is written, far larger than what the program keeps in
// memory at once.
void SaveFileAtomically(const std::string& FileName, const TContentProducer& Produce);
void SaveFileAtomically(const std::string& FileName, const TContentProducer& Produce,
                        TFileOutput& Output);

}  // namespace FileIO
