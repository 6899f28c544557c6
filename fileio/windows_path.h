#pragma once
// Paths and reasons as the Windows calls take and give them. Windows only.

#include <string>

namespace FileIO {

// UTF-8, as the rest of the program holds text, to the UTF-16 of the wide calls and back.
// WideFromUtf8 takes only well-formed UTF-8: other bytes raise EFileError with
// NotUtf8NameMessage, as a file name they would name is not the one meant.
std::wstring WideFromUtf8(const std::string& Text);
std::string Utf8FromWide(const std::wstring& Text);

// "The file name "<FileName, each byte that is not UTF-8 as \xNN>" holds bytes that are not
// UTF-8 text ...".
std::string NotUtf8NameMessage(const std::string& FileName);

// FileName made absolute against the working folder, every separator a backslash; FileName
// itself when Windows cannot tell.
std::wstring FullWidePath(const std::string& FileName);

// A full path in the form that lifts the limit of 260 characters: "\\?\C:\..." or
// "\\?\UNC\server\share\...". Such a path is taken as it is, so it must be full already.
std::wstring LongPath(const std::wstring& FullPath);
// The full path without that prefix, as a user writes it.
std::wstring ShortForm(const std::wstring& LongPath);

// True for a path in Windows' device namespace, such as "\\.\pipe\name" or "\\.\COM1":
// no file on a disk. IsPipe tells a named pipe from the other devices.
bool InDeviceNamespace(const std::wstring& FullPath);
bool IsPipe(const std::wstring& FullPath);

// The text of a Windows error: the common failures in the words they have on other systems
// ("No such file or directory"), so that messages read alike everywhere; the rest as Windows
// words them.
std::string WindowsReason(unsigned long Error);
extern const char kIsADirectoryReason[];

// True for the errors with which Windows refuses a file another program holds open.
bool MeansInUse(unsigned long Error);

}  // namespace FileIO
