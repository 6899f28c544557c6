#include "fileio/atomic_save.h"

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cwchar>
#include <string>

#include "fileio/device_names.h"
#include "fileio/file_handle_windows.h"
#include "fileio/file_messages.h"
#include "fileio/file_users_windows.h"
#include "fileio/path_parts.h"
#include "fileio/windows_path.h"

namespace FileIO {

namespace {

// The replacement file's name carries this mark and the number of the process that made
// it, so that a later save can tell its leftovers from the user's files and from the files
// of saves still running.
constexpr wchar_t kTemporaryMark[] = L".quintrel-";
constexpr int kNameAttempts = 100;
// WriteFile takes a 32-bit count, so a file is written a gigabyte at a time, well below 4 GiB.
constexpr size_t kLargestWrite = size_t{1} << 30;

std::wstring FolderOfPath(const std::wstring& Path) {
  const size_t separator = Path.find_last_of(L'\\');
  return separator == std::wstring::npos ? std::wstring(L".") : Path.substr(0, separator);
}

std::wstring NameOfPath(const std::wstring& Path) {
  const size_t separator = Path.find_last_of(L'\\');
  return separator == std::wstring::npos ? Path : Path.substr(separator + 1);
}

bool ProcessIsRunning(DWORD Id) {
  const HANDLE process = ::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, Id);
  // A process that exists but may not be looked at counts as running.
  if (process == nullptr) return ::GetLastError() == ERROR_ACCESS_DENIED;
  DWORD exitCode = 0;
  const bool running = ::GetExitCodeProcess(process, &exitCode) && exitCode == STILL_ACTIVE;
  ::CloseHandle(process);
  return running;
}

// The number of the process that made a replacement file of this Name, or 0.
DWORD MakerOf(const std::wstring& Name) {
  const size_t mark = Name.rfind(kTemporaryMark);
  if (mark == std::wstring::npos) return 0;
  const size_t start = mark + std::wcslen(kTemporaryMark);
  const size_t end = Name.find(L'-', start);
  if (end == std::wstring::npos || end == start) return 0;
  DWORD id = 0;
  for (size_t i = start; i < end; ++i) {
    if (Name[i] < L'0' || Name[i] > L'9') return 0;
    id = id * 10 + static_cast<DWORD>(Name[i] - L'0');
  }
  return id;
}

// Removes the replacement files that saves into Folder left when their process was ended
// before it could clean up. The files of saves that are still running stay.
void RemoveLeftovers(const std::wstring& Folder) {
  WIN32_FIND_DATAW found;
  const std::wstring pattern = Folder + L"\\.*" + kTemporaryMark + L"*.tmp";
  const HANDLE search = ::FindFirstFileW(pattern.c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return;
  do {
    const std::wstring name = found.cFileName;
    const DWORD maker = MakerOf(name);
    if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) || maker == 0 ||
        maker == ::GetCurrentProcessId() || ProcessIsRunning(maker)) {
      continue;
    }
    ::DeleteFileW((Folder + L"\\" + name).c_str());
  } while (::FindNextFileW(search, &found));
  ::FindClose(search);
}

// A fresh name next to Target: ".NAME.quintrel-PID-N.tmp".
std::wstring ReplacementNameNextTo(const std::wstring& Target) {
  static std::atomic<unsigned> serial{0};
  // Keep the name well within the system's limit whatever the target's length.
  std::wstring base = NameOfPath(Target).substr(0, 100);
  if (!base.empty() && base.back() >= 0xD800 && base.back() <= 0xDBFF) base.pop_back();
  return FolderOfPath(Target) + L"\\." + base + kTemporaryMark +
         std::to_wstring(::GetCurrentProcessId()) + L"-" + std::to_wstring(serial++) + L".tmp";
}

// The file that takes the new content, removed unless it has replaced the target.
class TReplacementFile {
 public:
  explicit TReplacementFile(const std::wstring& Target) {
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
      std::wstring name = ReplacementNameNextTo(Target);
      // No sharing: while it is written, nobody else opens or removes it.
      file_ = TFileHandle(::CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                        FILE_ATTRIBUTE_NORMAL, nullptr));
      if (file_.IsOpen()) {
        name_ = std::move(name);
        return;
      }
      error_ = ::GetLastError();
      if (error_ != ERROR_FILE_EXISTS && error_ != ERROR_ALREADY_EXISTS) return;
    }
  }
  ~TReplacementFile() {
    if (file_.IsOpen()) file_.Close();
    if (!name_.empty()) ::DeleteFileW(name_.c_str());
  }
  TReplacementFile(const TReplacementFile&) = delete;
  TReplacementFile& operator=(const TReplacementFile&) = delete;

  bool IsOpen() const { return file_.IsOpen(); }
  DWORD Error() const { return error_; }
  HANDLE Handle() const { return file_.Get(); }
  const std::wstring& Name() const { return name_; }
  bool Close() { return file_.Close(); }
  // It has taken the target's place and is no longer ours to remove.
  void Release() { name_.clear(); }

 private:
  TFileHandle file_;
  std::wstring name_;
  DWORD error_ = 0;
};

// Writes all of Bytes; false with the reason in GetLastError() when Windows refuses part of it.
bool WriteAll(TFileOutput& Output, HANDLE File, std::string_view Bytes) {
  size_t done = 0;
  while (done < Bytes.size()) {
    const auto size = static_cast<unsigned long>(std::min(Bytes.size() - done, kLargestWrite));
    unsigned long written = 0;
    if (!Output.Write(File, Bytes.data() + done, size, written)) return false;
    if (written == 0) {
      ::SetLastError(ERROR_WRITE_FAULT);
      return false;
    }
    done += written;
  }
  return true;
}

// A symbolic link or junction is followed, so the link stays and the file it names is
// replaced; any other path is returned as it is.
std::wstring ResolveLink(const std::wstring& Path) {
  const DWORD attributes = ::GetFileAttributesW(Path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
    return Path;
  }
  const TFileHandle file(
      ::CreateFileW(Path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  if (!file.IsOpen()) return Path;
  std::wstring resolved(32768, L'\0');
  const DWORD length = ::GetFinalPathNameByHandleW(file.Get(), resolved.data(),
                                                   static_cast<DWORD>(resolved.size()), 0);
  if (length == 0 || length >= resolved.size()) return Path;
  resolved.resize(length);
  return LongPath(resolved);
}

// The target may only be replaced when no other program holds it open without letting
// others remove it: renaming the new file over it needs that.
bool HeldByAnotherProgram(const std::wstring& Target) {
  const TFileHandle probe(::CreateFileW(Target.c_str(), DELETE,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                        nullptr, OPEN_EXISTING, 0, nullptr));
  return !probe.IsOpen() && MeansInUse(::GetLastError());
}

[[noreturn]] void ThrowCreateError(const std::string& FileName, const std::wstring& Target,
                                   DWORD Error) {
  ThrowCannotCreate(FileName, MeansInUse(Error) ? InUseReason(Target) : WindowsReason(Error));
}

// The attributes a replaced file keeps. ReplaceFileW carries them over on Windows, but not
// every implementation of it does, so the new file takes them first.
constexpr DWORD kKeptAttributes = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                                  FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

// Puts the written file in the target's place. ReplaceFileW keeps the target's attributes,
// security and creation time; a target that does not exist takes the file's name.
DWORD PutInPlace(const std::wstring& File, const std::wstring& Target, bool Existing) {
  if (Existing) {
    const DWORD attributes = ::GetFileAttributesW(Target.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & kKeptAttributes)) {
      ::SetFileAttributesW(File.c_str(), attributes & kKeptAttributes);
    }
  } else {
    if (::MoveFileExW(File.c_str(), Target.c_str(), MOVEFILE_WRITE_THROUGH)) return 0;
    const DWORD error = ::GetLastError();
    // Another program made the target meanwhile: replace it as any other.
    if (error != ERROR_ALREADY_EXISTS && error != ERROR_FILE_EXISTS) return error;
  }
  if (::ReplaceFileW(Target.c_str(), File.c_str(), nullptr,
                     REPLACEFILE_IGNORE_MERGE_ERRORS | REPLACEFILE_IGNORE_ACL_ERRORS, nullptr,
                     nullptr)) {
    return 0;
  }
  const DWORD error = ::GetLastError();
  // Windows says it could not remove or rename the target; the usual cause is a program
  // holding it open.
  if ((error == ERROR_UNABLE_TO_REMOVE_REPLACED || error == ERROR_ACCESS_DENIED) &&
      HeldByAnotherProgram(Target)) {
    return ERROR_SHARING_VIOLATION;
  }
  return error;
}

// ReplaceFileW can fail after it has removed the target, with the new content left under
// the replacement's name only. That file must not go with the failed save: it takes the
// target's name after all, or else "NAME.new", which no later save takes for a leftover.
// Returns where the content is, empty when it is in the target.
std::wstring RescueNewContent(const std::wstring& File, const std::wstring& Target) {
  if (::MoveFileExW(File.c_str(), Target.c_str(), MOVEFILE_WRITE_THROUGH)) return {};
  const std::wstring beside = Target + L".new";
  if (::MoveFileExW(File.c_str(), beside.c_str(), MOVEFILE_WRITE_THROUGH)) return beside;
  return File;
}

}  // namespace

void SaveFileAtomically(const std::string& FileName, std::string_view Bytes) {
  SaveFileAtomically(FileName, Bytes, SystemFileOutput());
}

void SaveFileAtomically(const std::string& FileName, std::string_view Bytes, TFileOutput& Output) {
  SaveFileAtomically(
      FileName, [Bytes](const TPieceWriter& Write) { Write(Bytes); }, Output);
}

void SaveFileAtomically(const std::string& FileName, const TContentProducer& Produce) {
  SaveFileAtomically(FileName, Produce, SystemFileOutput());
}

void SaveFileAtomically(const std::string& FileName, const TContentProducer& Produce,
                        TFileOutput& Output) {
  const std::string name = BaseNameOf(FileName);
  if (IsWindowsDeviceName(name)) ThrowCannotCreate(FileName, DeviceNameReason(name));
  const std::wstring full = FullWidePath(FileName);
  if (InDeviceNamespace(full)) ThrowCannotCreate(FileName, DeviceNameReason(Utf8FromWide(full)));
  const std::wstring target = ResolveLink(LongPath(full));

  bool existing = false;
  const DWORD attributes = ::GetFileAttributesW(target.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES) {
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) ThrowCannotCreate(FileName, kIsADirectoryReason);
    if (attributes & FILE_ATTRIBUTE_READONLY) ThrowCannotCreate(FileName, kReadOnlyReason);
    if (HeldByAnotherProgram(target)) ThrowCannotCreate(FileName, InUseReason(target));
    existing = true;
  } else if (const DWORD error = ::GetLastError(); error != ERROR_FILE_NOT_FOUND) {
    ThrowCreateError(FileName, target, error);
  }

  const std::wstring folder = FolderOfPath(target);
  RemoveLeftovers(folder);
  TReplacementFile file(target);
  if (!file.IsOpen()) {
    if (existing && file.Error() == ERROR_ACCESS_DENIED) {
      ThrowCannotCreate(FileName, FolderRefusesNewFilesReason(Utf8FromWide(ShortForm(folder))));
    }
    ThrowCreateError(FileName, target, file.Error());
  }
  Produce([&](std::string_view Piece) {
    if (!WriteAll(Output, file.Handle(), Piece))
      ThrowCreateError(FileName, target, ::GetLastError());
  });
  if (!::FlushFileBuffers(file.Handle()) || !file.Close()) {
    ThrowCreateError(FileName, target, ::GetLastError());
  }
  if (const DWORD error = PutInPlace(file.Name(), target, existing)) {
    if (error == ERROR_UNABLE_TO_MOVE_REPLACEMENT &&
        ::GetFileAttributesW(target.c_str()) == INVALID_FILE_ATTRIBUTES) {
      const std::wstring written = file.Name();
      file.Release();
      const std::wstring kept = RescueNewContent(written, target);
      if (kept.empty()) return;
      ThrowCannotCreate(FileName, WindowsReason(error) + " The new content is in \"" +
                                      Utf8FromWide(ShortForm(kept)) + "\".");
    }
    ThrowCreateError(FileName, target, error);
  }
  file.Release();
}

TUnflushedSave::~TUnflushedSave() = default;
TUnflushedSave::TUnflushedSave(TUnflushedSave&&) noexcept = default;
TUnflushedSave& TUnflushedSave::operator=(TUnflushedSave&&) noexcept = default;

// The save below flushes the file before it puts it in place.
bool TUnflushedSave::Flush() { return true; }

TUnflushedSave SaveOwnFile(const std::string& FileName, std::string_view Bytes,
                           TFileOutput& Output) {
  // A link put in the copy's place is removed itself, so the save makes the name afresh
  // instead of following it. The folder is the user's own, where the file's default
  // security already keeps others out.
  const std::wstring path = LongPath(FullWidePath(FileName));
  const DWORD attributes = ::GetFileAttributesW(path.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
      ::RemoveDirectoryW(path.c_str());
    } else {
      ::DeleteFileW(path.c_str());
    }
  }
  SaveFileAtomically(FileName, Bytes, Output);
  return TUnflushedSave();
}

}  // namespace FileIO
