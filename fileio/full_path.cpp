#include "fileio/full_path.h"

#include <cstring>

#include "fileio/path_parts.h"

namespace FileIO {

namespace {

constexpr char kElision[] = "...";
constexpr size_t kElisionLength = sizeof kElision - 1;
// The longest file name a shortened path keeps whole.
constexpr size_t kLongestKeptName = kLongestPathInMessages / 2;

bool IsUtf8Continuation(char Byte) { return (static_cast<unsigned char>(Byte) & 0xC0) == 0x80; }

// The first Length bytes of Text or fewer, ending on a character boundary.
std::string Head(const std::string& Text, size_t Length) {
  if (Length >= Text.size()) return Text;
  while (Length > 0 && IsUtf8Continuation(Text[Length])) --Length;
  return Text.substr(0, Length);
}

// The last Length bytes of Text or fewer, starting on a character boundary.
std::string Tail(const std::string& Text, size_t Length) {
  if (Length >= Text.size()) return Text;
  size_t start = Text.size() - Length;
  while (start < Text.size() && IsUtf8Continuation(Text[start])) ++start;
  return Text.substr(start);
}

}  // namespace

std::string ShortenedPath(const std::string& Path) {
  if (Path.size() <= kLongestPathInMessages) return Path;
  const size_t slash = Path.find_last_of(kPathSeparators);
  std::string name = slash == std::string::npos ? Path : Path.substr(slash);
  if (name.size() > kLongestKeptName) {
    const size_t half = (kLongestKeptName - kElisionLength) / 2;
    name = Head(name, half) + kElision + Tail(name, half);
  }
  return Head(Path, kLongestPathInMessages - kElisionLength - name.size()) + kElision + name;
}

std::string PathForMessage(const std::string& FileName) {
  return ShortenedPath(FullPath(FileName));
}

std::string SystemReason(int ErrorNumber) { return std::strerror(ErrorNumber); }

}  // namespace FileIO
