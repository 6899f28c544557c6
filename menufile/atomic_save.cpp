#include "menufile/atomic_save.h"

#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <optional>

#include "menufile/full_path.h"
#include "menufile/menu_file_error.h"

namespace MenuFile {

namespace {

// An open file descriptor, closed when it goes out of scope.
class TFileDescriptor {
 public:
  explicit TFileDescriptor(int Fd = -1) : fd_(Fd) {}
  ~TFileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  TFileDescriptor(const TFileDescriptor&) = delete;
  TFileDescriptor& operator=(const TFileDescriptor&) = delete;

  int Get() const { return fd_; }
  // Closes now and reports the result, for the files we write: close can reveal a failed
  // write.
  bool Close() {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

// Removes a temporary file unless it was renamed into place.
class TTemporaryFile {
 public:
  explicit TTemporaryFile(std::string Path) : path_(std::move(Path)) {}
  ~TTemporaryFile() {
    if (!path_.empty()) ::unlink(path_.c_str());
  }
  TTemporaryFile(const TTemporaryFile&) = delete;
  TTemporaryFile& operator=(const TTemporaryFile&) = delete;

  const std::string& Path() const { return path_; }
  void Keep() { path_.clear(); }

 private:
  std::string path_;
};

[[noreturn]] void ThrowCannotCreate(const std::string& FileName, int ErrorNumber) {
  throw EMenuFileError("Cannot create file \"" + FullPath(FileName) + "\". " +
                       SystemReason(ErrorNumber));
}

// Writes all of Bytes; false with errno set when the system refuses part of it. Written,
// when given, receives the number of bytes that did reach the file.
bool WriteAll(int Fd, std::string_view Bytes, size_t* Written = nullptr) {
  size_t done = 0;
  while (done < Bytes.size()) {
    const ssize_t written = ::write(Fd, Bytes.data() + done, Bytes.size() - done);
    if (written < 0) {
      if (errno == EINTR) continue;
      if (Written) *Written = done;
      return false;
    }
    done += static_cast<size_t>(written);
  }
  if (Written) *Written = done;
  return true;
}

// The rest of the file from its current offset; false with errno set on a failed read.
bool ReadAll(int Fd, std::string& Bytes) {
  char buffer[65536];
  for (;;) {
    const ssize_t got = ::read(Fd, buffer, sizeof buffer);
    if (got < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (got == 0) return true;
    Bytes.append(buffer, static_cast<size_t>(got));
  }
}

// A symbolic link is followed, so the link stays and the file it names is replaced.
std::string ResolveLink(const std::string& FileName) {
  struct stat info;
  if (::lstat(FileName.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return FileName;
  char resolved[PATH_MAX];
  if (!::realpath(FileName.c_str(), resolved)) return FileName;
  return resolved;
}

std::string FolderOf(const std::string& Path) {
  const size_t slash = Path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return Path.substr(0, slash);
}

std::string BaseNameOf(const std::string& Path) {
  const size_t slash = Path.find_last_of('/');
  return slash == std::string::npos ? Path : Path.substr(slash + 1);
}

// Creates a fresh hidden file next to Target. Returns the descriptor and the name, or -1
// with errno set.
int CreateTemporaryNextTo(const std::string& Target, std::string& TempPath) {
  static std::atomic<unsigned> serial{0};
  const std::string folder = FolderOf(Target);
  // Keep the name well within the system's limit whatever the target's length.
  const std::string base = BaseNameOf(Target).substr(0, 100);
  for (int attempt = 0; attempt < 100; ++attempt) {
    TempPath = folder + "/." + base + "." + std::to_string(::getpid()) + "." +
               std::to_string(serial++) + ".tmp";
    const int fd = ::open(TempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

// The fallback for a folder that refuses new files: overwrite the target itself, then cut
// it to the new length. The old content is read first, so that a write that stops part way
// (a full disk, a file size limit) can put back the bytes it overwrote and the old length:
// those bytes were written a moment ago, so writing them again needs no new space. Returns
// 0, or the errno of the failure.
int WriteInPlace(const std::string& Target, std::string_view Bytes) {
  TFileDescriptor file(::open(Target.c_str(), O_RDWR | O_CLOEXEC));
  if (file.Get() < 0) return errno;
  std::string old;
  if (!ReadAll(file.Get(), old) || ::lseek(file.Get(), 0, SEEK_SET) != 0) return errno;
  size_t overwritten = 0;
  bool saved = WriteAll(file.Get(), Bytes, &overwritten);
  if (saved) {
    // From here on the cut to the new length may have removed the old bytes past it too.
    overwritten = std::max(overwritten, old.size());
    saved = ::ftruncate(file.Get(), static_cast<off_t>(Bytes.size())) == 0 &&
            ::fsync(file.Get()) == 0 && file.Close();
  }
  if (saved) return 0;
  const int error = errno;
  if (file.Get() >= 0 && ::lseek(file.Get(), 0, SEEK_SET) == 0 &&
      WriteAll(file.Get(), std::string_view(old).substr(0, overwritten)) &&
      ::ftruncate(file.Get(), static_cast<off_t>(old.size())) == 0) {
    ::fsync(file.Get());
  }
  return error;
}

// Makes the rename itself durable; a failure here loses nothing, so it is not reported.
void SyncFolder(const std::string& Folder) {
  TFileDescriptor folder(::open(Folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (folder.Get() >= 0) ::fsync(folder.Get());
}

}  // namespace

void SaveFileAtomically(const std::string& FileName, std::string_view Bytes) {
  const std::string target = ResolveLink(FileName);

  std::optional<struct stat> existing;
  struct stat info;
  if (::stat(target.c_str(), &info) == 0) {
    if (S_ISDIR(info.st_mode)) ThrowCannotCreate(FileName, EISDIR);
    existing = info;
  }

  std::string tempPath;
  TFileDescriptor file(CreateTemporaryNextTo(target, tempPath));
  if (file.Get() < 0) {
    const int createError = errno;
    const bool folderRefuses =
        createError == EACCES || createError == EPERM || createError == EROFS;
    if (folderRefuses && existing && S_ISREG(existing->st_mode)) {
      const int inPlaceError = WriteInPlace(target, Bytes);
      if (inPlaceError == 0) return;
      ThrowCannotCreate(FileName, inPlaceError);
    }
    ThrowCannotCreate(FileName, createError);
  }
  TTemporaryFile temp(tempPath);

  if (existing) {
    // The new file takes the old one's permissions and, where allowed, its owner.
    ::fchmod(file.Get(), existing->st_mode & 07777);
    if (existing->st_uid != ::geteuid() || existing->st_gid != ::getegid()) {
      [[maybe_unused]] const int ignored = ::fchown(file.Get(), existing->st_uid, existing->st_gid);
    }
  }
  if (!WriteAll(file.Get(), Bytes) || ::fsync(file.Get()) != 0 || !file.Close()) {
    ThrowCannotCreate(FileName, errno);
  }
  if (::rename(temp.Path().c_str(), target.c_str()) != 0) ThrowCannotCreate(FileName, errno);
  temp.Keep();
  SyncFolder(FolderOf(target));
}

}  // namespace MenuFile
