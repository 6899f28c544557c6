#include "fileio/file_load.h"

#include <windows.h>

#include <algorithm>

#include "fileio/bounded_read.h"
#include "fileio/device_names.h"
#include "fileio/file_handle_windows.h"
#include "fileio/file_messages.h"
#include "fileio/file_users_windows.h"
#include "fileio/path_parts.h"
#include "fileio/windows_path.h"

namespace FileIO {

namespace {

// ReadFile takes a 32-bit count, so a file is read a gigabyte at a time, well below 4 GiB.
constexpr size_t kLargestRead = size_t{1} << 30;

constexpr char kCharacterDevice[] = "It is a character device, not a regular file.";
constexpr char kPipe[] = "It is a pipe, not a regular file.";

[[noreturn]] void ThrowOpenError(const std::string& FileName, const std::wstring& Path,
                                 DWORD Error) {
  ThrowCannotOpen(FileName, MeansInUse(Error) ? InUseReason(Path) : WindowsReason(Error));
}

// Refuses all but a file on a disk, naming what it is instead.
void RequireDiskFile(const std::string& FileName, HANDLE File) {
  switch (::GetFileType(File)) {
    case FILE_TYPE_DISK:
      return;
    case FILE_TYPE_PIPE:
      ThrowCannotOpen(FileName, kPipe);
    case FILE_TYPE_CHAR:
      ThrowCannotOpen(FileName, kCharacterDevice);
    default:
      ThrowCannotOpen(FileName, "It is not a regular file.");
  }
}

}  // namespace

std::string LoadFile(const std::string& FileName, size_t SizeLimit) {
  // A device is refused by its name, before opening it could wait on a console, a port or a
  // pipe's writer, or take the pipe's place from its reader.
  if (IsWindowsDeviceName(BaseNameOf(FileName))) ThrowCannotOpen(FileName, kCharacterDevice);
  const std::wstring full = FullWidePath(FileName);
  if (IsPipe(full)) ThrowCannotOpen(FileName, kPipe);
  if (InDeviceNamespace(full)) ThrowCannotOpen(FileName, "It is a device, not a regular file.");
  const std::wstring path = LongPath(full);
  WIN32_FILE_ATTRIBUTE_DATA attributes;
  if (!::GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &attributes)) {
    ThrowOpenError(FileName, path, ::GetLastError());
  }
  if (attributes.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
    ThrowCannotOpen(FileName, kIsADirectoryReason);
  }
  // Sharing everything: reading the file does not stop another program from saving it.
  const TFileHandle file(::CreateFileW(path.c_str(), GENERIC_READ,
                                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                       nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
  if (!file.IsOpen()) ThrowOpenError(FileName, path, ::GetLastError());
  RequireDiskFile(FileName, file.Get());
  LARGE_INTEGER size;
  if (!::GetFileSizeEx(file.Get(), &size)) ThrowOpenError(FileName, path, ::GetLastError());

  const size_t reported = size.QuadPart > 0 ? static_cast<size_t>(size.QuadPart) : 0;
  return ReadBounded(FileName, reported, SizeLimit, [&](char* Into, size_t Size) {
    DWORD got = 0;
    if (!::ReadFile(file.Get(), Into, static_cast<DWORD>(std::min(Size, kLargestRead)), &got,
                    nullptr)) {
      ThrowOpenError(FileName, path, ::GetLastError());
    }
    return static_cast<size_t>(got);
  });
}

}  // namespace FileIO
