/*
 * Records what a file held as size, time and hash, turns that record into text and back, and later
 * tells whether the file still holds the same bytes. ChangeSince compares sizes first and reads
 * the file only when they match, so the hash decides only between contents of equal length.
 */
#include "fileio/file_stamp.h"

#include <charconv>
#include <filesystem>
#include <system_error>

#include "fileio/file_error.h"
#include "fileio/file_load.h"

namespace FileIO {

namespace {

// Size and time of FileName; false when it is not there (or not a file any more).
bool SizeAndTime(const std::string& FileName, TFileStamp& Stamp) {
  const std::filesystem::path path = std::filesystem::u8path(FileName);
  std::error_code error;
  const uintmax_t size = std::filesystem::file_size(path, error);
  if (error) return false;
  const std::filesystem::file_time_type time = std::filesystem::last_write_time(path, error);
  if (error) return false;
  // Written only after both queries succeed, so a failure leaves the caller's stamp as it was.
  Stamp.Size = size;
  Stamp.Modified = static_cast<int64_t>(time.time_since_epoch().count());
  return true;
}

}  // namespace

uint64_t ContentHash(std::string_view Bytes) {
  constexpr uint64_t kOffsetBasis = 0xCBF29CE484222325u;
  constexpr uint64_t kPrime = 0x100000001B3u;
  uint64_t hash = kOffsetBasis;
  for (const char byte : Bytes) {
    // Without the cast, a byte from 0x80 up would be sign-extended where char is signed, and the
    // hash would differ between systems.
    hash ^= static_cast<unsigned char>(byte);
    hash *= kPrime;
  }
  return hash;
}

std::optional<TFileStamp> SizeAndTimeOf(const std::string& FileName) {
  TFileStamp stamp;
  if (!SizeAndTime(FileName, stamp)) return std::nullopt;
  return stamp;
}

TFileStamp StampOf(const std::string& FileName, std::string_view Bytes) {
  TFileStamp stamp;
  // The result may be ignored: for a file already gone the time stays 0, while size and hash come
  // from Bytes.
  SizeAndTime(FileName, stamp);
  stamp.Size = Bytes.size();
  stamp.Hash = ContentHash(Bytes);
  return stamp;
}

std::string StampText(const TFileStamp& Stamp) {
  return std::to_string(Stamp.Size) + " " + std::to_string(Stamp.Modified) + " " +
         std::to_string(Stamp.Hash);
}

std::optional<TFileStamp> StampFromText(std::string_view Text) {
  TFileStamp stamp;
  const char* at = Text.data();
  const char* end = Text.data() + Text.size();
  // Each number but the last must be followed by one space, and the last must end the text: "12 34
  // 56" is accepted, "12 34" and "12 34 56 " are not.
  const auto field = [&at, end](auto& Value, bool Last) {
    const auto [next, error] = std::from_chars(at, end, Value);
    if (error != std::errc() || (Last ? next != end : next == end || *next != ' ')) return false;
    at = next + (Last ? 0 : 1);
    return true;
  };
  if (!field(stamp.Size, false) || !field(stamp.Modified, false) || !field(stamp.Hash, true)) {
    return std::nullopt;
  }
  return stamp;
}

TFileChange ChangeSince(const std::string& FileName, const TFileStamp& Stamp, TFileStamp* Now) {
  TFileStamp now;
  if (!SizeAndTime(FileName, now)) return TFileChange::Gone;
  // Filled before the comparison, so the caller gets size and time for a changed file too; for
  // Gone it stays untouched.
  if (Now) *Now = now;
  if (now.Size != Stamp.Size) return TFileChange::Changed;
  try {
    return ContentHash(LoadFile(FileName)) == Stamp.Hash ? TFileChange::Same : TFileChange::Changed;
  } catch (const EFileError&) {
    return TFileChange::Changed;  // there, but no longer a file that can be read
  }
}

}  // namespace FileIO
