#pragma once
// Saving to a device, a pipe or a socket, which have no content to replace. POSIX only.

#include <sys/types.h>

#include <string>
#include <string_view>

#include "fileio/atomic_save.h"
#include "fileio/file_output.h"

namespace FileIO {

// True for what a save writes in place rather than replacing: anything but a regular file
// or a folder.
bool IsSpecialFile(mode_t Mode);

// Writes the content Produce gives into the device, pipe or socket FileName names, as copying a
// file onto it would, and leaves it where it is: a new file renamed over it would take the place of
// the device for every program. A pipe that no program reads from is refused at once rather than
// waited on. Returns false, having written nothing, when FileName turns out to name a regular
// file after all (it was replaced meanwhile), which the caller replaces as any other.
// Failure: EFileError "Cannot write to "<full path>". " followed by why: the system's reason
// (such as "No space left on device" for a full disk), or what kind of file takes no bytes.
bool WriteSpecialFile(const std::string& FileName, const TContentProducer& Produce,
                      TFileOutput& Output);

}  // namespace FileIO
