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
  size_t Hash = 0;       // of the bytes

  bool operator==(const TFileStamp& Other) const {
    return Size == Other.Size && Modified == Other.Modified && Hash == Other.Hash;
  }
};

// The stamp of FileName, which was just read or written as Bytes.
TFileStamp StampOf(const std::string& FileName, std::string_view Bytes);

// Stamp as one line of text, to be kept beside a copy of the document, and back; nothing
// for a text that is not one (the hash is the same only for the same program).
std::string StampText(const TFileStamp& Stamp);
std::optional<TFileStamp> StampFromText(std::string_view Text);

enum class TFileChange { Same, Changed, Gone };

// Whether FileName still holds what Stamp describes. A file whose time alone changed (touched,
// or written again with the same bytes) is the same; it is read only when its size agrees.
// Now, when given, receives the file's size and time as they are (not its hash).
TFileChange ChangeSince(const std::string& FileName, const TFileStamp& Stamp,
                        TFileStamp* Now = nullptr);

}  // namespace FileIO
