#pragma once
// The calls through which a save reaches the disk. The system's own by default; tests put in
// a disk that fills up part way, one that writes slowly, or a file system that has no
// unnamed files.

#ifndef _WIN32
#include <sys/types.h>
#endif

#include <cstddef>
#include <string>
#include <string_view>

namespace FileIO {

class TFileOutput {
 public:
  virtual ~TFileOutput() = default;

#ifdef _WIN32
  // As WriteFile on File, a file's HANDLE: false with the reason in GetLastError().
  virtual bool Write(void* File, const char* Data, unsigned long Size, unsigned long& Written);
#else
  // As write(2): the number of bytes written, or -1 with errno set.
  virtual ssize_t Write(int Fd, const char* Data, size_t Size);
  // A new file without a name in Folder, open for writing (Linux's O_TMPFILE), or -1 with
  // errno set. EOPNOTSUPP, EISDIR or EINVAL mean the file system cannot make one.
  virtual int CreateUnnamed(const std::string& Folder, mode_t Mode);
  // As fsync(2): 0, or -1 with errno set.
  virtual int Sync(int Fd);
#endif
};

// The system's calls, unchanged.
TFileOutput& SystemFileOutput();

#ifndef _WIN32
// Writes all of Bytes to Fd through Output, again after an interruption; false with errno set
// when the system refuses part of it.
bool WriteAll(TFileOutput& Output, int Fd, std::string_view Bytes);
#endif

}  // namespace FileIO
