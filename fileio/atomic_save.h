#pragma once
// Saving a file so that a failure never leaves it half written.

#include <functional>
#include <string>
#include <string_view>
#include <utility>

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

// A save that is in place but not yet flushed to the disk (SaveOwnFile): it survives the
// program's end, and Flush makes it survive the machine's too. Flushing may take long on a
// slow disk, so the caller does it where waiting costs nothing.
class TUnflushedSave {
 public:
  TUnflushedSave() = default;
  ~TUnflushedSave();
  TUnflushedSave(TUnflushedSave&& Other) noexcept;
  TUnflushedSave& operator=(TUnflushedSave&& Other) noexcept;
  TUnflushedSave(const TUnflushedSave&) = delete;
  TUnflushedSave& operator=(const TUnflushedSave&) = delete;

  // Flushes the file and then its folder; false when the disk refused (errno set).
  bool Flush();

 private:
  friend TUnflushedSave SaveOwnFile(const std::string&, std::string_view, TFileOutput&);
#ifndef _WIN32
  TUnflushedSave(int Fd, std::string Folder, TFileOutput& Output)
      : fd_(Fd), folder_(std::move(Folder)), output_(&Output) {}
  int fd_ = -1;
  std::string folder_;
  TFileOutput* output_ = nullptr;
#endif
};

// Saves a file the program keeps for itself alone, such as its recovery copy, with the same
// replacement file as SaveFileAtomically, but the name FileName is what is replaced: a link
// or anything else put in its place is replaced itself, never followed or written through.
// The new file may be read and written by its owner only (0600), from the moment it is made.
// It is put in place before it is flushed to the disk, so that a slow disk delays only its
// durability: the result flushes it. Failure: EFileError as SaveFileAtomically raises it.
TUnflushedSave SaveOwnFile(const std::string& FileName, std::string_view Bytes,
                           TFileOutput& Output = SystemFileOutput());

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
