#pragma once
// What a file held when the program last read or wrote it, to tell later whether another
// program changed it since.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace FileIO {

struct TFileStamp {
  uint64_t Size = 0;
  int64_t Modified = 0;  // the modification time, in the file system's own ticks
  uint64_t Hash = 0;     // ContentHash of the bytes

  bool operator==(const TFileStamp& Other) const {
    return Size == Other.Size && Modified == Other.Modified && Hash == Other.Hash;
  }
};

// The 64-bit FNV-1a hash of Bytes. Its definition is fixed, the same on every build and
// system, so that a stamp kept beside a recovery copy still compares after an update.
uint64_t ContentHash(std::string_view Bytes);

// The stamp of FileName, which was just read or written as Bytes.
TFileStamp StampOf(const std::string& FileName, std::string_view Bytes);

// Stamp as one line of text, to be kept beside a copy of the document, and back; nothing
// for a text that is not one.
std::string StampText(const TFileStamp& Stamp);
std::optional<TFileStamp> StampFromText(std::string_view Text);

enum class TFileChange { Same, Changed, Gone };

// Whether FileName still holds what Stamp describes. A file of another size has changed;
// one of the same size is read and its bytes compared by their hash, whatever its time says:
// a change that kept the size and the time (set back, or within the file system's tick) is a
// change, and one that kept the bytes (touched, or written again the same) is none.
// Now, when given, receives the file's size and time as they are (not its hash).
TFileChange ChangeSince(const std::string& FileName, const TFileStamp& Stamp,
                        TFileStamp* Now = nullptr);

// FileName's size and time alone (Hash 0), without reading it; nothing when it is not there
// or is no file. Cheap enough to ask at every notification about its folder.
std::optional<TFileStamp> SizeAndTimeOf(const std::string& FileName);

}  // namespace FileIO
