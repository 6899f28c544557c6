#include "fileio/atomic_save.h"

#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <optional>
#include <utility>

#include "fileio/file_descriptor.h"
#include "fileio/file_messages.h"
#include "fileio/file_size_signal.h"
#include "fileio/full_path.h"
#include "fileio/path_parts.h"
#include "fileio/replacement_file.h"
#include "fileio/special_file.h"

namespace FileIO {

namespace {

[[noreturn]] void ThrowCreateError(const std::string& FileName, int ErrorNumber) {
  ThrowCannotCreate(FileName, SystemReason(ErrorNumber));
}

// The most links followed one after another, as the system itself follows them.
constexpr int kMostLinks = 40;

// The file FileName names once every symbolic link on the way is followed, so that the
// links stay and the file they lead to is replaced. A link to a name that does not exist yet
// leads to that name, which the save then creates.
std::string ResolveLinks(const std::string& FileName) {
  std::string path = FileName;
  for (int followed = 0; followed < kMostLinks; ++followed) {
    struct stat info;
    if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
    char resolved[PATH_MAX];
    if (::realpath(path.c_str(), resolved)) return resolved;
    // The link leads nowhere yet (or through a folder that is missing): one step by hand.
    std::string target(static_cast<size_t>(PATH_MAX), '\0');
    const ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
    if (length <= 0 || static_cast<size_t>(length) >= target.size()) return path;
    target.resize(static_cast<size_t>(length));
    path = target.front() == '/' ? target : FolderOf(path) + "/" + target;
  }
  ThrowCannotCreate(FileName, SystemReason(ELOOP));
}

// Without a write permission bit the owner has said "keep", which root would otherwise
// override; the system's answer covers files of other users.
bool IsReadOnly(const std::string& Target, const struct stat& Existing) {
  if ((Existing.st_mode & 0222) == 0) return true;
  return ::faccessat(AT_FDCWD, Target.c_str(), W_OK, AT_EACCESS) != 0 && errno == EACCES;
}

// Makes the rename itself durable; a failure here loses nothing, so it is not reported.
void SyncFolder(const std::string& Folder, TFileOutput& Output = SystemFileOutput()) {
  TFileDescriptor folder(::open(Folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (folder.IsOpen()) Output.Sync(folder.Get());
}

struct TSaveResult {
  int Error = 0;
  bool WhileCreating = false;  // the folder refused the new file
  bool NeedsNamedFile = false;
};

// A piece the system refused, with its errno: ends the producer's run.
struct TWriteRefused {
  int Error;
};

// Writes Produce's content to Fd; 0 or the errno of the write that failed.
int WriteContent(TFileOutput& Output, int Fd, const TContentProducer& Produce) {
  try {
    Produce([&](std::string_view Piece) {
      if (!WriteAll(Output, Fd, Piece)) throw TWriteRefused{errno};
    });
  } catch (const TWriteRefused& refused) {
    return refused.Error;
  }
  return 0;
}

TSaveResult SaveThrough(TReplacementFile::TKind Kind, const std::string& Target,
                        const TContentProducer& Produce, const std::optional<struct stat>& Existing,
                        TFileOutput& Output) {
  TReplacementFile file(Target, Kind, Output);
  if (file.Fd() < 0) return {file.Error(), true, file.NeedsNamedFile()};
  if (Existing) {
    // The new file takes the old one's permissions and, where allowed, its owner.
    ::fchmod(file.Fd(), Existing->st_mode & 07777);
    if (Existing->st_uid != ::geteuid() || Existing->st_gid != ::getegid()) {
      [[maybe_unused]] const int ignored = ::fchown(file.Fd(), Existing->st_uid, Existing->st_gid);
    }
  }
  if (const int error = WriteContent(Output, file.Fd(), Produce)) return {error};
  if (Output.Sync(file.Fd()) != 0) return {errno};
  const int error = file.ReplaceTarget();
  return {error, false, error != 0 && file.NeedsNamedFile()};
}

bool FolderRefusesNewFiles(int Error) { return Error == EACCES || Error == EPERM; }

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
  const TFileSizeSignalBlock fileSizeLimitFailsWrites;
  // A device, pipe or socket is written as it stands. Asked by the name itself: the system
  // follows links such as /proc/self/fd/1 to a pipe, which have no path to resolve.
  struct stat info;
  if (::stat(FileName.c_str(), &info) == 0 && IsSpecialFile(info.st_mode) &&
      WriteSpecialFile(FileName, Produce, Output)) {
    return;
  }
  const std::string target = ResolveLinks(FileName);

  std::optional<struct stat> existing;
  if (::stat(target.c_str(), &info) == 0) {
    if (S_ISDIR(info.st_mode)) ThrowCreateError(FileName, EISDIR);
    if (IsReadOnly(target, info)) ThrowCannotCreate(FileName, kReadOnlyReason);
    existing = info;
  }

  TSaveResult result =
      SaveThrough(TReplacementFile::TKind::Unnamed, target, Produce, existing, Output);
  if (result.NeedsNamedFile) {
    result = SaveThrough(TReplacementFile::TKind::Named, target, Produce, existing, Output);
  }
  if (result.Error == 0) {
    SyncFolder(FolderOf(target));
    return;
  }
  if (result.WhileCreating && FolderRefusesNewFiles(result.Error) && existing) {
    // Writing over the file itself would be possible, but a crash or a power cut part way
    // would leave it half old and half new, and two saves at once would mix theirs.
    ThrowCannotCreate(FileName, FolderRefusesNewFilesReason(FolderOf(FullPath(target))));
  }
  ThrowCreateError(FileName, result.Error);
}

TUnflushedSave::~TUnflushedSave() {
  if (fd_ >= 0) ::close(fd_);
}

TUnflushedSave::TUnflushedSave(TUnflushedSave&& Other) noexcept
    : fd_(std::exchange(Other.fd_, -1)),
      folder_(std::move(Other.folder_)),
      output_(Other.output_) {}

TUnflushedSave& TUnflushedSave::operator=(TUnflushedSave&& Other) noexcept {
  if (this != &Other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = std::exchange(Other.fd_, -1);
    folder_ = std::move(Other.folder_);
    output_ = Other.output_;
  }
  return *this;
}

bool TUnflushedSave::Flush() {
  if (fd_ < 0) return true;
  const TFileDescriptor file(std::exchange(fd_, -1));
  if (output_->Sync(file.Get()) != 0) return false;
  SyncFolder(folder_, *output_);
  return true;
}

TUnflushedSave SaveOwnFile(const std::string& FileName, std::string_view Bytes,
                           TFileOutput& Output) {
  const TFileSizeSignalBlock fileSizeLimitFailsWrites;
  struct stat info;
  if (::lstat(FileName.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
    ThrowCreateError(FileName, EISDIR);
  }
  int error = 0;
  for (const auto kind : {TReplacementFile::TKind::Unnamed, TReplacementFile::TKind::Named}) {
    TReplacementFile file(FileName, kind, Output, 0600);
    if (file.Fd() < 0) {
      error = file.Error();
      if (file.NeedsNamedFile()) continue;
      break;
    }
    // The umask may only take bits away; the owner keeps reading and writing.
    ::fchmod(file.Fd(), 0600);
    if (!WriteAll(Output, file.Fd(), Bytes)) {
      error = errno;
      break;
    }
    // Kept open to be flushed once in place: a named file's own descriptor is closed then.
    TUnflushedSave kept(::fcntl(file.Fd(), F_DUPFD_CLOEXEC, 0), FolderOf(FileName), Output);
    if (kept.fd_ < 0) {
      error = errno;
      break;
    }
    error = file.ReplaceTarget();
    if (error == 0) return kept;
    if (!file.NeedsNamedFile()) break;
  }
  ThrowCreateError(FileName, error);
}

}  // namespace FileIO
