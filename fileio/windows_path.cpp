/*
 * Converts file names between UTF-8 and UTF-16, moves paths between plain and prefixed forms, and
 * turns Windows error codes into text. A name passes through WideFromUtf8 inside FullWidePath, and
 * the absolute result is what LongPath, InDeviceNamespace and IsPipe expect, since they judge a
 * path only by its leading characters. Nothing here opens a file or keeps state between calls.
 */
#include "fileio/windows_path.h"

#include <windows.h>

#include <cwctype>
#include <vector>

#include "fileio/file_error.h"
#include "strtools/escaped_text.h"

namespace FileIO {

namespace {

constexpr wchar_t kLongPrefix[] = L"\\\\?\\";
constexpr wchar_t kLongUncPrefix[] = L"\\\\?\\UNC\\";

bool StartsWith(const std::wstring& Text, const wchar_t* Start) {
  return Text.compare(0, std::wcslen(Start), Start) == 0;
}

}  // namespace

std::string NotUtf8NameMessage(const std::string& FileName) {
  return "The file name \"" + StrTools::EscapeControlCharacters(FileName) +
         "\" holds bytes that are not UTF-8 text (written \\xNN here), so it names no file.";
}

std::wstring WideFromUtf8(const std::string& Text) {
  // Empty text returns early because the conversion call rejects a length of zero, which would
  // otherwise look like malformed input.
  if (Text.empty()) return std::wstring();
  const int size = static_cast<int>(Text.size());
  // Bytes that are not UTF-8 would otherwise become U+FFFD each, and the name another file's.
  const int length =
      ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, Text.data(), size, nullptr, 0);
  if (length == 0) throw EFileError(NotUtf8NameMessage(Text));
  std::wstring wide(static_cast<size_t>(length), L'\0');
  ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, Text.data(), size, wide.data(), length);
  return wide;
}

std::string Utf8FromWide(const std::wstring& Text) {
  if (Text.empty()) return std::string();
  const int size = static_cast<int>(Text.size());
  const int length =
      ::WideCharToMultiByte(CP_UTF8, 0, Text.data(), size, nullptr, 0, nullptr, nullptr);
  std::string narrow(static_cast<size_t>(length), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, Text.data(), size, narrow.data(), length, nullptr, nullptr);
  return narrow;
}

std::wstring FullWidePath(const std::string& FileName) {
  const std::wstring wide = WideFromUtf8(FileName);
  // With no buffer the call returns the size including the closing null; the second call returns
  // the length without it. A second result of needed or more means the path grew in between, so
  // the name is returned unresolved.
  const DWORD needed = ::GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
  if (needed == 0) return wide;
  std::vector<wchar_t> full(needed);
  const DWORD length = ::GetFullPathNameW(wide.c_str(), needed, full.data(), nullptr);
  if (length == 0 || length >= needed) return wide;
  return std::wstring(full.data(), length);
}

std::wstring LongPath(const std::wstring& FullPath) {
  // Prefixed and device paths also begin with two backslashes, so they must be caught before the
  // share test. For a share, "\\server\share" loses its first two characters and becomes
  // "\\?\UNC\server\share".
  if (StartsWith(FullPath, kLongPrefix) || StartsWith(FullPath, L"\\\\.\\")) return FullPath;
  if (StartsWith(FullPath, L"\\\\")) return kLongUncPrefix + FullPath.substr(2);
  return kLongPrefix + FullPath;
}

std::wstring ShortForm(const std::wstring& LongPath) {
  // The longer prefix is tested first because it begins with the shorter one; otherwise
  // "\\?\UNC\server\share" would come out as "UNC\server\share".
  if (StartsWith(LongPath, kLongUncPrefix)) return L"\\\\" + LongPath.substr(8);
  if (StartsWith(LongPath, kLongPrefix)) return LongPath.substr(4);
  return LongPath;
}

bool InDeviceNamespace(const std::wstring& FullPath) {
  if (StartsWith(FullPath, L"\\\\.\\")) return true;
  if (!StartsWith(FullPath, kLongPrefix) || StartsWith(FullPath, kLongUncPrefix)) return false;
  // "\\?\C:\..." is a disk's; anything else after the prefix is a device's.
  return !(FullPath.size() >= 6 && FullPath[5] == L':');
}

bool IsPipe(const std::wstring& FullPath) {
  // "\\.\pipe\" is 9 characters long, so a shorter path cannot match; the 5 characters from index
  // 4 are compared in lower case, so "PIPE\" matches too.
  if (!InDeviceNamespace(FullPath) || FullPath.size() < 9) return false;
  std::wstring device = FullPath.substr(4, 5);
  for (wchar_t& c : device) c = static_cast<wchar_t>(std::towlower(c));
  return device == L"pipe\\";
}

const char kIsADirectoryReason[] = "Is a directory";

std::string WindowsReason(unsigned long Error) {
  switch (Error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_BAD_NETPATH:
    case ERROR_INVALID_DRIVE:
      return "No such file or directory";
    case ERROR_ACCESS_DENIED:
      return "Permission denied";
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return "No space left on device";
    case ERROR_FILENAME_EXCED_RANGE:
      return "File name too long";
    case ERROR_WRITE_PROTECT:
      return "Read-only file system";
    case ERROR_DIRECTORY:
      return kIsADirectoryReason;
    default:
      break;
  }
  // The system allocates this buffer, so it is copied and then released with LocalFree. It stays
  // null if no message is found, and the code number is reported instead.
  wchar_t* text = nullptr;
  const DWORD length = ::FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, Error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::wstring reason = length > 0 ? std::wstring(text, length) : std::wstring();
  ::LocalFree(text);
  // System messages usually end in a line break, which would split the sentence they are put into.
  while (!reason.empty() &&
         (reason.back() == L'\r' || reason.back() == L'\n' || reason.back() == L' ')) {
    reason.pop_back();
  }
  if (reason.empty()) return "Windows error " + std::to_string(Error);
  return Utf8FromWide(reason);
}

bool MeansInUse(unsigned long Error) {
  return Error == ERROR_SHARING_VIOLATION || Error == ERROR_LOCK_VIOLATION ||
         Error == ERROR_USER_MAPPED_FILE;
}

}  // namespace FileIO
